#pragma once

// A tool button in a tools tab. It stands for one tool or for a group of sub-tools: it shows
// the selected sub-tool's image (and a small triangle for a group), goes down when clicked and
// stays down until another button of its tab is clicked. On a group, holding the press for a
// quarter of a second opens a menu of the sub-tools, and an Alt-click steps to the next one.
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "platform/moxui/controls/UI_PictureButton.h"
#include "platform/moxui/manager/DrawbotImageResourceCache.h"
#include "platform/moxui/manager/ResourceManager.h"
#include "sharedui/tools/Tool.h"

namespace moxworkspace::sharedui {

class PopupToolDelayCapture;
class ToolPopupMenu;
class ToolPopupMenuChangedMessage;
class ToolsTab;

class ToolPictureButton : public moxui::controls::UI_PictureButton {
public:
    // Seconds a press on a group is held before its menu opens.
    static constexpr float kPopupHoldDelay = 0.25f;
    // Seconds the menu is kept after a choice before it is released.
    static constexpr float kPopupReleaseDelay = 0.1f;

    ToolPictureButton(long id, boost::intrusive_ptr<Tool> tool,
                      moxui::ui::ResourceManager const& resources,
                      moxui::drawbot::DrawbotImageResourceCache const& cache, bool flag);

    void AddSubTool(boost::intrusive_ptr<Tool> tool) { mSubTools.push_back(std::move(tool)); }
    long GetID() const { return mID; }
    int GetSubToolSize() const { return static_cast<int>(mSubTools.size()); }
    bool HasSubTools() const { return mSubTools.size() > 1; }
    boost::intrusive_ptr<Tool> GetTool(int index) const { return mSubTools.at(index); }
    boost::intrusive_ptr<Tool> GetSelectedTool() const { return mSubTools.at(mSelectedToolIndex); }
    int GetSelectedToolIndex() const { return mSelectedToolIndex; }
    // The sub-tool menu while it exists.
    ToolPopupMenu* GetPopupMenu() const { return mPopupMenu.get(); }

    // Makes this the tab's active button; sends nothing.
    void ActivateButton();
    // The same, with sub-tool `index` selected; sends nothing.
    void ActivateButton(int index);
    // Puts the tab's active button up; the tab then has none.
    static void DeactivateSelectedButton(ToolsTab* tab);

    // UI_Button.
    void SendButtonChangedMessage(moxui::ui::ModifierFlags flags) override;
    bool UI_DoMouseEvent(moxui::ui::UI_Node* target, moxui::ui::MouseEvent const& event) override;
    bool UI_DoTimerNotify(long id) override;
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;

protected:
    ~ToolPictureButton() override;

private:
    friend class PopupToolDelayCapture;

    ToolsTab* GetToolsTab() const;
    void SetSelectedToolIndex(int index);
    bool ChangeButton();
    void ToolChanged();
    void UserChangedTool();
    void UpdateToolTip();
    void GetPictureButtonImage(moxui::controls::UI_PictureSupplyMessage* message);
    // The button's listeners are told, with the last message's modifier flags.
    void SendInheritedButtonChangedMessage();
    void PopupTool(bool buttonChanged, bool released);
    void PopupToolMenu();
    void PopupToolMenuChanged(ToolPopupMenuChangedMessage* message);

    long mID;
    std::vector<boost::intrusive_ptr<Tool>> mSubTools;
    int mSelectedToolIndex = 0;
    moxui::ui::ResourceManager const* mResourceManager;
    moxui::drawbot::DrawbotImageResourceCache const* mImageCache;
    bool mFlag;
    moxui::ui::MouseEvent const* mPressEvent = nullptr;
    moxui::ui::ModifierFlags mModifierFlags;
    boost::intrusive_ptr<ToolPopupMenu> mPopupMenu;
    long mPopupTimerID;
};

}  // namespace moxworkspace::sharedui
