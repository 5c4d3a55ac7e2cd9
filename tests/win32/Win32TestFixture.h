/*
 * Gives a Win32 test its simulated user and its recording windows, plus short ways to create
 * top-level and child windows. Setup resets the desktop before the window class exists; teardown
 * destroys the recorder first and then pumps.
 */
#pragma once

// Each test starts from an empty desktop, with the recording window class and simulated input.
#include <gtest/gtest.h>

#include <vector>

#include "tests/win32/TestWindows.h"

class Win32Test : public ::testing::Test {
protected:
    void SetUp() override {
        mInput = MakeSimulatedInput();
        mInput->Reset();
        mWindows = std::make_unique<TestWindows>();
    }
    void TearDown() override {
        mWindows.reset();
        mInput->Pump();
    }

    // Takes a size where RECT holds edges: Rect(10, 120, 50, 50) is {10, 120, 60, 170}.
    static RECT Rect(LONG left, LONG top, LONG width, LONG height) {
        return RECT{left, top, left + width, top + height};
    }
    HWND TopLevel(RECT rect, DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0,
                  HWND owner = nullptr) {
        return mWindows->Create(exStyle, style, rect, owner);
    }
    HWND Child(HWND parent, RECT rect, DWORD style = WS_CHILD | WS_VISIBLE) {
        return mWindows->Create(0, style, rect, parent);
    }
    // Validates in WM_PAINT and records the paint rectangles.
    void RecordPaints(HWND h, std::vector<RECT>* paints) {
        // A window has one handler at a time, so this replaces an earlier one; messages other than
        // WM_PAINT are left unanswered.
        mWindows->SetHandler(h, [paints](HWND hwnd, UINT m, WPARAM, LPARAM, LRESULT* r) {
            if (m != WM_PAINT) {
                return false;
            }
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            paints->push_back(ps.rcPaint);
            EndPaint(hwnd, &ps);
            *r = 0;
            return true;
        });
    }

    std::unique_ptr<SimulatedInput> mInput;
    std::unique_ptr<TestWindows> mWindows;
};
