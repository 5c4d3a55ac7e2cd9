#pragma once

// The pixels of an SDL window as the X server shows it (0x00RRGGBB, row by row), read back
// with Xlib; empty when they cannot be read. Kept apart from the test because Xlib's macros
// clash with GoogleTest's names.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

std::vector<std::uint32_t> ReadWindowPixels(SDL_Window* window, int width, int height);
