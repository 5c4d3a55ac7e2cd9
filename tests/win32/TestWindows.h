#pragma once

// A window class for tests whose procedure records every message and lets a test answer
// messages of one window with its own handler.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "tests/win32/SimulatedInput.h"

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class TestWindows {
public:
    // A handler returns true when it answered the message (result in *result).
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT* result)>;

    TestWindows();
    ~TestWindows();

    static TestWindows& Current();
    // Class names registered by the constructor: plain, with CS_DBLCLKS.
    static LPCWSTR ClassName() { return W32TEXT("MoxTestWindow"); }
    static LPCWSTR DoubleClickClassName() { return W32TEXT("MoxTestWindowDbl"); }

    HWND Create(DWORD exStyle, DWORD style, RECT rect, HWND parent = nullptr,
                LPCWSTR className = nullptr);
    void SetHandler(HWND hwnd, Handler handler) { mHandlers[hwnd] = std::move(handler); }

    std::vector<LoggedMessage> const& Log() const { return mLog; }
    void ClearLog() { mLog.clear(); }
    // The logged messages among `interesting`, in order, as (window, message) pairs.
    std::vector<std::pair<HWND, UINT>> Sequence(std::vector<UINT> const& interesting) const;
    std::vector<LoggedMessage> Messages(UINT message, HWND hwnd = nullptr) const;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    std::vector<LoggedMessage> mLog;
    std::map<HWND, Handler> mHandlers;
    std::vector<HWND> mCreated;
};
