#pragma once

// The Windows resource manager: resources of a module instance and the resource cursors as
// system cursors.
#include "platform/moxui/manager/ResourceManager.h"
#include "platform/win32/WinTypes.h"

namespace moxui::ui {

class OS_ResourceManager : public ResourceManager {
public:
    explicit OS_ResourceManager(HINSTANCE instance = nullptr) : mInstance(instance) {}

    HINSTANCE GetInstance() const { return mInstance; }
    void SetCursor(long cursorID) const override;
    // The platform cursor that a resource cursor number shows.
    static HCURSOR GetCursorHandle(long cursorID);

private:
    HINSTANCE mInstance;
};

}  // namespace moxui::ui
