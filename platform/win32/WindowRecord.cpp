/*
 * Sets up a window's record from its class and keeps its backing image in step with the client
 * area. Surface creates the image on first use; ResizeSurface afterwards changes only an image
 * that exists.
 */
#include "platform/win32/WindowRecord.h"

#include <algorithm>

namespace win32 {

WindowRecord::WindowRecord(HWND handle, std::shared_ptr<WindowClassRecord> cls)
    : mHandle(handle), mClass(std::move(cls)) {
    if (mClass) {
        mProc = mClass->mProc;
        // A negative size counts as 0; an mWindowExtra of 8 gives eight zero bytes.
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

// Keeps the order of the rest. A `w` that is not in the list changes nothing, and the record
// itself is not freed.
void WindowRecord::Unlink(std::vector<WindowRecord*>& list, WindowRecord const* w) {
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

WindowRecord::~WindowRecord() = default;

cairo_surface_t* WindowRecord::Surface() {
    if (!mBacking.Exists()) {
        mBacking.Create(std::max<LONG>(0, ClientWidth()), std::max<LONG>(0, ClientHeight()));
    }
    return mBacking.Surface();
}

void WindowRecord::ResizeSurface() {
    int width = std::max<LONG>(0, ClientWidth());
    int height = std::max<LONG>(0, ClientHeight());
    if (!mBacking.Exists()) {
        return;  // made on first use
    }
    if (width == 0 || height == 0) {
        return;  // a minimised window keeps its image for when it comes back
    }
    mBacking.Resize(width, height);
}

}  // namespace win32
