/*
 * Translates platform virtual keys into the toolkit's codes: letters, digits and F1 to F12 by
 * their offset within a range, other keys one by one.
 */
#include "platform/moxui/events/KeyboardCode.h"

#include "platform/win32/WinUser.h"

namespace moxui::ui {

KeyboardCode KeyboardCodeFromOSKey(unsigned key, bool extended) {
    int const osKey = static_cast<int>(key);
    auto code = [](int c) { return static_cast<KeyboardCode>(c); };
    // Letter keys have the values of the capital letters, so 'C' gives 46 + 67 - 65 = 48. This
    // relies on the toolkit's codes staying consecutive, as do the two ranges below.
    if (osKey >= 'A' && osKey <= 'Z') {
        return code(static_cast<int>(KeyboardCode::kKeyA) + osKey - 'A');
    }
    // '7' gives 25 + 55 - 48 = 32. Numeric keypad digits have other virtual keys and end as
    // kKeyNone.
    if (osKey >= '0' && osKey <= '9') {
        return code(static_cast<int>(KeyboardCode::kKey0) + osKey - '0');
    }
    // F5 gives 13 + 4 = 17, while F13 and above fall through to kKeyNone.
    if (osKey >= VK_F1 && osKey <= VK_F12) {
        return code(static_cast<int>(KeyboardCode::kKeyF1) + osKey - VK_F1);
    }
    switch (osKey) {
        case VK_BACK:
            return KeyboardCode::kKeyBackspace;
        case VK_TAB:
            return KeyboardCode::kKeyTab;
        case VK_ESCAPE:
            return KeyboardCode::kKeyEscape;
        case VK_RETURN:
            // Both keys arrive as VK_RETURN, and only the extended flag tells them apart. No other
            // key looks at the flag.
            return extended ? KeyboardCode::kKeyEnter : KeyboardCode::kKeyReturn;
        case VK_SPACE:
            return KeyboardCode::kKeySpace;
        case VK_DELETE:
            return KeyboardCode::kKeyDelete;
        case VK_INSERT:
            return KeyboardCode::kKeyInsert;
        case VK_HOME:
            return KeyboardCode::kKeyHome;
        case VK_END:
            return KeyboardCode::kKeyEnd;
        case VK_PRIOR:
            return KeyboardCode::kKeyPageUp;
        case VK_NEXT:
            return KeyboardCode::kKeyPageDown;
        case VK_SHIFT:
            return KeyboardCode::kKeyShift;
        case VK_CONTROL:
            return KeyboardCode::kKeyControl;
        case VK_MENU:
            return KeyboardCode::kKeyAlt;
        case VK_LEFT:
            return KeyboardCode::kKeyLeft;
        case VK_RIGHT:
            return KeyboardCode::kKeyRight;
        case VK_UP:
            return KeyboardCode::kKeyUp;
        case VK_DOWN:
            return KeyboardCode::kKeyDown;
        default:
            return KeyboardCode::kKeyNone;
    }
}

}  // namespace moxui::ui
