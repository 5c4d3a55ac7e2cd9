#pragma once

// A frame window stand-in that records what the layout engine hands it.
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

    RectT<long> LastRect() const { return received.empty() ? RectT<long>() : received.back()[5]; }

    void SetSizeAndPos(FrameZones const& zones) override {
        received.push_back(zones);
        receivedAt.push_back(sequence != nullptr ? (*sequence)++ : 0);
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
