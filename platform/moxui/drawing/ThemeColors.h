#pragma once

// The toolkit's numbered theme colours. Each number paints one kind of thing; the colour
// follows the theme's brightness (a light and a dark variant). Numbers without a use below
// give the neutral panel grey of colour 1.
//
//   0  window background and frame borders: the empty area of a window, the strips around
//      frames, splitters
//   1  panel and dialog background (also gripper faces)
//   2  text on panels
//   3  disabled text
//   4  control face (buttons, tabs at rest)
//   5  control face pressed
//   6  control outline
//   7  selection background
//   8  selection text
//   9  edit-field background
//   14 keyboard-focus line around the focused frame
//   36 outline of popup menus
//   55 top of the tool bar gradient
//   56 bottom of the tool bar gradient
//   57 top of the tool group gradient; popup menu row under the pointer
//   58 bottom of the tool group gradient; popup menu row at rest
#include "platform/moxui/drawing/ColorRGBA.h"

namespace moxui::ui {

drawbot::ColorRGBA GetColor(int index);

}  // namespace moxui::ui
