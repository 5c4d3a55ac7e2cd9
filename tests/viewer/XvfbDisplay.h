#pragma once

// A private X display for one test: Xvfb on a display number it picks itself, made the
// process's DISPLAY while it lives and stopped at the end.
#include <string>

#include <sys/types.h>

class XvfbDisplay {
public:
    XvfbDisplay(int width, int height);
    ~XvfbDisplay();
    XvfbDisplay(XvfbDisplay const&) = delete;
    XvfbDisplay& operator=(XvfbDisplay const&) = delete;

    bool IsRunning() const { return mPid > 0 && !mName.empty(); }
    std::string const& Name() const { return mName; }

private:
    pid_t mPid = -1;
    std::string mName;
};
