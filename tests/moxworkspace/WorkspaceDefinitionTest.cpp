// Saving and restoring whole workspaces: round trips that change nothing, definitions that are
// refused with the workspace left exactly as it was, and windows placed on the live monitors.
#include <functional>

#include "layout/Splitter.h"
#include "persistence/WindowReanimateData.h"
#include "tests/moxworkspace/DefinitionFixture.h"

namespace moxworkspace::testing {
namespace {

using moxcore::PropList;
namespace automation = win32::automation;

// Builds one arrangement with splits, tabs, a removed tab, a hidden tab and a floating window,
// saves it as text, and restores it untouched or altered on purpose. Tests take their snapshots of
// text, panels, rectangles or screen before the restore and compare them after it. The log is
// cleared just before a restore whose hook lines are checked, so that building the arrangement
// adds nothing to them. Edits reach into the definition by key, with TopLevelFrame-0 for the main
// window and TopLevelFrame-1 for the floating one, so they depend on the windows and splits that
// BuildArrangement makes.
class WorkspaceDefinitionTest : public DefinitionTest {
protected:
    // The main window: red | (green, blue tabs) with a tool bar on top, a removed tab and a
    // hidden tab in the red frame. A floating window: keeper over red, red maximized.
    void BuildArrangement() {
        TopLevelWindow* main = Main();
        WorkspaceFrame* left = main->CreateRootFrame("red", true, false).get();
        // The cast is unchecked, so "red" must be registered with a creator that makes a
        // StatePanel. The 11 differs from the 22 given to the second red panel, which keeps the
        // two states of one type apart.
        static_cast<StatePanel*>(left->GetTabPanel(0))->value = 11;
        std::vector<boost::intrusive_ptr<TabPanel>> none;
        WorkspaceFrame* right =
            main->AddTabbedFrame(left, "green", LayoutManager::kInsertRight).get();
        right->AddTab(moxcore::UTF8String("blue"));
        // Index 0 is green, the tab the frame was made with; blue came after it and lies behind.
        right->BringTabToFront(0UL);
        main->SetStaticElement("toolbar", LayoutManager::kInsertTop, true);
        // A red tab closed for good and a keeper tab hidden, both in the left frame.
        left->AddTab(moxcore::UTF8String("red"));
        static_cast<StatePanel*>(left->GetTabPanel(1))->value = 22;
        // The counted pointer holds the panel between leaving the frame and being cached. The flag
        // of CacheTabData picks the list: false files it as a removed tab, true as a hidden one.
        // With the second red gone, keeper takes index 1 in its turn.
        boost::intrusive_ptr<TabPanel> removed = left->DetachTabPanel(1);
        left->CacheTabData(removed, false);
        left->AddTab(moxcore::UTF8String("keeper"));
        boost::intrusive_ptr<TabPanel> hidden = left->DetachTabPanel(1);
        left->CacheTabData(hidden, true);
        mHidden = hidden.get();

        // Left, top, width and height, so the window spans 1000 to 1500 across and 200 to 600
        // down.
        RectT<long> const rect(1000, 200, 500, 400);
        boost::intrusive_ptr<TopLevelWindow> floating = mWorkspace->AddTopLevelWindow(false, &rect);
        WorkspaceFrame* top = floating->CreateRootFrame("keeper", true, false).get();
        WorkspaceFrame* bottom =
            floating->AddTabbedFrame(top, "red", LayoutManager::kInsertBottom).get();
        floating->GetLayoutManager()->ReLayout(false, true, false);
        // The maximized frame is what puts a MaxFramePath into the saved text.
        floating->GetLayoutManager()->SetMaximizedFrame(bottom->GetLMFrame());
        // Lets pending window messages run, so that callers take their snapshots of a settled
        // screen.
        automation::PumpUntilIdle();
    }

    void ExpectStructureOK() const {
        // Comparing the answer as text makes a failure print what CheckStructure said about that
        // window.
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            EXPECT_EQ(window->GetLayoutManager()->CheckStructure(), "");
        }
    }

    // Not owned: the left frame's hidden list keeps the panel alive. It serves for comparing
    // identity and is null until BuildArrangement has run.
    TabPanel* mHidden = nullptr;
};

TEST_F(WorkspaceDefinitionTest, RoundTripKeepsTextPanelsRectanglesAndPixels) {
    BuildArrangement();
    std::string const text = SaveText();
    std::vector<TabPanel*> const panels = VisiblePanels();
    std::vector<RECT> const rects = WindowRects();
    std::vector<unsigned char> const screen = ScreenBytes();
    TabPanel* const toolbar = Main()->GetStaticElement(LayoutManager::kInsertTop);
    // Guards against an empty success: if the floating window or the maximized frame were missing
    // from the text, both sides of the later comparison would lack it and still match.
    ASSERT_NE(text.find("TopLevelFrame-1"), std::string::npos);
    ASSERT_NE(text.find("MaxFramePath"), std::string::npos);

    mLog.Clear();
    Restore(Parse(text));

    EXPECT_EQ(SaveText(), text);
    // These are pointers, so equality means the restore used the existing panels again; new panels
    // with the same contents would fail.
    EXPECT_EQ(VisiblePanels(), panels);
    EXPECT_EQ(Main()->GetStaticElement(LayoutManager::kInsertTop), toolbar);
    std::vector<RECT> const after = WindowRects();
    // Must stop the test on a mismatch, because the loop indexes both vectors by the size of the
    // first.
    ASSERT_EQ(after.size(), rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(EqualRect(&after[i], &rects[i])) << "window " << i;
    }
    // Compared inside EXPECT_TRUE so that a difference does not print the whole screen byte by
    // byte.
    EXPECT_TRUE(ScreenBytes() == screen);
    // The hidden panel is the same object, kept hidden in the same frame.
    auto* left = Main()->GetFrame(0);
    ASSERT_EQ(left->GetHiddenTabs().size(), 1u);
    EXPECT_EQ(left->GetHiddenTabs().front().get(), mHidden);
    ASSERT_EQ(left->GetRemovedTabs().size(), 1u);
    EXPECT_EQ(left->GetRemovedTabs()[0].first, "red");
    // Nothing was orphaned, and the floating window is no interim window.
    for (std::string const& line : mLog.lines) {
        EXPECT_EQ(line.find("orphaning"), std::string::npos) << line;
    }
    EXPECT_FALSE(mWorkspace->GetTopLevelWindows()[1]->IsInterim());
    ExpectStructureOK();
}

TEST_F(WorkspaceDefinitionTest, SurplusWindowsGoAndLeftoverPanelsAreOrphanedInOrder) {
    BuildArrangement();
    PropList one = Parse(SaveText());
    one.RemoveValue("TopLevelFrame-1");
    // Set to 1 to agree with the one window left after TopLevelFrame-1 was taken out.
    one.SetValue("SerCfgMax", 1L);
    mLog.Clear();
    Restore(one);
    EXPECT_EQ(mWorkspace->GetTopLevelWindows().size(), 1u);
    // The floating window's two panels: both pre-orphaning notes, then each orphaning.
    std::vector<std::string> orphaning;
    for (std::string const& line : mLog.lines) {
        // The search for "orphaning" also catches the "pre-orphaning" lines, and position 0 picks
        // the restore begin and end lines. Other hook lines are dropped, so the comparison is
        // about order alone.
        if (line.find("orphaning") != std::string::npos || line.find("restore") == 0) {
            orphaning.push_back(line);
        }
    }
    EXPECT_EQ(orphaning, (std::vector<std::string>{"restore begin", "pre-orphaning keeper",
                                                   "pre-orphaning red", "orphaning keeper",
                                                   "orphaning red", "restore end"}));
    ExpectStructureOK();
}

TEST_F(WorkspaceDefinitionTest, RefusedDefinitionsChangeNothing) {
    BuildArrangement();
    std::string const text = SaveText();
    std::vector<TabPanel*> const panels = VisiblePanels();
    std::vector<unsigned char> const screen = ScreenBytes();

    // One way to damage a good definition, with the group and code of the moxcore::Error it must
    // raise.
    struct Case {
        char const* name;
        std::function<void(PropList&)> spoil;
        long group;
        long code;
    };
    // Walks through two splitters, taking the first side each time, to the main window's left
    // frame, which holds the visible red tab and the cached ones. A change to the splits in
    // BuildArrangement can change this path.
    auto frame0 = [](PropList& list) {
        return list.GetSubList("TopLevelFrame-0")
            ->GetSubList("Splitter")
            ->GetSubList("Sub1")
            ->GetSubList("Splitter")
            ->GetSubList("Sub1")
            ->GetSubList("Frame");
    };
    // Within group 102, code 22 goes with a value that is absent or badly formed and 23 with a
    // version that is present but not accepted. Several faults sit in the last window or in the
    // instance data, so a restore that changed the main window before checking the rest would be
    // caught.
    Case const cases[] = {
        {"corrupted visible state",
         [&](PropList& l) { frame0(l)->SetValue("VisTabState-0", "<prop.map version='4'><prop"); },
         moxcore::errors::kCoreGroup, moxcore::errors::kXMLMalformed},
        {"corrupted removed state",
         [&](PropList& l) { frame0(l)->SetValue("HidTabState-1", "<nonsense/>"); },
         moxcore::errors::kCoreGroup, moxcore::errors::kXMLUnexpected},
        {"no version", [](PropList& l) { l.RemoveValue("MOX_Wrkspce"); }, 102, 22},
        {"version 1.3", [](PropList& l) { l.SetValue("MOX_Wrkspce", "1.3"); }, 102, 23},
        {"version 1.2 and more", [](PropList& l) { l.SetValue("MOX_Wrkspce", "1.2.1"); }, 102, 23},
        {"last window without rectangle",
         [](PropList& l) { l.GetSubList("TopLevelFrame-1")->RemoveValue("SzPos"); }, 102, 22},
        {"rectangle of three",
         [](PropList& l) {
             l.GetSubList("TopLevelFrame-1")->SetValue("SzPos", std::vector<long>{1, 2, 3});
         },
         102, 22},
        {"rectangle without width",
         [](PropList& l) {
             // Four numbers this time, but the third, the width, is 0.
             l.GetSubList("TopLevelFrame-1")->SetValue("SzPos", std::vector<long>{1, 2, 0, 40});
         },
         102, 22},
        {"record whose window does not parse",
         [](PropList& l) {
             PropList* data = l.GetSubList("WSInstanceData");
             // Announces one record, the FrameReanim-0 made next. Its window definition is XML
             // text inside a value, so the outer list is well formed and the fault shows when the
             // inner text is parsed.
             data->SetValue("FrameReanimMax", 1L);
             PropList* record = data->NewSubList("FrameReanim-0");
             record->SetValue("WinSerData", "<prop.map");
         },
         moxcore::errors::kCoreGroup, moxcore::errors::kXMLMalformed},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsed anew for each case, so one case's damage does not carry over to the next.
        PropList list = Parse(text);
        c.spoil(list);
        mLog.Clear();
        try {
            RestoreWorkspace(*mWorkspace, list, true, true, false);
            ADD_FAILURE() << "no error";
        } catch (moxcore::Error const& error) {
            EXPECT_EQ(error.GetGroup(), c.group);
            EXPECT_EQ(error.GetCode(), c.code);
        }
        // The whole log is compared: a refusal still pairs the begin and end hooks, and no panel
        // is pre-orphaned, orphaned or destroyed in between.
        EXPECT_EQ(mLog.lines, (std::vector<std::string>{"restore begin", "restore end"}));
        EXPECT_EQ(SaveText(), text);
        EXPECT_EQ(VisiblePanels(), panels);
        EXPECT_TRUE(ScreenBytes() == screen);
    }
    // A file cut short never becomes a definition at all.
    PropList untouched;
    EXPECT_THROW(moxcore::proplist::utils::ReadPropList(text.substr(0, text.size() / 2), untouched),
                 moxcore::Error);
    ExpectStructureOK();
}

TEST_F(WorkspaceDefinitionTest, HostErrorOrphansTheRestAndPairsTheHooks) {
    BuildArrangement();
    PropList list = Parse(SaveText());
    // A type whose creator fails: the frame of the floating window that needs a new one.
    list.GetSubList("TopLevelFrame-1")
        ->GetSubList("Splitter")
        ->GetSubList("Sub1")
        ->GetSubList("Splitter")
        ->GetSubList("Sub1")
        ->GetSubList("Frame")
        ->SetValue("TabIDs", std::vector<moxcore::UTF8String>{"failing"});
    struct FailingCreator : TabCreator {
        FailingCreator() : TabCreator("failing") {}
        // Throws a standard exception and not a moxcore::Error, so the test can see the host's own
        // error come out of RestoreWorkspace with its type intact.
        TabPanel* CreateTabPanel(Workspace*, WorkspaceFrameBase*) const override {
            throw std::runtime_error("host failure");
        }
    };
    mWorkspace->RegisterTabCreator(new FailingCreator());
    mLog.Clear();
    EXPECT_THROW(RestoreWorkspace(*mWorkspace, list, true, true, false), std::runtime_error);
    // front() and back() below need at least one line.
    ASSERT_FALSE(mLog.lines.empty());
    EXPECT_EQ(mLog.lines.front(), "restore begin");
    EXPECT_EQ(mLog.lines.back(), "restore end");
    // The floating window's panels never found a place: they were orphaned.
    EXPECT_NE(std::find(mLog.lines.begin(), mLog.lines.end(), "orphaning keeper"),
              mLog.lines.end());
}

TEST_F(WorkspaceDefinitionTest, HelpersReadAndSetTheDefinition) {
    BuildArrangement();
    PropList list;
    list.SetValue("UserName", u"stale");
    list.SetValue("Unrelated", 5L);
    SaveWorkspace(*mWorkspace, list, u"");
    // Saving replaces what the list held: the unrelated key is gone, and an empty user name leaves
    // no UserName entry, not even the stale one.
    EXPECT_FALSE(list.HasKey("UserName"));
    EXPECT_FALSE(list.HasKey("Unrelated"));
    EXPECT_EQ(list.OutputAsXMLFragment(), SaveText());
    SaveWorkspace(*mWorkspace, list, u"Editing");
    EXPECT_EQ(GetWorkspaceUserName(list), u"Editing");
    EXPECT_EQ(GetWorkspaceUserName(PropList()), u"");

    EXPECT_TRUE(IsCompatibleVersion(list));
    // The version is matched as exact text, not as a number: "1.20" and "1.2 " with a trailing
    // space are refused just like "1.3".
    for (char const* version : {"1.2 ", "1.20", "1.3", "", "1,2"}) {
        PropList other = list;
        other.SetValue("MOX_Wrkspce", version);
        EXPECT_FALSE(IsCompatibleVersion(other)) << version;
    }
    EXPECT_FALSE(IsCompatibleVersion(PropList()));

    SetMainWindowGlobalRect(list, RectT<long>(50, 60, 700, 500));
    std::vector<long> rect;
    ASSERT_TRUE(list.GetSubList("TopLevelFrame-0")->GetValue("SzPos", rect));
    EXPECT_EQ(rect, (std::vector<long>{50, 60, 700, 500}));
    // Setting the rectangle also drops any saved window state.
    EXPECT_FALSE(list.GetSubList("TopLevelFrame-0")->HasKey("WinState"));
    Restore(list);
    RECT const outer = ScreenRect(Native(Main()));
    EXPECT_EQ(outer.left, 50);
    EXPECT_EQ(outer.top, 60);
    // The third number is a width: with left at 50 the right edge lands at 750.
    EXPECT_EQ(outer.right - outer.left, 700);
    // The tree lies in the client area, not in the outer rectangle.
    RECT client{};
    GetClientRect(Native(Main()), &client);
    RectT<long> const containing = Main()->GetLayoutManager()->GetContainingRect();
    EXPECT_EQ(containing.width, client.right);
    EXPECT_EQ(containing.height, client.bottom);

    PropList empty;
    EXPECT_THROW(SetMainWindowGlobalRect(empty, RectT<long>(0, 0, 10, 10)), moxcore::Error);
    PropList noWindow;
    noWindow.SetValue("MOX_Wrkspce", "1.2");
    EXPECT_THROW(SetMainWindowGlobalRect(noWindow, RectT<long>(0, 0, 10, 10)), moxcore::Error);
    // The refused call left the list with its version entry and added no half-made window.
    EXPECT_TRUE(noWindow.Size() == 1);
}

TEST_F(WorkspaceDefinitionTest, WindowsLandOnTheLiveMonitors) {
    auto const primary = automation::MonitorWithTaskbar(RECT{0, 0, 1920, 1080}, 40, true);
    auto const second = automation::MonitorWithTaskbar(RECT{1920, 0, 3840, 1080}, 40, false);
    ASSERT_TRUE(automation::SetMonitors({primary, second}));
    mWorkspace->ResetDisplaySettings();
    // From 2100 to 3000 across, wholly on the second monitor, which starts at 1920. The floating
    // window, from 2600 to 3400, is there too, so both lose their monitor at the restart.
    SetWindowPos(mHost, nullptr, 2100, 100, 900, 700, SWP_NOZORDER);
    Main()->CreateRootFrame("red", true, false);
    RectT<long> const rect(2600, 300, 800, 600);
    mWorkspace->AddTopLevelWindow(false, &rect)->CreateRootFrame("green", true, false);
    automation::PumpUntilIdle();
    std::string const text = SaveText();

    // The first monitor asks for a move alone. The second has a work area of 1024 by 560, lower
    // than the saved heights of 700 and 600, so the windows must shrink as well.
    for (RECT monitor : {RECT{0, 0, 1920, 1080}, RECT{0, 0, 1024, 600}}) {
        SCOPED_TRACE(monitor.right);
        // Restart on one monitor.
        mWorkspace.reset();
        ASSERT_TRUE(automation::SetMonitors({automation::MonitorWithTaskbar(monitor, 40, true)}));
        AttachWorkspace<RestoreWorkspaceHost>();
        // The creators were registered with the old workspace, so the new one needs them before
        // the definition names their types.
        RegisterTypes();
        Restore(Parse(text));
        RECT const work{0, 0, monitor.right, monitor.bottom - 40};
        ASSERT_EQ(mWorkspace->GetTopLevelWindows().size(), 2u);
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            RECT const r = ScreenRect(Native(window));
            EXPECT_TRUE(WhollyInside(r, work))
                << (window->IsMain() ? "main " : "floating ") << r.left << "," << r.top << " "
                << r.right << "," << r.bottom;
        }
        ExpectStructureOK();
    }
}

TEST_F(WorkspaceDefinitionTest, ReanimationRecordsSurviveSaveAndRestore) {
    Main()->CreateRootFrame("red", true, false);
    RectT<long> const rect(1000, 200, 500, 400);
    boost::intrusive_ptr<TopLevelWindow> floating = mWorkspace->AddTopLevelWindow(false, &rect);
    WorkspaceFrame* frame = floating->CreateRootFrame("keeper", true, false).get();
    frame->AddTab(moxcore::UTF8String("green"));
    TabPanel* const keeper = frame->GetTabPanel(0);
    mWorkspace->RemoveWindow(floating.get(), true);
    // Gives up the test's own reference, so that it does not keep the removed window alive.
    floating = nullptr;
    automation::PumpUntilIdle();
    ASSERT_EQ(mWorkspace->GetRemovedWindowData().size(), 1u);

    std::string const text = SaveText();
    PropList const list = Parse(text);
    PropList const* record = list.GetSubList("WSInstanceData")->GetSubList("FrameReanim-0");
    ASSERT_NE(record, nullptr);
    std::vector<moxcore::UTF8String> hidden;
    ASSERT_TRUE(record->GetValue("HiddenTabs", hidden));
    // Green is absent because it was not kept as a hidden panel; it can come back by its type, as
    // CanReanimateWindow confirms below.
    EXPECT_EQ(hidden, (std::vector<moxcore::UTF8String>{"keeper"}));

    Restore(list);
    // Still one: the restored record takes the place of the live one instead of joining it.
    ASSERT_EQ(mWorkspace->GetRemovedWindowData().size(), 1u);
    auto const& panels = mWorkspace->GetRemovedWindowData().front()->GetHiddenPanels();
    ASSERT_EQ(panels.size(), 1u);
    // The record's panel came from the pool: the same object.
    EXPECT_EQ(panels.front().get(), keeper);
    EXPECT_TRUE(mWorkspace->CanReanimateWindow("green"));
    EXPECT_EQ(SaveText(), text);
    ExpectStructureOK();
}

}  // namespace
}  // namespace moxworkspace::testing
