// The live viewer under Xvfb: real SDL input events (pushed into SDL's queue, taken by the
// viewer's event loop like those of a mouse) dock a panel in the showcase, and the SDL
// window's pixels, read back from the X server, equal the virtual desktop's own screenshot;
// later changes update only the parts that changed.
#include <SDL2/SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "examples/viewer/Viewer.h"
#include "examples/workspace/ListPanel.h"
#include "examples/workspace/Showcase.h"
#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "platform/moxcore/Strings.h"
#include "platform/win32/Automation.h"
#include "sharedui/console/ConsolePanel.h"
#include "tests/viewer/WindowPixels.h"
#include "tests/viewer/XvfbDisplay.h"

namespace {

using moxcore::PointT;
using moxcore::RectT;
using moxworkspace::workspace::WorkspaceFrame;
using showcase::Showcase;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

void PushMouse(Uint32 type, PointT<long> p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(p.x);
        e.motion.y = static_cast<Sint32>(p.y);
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(p.x);
        e.button.y = static_cast<Sint32>(p.y);
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushKey(Uint32 type, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushKeyPress(SDL_Scancode scancode) {
    PushKey(SDL_KEYDOWN, scancode);
    PushKey(SDL_KEYUP, scancode);
}

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mDisplay.IsRunning()) << "Xvfb did not start";
        viewer::Viewer::Options options;
        options.width = kWidth;
        options.height = kHeight;
        // The named workspaces go to a folder of the test's own.
        mFolder = std::filesystem::temp_directory_path() /
                  ("viewer-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        options.preferencesFolder = (mFolder / "prefs").string();
        mViewer = std::make_unique<viewer::Viewer>(options);
        Settle();
        ASSERT_GT(mViewer->PicturesShown(), 0);
    }
    void TearDown() override {
        mViewer.reset();
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    // Lets the SDL thread take every queued event (the desktop thread handles the input as it
    // arrives), then waits until the desktop is idle and its pictures are in the window.
    void Settle() {
        while (mViewer->ProcessEvents(0) &&
               SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        }
        mViewer->OnDesktop([] {});
        ShowPictures();
    }

    // Lets the SDL thread put the pictures handed over so far into the window.
    void ShowPictures() {
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (mViewer->HasPendingPictures() && std::chrono::steady_clock::now() < deadline) {
            mViewer->ProcessEvents(10);
        }
    }

    // A user's drag: press, move in steps a person would make, release.
    void Drag(PointT<long> from, PointT<long> to) {
        PushMouse(SDL_MOUSEMOTION, from);
        PushMouse(SDL_MOUSEBUTTONDOWN, from);
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            mViewer->ProcessEvents(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            PushMouse(SDL_MOUSEMOTION, PointT<long>(from.x + (to.x - from.x) * i / kSteps,
                                                    from.y + (to.y - from.y) * i / kSteps));
        }
        mViewer->ProcessEvents(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        PushMouse(SDL_MOUSEBUTTONUP, to);
        Settle();
    }

    // Pixels where the SDL window, as the X server shows it, differs from the desktop.
    long DifferingPixels() {
        cairo_surface_t* screen = nullptr;
        Settle();
        // The screenshot and the last pictures handed over show the same moment.
        mViewer->OnDesktop([&screen] { screen = win32::automation::ScreenshotMonitor(0); });
        ShowPictures();
        std::vector<std::uint32_t> const shown =
            ReadWindowPixels(mViewer->GetWindow(), kWidth, kHeight);
        EXPECT_FALSE(shown.empty()) << "the window's pixels cannot be read";
        long differing = -1;
        if (!shown.empty() && screen != nullptr) {
            differing = 0;
            auto const* data = cairo_image_surface_get_data(screen);
            int const stride = cairo_image_surface_get_stride(screen);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    std::uint32_t const want =
                        reinterpret_cast<std::uint32_t const*>(data + y * stride)[x] & 0xFFFFFF;
                    if (shown[static_cast<size_t>(y) * kWidth + x] != want) {
                        ++differing;
                    }
                }
            }
        }
        if (screen != nullptr) {
            cairo_surface_destroy(screen);
        }
        return differing;
    }

    XvfbDisplay mDisplay{kWidth + 200, kHeight + 200};
    std::filesystem::path mFolder;
    std::unique_ptr<viewer::Viewer> mViewer;
};

TEST_F(ViewerTest, SdlMouseEventsDockAPanelAndTheWindowShowsTheDesktopAsItIs) {
    EXPECT_EQ(DifferingPixels(), 0) << "the first picture";

    PointT<long> from, to;
    WorkspaceFrame* filesBefore = nullptr;
    mViewer->OnDesktop([&] {
        Showcase& host = mViewer->Host();
        filesBefore = host.FindFrameOf(Showcase::kList);
        RectT<long> tab;
        filesBefore->GetTabRect(0, tab);
        tab = filesBefore->UI_LocalToGlobal(tab);
        from = PointT<long>(tab.left + tab.width / 2, tab.top + tab.height / 2);
        RectT<long> const editor =
            host.FindFrameOf(Showcase::kEditor)->GetTabPanelFrameGlobalRect();
        to = PointT<long>(editor.left + editor.width * 97 / 100, editor.top + editor.height / 2);
    });
    Drag(from, to);

    // The file list left its frame on the left and docked right of the editor.
    mViewer->OnDesktop([&] {
        Showcase& host = mViewer->Host();
        WorkspaceFrame* const files = host.FindFrameOf(Showcase::kList);
        WorkspaceFrame* const editor = host.FindFrameOf(Showcase::kEditor);
        ASSERT_NE(files, nullptr);
        ASSERT_NE(editor, nullptr);
        EXPECT_NE(files, editor);
        RectT<long> const f = files->GetTabPanelFrameGlobalRect();
        RectT<long> const e = editor->GetTabPanelFrameGlobalRect();
        EXPECT_GE(f.left, e.left + e.width) << "docked on the editor's right";
        EXPECT_EQ(f.top, e.top);
    });
    EXPECT_EQ(DifferingPixels(), 0) << "after the drop";
}

TEST_F(ViewerTest, AClickUpdatesOnlyThePartsThatChanged) {
    PointT<long> row;
    mViewer->OnDesktop([&] {
        RectT<long> const list =
            mViewer->Host().FindFrameOf(Showcase::kList)->GetTabPanelFrameGlobalRect();
        row = PointT<long>(list.left + 40,
                           list.top + static_cast<long>(showcase::ListPanel::kRowHeight * 3.5f));
    });
    long const before = mViewer->PixelsShown();
    PushMouse(SDL_MOUSEMOTION, row);
    PushMouse(SDL_MOUSEBUTTONDOWN, row);
    PushMouse(SDL_MOUSEBUTTONUP, row);
    Settle();
    long const updated = mViewer->PixelsShown() - before;
    EXPECT_GT(updated, 0) << "the selected row is shown";
    EXPECT_LT(updated, kWidth * kHeight / 4) << "and not the whole monitor";
    long selection = -1;
    mViewer->OnDesktop([&] {
        WorkspaceFrame* const frame = mViewer->Host().FindFrameOf(Showcase::kList);
        selection = dynamic_cast<showcase::ListPanel*>(frame->GetTabPanel(0))->GetSelection();
    });
    EXPECT_EQ(selection, 3);
    EXPECT_EQ(DifferingPixels(), 0);
}

TEST_F(ViewerTest, SdlKeysTypeACommandIntoTheConsoleThatRunsIt) {
    using moxworkspace::sharedui::ConsolePanel;
    PointT<long> field;
    mViewer->OnDesktop([&] {
        moxui::controls::UI_TextEdit* const input = ConsolePanel::GetInstance()->GetInput();
        RectT<long> const r = input->UI_LocalToGlobal(input->UI_GetLocalRect(false));
        field = PointT<long>(r.left + r.width / 2, r.top + r.height / 2);
    });
    PushMouse(SDL_MOUSEBUTTONDOWN, field);
    PushMouse(SDL_MOUSEBUTTONUP, field);
    // "con.help" as a US keyboard types it, then Return: the help lists every command.
    for (SDL_Scancode key : {SDL_SCANCODE_C, SDL_SCANCODE_O, SDL_SCANCODE_N, SDL_SCANCODE_PERIOD,
                             SDL_SCANCODE_H, SDL_SCANCODE_E, SDL_SCANCODE_L, SDL_SCANCODE_P}) {
        PushKeyPress(key);
    }
    PushKeyPress(SDL_SCANCODE_RETURN);
    Settle();
    std::string output;
    mViewer->OnDesktop(
        [&] { output = moxcore::UTF16to8(ConsolePanel::GetInstance()->GetOutput()->GetValue()); });
    EXPECT_NE(output.find("con.openlog"), std::string::npos) << output;
    EXPECT_EQ(DifferingPixels(), 0);
}

}  // namespace
