/*
 * Answers the layout engine's questions from plain public fields, which a test may change between
 * calls, and counts its redraw requests without drawing anything.
 */
#pragma once

// A top-level window stand-in with switches for layout, snapping and the tab minimums.
#include "layout/LayoutManagerHostInterface.h"

namespace moxworkspace::workspace::testing {

class RecordingManagerHost : public LayoutManagerHostInterface {
public:
    bool layoutEnabled = true;
    bool snappingEnabled = true;
    long tabMinWidth = 35;
    long tabMinHeight = 20;
    int updateNowCount = 0;
    int suspendCount = 0;

    // Counts calls whatever the flag says, so suspending and then resuming adds two.
    void SuspendRedraws(bool) override { ++suspendCount; }
    void UpdateNow() override { ++updateNowCount; }
    bool GetSplitterSnappingEnabled() override { return snappingEnabled; }
    bool GetLayoutEnabled() override { return layoutEnabled; }
    long GetTabMinHeight() override { return tabMinHeight; }
    long GetTabMinWidth() override { return tabMinWidth; }
};

}  // namespace moxworkspace::workspace::testing
