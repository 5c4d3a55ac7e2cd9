#pragma once

// Writes numbered pictures of an area of the virtual desktop, one per step of a story:
// <folder>/<prefix>-1-<name>.png, <prefix>-2-<name>.png, ...
#include <string>

#include "platform/win32/WinTypes.h"

namespace showcase {

class StoryRecorder {
public:
    StoryRecorder(std::string folder, std::string prefix, RECT area);

    // Lets the desktop settle, then writes the next picture; false when it cannot be written.
    bool Shoot(std::string const& name);
    int Count() const { return mCount; }

private:
    std::string mFolder;
    std::string mPrefix;
    RECT mArea;
    int mCount = 0;
};

}  // namespace showcase
