#pragma once

// A delay-loaded tab that plays one content file in the toolkit's player view. Its tab type is
// the file's name, its display name the file's title; the player view is made by
// InitializeTabPanel and then fills the tab.
#include "platform/moxcore/File.h"
#include "platform/moxui/player/PlayerViewInterface.h"
#include "sharedui/zephyltabs/DelayLoadedTabManager.h"

namespace moxworkspace::zephyltabs {

using moxcore::RectT;
using ZephylTabManager = DelayLoadedTabManager<moxcore::File>;

class DelayLoadedZephylTab : public ZephylTabManager::DelayLoadedTab {
public:
    DelayLoadedZephylTab(moxcore::File const& file, workspace::Workspace* workspace,
                         workspace::WorkspaceFrameBase* frame,
                         moxui::zephyl::LocalizeFunction localize);

    // Makes the player view and opens the file in it; a tab that has its view keeps it.
    void InitializeTabPanel() override;
    // The player view, once made, takes the tab's size.
    void UI_SizeChanged(RectT<float> const& rect) override;

protected:
    ~DelayLoadedZephylTab() override;

private:
    moxui::zephyl::LocalizeFunction localize;
};

}  // namespace moxworkspace::zephyltabs
