// MegaZoom of top-level windows: the cycle window, content, preferred size on one monitor and
// on two, the main window's part in it, and the content trim.
#include "tests/moxworkspace/SplitTreeFixture.h"

namespace moxworkspace::testing {
namespace {

namespace automation = win32::automation;
using TLW = TopLevelWindow;

// A panel with a content trim.
class TrimPanel : public ColourPanel {
public:
    TrimPanel(Workspace* w, WorkspaceFrameBase* f, TabPanel::MegaZoomContentTrim trim)
        : ColourPanel(w, f, "trim", ColorRGBA(1, 0, 1, 1), {PointT<long>(240, 180)}, nullptr),
          mTrim(trim) {}
    MegaZoomContentTrim GetMegaZoomContentTrim() override { return mTrim; }

private:
    MegaZoomContentTrim mTrim;
};

class MegaZoomTest : public SplitTreeTest {
protected:
    // A floating window holding one red panel (preferred 200 x 150).
    TopLevelWindow* Floating(RectT<long> const& rect = RectT<long>(300, 200, 500, 400),
                             std::string const& type = "red") {
        mFloating = mWorkspace->AddTopLevelWindow(false, &rect);
        mFloating->CreateRootFrame(type, true, false);
        automation::PumpUntilIdle();
        return mFloating.get();
    }
    static RectT<long> Outer(TopLevelWindow* w) { return ToRect(ScreenRect(Native(w))); }
    static RectT<long> PanelOnScreen(TopLevelWindow* w) {
        return Global(*w->GetRootFrame()->GetFrontTabPanel());
    }
    static RectT<long> Work(automation::MonitorLayout const& m) { return ToRect(m.work); }

    boost::intrusive_ptr<TopLevelWindow> mFloating;
};

TEST_F(MegaZoomTest, TheCycleOfAFloatingSinglePanelWindow) {
    TopLevelWindow* const w = Floating();
    RectT<long> const monitor(0, 0, 1920, 1040);  // the work area
    EXPECT_EQ(w->GetMegaZoomMonitor(true), monitor);
    EXPECT_FALSE(w->IsMegaZoomedToWindow());

    // 1. The window fills the monitor.
    w->MegaZoomToggle(true);
    automation::PumpUntilIdle();
    EXPECT_EQ(Outer(w), monitor);
    EXPECT_TRUE(w->IsMegaZoomedToWindow());
    ExpectFramesFollowTheEngine(w);

    // 2. The panel fills the monitor; the chrome lies off it, past the tracking size the
    // platform would allow by itself.
    w->MegaZoomToggle(true);
    automation::PumpUntilIdle();
    EXPECT_EQ(PanelOnScreen(w), monitor);
    EXPECT_GT(Outer(w).width, GetSystemMetrics(SM_CXMAXTRACK));
    EXPECT_FALSE(w->IsMegaZoomedToWindow());
    EXPECT_TRUE(Shows(ScreenPixel(1, 1), Red()));
    EXPECT_TRUE(Shows(ScreenPixel(1918, 1038), Red()));
    ExpectFramesFollowTheEngine(w);

    // 3. The window covers the monitor: the panel takes its preferred size, centred.
    w->MegaZoomToggle(true);
    automation::PumpUntilIdle();
    RectT<long> const panel = PanelOnScreen(w);
    EXPECT_EQ(panel.width, 200);
    EXPECT_EQ(panel.height, 150);
    EXPECT_TRUE(w->IsMegaZoomedToPreferredSize());
    RectT<long> const outer = Outer(w);
    EXPECT_LE(std::abs((outer.left + outer.width / 2) - 960), 1);
    EXPECT_LE(std::abs((outer.top + outer.height / 2) - 520), 1);

    // 4. A smaller window no longer covers the monitor: back to filling it.
    w->MegaZoomToggle(true);
    automation::PumpUntilIdle();
    EXPECT_EQ(Outer(w), monitor);
}

TEST_F(MegaZoomTest, EachTypeOnTwoMonitorsWithAndWithoutThePrimaryOne) {
    automation::MonitorLayout const primary =
        automation::MonitorWithTaskbar(RECT{0, 0, 1920, 1080}, 40, true);
    automation::MonitorLayout const second =
        automation::MonitorWithTaskbar(RECT{1920, 0, 1920 + 1280, 1024}, 0, false);
    ASSERT_TRUE(automation::SetMonitors({primary, second}));
    mWorkspace->ResetDisplaySettings();
    // (primaryMonitor, type, the monitor aimed at)
    struct Case {
        bool primaryMonitor;
        TLW::MegaZoomType type;
        RectT<long> monitor;
    };
    Case const cases[] = {
        {true, TLW::kMegaZoomWindow, Work(primary)},
        {false, TLW::kMegaZoomWindow, Work(second)},
        {true, TLW::kMegaZoomContent, Work(primary)},
        {false, TLW::kMegaZoomContent, Work(second)},
        {false, static_cast<TLW::MegaZoomType>(7), Work(second)},
        {false, TLW::kMegaZoomPreferredSize, Work(second)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.primaryMonitor << " " << c.type);
        // The window starts on the second monitor.
        TopLevelWindow* const w = Floating(RectT<long>(2100, 200, 500, 400));
        EXPECT_EQ(w->GetMegaZoomMonitor(c.primaryMonitor), c.monitor);
        w->MegaZoom(c.type, c.primaryMonitor);
        automation::PumpUntilIdle();
        if (c.type == TLW::kMegaZoomContent) {
            EXPECT_EQ(PanelOnScreen(w), c.monitor);
        } else if (c.type == TLW::kMegaZoomPreferredSize) {
            RectT<long> const panel = PanelOnScreen(w);
            EXPECT_EQ(panel.width, 200);
            EXPECT_EQ(panel.height, 150);
            RectT<long> const outer = Outer(w);
            EXPECT_LE(
                std::abs(outer.left + outer.width / 2 - (c.monitor.left + c.monitor.width / 2)), 1);
        } else {
            EXPECT_EQ(Outer(w), c.monitor);
        }
        ExpectFramesFollowTheEngine(w);
        w->UI_Show(false);
    }
}

TEST_F(MegaZoomTest, TheMainWindowNeverTakesThePreferredSize) {
    WorkspaceFrame* const root = StartWith("red");
    ASSERT_NE(root, nullptr);
    TopLevelWindow* const main = Main();
    RectT<long> const monitor(0, 0, 1920, 1040);
    main->MegaZoomToggle(true);
    EXPECT_EQ(Outer(main), monitor);
    EXPECT_FALSE(main->IsMegaZoomedToPreferredSize());
    main->MegaZoomToggle(true);
    EXPECT_EQ(PanelOnScreen(main), monitor);
    // Covering the monitor, with one frame whose panel has a preferred size: still no step 3.
    main->MegaZoomToggle(true);
    EXPECT_EQ(Outer(main), monitor);
    EXPECT_FALSE(main->IsMegaZoomedToPreferredSize());

    // Natively maximised counts as zoomed to window: the next step is the content.
    ShowWindow(mHost, SW_MAXIMIZE);
    automation::PumpUntilIdle();
    EXPECT_TRUE(main->IsMegaZoomedToWindow());
    ShowWindow(mHost, SW_RESTORE);
    automation::PumpUntilIdle();
}

TEST_F(MegaZoomTest, WithoutASingleFrameTheWholeClientAreaIsTheContent) {
    TopLevelWindow* const w = Floating();
    w->AddTabbedFrame(w->GetRootFrame(), moxcore::UTF8String("green"), LM::kInsertRight);
    automation::PumpUntilIdle();
    RectT<long> const monitor(0, 0, 1920, 1040);
    w->MegaZoom(TLW::kMegaZoomContent, true);
    automation::PumpUntilIdle();
    EXPECT_EQ(Global(*w), monitor);
    // Two frames and no maximised one: no preferred size, so it fills the monitor.
    w->MegaZoom(TLW::kMegaZoomPreferredSize, true);
    EXPECT_EQ(Outer(w), monitor);
    // A maximised frame is the single frame.
    w->GetLayoutManager()->SetMaximizedFrame(w->GetFrame(1)->GetLMFrame());
    w->GetLayoutManager()->ReLayout(false, true, false);
    w->MegaZoom(TLW::kMegaZoomContent, true);
    automation::PumpUntilIdle();
    EXPECT_EQ(Global(*w->GetFrame(1)->GetFrontTabPanel()), monitor);
}

TEST_F(MegaZoomTest, TheTrimTakenOffThePanelsEdgesIsWhatFillsTheMonitor) {
    TabPanel::MegaZoomContentTrim trim;
    trim.left = 5;
    trim.top = 6;
    trim.right = 7;
    trim.bottom = 8;
    HookLog* log = &mLog;
    mWorkspace->RegisterTabCreator(new FunctionCreator(
        "trim",
        [=](Workspace* ws, WorkspaceFrameBase* f) -> TabPanel* {
            return new TrimPanel(ws, f, trim);
        },
        log));
    TopLevelWindow* const w = Floating(RectT<long>(300, 200, 500, 400), "trim");
    w->MegaZoom(TLW::kMegaZoomContent, true);
    automation::PumpUntilIdle();
    // The panel reaches past every monitor edge by the trim of that edge.
    EXPECT_EQ(PanelOnScreen(w), RectT<long>(-5, -6, 1920 + 5 + 7, 1040 + 6 + 8));
}

}  // namespace
}  // namespace moxworkspace::testing
