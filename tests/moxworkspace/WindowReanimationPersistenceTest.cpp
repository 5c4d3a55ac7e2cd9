// A closed floating window through a save, a restart and a restore: its record comes back with
// the definition, and asking for one of its panels brings the window back where it was, laid
// out as before and wholly on a live monitor.
#include <set>

#include "frames/WorkspaceUtils.h"
#include "persistence/WindowReanimateData.h"
#include "tests/moxworkspace/DefinitionFixture.h"

namespace moxworkspace::testing {
namespace {

using moxcore::PropList;
using moxcore::UTF8String;
namespace automation = win32::automation;

class WindowReanimationPersistenceTest : public DefinitionTest {
protected:
    // A fresh workspace on the same host window, as after the application starts again.
    void Restart() {
        AttachWorkspace<RestoreWorkspaceHost>();
        RegisterTypes();
        automation::PumpUntilIdle();
    }

    // A floating window at `rect`: keeper and green tabs (keeper in front, value 31) above a
    // blue frame (value 32). Returns the window.
    TopLevelWindow* FloatingWindow(RectT<long> const& rect) {
        TopLevelWindow* window = mWorkspace->AddTopLevelWindow(false, &rect).get();
        WorkspaceFrame* top = window->CreateRootFrame("keeper", true, false).get();
        top->AddTab(UTF8String("green"));
        top->BringTabToFront(0UL);
        static_cast<StatePanel*>(top->GetTabPanel(0))->value = 31;
        WorkspaceFrame* bottom =
            window->AddTabbedFrame(top, "blue", LayoutManager::kInsertBottom).get();
        static_cast<StatePanel*>(bottom->GetTabPanel(0))->value = 32;
        automation::PumpUntilIdle();
        return window;
    }

    // Closes the window through its caption's close box, as the user does.
    void Close(TopLevelWindow* window) {
        ASSERT_TRUE(automation::ClickCloseBox(Native(window)));
        automation::PumpUntilIdle();
    }

    TopLevelWindow* WindowOf(TabPanel const* panel) const {
        auto* frame = dynamic_cast<WorkspaceFrame*>(panel->GetFrame());
        return frame != nullptr ? frame->GetTopLevelWindow() : nullptr;
    }
    static std::set<std::string> Types(WorkspaceFrame const* frame) {
        std::set<std::string> types;
        for (unsigned long i = 0; i < frame->GetTabCount(); ++i) {
            types.insert(frame->GetTabPanel(i)->GetTabType());
        }
        return types;
    }
    // A panel that shows: in a frame window of the tree, its window and itself visible.
    static bool Shown(TabPanel* panel) {
        auto* frame = dynamic_cast<WorkspaceFrame*>(panel->GetFrame());
        return frame != nullptr && frame->GetTopLevelWindow() != nullptr &&
               IsWindowVisible(Native(frame->GetTopLevelWindow())) &&
               frame->GetFrontTabPanel() == panel && frame->GetLMFrame()->IsFrameShown();
    }
    void ExpectSoundTrees() const {
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            EXPECT_EQ(window->GetLayoutManager()->CheckStructure(), "");
        }
    }
};

// Brought back by its hidden panel, or by a removed tab type: either way the window stands
// where it stood, with its two frames and its panels' states.
TEST_F(WindowReanimationPersistenceTest, AClosedWindowComesBackAfterSaveRestartAndRestore) {
    enum class Ask { kByHiddenPanel, kByTabType };
    for (Ask const ask : {Ask::kByHiddenPanel, Ask::kByTabType}) {
        SCOPED_TRACE(ask == Ask::kByHiddenPanel ? "by hidden panel" : "by tab type");
        Restart();
        Main()->CreateRootFrame("red", true, false);
        TopLevelWindow* floating = FloatingWindow(RectT<long>(1000, 200, 500, 400));
        RECT const placed = ScreenRect(Native(floating));
        RECT const topFrame = ScreenRect(Native(floating->GetFrame(0)));
        RECT const bottomFrame = ScreenRect(Native(floating->GetFrame(1)));
        Close(floating);
        ASSERT_EQ(mWorkspace->GetRemovedWindowData().size(), 1u);
        std::string const text = SaveText();

        Restart();
        Restore(Parse(text));
        ASSERT_EQ(mWorkspace->GetTopLevelWindows().size(), 1u);
        ASSERT_EQ(mWorkspace->GetRemovedWindowData().size(), 1u);
        auto const& record = *mWorkspace->GetRemovedWindowData().front();
        ASSERT_EQ(record.GetHiddenPanels().size(), 1u);
        boost::intrusive_ptr<TabPanel> const keeper = record.GetHiddenPanels().front();
        EXPECT_EQ(keeper->GetTabType(), "keeper");

        if (ask == Ask::kByHiddenPanel) {
            ASSERT_TRUE(mWorkspace->ReanimateWindow(keeper));
        } else {
            ASSERT_TRUE(mWorkspace->ReanimateWindow(UTF8String("blue")));
        }
        automation::PumpUntilIdle();
        EXPECT_TRUE(mWorkspace->GetRemovedWindowData().empty());
        ASSERT_EQ(mWorkspace->GetTopLevelWindows().size(), 2u);
        TopLevelWindow* back = mWorkspace->GetTopLevelWindows()[1];
        EXPECT_FALSE(back->IsInterim());
        RECT const now = ScreenRect(Native(back));
        EXPECT_TRUE(EqualRect(&placed, &now));

        // The rest of the window comes back in place, each panel with its state.
        if (ask == Ask::kByHiddenPanel) {
            ASSERT_TRUE(back->ReanimateFrame(UTF8String("blue")));
        } else {
            ASSERT_TRUE(back->CanReanimateFrame(keeper));
            ASSERT_TRUE(back->ReanimateFrame(keeper));
        }
        TabPanel* green = WorkspaceUtils::CreateOrReanimateTab(*mWorkspace, "green");
        ASSERT_NE(green, nullptr);
        automation::PumpUntilIdle();
        EXPECT_EQ(WindowOf(keeper.get()), back);
        EXPECT_EQ(WindowOf(green), back);
        ASSERT_EQ(back->GetFrameCount(), 2u);
        auto* top = dynamic_cast<WorkspaceFrame*>(keeper->GetFrame());
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(green->GetFrame(), top);
        EXPECT_EQ(Types(top), (std::set<std::string>{"keeper", "green"}));
        WorkspaceFrame* bottom = back->GetFrame(0) == top ? back->GetFrame(1) : back->GetFrame(0);
        EXPECT_EQ(Types(bottom), std::set<std::string>{"blue"});
        RECT const topNow = ScreenRect(Native(top));
        RECT const bottomNow = ScreenRect(Native(bottom));
        EXPECT_TRUE(EqualRect(&topFrame, &topNow));
        EXPECT_TRUE(EqualRect(&bottomFrame, &bottomNow));
        EXPECT_EQ(static_cast<StatePanel*>(keeper.get())->value, 31);
        EXPECT_EQ(static_cast<StatePanel*>(bottom->GetTabPanel(0))->value, 32);
        ExpectSoundTrees();
    }
}

// A record's stored window may not hold the panel asked for (a crafted or older definition):
// the panel still comes back shown, in the window's root frame or in a new one.
TEST_F(WindowReanimationPersistenceTest, APanelTheStoredWindowDoesNotHoldIsStillShown) {
    auto record = [](PropList const* tree) {
        PropList window;
        window.SetValue("SzPos", std::vector<long>{900, 150, 400, 300});
        PropList* holder = window.NewSubList("Splitter");
        holder->SetValue("Orient", false);
        holder->SetValue("Place", 0.5f);
        holder->SetValue("Sub1Vis", true);
        holder->SetValue("Sub2Vis", false);
        if (tree != nullptr) {
            *holder->NewSubList("Sub1") = *tree;
        }
        PropList stored;
        stored.SetValue("RemovedTabs", std::vector<UTF8String>{"keeper", "green"});
        stored.SetValue("HiddenTabs", std::vector<UTF8String>{"keeper"});
        stored.SetValue("WinSerData", window.OutputAsXMLFragment());
        return stored;
    };
    PropList greenFrame;
    PropList* frame = greenFrame.NewSubList("Frame");
    frame->SetValue("TabIDs", std::vector<UTF8String>{"green"});
    frame->SetValue("CurrTab", 0L);
    frame->SetValue("Vis", true);
    struct Case {
        char const* name;
        PropList const* tree;
        std::set<std::string> frontFrameTypes;
    } const cases[] = {
        {"a window with a frame of another type", &greenFrame, {"green", "keeper"}},
        {"a window with an empty tree", nullptr, {"keeper"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Main()->CreateRootFrame("red", true, false);
        PropList list = Parse(SaveText());
        PropList* data = list.GetSubList("WSInstanceData");
        data->SetValue("FrameReanimMax", 1L);
        *data->NewSubList("FrameReanim-0") = record(c.tree);
        Restore(list);
        ASSERT_EQ(mWorkspace->GetRemovedWindowData().size(), 1u);
        boost::intrusive_ptr<TabPanel> const keeper =
            mWorkspace->GetRemovedWindowData().front()->GetHiddenPanels().front();

        ASSERT_TRUE(mWorkspace->ReanimateWindow(keeper));
        automation::PumpUntilIdle();
        EXPECT_TRUE(Shown(keeper.get()));
        TopLevelWindow* back = WindowOf(keeper.get());
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->IsMain());
        EXPECT_EQ(Types(dynamic_cast<WorkspaceFrame*>(keeper->GetFrame())), c.frontFrameTypes);
        RECT const r = ScreenRect(Native(back));
        EXPECT_EQ(r.left, 900);
        EXPECT_EQ(r.top, 150);
        EXPECT_TRUE(mWorkspace->GetRemovedWindowData().empty());
        ExpectSoundTrees();
    }
}

// Saved with the closed window on a second monitor, restarted on one monitor, and on a smaller
// one: the window brought back lands wholly on the monitor that is there.
TEST_F(WindowReanimationPersistenceTest, AReanimatedWindowLandsWhollyOnALiveMonitor) {
    ASSERT_TRUE(automation::SetMonitors(
        {automation::MonitorWithTaskbar(RECT{0, 0, 1920, 1080}, 40, true),
         automation::MonitorWithTaskbar(RECT{1920, 0, 3840, 1080}, 40, false)}));
    mWorkspace->ResetDisplaySettings();
    Main()->CreateRootFrame("red", true, false);
    TopLevelWindow* floating = FloatingWindow(RectT<long>(2600, 300, 800, 600));
    RECT const placed = ScreenRect(Native(floating));
    ASSERT_GE(placed.left, 1920);
    Close(floating);
    ASSERT_EQ(mWorkspace->GetRemovedWindowData().size(), 1u);
    std::string const text = SaveText();

    for (RECT const monitor : {RECT{0, 0, 1920, 1080}, RECT{0, 0, 1024, 600}}) {
        SCOPED_TRACE(monitor.right);
        mWorkspace.reset();
        ASSERT_TRUE(automation::SetMonitors({automation::MonitorWithTaskbar(monitor, 40, true)}));
        Restart();
        Restore(Parse(text));
        ASSERT_EQ(mWorkspace->GetRemovedWindowData().size(), 1u);
        boost::intrusive_ptr<TabPanel> const keeper =
            mWorkspace->GetRemovedWindowData().front()->GetHiddenPanels().front();
        ASSERT_TRUE(mWorkspace->ReanimateWindow(keeper));
        ASSERT_TRUE(WorkspaceUtils::CreateOrReanimateTab(*mWorkspace, "blue") != nullptr);
        automation::PumpUntilIdle();
        RECT const work{0, 0, monitor.right, monitor.bottom - 40};
        ASSERT_EQ(mWorkspace->GetTopLevelWindows().size(), 2u);
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            RECT const r = ScreenRect(Native(window));
            EXPECT_TRUE(WhollyInside(r, work))
                << (window->IsMain() ? "main " : "reanimated ") << r.left << "," << r.top << " "
                << r.right << "," << r.bottom;
        }
        EXPECT_EQ(WindowOf(keeper.get()), mWorkspace->GetTopLevelWindows()[1]);
        ExpectSoundTrees();
    }
}

}  // namespace
}  // namespace moxworkspace::testing
