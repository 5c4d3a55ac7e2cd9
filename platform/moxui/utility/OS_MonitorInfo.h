#pragma once

// The monitors as Win32 reports them; the primary monitor first, the others in the order the
// system lists them.
#include "platform/moxui/utility/MonitorInfo.h"

namespace moxui::ui {

class OS_MonitorInfo : public MonitorInfo {
public:
    OS_MonitorInfo() { Update(); }
    void Update() override;
};

}  // namespace moxui::ui
