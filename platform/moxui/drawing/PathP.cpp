/*
 * Records figures as a list of segments, with a flag telling whether a figure has been started, so
 * that lines and curves have a point to start from.
 */
#include "platform/moxui/drawing/PathP.h"

namespace moxui::drawbot {

PathP& PathP::MoveTo(moxcore::PointT<float> const& p) {
    mSegments.push_back({SegmentType::kMoveTo, {p, {}, {}}});
    mHasCurrentPoint = true;
    return *this;
}

PathP& PathP::LineTo(moxcore::PointT<float> const& p) {
    if (!mHasCurrentPoint) {
        return MoveTo(p);
    }
    mSegments.push_back({SegmentType::kLineTo, {p, {}, {}}});
    return *this;
}

PathP& PathP::CurveTo(moxcore::PointT<float> const& control1,
                      moxcore::PointT<float> const& control2, moxcore::PointT<float> const& end) {
    if (!mHasCurrentPoint) {
        // With no current point the curve starts at its own first control point.
        MoveTo(control1);
    }
    mSegments.push_back({SegmentType::kCurveTo, {control1, control2, end}});
    return *this;
}

PathP& PathP::Close() {
    // Closing an empty path records nothing. The flag stays set afterwards, so a later LineTo adds
    // a line, not a MoveTo.
    if (mHasCurrentPoint) {
        mSegments.push_back({SegmentType::kClose, {}});
    }
    return *this;
}

PathP& PathP::AddRect(moxcore::RectT<float> const& r) {
    MoveTo({r.left, r.top});
    LineTo({r.GetRight(), r.top});
    LineTo({r.GetRight(), r.GetBottom()});
    LineTo({r.left, r.GetBottom()});
    return Close();
}

}  // namespace moxui::drawbot
