/*
 * Fetches a window's picture from the X server over the connection SDL itself opened and unpacks
 * it into 24-bit colour values, giving an empty vector when the window is not an X11 one or no
 * image comes back.
 */
#include "tests/viewer/WindowPixels.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::vector<std::uint32_t> ReadWindowPixels(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    // SDL compares this version with its own before it fills the structure, so it has to be set
    // first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    // Everything SDL sent on its connection is drawn before the read.
    XSync(info.info.x11.display, False);
    XImage* const image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, width,
                                    height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel (x, y) lands at y * width + x.
            pixels[static_cast<size_t>(y) * width + x] =
                static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
        }
    }
    XDestroyImage(image);
    return pixels;
}
