/*
 * Lays out and paints a tab with a workspace label and popup, a row of tools and an optional
 * options view. Items are placed from left to right as they are added, with mNextToolX as the
 * running end of the row, and that value later feeds the border layout and the snap sizes.
 * RelayoutControls chooses between stacked rows for a regular tab and a single row for a border
 * element, and it runs again after a change of size, mode or options view. Children are found by
 * fixed index, so their order is part of the design.
 */
#include "sharedui/tools/ToolsTab.h"

#include <algorithm>
#include <cmath>

#include "manager/WorkspacesPopup.h"
#include "platform/moxcore/Localizer.h"
#include "platform/moxui/controls/UI_Divider.h"
#include "platform/moxui/drawing/FontP.h"
#include "platform/moxui/drawing/Theme.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/nodes/UI_Window.h"
#include "sharedui/tools/CheckedChild.h"
#include "sharedui/tools/ToolPictureButton.h"
#include "sharedui/tools/ToolTabDrawGripperFace.h"
#include "sharedui/tools/ToolsContainer.h"

namespace moxworkspace::sharedui {

namespace ui = moxui::ui;
namespace drawbot = moxui::drawbot;
using moxui::controls::UI_Divider;

namespace {
// Children of the tab, by index.
constexpr unsigned long kWorkspaceViewIndex = 0;
constexpr unsigned long kWorkspaceLabelIndex = 1;
constexpr unsigned long kFirstDividerIndex = 2;
constexpr unsigned long kSecondDividerIndex = 3;
constexpr unsigned long kToolsContainerIndex = 4;
// The options view comes last because it is the child that comes and goes: SetToolOptionsView
// removes it at this index and pushes its successor to the end. Another child pushed after the
// tools container would take its place.
constexpr unsigned long kOptionsViewIndex = 5;

constexpr float kItemTop = 3.0f;
constexpr float kSeparatorHeight = 21.0f;
constexpr float kToolsRowHeight = 27.0f;
constexpr float kRowHeight = 17.0f;
// Space after the tools in the one-row layout.
constexpr float kToolsTrailing = 45.0f;

float Ceil(float v) {
    return std::ceil(v);
}
}  // namespace

ToolsTab::ToolsTab(workspace::ManagerBase& manager, workspace::Workspace* workspace,
                   workspace::WorkspaceFrameBase* frame, bool wantsKeyboardFocus,
                   moxcore::UTF8String tabType, moxcore::UTF16String const& name,
                   void (*clientOSEventFunc)(ui::OS_Event*), bool createNativeWindow,
                   moxui::controls::UI_ControlView* workspaceView)
    : TabPanel(workspace, frame, wantsKeyboardFocus, std::move(tabType), name, clientOSEventFunc,
               createNativeWindow),
      mWorkspaceView(workspaceView != nullptr ? workspaceView : new WorkspacesPopup(manager)),
      mToolsContainer(new ToolsContainer()),
      mWorkspaceLabel(new moxui::controls::UI_StaticText(moxcore::Localizer::Get().Localize(
          "$$$/moxworkspace/sharedui/ToolsTab/WorkspaceStatic=Workspace:"))) {
    UI_SetNodeID("ToolsTab");
    // The index constants above depend on the order of these pushes.
    ChildPushBack(mWorkspaceView);
    ChildPushBack(mWorkspaceLabel);
    ChildPushBack(boost::intrusive_ptr<ui::UI_Node>(new UI_Divider()));
    ChildPushBack(boost::intrusive_ptr<ui::UI_Node>(new UI_Divider()));
    ChildPushBack(mToolsContainer);
    mWorkspaceView->UI_Show(true);
    mWorkspaceLabel->UI_Show(true);
    mToolsContainer->UI_Show(true);
    // Runs last, as the layout looks up the popup and both dividers by index.
    RelayoutControls(UI_GetLocalRectF(false));
}

ToolsTab::~ToolsTab() {
    mWorkspaceLabel.reset();
    mToolsContainer.reset();
    mWorkspaceView.reset();
}

// --- Items -----------------------------------------------------------------------------------

void ToolsTab::AddItem(boost::intrusive_ptr<moxui::controls::UI_InteractiveControlView> item) {
    // An item takes its width plus one pixel. With mNextToolX at 3 and a tool width of 24, the
    // item sits at 4 and mNextToolX becomes 28.
    mNextToolX += 1.0f;
    item->UI_SetLocalRectF(RectT<float>(mNextToolX, kItemTop, mToolWidth, mToolHeight));
    mNextToolX += mToolWidth;
    item->UI_Show(true);
    mToolsContainer->ChildPushBack(item);
}

void ToolsTab::AddSeparator() {
    float const x = mNextToolX + 3.0f;
    boost::intrusive_ptr<ui::UI_Node> divider(new UI_Divider());
    divider->UI_SetLocalRectF(RectT<float>(x, kItemTop, 1.0f, kSeparatorHeight));
    divider->UI_Show(true);
    mToolsContainer->ChildPushBack(divider);
    // Counts the divider's own pixel, and AddItem adds one more, so both sides get a gap of 3.
    // From 28 the divider sits at 31, mNextToolX becomes 34 and the next item starts at 35.
    mNextToolX = x + 3.0f;
}

ToolPictureButton* ToolsTab::GetToolPictureButton(int index) {
    // The index is a position among the container's children, and separators count too: after a
    // button, a separator and a button, the second button is at 2.
    return CheckedChild<ToolPictureButton>(*mToolsContainer, static_cast<unsigned long>(index));
}

ToolPictureButton const* ToolsTab::GetToolPictureButton(int index) const {
    return CheckedChild<ToolPictureButton>(*mToolsContainer, static_cast<unsigned long>(index));
}

ui::UI_SubView* ToolsTab::GetToolsContainer() const {
    return mToolsContainer.get();
}

ui::UI_SubView* ToolsTab::GetToolsOptionsContainer() {
    return CheckedChild<ui::UI_SubView>(*this, kOptionsViewIndex);
}

ui::UI_SubView const* ToolsTab::GetToolsOptionsContainer() const {
    return CheckedChild<ui::UI_SubView>(*this, kOptionsViewIndex);
}

void ToolsTab::SetToolOptionsView(boost::intrusive_ptr<ui::UI_SubView> view, float width) {
    // The old view goes first, so that the new one lands on kOptionsViewIndex. A null view just
    // removes the old one.
    if (HasOptionsView()) {
        ChildRemoveAt(kOptionsViewIndex);
    }
    mToolOptionsWidth = width;
    if (view) {
        ChildPushBack(view);
        view->UI_Show(true);
    }
    RelayoutControls(UI_GetLocalRectF(false));
    UI_Invalidate();
}

// Has to come before the AddItem calls it is meant for, since items already placed keep their
// size. The height also enters the snap sizes.
void ToolsTab::SetToolWidthHeight(float width, float height) {
    mToolWidth = width;
    mToolHeight = height;
}

void ToolsTab::SetActiveToolID(int id) {
    // Setting the same ID again must not overwrite the previous one: after 3, 7 and 7 the previous
    // ID is still 3.
    if (id != mActiveToolID) {
        mPreviouslyActiveToolID = mActiveToolID;
        mActiveToolID = id;
    }
}

// --- Border element --------------------------------------------------------------------------

void ToolsTab::ConvertToRegularTab() {
    mBorderElement = false;
    // The container paints by its own copy of the flag, so both have to change together.
    mToolsContainer->SetBorderElement(mBorderElement);
    RelayoutControls(UI_GetLocalRectF(false));
}

void ToolsTab::ConvertToBorderElement() {
    mBorderElement = true;
    mToolsContainer->SetBorderElement(mBorderElement);
    RelayoutControls(UI_GetLocalRectF(false));
}

std::unique_ptr<workspace::DrawGripperFace> ToolsTab::GetGripperFaceDrawer() const {
    return std::make_unique<ToolTabDrawGripperFace>();
}

// --- Node ------------------------------------------------------------------------------------

void ToolsTab::UI_SizeChanged(RectT<float> const& rect) {
    // Lays out from the rectangle passed in, without reading the tab's current one.
    RelayoutControls(rect);
    TabPanel::UI_SizeChanged(rect);
}

bool ToolsTab::UI_GainKeyboardFocus() {
    // A border element refuses the keyboard focus.
    if (mBorderElement) {
        return false;
    }
    return UI_Node::UI_GainKeyboardFocus();
}

// --- Layout ----------------------------------------------------------------------------------

float ToolsTab::GetWSPopupStaticSize() const {
    drawbot::FontP const font(UI_GetDrawSupplier(), ui::GetFontName(ui::kTextStyleStandard),
                              ui::GetFontSize(ui::kTextStyleStandard));
    // Zero means that the label cannot be measured now. The border layout then leaves the label
    // where it is, and UI_Draw places it once a width is available.
    if (!font.IsValid()) {
        return 0.0f;
    }
    return Ceil(font.GetTextWidth(mWorkspaceLabel->GetText()));
}

void ToolsTab::RelayoutControls(RectT<float> const& rect) {
    if (mBorderElement) {
        RelayoutBorder(rect);
    } else {
        RelayoutRegular(rect);
    }
}

void ToolsTab::RelayoutRegular(RectT<float> const& rect) {
    float const W = rect.width;
    float const labelWidth = GetWSPopupStaticSize();
    UI_Node* const first = CheckedChild<UI_Divider>(*this, kFirstDividerIndex);
    UI_Node* const second = CheckedChild<UI_Divider>(*this, kSecondDividerIndex);
    // 1.
    mToolsContainer->UI_SetLocalRectF(RectT<float>(0.0f, 0.0f, W, kToolsRowHeight));
    // 2.
    float rowY = kToolsRowHeight;
    if (HasOptionsView()) {
        first->UI_Show(true);
        second->UI_Show(true);
        // The rows stack without gaps: divider 27 to 29, options view 29 to 57, divider 57 to 59.
        // The workspace row then starts at 62 + 2 = 64, or at 27 + 2 = 29 when there is no options
        // view.
        first->UI_SetLocalRectF(RectT<float>(5.0f, 27.0f, W - 6.0f, 2.0f));
        second->UI_SetLocalRectF(RectT<float>(5.0f, 57.0f, W - 6.0f, 2.0f));
        GetToolsOptionsContainer()->UI_SetLocalRectF(
            RectT<float>(3.0f, 29.0f, std::max(W, mWorkspacePopupWidth), 28.0f));
        rowY = 62.0f;
    } else {
        first->UI_Show(false);
        second->UI_Show(false);
    }
    // 3.
    float const top = Ceil(rowY) + 2.0f;
    mWorkspaceLabel->UI_Show(true);
    // With a label 60 wide, the label spans 3 to 63 and the popup starts 5 further on, at 68.
    mWorkspaceLabel->UI_SetLocalRectF(RectT<float>(3.0f, top, labelWidth, kRowHeight));
    // 4.
    CheckedChild<moxui::controls::UI_ControlView>(*this, kWorkspaceViewIndex)
        ->UI_SetLocalRectF(RectT<float>(Ceil(labelWidth + 3.0f + 5.0f), top,
                                        Ceil(mWorkspacePopupWidth), kRowHeight));
}

// Repeats the labelGetsRect decision of RelayoutBorder for use while painting, so the two must
// change together. With tools ending at 245, options of 300 and a popup of 100, the need is 405: a
// width of 600 leaves 355 and gives false, 660 leaves 415 and gives true.
bool ToolsTab::BorderLabelGetsRect(float width) const {
    if (!HasOptionsView()) {
        return true;
    }
    float const remaining = width - (mNextToolX + kToolsTrailing);
    float const need = mToolOptionsWidth + mWorkspacePopupWidth + 5.0f;
    return !(remaining < GetWSPopupStaticSize() + need && remaining < need);
}

RectT<float> ToolsTab::BorderLabelRect(RectT<float> const& rect) const {
    float const labelWidth = GetWSPopupStaticSize();
    // The 10 is made of 5 between label and popup and 5 after the popup. At a width of 800 with a
    // popup of 100 and a label of 60, the label spans 630 to 690 and the popup 695 to 795.
    float const left = rect.left + rect.width - mWorkspacePopupWidth - labelWidth - 10.0f;
    float const top = Ceil((rect.height - kRowHeight) * 0.5f) + 1.0f;
    // Rounded outward to whole pixels.
    float const l = std::floor(left), t = std::floor(top);
    float const r = Ceil(left + labelWidth), b = Ceil(top + kRowHeight);
    return RectT<float>(l, t, r - l, b - t);
}

void ToolsTab::RelayoutBorder(RectT<float> const& rect) {
    float const L = rect.left, W = rect.width, H = rect.height;
    float const labelWidth = GetWSPopupStaticSize();
    float const toolsWidth = mNextToolX + kToolsTrailing;
    // 1.
    CheckedChild<UI_Divider>(*this, kFirstDividerIndex)->UI_Show(false);
    CheckedChild<UI_Divider>(*this, kSecondDividerIndex)->UI_Show(false);
    mToolsContainer->UI_SetLocalRectF(RectT<float>(0.0f, 0.0f, toolsWidth, H));
    // 2.
    float const remaining = W - toolsWidth;
    bool labelShown = true;
    bool labelGetsRect = true;
    float p = mWorkspacePopupWidth;
    // 3. A border element narrower than the options view and the popup need shrinks the popup
    // to what is left, down to nothing, and never gives the options view a negative width.
    if (HasOptionsView()) {
        // Space runs out in stages. With tools ending at 245, options of 300, a popup of 100 and a
        // label of 60, the need is 405. A width of 800 leaves 555 and everything shows. A width of
        // 660 leaves 415, below 465, so the label is hidden. A width of 600 leaves 355, so the
        // popup shrinks to 355 - 300 - 5 = 50, and at 500 it reaches 0.
        float const need = mToolOptionsWidth + mWorkspacePopupWidth + 5.0f;
        if (remaining < labelWidth + need) {
            labelShown = false;
            if (remaining < need) {
                p = std::max(0.0f, remaining - mToolOptionsWidth - 5.0f);
                labelGetsRect = false;
            }
        }
        float const optionsWidth = std::max(0.0f, W - p - labelWidth - 5.0f - toolsWidth);
        GetToolsOptionsContainer()->UI_SetLocalRectF(
            RectT<float>(toolsWidth, 0.0f, optionsWidth, H));
    }
    // 4.
    if (labelGetsRect && labelWidth != 0.0f) {
        mWorkspaceLabel->UI_SetLocalRectF(BorderLabelRect(rect));
    }
    // 5.
    mWorkspaceLabel->UI_Show(labelShown);
    // 6.
    CheckedChild<moxui::controls::UI_ControlView>(*this, kWorkspaceViewIndex)
        ->UI_SetLocalRectF(RectT<float>(Ceil(L + W - p - 5.0f),
                                        Ceil((H - kRowHeight) * 0.5f) + 1.0f, Ceil(p), kRowHeight));
}

// --- Snap sizes ------------------------------------------------------------------------------

void ToolsTab::DoGetSnapSizes(std::vector<PointT<long>>& sizes) const {
    long const x = static_cast<long>(mNextToolX);
    // The tool height plus 3 above, which is kItemTop, and 3 below.
    long const h = static_cast<long>(mToolHeight + 6.0f);
    if (mBorderElement) {
        sizes.emplace_back(x + 235, h);
        return;
    }
    float const labelWidth = GetWSPopupStaticSize();
    // Wide enough for the longer of the tools row and the workspace row. With a label of 60 and a
    // popup of 100 the latter needs 183.
    long const w1 =
        std::max(x, static_cast<long>(labelWidth + 3.0f + 20.0f + mWorkspacePopupWidth));
    bool const options = HasOptionsView();
    // For tools 21 high, h is 27. With options the full height is 84, which holds the workspace
    // row at 64 to 81; without them it is 54.
    sizes.emplace_back(w1, h + (options ? 57 : 27));
    if (options) {
        // Drops the workspace row but keeps the options view: 27 + 30 = 57, just where that view
        // ends.
        sizes.emplace_back(w1, h + 30);
    }
    long const w2 =
        std::max(x, static_cast<long>(labelWidth + 3.0f + 15.0f + mWorkspacePopupWidth));
    // The smallest size shows the tools row alone.
    sizes.emplace_back(w2, h);
}

// --- Painting --------------------------------------------------------------------------------

void ToolsTab::UI_Draw(drawbot::Drawbot* drawbot) const {
    drawbot::SurfaceInterface* const surface = drawbot->GetSurface();
    RectT<float> const r = UI_GetLocalRectF(false);
    // The clip set below must not reach the children, so the state is restored before UI_Node
    // draws.
    surface->PushState();
    // Native child windows paint themselves: the tab's own painting leaves them out.
    drawbot::PathP clip;
    clip.AddRect(r);
    bool clipped = false;
    for (auto const& child : GetChildren()) {
        // Children without a platform window, and hidden ones, stay inside the painted area.
        if (auto const* w = dynamic_cast<ui::UI_Window const*>(child.get());
            w != nullptr && w->HasPlatformWindow() && w->UI_IsShown()) {
            clip.AddRect(w->UI_GetLocalRectF(true));
            clipped = true;
        }
    }
    if (clipped) {
        surface->ClipPath(clip);
    }
    RectT<float> const bounds = surface->GetClipBounds();
    // Skips the fill when no part of the tab lies in the area being repainted.
    if (!bounds.Intersect(r).IsEmpty()) {
        if (mBorderElement) {
            // The label's width depends on the font, so its place is checked again here. This also
            // catches a layout that ran while the width was still 0.
            if (BorderLabelGetsRect(r.width) && GetWSPopupStaticSize() != 0.0f) {
                RectT<float> const label = BorderLabelRect(r);
                // Compared first, so that a repaint which finds the label in place does not move
                // it.
                if (label != mWorkspaceLabel->UI_GetLocalRectF(true)) {
                    mWorkspaceLabel->UI_SetLocalRectF(label);
                }
            }
            drawbot::ColorRGBA const top = ui::GetColor(ui::kColorToolBarTop);
            drawbot::ColorRGBA const bottom = ui::GetColor(ui::kColorToolBarBottom);
            if (surface->SupportsLinearShaders()) {
                surface->FillRect(
                    r, drawbot::BrushP(drawbot::LinearShaderP::Vertical(r, top, bottom)));
            } else {
                // Without shaders one flat colour stands in for the gradient, and the theme's
                // brightness sets how far it lies from the bottom colour toward the top one.
                surface->FillRect(r, bottom.InterpolateToward(top, ui::Theme::GetBrightness()));
            }
        } else {
            surface->FillRect(r, ui::GetColor(ui::kColorPanelBackground));
        }
    }
    surface->PopState();
    UI_Node::UI_Draw(drawbot);
}

}  // namespace moxworkspace::sharedui
