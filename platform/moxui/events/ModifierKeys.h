#pragma once

// Modifier-key flags, as events and GetCurrentModKeys report them (a Flags<unsigned char>):
//
//   0x01 Shift
//   0x02 Windows key
//   0x04 Control: while dragging a tab or frame, detaches it (no docking)
//   0x08 Caps Lock is on
//   0x10 Alt: inverts splitter snapping while dragging; an Alt-click on a grouped tool button
//        steps to its next tool
#include "platform/moxcore/Flags.h"

namespace moxui::ui {

using ModifierFlags = moxcore::Flags<unsigned char>;

constexpr unsigned char kModShift = 0x01;
constexpr unsigned char kModWindows = 0x02;
constexpr unsigned char kModControl = 0x04;
constexpr unsigned char kModCapsLock = 0x08;
constexpr unsigned char kModAlt = 0x10;

// The modifier keys held now, read from the platform's key state.
ModifierFlags GetCurrentModKeys();
// True when every key of `mask` is held now (other keys may be held too).
bool AreModKeysDown(unsigned char mask);

}  // namespace moxui::ui
