#include "platform/win32/WindowRecord.h"

#include <algorithm>

namespace win32 {

WindowRecord::WindowRecord(HWND handle, std::shared_ptr<WindowClassRecord> cls)
    : mHandle(handle), mClass(std::move(cls)) {
    if (mClass) {
        mProc = mClass->mProc;
        mExtra.assign(static_cast<size_t>(std::max(0, mClass->mWindowExtra)), 0);
    }
}

std::vector<HWND> WindowRecord::ChildHandles() const {
    std::vector<HWND> out;
    out.reserve(mChildren.size());
    for (WindowRecord const* c : mChildren) {
        out.push_back(c->mHandle);
    }
    return out;
}

void WindowRecord::Unlink(std::vector<WindowRecord*>& list, WindowRecord const* w) {
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

WindowRecord::~WindowRecord() {
    if (mSurface) {
        cairo_surface_destroy(mSurface);
    }
}

namespace {

cairo_surface_t* NewWhiteSurface(int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

}  // namespace

cairo_surface_t* WindowRecord::Surface() {
    if (!mSurface) {
        mSurface =
            NewWhiteSurface(std::max<LONG>(0, ClientWidth()), std::max<LONG>(0, ClientHeight()));
    }
    return mSurface;
}

void WindowRecord::ResizeSurface() {
    int width = std::max<LONG>(0, ClientWidth());
    int height = std::max<LONG>(0, ClientHeight());
    if (!mSurface) {
        return;  // made on first use
    }
    if (width == 0 || height == 0) {
        return;  // a minimised window keeps its image for when it comes back
    }
    if (cairo_image_surface_get_width(mSurface) == width &&
        cairo_image_surface_get_height(mSurface) == height) {
        return;
    }
    cairo_surface_t* s = NewWhiteSurface(width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_surface(cr, mSurface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(mSurface);
    mSurface = s;
}

}  // namespace win32
