#pragma once

// UTF-16 window and menu text as the UTF-8 that cairo's text calls take.
#include <string>

namespace win32 {

// Unpaired surrogates become U+FFFD, so the result is always valid UTF-8.
std::string Utf8(std::u16string const& text);

}  // namespace win32
