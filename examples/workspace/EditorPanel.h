#pragma once

// An editor-like panel: a gutter of line numbers and lines of source text in a fixed-width
// font, the line under the caret highlighted. A click moves the caret line.
#include <vector>

#include "frames/TabPanel.h"

namespace showcase {

class EditorPanel : public moxworkspace::workspace::TabPanel {
public:
    EditorPanel(moxworkspace::workspace::Workspace* workspace,
                moxworkspace::workspace::WorkspaceFrameBase* frame, moxcore::UTF8String const& type,
                moxcore::UTF16String const& name, std::vector<moxcore::UTF16String> lines);

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;
    bool UI_DoMouseEvent(moxui::ui::UI_Node* target, moxui::ui::MouseEvent const& event) override;

    static constexpr float kLineHeight = 18.0f;
    static constexpr float kGutterWidth = 40.0f;
    static constexpr float kTopMargin = 6.0f;

private:
    void DoSaveStateData(moxcore::PropList* list) override;
    void DoLoadStateData(moxcore::PropList* list) override;

    std::vector<moxcore::UTF16String> mLines;
    long mCaretLine = 0;
};

}  // namespace showcase
