// Thread and process identity, the tick count and the last error.
#include "platform/win32/VirtualDesktop.h"
#include "platform/win32/WinBase.h"

namespace {

thread_local DWORD tLastError = 0;

}  // namespace

DWORD WINAPI GetCurrentThreadId() {
    return win32::VirtualDesktop::CurrentThreadId();
}

DWORD WINAPI GetCurrentProcessId() {
    return win32::VirtualDesktop::kProcessId;
}

DWORD WINAPI GetTickCount() {
    win32::VirtualDesktop& d = win32::VirtualDesktop::Instance();
    win32::Lock lock = d.Acquire();
    return static_cast<DWORD>(d.Now());
}

DWORD WINAPI GetLastError() {
    return tLastError;
}

void WINAPI SetLastError(DWORD error) {
    tLastError = error;
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName) {
    // The process image; other modules are not loaded in the virtual desktop.
    if (moduleName) {
        SetLastError(126);  // ERROR_MOD_NOT_FOUND
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x400000));
}
