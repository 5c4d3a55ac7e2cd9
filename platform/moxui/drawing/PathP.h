#pragma once

// A path: figures of straight lines and cubic curves. Filling and clipping use the even-odd
// rule, so a rectangle with rectangles inside it covers the frame and leaves the inner ones out.
#include <vector>

#include "platform/moxcore/Geometry.h"

namespace moxui::drawbot {

class SupplierInterface;

class PathP {
public:
    enum class SegmentType { kMoveTo, kLineTo, kCurveTo, kClose };
    struct Segment {
        SegmentType type;
        moxcore::PointT<float> points[3];  // kMoveTo and kLineTo use points[0]; kCurveTo all
    };

    PathP() = default;
    explicit PathP(SupplierInterface const*) {}

    PathP& MoveTo(moxcore::PointT<float> const& p);
    // A line from the current point; with no current point it starts a figure at `p`.
    PathP& LineTo(moxcore::PointT<float> const& p);
    PathP& CurveTo(moxcore::PointT<float> const& control1, moxcore::PointT<float> const& control2,
                   moxcore::PointT<float> const& end);
    PathP& Close();
    // A closed rectangular figure.
    PathP& AddRect(moxcore::RectT<float> const& r);

    bool IsEmpty() const { return mSegments.empty(); }
    std::vector<Segment> const& GetSegments() const { return mSegments; }

private:
    std::vector<Segment> mSegments;
    bool mHasCurrentPoint = false;
};

}  // namespace moxui::drawbot
