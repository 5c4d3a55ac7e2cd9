/*
 * Joins an SDL window to a virtual Win32 desktop that runs on its own thread. Pictures travel from
 * the desktop thread through mPending, followed by a custom SDL event that tells the SDL thread to
 * copy them into the window. Input goes the other way as automation calls, while closures and the
 * quit request go through a message-only bridge window. mMutex guards mPending, mBridge and
 * mReady, which both threads use. The bridge handle is published once the host is up and cleared
 * before the host is destroyed, so a null handle means there is no desktop to talk to.
 */
#include "examples/viewer/Viewer.h"

#include <iostream>
#include <stdexcept>

#include "examples/viewer/KeyMapping.h"
#include "examples/workspace/Showcase.h"
#include "platform/moxui/drawing/Theme.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"

namespace viewer {

namespace automation = win32::automation;

namespace {

constexpr char16_t kBridgeClass[] = u"ViewerBridge";
// How often the desktop thread looks for changes, in milliseconds (about 60 pictures a second).
constexpr UINT kFrameInterval = 15;
constexpr UINT_PTR kFrameTimer = 1;
// Bridge messages: a closure to run (lParam), and the end of the host.
constexpr UINT kRunMessage = WM_APP + 1;
constexpr UINT kQuitMessage = WM_APP + 2;
constexpr LONG kTaskbarHeight = 40;

// Buttons other than right and middle, the extra side buttons included, count as left.
automation::MouseButton ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_RIGHT:
            return automation::MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return automation::MouseButton::Middle;
        default:
            return automation::MouseButton::Left;
    }
}

}  // namespace

// The thread starts last because it reads mOptions and mPicturesEvent. The constructor then blocks
// until mReady, so on return the host exists and its first pictures are already queued.
Viewer::Viewer(Options options) : mOptions(std::move(options)) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    mWindow = SDL_CreateWindow("moxworkspace viewer", SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, mOptions.width, mOptions.height, 0);
    if (mWindow == nullptr) {
        // A destructor doesn't run for a constructor that throws, so SDL is shut down by hand
        // here. The error text is copied first, while SDL still holds it.
        std::string const error = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open a window: " + error);
    }
    mPicturesEvent = SDL_RegisterEvents(1);
    mDesktop = std::thread([this] { DesktopThread(); });
    std::unique_lock<std::mutex> lock(mMutex);
    mStarted.wait(lock, [this] { return mReady; });
}

// The join must come before SDL_Quit, since the desktop thread pushes SDL events up to its very
// end. After it no other thread touches mPending, so the leftover surfaces are freed without the
// lock. A null bridge means the message loop has already ended and only the join remains.
Viewer::~Viewer() {
    HWND bridge;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        bridge = mBridge;
    }
    if (bridge != nullptr) {
        PostMessageW(bridge, kQuitMessage, 0, 0);
    }
    mDesktop.join();
    for (Picture const& p : mPending) {
        cairo_surface_destroy(p.surface);
    }
    SDL_DestroyWindow(mWindow);
    SDL_Quit();
}

// --- Desktop thread -------------------------------------------------------------------------

void Viewer::DesktopThread() {
    automation::Reset();
    RECT const monitor{0, 0, mOptions.width, mOptions.height};
    automation::SetMonitors({automation::MonitorWithTaskbar(monitor, kTaskbarHeight, true)});
    moxui::ui::Theme::SetBrightness(1.0f);
    automation::SetRealTimeClock(true);

    WNDCLASSW wc{};
    wc.lpfnWndProc = &BridgeProc;
    wc.lpszClassName = kBridgeClass;
    RegisterClassW(&wc);
    HWND const bridge =
        CreateWindowExW(0, kBridgeClass, u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, this);
    // Messages sent during CreateWindowExW arrive before this pointer is stored, which is why
    // BridgeProc tests self for null.
    SetWindowLongPtrW(bridge, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    {
        // Win32 delivers a window's messages to the thread that created it, so the host is built
        // on the thread that runs the loop below.
        std::unique_ptr<showcase::Showcase> host = std::make_unique<showcase::Showcase>(
            mOptions.definitionPath, mOptions.preferencesFolder);
        mHost = host.get();
        SetTimer(bridge, kFrameTimer, kFrameInterval, nullptr);
        // Lets the host's start-up messages run first, so that the first hand-over shows their
        // result.
        automation::PumpUntilIdle();
        HandOverChanges();
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mBridge = bridge;
            mReady = true;
        }
        mStarted.notify_all();

        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        KillTimer(bridge, kFrameTimer);
        {
            // Cleared before the host goes, so that a later OnDesktop call finds null and skips
            // its action instead of running it against a destroyed host.
            std::lock_guard<std::mutex> lock(mMutex);
            mBridge = nullptr;
        }
        mHost = nullptr;
        host.reset();  // saves the arrangement
    }
    DestroyWindow(bridge);
    automation::SetRealTimeClock(false);
    // The host is gone: the SDL thread stops too.
    SDL_Event quit{};
    // HandleEvent takes this as a close request and sets mDone, which ends Run even when the host
    // stopped by itself.
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

LRESULT CALLBACK Viewer::BridgeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* const self = reinterpret_cast<Viewer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
        case WM_TIMER:
            if (self != nullptr && wParam == kFrameTimer) {
                self->HandOverChanges();
            }
            return 0;
        case kRunMessage:
            // Input still waiting goes first, as it would have been handled before.
            automation::PumpUntilIdle();
            (*reinterpret_cast<std::function<void()> const*>(lParam))();
            // Handles what the action itself posted, so its effects are in the pictures handed
            // over before SendMessageW returns to the caller.
            automation::PumpUntilIdle();
            if (self != nullptr) {
                self->HandOverChanges();
            }
            return 0;
        case kQuitMessage:
            // Makes GetMessageW return 0, which ends the loop in DesktopThread and starts the
            // teardown there.
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Screenshots are taken outside the lock, so the SDL thread is held up only for the append.
// Ownership of the surfaces passes to mPending with the copied pointers. The event is pushed after
// the append, so whoever receives it finds the pictures there.
void Viewer::HandOverChanges() {
    std::vector<Picture> pictures;
    for (RECT const& area : automation::ChangedMonitorAreas(0)) {
        pictures.push_back(Picture{area, automation::Screenshot(area)});
    }
    if (pictures.empty()) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mPending.insert(mPending.end(), pictures.begin(), pictures.end());
    }
    SDL_Event event{};
    event.type = mPicturesEvent;
    SDL_PushEvent(&event);
}

void Viewer::OnDesktop(std::function<void()> const& action) {
    HWND bridge;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        bridge = mBridge;
    }
    if (bridge != nullptr) {
        // SendMessageW blocks until BridgeProc has run the closure, so passing the address of the
        // caller's action is enough and no copy is needed.
        SendMessageW(bridge, kRunMessage, 0, reinterpret_cast<LPARAM>(&action));
    }
}

// --- SDL thread -----------------------------------------------------------------------------

bool Viewer::HasPendingPictures() {
    std::lock_guard<std::mutex> lock(mMutex);
    return !mPending.empty();
}

// Takes the whole queue in one swap. If three hand-overs are waiting, the first event shows them
// together, and the other two find an empty queue and update nothing.
void Viewer::ShowPictures() {
    std::vector<Picture> pictures;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        pictures.swap(mPending);
    }
    SDL_Surface* const target = SDL_GetWindowSurface(mWindow);
    std::vector<SDL_Rect> rects;
    for (Picture const& p : pictures) {
        // Cairo requires a flush before its pixels are read directly. The SDL surface made below
        // borrows those pixels, so it is freed before the cairo surface that owns them.
        cairo_surface_flush(p.surface);
        int const w = cairo_image_surface_get_width(p.surface);
        int const h = cairo_image_surface_get_height(p.surface);
        SDL_Surface* const source = SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(p.surface), w, h, 32,
            cairo_image_surface_get_stride(p.surface), SDL_PIXELFORMAT_ARGB8888);
        if (target != nullptr && source != nullptr) {
            // SDL blends surfaces that have an alpha channel by default; the pixels must replace
            // what the window showed before.
            SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
            SDL_Rect const place{static_cast<int>(p.area.left), static_cast<int>(p.area.top), w, h};
            SDL_Rect clipped = place;  // the blit writes back the part it copied
            SDL_BlitSurface(source, nullptr, target, &clipped);
            rects.push_back(place);
            mPixelsShown += static_cast<long>(w) * h;
        }
        SDL_FreeSurface(source);
        cairo_surface_destroy(p.surface);
    }
    if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(mWindow, rects.data(), static_cast<int>(rects.size()));
        // Counts window updates rather than pictures: a batch of three areas adds one here, while
        // mPixelsShown grows by the size of each, such as 5000 for 100x50.
        ++mPicturesShown;
    }
}

void Viewer::HandleEvent(SDL_Event const& event) {
    // The event number is assigned at run time, so it can't be a case label in the switch.
    if (event.type == mPicturesEvent) {
        ShowPictures();
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            mDone = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                mDone = true;
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                SDL_UpdateWindowSurface(mWindow);
            }
            break;
        case SDL_MOUSEMOTION:
            automation::MoveMouse(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Moves the pointer first, so that the press or release lands where SDL reports it.
            automation::MoveMouse(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                automation::MouseDown(ButtonOf(event.button.button));
            } else {
                automation::MouseUp(ButtonOf(event.button.button));
            }
            break;
        case SDL_MOUSEWHEEL:
            // SDL counts wheel notches and Win32 counts WHEEL_DELTA (120) units, so two notches
            // become 240.
            automation::Wheel(event.wheel.y * WHEEL_DELTA);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (UINT const vk = VirtualKeyForScancode(event.key.keysym.scancode)) {
                if (event.type == SDL_KEYDOWN) {
                    automation::KeyDown(vk);
                } else {
                    automation::KeyUp(vk);
                }
            }
            break;
        case SDL_TEXTINPUT: {
            // Keys type US-layout characters; other characters arrive only as text.
            std::u16string text;
            for (unsigned char const* p = reinterpret_cast<unsigned char const*>(event.text.text);
                 *p != 0;) {
                char32_t c = *p;
                // The lead byte of a UTF-8 sequence tells how many bytes follow, and the mask
                // keeps its payload bits. For C3 A9, extra is 1 and c starts as 3; the next byte
                // makes it (3 << 6) | 0x29 = 0xE9. The inner loop also stops at the terminating
                // zero, so a cut-off sequence doesn't read past the end.
                int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
                c &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
                ++p;
                for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) {
                    c = (c << 6) | (*p & 0x3F);
                }
                // The key events have already typed ASCII, so adding it here would double it. A
                // stray continuation byte is masked below 0x80 and dropped here too.
                if (c < 0x80) {
                    continue;
                }
                if (c >= 0x10000) {
                    // Beyond 16 bits a character needs a surrogate pair: 0x1F600 leaves 0xF600,
                    // which gives 0xD83D and 0xDE00.
                    text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
                    text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
                } else {
                    text += static_cast<char16_t>(c);
                }
            }
            if (!text.empty()) {
                automation::TypeText(text);
            }
            break;
        }
        default:
            break;
    }
    if (mDone) {
        // Closing the window closes the host, as its own close box would.
        HWND bridge;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            bridge = mBridge;
        }
        // The bridge is null when the desktop thread ended first and pushed the SDL_QUIT itself;
        // then there is nothing left to stop.
        if (bridge != nullptr) {
            PostMessageW(bridge, kQuitMessage, 0, 0);
        }
    }
}

// Only the first event is waited for; the rest are polled, so a burst is handled in one call. Both
// loops stop at mDone, leaving later events unhandled.
bool Viewer::ProcessEvents(int timeoutMs) {
    SDL_Event event;
    if (!mDone && SDL_WaitEventTimeout(&event, timeoutMs) != 0) {
        HandleEvent(event);
    }
    while (!mDone && SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    return !mDone;
}

// The 100 ms is only the longest idle wait, as an arriving event wakes the call at once.
void Viewer::Run() {
    while (ProcessEvents(100)) {
    }
}

}  // namespace viewer
