#pragma once

// A frame window stand-in that records what the layout engine hands it.
#include <algorithm>
#include <vector>

#include "layout/FrameHostInterface.h"

namespace moxworkspace::workspace::testing {

class RecordingFrameHost : public FrameHostInterface {
public:
    // Every SetSizeAndPos, in order, and the value of a shared counter at each, so that tests
    // can tell the order in which several hosts were laid out.
    std::vector<FrameZones> received;
    std::vector<long> receivedAt;
    long* sequence = nullptr;

    bool shown = true;
    std::vector<bool> showCalls;
    PointT<long> minimum;
    std::vector<PointT<long>> snapSizes;
    TabDataList shownTabs;
    TabDataList removedTabs;
    TabDataList hiddenTabs;
    // The tab well is a strip of this height at the top of the frame; the panel is the rest.
    long tabWellHeight = 20;
    // Client coordinates plus this are screen coordinates.
    PointT<long> screenOffset{1000, 500};

    // A tab well that wraps: tabs `wrapTabsWidth` wide in all take as many rows of
    // `wrapRowHeight` as the frame's width needs (at most four), above `wrapBaseHeight`, so
    // the minimum height follows the width. A change of it sets `*layoutWanted`, as a frame
    // window asks its top-level window for a new layout.
    long wrapTabsWidth = 0;
    long wrapRowHeight = 0;
    long wrapBaseHeight = 0;
    bool* layoutWanted = nullptr;

    RectT<long> LastRect() const { return received.empty() ? RectT<long>() : received.back()[5]; }

    void SetSizeAndPos(FrameZones const& zones) override {
        received.push_back(zones);
        receivedAt.push_back(sequence != nullptr ? (*sequence)++ : 0);
        if (wrapTabsWidth > 0) {
            long width = zones[5].width > 0 ? zones[5].width : 1;
            long rows = std::min(4L, (wrapTabsWidth + width - 1) / width);
            long height = wrapBaseHeight + rows * wrapRowHeight;
            if (height != minimum.y && layoutWanted != nullptr) {
                *layoutWanted = true;
            }
            minimum.y = height;
        }
    }
    void ShowFrame(bool show) override {
        shown = show;
        showCalls.push_back(show);
    }
    bool IsFrameShown() const override { return shown; }
    PointT<long> GetMinimumSize() override { return minimum; }
    void GetSnapSizes(std::vector<PointT<long>>& sizes) const override {
        sizes.insert(sizes.end(), snapSizes.begin(), snapSizes.end());
    }
    RectT<long> FrameRectToTabPanelRect(RectT<long> const& r) override {
        return RectT<long>(r.left, r.top + tabWellHeight, r.width, r.height - tabWellHeight);
    }
    RectT<long> FrameRectToTabWellRect(RectT<long> const& r) override {
        return RectT<long>(r.left, r.top, r.width, tabWellHeight);
    }
    RectT<long> GetTabPanelFrameGlobalRect() override {
        return FrameRectToTabPanelRect(LastRect()).Offset(screenOffset.x, screenOffset.y);
    }
    RectT<long> GetFrameLocalRect() override { return LastRect(); }
    RectT<long> GetTabWellGlobalRect() override {
        return FrameRectToTabWellRect(LastRect()).Offset(screenOffset.x, screenOffset.y);
    }
    void* GetHostData() override { return this; }
    void DoGetTabData(TabDataList& shownOut, TabDataList& removedOut,
                      TabDataList& hiddenOut) const override {
        shownOut.insert(shownOut.end(), shownTabs.begin(), shownTabs.end());
        removedOut.insert(removedOut.end(), removedTabs.begin(), removedTabs.end());
        hiddenOut.insert(hiddenOut.end(), hiddenTabs.begin(), hiddenTabs.end());
    }
};

}  // namespace moxworkspace::workspace::testing
