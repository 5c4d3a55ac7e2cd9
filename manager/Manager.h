#pragma once

// The manager over files: one workspace per property-list file in the folder of saved
// workspaces, the as-created copy of each user workspace in the folder of archived ones, and
// one settings file. File names are made by the core library; the user-visible name is stored
// inside each file.
#include "manager/ManagerBase.h"

namespace moxworkspace::workspace {

class Manager : public ManagerBase {
public:
    Manager(Workspace& workspace, moxcore::UTF16String const& savedDirectory,
            moxcore::UTF16String const& archivedDirectory, moxcore::UTF16String const& settingsFile,
            BuiltInWorkspaceProviderBase* provider, bool sizeMainFrame);
    ~Manager() override;

    // Where an unreadable settings file is set aside.
    static moxcore::UTF16String BadSettingsFile(moxcore::UTF16String const& settingsFile);

protected:
    void ReadWorkspaceEntries(EntryMap& savedList, EntryMap& archivedList) override;
    std::unique_ptr<WorkspaceEntryImplData> NewWorkspaceEntry(
        moxcore::UTF16String const& name) override;
    void WriteWorkspaceEntry(moxcore::UTF16String const& name,
                             WorkspaceEntryImplData* entry) override;
    bool DeleteWorkspaceEntry(moxcore::UTF16String const& name,
                              WorkspaceEntryImplData* entry) override;
    void ReadWorkspaceEntry(moxcore::UTF16String const& name, WorkspaceEntryImplData* entry,
                            moxcore::PropList& list) override;
    bool ReadManagerSettings(moxcore::PropList& list) override;
    void WriteManagerSettings(moxcore::PropList const& list) override;
    bool DeleteManagerSettings() override;
    std::unique_ptr<WorkspaceEntryImplData> NewArchivedWorkspaceEntry(
        moxcore::UTF16String const& name) override;

private:
    struct Paths {
        moxcore::UTF16String savedDirectory;
        moxcore::UTF16String archivedDirectory;
        moxcore::UTF16String settingsFile;
    };

    static void ReadDirectory(moxcore::UTF16String const& directory, EntryMap& list);
    static std::unique_ptr<WorkspaceEntryImplData> NewEntryIn(
        moxcore::UTF16String const& directory);

    Paths mPaths;
};

}  // namespace moxworkspace::workspace
