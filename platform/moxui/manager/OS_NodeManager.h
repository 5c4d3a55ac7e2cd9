#pragma once

// The Windows node manager: node timers on a hidden window's Win32 timers, the input capture
// on the Win32 mouse capture, keyboard focus on the focused native window.
#include "platform/moxui/manager/OS_ResourceManager.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "platform/win32/WinTypes.h"

namespace moxui::ui {

class OS_NodeManager : public UI_NodeManager {
public:
    OS_NodeManager();
    ~OS_NodeManager() override;

    bool IsApplicationFrontmost() const override;
    ResourceManager* GetResourceManager() const override { return &mResources; }
    HWND GetTimerWindow() const { return mTimerWindow; }

protected:
    void StartPlatformTimer(long id, unsigned milliseconds) override;
    void StopPlatformTimer(long id) override;
    void BeginPlatformCapture(UI_Node* node) override;
    void EndPlatformCapture() override;
    void FocusPlatformWindow(UI_Node* leaf) override;

private:
    static LRESULT CALLBACK TimerWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND EnsureTimerWindow();

    HWND mTimerWindow = nullptr;
    HWND mCaptureWindow = nullptr;
    mutable OS_ResourceManager mResources;
};

}  // namespace moxui::ui
