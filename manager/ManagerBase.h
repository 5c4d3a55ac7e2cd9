#pragma once

// The named workspaces of an application: built-in ones the host supplies and user ones the
// user creates. The manager knows which one is current, switches between them (saving the one
// that is left), creates, deletes, reverts and resets them, keeps a small settings list (the
// built-ins still offered, the main window's position) and tells its menu helpers about every
// change. Storage is reached only through the nine hooks a subclass implements.
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "platform/moxcore/PropList.h"
#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace {

class BuiltInWorkspaceProviderBase;
class MenuHelperBase;
class Workspace;
class WorkspaceBuilder;

class ManagerBase {
public:
    // An opaque handle to one stored workspace.
    class WorkspaceEntryImplData {
    public:
        virtual ~WorkspaceEntryImplData() = default;
    };
    using EntryMap = std::map<moxcore::UTF16String, WorkspaceEntryImplData*>;

    // Neither touches storage; Initialize comes next.
    ManagerBase(Workspace& workspace, BuiltInWorkspaceProviderBase* provider, bool sizeMainFrame);
    ManagerBase(ManagerBase const&) = delete;
    ManagerBase& operator=(ManagerBase const&) = delete;
    // Deletes the entry objects (the stored copies stay) and detaches the helpers still
    // registered.
    virtual ~ManagerBase();

    void Initialize();
    bool SetCurrentWorkspace(moxcore::UTF16String const& name);
    moxcore::UTF16String GetCurrentWorkspace() const { return mCurrentName; }
    bool HasCurrentWorkspace() const { return !mCurrentName.empty(); }
    bool HasNamedWorkspace(moxcore::UTF16String const& name) const {
        return mSavedEntries.count(name) > 0;
    }
    long GetNumberWorkspaces() const { return static_cast<long>(mSavedEntries.size()); }
    // Appends every name in ascending order (16-bit code units).
    void GetWorkspaces(std::vector<moxcore::UTF16String>& names) const;
    // Appends every name, then sorts the whole vector in descending order.
    void GetUISortedWorkspaceNames(std::vector<moxcore::UTF16String>& names) const;
    void CreateUserWorkspace(moxcore::UTF16String const& name);
    void DeleteUserWorkspace(moxcore::UTF16String const& name);
    void RevertWorkspace(moxcore::UTF16String const& name);
    void SaveWorkspace(moxcore::UTF16String const& name);
    void DefaultingToProjectWorkspace();
    void ResetWorkspaceMgr();
    void FlushManagerSettings();
    void ApplyDefaultMainWindowSize();
    void SetSizeMainFrame(bool sizeMainFrame) { mSizeMainFrame = sizeMainFrame; }
    void ForceConstraintLayoutForBuilder(bool force) { mForceConstraintLayout = force; }
    bool CheckWorkspaceLoading() const { return mLoadingCount > 0; }
    void AddMenuHelper(MenuHelperBase* helper);
    void RemoveMenuHelper(MenuHelperBase* helper);

    Workspace& GetWorkspace() const { return mWorkspace; }

protected:
    // The storage hooks.
    virtual void ReadWorkspaceEntries(EntryMap& savedList, EntryMap& archivedList) = 0;
    virtual std::unique_ptr<WorkspaceEntryImplData> NewWorkspaceEntry(
        moxcore::UTF16String const& name) = 0;
    virtual void WriteWorkspaceEntry(moxcore::UTF16String const& name,
                                     WorkspaceEntryImplData* entry) = 0;
    virtual bool DeleteWorkspaceEntry(moxcore::UTF16String const& name,
                                      WorkspaceEntryImplData* entry) = 0;
    virtual void ReadWorkspaceEntry(moxcore::UTF16String const& name, WorkspaceEntryImplData* entry,
                                    moxcore::PropList& list) = 0;
    virtual bool ReadManagerSettings(moxcore::PropList& list) = 0;
    virtual void WriteManagerSettings(moxcore::PropList const& list) = 0;
    virtual bool DeleteManagerSettings() = 0;
    virtual std::unique_ptr<WorkspaceEntryImplData> NewArchivedWorkspaceEntry(
        moxcore::UTF16String const& name) = 0;

private:
    void CheckInitialized() const;
    void RebuildAllHelpers();
    void MakeCurrent(moxcore::UTF16String const& name);
    // Writes the current workspace into its stored copy, when it has one.
    void SaveCurrent();
    // The entry of `name` in `map`, or null.
    static WorkspaceEntryImplData* EntryOf(EntryMap const& map, moxcore::UTF16String const& name);
    bool IsBuiltInName(moxcore::UTF16String const& name);
    // Restores or builds the built-in workspace from its builder.
    void ApplyBuilder(WorkspaceBuilder& builder);
    // A new stored copy made by `make` and written; a copy whose first write fails is removed
    // again before the error passes on.
    std::unique_ptr<WorkspaceEntryImplData> NewWrittenEntry(moxcore::UTF16String const& name,
                                                            bool archived);
    static void DeleteEntries(EntryMap& map);

    Workspace& mWorkspace;
    moxcore::UTF16String mCurrentName;
    EntryMap mSavedEntries;
    EntryMap mArchivedEntries;
    bool mInitialized = false;
    bool mSizeMainFrame;
    BuiltInWorkspaceProviderBase* mProvider;
    std::list<MenuHelperBase*> mMenuHelpers;
    long mLoadingCount = 0;
    bool mForceConstraintLayout = false;
};

}  // namespace moxworkspace::workspace
