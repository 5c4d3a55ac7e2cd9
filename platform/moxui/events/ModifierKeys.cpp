/*
 * Builds the modifier flags from the platform's key state, numbering them by bit position: 4
 * stands for kModAlt, 0x10.
 */
#include "platform/moxui/events/ModifierKeys.h"

#include "platform/win32/Windows.h"

namespace moxui::ui {

ModifierFlags GetCurrentModKeys() {
    auto down = [](int vk) { return (GetKeyState(vk) & 0x8000) != 0; };
    ModifierFlags mods;
    mods.Set(0, down(VK_SHIFT));
    mods.Set(1, down(VK_LWIN) || down(VK_RWIN));
    mods.Set(2, down(VK_CONTROL));
    // The low bit is the toggle state, so this reports Caps Lock being on, not held.
    mods.Set(3, (GetKeyState(VK_CAPITAL) & 1) != 0);
    mods.Set(4, down(VK_MENU));
    return mods;
}

bool AreModKeysDown(unsigned char mask) {
    return GetCurrentModKeys().HasAll(mask);
}

}  // namespace moxui::ui
