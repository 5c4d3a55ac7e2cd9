// The console panel: made from its archive in a frame of the workspace, one at a time, what it
// sets up and takes down again, how text reaches the output area, the command line and its
// history as a user types them, and the buttons.
#include <thread>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/Streams.h"
#include "platform/moxcore/UTF16StreamBufferImpl.h"
#include "platform/moxui/controls/UI_StaticText.h"
#include "platform/moxui/controls/UI_TextButton.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/manager/ResourceManager.h"
#include "resources/LibraryResources.h"
#include "sharedui/console/CommandEditText.h"
#include "tests/moxsharedui/SharedUIFixture.h"

namespace moxworkspace::testing {
namespace {

using moxcore::streams::EndLine;

class ConsolePanelTest : public SharedUITest {};

std::vector<UTF16String> RegisteredConsoleCommands() {
    std::vector<UTF16String> names;
    for (auto const& entry : moxcore::console::CommandRegistry::GetCommands()) {
        if (entry.name.rfind(u"con.", 0) == 0) {
            names.push_back(entry.name);
        }
    }
    return names;
}

TEST_F(ConsolePanelTest, ItIsBuiltFromTheArchiveAndSetsUpTheConsoleUntilItGoes) {
    moxcore::UTF16StreamBuffer* const debugBefore = moxcore::streams::Debug.rdbuf();
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->UI_GetNodeID(), "ConsolePanel");
    EXPECT_EQ(panel->GetName(), u"Console");
    ASSERT_NE(panel->GetInput(), nullptr);
    ASSERT_NE(panel->GetOutput(), nullptr);
    EXPECT_NE(dynamic_cast<sharedui::CommandEditText*>(panel->GetInput()), nullptr);
    EXPECT_EQ(panel->GetInput()->GetFlags(), 17u);
    EXPECT_NE(panel->GetPlatformWindow(false), nullptr);
    EXPECT_EQ(panel->GetLineCount(), 0);
    EXPECT_TRUE(panel->GetOutput()->GetValue().empty());

    // The root view fills the panel; the controls keep their distances to its edges.
    RectT<float> const local = panel->UI_GetLocalRectF(false);
    ASSERT_EQ(panel->GetChildCount(), 1u);
    EXPECT_EQ(panel->GetChild(0)->UI_GetNodeID(), "ConsolePanelView");
    EXPECT_EQ(panel->GetChild(0)->UI_GetLocalRectF(), local);
    RectT<float> const out = panel->GetOutput()->UI_GetLocalRectF();
    EXPECT_EQ(out.left, 16);
    EXPECT_EQ(local.width - (out.left + out.width), 16);
    EXPECT_EQ(local.height - (out.top + out.height), 78);

    // The console is open with its six commands, the debug stream and trace lead to the panel.
    EXPECT_TRUE(moxcore::console::IsInitialized());
    EXPECT_EQ(RegisteredConsoleCommands(),
              (std::vector<UTF16String>{u"con.clear", u"con.closelog", u"con.echo", u"con.help",
                                        u"con.openlog", u"con.run"}));
    EXPECT_NE(moxcore::streams::Debug.rdbuf(), debugBefore);
    EXPECT_NE(moxcore::GetMasterTraceHandler(), nullptr);

    // One console panel at a time: the creator gives no second one.
    TabCreator const* creator = mWorkspace->FindCreator(ConsolePanel::GetTabType());
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->CreateTabPanel(mWorkspace.get(), panel->GetFrame()), nullptr);
    EXPECT_FALSE(creator->HideWhenClosed());
    EXPECT_FALSE(creator->ObliterateWhenClosed());
    EXPECT_FALSE(creator->SaveStateWhenObliterated());
    mWorkspace->NewTabInFocused(ConsolePanel::GetTabType());
    EXPECT_EQ(ConsolePanel::GetInstance(), panel);
    ASSERT_NE(Main()->GetRootFrame(), nullptr);
    EXPECT_EQ(Main()->GetRootFrame()->GetTabCount(), 1u);

    // Terminate closes it through its frame; everything it set up is undone.
    ConsolePanel::Terminate();
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(ConsolePanel::GetInstance(), nullptr);
    EXPECT_EQ(Main()->GetFrameCount(), 0u);
    EXPECT_EQ(moxcore::streams::Debug.rdbuf(), debugBefore);
    EXPECT_EQ(moxcore::GetMasterTraceHandler(), nullptr);
    EXPECT_FALSE(moxcore::console::IsInitialized());
    // A later panel is possible again.
    EXPECT_NE(OpenConsole(), nullptr);
}

TEST_F(ConsolePanelTest, ClosingItsTabEndsTheConsole) {
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);
    WorkspaceFrame* const frame = dynamic_cast<WorkspaceFrame*>(panel->GetFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(mWorkspace->RemoveTab(frame, panel, /*cacheTab=*/true,
                                      /*applyClosePolicy=*/true));
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(ConsolePanel::GetInstance(), nullptr);
    EXPECT_TRUE(RegisteredConsoleCommands().empty());
    EXPECT_EQ(moxcore::GetMasterTraceHandler(), nullptr);
    EXPECT_NE(OpenConsole(), nullptr);
}

TEST_F(ConsolePanelTest, ItTakesDownOnlyWhatIsStillItsOwn) {
    // A host's trace handler and debug buffer installed after the panel stay in place.
    struct HostHandler : moxcore::TraceHandler {
        void HandleTrace(UTF8String const&) override {}
    } hostHandler;
    struct HostBuffer : moxcore::UTF16StreamBufferImpl {
        void Deliver(const char16_t*) override {}
    } hostBuffer;
    moxcore::UTF16StreamBuffer* const debugBefore = moxcore::streams::Debug.rdbuf();
    moxcore::console::Initialize();  // the host keeps the console open itself
    ASSERT_TRUE(moxcore::console::CommandRegistry::RegisterCommand(
        u"con.help", u"the host's own help",
        [](UTF16String const& n, UTF16String const& h) -> moxcore::console::Command* {
            struct Nothing : moxcore::console::Command {
                using Command::Command;
                void Execute(UTF16String const&, moxcore::UTF16OutputStream&) override {}
            };
            return new Nothing(n, h);
        }));
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);
    moxcore::InstallMasterTraceHandler(&hostHandler);
    moxcore::streams::SetStreamBuffer(moxcore::streams::Debug, &hostBuffer);
    panel->Echo(u"off");  // echo off leaves the host's handler alone
    EXPECT_EQ(moxcore::GetMasterTraceHandler(), &hostHandler);

    ConsolePanel::Terminate();
    EXPECT_EQ(moxcore::GetMasterTraceHandler(), &hostHandler);
    EXPECT_EQ(moxcore::streams::Debug.rdbuf(), &hostBuffer);
    moxcore::console::CommandRegistry::Entry entry;
    ASSERT_TRUE(moxcore::console::CommandRegistry::FindCommand(u"con.help", entry));
    EXPECT_EQ(entry.help, u"the host's own help");
    EXPECT_FALSE(moxcore::console::CommandRegistry::FindCommand(u"con.run", entry));
    EXPECT_TRUE(moxcore::console::IsInitialized());
    moxcore::RemoveMasterTraceHandler();
    moxcore::streams::SetStreamBuffer(moxcore::streams::Debug, debugBefore);
    moxcore::console::Terminate();
}

TEST_F(ConsolePanelTest, AFailingArchiveLeavesNothingPointingAtThePanel) {
    moxcore::UTF16StreamBuffer* const debugBefore = moxcore::streams::Debug.rdbuf();
    std::string const bad = "<?xml version=\"1.0\"?>\n<not a property list";
    moxui::ui::ResourceManager::RegisterBinary("ConsolePanel", "xml",
                                               std::vector<std::uint8_t>(bad.begin(), bad.end()));
    TabCreator const* creator = mWorkspace->FindCreator(ConsolePanel::GetTabType());
    boost::intrusive_ptr<WorkspaceFrame> frame = Main()->CreateWorkspaceFrame();
    EXPECT_THROW(creator->CreateTabPanel(mWorkspace.get(), frame.get()), moxcore::Error);
    EXPECT_EQ(ConsolePanel::GetInstance(), nullptr);
    EXPECT_EQ(moxcore::streams::Debug.rdbuf(), debugBefore);
    EXPECT_EQ(moxcore::GetMasterTraceHandler(), nullptr);
    EXPECT_FALSE(moxcore::console::IsInitialized());
    EXPECT_TRUE(RegisteredConsoleCommands().empty());
    // Trace and debug text after the failure go where they went before.
    moxcore::Trace("after the failure");
    moxcore::streams::Debug << u"debug after";
    EndLine(moxcore::streams::Debug);
    EXPECT_NE(mCaught->Text().find("after the failure"), std::string::npos);
    EXPECT_NE(mCaught->Text().find("debug after"), std::string::npos);

    resources::RegisterLibraryResources();
    EXPECT_NE(OpenConsole(), nullptr);
}

TEST_F(ConsolePanelTest, TextArrivesInChunksAndTheOutputAreaEmptiesAtTheChunkLimit) {
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);

    // Without a line end the text waits in the buffer.
    panel->Out() << u"waiting";
    EXPECT_EQ(panel->GetLineCount(), 0);
    EndLine(panel->Out());
    EXPECT_EQ(OutputText(panel), "waiting\n");
    EXPECT_EQ(panel->GetLineCount(), 1);

    // 600 units and the line end: chunks of 255, 255 and 92.
    panel->ClearOutput();
    UTF16String const longLine(600, u'x');
    panel->Out() << longLine;
    EndLine(panel->Out());
    EXPECT_EQ(panel->GetLineCount(), 3);
    EXPECT_EQ(panel->GetOutput()->GetValue(), longLine + u"\n");

    // 501 chunks stand in the area; the 502nd empties it first and stands alone.
    panel->ClearOutput();
    for (int i = 1; i <= 501; ++i) {
        panel->PostBuffer("line " + std::to_string(i) + "\r\n");
    }
    EXPECT_EQ(panel->GetLineCount(), 501);
    EXPECT_EQ(panel->GetOutput()->GetLineCount(), 502u);
    panel->PostBuffer("line 502\r\n");
    EXPECT_EQ(panel->GetLineCount(), 1);
    EXPECT_EQ(OutputText(panel), "line 502\n");

    // The limit is read on every append.
    ConsolePanel::kMaxLineCount = 2;
    panel->PostBuffer("a\r\n");
    panel->PostBuffer("b\r\n");
    EXPECT_EQ(panel->GetLineCount(), 3);
    panel->PostBuffer("c\r\n");
    EXPECT_EQ(OutputText(panel), "c\n");
    ConsolePanel::kMaxLineCount = 500;

    // Debug text shows and goes on to DebugTrace.
    mCaught->Clear();
    moxcore::streams::Debug << u"from the debug stream";
    EndLine(moxcore::streams::Debug);
    EXPECT_EQ(OutputText(panel), "c\nfrom the debug stream\n");
    EXPECT_EQ(mCaught->Text(), "from the debug stream\r\n");
}

TEST_F(ConsolePanelTest, TextFromAnotherThreadShowsWhenTheUIThreadTakesTheWakeUp) {
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);
    std::thread([panel] { panel->PostBuffer("from a thread\r\n"); }).join();
    EXPECT_EQ(panel->GetLineCount(), 0);  // waiting for message 10000
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, panel->GetPlatformWindow(false), ConsolePanel::kWakeUpMessage,
                             ConsolePanel::kWakeUpMessage, PM_NOREMOVE));
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(OutputText(panel), "from a thread\n");

    // Text of the UI thread shows at once, after what other threads posted before.
    std::thread([panel] { panel->PostBuffer("first\r\n"); }).join();
    panel->PostBuffer("second\r\n");
    EXPECT_EQ(OutputText(panel), "from a thread\nfirst\nsecond\n");
    win32::automation::PumpUntilIdle();  // the wake-up finds nothing left
    EXPECT_EQ(panel->GetLineCount(), 3);

    // Trace lines of any thread show while echo is on.
    std::thread([] { moxcore::Trace("traced"); }).join();
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(OutputText(panel), "from a thread\nfirst\nsecond\ntraced\n");

    // So does debug text written on another thread.
    std::thread([] {
        moxcore::streams::Debug << u"debug";
        EndLine(moxcore::streams::Debug);
    }).join();
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(OutputText(panel), "from a thread\nfirst\nsecond\ntraced\ndebug\n");

    // Once the panel's native window is gone, other threads' text waits without a wake-up and
    // shows with the UI thread's next text.
    panel->ClearOutput();
    DestroyWindow(panel->GetPlatformWindow(false));
    std::thread([panel] { panel->PostBuffer("no window\r\n"); }).join();
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(panel->GetLineCount(), 0);
    panel->PostBuffer("ui\r\n");
    EXPECT_EQ(OutputText(panel), "no window\nui\n");
}

TEST_F(ConsolePanelTest, CommandLinesAreTrimmedRunAndRecorded) {
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);
    moxcore::console::CommandRegistry::RegisterCommand(
        u"test.args", u"",
        [](UTF16String const& n, UTF16String const& h) -> moxcore::console::Command* {
            struct Args : moxcore::console::Command {
                using Command::Command;
                void Execute(UTF16String const& args, moxcore::UTF16OutputStream& out) override {
                    out << u"[" << args << u"]";
                    EndLine(out);
                }
            };
            return new Args(n, h);
        });

    struct Case {
        UTF16String line;
        std::string shown;
        UTF16String recorded;
    };
    Case const cases[] = {
        {u" \t test.args a b \t", "[a b]\n", u"test.args a b"},
        // Trimming comes first: the blank before the line end survives.
        {u"test.args x \r\n", "[x ]\n", u"test.args x "},
        {u"test.ar\ngs y", "[y]\n", u"test.args y"},
        {u"nosuch", "Command nosuch unknown!. Try 'con.help'.\n", u"nosuch"},
        {u" \t ", "Command  unknown!. Try 'con.help'.\n", u""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(moxcore::UTF16to8(c.line));
        panel->ClearOutput();
        panel->ProcessCommand(c.line);
        EXPECT_EQ(OutputText(panel), c.shown);
        EXPECT_EQ(panel->GetHistory().back(), c.recorded);
    }

    // The same command twice in a row is recorded once; the 21st pushes out the oldest.
    std::size_t const before = panel->GetHistory().size();
    panel->ProcessCommand(u"");
    EXPECT_EQ(panel->GetHistory().size(), before);
    for (int i = 0; i < 21; ++i) {
        panel->ProcessCommand(u"c" + moxcore::ToDecimal16(i));
    }
    std::deque<UTF16String> const history = panel->GetHistory();
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front(), u"c1");
    EXPECT_EQ(history.back(), u"c20");
    moxcore::console::CommandRegistry::UnregisterCommand(u"test.args");
}

TEST_F(ConsolePanelTest, AUserTypesCommandsAndWalksTheHistoryWithTheArrowKeys) {
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);
    moxui::controls::UI_TextEdit* const input = panel->GetInput();

    TypeCommand(panel, u"con.echo");
    EXPECT_EQ(OutputText(panel), "Echo is currently on!\n");
    EXPECT_TRUE(input->GetValue().empty());
    TypeCommand(panel, u"hello");
    TypeCommand(panel, u"con.echo OFF");
    EXPECT_EQ(OutputText(panel),
              "Echo is currently on!\nCommand hello unknown!. Try 'con.help'.\nEcho is now off!\n");
    // The command field keeps the focus after each command.
    EXPECT_TRUE(input->UI_HasKeyboardFocus(true));

    struct Step {
        UINT key;
        UTF16String field;
    };
    Step const steps[] = {
        {VK_UP, u"con.echo OFF"}, {VK_UP, u"hello"},
        {VK_UP, u"con.echo"},     {VK_UP, u"con.echo"},  // the oldest entry: nothing happens
        {VK_DOWN, u"hello"},      {VK_DOWN, u"con.echo OFF"},
        {VK_DOWN, u""},           {VK_DOWN, u""},
    };
    for (Step const& s : steps) {
        win32::automation::KeyPress(s.key);
        win32::automation::PumpUntilIdle();
        EXPECT_EQ(input->GetValue(), s.field);
    }
    // A history entry runs again with Return.
    win32::automation::KeyPress(VK_UP);
    win32::automation::KeyPress(VK_UP);
    win32::automation::KeyPress(VK_UP);
    win32::automation::KeyPress(VK_RETURN);
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(OutputText(panel).substr(OutputText(panel).rfind("Echo is now off!\n")),
              "Echo is now off!\nEcho is currently off!\n");
    EXPECT_EQ(panel->GetHistory().back(), u"con.echo");

    // The screen shows the output area with text on the edit background.
    RectT<long> const out =
        panel->GetOutput()->UI_LocalToGlobal(panel->GetOutput()->UI_GetLocalRect(false));
    cairo_surface_t* shot = win32::automation::Screenshot(RECT{0, 0, 1920, 1080});
    moxui::drawbot::ColorRGBA const edit = moxui::ui::GetColor(moxui::ui::kColorEditBackground);
    moxui::drawbot::ColorRGBA const panelBack =
        moxui::ui::GetColor(moxui::ui::kColorPanelBackground);
    int textPixels = 0;
    for (long y = out.top + 2; y < out.top + 60; ++y) {
        for (long x = out.left + 2; x < out.left + 200; ++x) {
            moxui::testing::RGB const c = moxui::testing::PixelAt(shot, x, y);
            if (!moxui::testing::Near(c, moxui::testing::To255(edit.red),
                                      moxui::testing::To255(edit.green),
                                      moxui::testing::To255(edit.blue), 40)) {
                ++textPixels;
            }
        }
    }
    // Beside the panel's controls: its own background.
    RectT<long> const whole = panel->UI_LocalToGlobal(panel->UI_GetLocalRect(false));
    moxui::testing::RGB const beside = moxui::testing::PixelAt(shot, whole.left + 4, whole.top + 4);
    cairo_surface_destroy(shot);
    EXPECT_GT(textPixels, 100);
    EXPECT_TRUE(moxui::testing::Near(beside, moxui::testing::To255(panelBack.red),
                                     moxui::testing::To255(panelBack.green),
                                     moxui::testing::To255(panelBack.blue)))
        << beside;
}

TEST_F(ConsolePanelTest, TheButtonsClearTheOutputAndListTheCommands) {
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);
    panel->PostBuffer("something\r\n");
    ClickInto(panel->GetChild(0)->AsContainer()->GetChild(3));  // Clear
    EXPECT_TRUE(panel->GetOutput()->GetValue().empty());
    EXPECT_EQ(panel->GetLineCount(), 0);

    ClickInto(panel->GetChild(0)->AsContainer()->GetChild(4));  // Help
    std::string const help = OutputText(panel);
    EXPECT_EQ(help.rfind("\ncon.clear - Clears the console output area.\n", 0), 0u) << help;
    EXPECT_NE(help.find("con.help - Lists all installed commands.\n"), std::string::npos);
    // The commands write to the panel's own stream, which does not lead to DebugTrace.
    EXPECT_EQ(mCaught->Text().find("con.help - Lists all installed commands."), std::string::npos);
}

TEST_F(ConsolePanelTest, ButtonMessagesAreCheckedAndActOnlyOnValueZero) {
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);
    auto* const clear = dynamic_cast<moxui::controls::UI_TextButton*>(
        panel->GetChild(0)->AsContainer()->GetChild(3));
    ASSERT_NE(clear, nullptr);
    // A button that is down (value 1) changes nothing.
    panel->PostBuffer("kept\r\n");
    clear->SetSpringLoaded(false);
    ClickInto(clear);
    EXPECT_EQ(clear->GetValue(), 1);
    EXPECT_EQ(OutputText(panel), "kept\n");
    ClickInto(clear);
    EXPECT_EQ(OutputText(panel), "");
}

// The command field's label shows whole in the toolkit's font, beside the field, however large
// or small the panel is.
TEST_F(ConsolePanelTest, TheCommandLabelShowsWholeBesideTheField) {
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetChildCount(), 1u);
    moxui::controls::UI_StaticText* label = nullptr;
    auto const* children = panel->GetChild(0)->GetChildNodes();
    ASSERT_NE(children, nullptr);
    for (auto const& child : *children) {
        if (auto* text = dynamic_cast<moxui::controls::UI_StaticText*>(child.get())) {
            label = text;
        }
    }
    ASSERT_NE(label, nullptr);
    HWND const main = Main()->GetPlatformWindow(false);
    RECT normal{};
    GetWindowRect(main, &normal);
    struct Case {
        char const* size;
        LONG width;
        LONG height;
    };
    for (Case const c : {Case{"default", normal.right - normal.left, normal.bottom - normal.top},
                         Case{"small", 120, 90}}) {
        SetWindowPos(main, nullptr, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER);
        win32::automation::PumpUntilIdle();
        RectT<float> const rect = label->UI_GetLocalRectF(false);
        EXPECT_EQ(moxcore::UTF16to8(label->GetDisplayedLines().front()),
                  moxcore::UTF16to8(label->GetText()))
            << c.size;
        EXPECT_LE(label->GetTextWidth(), rect.width) << c.size;
        EXPECT_LE(label->UI_GetLocalRectF().GetRight(), panel->GetInput()->UI_GetLocalRectF().left)
            << c.size;
    }
}

TEST_F(ConsolePanelTest, FocusGivenToThePanelGoesToTheCommandField) {
    ConsolePanel* const panel = OpenConsole();
    ASSERT_NE(panel, nullptr);
    panel->GetOutput()->UI_GainKeyboardFocus();
    EXPECT_TRUE(panel->GetOutput()->UI_HasKeyboardFocus(true));
    panel->UI_GainKeyboardFocus();
    EXPECT_TRUE(panel->GetInput()->UI_HasKeyboardFocus(true));
    EXPECT_EQ(mWorkspace->GetFocusedTabPanel(), panel);
}

}  // namespace
}  // namespace moxworkspace::testing
