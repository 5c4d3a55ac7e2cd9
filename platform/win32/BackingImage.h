#pragma once

// A window's backing image: an ARGB32 cairo surface over pixel memory that can hold more than
// the surface shows, so that a window which shrinks, or grows back within what it had, keeps
// its pixels where they are instead of copying them to a new image. Pixels a resize uncovers
// are white; the rest are carried over top-left aligned.
#include <cairo.h>

namespace win32 {

class BackingImage {
public:
    BackingImage() = default;
    ~BackingImage();
    BackingImage(BackingImage const&) = delete;
    BackingImage& operator=(BackingImage const&) = delete;

    bool Exists() const { return mSurface != nullptr; }
    cairo_surface_t* Surface() const { return mSurface; }
    int Width() const { return mSurface ? cairo_image_surface_get_width(mSurface) : 0; }
    int Height() const { return mSurface ? cairo_image_surface_get_height(mSurface) : 0; }
    // Makes a white image of that size.
    void Create(int width, int height);
    // Gives the image a new size, keeping the pixels that are in both sizes.
    void Resize(int width, int height);

private:
    struct Pixels;
    // A surface of that size over `pixels`, which it keeps alive.
    static cairo_surface_t* SurfaceOver(Pixels* pixels, int width, int height);
    static Pixels* NewPixels(int width, int height);
    // Paints white the part of `surface` outside the top-left `keepWidth` x `keepHeight`.
    static void WhitenOutside(cairo_surface_t* surface, int keepWidth, int keepHeight);

    cairo_surface_t* mSurface = nullptr;
    Pixels* mPixels = nullptr;  // held through mSurface
};

}  // namespace win32
