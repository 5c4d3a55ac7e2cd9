#pragma once

// The toolkit's key codes, independent of the platform's virtual keys:
//
//   0 kKeyNone (a key without a code of its own; see KeyboardEvent::GetOSKeyCode)
//   1 Backspace   2 Tab        3 Escape      4 Return      5 Enter (numeric keypad)
//   6 Space       7 Delete     8 Insert      9 Home        10 End
//   11 Page Up    12 Page Down 13-24 F1 to F12
//   25-34 digits 0 to 9        35 Shift      36 Control    37 Alt
//   42 Left arrow 43 Right arrow 44 Up arrow 45 Down arrow
//   46-71 letters A to Z
//
// Return and keypad Enter are both "submit" keys; Up and Down step through histories.

namespace moxui::ui {

enum class KeyboardCode : int {
    kKeyNone = 0,
    kKeyBackspace = 1,
    kKeyTab = 2,
    kKeyEscape = 3,
    kKeyReturn = 4,
    kKeyEnter = 5,
    kKeySpace = 6,
    kKeyDelete = 7,
    kKeyInsert = 8,
    kKeyHome = 9,
    kKeyEnd = 10,
    kKeyPageUp = 11,
    kKeyPageDown = 12,
    kKeyF1 = 13,  // F1 to F12 are 13 to 24
    kKey0 = 25,   // digits 0 to 9 are 25 to 34
    kKeyShift = 35,
    kKeyControl = 36,
    kKeyAlt = 37,
    kKeyLeft = 42,
    kKeyRight = 43,
    kKeyUp = 44,
    kKeyDown = 45,
    kKeyA = 46,  // letters A to Z are 46 to 71
};

// The code of a platform virtual key; `extended` tells keypad Enter from Return.
KeyboardCode KeyboardCodeFromOSKey(unsigned osKey, bool extended);

}  // namespace moxui::ui
