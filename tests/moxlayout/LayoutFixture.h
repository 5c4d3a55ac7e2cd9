#pragma once

// A manager over recording hosts, frames made on demand, and checks every layout test ends
// with.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "layout/Frame.h"
#include "layout/LayoutManager.h"
#include "layout/Splitter.h"
#include "tests/moxlayout/RecordingFrameHost.h"
#include "tests/moxlayout/RecordingManagerHost.h"

namespace moxcore {
// Readable failures for geometry comparisons.
template <typename T>
void PrintTo(RectT<T> const& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
}
template <typename T>
void PrintTo(PointT<T> const& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
}  // namespace moxcore

namespace moxworkspace::workspace::testing {

using Rect = RectT<long>;
using Point = PointT<long>;

// A frame window: its recording host and the layout leaf it owns.
struct TestFrame {
    RecordingFrameHost host;
    Frame frame;
    explicit TestFrame(LayoutManager* manager) : frame(manager, &host) {}
    Rect rect() const { return host.LastRect(); }
};

// The manager's structure check, and when `expectedProxies` is given, that the placeholders are
// listed in that order. Empty when all hold.
std::string CheckStructure(LayoutManager const& manager,
                           std::vector<LayoutManagerElement*> const* expectedProxies = nullptr);

// Whether `rects` cover `area` exactly, with no gap and no overlap. Empty when they do.
std::string CheckTiling(std::vector<Rect> const& rects, Rect const& area);

std::string DumpTree(LayoutManager& manager);

class LayoutFixture : public ::testing::Test {
protected:
    static constexpr Rect kWindow{0, 0, 400, 300};

    TestFrame& NewFrame(Point minimum = Point(), std::vector<Point> snaps = {}) {
        frames.push_back(std::make_unique<TestFrame>(&manager));
        frames.back()->host.minimum = minimum;
        frames.back()->host.snapSizes = std::move(snaps);
        frames.back()->host.sequence = &sequence;
        return *frames.back();
    }

    LayoutManagerElement* Root() const { return manager.GetRootSplitter()->GetLeftOrTop(); }
    Splitter* RootSplitter() const { return dynamic_cast<Splitter*>(Root()); }

    // [a | b] (vertical) or [a / b] over kWindow with the bar at `placement`.
    void SplitTwo(TestFrame& a, TestFrame& b, bool vertical, float placement) {
        manager.SetRootFrame(&a.frame, kWindow);
        manager.AddFrame(&a.frame,
                         vertical ? LayoutManager::kInsertRight : LayoutManager::kInsertBottom,
                         &b.frame);
        RootSplitter()->SetPlacement(placement);
        manager.ReLayout(false, true, false);
    }

    void TearDown() override {
        EXPECT_EQ(CheckStructure(manager), "") << DumpTree(manager);
        manager.AssertStructureOK();
    }

    long sequence = 0;
    RecordingManagerHost host;
    std::vector<std::unique_ptr<TestFrame>> frames;
    LayoutManager manager{&host};
};

}  // namespace moxworkspace::workspace::testing
