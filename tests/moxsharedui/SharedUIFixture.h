#pragma once

// A host application on the virtual desktop for the shared panels: its own captioned main
// window with a workspace attached to it, the console panel's creator registered, and the
// debug trace caught (it would go to stderr otherwise) so that tests can read it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "frames/WorkspaceFrame.h"
#include "platform/moxcore/CommandRegistry.h"
#include "platform/moxcore/Console.h"
#include "platform/moxcore/ConsoleLogFile.h"
#include "platform/moxcore/Streams.h"
#include "platform/moxcore/Trace.h"
#include "platform/moxui/drawing/Theme.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"
#include "sharedui/console/ConsolePanel.h"
#include "tests/moxui/Pixels.h"
#include "tests/moxworkspace/HostWindow.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceUIManager.h"

namespace moxworkspace::testing {

using moxcore::PointT;
using moxcore::RectT;
using moxcore::UTF16String;
using moxcore::UTF8String;
using sharedui::ConsolePanel;
using namespace moxworkspace::workspace;

// What reached DebugTrace, from any thread.
class CaughtDebugTrace {
public:
    void Add(UTF8String const& text) {
        std::lock_guard<std::mutex> lock(mMutex);
        mText += text;
        ++mCalls;
    }
    UTF8String Text() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mText;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mMutex);
        mText.clear();
        mCalls = 0;
    }

private:
    mutable std::mutex mMutex;
    UTF8String mText;
    long mCalls = 0;
};

class SharedUITest : public ::testing::Test, protected HostClientArea {
protected:
    SharedUITest() {
        win32::automation::Reset();
        moxui::ui::Theme::SetBrightness(1.0f);
        mDebugBuffer = moxcore::streams::Debug.rdbuf();
        mPreviousSink = moxcore::SetDebugTraceSink(
            [caught = mCaught](UTF8String const& text) { caught->Add(text); });
        mManager = std::make_unique<WorkspaceUIManager>();
        mHost = CreateHostWindow(u"SharedUITestHost", &DefWindowProcW, kClientRect);
        mWorkspace = std::make_unique<Workspace>(true);
        mWorkspace->AttachToClientApp(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr), mHost,
                                      nullptr, true);
        mWorkspace->RegisterTabCreator(new ConsolePanel::TabCreator);
        win32::automation::PumpUntilIdle();
        mFolder = std::filesystem::temp_directory_path() /
                  ("moxsharedui-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
    }
    ~SharedUITest() override {
        mWorkspace.reset();
        mManager.reset();
        moxcore::console::ConsoleLogFile::GetInstance()->CloseLogFile();
        win32::automation::Reset();
        moxcore::SetDebugTraceSink(mPreviousSink);
        // No test leaves the debug stream elsewhere for the next one.
        EXPECT_EQ(moxcore::streams::Debug.rdbuf(), mDebugBuffer);
        moxcore::streams::SetStreamBuffer(moxcore::streams::Debug, mDebugBuffer);
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    // Opens the console in the main window, as the host does.
    ConsolePanel* OpenConsole() {
        mWorkspace->NewTabInFocused(ConsolePanel::GetTabType());
        win32::automation::PumpUntilIdle();
        return ConsolePanel::GetInstance();
    }

    TopLevelWindow* Main() const { return mWorkspace->GetMainTopLevelWindow(); }

    // A file in the test's own folder, written as given (bytes), and its path.
    std::string WriteFile(std::string const& name, std::string const& bytes) const {
        std::string const path = (mFolder / name).string();
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        return path;
    }
    std::string Path(std::string const& name) const { return (mFolder / name).string(); }
    static std::string ReadFile(std::string const& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The output area's text in UTF-8 (the field keeps LF line ends).
    static std::string OutputText(ConsolePanel* panel) {
        return moxcore::UTF16to8(panel->GetOutput()->GetValue());
    }

    // Types a command line into the command field as a user does and submits it.
    static void TypeCommand(ConsolePanel* panel, std::u16string const& line) {
        ClickInto(panel->GetInput());
        win32::automation::TypeText(line);
        win32::automation::KeyPress(VK_RETURN);
        win32::automation::PumpUntilIdle();
    }
    static void ClickInto(moxui::ui::UI_Node* node) {
        RectT<long> const r = node->UI_LocalToGlobal(node->UI_GetLocalRect(false));
        win32::automation::ClickAt(r.left + r.width / 2, r.top + r.height / 2);
        win32::automation::PumpUntilIdle();
    }

    static moxui::testing::RGB ScreenPixel(long x, long y) {
        cairo_surface_t* shot = win32::automation::Screenshot(RECT{0, 0, 1920, 1080});
        moxui::testing::RGB const c =
            moxui::testing::PixelAt(shot, static_cast<int>(x), static_cast<int>(y));
        cairo_surface_destroy(shot);
        return c;
    }

    std::shared_ptr<CaughtDebugTrace> mCaught = std::make_shared<CaughtDebugTrace>();
    moxcore::DebugTraceSink mPreviousSink;
    moxcore::UTF16StreamBuffer* mDebugBuffer = nullptr;
    std::unique_ptr<WorkspaceUIManager> mManager;
    HWND mHost = nullptr;
    std::unique_ptr<Workspace> mWorkspace;
    std::filesystem::path mFolder;
};

}  // namespace moxworkspace::testing
