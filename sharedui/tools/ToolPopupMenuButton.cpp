/*
 * Builds a menu row from four children at fixed indices, and lays them out, paints them and turns
 * a click into a choice. The row keeps no number of its own: its position in the container is what
 * it hands to the menu's CloseWithChoice. The tool image follows the pointer, because each draw
 * works out the image name again and swaps the picture when the name differs.
 */
#include "sharedui/tools/ToolPopupMenuButton.h"

#include "platform/moxui/controls/UI_StaticImage.h"
#include "platform/moxui/controls/UI_StaticText.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/manager/ToolkitImages.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "sharedui/tools/CheckedChild.h"
#include "sharedui/tools/ToolPopupMenu.h"

namespace moxworkspace::sharedui {

namespace ui = moxui::ui;
namespace drawbot = moxui::drawbot;
using moxcore::RectT;
using moxui::controls::UI_StaticImage;
using moxui::controls::UI_StaticText;

namespace {
// These follow the order of the ChildPushBack calls in the constructor.
// ToolPopupMenu::SetMenuButtons also reads the texts at 2 and 3 to measure the row, so a new child
// belongs at the end.
constexpr unsigned long kMarkerIndex = 0;
constexpr unsigned long kToolImageIndex = 1;
constexpr unsigned long kNameIndex = 2;
constexpr unsigned long kShortcutIndex = 3;
// Picture state bit value 2: the pointer is over the row.
constexpr unsigned kRolloverBit = 1;
}  // namespace

ToolPopupMenuButton::ToolPopupMenuButton(boost::intrusive_ptr<Tool> tool, bool selected,
                                         ui::ResourceManager const* resources,
                                         drawbot::DrawbotImageResourceCache const* cache)
    : mTool(std::move(tool)), mSelected(selected), mResourceManager(resources), mImageCache(cache) {
    UI_SetNodeID("ToolPopupMenuButton");
    // 0. The marker of the selected row.
    boost::intrusive_ptr<UI_StaticImage> marker(new UI_StaticImage(
        ui::UI_NodeManager::Get()->GetImage(ui::ToolkitImages::kSelectedToolPopupMenu,
                                            UI_GetDrawSupplier(), drawbot::kImageFileTypePNG)));
    ChildPushBack(marker);
    marker->UI_Show(mSelected);
    // 1. The tool's image.
    boost::intrusive_ptr<UI_StaticImage> image(new UI_StaticImage());
    // Added before UpdateToolImage, which finds the image by its index.
    ChildPushBack(image);
    image->UI_Show(true);
    UpdateToolImage();
    // 2., 3. Name and shortcut.
    boost::intrusive_ptr<UI_StaticText> name(
        new UI_StaticText(mTool->GetName(), moxui::controls::kAlignLeftTop));
    ChildPushBack(name);
    name->UI_Show(true);
    boost::intrusive_ptr<UI_StaticText> shortcut(
        new UI_StaticText(mTool->GetShortcutString(), moxui::controls::kAlignRightBottom));
    ChildPushBack(shortcut);
    shortcut->UI_Show(true);
}

ToolPopupMenuButton::~ToolPopupMenuButton() = default;

void ToolPopupMenuButton::UpdateToolImage() const {
    auto* const image = CheckedChild<UI_StaticImage>(*this, kToolImageIndex);
    moxcore::Flags<unsigned long> state = image->GetControlState();
    state.Set(kRolloverBit, UI_IsMouseOver());
    moxcore::UTF8String const name = mTool->GetPNGName(state);
    // Drawing comes here each time, so an unchanged name ends the work before the cache is asked.
    if (name == mShownImageName) {
        return;
    }
    mShownImageName = name;
    image->SetImage(mImageCache != nullptr
                        ? mImageCache->GetImage(mResourceManager, UI_GetDrawSupplier(), name,
                                                drawbot::kImageFileTypePNG)
                        : drawbot::ImageP());
}

void ToolPopupMenuButton::UI_Draw(drawbot::Drawbot* drawbot) const {
    drawbot->GetSurface()->FillRect(
        UI_GetLocalRectF(false),
        ui::GetColor(UI_IsMouseOver() ? ui::kColorToolGroupTop : ui::kColorToolGroupBottom));
    // Done before the base class draws, so that this same pass shows the right image.
    UpdateToolImage();
    UI_SubView::UI_Draw(drawbot);
}

bool ToolPopupMenuButton::UI_DoMouseEvent(ui::UI_Node*, ui::MouseEvent const& event) {
    // Either a press or a release chooses, so a press held since the menu opened can end on a row.
    // In a plain click the press chooses, and a release that still arrives finds the menu closed.
    if (!event.IsAction(ui::MouseEvent::kMouseDown) && !event.IsAction(ui::MouseEvent::kMouseUp)) {
        return false;
    }
    ToolPopupMenu* const menu = CheckedAncestor<ToolPopupMenu>(this);
    // The third row reports 2. Nothing of the row is used after this call, as the callback may
    // release the menu and its rows.
    menu->CloseWithChoice(static_cast<int>(UI_GetIndex()));
    return true;
}

void ToolPopupMenuButton::UI_SizeChanged(RectT<float> const& rect) {
    float const L = rect.left, T = rect.top, W = rect.width, H = rect.height;
    CheckedChild<UI_StaticImage>(*this, kMarkerIndex)
        ->UI_SetLocalRectF(RectT<float>(8.0f, 8.0f, 5.0f, 5.0f));
    CheckedChild<UI_StaticImage>(*this, kToolImageIndex)
        ->UI_SetLocalRectF(RectT<float>(20.0f, 2.0f, 22.0f, 24.0f));
    // The name and shortcut rectangles overlap, but the texts start from opposite sides. In a row
    // 171 wide the name runs from 45 to 171 and the shortcut ends at 163.
    CheckedChild<UI_StaticText>(*this, kNameIndex)
        ->UI_SetLocalRectF(RectT<float>(45.0f, 0.0f, L + W - 45.0f, H));
    CheckedChild<UI_StaticText>(*this, kShortcutIndex)
        ->UI_SetLocalRectF(RectT<float>(L, T, W - 8.0f, H));
    UI_SubView::UI_SizeChanged(rect);
}

}  // namespace moxworkspace::sharedui
