/*
 * Registers two window classes that share one window procedure and keeps a log of the messages
 * reaching it. The procedure is static, so it finds the live object through gCurrent, which the
 * constructor sets and the destructor clears; only one object can be served at a time. Each
 * message is logged first, then offered to the window's handler, and goes to DefWindowProcW if the
 * handler declines it. Sequence and Messages read the log back in order of arrival.
 */
#include "tests/win32/TestWindows.h"

#include <algorithm>

namespace {

TestWindows* gCurrent = nullptr;

}  // namespace

TestWindows::TestWindows() {
    gCurrent = this;
    WNDCLASSW wc{};
    wc.lpfnWndProc = &TestWindows::Proc;
    wc.lpszClassName = ClassName();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = DoubleClickClassName();
    RegisterClassW(&wc);
}

// Newest windows go first, and IsWindow skips those a test or a parent's destruction already
// removed. Classes can be unregistered only once their windows are gone, and gCurrent is cleared
// last so that handlers still see the closing messages.
TestWindows::~TestWindows() {
    for (auto it = mCreated.rbegin(); it != mCreated.rend(); ++it) {
        if (IsWindow(*it)) {
            DestroyWindow(*it);
        }
    }
    UnregisterClassW(ClassName(), nullptr);
    UnregisterClassW(DoubleClickClassName(), nullptr);
    gCurrent = nullptr;
}

TestWindows& TestWindows::Current() {
    return *gCurrent;
}

HWND TestWindows::Create(DWORD exStyle, DWORD style, RECT rect, HWND parent, LPCWSTR className) {
    HWND h = CreateWindowExW(exStyle, className ? className : ClassName(), W32TEXT(""), style,
                             rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                             parent, nullptr, nullptr, nullptr);
    if (h) {
        mCreated.push_back(h);
    }
    return h;
}

std::vector<std::pair<HWND, UINT>> TestWindows::Sequence(
    std::vector<UINT> const& interesting) const {
    std::vector<std::pair<HWND, UINT>> out;
    for (LoggedMessage const& m : mLog) {
        if (std::find(interesting.begin(), interesting.end(), m.message) != interesting.end()) {
            out.emplace_back(m.hwnd, m.message);
        }
    }
    return out;
}

// A null hwnd matches every window.
std::vector<LoggedMessage> TestWindows::Messages(UINT message, HWND hwnd) const {
    std::vector<LoggedMessage> out;
    for (LoggedMessage const& m : mLog) {
        if (m.message == message && (!hwnd || m.hwnd == hwnd)) {
            out.push_back(m);
        }
    }
    return out;
}

LRESULT CALLBACK TestWindows::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (gCurrent) {
        gCurrent->mLog.push_back(LoggedMessage{hwnd, msg, wParam, lParam});
        auto it = gCurrent->mHandlers.find(hwnd);
        if (it != gCurrent->mHandlers.end()) {
            // Called through a copy, so the callable stays alive even if its map entry is replaced
            // or removed while it runs.
            Handler handler = it->second;
            LRESULT result = 0;
            if (handler(hwnd, msg, wParam, lParam, &result)) {
                return result;
            }
        }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
