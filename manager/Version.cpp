/*
 * Joins the version number and name with a dot and converts the UTF-8 text to UTF-16.
 */
#include "manager/Version.h"

namespace moxworkspace::config {

namespace {
constexpr char const* kVersionNumber = "2.0.0";
constexpr char const* kVersionName = "Tarsel";
}  // namespace

moxcore::UTF16String GetVersionString() {
    return moxcore::UTF8to16(moxcore::UTF8String(kVersionNumber) + "." + kVersionName);
}

}  // namespace moxworkspace::config
