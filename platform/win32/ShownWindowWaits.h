#pragma once

// Runs the automation actions that wait for a new window to be shown (OnNextWindowShown).
namespace win32 {

class ShownWindowWaits {
public:
    // Called by the message calls of a thread before they take a message: runs, without the
    // desktop's lock, the first waiting action of this thread whose window is now shown.
    static void RunDue();
};

}  // namespace win32
