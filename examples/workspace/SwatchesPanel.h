#pragma once

// A palette of colour swatches, the content of the showcase's floating tool window.
#include "frames/TabPanel.h"

namespace showcase {

class SwatchesPanel : public moxworkspace::workspace::TabPanel {
public:
    SwatchesPanel(moxworkspace::workspace::Workspace* workspace,
                  moxworkspace::workspace::WorkspaceFrameBase* frame,
                  moxcore::UTF8String const& type, moxcore::UTF16String const& name);

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;

private:
    void DoGetSnapSizes(std::vector<moxcore::PointT<long>>& sizes) const override;
};

}  // namespace showcase
