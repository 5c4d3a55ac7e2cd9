#pragma once

// The live viewer: one SDL window that shows monitor 0 of the virtual desktop at 1:1 and feeds
// it the real mouse and keyboard, with the virtual clock following real time, so that a person
// can use a host program on the desktop by hand.
//
// Two threads: the caller's thread owns the SDL window and its events (SDL wants them on the
// thread that made the window) and turns input events into the automation API's input, which
// any thread may inject; the desktop thread runs the host program and its message loop, as the
// host's UI thread, so that the loops Win32 runs inside a call (moving a window, a popup menu)
// wait for input as they would on Windows. About every 15 ms the desktop thread asks which parts
// of the monitor changed since the last look, composites only those and hands them over; the
// SDL thread copies them into the window and updates only those rectangles.
#include <SDL2/SDL.h>
#include <cairo.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/WinTypes.h"

namespace showcase {
class Showcase;
}

namespace viewer {

class Viewer {
public:
    struct Options {
        int width = 1280;
        int height = 800;
        // The host's arrangement is restored from here on start and saved here on exit; empty
        // keeps nothing.
        std::string definitionPath;
        // Where the host keeps its named workspaces (the process's preferences folder when
        // empty).
        std::string preferencesFolder;
    };

    // Opens the window and starts the desktop thread with the showcase host on it. Throws
    // std::runtime_error when SDL cannot open a window (no display).
    explicit Viewer(Options options);
    // Ends the host (it saves its arrangement) and closes the window.
    ~Viewer();
    Viewer(Viewer const&) = delete;
    Viewer& operator=(Viewer const&) = delete;

    // Handles SDL events until the window is closed or the host ends.
    void Run();
    // Waits up to `timeoutMs` for an event, then handles every queued one; false once the
    // viewer is done.
    bool ProcessEvents(int timeoutMs);
    // Runs `action` on the desktop thread once everything queued there has been handled, then
    // hands over the parts of the picture that changed; returns when that is done.
    void OnDesktop(std::function<void()> const& action);
    // Whether pictures handed over by the desktop thread still wait for the SDL thread.
    bool HasPendingPictures();
    SDL_Window* GetWindow() const { return mWindow; }
    // How many times, and how many pixels in all, the window was updated.
    int PicturesShown() const { return mPicturesShown; }
    long PixelsShown() const { return mPixelsShown; }
    // The host, for actions run on the desktop thread only.
    showcase::Showcase& Host() { return *mHost; }

private:
    struct Picture {
        RECT area;
        cairo_surface_t* surface;
    };

    void DesktopThread();
    static LRESULT CALLBACK BridgeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Desktop thread: composites what changed and hands it to the SDL thread.
    void HandOverChanges();
    // SDL thread.
    void HandleEvent(SDL_Event const& event);
    void ShowPictures();

    Options mOptions;
    SDL_Window* mWindow = nullptr;
    Uint32 mPicturesEvent = 0;
    bool mDone = false;
    int mPicturesShown = 0;
    long mPixelsShown = 0;
    showcase::Showcase* mHost = nullptr;  // lives on the desktop thread

    std::thread mDesktop;
    std::mutex mMutex;
    std::condition_variable mStarted;
    bool mReady = false;
    HWND mBridge = nullptr;  // the desktop thread's message-only window
    std::vector<Picture> mPending;
};

}  // namespace viewer
