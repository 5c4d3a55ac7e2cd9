// Restoring the main window's placement from any bytes. A state that is refused changes
// nothing; one that is taken leaves the window shown, neither hidden nor minimised, with a
// sound split tree. A floating window refuses every state. Each input starts from the
// placement the window had at the start.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzWorkspace.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropListXML.h"

using moxfuzz::FuzzCheck;
using moxfuzz::FuzzWorkspace;
using moxworkspace::workspace::TopLevelWindow;

namespace {

// The constructor body runs once the workspace exists and before an input can move the window, so
// startState holds the placement that each taken state is followed by.
struct Host {
    FuzzWorkspace workspace;
    moxcore::PropList startState;
    Host() { workspace.Main()->SaveWindowStateData(startState); }
};

Host& TheHost() {
    static Host* host = new Host();
    return *host;
}

struct Placement {
    WINDOWPLACEMENT placement{};
    RECT rect{};
    bool visible = false;

    explicit Placement(HWND hwnd) {
        // GetWindowPlacement needs the length set before the call.
        placement.length = sizeof(placement);
        GetWindowPlacement(hwnd, &placement);
        GetWindowRect(hwnd, &rect);
        visible = IsWindowVisible(hwnd) != FALSE;
    }
    // Comparing bytes works because both structures hold only plain integers and start zeroed. The
    // flags, show command and minimised and maximised positions must match too, not just the
    // current rectangle.
    bool operator==(Placement const& other) const {
        return std::memcmp(&placement, &other.placement, sizeof(placement)) == 0 &&
               std::memcmp(&rect, &other.rect, sizeof(rect)) == 0 && visible == other.visible;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    Host& host = TheHost();
    moxcore::PropList list;
    try {
        moxcore::proplist::utils::ReadPropList(
            moxcore::UTF8String(reinterpret_cast<char const*>(data), size), list);
    } catch (moxcore::Error const&) {
        // No window has been touched yet, so there is nothing to put back.
        return 0;
    }
    TopLevelWindow* const main = host.workspace.Main();
    HWND const hwnd = main->GetPlatformWindow(false);
    std::vector<TopLevelWindow*> const windows = host.workspace.Get().GetTopLevelWindows();
    for (TopLevelWindow* window : windows) {
        if (window != main) {
            HWND const floating = window->GetPlatformWindow(false);
            Placement const before(floating);
            FuzzCheck::That(!window->RestoreWindowStateData(list),
                            "a floating window took a placement");
            FuzzCheck::That(Placement(floating) == before, "a floating window's refusal moved it");
        }
    }
    Placement const before(hwnd);
    bool const taken = main->RestoreWindowStateData(list);
    // Messages left by the restore are handled before the window is looked at, so their effects
    // count for a refused state as well.
    win32::automation::PumpUntilIdle();
    if (!taken) {
        FuzzCheck::That(Placement(hwnd) == before, "a refused placement changed the window");
        // The start placement need not be restored here, as the check has just found the window
        // unchanged.
        return 0;
    }
    // IsWindowVisible is also true for a minimised window, so IsIconic is asked separately.
    FuzzCheck::That(IsWindowVisible(hwnd) != FALSE && IsIconic(hwnd) == FALSE,
                    "a placement left the main window hidden or minimised");
    std::string const faults = host.workspace.StructureFaults();
    FuzzCheck::That(faults.empty(), "a placement left a faulty tree", faults);
    // This is both a check and the reset for the next input.
    FuzzCheck::That(main->RestoreWindowStateData(host.startState),
                    "the start placement is refused");
    win32::automation::PumpUntilIdle();
    return 0;
}
