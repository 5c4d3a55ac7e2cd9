#pragma once

// The toolkit's surface: draws through a cairo context on a cairo image surface (a window's
// backing image or an offscreen image).
#include <cairo.h>

#include "platform/moxui/drawing/SurfaceInterface.h"

namespace moxui::drawbot {

class CairoSurface : public SurfaceInterface {
public:
    // Draws on `target` with a context of its own; takes no reference from the caller.
    explicit CairoSurface(cairo_surface_t* target, bool supportsLinearShaders = true);
    // Draws through `context`, taking over the caller's reference to it.
    explicit CairoSurface(cairo_t* context, bool supportsLinearShaders = true);
    ~CairoSurface() override;
    CairoSurface(CairoSurface const&) = delete;
    CairoSurface& operator=(CairoSurface const&) = delete;

    cairo_t* GetContext() const { return mContext; }
    cairo_surface_t* GetTarget() const { return cairo_get_target(mContext); }

    void PushState() override;
    void PopState() override;
    void ClipRect(moxcore::RectT<float> const& rect) override;
    void ClipPath(PathP const& path) override;
    moxcore::RectT<float> GetClipBounds() const override;
    void SetAntiAlias(bool on) override;
    bool GetAntiAlias() const override;
    void Translate(float dx, float dy) override;
    void Concat(Matrix const& m) override;
    Matrix GetMatrix() const override;
    void FillRect(moxcore::RectT<float> const& rect, ColorRGBA const& color) override;
    void FillRect(moxcore::RectT<float> const& rect, BrushP const& brush) override;
    void FillPath(PathP const& path, BrushP const& brush) override;
    void StrokePath(PathP const& path, PenP const& pen) override;
    void StrokeRect(moxcore::RectT<float> const& rect, PenP const& pen) override;
    void DrawText(moxcore::UTF16String const& text, FontP const& font, ColorRGBA const& color,
                  moxcore::RectT<float> const& box, TextAlignment alignment) override;
    void DrawImage(ImageP const& image, moxcore::RectT<float> const& dest, float opacity) override;
    // Through a kept picture where the transformation is a translation, the clip is made of
    // whole pixels, and the drawing state is the default one; directly elsewhere.
    void DrawPicture(std::string const& key, moxcore::RectT<float> const& bounds,
                     std::function<void(SurfaceInterface*)> const& draw) override;
    bool SupportsLinearShaders() const override { return mSupportsLinearShaders; }
    std::unique_ptr<SurfaceInterface> NewSubSurface(moxcore::RectT<float> const& rect) override;

private:
    struct SubTag {};
    // A sub-surface: shares `parent`'s context, restores it when it goes.
    CairoSurface(SubTag, CairoSurface& parent, moxcore::RectT<float> const& rect);

    void AppendPath(PathP const& path);
    // Whether a picture painted on this context gives the pixels of drawing directly.
    bool CanPaintPictures() const;
    void SetSource(BrushP const& brush);

    cairo_t* mContext;
    bool mOwnsContext;
    bool mSupportsLinearShaders;
    int mDepth = 0;  // states pushed through this object and not yet popped
};

}  // namespace moxui::drawbot
