#pragma once

// A list panel: rows of items, one of them selected; a click selects a row and the selection is
// kept with the panel's state.
#include <vector>

#include "frames/TabPanel.h"

namespace showcase {

class ListPanel : public moxworkspace::workspace::TabPanel {
public:
    ListPanel(moxworkspace::workspace::Workspace* workspace,
              moxworkspace::workspace::WorkspaceFrameBase* frame, moxcore::UTF8String const& type,
              moxcore::UTF16String const& name, std::vector<moxcore::UTF16String> items);

    long GetSelection() const { return mSelection; }

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;
    bool UI_DoMouseEvent(moxui::ui::UI_Node* target, moxui::ui::MouseEvent const& event) override;

    static constexpr float kRowHeight = 22.0f;

private:
    void DoGetSnapSizes(std::vector<moxcore::PointT<long>>& sizes) const override;
    void DoSaveStateData(moxcore::PropList* list) override;
    void DoLoadStateData(moxcore::PropList* list) override;

    std::vector<moxcore::UTF16String> mItems;
    long mSelection = 0;
};

}  // namespace showcase
