/*
 * Stands in for real storage beneath ManagerBase, so tests can check which storage calls it makes
 * and in what order. Each new entry takes the next number as its id, and that id is the key to the
 * XML text saved for it. Settings live in one property list with a flag for their presence, which
 * tests may preset before Initialize. Reading and deleting settings leave no line in the log, so
 * expected lists must not include them.
 */
#pragma once

// A manager whose storage is kept in memory, logging every storage call.
#include "tests/moxmanager/ManagerFixture.h"

namespace moxworkspace::testing {

// Storage in memory; every call is logged.
class MemoryManager : public ManagerBase {
public:
    struct Entry : WorkspaceEntryImplData {
        explicit Entry(int id) : id(id) {}
        int id;
    };

    MemoryManager(Workspace& workspace, BuiltInWorkspaceProviderBase* provider)
        : ManagerBase(workspace, provider, true) {}

    std::vector<std::string> log;
    std::map<int, std::string> stored;  // entry id to the text of its definition
    bool hasSettings = false;
    moxcore::PropList settings;
    bool refuseNewEntries = false;

protected:
    // Leaves both maps empty, so a manager starts without stored workspaces.
    void ReadWorkspaceEntries(EntryMap&, EntryMap&) override { log.push_back("read entries"); }
    std::unique_ptr<WorkspaceEntryImplData> NewWorkspaceEntry(UTF16String const& name) override {
        log.push_back("new " + moxcore::UTF16to8(name));
        if (refuseNewEntries) {
            return nullptr;
        }
        return std::make_unique<Entry>(mNext++);
    }
    void WriteWorkspaceEntry(UTF16String const& name, WorkspaceEntryImplData* entry) override {
        log.push_back("write " + moxcore::UTF16to8(name));
        moxcore::PropList list;
        moxworkspace::workspace::SaveWorkspace(GetWorkspace(), list, name);
        // The cast holds because both methods that make entries return an Entry.
        stored[static_cast<Entry*>(entry)->id] = list.OutputAsXMLFragment();
    }
    bool DeleteWorkspaceEntry(UTF16String const& name, WorkspaceEntryImplData* entry) override {
        log.push_back("delete " + moxcore::UTF16to8(name));
        // True only if the entry had been written.
        return stored.erase(static_cast<Entry*>(entry)->id) > 0;
    }
    void ReadWorkspaceEntry(UTF16String const& name, WorkspaceEntryImplData* entry,
                            moxcore::PropList& list) override {
        log.push_back("read " + moxcore::UTF16to8(name));
        // An entry that was never written makes at() throw std::out_of_range.
        moxcore::proplist::utils::ReadPropList(stored.at(static_cast<Entry*>(entry)->id), list);
    }
    bool ReadManagerSettings(moxcore::PropList& list) override {
        if (!hasSettings) {
            return false;
        }
        list = settings;
        return true;
    }
    void WriteManagerSettings(moxcore::PropList const& list) override {
        log.push_back("write settings");
        settings = list;
        hasSettings = true;
    }
    bool DeleteManagerSettings() override {
        bool const had = hasSettings;
        settings = moxcore::PropList();
        hasSettings = false;
        return had;
    }
    std::unique_ptr<WorkspaceEntryImplData> NewArchivedWorkspaceEntry(
        UTF16String const& name) override {
        // refuseNewEntries has no effect here.
        log.push_back("new archived " + moxcore::UTF16to8(name));
        return std::make_unique<Entry>(mNext++);
    }

private:
    int mNext = 1;
};

}  // namespace moxworkspace::testing
