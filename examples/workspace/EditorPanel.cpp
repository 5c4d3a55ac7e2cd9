/*
 * Draws numbered lines of text with one caret line highlighted, and lets a left click move that
 * line. Drawing and hit testing share kTopMargin and kLineHeight, so a change to the layout in one
 * must be made in the other. mCaretLine is the state that links them: a click or a loaded value
 * changes it only when it is a valid index into mLines, and drawing compares it with each line it
 * reaches.
 */
#include "examples/workspace/EditorPanel.h"

#include <string>

#include "platform/moxcore/PropList.h"
#include "platform/moxui/drawing/FontP.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/events/MouseEvent.h"

namespace showcase {

using moxcore::RectT;
using moxui::drawbot::ColorRGBA;
namespace ui = moxui::ui;

EditorPanel::EditorPanel(moxworkspace::workspace::Workspace* workspace,
                         moxworkspace::workspace::WorkspaceFrameBase* frame,
                         moxcore::UTF8String const& type, moxcore::UTF16String const& name,
                         std::vector<moxcore::UTF16String> lines)
    : TabPanel(workspace, frame, true, type, name, nullptr, false), mLines(std::move(lines)) {}

void EditorPanel::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    RectT<float> const bounds = UI_GetLocalRectF(false);
    moxui::drawbot::SurfaceInterface* const surface = drawbot->GetSurface();
    surface->FillRect(bounds, ui::GetColor(ui::kColorEditBackground));
    surface->FillRect(RectT<float>(bounds.left, bounds.top, kGutterWidth, bounds.height),
                      ui::GetColor(ui::kColorPanelBackground));
    moxui::drawbot::FontP const font(drawbot->GetSupplier(), "DejaVu Sans Mono", 12.0f);
    float y = bounds.top + kTopMargin;
    // Stops at the first line that would start below the panel. At a height of 100, lines start at
    // 6, 24, 42, 60, 78 and 96, so six are drawn, the last one cut off.
    for (size_t i = 0; i < mLines.size() && y < bounds.top + bounds.height; ++i) {
        if (static_cast<long>(i) == mCaretLine) {
            // Filled before the number and text, which would otherwise be covered.
            surface->FillRect(RectT<float>(bounds.left + kGutterWidth, y,
                                           bounds.width - kGutterWidth, kLineHeight),
                              ColorRGBA(0.93f, 0.95f, 1.0f));
        }
        std::string const number = std::to_string(i + 1);
        // The digits are plain ASCII, so widening them one by one gives valid UTF-16.
        surface->DrawText(moxcore::UTF16String(number.begin(), number.end()), font,
                          ui::GetColor(ui::kColorDisabledText),
                          RectT<float>(bounds.left, y, kGutterWidth - 8, kLineHeight),
                          moxui::drawbot::TextAlignment::kRight);
        surface->DrawText(mLines[i], font, ui::GetColor(ui::kColorPanelText),
                          RectT<float>(bounds.left + kGutterWidth + 6, y,
                                       bounds.width - kGutterWidth - 12, kLineHeight),
                          moxui::drawbot::TextAlignment::kLeft);
        y += kLineHeight;
    }
    TabPanel::UI_Draw(drawbot);
}

bool EditorPanel::UI_DoMouseEvent(moxui::ui::UI_Node* target, moxui::ui::MouseEvent const& event) {
    if (event.IsAction(ui::MouseEvent::kMouseDown) && event.IsButton(ui::MouseEvent::kButtonLeft)) {
        long const line = static_cast<long>((event.GetPosition().y - kTopMargin) / kLineHeight);
        if (line >= 0 && line < static_cast<long>(mLines.size()) && line != mCaretLine) {
            mCaretLine = line;
            UI_Invalidate();
        }
    }
    // The base class gets the event as well, whether or not the caret moved.
    return TabPanel::UI_DoMouseEvent(target, event);
}

void EditorPanel::DoSaveStateData(moxcore::PropList* list) {
    list->SetValue("CaretLine", mCaretLine);
}

void EditorPanel::DoLoadStateData(moxcore::PropList* list) {
    long line = 0;
    // The saved index may come from a longer text, so one outside mLines is ignored and the
    // current caret line stays. With no lines, no index passes.
    if (list->GetValue("CaretLine", line) && line >= 0 && line < static_cast<long>(mLines.size())) {
        mCaretLine = line;
    }
}

}  // namespace showcase
