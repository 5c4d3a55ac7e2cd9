/*
 * Saves numbered screenshots of one fixed screen area, letting pending messages run out before
 * each so that unfinished painting is not caught.
 */
#include "examples/workspace/StoryRecorder.h"

#include <iostream>

#include "platform/win32/Automation.h"

namespace showcase {

StoryRecorder::StoryRecorder(std::string folder, std::string prefix, RECT area)
    : mFolder(std::move(folder)), mPrefix(std::move(prefix)), mArea(area) {}

bool StoryRecorder::Shoot(std::string const& name) {
    win32::automation::PumpUntilIdle();
    // The count rises before the write, so numbering starts at 1 and a failed write still uses up
    // its number.
    std::string const path =
        mFolder + "/" + mPrefix + "-" + std::to_string(++mCount) + "-" + name + ".png";
    if (!win32::automation::SaveScreenshotPNG(mArea, path)) {
        std::cerr << "cannot write " << path << std::endl;
        return false;
    }
    std::cout << "wrote " << path << std::endl;
    return true;
}

}  // namespace showcase
