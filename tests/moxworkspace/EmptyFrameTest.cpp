// A creator that makes no panel (a kind that allows one panel at a time, say) never leaves an
// empty frame in a window's tree: not for a new frame beside another, nor when a closed
// frame's place is taken again.
#include "frames/WorkspaceFrame.h"
#include "tests/moxworkspace/WorkspaceFixture.h"

namespace moxworkspace::testing {
namespace {

using LM = LayoutManager;

class EmptyFrameTest : public WorkspaceTest {
protected:
    EmptyFrameTest() {
        HookLog* log = &mLog;
        int* made = &mMade;
        // Makes one panel, then none.
        mWorkspace->RegisterTabCreator(new FunctionCreator(
            "single",
            [log, made](Workspace* w, WorkspaceFrameBase* f) -> TabPanel* {
                if ((*made)++ > 0) {
                    return nullptr;
                }
                return new ColourPanel(w, f, "single", Blue(), {PointT<long>(200, 150)}, log);
            },
            log));
        mRoot = Main()->CreateRootFrame(moxcore::UTF8String("red"), true, false);
        win32::automation::PumpUntilIdle();
    }

    void ExpectSoundTree() {
        EXPECT_EQ(Main()->GetLayoutManager()->CheckStructure(), "");
        for (unsigned long i = 0; i < Main()->GetFrameCount(); ++i) {
            EXPECT_GT(Main()->GetFrame(i)->GetTabCount(), 0u) << "frame " << i << " is empty";
        }
    }

    int mMade = 0;
    boost::intrusive_ptr<WorkspaceFrame> mRoot;
};

TEST_F(EmptyFrameTest, ANewFrameWhoseCreatorMakesNothingIsNotAdded) {
    ASSERT_TRUE(
        Main()->AddTabbedFrame(mRoot.get(), moxcore::UTF8String("single"), LM::kInsertRight));
    EXPECT_EQ(Main()->GetFrameCount(), 2u);
    EXPECT_FALSE(
        Main()->AddTabbedFrame(mRoot.get(), moxcore::UTF8String("single"), LM::kInsertBottom));
    EXPECT_EQ(Main()->GetFrameCount(), 2u);
    ExpectSoundTree();
}

TEST_F(EmptyFrameTest, AClosedFramesPlaceStaysAPlaceholderWhenItsPanelCannotBeMade) {
    boost::intrusive_ptr<WorkspaceFrame> single =
        Main()->AddTabbedFrame(mRoot.get(), moxcore::UTF8String("single"), LM::kInsertRight);
    ASSERT_TRUE(single);
    win32::automation::PumpUntilIdle();

    // Closing its only tab leaves a placeholder in its place.
    ASSERT_TRUE(mWorkspace->RemoveTab(single.get(), 0L, true, true));
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(Main()->GetFrameCount(), 1u);
    ASSERT_TRUE(Main()->CanReanimateFrame(moxcore::UTF8String("single")));

    EXPECT_FALSE(Main()->ReanimateFrame(moxcore::UTF8String("single")));
    win32::automation::PumpUntilIdle();
    EXPECT_EQ(Main()->GetFrameCount(), 1u);
    EXPECT_TRUE(Main()->CanReanimateFrame(moxcore::UTF8String("single")));
    // The remaining frame has the window to itself again.
    EXPECT_EQ(mRoot->UI_GetLocalRect(true), Main()->UI_GetLocalRect(false));
    ExpectSoundTree();
}

}  // namespace
}  // namespace moxworkspace::testing
