#pragma once

// The showcase's tool bar: a static element along the top of the main window that the user can
// tear off, with a row of text buttons, each running the host's command for it, and the
// workspaces popup at its right end.
#include <functional>
#include <utility>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "frames/TabPanel.h"
#include "platform/moxui/controls/UI_TextButton.h"
#include "workspace/WorkspaceBorderElement.h"

namespace moxworkspace::workspace {
class ManagerBase;
}
namespace moxworkspace::sharedui {
class WorkspacesPopup;
}

namespace showcase {

class ToolBarPanel : public moxworkspace::workspace::TabPanel,
                     public moxworkspace::workspace::WorkspaceBorderElement {
public:
    using Command = std::pair<moxcore::UTF16String, std::function<void()>>;

    static constexpr long kHeight = 30;
    static constexpr float kButtonWidth = 96.0f;
    static constexpr float kButtonGap = 6.0f;
    static constexpr float kPopupWidth = 180.0f;

    // With a manager, the bar shows its workspaces popup; without, it gets it from
    // AttachManager once the manager is ready.
    ToolBarPanel(moxworkspace::workspace::Workspace* workspace,
                 moxworkspace::workspace::WorkspaceFrameBase* frame,
                 moxcore::UTF8String const& type, std::vector<Command> commands,
                 moxworkspace::workspace::ManagerBase* manager);

    // Adds the workspaces popup of an initialised manager (once); the popup leaves the
    // manager's helpers when it goes, and the manager forgets it when the manager goes first.
    void AttachManager(moxworkspace::workspace::ManagerBase& manager);

    bool IsRippable() const override { return true; }
    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;
    void UI_SizeChanged(moxcore::RectT<float> const& bounds) override;

    // The button's rectangle in the panel's coordinates.
    moxcore::RectT<float> ButtonRect(size_t index) const;
    moxworkspace::sharedui::WorkspacesPopup* GetWorkspacesPopup() const { return mPopup.get(); }

private:
    void DoGetSnapSizes(std::vector<moxcore::PointT<long>>& sizes) const override;

    std::vector<Command> mCommands;
    std::vector<boost::intrusive_ptr<moxui::controls::UI_TextButton>> mButtons;
    boost::intrusive_ptr<moxworkspace::sharedui::WorkspacesPopup> mPopup;
};

}  // namespace showcase
