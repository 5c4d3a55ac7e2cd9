#pragma once

// The font menus and menu bars draw their item texts in, and how wide a text is in it.
#include <cairo.h>

#include <string>

namespace win32 {

// Sets the menu font on `cr`.
void SelectMenuFont(cairo_t* cr);
// The width of `text` in the menu font.
double MenuTextWidth(std::u16string const& text);

}  // namespace win32
