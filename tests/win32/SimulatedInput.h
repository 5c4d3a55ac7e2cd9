#pragma once

// What the contract tests need beyond Win32 calls: a user at the mouse and keyboard, and a way to
// let time pass. One implementation drives the virtual desktop's automation API (linux/), the
// other a real desktop with SendInput (wine/), so the same contract cases check both.
#include <functional>
#include <memory>

#include "tests/win32/Win32Api.h"

class SimulatedInput {
public:
    enum class Button { Left, Right, Middle };
    virtual ~SimulatedInput() = default;

    // Starts each test from an empty desktop where the implementation can.
    virtual void Reset() = 0;
    virtual void MoveTo(LONG x, LONG y) = 0;
    virtual void Press(Button button = Button::Left) = 0;
    virtual void Release(Button button = Button::Left) = 0;
    virtual void KeyDown(UINT virtualKey) = 0;
    virtual void KeyUp(UINT virtualKey) = 0;
    // Delivers what the input so far caused: waits until it has arrived and runs the calling
    // thread's message loop until idle. A WM_QUIT stops it and stays queued.
    virtual void Pump() = 0;
    // Lets `milliseconds` pass (on the virtual clock, or in real time on a real desktop),
    // delivering timers and messages as they come.
    virtual void AdvanceTime(DWORD milliseconds) = 0;
    // Runs `action` once the next popup menu is on screen, inside its modal loop.
    virtual void WhenMenuShown(std::function<void()> action) = 0;
    // Moves activation to another application; returns the id of the thread that now has it.
    virtual DWORD SwitchToOtherApplication() = 0;

    void ClickAt(LONG x, LONG y, Button button = Button::Left) {
        MoveTo(x, y);
        Press(button);
        Release(button);
    }
    void KeyPress(UINT virtualKey) {
        KeyDown(virtualKey);
        KeyUp(virtualKey);
    }
};

std::unique_ptr<SimulatedInput> MakeSimulatedInput();
