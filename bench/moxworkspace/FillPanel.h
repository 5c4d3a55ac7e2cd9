#pragma once

// The benchmarks' panel: it fills itself with one colour and keeps one number as its state, as a
// host's simplest panel does, so that the figures are the workspace's and not a panel's.
#include "frames/TabPanel.h"
#include "platform/moxui/drawing/ColorRGBA.h"
#include "workspace/TabCreator.h"

namespace moxbench {

extern moxui::drawbot::ColorRGBA const kFillColour;

class FillPanel : public moxworkspace::workspace::TabPanel {
public:
    FillPanel(moxworkspace::workspace::Workspace* w,
              moxworkspace::workspace::WorkspaceFrameBase* f);
    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;

private:
    void DoSaveStateData(moxcore::PropList* list) override;
    void DoLoadStateData(moxcore::PropList* list) override;
    long mValue = 7;
};

// Makes the fill panels, of tab type "fill".
class FillCreator : public moxworkspace::workspace::TabCreator {
public:
    FillCreator() : TabCreator("fill") {}
    moxworkspace::workspace::TabPanel* CreateTabPanel(
        moxworkspace::workspace::Workspace* w,
        moxworkspace::workspace::WorkspaceFrameBase* f) const override;
};

}  // namespace moxbench
