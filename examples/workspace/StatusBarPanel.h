#pragma once

// The showcase's status bar: a static element along the bottom of the main window that stays
// there (it cannot be torn off) and shows one line of text.
#include "frames/TabPanel.h"
#include "workspace/WorkspaceBorderElement.h"

namespace showcase {

class StatusBarPanel : public moxworkspace::workspace::TabPanel,
                       public moxworkspace::workspace::WorkspaceBorderElement {
public:
    static constexpr long kHeight = 22;

    StatusBarPanel(moxworkspace::workspace::Workspace* workspace,
                   moxworkspace::workspace::WorkspaceFrameBase* frame,
                   moxcore::UTF8String const& type);

    void SetText(moxcore::UTF16String const& text);

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;

private:
    void DoGetSnapSizes(std::vector<moxcore::PointT<long>>& sizes) const override;

    moxcore::UTF16String mText = u"Ready";
};

}  // namespace showcase
