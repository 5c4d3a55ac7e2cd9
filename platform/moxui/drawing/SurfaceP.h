/*
 * Pairs a drawing surface with its supplier and forwards drawing calls to the surface, so a call
 * made on this object and one made through operator-> reach the same surface. Both pointers are
 * only stored, so the two objects must outlive this one and its copies. Copies share one surface:
 * a clip or anti-alias setting made through one of them shows through the others. Changes meant to
 * be temporary belong between PushState and PopState, or in the scope of a StateSaver.
 */
#pragma once

// The drawing surface as callers hold it: the supplier that made the drawing objects and the
// surface they are drawn on. It does not own the surface.
#include "platform/moxui/drawing/SurfaceInterface.h"

namespace moxui::drawbot {

class SurfaceP {
public:
    // A null surface is accepted here, but the forwarding methods dereference it without a check.
    SurfaceP(SupplierInterface const* supplier, SurfaceInterface* surface)
        : mSupplier(supplier), mSurface(surface) {}

    SupplierInterface const* GetSupplier() const { return mSupplier; }
    SurfaceInterface* GetSurface() const { return mSurface; }
    SurfaceInterface* operator->() const { return mSurface; }

    // Saves the state now and restores it when it goes.
    class StateSaver {
    public:
        // Takes the raw surface, so pass GetSurface(). Savers in nested scopes are destroyed in
        // reverse order, which matches each pop to its own push.
        explicit StateSaver(SurfaceInterface* surface) : mSurface(surface) {
            mSurface->PushState();
        }
        ~StateSaver() { mSurface->PopState(); }
        // A copy would pop a second time for a single push.
        StateSaver(StateSaver const&) = delete;
        StateSaver& operator=(StateSaver const&) = delete;

    private:
        SurfaceInterface* mSurface;
    };

    // With this pair the caller must do the matching: an early return before PopState leaves the
    // saved state on the surface.
    void PushState() { mSurface->PushState(); }
    void PopState() { mSurface->PopState(); }
    void ClipRect(moxcore::RectT<float> const& r) { mSurface->ClipRect(r); }
    void ClipPath(PathP const& p) { mSurface->ClipPath(p); }
    moxcore::RectT<float> GetClipBounds() const { return mSurface->GetClipBounds(); }
    void SetAntiAlias(bool on) { mSurface->SetAntiAlias(on); }
    bool GetAntiAlias() const { return mSurface->GetAntiAlias(); }
    void FillRect(moxcore::RectT<float> const& r, ColorRGBA const& c) { mSurface->FillRect(r, c); }
    void FillRect(moxcore::RectT<float> const& r, BrushP const& b) { mSurface->FillRect(r, b); }
    void FillPath(PathP const& p, BrushP const& b) { mSurface->FillPath(p, b); }
    void StrokePath(PathP const& p, PenP const& pen) { mSurface->StrokePath(p, pen); }
    void StrokeRect(moxcore::RectT<float> const& r, PenP const& pen) {
        mSurface->StrokeRect(r, pen);
    }
    void DrawText(moxcore::UTF16String const& text, FontP const& font, ColorRGBA const& color,
                  moxcore::RectT<float> const& box,
                  TextAlignment alignment = TextAlignment::kLeft) {
        mSurface->DrawText(text, font, color, box, alignment);
    }
    void DrawImage(ImageP const& image, moxcore::RectT<float> const& dest, float opacity = 1.0f) {
        mSurface->DrawImage(image, dest, opacity);
    }
    bool SupportsLinearShaders() const { return mSurface->SupportsLinearShaders(); }

private:
    SupplierInterface const* mSupplier;
    SurfaceInterface* mSurface;
};

}  // namespace moxui::drawbot
