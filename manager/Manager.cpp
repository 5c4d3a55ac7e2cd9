/*
 * Supplies the storage that ManagerBase asks for through its virtual hooks, using property-list
 * files. Scanning a folder turns a compatible, named file into an entry that holds its path; the
 * contents are loaded again when the workspace is shown. A new entry first claims an empty file,
 * and a separate write then fills it from the live workspace. The settings file is read and
 * replaced whole, and one that cannot be loaded is moved aside so that the manager carries on as
 * if there were none.
 */
#include "manager/Manager.h"

#include <filesystem>
#include <system_error>

#include "manager/ManagerEntryImplData.h"
#include "persistence/WorkspaceDefinition.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/FileUtils.h"
#include "platform/moxcore/PropListXML.h"
#include "platform/moxcore/Trace.h"
#include "workspace/CheckedCast.h"

namespace moxworkspace::workspace {

using moxcore::FileUtils;
using moxcore::PropList;
using moxcore::UTF16String;
namespace proputils = moxcore::proplist::utils;

namespace {

constexpr char16_t const* kFilePrefix = u"UserWorkspace";
constexpr char16_t const* kFileExtension = u".xml";

// The downcast holds because the entries come from ReadDirectory and NewEntryIn, and both make a
// ManagerEntryImplData.
UTF16String const& PathOf(ManagerBase::WorkspaceEntryImplData* entry) {
    return CheckedCast<ManagerEntryImplData>(entry)->filePath;
}

}  // namespace

// Stores the paths and touches no file; reading starts when ManagerBase::Initialize calls the
// hooks.
Manager::Manager(Workspace& workspace, UTF16String const& savedDirectory,
                 UTF16String const& archivedDirectory, UTF16String const& settingsFile,
                 BuiltInWorkspaceProviderBase* provider, bool sizeMainFrame)
    : ManagerBase(workspace, provider, sizeMainFrame),
      mPaths{savedDirectory, archivedDirectory, settingsFile} {}

Manager::~Manager() = default;

UTF16String Manager::BadSettingsFile(UTF16String const& settingsFile) {
    return settingsFile + u".bad";
}

void Manager::ReadDirectory(UTF16String const& directory, EntryMap& list) {
    for (UTF16String const& path : FileUtils::ContainedFiles(directory)) {
        PropList stored;
        try {
            proputils::LoadPropList(path, stored);
        } catch (moxcore::Error const&) {
            continue;  // not a property list: not a workspace
        }
        if (!IsCompatibleVersion(stored)) {
            continue;
        }
        UTF16String const userName = GetWorkspaceUserName(stored);
        if (userName.empty()) {
            continue;
        }
        auto entry = std::make_unique<ManagerEntryImplData>(path);
        // Two files may carry the same user name: the one read later takes the slot and the
        // earlier entry is freed, while its file stays on disk. A fresh slot is null, and deleting
        // null does nothing.
        WorkspaceEntryImplData*& slot = list[userName];
        delete slot;
        slot = entry.release();
    }
}

void Manager::ReadWorkspaceEntries(EntryMap& savedList, EntryMap& archivedList) {
    ReadDirectory(mPaths.savedDirectory, savedList);
    ReadDirectory(mPaths.archivedDirectory, archivedList);
}

std::unique_ptr<ManagerBase::WorkspaceEntryImplData> Manager::NewEntryIn(
    UTF16String const& directory) {
    // The file is created at once, still empty, so that its name is taken before the next call
    // looks for a free one. A null result makes NewWrittenEntry raise its error.
    UTF16String const path = FileUtils::UniqueFileName(directory, kFilePrefix, kFileExtension);
    if (!FileUtils::CreateNewFile(path)) {
        return nullptr;
    }
    return std::make_unique<ManagerEntryImplData>(path);
}

std::unique_ptr<ManagerBase::WorkspaceEntryImplData> Manager::NewWorkspaceEntry(
    UTF16String const&) {
    return NewEntryIn(mPaths.savedDirectory);
}

std::unique_ptr<ManagerBase::WorkspaceEntryImplData> Manager::NewArchivedWorkspaceEntry(
    UTF16String const&) {
    return NewEntryIn(mPaths.archivedDirectory);
}

void Manager::WriteWorkspaceEntry(UTF16String const& name, WorkspaceEntryImplData* entry) {
    UTF16String const& path = PathOf(entry);
    PropList list;
    // Qualified because inside this class the plain name finds the member
    // ManagerBase::SaveWorkspace, which hides the free function that fills the list.
    moxworkspace::workspace::SaveWorkspace(GetWorkspace(), list, name);
    // Replaced in one step: until the new text is complete the old file stays as it was.
    proputils::SavePropList(path, list);
}

bool Manager::DeleteWorkspaceEntry(UTF16String const&, WorkspaceEntryImplData* entry) {
    return FileUtils::RemoveFile(PathOf(entry));
}

void Manager::ReadWorkspaceEntry(UTF16String const&, WorkspaceEntryImplData* entry,
                                 PropList& list) {
    proputils::LoadPropList(PathOf(entry), list);
}

// False means there are no usable settings: Initialize then takes the names from the provider, and
// FlushManagerSettings starts from an empty list.
bool Manager::ReadManagerSettings(PropList& list) {
    if (!FileUtils::FileExists(mPaths.settingsFile)) {
        return false;
    }
    try {
        proputils::LoadPropList(mPaths.settingsFile, list);
    } catch (moxcore::Error const& error) {
        // An unreadable settings file is kept aside for inspection and treated as absent.
        UTF16String const bad = BadSettingsFile(mPaths.settingsFile);
        // This overload reports failure through the code instead of throwing, so a failed rename
        // is traced and the caller still gets false.
        std::error_code failed;
        std::filesystem::rename(FileUtils::ToPath(mPaths.settingsFile), FileUtils::ToPath(bad),
                                failed);
        moxcore::Trace(moxcore::UTF8String("Workspaces Manager: unreadable settings file ") +
                       moxcore::UTF16to8(mPaths.settingsFile) + " (" + error.what() + "), " +
                       (failed ? "could not set it aside: " + failed.message()
                               : "set aside as " + moxcore::UTF16to8(bad)));
        return false;
    }
    return true;
}

void Manager::WriteManagerSettings(PropList const& list) {
    // Replaced in one step, like the workspace files.
    proputils::SavePropList(mPaths.settingsFile, list);
}

bool Manager::DeleteManagerSettings() {
    if (!FileUtils::FileExists(mPaths.settingsFile)) {
        return false;
    }
    return FileUtils::RemoveFile(mPaths.settingsFile);
}

}  // namespace moxworkspace::workspace
