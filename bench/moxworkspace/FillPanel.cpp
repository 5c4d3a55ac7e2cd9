/*
 * Paints a panel in one flat colour and carries its number through save and load, using the same
 * key for both.
 */
#include "bench/moxworkspace/FillPanel.h"

#include "platform/moxcore/PropList.h"

namespace moxbench {

using namespace moxworkspace::workspace;

// The floor's views fill with this colour too, so both sides of a paired timing paint alike.
moxui::drawbot::ColorRGBA const kFillColour(0.2f, 0.4f, 0.8f, 1);

FillPanel::FillPanel(Workspace* w, WorkspaceFrameBase* f)
    : TabPanel(w, f, true, "fill", u"Panel", nullptr, false) {}

void FillPanel::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    drawbot->GetSurface()->FillRect(UI_GetLocalRectF(false), kFillColour);
}

void FillPanel::DoSaveStateData(moxcore::PropList* list) {
    list->SetValue("Value", mValue);
}

void FillPanel::DoLoadStateData(moxcore::PropList* list) {
    list->GetValue("Value", mValue);
}

TabPanel* FillCreator::CreateTabPanel(Workspace* w, WorkspaceFrameBase* f) const {
    return new FillPanel(w, f);
}

}  // namespace moxbench
