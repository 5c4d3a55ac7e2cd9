/*
 * Pairs a panel with a factory for it, so that a workspace can make panels from a tab type alone.
 * The data given to the creator passes unchanged to its panels, where drawing and the snap size
 * query read it. A new look or size therefore goes into the creator's constructor call.
 */
#pragma once

// The examples' simple panel: a colour with the panel's name in the middle, and the creator
// that makes it for one tab type.
#include <vector>

#include "frames/TabPanel.h"
#include "platform/moxui/drawing/ColorRGBA.h"
#include "workspace/TabCreator.h"

namespace examples {

class NamedPanel : public moxworkspace::workspace::TabPanel {
public:
    NamedPanel(moxworkspace::workspace::Workspace* workspace,
               moxworkspace::workspace::WorkspaceFrameBase* frame, moxcore::UTF8String const& type,
               moxcore::UTF16String const& name, moxui::drawbot::ColorRGBA colour,
               std::vector<moxcore::PointT<long>> snapSizes);

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;

private:
    // Private, yet still reached through the base class's virtual call.
    void DoGetSnapSizes(std::vector<moxcore::PointT<long>>& sizes) const override;

    // Set only by the constructor; both overrides are const and just read these members.
    moxui::drawbot::ColorRGBA mColour;
    std::vector<moxcore::PointT<long>> mSnapSizes;
};

class NamedCreator : public moxworkspace::workspace::TabCreator {
public:
    // Snap sizes may be left out; the panels then add none of their own.
    NamedCreator(moxcore::UTF8String type, moxcore::UTF16String name,
                 moxui::drawbot::ColorRGBA colour,
                 std::vector<moxcore::PointT<long>> snapSizes = {});
    moxworkspace::workspace::TabPanel* CreateTabPanel(
        moxworkspace::workspace::Workspace* workspace,
        moxworkspace::workspace::WorkspaceFrameBase* frame) const override;

private:
    // Kept for the creator's whole life, since CreateTabPanel is const and copies from these each
    // time.
    moxcore::UTF16String mName;
    moxui::drawbot::ColorRGBA mColour;
    std::vector<moxcore::PointT<long>> mSnapSizes;
};

}  // namespace examples
