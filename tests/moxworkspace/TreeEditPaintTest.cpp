// Frames added to and removed from a window's tree in code repaint only what the edit changed;
// what the window then shows must be what it shows when drawn afresh.
#include "tests/moxworkspace/ScreenBytes.h"
#include "tests/moxworkspace/SplitTreeFixture.h"

namespace moxworkspace::testing {
namespace {

class TreeEditPaintTest : public SplitTreeTest {
protected:
    std::vector<unsigned char> ClientShot() const { return ClientScreenBytes(mHost); }
    void ExpectSameAsDrawnAfresh(char const* after) const {
        SCOPED_TRACE(after);
        std::vector<unsigned char> const edited = ClientShot();
        RedrawWindow(mHost, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        win32::automation::PumpUntilIdle();
        EXPECT_TRUE(edited == ClientShot()) << "the edited window differs from a fresh drawing";
    }
};

TEST_F(TreeEditPaintTest, AWindowEditedInCodeShowsWhatItShowsWhenDrawnAfresh) {
    // Pumped after every edit, as a user's edits come, and all in one go, as a host builds.
    for (bool const pumpEach : {true, false}) {
        SCOPED_TRACE(pumpEach ? "pumped after each edit" : "pumped at the end");
        TopLevelWindow* const main = Main();
        WorkspaceFrame* const red = StartWith("red");
        ASSERT_NE(red, nullptr);
        auto pump = [&] {
            if (pumpEach) {
                win32::automation::PumpUntilIdle();
            }
        };
        // Each side of frames old and new, some with a preferred size that moves the others;
        // then a tab added, and frames taken out of the middle of the tree.
        std::vector<boost::intrusive_ptr<WorkspaceFrame>> frames;
        struct Step {
            int relativeTo;  // -1: the red frame
            char const* type;
            LM::InsertionType where;
        };
        Step const steps[] = {{-1, "green", LM::kInsertRight}, {0, "blue", LM::kInsertBottom},
                              {-1, "red", LM::kInsertBottom},  {1, "yellow", LM::kInsertLeft},
                              {2, "green", LM::kInsertTop},    {0, "red", LM::kInsertRight}};
        for (Step const& step : steps) {
            WorkspaceFrame* const at = step.relativeTo < 0 ? red : frames[step.relativeTo].get();
            frames.push_back(main->AddTabbedFrame(at, moxcore::UTF8String(step.type), step.where));
            ASSERT_TRUE(frames.back());
            pump();
        }
        frames[1]->AddTab(moxcore::UTF8String("yellow"));
        pump();
        win32::automation::PumpUntilIdle();
        ExpectSameAsDrawnAfresh("the frames were added");

        main->RemoveFrame(frames[1], false);
        pump();
        main->RemoveFrame(frames[3], false);
        win32::automation::PumpUntilIdle();
        ExpectSameAsDrawnAfresh("frames were removed");

        // Back to an empty main window for the next round.
        for (unsigned long i = main->GetFrameCount(); i-- > 0;) {
            main->RemoveFrame(main->GetFrame(i), false);
        }
        win32::automation::PumpUntilIdle();
        ASSERT_EQ(main->GetFrameCount(), 0u);
    }
}

}  // namespace
}  // namespace moxworkspace::testing
