#pragma once

// Tabs whose content is made only when it is first needed. The host keeps a manager per kind
// of content; each AddDelayLoadedTab registers a creator for one tab type with the workspace.
// A creator makes a cheap DelayLoadedTab (its type and name, no content) through the manager's
// creation operation; the host calls InitializeTabPanel when the content is needed.
//
// Creators and manager know each other: a creator deleted by the workspace leaves the manager,
// and a manager that goes first leaves its creators unable to make tabs (they make none)
// instead of calling a manager that is gone.
#include <set>
#include <utility>
#include <vector>

#include <boost/function.hpp>

#include "frames/TabPanel.h"
#include "platform/moxcore/Strings.h"
#include "workspace/TabCreator.h"
#include "workspace/Workspace.h"

namespace moxworkspace {

template <typename FileT>
class DelayLoadedTabManager {
public:
    using Workspace = workspace::Workspace;
    using WorkspaceFrameBase = workspace::WorkspaceFrameBase;

    // A panel for one file, without content until InitializeTabPanel.
    class DelayLoadedTab : public workspace::TabPanel {
    public:
        DelayLoadedTab(FileT file, Workspace* workspace, WorkspaceFrameBase* frame,
                       bool wantsKeyboardFocus, moxcore::UTF8String tabType,
                       moxcore::UTF16String const& name,
                       void (*clientOSEventFunc)(moxui::ui::OS_Event*), bool createNativeWindow)
            : TabPanel(workspace, frame, wantsKeyboardFocus, std::move(tabType), name,
                       clientOSEventFunc, createNativeWindow),
              mFile(std::move(file)) {}

        FileT const& GetFile() const { return mFile; }

        // Makes the tab's content.
        virtual void InitializeTabPanel() = 0;
        // Lets a derived tab let go of its content again; nothing here.
        virtual void UninitializeTabPanel() {}

    protected:
        ~DelayLoadedTab() override = default;

    private:
        FileT mFile;
    };

    // The creator of one tab type: its file and the manager that makes the tab.
    class DelayTabCreator : public workspace::TabCreator {
    public:
        DelayTabCreator(moxcore::UTF8String tabType, FileT file, DelayLoadedTabManager* manager)
            : TabCreator(std::move(tabType)), mFile(std::move(file)), mManager(manager) {
            if (mManager != nullptr) {
                mManager->mCreators.insert(this);
            }
        }
        ~DelayTabCreator() override {
            if (mManager != nullptr) {
                mManager->mCreators.erase(this);
            }
        }

        FileT const& GetFile() const { return mFile; }
        DelayLoadedTabManager* GetManager() const { return mManager; }

        // A new tab for the creator's file; none once the manager is gone.
        workspace::TabPanel* CreateTabPanel(Workspace* workspace,
                                            WorkspaceFrameBase* frame) const override {
            if (mManager == nullptr) {
                return nullptr;
            }
            return mManager->CreateDelayLoadedTab(&mFile, workspace, frame);
        }

    private:
        friend class DelayLoadedTabManager;
        FileT mFile;
        DelayLoadedTabManager* mManager;
    };

    using CreateFunction =
        boost::function<DelayLoadedTab*(FileT const*, Workspace*, WorkspaceFrameBase*)>;

    // Registers its creators with `workspace`; `create` makes the tabs (an empty function
    // makes none unless a derived manager overrides CreateDelayLoadedTab).
    DelayLoadedTabManager(Workspace* workspace, CreateFunction create)
        : mWorkspace(workspace), mCreate(std::move(create)) {}
    DelayLoadedTabManager(DelayLoadedTabManager const&) = delete;
    DelayLoadedTabManager& operator=(DelayLoadedTabManager const&) = delete;

    virtual ~DelayLoadedTabManager() {
        for (DelayTabCreator* creator : mCreators) {
            creator->mManager = nullptr;
        }
    }

    // The new tab for `file`, or null.
    virtual DelayLoadedTab* CreateDelayLoadedTab(FileT const* file, Workspace* workspace,
                                                 WorkspaceFrameBase* frame) {
        return mCreate ? mCreate(file, workspace, frame) : nullptr;
    }

    // Registers a creator of `tabType` for `file`. The workspace keeps an earlier creator of
    // the same type; the new one is then deleted again. The type is listed in every case.
    void AddDelayLoadedTab(moxcore::UTF8String tabType, FileT file) {
        if (mWorkspace != nullptr) {
            auto* const creator = new DelayTabCreator(tabType, std::move(file), this);
            mWorkspace->RegisterTabCreator(creator);
            if (mWorkspace->FindCreator(tabType) != creator) {
                delete creator;
            }
        }
        tabTypes.push_back(std::move(tabType));
    }

    Workspace* GetWorkspace() const { return mWorkspace; }
    // The types registered so far, in order (a type added twice is listed twice).
    std::vector<moxcore::UTF8String> const& GetTabTypes() const { return tabTypes; }

protected:
    Workspace* mWorkspace;
    std::vector<moxcore::UTF8String> tabTypes;

private:
    CreateFunction mCreate;
    std::set<DelayTabCreator*> mCreators;  // the live creators made by this manager
};

}  // namespace moxworkspace
