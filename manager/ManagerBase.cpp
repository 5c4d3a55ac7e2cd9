/*
 * Keeps two maps from workspace name to stored entry, one of working copies and one of as-created
 * copies, and switches the live workspace between them. A null working entry stands for a built-in
 * without a stored copy; the first switch to it runs the provider's builder and writes one.
 * Initialize has to come first: the operations that name or list workspaces raise an error without
 * it. A switch saves the workspace being left, loads the new one, then sets the current name and
 * tells the registered menu helpers. Storage goes through virtual hooks, while the maps own their
 * entries as raw pointers.
 */
#include "manager/ManagerBase.h"

#include <algorithm>

#include "manager/BuiltInWorkspaceProviderBase.h"
#include "manager/ManagerErrors.h"
#include "manager/MenuHelperBase.h"
#include "persistence/WorkspaceBuilder.h"
#include "persistence/WorkspaceDefinition.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

using moxcore::PropList;
using moxcore::UTF16String;
namespace errors = managererrors;

namespace {

constexpr char const* kBuiltInsKey = "BuiltIns";
constexpr char const* kMainWndPosKey = "MainWndPos";

// Counts a switch in progress for the length of a call.
class LoadingScope {
public:
    // The count is raised here and lowered in the destructor, so it is right again after an early
    // return or a throw.
    explicit LoadingScope(long& count) : mCount(count) { ++mCount; }
    ~LoadingScope() { --mCount; }
    LoadingScope(LoadingScope const&) = delete;
    LoadingScope& operator=(LoadingScope const&) = delete;

private:
    long& mCount;
};

}  // namespace

// Nothing is read here: the storage hooks are virtual and the derived class is not constructed
// yet, so loading waits for Initialize.
ManagerBase::ManagerBase(Workspace& workspace, BuiltInWorkspaceProviderBase* provider,
                         bool sizeMainFrame)
    : mWorkspace(workspace), mSizeMainFrame(sizeMainFrame), mProvider(provider) {}

ManagerBase::~ManagerBase() {
    // Helpers still registered hold a reference to this manager: they are told it is gone.
    for (MenuHelperBase* helper : mMenuHelpers) {
        // Ends the loop in ~MenuHelperBase, which would otherwise call into a manager that no
        // longer exists.
        helper->mRegisteredWith = nullptr;
        helper->mManagerGone = true;
    }
    mMenuHelpers.clear();
    // Frees the entries in memory; what they are stored in stays, and the current workspace is not
    // saved here.
    DeleteEntries(mSavedEntries);
    DeleteEntries(mArchivedEntries);
}

// Null entries need no test, since deleting null does nothing.
void ManagerBase::DeleteEntries(EntryMap& map) {
    for (auto& [name, entry] : map) {
        delete entry;
        entry = nullptr;
    }
    map.clear();
}

void ManagerBase::CheckInitialized() const {
    if (!mInitialized) {
        errors::Raise(errors::kNotInitializedKey, errors::kNotInitialized);
    }
}

void ManagerBase::RebuildAllHelpers() {
    // A helper may remove itself (or another) while being told: walk a copy.
    std::list<MenuHelperBase*> const helpers = mMenuHelpers;
    for (MenuHelperBase* helper : helpers) {
        // A helper told earlier may have destroyed this one, whose destructor takes it off the
        // live list. The pointer is therefore compared with that list before it is used.
        if (std::find(mMenuHelpers.begin(), mMenuHelpers.end(), helper) != mMenuHelpers.end()) {
            helper->RebuildMenu();
        }
    }
}

// Helpers are told of an empty name too, which means that no workspace is current.
void ManagerBase::MakeCurrent(UTF16String const& name) {
    mCurrentName = name;
    std::list<MenuHelperBase*> const helpers = mMenuHelpers;
    for (MenuHelperBase* helper : helpers) {
        if (std::find(mMenuHelpers.begin(), mMenuHelpers.end(), helper) != mMenuHelpers.end()) {
            helper->NewActiveWorkspace(mCurrentName);
        }
    }
}

// Null has two meanings: the name is not listed, or it is a built-in without a stored copy. Code
// that must tell them apart looks in the map itself, as CreateUserWorkspace does.
ManagerBase::WorkspaceEntryImplData* ManagerBase::EntryOf(EntryMap const& map,
                                                          UTF16String const& name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

// Must run before another layout is loaded, because the write takes whatever the live workspace
// holds at that moment. It does nothing when no workspace is current or the current one has a null
// entry.
void ManagerBase::SaveCurrent() {
    if (mCurrentName.empty()) {
        return;
    }
    if (WorkspaceEntryImplData* entry = EntryOf(mSavedEntries, mCurrentName)) {
        WriteWorkspaceEntry(mCurrentName, entry);
    }
}

// Asks the provider and not the settings, so a built-in the user has deleted still counts as one
// and can be reverted to.
bool ManagerBase::IsBuiltInName(UTF16String const& name) {
    if (mProvider == nullptr) {
        return false;
    }
    std::vector<UTF16String> names;
    mProvider->GetBuiltInWorkspaceNames(names);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A builder either hands over a property list, restored here with maximized frames, or builds the
// workspace itself. Restoring a stored copy elsewhere passes false for maximized frames.
void ManagerBase::ApplyBuilder(WorkspaceBuilder& builder) {
    if (builder.UsePropList()) {
        RestoreWorkspace(mWorkspace, builder.GetPropList(), mSizeMainFrame,
                         /*restoreMaximizedFrames=*/true, mForceConstraintLayout);
    } else {
        builder.BuildWorkspace();
    }
}

std::unique_ptr<ManagerBase::WorkspaceEntryImplData> ManagerBase::NewWrittenEntry(
    UTF16String const& name, bool archived) {
    std::unique_ptr<WorkspaceEntryImplData> entry =
        archived ? NewArchivedWorkspaceEntry(name) : NewWorkspaceEntry(name);
    if (!entry) {
        errors::Raise(errors::kCannotCreateWorkspaceKey, errors::kCannotCreateWorkspace);
    }
    // The entry already has its place in storage, so a failed write has to remove that as well;
    // the unique_ptr frees just the object in memory.
    try {
        WriteWorkspaceEntry(name, entry.get());
    } catch (...) {
        // The new copy holds nothing: it is not left behind.
        DeleteWorkspaceEntry(name, entry.get());
        throw;
    }
    return entry;
}

// Seeds the built-in names first, then lays the stored copies over them. The names come from the
// settings once these hold a list, and from the provider before that, so a built-in deleted by the
// user does not come back at the next start.
void ManagerBase::Initialize() {
    if (mInitialized) {
        errors::Raise(errors::kAlreadyInitializedKey, errors::kAlreadyInitialized);
    }
    PropList settings;
    std::vector<UTF16String> builtIns;
    if (ReadManagerSettings(settings) && settings.GetValue(kBuiltInsKey, builtIns)) {
        for (UTF16String const& name : builtIns) {
            if (!errors::IsBlankName(name)) {
                mSavedEntries.emplace(name, nullptr);
            }
        }
    } else if (mProvider != nullptr) {
        std::vector<UTF16String> names;
        mProvider->GetBuiltInWorkspaceNames(names);
        std::vector<UTF16String> inserted;
        for (UTF16String const& name : names) {
            // emplace tells whether the name was new, so duplicates are stored once: A, B, A from
            // the provider give two entries and the list A, B.
            if (!errors::IsBlankName(name) && mSavedEntries.emplace(name, nullptr).second) {
                inserted.push_back(name);
            }
        }
        // Settings that were read but had no list of built-ins keep their other values, such as
        // the window position, because the same property list is written back.
        settings.SetValue(kBuiltInsKey, inserted);
        WriteManagerSettings(settings);
    }
    EntryMap saved;
    EntryMap archived;
    try {
        ReadWorkspaceEntries(saved, archived);
    } catch (...) {
        DeleteEntries(saved);
        DeleteEntries(archived);
        // The map holds nothing but null entries at this point, so clearing it leaks nothing. As
        // mInitialized is still false, Initialize can be called again.
        mSavedEntries.clear();
        throw;
    }
    // A stored copy of a built-in replaces its null entry.
    for (auto& [name, entry] : saved) {
        // Ownership moves to the member map here; the local map goes away without freeing its raw
        // pointers.
        WorkspaceEntryImplData*& slot = mSavedEntries[name];
        delete slot;
        slot = entry;
    }
    for (auto& [name, entry] : archived) {
        WorkspaceEntryImplData*& slot = mArchivedEntries[name];
        delete slot;
        slot = entry;
    }
    mInitialized = true;
}

bool ManagerBase::SetCurrentWorkspace(UTF16String const& name) {
    LoadingScope loading(mLoadingCount);
    CheckInitialized();
    if (name == mCurrentName) {
        return true;
    }
    // Null covers both a built-in without a copy and a name that is not listed. The provider
    // decides below whether it can build the name.
    WorkspaceEntryImplData* const entry = EntryOf(mSavedEntries, name);
    // The workspace being left is saved before anything is loaded.
    SaveCurrent();
    if (entry != nullptr) {
        PropList list;
        ReadWorkspaceEntry(name, entry, list);
        bool const restored = RestoreWorkspace(mWorkspace, list, mSizeMainFrame,
                                               /*restoreMaximizedFrames=*/false,
                                               /*forceConstraintLayout=*/false);
        if (restored) {
            MakeCurrent(name);
        }
        return restored;
    }
    if (mProvider == nullptr) {
        return false;
    }
    std::unique_ptr<WorkspaceBuilder> builder =
        mProvider->NewBuiltInWorkspaceBuilder(name, mWorkspace);
    if (!builder) {
        return false;
    }
    ApplyBuilder(*builder);
    // The live layout is now the built-in's. Should its first stored copy fail, it is still
    // made current (without a copy), so that the next switch does not write it into the file
    // of the workspace that was left.
    std::unique_ptr<WorkspaceEntryImplData> created;
    try {
        created = NewWrittenEntry(name, /*archived=*/false);
    } catch (...) {
        builder.reset();
        MakeCurrent(name);
        throw;
    }
    // Fills the null slot of a listed built-in, or adds a slot for a name the provider can build
    // though it is not listed, such as a built-in deleted earlier.
    WorkspaceEntryImplData*& slot = mSavedEntries[name];
    delete slot;
    slot = created.release();
    builder.reset();
    MakeCurrent(name);
    return true;
}

void ManagerBase::GetWorkspaces(std::vector<UTF16String>& names) const {
    CheckInitialized();
    for (auto const& [name, entry] : mSavedEntries) {
        names.push_back(name);
    }
}

void ManagerBase::GetUISortedWorkspaceNames(std::vector<UTF16String>& names) const {
    GetWorkspaces(names);
    // GetWorkspaces appends, so names the caller already had in the vector are sorted along with
    // the rest, greatest first: A, C, B becomes C, B, A.
    std::sort(names.begin(), names.end(), std::greater<UTF16String>());
}

void ManagerBase::CreateUserWorkspace(UTF16String const& name) {
    CheckInitialized();
    if (errors::IsBlankName(name)) {
        errors::Raise(errors::kInvalidWorkspaceNameKey, errors::kInvalidWorkspaceName);
    }
    if (mSavedEntries.count(name) > 0) {
        errors::Raise(errors::kWorkspaceAlreadyExistsKey, errors::kWorkspaceAlreadyExists);
    }
    // The workspace being left is stored first. Creating a workspace changes nothing on screen, so
    // both copies of the new one then take that same layout.
    SaveCurrent();
    // In C++17 the right side runs before operator[] makes the slot, so a failed write leaves the
    // name unlisted.
    mSavedEntries[name] = NewWrittenEntry(name, /*archived=*/false).release();
    std::unique_ptr<WorkspaceEntryImplData> archived = NewWrittenEntry(name, /*archived=*/true);
    WorkspaceEntryImplData*& slot = mArchivedEntries[name];
    delete slot;
    slot = archived.release();
    mCurrentName = name;
    // The menus are rebuilt to include the new name before MakeCurrent reports it as active;
    // AddMenuHelper keeps the same order.
    RebuildAllHelpers();
    MakeCurrent(name);
}

void ManagerBase::DeleteUserWorkspace(UTF16String const& name) {
    CheckInitialized();
    auto saved = mSavedEntries.find(name);
    if (saved != mSavedEntries.end() && saved->second != nullptr) {
        if (!DeleteWorkspaceEntry(name, saved->second)) {
            // The working copy is still there: the workspace stays listed, its archived copy
            // is kept, and the caller learns of it.
            errors::Raise(errors::kCannotDeleteWorkspaceKey, errors::kCannotDeleteWorkspace);
        }
        delete saved->second;
        mSavedEntries.erase(saved);
        // With the name cleared, SaveCurrent writes nothing until another workspace becomes
        // current; the layout on screen stays.
        if (name == mCurrentName) {
            mCurrentName.clear();
        }
    } else {
        if (!IsBuiltInName(name)) {
            errors::Raise(errors::kUnknownWorkspaceKey, errors::kUnknownWorkspace);
        }
        // The name is listed with a null entry or not listed at all; erasing by key accepts both.
        mSavedEntries.erase(name);
    }
    auto archived = mArchivedEntries.find(name);
    if (archived != mArchivedEntries.end()) {
        if (archived->second != nullptr) {
            DeleteWorkspaceEntry(name, archived->second);
            delete archived->second;
        }
        mArchivedEntries.erase(archived);
    }
    PropList settings;
    std::vector<UTF16String> builtIns;
    if (ReadManagerSettings(settings) && settings.GetValue(kBuiltInsKey, builtIns)) {
        // Taking the name off the stored list is what makes the deletion last: with A and B
        // stored, deleting A leaves B, and the next Initialize seeds B alone.
        auto it = std::find(builtIns.begin(), builtIns.end(), name);
        if (it != builtIns.end()) {
            builtIns.erase(it);
            settings.SetValue(kBuiltInsKey, builtIns);
            WriteManagerSettings(settings);
        }
    }
    RebuildAllHelpers();
}

// Prefers the as-created copy and falls back to the provider's builder. The working copy in
// storage is not rewritten here; it takes the reverted layout at the next save.
void ManagerBase::RevertWorkspace(UTF16String const& name) {
    CheckInitialized();
    if (WorkspaceEntryImplData* archived = EntryOf(mArchivedEntries, name)) {
        PropList list;
        ReadWorkspaceEntry(name, archived, list);
        // Reverting another workspace than the current one shows that workspace: the one
        // shown until now is saved first, as a switch would.
        if (name != mCurrentName) {
            SaveCurrent();
        }
        RestoreWorkspace(mWorkspace, list, mSizeMainFrame, /*restoreMaximizedFrames=*/false,
                         /*forceConstraintLayout=*/false);
        if (name != mCurrentName) {
            MakeCurrent(name);
        }
        return;
    }
    if (!IsBuiltInName(name)) {
        errors::Raise(errors::kUnknownWorkspaceKey, errors::kUnknownWorkspace);
    }
    // mProvider cannot be null here, since IsBuiltInName returns false without a provider.
    std::unique_ptr<WorkspaceBuilder> builder =
        mProvider->NewBuiltInWorkspaceBuilder(name, mWorkspace);
    if (!builder) {
        return;
    }
    if (name != mCurrentName) {
        SaveCurrent();
    }
    ApplyBuilder(*builder);
    builder.reset();
    if (name != mCurrentName) {
        MakeCurrent(name);
    }
}

// Stores the live layout under the given name, whichever workspace is current: with A on screen,
// saving B puts A's layout into B. A name without an entry is ignored.
void ManagerBase::SaveWorkspace(UTF16String const& name) {
    CheckInitialized();
    if (WorkspaceEntryImplData* entry = EntryOf(mSavedEntries, name)) {
        WriteWorkspaceEntry(name, entry);
    }
}

void ManagerBase::DefaultingToProjectWorkspace() {
    CheckInitialized();
    SaveCurrent();
    MakeCurrent(UTF16String());
}

// The settings must be gone before Initialize runs, so that it asks the provider again and lists
// built-ins deleted earlier. The flag is lowered first because Initialize raises an error when it
// is set.
void ManagerBase::ResetWorkspaceMgr() {
    for (EntryMap* map : {&mSavedEntries, &mArchivedEntries}) {
        for (auto& [name, entry] : *map) {
            if (entry != nullptr) {
                DeleteWorkspaceEntry(name, entry);
                delete entry;
                entry = nullptr;
            }
        }
        map->clear();
    }
    mCurrentName.clear();
    mInitialized = false;
    DeleteManagerSettings();
    Initialize();
    RebuildAllHelpers();
}

void ManagerBase::FlushManagerSettings() {
    TopLevelWindow* main = mWorkspace.GetMainTopLevelWindow();
    if (main == nullptr) {
        return;
    }
    PropList settings;
    // The existing settings are read first so that the list of built-ins survives the rewrite.
    // After a failed read the list is emptied, in case loading had filled part of it.
    if (!ReadManagerSettings(settings)) {
        settings = PropList();
    }
    PropList* position = settings.GetSubList(kMainWndPosKey);
    if (position == nullptr) {
        position = settings.NewSubList(kMainWndPosKey);
    }
    main->SaveWindowStateData(*position);
    WriteManagerSettings(settings);
}

void ManagerBase::ApplyDefaultMainWindowSize() {
    TopLevelWindow* main = mWorkspace.GetMainTopLevelWindow();
    if (main == nullptr) {
        return;
    }
    PropList settings;
    if (ReadManagerSettings(settings)) {
        if (PropList const* position = settings.GetSubList(kMainWndPosKey)) {
            // A missing position and one the window does not accept both fall through to the
            // default state.
            if (main->RestoreWindowStateData(*position)) {
                return;
            }
        }
    }
    main->ApplyDefaultWindowState();
}

void ManagerBase::AddMenuHelper(MenuHelperBase* helper) {
    if (helper == nullptr) {
        return;
    }
    // A helper may be added more than once; it is then listed, and told of changes, once per
    // registration.
    mMenuHelpers.push_back(helper);
    helper->mRegisteredWith = this;
    helper->RebuildMenu();
    if (!mCurrentName.empty()) {
        helper->NewActiveWorkspace(mCurrentName);
    }
}

void ManagerBase::RemoveMenuHelper(MenuHelperBase* helper) {
    auto it = std::find(mMenuHelpers.begin(), mMenuHelpers.end(), helper);
    if (it == mMenuHelpers.end()) {
        return;
    }
    mMenuHelpers.erase(it);
    // Removes one registration per call and clears the back pointer with the last one. For a
    // helper added twice, the first call leaves the pointer set and the second clears it.
    if (std::find(mMenuHelpers.begin(), mMenuHelpers.end(), helper) == mMenuHelpers.end()) {
        helper->mRegisteredWith = nullptr;
    }
}

MenuHelperBase::~MenuHelperBase() {
    // Repeats until the last registration is gone, so that no pointer to this helper stays in the
    // manager's list.
    while (mRegisteredWith != nullptr) {
        mRegisteredWith->RemoveMenuHelper(this);
    }
}

}  // namespace moxworkspace::workspace
