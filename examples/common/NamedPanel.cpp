/*
 * Paints a panel as a flat colour with its name centred, and builds such panels on demand. The
 * creator keeps the name, colour and snap sizes and passes them with its tab type to each new
 * panel, which holds its own copies. One creator can therefore serve many panels.
 */
#include "examples/common/NamedPanel.h"

#include "platform/moxui/drawing/FontP.h"
#include "platform/moxui/drawing/ThemeColors.h"

namespace examples {

using moxcore::PointT;
using moxcore::RectT;
using moxworkspace::workspace::TabPanel;
using moxworkspace::workspace::Workspace;
using moxworkspace::workspace::WorkspaceFrameBase;

NamedPanel::NamedPanel(Workspace* workspace, WorkspaceFrameBase* frame,
                       moxcore::UTF8String const& type, moxcore::UTF16String const& name,
                       moxui::drawbot::ColorRGBA colour, std::vector<PointT<long>> snapSizes)
    : TabPanel(workspace, frame, true, type, name, nullptr, false),
      mColour(colour),
      mSnapSizes(std::move(snapSizes)) {}

void NamedPanel::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    RectT<float> const bounds = UI_GetLocalRectF(false);
    // The fill comes first because it covers the whole bounds and would hide the text; the base
    // class draws last, over both.
    drawbot->GetSurface()->FillRect(bounds, mColour);
    moxui::drawbot::FontP const font(drawbot->GetSupplier(), "DejaVu Sans", 14.0f);
    drawbot->GetSurface()->DrawText(GetName(), font,
                                    moxui::ui::GetColor(moxui::ui::kColorPanelText), bounds,
                                    moxui::drawbot::TextAlignment::kCenter);
    TabPanel::UI_Draw(drawbot);
}

void NamedPanel::DoGetSnapSizes(std::vector<PointT<long>>& sizes) const {
    // Appends, so sizes already in the list stay; a panel without any of its own adds nothing.
    sizes.insert(sizes.end(), mSnapSizes.begin(), mSnapSizes.end());
}

NamedCreator::NamedCreator(moxcore::UTF8String type, moxcore::UTF16String name,
                           moxui::drawbot::ColorRGBA colour, std::vector<PointT<long>> snapSizes)
    : TabCreator(std::move(type)),
      mName(std::move(name)),
      mColour(colour),
      mSnapSizes(std::move(snapSizes)) {}

TabPanel* NamedCreator::CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) const {
    // Hands out a new object as a raw pointer and keeps no reference to it, so the caller has to
    // take it over.
    return new NamedPanel(workspace, frame, GetTabType(), mName, mColour, mSnapSizes);
}

}  // namespace examples
