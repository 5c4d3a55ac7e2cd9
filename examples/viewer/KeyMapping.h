#pragma once

// The virtual key of the US-layout key at an SDL scan code (the virtual desktop types with a US
// layout, so keys are mapped by position), or 0 for a key it has no name for.
#include <SDL2/SDL_scancode.h>

#include "platform/win32/WinTypes.h"

namespace viewer {

UINT VirtualKeyForScancode(SDL_Scancode scancode);

}  // namespace viewer
