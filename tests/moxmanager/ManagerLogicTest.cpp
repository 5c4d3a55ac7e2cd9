// The manager's logic over storage kept in memory: the order of the storage calls, the
// errors, the built-ins list, the order of names, and how helpers are told.
#include "manager/ManagerErrors.h"
#include "tests/moxmanager/MemoryManager.h"

namespace moxworkspace::testing {
namespace {

using Strings = std::vector<std::string>;

// Runs ManagerBase through MemoryManager, so each test can compare the exact list of storage
// calls. The manager points at the workspace and mProvider held by the base fixtures, so it must
// go before they do.
class ManagerLogicTest : public ManagerTest {
protected:
    MemoryManager& Start(BuiltInWorkspaceProviderBase* provider) {
        mMemory = std::make_unique<MemoryManager>(*mWorkspace, provider);
        mMemory->Initialize();
        // Whatever start-up logged is dropped here, so a test's expected list begins with its own
        // first action.
        mMemory->log.clear();
        return *mMemory;
    }
    std::unique_ptr<MemoryManager> mMemory;
    ~ManagerLogicTest() override { mMemory.reset(); }
};

TEST_F(ManagerLogicTest, OperationsRaiseTheirErrors) {
    MemoryManager manager(*mWorkspace, &mProvider);
    // ErrorCode folds an error into group * 1000 + code, so 102025 is group 102, code 25. A call
    // that raises nothing gives 0 and fails the comparison.
    constexpr long kNotInitialized = 102025;
    std::vector<std::pair<char const*, std::function<void()>>> const early = {
        {"SetCurrentWorkspace", [&] { manager.SetCurrentWorkspace(u"Editing"); }},
        {"GetWorkspaces",
         [&] {
             std::vector<UTF16String> n;
             manager.GetWorkspaces(n);
         }},
        {"GetUISortedWorkspaceNames",
         [&] {
             std::vector<UTF16String> n;
             manager.GetUISortedWorkspaceNames(n);
         }},
        {"CreateUserWorkspace", [&] { manager.CreateUserWorkspace(u"New"); }},
        {"DeleteUserWorkspace", [&] { manager.DeleteUserWorkspace(u"Editing"); }},
        {"RevertWorkspace", [&] { manager.RevertWorkspace(u"Editing"); }},
        {"SaveWorkspace", [&] { manager.SaveWorkspace(u"Editing"); }},
        {"DefaultingToProjectWorkspace", [&] { manager.DefaultingToProjectWorkspace(); }},
    };
    for (auto const& [name, call] : early) {
        EXPECT_EQ(ErrorCode(call), kNotInitialized) << name;
    }
    // The refused calls must stop before they reach storage; even one read or write would leave a
    // line here.
    EXPECT_TRUE(manager.log.empty());
    EXPECT_FALSE(manager.CheckWorkspaceLoading());

    manager.Initialize();
    EXPECT_EQ(ErrorCode([&] { manager.Initialize(); }), 102024);
    // Makes "Editing" a known name, which the create below then collides with.
    ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
    EXPECT_EQ(ErrorCode([&] { manager.CreateUserWorkspace(u"Editing"); }), 102026);
    EXPECT_EQ(ErrorCode([&] { manager.DeleteUserWorkspace(u"Nowhere"); }), 102028);
    EXPECT_EQ(ErrorCode([&] { manager.RevertWorkspace(u"Nowhere"); }), 102028);
    // NewWorkspaceEntry now returns null. Creating "Mine" needs a new entry, and so does the first
    // switch to "Review", which has no stored copy yet; both end in the same error.
    manager.refuseNewEntries = true;
    EXPECT_EQ(ErrorCode([&] { manager.CreateUserWorkspace(u"Mine"); }), 102027);
    EXPECT_EQ(ErrorCode([&] { manager.SetCurrentWorkspace(u"Review"); }), 102027);
    // A switch that ends in an error must not leave the manager reporting that it is still
    // loading.
    EXPECT_FALSE(manager.CheckWorkspaceLoading());
}

TEST_F(ManagerLogicTest, SwitchingSavesTheWorkspaceLeftFirstAndNothingForTheSameName) {
    MemoryManager& manager = Start(&mProvider);
    ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
    // Nothing was current, so no earlier workspace is saved. The built-in gets a new entry and its
    // definition is written at once, which is why a later switch can read it back.
    EXPECT_EQ(manager.log, (Strings{"new Editing", "write Editing"}));

    manager.log.clear();
    EXPECT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
    EXPECT_TRUE(manager.log.empty());

    // A name neither stored nor built in: the one left is still saved, the switch fails.
    EXPECT_FALSE(manager.SetCurrentWorkspace(u"Nowhere"));
    // The log was cleared before the same-name switch, so this single write comes from the failed
    // one: saving happens before the name is looked up.
    EXPECT_EQ(manager.log, (Strings{"write Editing"}));
    EXPECT_EQ(manager.GetCurrentWorkspace(), u"Editing");

    manager.log.clear();
    ASSERT_TRUE(manager.SetCurrentWorkspace(u"Review"));
    ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
    // Going to "Review" saves "Editing", then creates and writes the new entry. Going back saves
    // "Review" a second time, as the workspace being left, and reads "Editing" from its stored
    // copy instead of building it again.
    EXPECT_EQ(manager.log, (Strings{"write Editing", "new Review", "write Review", "write Review",
                                    "read Editing"}));

    // Without a provider a name with no stored copy is a failed switch.
    MemoryManager bare(*mWorkspace, nullptr);
    bare.Initialize();
    EXPECT_FALSE(bare.SetCurrentWorkspace(u"Editing"));
    EXPECT_EQ(bare.GetNumberWorkspaces(), 0);
    EXPECT_EQ(ErrorCode([&] { bare.DeleteUserWorkspace(u"Editing"); }), 102028);
}

TEST_F(ManagerLogicTest, TheStoredBuiltInsListDecidesUntilAReset) {
    // The provider offers a third built-in after the list was stored.
    mProvider.mNames.push_back(u"Extra");
    MemoryManager again(*mWorkspace, &mProvider);
    // Must be set before Initialize, otherwise ReadManagerSettings returns false and the stored
    // list is not seen.
    again.hasSettings = true;
    again.settings.SetValue("BuiltIns", std::vector<UTF16String>{u"Editing", u"Review"});
    // An unrelated setting, there to show which operations rewrite only the "BuiltIns" key and
    // which drop the whole list.
    again.settings.NewSubList("MainWndPos")->SetValue("ShowCmd", 1L);
    again.Initialize();
    EXPECT_FALSE(again.HasNamedWorkspace(u"Extra"));
    EXPECT_EQ(again.GetNumberWorkspaces(), 2);

    // Deleting a built-in takes it off the list and keeps the other settings.
    again.DeleteUserWorkspace(u"Review");
    std::vector<UTF16String> builtIns;
    ASSERT_TRUE(again.settings.GetValue("BuiltIns", builtIns));
    EXPECT_EQ(builtIns, (std::vector<UTF16String>{u"Editing"}));
    EXPECT_NE(again.settings.GetSubList("MainWndPos"), nullptr);

    // The reset discards the stored settings, so the provider's names count again: "Extra" appears
    // for the first time, the deleted "Review" returns, and "MainWndPos" is gone.
    again.ResetWorkspaceMgr();
    EXPECT_TRUE(again.HasNamedWorkspace(u"Extra"));
    EXPECT_TRUE(again.HasNamedWorkspace(u"Review"));
    EXPECT_EQ(again.settings.GetSubList("MainWndPos"), nullptr);
}

TEST_F(ManagerLogicTest, NamesAreSortedByCodeUnitsAndDescendingForMenus) {
    mProvider.mNames = {u"b", u"A", u"a"};
    MemoryManager& manager = Start(&mProvider);
    // GetWorkspaces appends without clearing or sorting what the caller already had, so "kept"
    // stays in front.
    std::vector<UTF16String> names{u"kept"};
    manager.GetWorkspaces(names);
    // The code units are A = 0x41, a = 0x61 and b = 0x62, so upper case sorts ahead of all lower
    // case.
    EXPECT_EQ(names, (std::vector<UTF16String>{u"kept", u"A", u"a", u"b"}));
    names.clear();
    manager.GetUISortedWorkspaceNames(names);
    EXPECT_EQ(names, (std::vector<UTF16String>{u"b", u"a", u"A"}));
}

TEST_F(ManagerLogicTest, HelpersAreToldInOrderAndDetachedWhenTheManagerGoes) {
    MemoryManager& manager = Start(&mProvider);
    RecordingHelper first;
    manager.AddMenuHelper(&first);
    EXPECT_EQ(first.calls, (Strings{"rebuild"}));
    ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
    // A plain switch announces the name without a rebuild, as the set of names has not changed.
    EXPECT_EQ(first.calls, (Strings{"rebuild", "active Editing"}));

    // A helper added while a workspace is current is rebuilt and told at once.
    RecordingHelper second;
    manager.AddMenuHelper(&second);
    EXPECT_EQ(second.calls, (Strings{"rebuild", "active Editing"}));
    EXPECT_EQ(second.GetRegisteredManager(), &manager);

    first.calls.clear();
    manager.CreateUserWorkspace(u"Mine");
    EXPECT_EQ(first.calls, (Strings{"rebuild", "active Mine"}));
    first.calls.clear();
    manager.DeleteUserWorkspace(u"Mine");
    EXPECT_EQ(first.calls, (Strings{"rebuild"}));  // the cleared name is not announced
    EXPECT_FALSE(manager.HasCurrentWorkspace());
    first.calls.clear();
    ASSERT_TRUE(manager.SetCurrentWorkspace(u"Review"));
    manager.DefaultingToProjectWorkspace();
    // Unlike the deletion above, leaving for the project workspace does announce the cleared name,
    // as an empty string.
    EXPECT_EQ(first.calls, (Strings{"active Review", "active "}));

    // Removed helpers hear nothing more; removing one twice is harmless.
    manager.RemoveMenuHelper(&first);
    manager.RemoveMenuHelper(&first);
    EXPECT_EQ(first.GetRegisteredManager(), nullptr);
    first.calls.clear();
    manager.ResetWorkspaceMgr();
    EXPECT_TRUE(first.calls.empty());
    // The removed helper stays silent, while the one still registered shows that the reset did
    // notify.
    EXPECT_EQ(second.calls.back(), "rebuild");

    // A helper that outlives the manager is detached from it and goes without touching it.
    auto late = std::make_unique<RecordingHelper>();
    manager.AddMenuHelper(late.get());
    // The reference named manager dangles from here on; only the helpers may be used.
    mMemory.reset();
    EXPECT_EQ(late->GetRegisteredManager(), nullptr);
    EXPECT_TRUE(late->IsManagerGone());
    EXPECT_EQ(second.GetRegisteredManager(), nullptr);
    late.reset();
}

TEST_F(ManagerLogicTest, AHelperDestroyedWhileRegisteredLeavesTheList) {
    MemoryManager& manager = Start(&mProvider);
    auto helper = std::make_unique<RecordingHelper>();
    manager.AddMenuHelper(helper.get());
    helper.reset();
    // The manager would otherwise call the destroyed helper here.
    ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
    // Creating both rebuilds menus and announces a name, so together with the switch it covers
    // both kinds of call a stale pointer could receive.
    manager.CreateUserWorkspace(u"Mine");
}

TEST_F(ManagerLogicTest, TheBlankNameTestIsForWhiteSpaceOnly) {
    using managererrors::IsBlankName;
    EXPECT_TRUE(IsBlankName(u""));
    // Covers white space outside ASCII too: U+00A0 is the no-break space and U+3000 the
    // ideographic space.
    EXPECT_TRUE(IsBlankName(u" \t\r\n\u00A0\u3000"));
    // One visible character is enough, whatever surrounds it.
    EXPECT_FALSE(IsBlankName(u" a "));
    EXPECT_FALSE(IsBlankName(u"\u00E9"));
}

}  // namespace
}  // namespace moxworkspace::testing
