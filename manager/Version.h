#pragma once

// The library's version.
#include "platform/moxcore/Strings.h"

namespace moxworkspace::config {

// "2.0.0.Tarsel".
moxcore::UTF16String GetVersionString();

}  // namespace moxworkspace::config
