#pragma once

// The toolkit's numbered theme colours. Each number paints one kind of thing; the colour
// follows the theme's brightness (a light and a dark variant). Numbers without a name below
// give the neutral panel grey of kColorPanelBackground. The numbers are part of the toolkit's
// interface and never change; the names say what each number paints.
#include "platform/moxui/drawing/ColorRGBA.h"

namespace moxui::ui {

// Window background and frame borders: the empty area of a window, the strips around frames,
// splitters.
constexpr int kColorWindowBackground = 0;
// Panel and dialog background (also gripper faces).
constexpr int kColorPanelBackground = 1;
constexpr int kColorPanelText = 2;
constexpr int kColorDisabledText = 3;
// Control face: buttons, tabs at rest.
constexpr int kColorControlFace = 4;
constexpr int kColorControlFacePressed = 5;
constexpr int kColorControlOutline = 6;
constexpr int kColorSelectionBackground = 7;
constexpr int kColorSelectionText = 8;
constexpr int kColorEditBackground = 9;
// Keyboard-focus line around the focused frame or control.
constexpr int kColorFocusLine = 14;
constexpr int kColorMenuOutline = 36;
constexpr int kColorToolBarTop = 55;
constexpr int kColorToolBarBottom = 56;
// Top of the tool group gradient; also the popup menu row under the pointer.
constexpr int kColorToolGroupTop = 57;
// Bottom of the tool group gradient; also a popup menu row at rest.
constexpr int kColorToolGroupBottom = 58;

// The colour of theme colour number `index` in the current theme.
drawbot::ColorRGBA GetColor(int index);

}  // namespace moxui::ui
