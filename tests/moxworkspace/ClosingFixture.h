#pragma once

// The split-tree host with panel kinds for closing and bringing back: each kind has its own
// close policy, keeps a text as its state, can refuse to close and adds one item of its own to
// the flyout menu. Helpers act on tabs and menus as the user does.
#include <string>
#include <vector>

#include "frames/WorkspaceUtils.h"
#include "platform/win32/WinMenu.h"
#include "tests/moxworkspace/SplitTreeFixture.h"

namespace moxworkspace::testing {

// A panel with a text as its state, saved under "text".
class ClosablePanel : public ColourPanel {
public:
    static constexpr long kOwnCommand = 7;

    ClosablePanel(Workspace* workspace, WorkspaceFrameBase* frame, moxcore::UTF8String type,
                  ColorRGBA colour, bool allowClose, HookLog* log)
        : ColourPanel(workspace, frame, type, colour, {PointT<long>(200, 150)}, log),
          mAllowClose(allowClose),
          mLog(log) {}

    std::string text;

    bool AllowClose() const override { return mAllowClose; }
    void NotifyTopLevelWindowIsClosing() override { mLog->Add("window closing " + GetTabType()); }
    void NotifyFrameIsClosing() override { mLog->Add("frame closing " + GetTabType()); }
    void PopulateFlyoutMenu(moxui::ui::OS_Menu& menu) override {
        menu.AppendItem(u"Own item", kOwnCommand);
    }
    bool DoFlyoutMenuCommand(unsigned long id) override {
        mLog->Add("command " + GetTabType() + " " + std::to_string(static_cast<long>(id)));
        return true;
    }

private:
    void DoSaveStateData(moxcore::PropList* list) override {
        if (!text.empty()) {
            list->SetValue("text", text);
        }
    }
    void DoLoadStateData(moxcore::PropList* list) override {
        mLog->Add("load " + GetTabType());
        list->GetValue("text", text);
    }

    bool mAllowClose;
    HookLog* mLog;
};

// A creator with the type's close policy.
class ClosePolicyCreator : public TabCreator {
public:
    struct Policy {
        bool hide = false;
        bool obliterate = false;
        bool saveStateWhenObliterated = false;
        bool allowClose = true;
    };
    ClosePolicyCreator(moxcore::UTF8String type, ColorRGBA colour, Policy policy, HookLog* log)
        : TabCreator(std::move(type)), mColour(colour), mPolicy(policy), mLog(log) {}
    TabPanel* CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) const override {
        return new ClosablePanel(workspace, frame, GetTabType(), mColour, mPolicy.allowClose, mLog);
    }
    bool HideWhenClosed() const override { return mPolicy.hide; }
    bool ObliterateWhenClosed() const override { return mPolicy.obliterate; }
    bool SaveStateWhenObliterated() const override { return mPolicy.saveStateWhenObliterated; }

private:
    ColorRGBA mColour;
    Policy mPolicy;
    HookLog* mLog;
};

// Records the obliteration hook.
class ClosingHostWorkspace : public SplitHostWorkspace {
public:
    explicit ClosingHostWorkspace(HookLog* log) : SplitHostWorkspace(log), mLog(log) {}
    void NotifyObliterating(TabPanel* panel) override {
        mLog->Add("obliterating " + panel->GetTabType());
    }

private:
    HookLog* mLog;
};

class ClosingTest : public SplitTreeTest {
protected:
    ClosingTest() {
        AttachWorkspace<ClosingHostWorkspace>(/*initializeUI=*/false);
        Register("red", Red(), {PointT<long>(200, 150)});
        Register("green", Green(), {PointT<long>(200, 150)});
        Register("blue", Blue(), {PointT<long>(300, 0)});
        RegisterBar("toolbar", Blue(), 30, true);
        RegisterBar("statusbar", Yellow(), 20, false);
        Policy("kept", Red(), {});
        Policy("hider", Green(), {/*hide=*/true});
        Policy("gone", Blue(), {/*hide=*/false, /*obliterate=*/true});
        Policy("goneKept", Yellow(), {/*hide=*/false, /*obliterate=*/true, /*save=*/true});
        Policy("sticky", Red(), {false, false, false, /*allowClose=*/false});
        win32::automation::PumpUntilIdle();
        mLog.Clear();
    }

    void Policy(std::string const& type, ColorRGBA colour, ClosePolicyCreator::Policy policy) {
        mWorkspace->RegisterTabCreator(new ClosePolicyCreator(type, colour, policy, &mLog));
    }

    static ClosablePanel* State(TabPanel* panel) { return dynamic_cast<ClosablePanel*>(panel); }

    // A floating window with one frame holding tabs of `types`, the last one in front.
    TopLevelWindow* Floating(std::vector<moxcore::UTF8String> types) {
        boost::intrusive_ptr<TopLevelWindow> window = mWorkspace->AddTopLevelWindow(false, nullptr);
        window->CreateRootFrame(types, true);
        win32::automation::PumpUntilIdle();
        return window.get();
    }

    // A click on the close box of tab `index`.
    static void ClickCloseBox(WorkspaceFrame* frame, unsigned long index) {
        moxui::controls::UI_TabItem const* const item = frame->GetTabWell()->GetTabItem(index);
        ASSERT_NE(item, nullptr);
        RectT<float> const box = item->UI_LocalToGlobalF(item->GetCloseBoxRect());
        ClickAt(PointT<long>(static_cast<long>(box.left + box.width / 2),
                             static_cast<long>(box.top + box.height / 2)));
    }
    // The flyout button's centre on the screen.
    static PointT<long> FlyoutButton(WorkspaceFrame* frame) {
        RectT<long> const r = frame->GetTabWell()->GetFlyout()->GetGlobalButtonRect();
        return PointT<long>(r.left + r.width / 2, r.top + r.height / 2);
    }

    struct MenuItem {
        std::u16string text;
        long id;
        bool enabled;
    };
    // Opens a menu with `open`, reads its items and clicks the item with command `answer`
    // (Escape when there is none, as for 0); the items it showed.
    static std::vector<MenuItem> AnswerMenu(std::function<void()> const& open, long answer) {
        std::vector<MenuItem> items;
        win32::automation::OnNextMenu([&items, answer](HWND, HMENU menu) {
            int const count = GetMenuItemCount(menu);
            int position = -1;
            for (int i = 0; i < count; ++i) {
                char16_t text[128] = {};
                GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
                UINT const state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
                long const id = static_cast<long>(static_cast<int>(GetMenuItemID(menu, i)));
                items.push_back({text, id, (state & (MF_GRAYED | MF_DISABLED)) == 0});
                if (answer != 0 && id == answer) {
                    position = i;
                }
            }
            std::vector<RECT> const rects = win32::automation::ShownMenuItemRects();
            if (position >= 0 && static_cast<std::size_t>(position) < rects.size()) {
                RECT const r = rects[static_cast<std::size_t>(position)];
                win32::automation::ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            } else {
                win32::automation::KeyPress(VK_ESCAPE);
            }
        });
        open();
        win32::automation::PumpUntilIdle();
        return items;
    }

    // Every window's tree is sound.
    void ExpectSoundTrees() const {
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            EXPECT_EQ(window->GetLayoutManager()->CheckStructure(), "");
        }
    }

    std::size_t Records() const { return mWorkspace->GetRemovedWindowData().size(); }
};

}  // namespace moxworkspace::testing
