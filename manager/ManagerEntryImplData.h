#pragma once

// A workspace stored as a file: the handle of the file-backed manager.
#include "manager/ManagerBase.h"

namespace moxworkspace::workspace {

class ManagerEntryImplData : public ManagerBase::WorkspaceEntryImplData {
public:
    explicit ManagerEntryImplData(moxcore::UTF16String filePath) : filePath(std::move(filePath)) {}

    // The full path of the workspace file.
    moxcore::UTF16String filePath;
};

}  // namespace moxworkspace::workspace
