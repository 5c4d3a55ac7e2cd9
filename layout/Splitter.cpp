/*
 * Implements the tree node that divides its location between two children, with subtree sizes that
 * are kept until something below changes. Setting a child, the orientation or a visibility flag
 * forgets the sizes here and upwards, and the next reader works them out again from the visible
 * children. Constraint sizes are kept only while the minimum sizes are known, and the upward walks
 * rely on that. Placements are stored clamped to 0 to 1; GetPlacement corrects them for the
 * minimum sizes on reading, so a stored placement survives a temporary lack of room.
 */
#include "layout/Splitter.h"

#include "layout/Frame.h"
#include "layout/LayoutManager.h"

namespace moxworkspace::workspace {

Splitter::Splitter(LayoutManager* manager, bool vertical)
    : LayoutManagerElement(manager, Kind::kSplitter), mVertical(vertical) {}

void Splitter::SetVertical(bool vertical) {
    mVertical = vertical;
    ForgetSubtreeSizes();
}

void Splitter::SetLeftOrTop(LayoutManagerElement* element) {
    mLeftOrTop = element;
    ForgetSubtreeSizes();
}

void Splitter::SetRightOrBottom(LayoutManagerElement* element) {
    mRightOrBottom = element;
    ForgetSubtreeSizes();
}

// An oldElement that is neither child changes nothing; a null one fills the first empty side.
void Splitter::ReplaceElement(LayoutManagerElement* oldElement, LayoutManagerElement* newElement) {
    if (mLeftOrTop == oldElement) {
        SetLeftOrTop(newElement);
    } else if (mRightOrBottom == oldElement) {
        SetRightOrBottom(newElement);
    }
}

void Splitter::SetLeftOrTopVisible(bool visible) {
    mLeftOrTopVisible = visible;
    ForgetSubtreeSizes();
}

void Splitter::SetRightOrBottomVisible(bool visible) {
    mRightOrBottomVisible = visible;
    ForgetSubtreeSizes();
}

namespace {

// Null at the top of the tree or below a parent of another kind, which ends the upward walks.
Splitter const* ParentSplitter(Splitter const* s) {
    return s->GetParent() != nullptr && s->GetParent()->IsSplitterNode()
               ? static_cast<Splitter const*>(s->GetParent())
               : nullptr;
}

}  // namespace

void Splitter::ForgetSubtreeSizes() const {
    // An ancestor of a splitter whose sizes are unknown has them unknown too, unless it does
    // not count that side: the walk stops at the first one already unknown (a constraint size
    // is kept only with the minimum sizes).
    for (Splitter const* s = this; s != nullptr && s->mSizesKnown; s = ParentSplitter(s)) {
        s->mSizesKnown = false;
        s->mConstraintKnown = false;
    }
}

// Leaves the minimum sizes known, so the hosts need not be asked for them again.
void Splitter::ForgetSubtreeConstraint() const {
    for (Splitter const* s = this; s != nullptr && s->mConstraintKnown; s = ParentSplitter(s)) {
        s->mConstraintKnown = false;
    }
}

namespace {

// A visible side's constraint size and stretchiness, read straight from a splitter's kept sizes
// or a frame's fields (every splitter of every refresh asks).
struct SideTraits {
    PointT<long> constraint;
    bool stretchyWidth = false;
    bool stretchyHeight = false;
};

inline SideTraits TraitsOf(LayoutManagerElement* child) {
    SideTraits traits;
    if (child->IsSplitterNode()) {
        // Fills the child's kept sizes first if they are unknown, so the work runs bottom-up and a
        // parent never knows its constraint while a visible child splitter does not.
        SubtreeSizes const& sizes = static_cast<Splitter*>(child)->GetSubtreeSizes();
        traits.constraint = sizes.constraint;
        traits.stretchyWidth = sizes.stretchyWidth;
        traits.stretchyHeight = sizes.stretchyHeight;
    } else if (child->IsFrameNode()) {
        Frame* frame = static_cast<Frame*>(child);
        traits.constraint = frame->GetConstraintSize();
        traits.stretchyWidth = frame->IsStretchyWidth();
        traits.stretchyHeight = frame->IsStretchyHeight();
    } else {
        child->GetConstraintSize(traits.constraint);
        traits.stretchyWidth = child->IsStretchy(false);
        traits.stretchyHeight = child->IsStretchy(true);
    }
    return traits;
}

}  // namespace

// A hidden side counts as zero and not stretchy. For a vertical splitter, sides of (200, 0) and
// (150, 300) combine to (350, 300), and one stretchy side makes the whole stretchy.
void Splitter::StoreConstraintSizes() const {
    SideTraits first = IsLeftOrTopSubtreeVisible() ? TraitsOf(mLeftOrTop) : SideTraits();
    SideTraits second = IsRightOrBottomSubtreeVisible() ? TraitsOf(mRightOrBottom) : SideTraits();
    mSizes.constraint = Combine(first.constraint, second.constraint);
    mSizes.stretchyWidth = first.stretchyWidth || second.stretchyWidth;
    mSizes.stretchyHeight = first.stretchyHeight || second.stretchyHeight;
    mConstraintKnown = true;
}

// An empty side or one that is not a splitter has no bar to differ, so it counts as the same.
bool Splitter::SameOrientation(LayoutManagerElement* element) const {
    if (element == nullptr || !element->IsSplitterNode()) {
        return true;
    }
    return static_cast<Splitter*>(element)->mVertical == mVertical;
}

void Splitter::SetPlacement(float placement) {
    mPlacement = ClampedPlacement(placement);
}

void Splitter::SetPlacementNormalize(float placement) {
    mPlacement = ClampedPlacement(placement);
}

// A location without extent along the axis gives no fraction, so the old placement stays.
void Splitter::SetPixelPlacement(long pixel) {
    float placement = 0.0f;
    if (CalcPlacement(pixel, placement)) {
        mPlacement = ClampedPlacement(placement);
    }
}

void Splitter::GetPlacementSizes(long& first, long& second) const {
    Axis axis = GetAxis();
    first = CalcPixelPlacement(mPlacement, mLocation) - Origin(mLocation, axis);
    // Taken as the remainder so that rounding loses no pixel: an extent of 101 at 0.5 gives 51 and
    // 50.
    second = Extent(mLocation, axis) - first;
}

void Splitter::GetPrevPlacementSizes(long& first, long& second) const {
    Axis axis = GetAxis();
    first = GetPrevPixelPlacement() - Origin(mPrevLocation, axis);
    second = Extent(mPrevLocation, axis) - first;
}

// Starts from a line of no thickness at the bar's pixel and widens it on all four sides. With a
// half width of 2 the bar is 4 pixels thick and reaches 2 pixels past both ends, so a point near a
// junction can hit two bars.
RectT<long> Splitter::GetDrawRect() const {
    Axis axis = GetAxis();
    RectT<long> rect = mLocation;
    Origin(rect, axis) = GetPixelPlacement();
    Extent(rect, axis) = 0;
    if (mLeftOrTop != nullptr && GetLayoutManager() != nullptr) {
        long half = GetLayoutManager()->GetSplitterHalfWidth();
        rect.left -= half;
        rect.top -= half;
        rect.width += 2 * half;
        rect.height += 2 * half;
    }
    return rect;
}

bool Splitter::ContainsPoint(long x, long y) const {
    return GetDrawRect().Contains(x, y);
}

// One visible side that refuses is enough to prevent snapping; hidden sides have no say.
bool Splitter::AllowSnapping(bool vertical, Frame* frame) const {
    if (IsLeftOrTopSubtreeVisible() && !mLeftOrTop->AllowSnapping(vertical, frame)) {
        return false;
    }
    if (IsRightOrBottomSubtreeVisible() && !mRightOrBottom->AllowSnapping(vertical, frame)) {
        return false;
    }
    return true;
}

PointT<long> Splitter::DoGetMinimumSize() {
    return GetMinimumSizes().minimum;
}

void Splitter::DoGetSnapSizes(std::vector<PointT<long>>& sizes) const {
    if (IsLeftOrTopSubtreeVisible()) {
        mLeftOrTop->GetSnapSizes(sizes);
    }
    if (IsRightOrBottomSubtreeVisible()) {
        // The vector may already hold sizes from the caller and the first side; only those added
        // from here on are shifted by the bar's position.
        std::size_t start = sizes.size();
        mRightOrBottom->GetSnapSizes(sizes);
        long pixel = GetPixelPlacement();
        Axis axis = GetAxis();
        for (std::size_t i = start; i < sizes.size(); ++i) {
            Component(sizes[i], axis) += pixel;
        }
    }
}

void Splitter::DoGetConstraintSize(PointT<long>& out) const {
    out = GetSubtreeSizes().constraint;
}

bool Splitter::DoGetIsStretchy(bool vertical) const {
    SubtreeSizes const& sizes = GetSubtreeSizes();
    return vertical ? sizes.stretchyHeight : sizes.stretchyWidth;
}

}  // namespace moxworkspace::workspace
