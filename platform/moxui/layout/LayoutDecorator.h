#pragma once

// Layout decorators arrange dialog contents in rows. Each item has a size; it is placed
// either below the previous item (starting a new row) or to its right (in the same row),
// aligned vertically in its row, and it may take the row's spare width ("passes extra space
// on" to the item: it grows to fill the row).
#include "platform/moxcore/Geometry.h"

namespace moxui::ui {

using moxcore::PointT;
using moxcore::RectT;

enum class LayoutPlacement { kBelowPrevious, kRightOfPrevious };
enum class LayoutAlignment { kTop, kCenter, kBottom };

class LayoutDecorator {
public:
    LayoutDecorator(PointT<float> const& size, LayoutPlacement placement, LayoutAlignment alignment,
                    bool passExtraSpace)
        : mSize(size),
          mPlacement(placement),
          mAlignment(alignment),
          mPassExtraSpace(passExtraSpace) {}
    virtual ~LayoutDecorator() = default;

    // The size the item asks for.
    virtual PointT<float> GetSize() const { return mSize; }
    // Puts the item at `rect` (in the coordinates of the node being laid out).
    virtual void Place(RectT<float> const& rect) { mPlaced = rect; }

    LayoutPlacement GetPlacement() const { return mPlacement; }
    LayoutAlignment GetAlignment() const { return mAlignment; }
    bool PassesExtraSpace() const { return mPassExtraSpace; }
    RectT<float> const& GetPlacedRect() const { return mPlaced; }

protected:
    PointT<float> mSize;

private:
    LayoutPlacement mPlacement;
    LayoutAlignment mAlignment;
    bool mPassExtraSpace;
    RectT<float> mPlaced;
};

// Empty space of a fixed size.
class StaticSpacer : public LayoutDecorator {
public:
    StaticSpacer(float width, float height,
                 LayoutPlacement placement = LayoutPlacement::kBelowPrevious)
        : LayoutDecorator(PointT<float>(width, height), placement, LayoutAlignment::kTop,
                          /*passExtraSpace=*/false) {}
};

}  // namespace moxui::ui
