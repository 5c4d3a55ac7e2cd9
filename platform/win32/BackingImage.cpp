/*
 * Manages a window's image as a cairo surface over separately counted pixel memory. The memory
 * belongs to the surfaces made over it: each adds a user, and cairo calls Pixels::Release when one
 * dies. Resize puts a new surface over the same memory if it fits, or else copies into larger
 * memory, then whitens what was uncovered. mPixels is valid only as long as mSurface lives.
 */
#include "platform/win32/BackingImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace win32 {

namespace {

// Growth is rounded up, so that a window growing a little at a time is not copied each time.
constexpr int kGrain = 64;

// Gives the next multiple of kGrain: 64 stays 64 and 65 becomes 128.
int RoundUp(int n) {
    return (n + kGrain - 1) / kGrain * kGrain;
}

// Cairo identifies user data by the key's address, so the contents of this object do not matter.
cairo_user_data_key_t const kPixelsKey{};

}  // namespace

// Pixel memory shared by the surfaces made over it, freed with the last of them.
struct BackingImage::Pixels {
    unsigned char* mData = nullptr;
    int mStride = 0;
    int mCapacityWidth = 0;
    int mCapacityHeight = 0;
    int mUsers = 0;

    // Runs once for each destroyed surface, which may be after the BackingImage is gone if someone
    // else still holds a reference.
    static void Release(void* p) {
        auto* pixels = static_cast<Pixels*>(p);
        if (--pixels->mUsers == 0) {
            std::free(pixels->mData);
            delete pixels;
        }
    }
};

BackingImage::~BackingImage() {
    if (mSurface) {
        cairo_surface_destroy(mSurface);
    }
}

BackingImage::Pixels* BackingImage::NewPixels(int width, int height) {
    auto* pixels = new Pixels();
    // At least one pixel each way, so that an empty window still has memory and a stride to build
    // a surface on.
    pixels->mCapacityWidth = std::max(1, width);
    pixels->mCapacityHeight = std::max(1, height);
    pixels->mStride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pixels->mCapacityWidth);
    // The memory starts with undefined contents; Create and Resize fill what the surface shows.
    pixels->mData = static_cast<unsigned char*>(
        std::malloc(static_cast<size_t>(pixels->mStride) * pixels->mCapacityHeight));
    return pixels;
}

cairo_surface_t* BackingImage::SurfaceOver(Pixels* pixels, int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create_for_data(pixels->mData, CAIRO_FORMAT_ARGB32,
                                                             width, height, pixels->mStride);
    ++pixels->mUsers;
    cairo_surface_set_user_data(s, &kPixelsKey, pixels, &Pixels::Release);
    return s;
}

void BackingImage::WhitenOutside(cairo_surface_t* surface, int keepWidth, int keepHeight) {
    int const width = cairo_image_surface_get_width(surface);
    int const height = cairo_image_surface_get_height(surface);
    int const stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Clamping makes shrinking work too. Going from 100 x 50 to 120 x 40 keeps 100 x 40, so 20
    // pixels are whitened at the right of 40 rows and no rows below.
    keepWidth = std::min(keepWidth, width);
    keepHeight = std::min(keepHeight, height);
    // Opaque white is all bits set in ARGB32.
    if (keepWidth < width) {
        for (int y = 0; y < keepHeight; ++y) {
            std::memset(data + static_cast<size_t>(y) * stride + keepWidth * 4, 0xFF,
                        static_cast<size_t>(width - keepWidth) * 4);
        }
    }
    for (int y = keepHeight; y < height; ++y) {
        std::memset(data + static_cast<size_t>(y) * stride, 0xFF, static_cast<size_t>(width) * 4);
    }
}

void BackingImage::Create(int width, int height) {
    if (mSurface) {
        cairo_surface_destroy(mSurface);
    }
    mPixels = NewPixels(width, height);
    mSurface = SurfaceOver(mPixels, width, height);
    WhitenOutside(mSurface, 0, 0);
    cairo_surface_mark_dirty(mSurface);
}

void BackingImage::Resize(int width, int height) {
    if (!mSurface) {
        Create(width, height);
        return;
    }
    int const oldWidth = Width();
    int const oldHeight = Height();
    if (oldWidth == width && oldHeight == height) {
        return;
    }
    // Cairo must finish pending drawing before the pixels are read directly;
    // cairo_surface_mark_dirty below tells it that they were changed behind its back.
    cairo_surface_flush(mSurface);
    // The pixels stay where they are when they have room, unless someone else still draws on
    // the old surface (then the new image must not take what they draw later).
    bool const inPlace = width <= mPixels->mCapacityWidth && height <= mPixels->mCapacityHeight &&
                         cairo_surface_get_reference_count(mSurface) == 1;
    cairo_surface_t* s;
    if (inPlace) {
        // Made before the old surface is destroyed, so the user count goes from 1 to 2 and back to
        // 1. The other way round it would reach 0 and free the pixels.
        s = SurfaceOver(mPixels, width, height);
    } else {
        // Only a side that grows gets spare room: going from 100 x 50 to 110 x 50 allocates 128 x
        // 50.
        Pixels* pixels = NewPixels(width > oldWidth ? RoundUp(width) : width,
                                   height > oldHeight ? RoundUp(height) : height);
        s = SurfaceOver(pixels, width, height);
        unsigned char const* from = cairo_image_surface_get_data(mSurface);
        int const fromStride = cairo_image_surface_get_stride(mSurface);
        int const rows = std::min(oldHeight, height);
        size_t const bytes = static_cast<size_t>(std::min(oldWidth, width)) * 4;
        for (int y = 0; y < rows; ++y) {
            std::memcpy(pixels->mData + static_cast<size_t>(y) * pixels->mStride,
                        from + static_cast<size_t>(y) * fromStride, bytes);
        }
        mPixels = pixels;
    }
    cairo_surface_destroy(mSurface);
    mSurface = s;
    // Needed in place as well: after shrinking from 200 to 100 wide and growing back, columns 100
    // to 199 still hold the old picture.
    WhitenOutside(mSurface, oldWidth, oldHeight);
    cairo_surface_mark_dirty(mSurface);
}

}  // namespace win32
