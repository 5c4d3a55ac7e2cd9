/*
 * Keeps the shared state of the docking system and the simpler operations on it. Windows are
 * stored as the container's children, so window queries walk the child list and pick out top-level
 * windows by cast. Creators, images and the tracker sit in members and are looked up or handed
 * over on request. The constructor hooks the workspace into the toolkit's theme and resize
 * callbacks, and the destructor takes things down in a fixed order that ends with the windows.
 */
#include "workspace/Workspace.h"

#include <boost/make_shared.hpp>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "frames/WorkspaceFrameBase.h"
#include "persistence/WindowReanimateData.h"
#include "platform/moxui/drawing/Theme.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "platform/moxui/utility/OS_MonitorInfo.h"
#include "workspace/TabCreator.h"
#include "workspace/TopLevelWindow.h"

namespace moxworkspace::workspace {

namespace {

// One value for the whole process, shared by every workspace.
bool gDragTabSoundFeedbackEnabled = false;

// Indexed by WorkspaceImage, so the order must follow the enum: DownArrow is 2 and picks the third
// name.
char const* const kImageResourceNames[Workspace::kWorkspaceImageCount] = {"closebox", "gripper",
                                                                          "DownArrow"};

// Sets a flag for the length of a scope.
class FlagScope {
public:
    // The destructor writes false instead of the earlier value, so a nested scope on the same flag
    // would clear it too soon. Test the flag before opening a scope.
    explicit FlagScope(bool& flag) : mFlag(flag) { mFlag = true; }
    ~FlagScope() { mFlag = false; }
    FlagScope(FlagScope const&) = delete;
    FlagScope& operator=(FlagScope const&) = delete;

private:
    bool& mFlag;
};

}  // namespace

Workspace::Workspace(bool splitterSnappingEnabled)
    : mSplitterSnappingEnabled(splitterSnappingEnabled),
      mDrawSupplier(moxui::drawbot::NewOSSupplier()),
      mMonitorInfo(std::make_unique<moxui::ui::OS_MonitorInfo>()),
      mMutex("Workspace Mutex") {
    // Both callbacks hold a bare this, so neither may run once the workspace is gone.
    mThemeChangedFunction =
        boost::make_shared<boost::function<void()>>([this] { InvalidateTopLevelWindows(); });
    moxui::ui::Theme::InstallThemeChangedFunction(mThemeChangedFunction);
    moxui::ui::UI_NodeManager::Get()->InstallUserResizeFunction(
        [this](bool begin, moxui::ui::UI_Node* node, bool byUser) {
            HandleUserResize(begin, node, byUser);
        });
}

// Virtual calls made from here reach Workspace's own versions, since a derived host class is
// already destroyed; its overridden hooks no longer hear anything.
Workspace::~Workspace() {
    for (auto& entry : mTabCreators) {
        delete entry.second;
    }
    // Emptied before the windows go, so a lookup made during their teardown gets null and not a
    // deleted creator.
    mTabCreators.clear();
    moxui::ui::Theme::Terminate();
    // Existing() may give null, in which case there is no callback to replace with an empty one.
    if (moxui::ui::UI_NodeManager* manager = moxui::ui::UI_NodeManager::Existing()) {
        manager->InstallUserResizeFunction(moxui::ui::UI_NodeManager::UserResizeFunction());
    }
    // A drag still going is cancelled: nothing is dropped on a workspace that is going.
    if (mTracker) {
        ReleaseTracker(true);
    }
    // The windows go while the services they draw and measure with still exist, and while
    // this object is still a whole workspace for the panels that call it as they go.
    DeleteChildren();
}

void Workspace::CreateMainTopLevelWindow(void (*osEventFunc)(OS_Event*)) {
    ChildPushBack(boost::intrusive_ptr<TopLevelWindow>(new TopLevelWindow(this, osEventFunc)));
}

boost::intrusive_ptr<TopLevelWindow> Workspace::CreateTopLevelWindow(bool interim,
                                                                     RectT<long> const* rect) {
    // The window is not yet a child, so GetTopLevelWindows does not list it and the returned
    // pointer must be kept or appended.
    return boost::intrusive_ptr<TopLevelWindow>(new TopLevelWindow(this, interim, rect, nullptr));
}

boost::intrusive_ptr<TopLevelWindow> Workspace::AddTopLevelWindow(bool interim,
                                                                  RectT<long> const* rect) {
    boost::intrusive_ptr<TopLevelWindow> window = CreateTopLevelWindow(interim, rect);
    ChildPushBack(window);
    return window;
}

void Workspace::MakeWindowPermanent(boost::intrusive_ptr<TopLevelWindow> window) {
    window->MakePermanent();
    OnTopLevelWindowActivated(window.get());
}

// Null until CreateMainTopLevelWindow has run; children that are not top-level windows are
// skipped.
TopLevelWindow* Workspace::GetMainTopLevelWindow() const {
    for (auto const& child : GetChildren()) {
        auto* window = dynamic_cast<TopLevelWindow*>(child.get());
        if (window != nullptr && window->IsMain()) {
            return window;
        }
    }
    return nullptr;
}

// The list is a snapshot of bare pointers: it stays steady if children change during a loop over
// it, but it does not keep a window alive.
std::vector<TopLevelWindow*> Workspace::GetTopLevelWindows() const {
    std::vector<TopLevelWindow*> windows;
    for (auto const& child : GetChildren()) {
        if (auto* window = dynamic_cast<TopLevelWindow*>(child.get())) {
            windows.push_back(window);
        }
    }
    return windows;
}

void Workspace::InvalidateTopLevelWindows() {
    for (TopLevelWindow* window : GetTopLevelWindows()) {
        window->UI_Invalidate(nullptr);
    }
}

void Workspace::UpdateNowTopLevelWindows(moxcore::Flags<unsigned long> flags) {
    for (TopLevelWindow* window : GetTopLevelWindows()) {
        window->UI_UpdateNow(flags);
    }
}

void Workspace::RegisterTabCreator(TabCreator* creator) {
    if (creator != nullptr) {
        mTabCreators.emplace(creator->GetTabType(), creator);
    }
}

void Workspace::UnregisterTabCreator(moxcore::UTF8String tabType) {
    mTabCreators.erase(tabType);
}

TabCreator const* Workspace::FindCreator(moxcore::UTF8String tabType) const {
    auto const found = mTabCreators.find(tabType);
    return found == mTabCreators.end() ? nullptr : found->second;
}

// A type without a creator answers false, here and in the two queries below.
bool Workspace::TabTypeHidesWhenClosed(moxcore::UTF8String const& tabType) const {
    TabCreator const* creator = FindCreator(tabType);
    return creator != nullptr && creator->HideWhenClosed();
}

bool Workspace::TabTypeObliteratesWhenClosed(moxcore::UTF8String const& tabType) const {
    TabCreator const* creator = FindCreator(tabType);
    return creator != nullptr && creator->ObliterateWhenClosed();
}

bool Workspace::TabTypeSavesStateWhenObliterated(moxcore::UTF8String const& tabType) const {
    TabCreator const* creator = FindCreator(tabType);
    return creator != nullptr && creator->SaveStateWhenObliterated();
}

// Climbs from the focused leaf towards the root, so with nested panels the innermost one wins.
TabPanel* Workspace::GetFocusedTabPanel() const {
    for (moxui::ui::UI_Node* node = moxui::ui::UI_Node::UI_GetKeyboardFocusLeafNode();
         node != nullptr; node = node->UI_GetParentNode()) {
        if (auto* panel = dynamic_cast<TabPanel*>(node)) {
            return panel;
        }
    }
    return nullptr;
}

void Workspace::SetFocusedTabPanel(TabPanel* panel) {
    if (mSettingFocus) {
        return;
    }
    // Entered only with the flag clear, and released on each way out, the early return for a null
    // panel included.
    FlagScope const guard(mSettingFocus);
    if (panel == nullptr) {
        return;
    }
    // Worked out before the tab comes forward, because that step may itself move the focus.
    bool needFocus = true;
    if (moxui::ui::UI_Node* leaf = moxui::ui::UI_Node::UI_GetKeyboardFocusLeafNode()) {
        for (moxui::ui::UI_Node* parent : leaf->UI_GetNodeParents()) {
            if (parent == panel) {
                needFocus = false;
            }
        }
    }
    // A panel in another kind of frame, or in none, skips this step and can still get the focus
    // below.
    if (auto* frame = dynamic_cast<WorkspaceFrame*>(panel->GetFrame())) {
        frame->BringTabToFront(panel);
    }
    // Asked again because bringing the tab forward may already have focused the panel. The window
    // is activated first, then the panel takes the focus.
    if (needFocus && GetFocusedTabPanel() != panel) {
        WorkspaceFrameBase* const frame = panel->GetFrame();
        if (frame != nullptr && frame->GetTopLevelWindow() != nullptr) {
            frame->GetTopLevelWindow()->Activate(false);
        }
        panel->UI_GainKeyboardFocus();
    }
}

bool Workspace::GetDragTabSoundFeedbackEnabled() {
    return gDragTabSoundFeedbackEnabled;
}

void Workspace::SetDragTabSoundFeedbackEnabled(bool enabled) {
    gDragTabSoundFeedbackEnabled = enabled;
}

void Workspace::ResetDisplaySettings() {
    mMonitorInfo->Update();
}

moxui::ui::ResourceManager* Workspace::GetResourceManager() const {
    return moxui::ui::UI_NodeManager::Get()->GetResourceManager();
}

// Fills the mutable slot on first use. A failed load leaves the slot invalid, so the next call
// tries again; the returned reference points into this workspace and must not outlive it.
moxui::drawbot::ImageP const& Workspace::GetImage(WorkspaceImage which) const {
    moxui::drawbot::ImageP& slot = mImages[which];
    moxui::ui::ResourceManager* const resources = GetResourceManager();
    if (slot.IsValid() || resources == nullptr) {
        return slot;
    }
    std::vector<std::uint8_t> bytes;
    if (resources->GetBinary(kImageResourceNames[which], "png", bytes)) {
        slot = moxui::drawbot::FileImageP(GetDrawSupplier(), bytes);
    }
    return slot;
}

void Workspace::ReleaseTracker(bool cancel) {
    // Moved out before Cancel runs, so code called from there sees no active tracker and a nested
    // release does nothing. The local pointer deletes the tracker on return, cancelled or not.
    moxcore::ScopedPtr<Tracker> tracker = std::move(mTracker);
    if (tracker && cancel) {
        tracker->Cancel();
    }
}

void Workspace::HandleUserResize(bool begin, moxui::ui::UI_Node* node, bool byUser) {
    // The cast gives null for a node that is not a top-level window, and the hooks are still
    // called, so an override must accept a null window.
    auto* window = dynamic_cast<TopLevelWindow*>(node);
    if (begin) {
        NotifyTopLevelUserResizeBegin(window, byUser);
    } else {
        NotifyTopLevelUserResizeEnd(window, byUser);
    }
}

}  // namespace moxworkspace::workspace
