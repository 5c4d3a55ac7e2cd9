/*
 * Shows items as rows of equal height with one selected, and lets a left click change the
 * selection. Drawing and hit testing both derive a row from kRowHeight and start at the top
 * without a margin. mSelection is the index that clicks, drawing and the saved state share, and
 * new values are checked against mItems before they are stored.
 */
#include "examples/workspace/ListPanel.h"

#include "platform/moxcore/PropList.h"
#include "platform/moxui/drawing/FontP.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/events/MouseEvent.h"

namespace showcase {

using moxcore::RectT;
using moxui::drawbot::ColorRGBA;
namespace ui = moxui::ui;

ListPanel::ListPanel(moxworkspace::workspace::Workspace* workspace,
                     moxworkspace::workspace::WorkspaceFrameBase* frame,
                     moxcore::UTF8String const& type, moxcore::UTF16String const& name,
                     std::vector<moxcore::UTF16String> items)
    : TabPanel(workspace, frame, true, type, name, nullptr, false), mItems(std::move(items)) {}

void ListPanel::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    RectT<float> const bounds = UI_GetLocalRectF(false);
    moxui::drawbot::SurfaceInterface* const surface = drawbot->GetSurface();
    surface->FillRect(bounds, ui::GetColor(ui::kColorEditBackground));
    moxui::drawbot::FontP const font(drawbot->GetSupplier(), "DejaVu Sans", 12.0f);
    for (size_t i = 0; i < mItems.size(); ++i) {
        RectT<float> const row(bounds.left, bounds.top + i * kRowHeight, bounds.width, kRowHeight);
        bool const selected = static_cast<long>(i) == mSelection;
        // Selection is tested first, so a selected odd row gets the selection colour instead of
        // the stripe.
        if (selected) {
            surface->FillRect(row, ui::GetColor(ui::kColorSelectionBackground));
        } else if (i % 2 == 1) {
            surface->FillRect(row, ColorRGBA(0.96f, 0.96f, 0.97f));
        }
        // A small square icon, then the item's name.
        surface->FillRect(RectT<float>(row.left + 8, row.top + 6, 10, 10),
                          ColorRGBA(0.35f + 0.08f * (i % 5), 0.55f, 0.85f - 0.1f * (i % 4)));
        // The text starts 26 in, 8 past the icon's right edge, and ends 6 short of the row's: in a
        // panel 220 wide it runs from 26 to 214.
        surface->DrawText(mItems[i], font,
                          ui::GetColor(selected ? ui::kColorSelectionText : ui::kColorPanelText),
                          RectT<float>(row.left + 26, row.top, row.width - 32, row.height),
                          moxui::drawbot::TextAlignment::kLeft);
    }
    TabPanel::UI_Draw(drawbot);
}

bool ListPanel::UI_DoMouseEvent(moxui::ui::UI_Node* target, moxui::ui::MouseEvent const& event) {
    if (event.IsAction(ui::MouseEvent::kMouseDown) && event.IsButton(ui::MouseEvent::kButtonLeft)) {
        // Row i covers i * 22 up to (i + 1) * 22, so y = 50 gives 2.27 and picks row 2. A click
        // below the last row fails the range check and keeps the selection.
        long const row = static_cast<long>(event.GetPosition().y / kRowHeight);
        if (row >= 0 && row < static_cast<long>(mItems.size()) && row != mSelection) {
            mSelection = row;
            // Needed for the new highlight to appear; a click on the row already selected skips
            // the redraw.
            UI_Invalidate();
        }
    }
    return TabPanel::UI_DoMouseEvent(target, event);
}

// Appends one size and leaves entries already in the list alone.
void ListPanel::DoGetSnapSizes(std::vector<moxcore::PointT<long>>& sizes) const {
    sizes.push_back(moxcore::PointT<long>(220, 0));
}

void ListPanel::DoSaveStateData(moxcore::PropList* list) {
    list->SetValue("Selection", mSelection);
}

void ListPanel::DoLoadStateData(moxcore::PropList* list) {
    long selection = 0;
    // The key must match the one in DoSaveStateData. A missing value, or an index past the end of
    // a list that is now shorter, leaves the selection as it was, which is row 0 in a new panel.
    if (list->GetValue("Selection", selection) && selection >= 0 &&
        selection < static_cast<long>(mItems.size())) {
        mSelection = selection;
    }
}

}  // namespace showcase
