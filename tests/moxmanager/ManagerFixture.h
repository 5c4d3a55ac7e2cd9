#pragma once

// A host with named workspaces: the definition tests' workspace and panel kinds, a provider of
// two built-ins ("Editing": red | green, "Review": blue over red; any other name a test adds
// is a green frame), a preferences folder of its
// own for each test, and helpers that read back what the manager left in its folders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "layout/Splitter.h"
#include "manager/BuiltInWorkspaceProviderBase.h"
#include "manager/Manager.h"
#include "manager/MenuHelperBase.h"
#include "manager/WorkspaceDirs.h"
#include "persistence/FrameBuilder.h"
#include "persistence/SplitterBuilder.h"
#include "persistence/WorkspaceBuilder.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropListXML.h"
#include "tests/moxmanager/PrefsFolder.h"
#include "tests/moxworkspace/DefinitionFixture.h"

namespace moxworkspace::testing {

namespace fs = std::filesystem;
using moxcore::UTF16String;

// The host's built-in workspaces, each described in code.
class TwoBuiltIns : public BuiltInWorkspaceProviderBase {
public:
    explicit TwoBuiltIns(RectT<long> mainRect) : mMainRect(mainRect) {}

    void GetBuiltInWorkspaceNames(std::vector<UTF16String>& names) override {
        names.insert(names.end(), mNames.begin(), mNames.end());
    }
    std::unique_ptr<WorkspaceBuilder> NewBuiltInWorkspaceBuilder(UTF16String const& name,
                                                                 Workspace& workspace) override {
        if (std::find(mNames.begin(), mNames.end(), name) == mNames.end()) {
            return nullptr;
        }
        ++builders[name];
        auto builder = std::make_unique<WorkspaceBuilder>(workspace, false, false);
        std::unique_ptr<BuilderBase> root;
        if (name == u"Editing") {
            root = Split(true, "red", "green", 0.5f);
        } else if (name == u"Review") {
            root = Split(false, "blue", "red", 0.3f);
        } else {
            root = std::make_unique<FrameBuilder>("green");
        }
        builder->AddWindow(root, mMainRect, "");
        return builder;
    }

    static std::unique_ptr<BuilderBase> Split(bool vertical, char const* first, char const* second,
                                              float placement) {
        std::unique_ptr<BuilderBase> a = std::make_unique<FrameBuilder>(first);
        std::unique_ptr<BuilderBase> b = std::make_unique<FrameBuilder>(second);
        auto split = std::make_unique<SplitterBuilder>(vertical, a, b);
        split->SetSplitVal(placement);
        return split;
    }

    std::vector<UTF16String> mNames{u"Editing", u"Review"};
    std::map<UTF16String, int> builders;

private:
    RectT<long> mMainRect;
};

// A helper that records what the manager tells it.
class RecordingHelper : public MenuHelperBase {
public:
    void RebuildMenu() override { calls.push_back("rebuild"); }
    void NewActiveWorkspace(UTF16String const& name) override {
        calls.push_back("active " + moxcore::UTF16to8(name));
    }
    std::vector<std::string> calls;
};

class ManagerTest : public DefinitionTest {
protected:
    ManagerTest() : mProvider(MainRect()) {
        workspaceutils::GetWorkspaceDirs(u"", mSavedDir, mArchivedDir, mSettingsFile);
    }
    ~ManagerTest() override {
        moxcore::proplist::utils::SetSaveInterruptionForTesting({});
        mManager.reset();
    }

    RectT<long> MainRect() const {
        RECT r = ScreenRect(mHost);
        return RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }

    // A manager as a host makes it at start-up.
    Manager& StartManager() {
        mManager = std::make_unique<Manager>(*mWorkspace, mSavedDir, mArchivedDir, mSettingsFile,
                                             &mProvider, /*sizeMainFrame=*/true);
        mManager->Initialize();
        return *mManager;
    }
    bool Switch(UTF16String const& name) {
        bool const result = mManager->SetCurrentWorkspace(name);
        win32::automation::PumpUntilIdle();
        return result;
    }
    // The application quits and starts again: a new workspace on the host window, a new
    // manager over the same folders.
    void Restart() {
        mManager.reset();
        AttachWorkspace<RestoreWorkspaceHost>();
        RegisterTypes();
        win32::automation::PumpUntilIdle();
        StartManager();
    }

    // The files of a folder by user name (the name stored inside each).
    static std::map<std::string, std::string> FilesByName(UTF16String const& dir) {
        std::map<std::string, std::string> files;
        for (auto const& item : fs::directory_iterator(moxcore::UTF16to8(dir))) {
            moxcore::PropList list;
            std::string name = "(unreadable)";
            try {
                moxcore::proplist::utils::LoadPropList(item.path().string(), list);
                name = moxcore::UTF16to8(GetWorkspaceUserName(list));
            } catch (moxcore::Error const&) {
            }
            files[name] += item.path().filename().string();
        }
        return files;
    }
    static std::vector<std::string> Names(std::map<std::string, std::string> const& files) {
        std::vector<std::string> names;
        for (auto const& [name, file] : files) {
            names.push_back(name);
        }
        return names;
    }
    static std::string ReadText(fs::path const& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path SavedPath(std::string const& fileName) const {
        return fs::path(moxcore::UTF16to8(mSavedDir)) / fileName;
    }
    fs::path SettingsPath() const { return fs::path(moxcore::UTF16to8(mSettingsFile)); }
    // The "BuiltIns" list of the settings file; absent when the file or the key is.
    std::optional<std::vector<std::string>> StoredBuiltIns() const {
        if (!fs::exists(SettingsPath())) {
            return std::nullopt;
        }
        moxcore::PropList list;
        moxcore::proplist::utils::LoadPropList(SettingsPath().string(), list);
        std::vector<UTF16String> names;
        if (!list.GetValue("BuiltIns", names)) {
            return std::nullopt;
        }
        std::vector<std::string> out;
        for (auto const& n : names) {
            out.push_back(moxcore::UTF16to8(n));
        }
        return out;
    }
    std::vector<std::string> Listed() const {
        std::vector<UTF16String> names;
        mManager->GetWorkspaces(names);
        std::vector<std::string> out;
        for (auto const& n : names) {
            out.push_back(moxcore::UTF16to8(n));
        }
        return out;
    }

    // The main window's first splitter (the one between its two frames).
    Splitter* MainSplitter() const {
        std::vector<Splitter*> splitters = Main()->GetLayoutManager()->GetSplitters();
        return splitters.empty() ? nullptr : splitters.front();
    }
    // The types of the main window's frames' front panels, in frame order.
    std::vector<std::string> MainFrames() const {
        std::vector<std::string> types;
        for (unsigned long i = 0; i < Main()->GetFrameCount(); ++i) {
            types.push_back(Main()->GetFrame(i)->GetFrontTabPanel()->GetTabType());
        }
        return types;
    }

    static long ErrorCode(std::function<void()> const& call) {
        try {
            call();
        } catch (moxcore::Error const& e) {
            return e.GetGroup() * 1000 + e.GetCode();
        }
        return 0;
    }

    PrefsFolder mPrefs{"moxmanager"};
    fs::path const mRoot = mPrefs.Root();
    UTF16String mSavedDir;
    UTF16String mArchivedDir;
    UTF16String mSettingsFile;
    TwoBuiltIns mProvider;
    std::unique_ptr<Manager> mManager;
};

}  // namespace moxworkspace::testing
