// SimulatedInput over the virtual desktop's automation API.
#include "platform/win32/Automation.h"
#include "tests/win32/SimulatedInput.h"

namespace {

namespace automation = win32::automation;

// Forwards each input request to the matching automation call, so tests written against
// SimulatedInput can drive the virtual desktop. The adapter keeps no state of its own, and tests
// obtain it as the abstract type through the factory at the end.
automation::MouseButton ToAutomation(SimulatedInput::Button b) {
    switch (b) {
        case SimulatedInput::Button::Right:
            return automation::MouseButton::Right;
        case SimulatedInput::Button::Middle:
            return automation::MouseButton::Middle;
        // Left shares the default branch, so every value yields a button and the function cannot
        // run off its end.
        default:
            return automation::MouseButton::Left;
    }
}

class AutomationInput : public SimulatedInput {
public:
    void Reset() override { automation::Reset(); }
    void MoveTo(LONG x, LONG y) override { automation::MoveMouse(x, y); }
    void Press(Button button) override { automation::MouseDown(ToAutomation(button)); }
    void Release(Button button) override { automation::MouseUp(ToAutomation(button)); }
    void KeyDown(UINT vk) override { automation::KeyDown(vk); }
    void KeyUp(UINT vk) override { automation::KeyUp(vk); }
    void Pump() override { automation::PumpUntilIdle(); }
    void AdvanceTime(DWORD ms) override { automation::AdvanceClock(ms); }
    void WhenMenuShown(std::function<void()> action) override {
        // The action is captured by copy because it runs later, after this call has returned; the
        // window and menu handles are dropped.
        automation::OnNextMenu([action](HWND, HMENU) { action(); });
    }
    DWORD SwitchToOtherApplication() override {
        automation::ActivateOtherApplication();
        return automation::OtherApplicationThreadId();
    }
};

}  // namespace

// Stands outside the unnamed namespace so that other source files can link to it, while the class
// stays hidden. The caller owns the result.
std::unique_ptr<SimulatedInput> MakeSimulatedInput() {
    return std::make_unique<AutomationInput>();
}
