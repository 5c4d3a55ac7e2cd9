/*
 * Fills a tab with a player view on demand. Construction stores the file and the localize
 * function, InitializeTabPanel builds the child view from them, and later size changes are passed
 * on to that child. The child count is what tells both methods whether the content exists.
 */
#include "sharedui/zephyltabs/DelayLoadedZephylTab.h"

#include "platform/moxui/player/ZephylPlayerView.h"
#include "workspace/CheckedCast.h"

namespace moxworkspace::zephyltabs {

DelayLoadedZephylTab::DelayLoadedZephylTab(moxcore::File const& file,
                                           workspace::Workspace* workspace,
                                           workspace::WorkspaceFrameBase* frame,
                                           moxui::zephyl::LocalizeFunction localize)
    : DelayLoadedTab(file, workspace, frame, /*wantsKeyboardFocus=*/true,
                     moxcore::UTF16to8(file.GetName()), file.GetTitle(),
                     /*clientOSEventFunc=*/nullptr, /*createNativeWindow=*/true),
      localize(std::move(localize)) {}

DelayLoadedZephylTab::~DelayLoadedZephylTab() = default;

void DelayLoadedZephylTab::InitializeTabPanel() {
    if (GetChildCount() > 0) {
        return;  // the view exists already
    }
    boost::intrusive_ptr<moxui::ui::UI_Node> const view = moxui::zephyl::CreatePlayerView(this);
    auto* const player = workspace::CheckedCast<moxui::zephyl::PlayerViewInterface>(view.get());
    // The localize function is handed over before OpenFile, so the player has it when the file is
    // opened.
    player->SetLocalizeFunction(localize);
    view->UI_Show(true);
    view->UI_SetLocalRectF(UI_GetLocalRectF(false));
    player->OpenFile(GetFile());
}

void DelayLoadedZephylTab::UI_SizeChanged(RectT<float> const& rect) {
    // A size change can come before the content is made, when there is no child to size;
    // InitializeTabPanel then starts from the tab's current rectangle.
    if (GetChildCount() > 0) {
        GetChild(0)->UI_SetLocalRectF(rect);
    }
}

}  // namespace moxworkspace::zephyltabs
