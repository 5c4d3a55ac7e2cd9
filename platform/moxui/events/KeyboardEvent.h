#pragma once

// A keyboard event: a key going down or up, or a character typed.
//   IsActionKeyDown  the key was pressed (repeats while held)
//   IsActionKeyUp    the key was released
//   IsActionChar     a character was typed (GetCharacter)
// GetOSKeyCode is the platform's virtual key (27 is Escape); GetKeyboardCode the toolkit's
// code of KeyboardCode.h.
#include "platform/moxui/events/KeyboardCode.h"
#include "platform/moxui/events/ModifierKeys.h"

namespace moxui::ui {

class KeyboardEvent {
public:
    enum Action { kKeyDown = 0, kKeyUp = 1, kChar = 2 };

    KeyboardEvent() = default;
    KeyboardEvent(int action, unsigned osKeyCode, KeyboardCode code, ModifierFlags modKeys,
                  char16_t character = 0, bool isRepeat = false)
        : mAction(action),
          mOSKeyCode(osKeyCode),
          mCode(code),
          mModKeys(modKeys),
          mCharacter(character),
          mIsRepeat(isRepeat) {}

    int GetAction() const { return mAction; }
    bool IsActionKeyDown() const { return mAction == kKeyDown; }
    bool IsActionKeyUp() const { return mAction == kKeyUp; }
    bool IsActionChar() const { return mAction == kChar; }
    unsigned GetOSKeyCode() const { return mOSKeyCode; }
    KeyboardCode GetKeyboardCode() const { return mCode; }
    bool CompareCode(KeyboardCode code) const { return mCode == code; }
    ModifierFlags GetModKey() const { return mModKeys; }
    char16_t GetCharacter() const { return mCharacter; }
    bool IsRepeat() const { return mIsRepeat; }

private:
    int mAction = kKeyDown;
    unsigned mOSKeyCode = 0;
    KeyboardCode mCode = KeyboardCode::kKeyNone;
    ModifierFlags mModKeys;
    char16_t mCharacter = 0;
    bool mIsRepeat = false;
};

}  // namespace moxui::ui
