// The workspace as a host sees it: attaching to its own window, static elements along the
// edges, panel identity and focus, the creator registry, the shared services and the hooks.
#include "platform/moxui/manager/ResourceManager.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "tests/moxworkspace/WorkspaceFixture.h"

namespace moxworkspace::testing {
namespace {

using LM = LayoutManager;

// Edges are measured twice here, once as native window rectangles in screen pixels and once as
// painted pixels, so layout and painting have to agree.
TEST_F(WorkspaceTest, ToolbarAndStatusBarSitOnTheEdgesOfTheHostsClientArea) {
    TopLevelWindow* main = Main();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->IsMain());
    // The main window takes over the host's own native window instead of making a child, which is
    // why the positions below are those of the host's client area.
    EXPECT_EQ(Native(main), mHost);
    EXPECT_EQ(main->UI_GetNodeID(), "TopLevelWindow");

    main->SetStaticElement(moxcore::UTF8String("toolbar"), LM::kInsertTop, true);
    main->SetStaticElement(moxcore::UTF8String("statusbar"), LM::kInsertBottom, true);
    // Layout and painting finish in the message loop. Without this pump the rectangles and pixels
    // below could be read too early.
    win32::automation::PumpUntilIdle();
    // These are assertions rather than expectations because the panels behind both elements are
    // dereferenced further down.
    ASSERT_TRUE(main->HasStaticElement(LM::kInsertTop));
    ASSERT_TRUE(main->HasStaticElement(LM::kInsertBottom));
    EXPECT_FALSE(main->HasStaticElement(LM::kInsertLeft));
    TabPanel* toolbar = main->GetStaticElement(LM::kInsertTop);
    TabPanel* status = main->GetStaticElement(LM::kInsertBottom);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(toolbar->GetTabType(), "toolbar");
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"to border toolbar", "to border statusbar"}));

    // Their native frame windows lie on the client area's top and bottom edges.
    auto* toolbarFrame = dynamic_cast<TablessWorkspaceFrame*>(toolbar->GetFrame());
    auto* statusFrame = dynamic_cast<TablessWorkspaceFrame*>(status->GetFrame());
    ASSERT_NE(toolbarFrame, nullptr);
    ASSERT_NE(statusFrame, nullptr);
    RECT const top = ScreenRect(Native(toolbarFrame));
    RECT const bottom = ScreenRect(Native(statusFrame));
    EXPECT_EQ(top.left, kClientLeft);
    EXPECT_EQ(top.top, kClientTop);
    // A RECT's right and bottom lie one past the last pixel, so the right edge equals left plus
    // width exactly.
    EXPECT_EQ(top.right, kClientLeft + kClientWidth);
    EXPECT_EQ(top.bottom - top.top, 30);
    EXPECT_EQ(bottom.left, kClientLeft);
    EXPECT_EQ(bottom.bottom, kClientTop + kClientHeight);
    EXPECT_EQ(bottom.bottom - bottom.top, 20);

    // Only the rippable tool bar has a dragger strip, painted with the default gripper face.
    EXPECT_TRUE(toolbarFrame->IsDraggerShown());
    EXPECT_FALSE(statusFrame->IsDraggerShown());
    // The rectangle is left, top, width, height in the frame's own coordinates. The dragger strip
    // takes 6 pixels on the left, so the panel starts at 6 and is 6 narrower than the client area,
    // while the status bar keeps the full width.
    EXPECT_EQ(toolbar->UI_GetLocalRect(true), RectT<long>(6, 0, kClientWidth - 6, 30));
    EXPECT_EQ(status->UI_GetLocalRect(true), RectT<long>(0, 0, kClientWidth, 20));

    ColorRGBA const background = moxui::ui::GetColor(moxui::ui::kColorWindowBackground);
    ColorRGBA const gripper = moxui::ui::GetColor(moxui::ui::kColorPanelBackground);
    // At 15 the probe is halfway down the 30 pixel tool bar. An x of 2 falls inside the 6 pixel
    // strip and an x of 10 falls past it, on the blue panel.
    EXPECT_TRUE(Shows(ScreenPixel(kClientLeft + 2, kClientTop + 15), gripper));
    EXPECT_TRUE(Shows(ScreenPixel(kClientLeft + 10, kClientTop + 15), Blue()));
    // No root frame was created, so the middle of the client area shows the bare window
    // background.
    EXPECT_TRUE(Shows(ScreenPixel(kClientLeft + 400, kClientTop + 300), background));
    // Five pixels up from the bottom is inside the 20 pixel status bar. It has no strip, so its
    // own yellow shows even at an x of 2.
    EXPECT_TRUE(Shows(ScreenPixel(kClientLeft + 2, kClientTop + kClientHeight - 5), Yellow()));

    // Removing an element frees its edge and leaves the panel as it was.
    mLog.Clear();
    // Since the log was just cleared, the comparison below sees the removal alone: one destroyed
    // panel and no further notice.
    main->RemoveStaticElement(LM::kInsertTop, true);
    win32::automation::PumpUntilIdle();
    EXPECT_FALSE(main->HasStaticElement(LM::kInsertTop));
    // The same pixel was blue before, so this shows that the freed edge was repainted as well as
    // dropped from the layout.
    EXPECT_TRUE(Shows(ScreenPixel(kClientLeft + 10, kClientTop + 15), background));
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"panel destroyed toolbar"}));
    main->GetLayoutManager()->AssertStructureOK();
}

TEST_F(WorkspaceTest, AnElementOfAnUnknownTypeLeavesNoFrameBehind) {
    TopLevelWindow* main = Main();
    // The count is taken beforehand so that a frame made for the element and then abandoned would
    // show up as an extra child.
    unsigned long const children = main->GetChildCount();
    main->SetStaticElement(moxcore::UTF8String("no such type"), LM::kInsertTop, true);
    EXPECT_FALSE(main->HasStaticElement(LM::kInsertTop));
    EXPECT_EQ(main->GetChildCount(), children);
}

TEST_F(WorkspaceTest, PanelIdsCountFromZeroAndStampsFromOne) {
    // The counters belong to each workspace object, so a second workspace starts afresh and leaves
    // the fixture's own numbering alone for the checks on panels below.
    HostWorkspace fresh(&mLog);
    // Zero is a valid panel ID and must not be used to mean "no panel". Time stamps start at one,
    // which lets the check further down treat zero as "not touched yet".
    EXPECT_EQ(fresh.NewUniqueID(), 0u);
    EXPECT_EQ(fresh.NewUniqueID(), 1u);
    EXPECT_EQ(fresh.FreshTabTimeStamp(), 1u);
    EXPECT_EQ(fresh.FreshTabTimeStamp(), 2u);

    // Panels take their IDs in creation order and are touched as they are made.
    TopLevelWindow* main = Main();
    main->SetStaticElement(moxcore::UTF8String("toolbar"), LM::kInsertTop, true);
    main->SetStaticElement(moxcore::UTF8String("statusbar"), LM::kInsertBottom, true);
    TabPanel* first = main->GetStaticElement(LM::kInsertTop);
    TabPanel* second = main->GetStaticElement(LM::kInsertBottom);
    EXPECT_EQ(first->GetID(), 0u);
    EXPECT_EQ(second->GetID(), 1u);
    EXPECT_NE(first->GetTimeStamp(), 0u);
    EXPECT_GT(second->GetTimeStamp(), first->GetTimeStamp());
    EXPECT_TRUE(first->IsFrontmost());

    // A detached panel is not touched.
    boost::intrusive_ptr<TabPanel> detached = first->GetFrame()->DetachTabPanel(0);
    // The intrusive pointer now holds the panel. Once the frame has let go of it, the raw pointer
    // "first" is good only as long as this reference lives.
    ASSERT_EQ(detached.get(), first);
    unsigned long const stamp = detached->GetTimeStamp();
    detached->Touch();
    // Without a frame the panel takes no fresh stamp, so the value read before Touch() must still
    // be there.
    EXPECT_EQ(detached->GetTimeStamp(), stamp);
    EXPECT_EQ(detached->GetFrame(), nullptr);
    EXPECT_FALSE(detached->IsFrontmost());
}

TEST_F(WorkspaceTest, AClickInAPanelFocusesItAndTellsTheHostOnce) {
    TopLevelWindow* main = Main();
    main->SetStaticElement(moxcore::UTF8String("statusbar"), LM::kInsertBottom, true);
    win32::automation::PumpUntilIdle();
    TabPanel* status = main->GetStaticElement(LM::kInsertBottom);
    // Adding a static element does not focus it, so the click below has a real change of focus to
    // report.
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), nullptr);
    mLog.Clear();

    // Ten pixels above the bottom is the middle of the 20 pixel status bar.
    long const y = kClientTop + kClientHeight - 10;
    win32::automation::ClickAt(kClientLeft + 50, y);
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), status);
    EXPECT_TRUE(status->IsFocused());
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"gained focus statusbar"}));

    // A second click finds it focused already.
    win32::automation::ClickAt(kClientLeft + 60, y);
    win32::automation::PumpUntilIdle();
    // The log was not cleared after the first click, so the same single line proves that the
    // second click added no notice.
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"gained focus statusbar"}));
}

TEST_F(WorkspaceTest, CountersNestAndMustBeBalanced) {
    EXPECT_TRUE(mWorkspace->GetLayoutEnabled());
    mWorkspace->SetLayoutEnabled(false);
    mWorkspace->SetLayoutEnabled(false);
    mWorkspace->SetLayoutEnabled(true);
    // Two calls with false need two with true. After the first of those one level is still
    // outstanding, so layout stays off for the workspace and for its windows.
    EXPECT_FALSE(mWorkspace->GetLayoutEnabled());
    EXPECT_FALSE(Main()->GetLayoutEnabled());
    mWorkspace->SetLayoutEnabled(true);
    EXPECT_TRUE(mWorkspace->GetLayoutEnabled());
    EXPECT_TRUE(Main()->GetLayoutEnabled());

    // This counter runs the other way round: it starts switched off, each true raises it and each
    // false lowers it.
    EXPECT_FALSE(mWorkspace->GetCreateTabPanelAssertionMode());
    mWorkspace->SetCreateTabPanelAssertionMode(true);
    mWorkspace->SetCreateTabPanelAssertionMode(true);
    mWorkspace->SetCreateTabPanelAssertionMode(false);
    EXPECT_TRUE(mWorkspace->GetCreateTabPanelAssertionMode());
    mWorkspace->SetCreateTabPanelAssertionMode(false);
    EXPECT_FALSE(mWorkspace->GetCreateTabPanelAssertionMode());

    // Alt inverts splitter snapping for the layout engine, whichever way it is set.
    for (bool snapping : {true, false}) {
        mWorkspace->SetSplitterSnappingEnabled(snapping);
        EXPECT_EQ(Main()->GetSplitterSnappingEnabled(), snapping);
        {
            // The inner block limits how long Alt is held. With snapping set to true the window
            // must report false meanwhile, and with false it must report true.
            win32::automation::HeldKeys alt({VK_MENU});
            win32::automation::PumpUntilIdle();
            EXPECT_EQ(Main()->GetSplitterSnappingEnabled(), !snapping);
        }
        // Alt has been let go by now, and pumping lets the release be handled before the next
        // round sets the other value.
        win32::automation::PumpUntilIdle();
    }
    EXPECT_EQ(Main()->GetTabMinWidth(), 35);
}

TEST_F(WorkspaceTest, TheFirstCreatorOfATypeWinsAndUnregisteringGivesItBack) {
    // The rejected creator logs to a list of its own, so its deletion leaves no line in the
    // fixture's log. The list has to outlive that creator.
    HookLog local;
    auto* second = new FunctionCreator(
        "red", [](Workspace*, WorkspaceFrameBase*) -> TabPanel* { return nullptr; }, &local);
    TabCreator const* first = mWorkspace->FindCreator("red");
    // A type that is already registered keeps its first creator. The workspace does not take over
    // the newcomer, so the caller has to delete it.
    mWorkspace->RegisterTabCreator(second);
    EXPECT_EQ(mWorkspace->FindCreator("red"), first);
    delete second;  // still the caller's

    struct Policies : TabCreator {
        // Obliterating is not overridden, so the false expected for it below comes from the base
        // class.
        Policies() : TabCreator("kept") {}
        TabPanel* CreateTabPanel(Workspace*, WorkspaceFrameBase*) const override { return nullptr; }
        bool HideWhenClosed() const override { return true; }
        bool SaveStateWhenObliterated() const override { return true; }
    };
    auto* policies = new Policies();
    mWorkspace->RegisterTabCreator(policies);
    EXPECT_TRUE(mWorkspace->TabTypeHidesWhenClosed("kept"));
    EXPECT_FALSE(mWorkspace->TabTypeObliteratesWhenClosed("kept"));
    EXPECT_TRUE(mWorkspace->TabTypeSavesStateWhenObliterated("kept"));
    // Unregistering hands the pointer back without deleting it. From here the workspace would no
    // longer delete it at its own end, so the test does.
    mWorkspace->UnregisterTabCreator("kept");
    EXPECT_EQ(mWorkspace->FindCreator("kept"), nullptr);
    // Asking about a type without a creator is allowed and answers false.
    EXPECT_FALSE(mWorkspace->TabTypeHidesWhenClosed("kept"));
    delete policies;  // ownership came back
}

TEST_F(WorkspaceTest, TheWorkspaceDeletesItsCreatorsBeforeItsWindowsGo) {
    Main()->SetStaticElement(moxcore::UTF8String("statusbar"), LM::kInsertBottom, true);
    mLog.Clear();
    // The log belongs to the fixture and outlives the workspace, so the lines written during
    // destruction can still be read.
    mWorkspace.reset();
    ASSERT_FALSE(mLog.lines.empty());
    EXPECT_EQ(mLog.lines.back(), "panel destroyed statusbar");
    // A creator's deletion comes first and the panel's destruction last of the five lines, so a
    // panel's destructor must not count on its creator still being there.
    EXPECT_EQ(mLog.lines.front(), "creator deleted green");
    EXPECT_EQ(mLog.lines.size(), 5u);
}

TEST_F(WorkspaceTest, BuiltInImagesLoadOnceFromTheResources) {
    // An image whose resource is missing comes back invalid instead of failing, and that result is
    // not kept: the same call succeeds once the resource is registered.
    EXPECT_FALSE(mWorkspace->GetImage(Workspace::Gripper).IsValid());
    // A 1 x 1 PNG.
    std::vector<std::uint8_t> png = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99,
        0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    moxui::ui::ResourceManager::RegisterBinary("gripper", "png", png);
    moxui::drawbot::ImageP const& image = mWorkspace->GetImage(Workspace::Gripper);
    EXPECT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetWidth(), 1);
    // Once loaded it no longer needs the resource.
    moxui::ui::ResourceManager::UnregisterBinary("gripper", "png");
    EXPECT_TRUE(mWorkspace->GetImage(Workspace::Gripper).IsValid());
    // Each image is looked up on its own, so loading the gripper does nothing for the close box,
    // whose resource was not registered.
    EXPECT_FALSE(mWorkspace->GetImage(Workspace::CloseBox).IsValid());
}

TEST_F(WorkspaceTest, AThemeChangeRepaintsEveryWindow) {
    boost::intrusive_ptr<TopLevelWindow> floating = mWorkspace->AddTopLevelWindow(false, nullptr);
    // The window has to be shown before its pixels can be read from the screen.
    floating->UI_Show(true);
    win32::automation::PumpUntilIdle();
    RectT<long> const client = floating->UI_GetLocalRect(true);
    long const x = client.left + client.width / 2;
    long const y = client.top + client.height / 2;
    // Both windows are checked before the change too, so the later checks show a repaint and not a
    // colour that was there all along.
    EXPECT_TRUE(Shows(ScreenPixel(x, y), moxui::ui::GetColor(moxui::ui::kColorWindowBackground)));
    EXPECT_TRUE(Shows(ScreenPixel(kClientLeft + 400, kClientTop + 300),
                      moxui::ui::GetColor(moxui::ui::kColorWindowBackground)));

    moxui::ui::Theme::SetBrightness(0.1f);
    win32::automation::PumpUntilIdle();
    // The colour has to be asked for again, because the value depends on the theme's brightness at
    // the time of the call.
    ColorRGBA const dark = moxui::ui::GetColor(moxui::ui::kColorWindowBackground);
    EXPECT_TRUE(Shows(ScreenPixel(x, y), dark));
    EXPECT_TRUE(Shows(ScreenPixel(kClientLeft + 400, kClientTop + 300), dark));
    // Brightness is shared by the whole process, so it goes back to full for the tests that run
    // afterwards.
    moxui::ui::Theme::SetBrightness(1.0f);
}

TEST_F(WorkspaceTest, FloatingWindowsAreOwnedToolWindowsAtTheDefaultRectangle) {
    boost::intrusive_ptr<TopLevelWindow> floating = mWorkspace->AddTopLevelWindow(true, nullptr);
    EXPECT_FALSE(floating->IsMain());
    EXPECT_TRUE(floating->IsInterim());
    // Passing no rectangle selects the default one. The second window below shows that a given
    // rectangle is used unchanged.
    EXPECT_EQ(floating->UI_GetGlobalStructureRect(), RectT<long>(100, 100, 640, 480));
    // Windows keeps an owned window above its owner and hides it when the owner is minimized,
    // which is what a floating panel window needs.
    EXPECT_EQ(GetWindow(Native(floating.get()), GW_OWNER), mHost);
    // The main window is in this list as well, hence two.
    EXPECT_EQ(mWorkspace->GetTopLevelWindows().size(), 2u);
    EXPECT_EQ(mWorkspace->GetMainTopLevelWindow(), Main());

    RectT<long> const placed(300, 200, 400, 300);
    boost::intrusive_ptr<TopLevelWindow> second = mWorkspace->AddTopLevelWindow(false, &placed);
    EXPECT_EQ(second->UI_GetGlobalStructureRect(), placed);

    mLog.Clear();
    // An interim window becomes a lasting one here, and the activation notice belongs to this
    // step: the log was emptied just before.
    mWorkspace->MakeWindowPermanent(floating);
    EXPECT_FALSE(floating->IsInterim());
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"activated floating"}));
}

TEST_F(WorkspaceTest, TheMainWindowsCloseBoxReachesTheHostWhichDecides) {
    // The counter is static and survives from one test to the next, so it has to be reset.
    sHostCloseRequests = 0;
    ASSERT_TRUE(win32::automation::ClickCloseBox(mHost));
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(sHostCloseRequests, 1);
    // The request is merely counted. Neither the native window nor the attached main window may go
    // away unless the host decides so.
    EXPECT_TRUE(IsWindow(mHost));
    EXPECT_EQ(mWorkspace->GetMainTopLevelWindow(), Main());
    EXPECT_EQ(Native(Main()), mHost);
}

TEST_F(WorkspaceTest, LiveResizesOfAWindowReachTheHooks) {
    mLog.Clear();
    { moxui::ui::UI_NodeManager::NotifyUserResizing scope(Main()); }
    // The scope object reports the beginning when it is made and the end when it is destroyed, so
    // an empty block is enough to produce both lines.
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"resize begin window", "resize end window"}));
}

}  // namespace
}  // namespace moxworkspace::testing
