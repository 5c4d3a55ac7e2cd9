#pragma once

// What a node draws with: the drawing supplier and the surface of the window being painted,
// in the node's coordinates.
#include "platform/moxui/drawing/SupplierInterface.h"
#include "platform/moxui/drawing/SurfaceInterface.h"

namespace moxui::drawbot {

class Drawbot {
public:
    Drawbot(SupplierInterface const* supplier, SurfaceInterface* surface)
        : mSupplier(supplier), mSurface(surface) {}

    SupplierInterface const* GetSupplier() const { return mSupplier; }
    SurfaceInterface* GetSurface() const { return mSurface; }

private:
    SupplierInterface const* mSupplier;
    SurfaceInterface* mSurface;
};

}  // namespace moxui::drawbot
