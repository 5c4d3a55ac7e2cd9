#pragma once

// A surface to draw on. Coordinates are those of the node being drawn; the state (clip,
// transform, anti-aliasing) is saved and restored in nested pairs.
#include <functional>
#include <memory>
#include <string>

#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/Strings.h"
#include "platform/moxui/drawing/BrushP.h"
#include "platform/moxui/drawing/ColorRGBA.h"
#include "platform/moxui/drawing/FontP.h"
#include "platform/moxui/drawing/ImageP.h"
#include "platform/moxui/drawing/Matrix.h"
#include "platform/moxui/drawing/PathP.h"
#include "platform/moxui/drawing/PenP.h"

namespace moxui::drawbot {

// Horizontal placement of text in its box; text is centred vertically.
enum class TextAlignment { kLeft = 0, kCenter = 1, kRight = 2 };

class SurfaceInterface {
public:
    virtual ~SurfaceInterface() = default;

    virtual void PushState() = 0;
    virtual void PopState() = 0;

    // Clipping only ever shrinks the drawable area until the state is restored.
    virtual void ClipRect(moxcore::RectT<float> const& rect) = 0;
    virtual void ClipPath(PathP const& path) = 0;  // even-odd
    // The bounding box of what can still be drawn, in current coordinates.
    virtual moxcore::RectT<float> GetClipBounds() const = 0;

    virtual void SetAntiAlias(bool on) = 0;
    virtual bool GetAntiAlias() const = 0;

    virtual void Translate(float dx, float dy) = 0;
    virtual void Concat(Matrix const& m) = 0;
    virtual Matrix GetMatrix() const = 0;

    virtual void FillRect(moxcore::RectT<float> const& rect, ColorRGBA const& color) = 0;
    virtual void FillRect(moxcore::RectT<float> const& rect, BrushP const& brush) = 0;
    virtual void FillPath(PathP const& path, BrushP const& brush) = 0;  // even-odd
    virtual void StrokePath(PathP const& path, PenP const& pen) = 0;
    virtual void StrokeRect(moxcore::RectT<float> const& rect, PenP const& pen) = 0;
    virtual void DrawText(moxcore::UTF16String const& text, FontP const& font,
                          ColorRGBA const& color, moxcore::RectT<float> const& box,
                          TextAlignment alignment) = 0;
    virtual void DrawImage(ImageP const& image, moxcore::RectT<float> const& dest,
                           float opacity) = 0;

    // Draws what `draw` draws on this surface, through a picture of it kept under `key` where
    // the surface can keep one: `bounds` holds everything `draw` touches, in current
    // coordinates, and `key` names everything the drawing depends on besides where it is (its
    // size and colours). The pixels are those of drawing directly; this default draws directly.
    virtual void DrawPicture(std::string const& key, moxcore::RectT<float> const& bounds,
                             std::function<void(SurfaceInterface*)> const& draw) {
        (void)key;
        (void)bounds;
        draw(this);
    }

    // Whether gradient brushes are painted as gradients. Callers that need a gradient look
    // use a solid colour instead where this is false; a gradient brush on such a surface
    // paints its start colour.
    virtual bool SupportsLinearShaders() const = 0;

    // A surface over the same pixels whose origin is `rect`'s top-left corner and whose clip
    // is limited to `rect`. This surface must not be drawn on while the sub-surface lives.
    virtual std::unique_ptr<SurfaceInterface> NewSubSurface(moxcore::RectT<float> const& rect) = 0;
};

}  // namespace moxui::drawbot
