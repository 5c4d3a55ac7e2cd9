// A random-action soak: from a seed, thousands of user actions on a workspace of up to 50
// panels (tab drags to every zone and window edge, tear-offs, whole-frame drags, closing by the
// close box, closing floating windows, reopening, maximized frames, MegaZoom, splitter drags,
// window resizes by the border and by the program, restores of earlier definitions, console
// commands, switching, creating, saving, reverting and deleting named workspaces). After every
// step: every split tree is sound, no drag is left running, every panel is in exactly one place (a
// frame, a hidden frame, a removed entry or a record), and saving, restoring and saving gives the
// same text with the same panels. A failure names its seed and step. MOX_SOAK_SEED=<seed> runs that
// seed alone, MOX_SOAK_STEPS=<n> sets the steps per seed, MOX_SOAK_TRACE=1 prints each step,
// MOX_SOAK_KEEP=<folder> keeps the texts of a failed round.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frames/WorkspaceUtils.h"
#include "persistence/WindowReanimateData.h"
#include "platform/moxui/controls/UI_TabWell.h"
#include "platform/moxui/controls/UI_TabWellFlyout.h"
#include "sharedui/console/ConsolePanel.h"
#include "tests/moxmanager/ManagerFixture.h"
#include "tests/moxmanager/PrefsFolder.h"
#include "tests/moxworkspace/DefinitionFixture.h"

namespace moxworkspace::testing {
namespace {

using LM = LayoutManager;
using sharedui::ConsolePanel;
using automation_point = PointT<long>;

// Steps per seed and the seeds a plain run goes through.
constexpr int kDefaultSteps = 700;
// Seeds run in this order on one fixture, so Run() has to reset whatever an earlier seed left
// behind.
constexpr unsigned kDefaultSeeds[] = {1, 2, 3};
// Open() adds nothing once this many places are taken. Hidden panels and removed entries count
// too, not just the visible tabs.
constexpr int kMaxPanels = 50;
// Definitions saved at earlier steps that a step may restore.
constexpr std::size_t kHistory = 6;

// An unset or empty variable gives the fallback. Text that does not start with a number gives 0,
// because that is what strtoul returns for it.
unsigned long EnvNumber(char const* name, unsigned long fallback) {
    char const* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoul(value, nullptr, 10) : fallback;
}

// Windows of a host that MegaZooms them: a restore keeps a window that reaches past the
// monitors where it was.
class ZoomingWindow : public TopLevelWindow {
public:
    using TopLevelWindow::TopLevelWindow;
    // ARestoreMoves() hands this same answer to the monitor check, so the test's prediction and
    // the window's behaviour rest on one value.
    bool CanMegaZoom() const override { return true; }
};

// Both factories are overridden so that the main window and the floating ones are of the zooming
// kind. Leaving one out would mix two sorts of window under the same checks.
class ZoomingHostWorkspace : public RestoreWorkspaceHost {
public:
    using RestoreWorkspaceHost::RestoreWorkspaceHost;
    void CreateMainTopLevelWindow(void (*osEventFunc)(moxui::ui::OS_Event*)) override {
        // The main window is put straight into the workspace's child list here, whereas the other
        // factory only returns its window.
        ChildPushBack(boost::intrusive_ptr<TopLevelWindow>(new ZoomingWindow(this, osEventFunc)));
    }
    boost::intrusive_ptr<TopLevelWindow> CreateTopLevelWindow(bool interim,
                                                              RectT<long> const* rect) override {
        return boost::intrusive_ptr<TopLevelWindow>(
            new ZoomingWindow(this, interim, rect, nullptr));
    }
};

class SoakTest : public DefinitionTest {
protected:
    SoakTest() {
        // The fixture's workspace is replaced by one whose windows MegaZoom.
        mCreators.clear();
        // Creators are registered with a particular workspace, so the types and the console can
        // only be registered after the new workspace is in place.
        AttachWorkspace<ZoomingHostWorkspace>();
        RegisterTypes();
        // The workspace takes ownership of a registered creator and deletes it at its own end.
        mWorkspace->RegisterTabCreator(new ConsolePanel::TabCreator);
        // Open() and Reopen() pick from this list with equal chances, so repeating a type here
        // would make it more frequent.
        mTypes = {"red", "green", "blue", "keeper", "toolbar", ConsolePanel::GetTabType()};
    }
    // The manager was built on the workspace, which belongs to the base fixture, so it is released
    // here while that workspace still exists.
    ~SoakTest() override { mManager.reset(); }

    // Runs one seed; false, with the failure reported, when a step breaks something.
    bool Run(unsigned seed, int steps) {
        // Every random choice goes through this one generator, which is what makes a seed
        // repeatable. An added, removed or reordered draw changes all the later steps of that
        // seed.
        mRandom.seed(seed);
        mSeed = seed;
        // Actions, history and counters are per seed. An entry left from an earlier seed would
        // make a replay of a single seed differ from the full run.
        mActions.clear();
        mHistory.clear();
        mSettlingSteps = 0;
        mUserWorkspaces = 0;
        // Each seed starts from the same saved arrangement, whatever the one before it left on the
        // screen.
        Restore(Parse(mStartText));
        StartManager();
        // The step is a member because Fail() prints it.
        for (mStep = 0; mStep < steps; ++mStep) {
            std::string const action = Act();
            if (mTrace) {
                std::printf("%d: %s | %zu places, %zu windows\n", mStep, action.c_str(),
                            Gather().Count(), mWorkspace->GetTopLevelWindows().size());
            }
            // The action is recorded before the check, so a failure report ends with the action
            // that caused it. Twelve are kept.
            mActions.push_back(action);
            if (mActions.size() > 12) {
                mActions.pop_front();
            }
            // Drops, closes and resizes may finish in posted messages. Checking before the queue
            // is empty would look at a half-done action.
            win32::automation::PumpUntilIdle();
            if (!Check()) {
                // The first failure ends the seed, since later steps would start from an
                // arrangement that is already broken.
                return false;
            }
        }
        if (mTrace) {
            std::printf("seed %u: %d of %d steps settled in a first restore\n", seed,
                        mSettlingSteps, steps);
        }
        return true;
    }

    // This runs while the members are being initialized, before the constructor's body, so it may
    // use only what the base fixture has set up, such as the host window.
    RectT<long> MainWindowRect() const {
        RECT const r = ScreenRect(mHost);
        // A RECT holds edges and RectT holds a size: edges at 100 and 900 become left 100 and
        // width 800.
        return RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }

    void StartWorkspace() {
        // The start is a frame with red and green tabs and a second frame with blue to its right.
        WorkspaceFrame* const root = Main()->CreateRootFrame("red", true, false).get();
        root->AddTab("green");
        mWorkspace->NewFrameInFocused("blue", LM::kInsertRight);
        // The text is saved after the queue has run dry, so that it holds settled placements. All
        // seeds start from this one text.
        win32::automation::PumpUntilIdle();
        mStartText = SaveText();
    }

private:
    // --- What is where ----------------------------------------------------------------------

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(mRandom); }
    // The list must not be empty, or the range would run from 0 to -1. Callers test for that
    // first. The result refers into the list, so it is good only while the list lives.
    template <typename T>
    T const& Pick(std::vector<T> const& items) {
        return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
    }

    static bool Shown(moxui::ui::OS_Window const* window) {
        HWND const hwnd = Native(window);
        // IsWindowVisible also looks at the parent windows, so a frame inside a hidden window does
        // not count as shown.
        return hwnd != nullptr && IsWindowVisible(hwnd) != FALSE;
    }
    // The tabbed frames the user sees, with at least one tab, in every shown window.
    std::vector<WorkspaceFrame*> ShownFrames() const {
        std::vector<WorkspaceFrame*> frames;
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            if (!Shown(window)) {
                continue;
            }
            for (auto const& child : window->GetChildren()) {
                auto* frame = dynamic_cast<WorkspaceFrame*>(child.get());
                // Leaving out frames without tabs is what allows callers to draw a tab index from
                // 0 to the count minus 1.
                if (frame != nullptr && Shown(frame) && frame->GetTabCount() > 0) {
                    frames.push_back(frame);
                }
            }
        }
        return frames;
    }
    std::vector<TopLevelWindow*> ShownWindows() const {
        std::vector<TopLevelWindow*> windows;
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            if (Shown(window)) {
                windows.push_back(window);
            }
        }
        return windows;
    }

    // Every place a panel can be: the live panels as (panel, place) with their tab types, and
    // the removed entries of frames and records (placeholders in the trees hold more).
    struct Places {
        // Pointers serve to find one panel in two places within a single state. Types serve to
        // compare two states, because a pointer from before a restore says nothing about the
        // panels after it.
        std::vector<std::pair<TabPanel*, std::string>> live;
        std::multiset<std::string> types;
        std::size_t removed = 0;
        // Each live panel adds one entry to both collections, so the types alone stand for all the
        // live ones.
        std::size_t Count() const { return types.size() + removed; }
    };
    // The walk goes through each window's child frames, then its hidden frames, then the records
    // of removed windows. The place names it builds end up in the failure message.
    Places Gather() const {
        Places places;
        auto addFrame = [&](WorkspaceFrameBase* frame, std::string const& where) {
            for (unsigned long i = 0; i < frame->GetTabCount(); ++i) {
                TabPanel* const panel = frame->GetTabPanel(i);
                places.live.push_back({panel, where + " tab " + std::to_string(i)});
                places.types.insert(panel->GetTabType());
            }
            // Hidden and removed tabs exist only in tabbed frames. The frames of static elements
            // fail this cast and add just their own panel.
            if (auto* tabbed = dynamic_cast<WorkspaceFrame*>(frame)) {
                for (auto const& panel : tabbed->GetHiddenTabs()) {
                    places.live.push_back({panel.get(), where + " hidden tab"});
                    places.types.insert(panel->GetTabType());
                }
                places.removed += tabbed->GetRemovedTabs().size();
            }
        };
        int w = 0;
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            std::string const name = "window " + std::to_string(w++);
            // A hidden frame may still be a child of its window. Remembering the children keeps
            // such a frame from being counted twice, which would look like a panel in two places.
            std::set<WorkspaceFrameBase*> seen;
            int f = 0;
            for (auto const& child : window->GetChildren()) {
                if (auto* frame = dynamic_cast<WorkspaceFrameBase*>(child.get())) {
                    seen.insert(frame);
                    addFrame(frame, name + " frame " + std::to_string(f++));
                }
            }
            int h = 0;
            for (auto it = window->HiddenFramesBegin(); it != window->HiddenFramesEnd(); ++it) {
                if (seen.insert(it->get()).second) {
                    addFrame(it->get(), name + " hidden frame " + std::to_string(h));
                }
                // The number goes up for skipped frames too, so it matches the position in the
                // window's list of hidden frames.
                ++h;
            }
        }
        int r = 0;
        for (auto const& record : mWorkspace->GetRemovedWindowData()) {
            std::string const name = "record " + std::to_string(r++);
            // A removed window's record can still own panels that are merely hidden, and those
            // count as live. The types it only remembers count as removed.
            for (auto const& panel : record->GetHiddenPanels()) {
                places.live.push_back({panel.get(), name + " hidden panel"});
                places.types.insert(panel->GetTabType());
            }
            places.removed += record->GetRemovedTabTypes().size();
        }
        return places;
    }

    // --- Checks -----------------------------------------------------------------------------

    bool Fail(std::string const& what) {
        std::ostringstream out;
        // Steps count from zero, so a failure at step 41 needs 42 steps to come up again, hence
        // the plus one in the replay line.
        out << "seed " << mSeed << " step " << mStep << ": " << what
            << "\nreplay: MOX_SOAK_SEED=" << mSeed << " MOX_SOAK_STEPS=" << (mStep + 1)
            << "\nlast actions:";
        for (std::string const& action : mActions) {
            out << "\n  " << action;
        }
        ADD_FAILURE() << out.str();
        // The constant false lets a check report and leave in one statement.
        return false;
    }

    // The structural checks come first because they look at the state the action left. The round
    // trip after them restores over that state, and the next step then starts from the restored
    // workspace.
    bool Check() {
        // A tracker stands for a drag in progress. All actions release the button before they
        // return, so by now none may be left.
        if (mWorkspace->GetTracker() != nullptr) {
            return Fail("a tracker is still active after the pointer was released");
        }
        int w = 0;
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            // A window torn off by a drag stays interim until the drop makes it permanent, so one
            // found here belongs to a drag that did not finish properly.
            if (window->IsInterim()) {
                return Fail("window " + std::to_string(w) + " is still an interim window");
            }
            // The engine returns a description of what is broken, and an empty text when the tree
            // is sound.
            std::string const fault = window->GetLayoutManager()->CheckStructure();
            if (!fault.empty()) {
                return Fail("window " + std::to_string(w) + ": " + fault);
            }
            ++w;
        }
        w = 0;
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            for (auto const& child : window->GetChildren()) {
                auto* frame = dynamic_cast<WorkspaceFrame*>(child.get());
                // An empty frame that is shown is an error, while one that is hidden is passed
                // over here.
                if (frame != nullptr && Shown(frame) && frame->GetTabCount() == 0) {
                    return Fail("window " + std::to_string(w) + " shows a frame without tabs");
                }
            }
            ++w;
        }
        // This has to be gathered before the restore below, which may replace the panels these
        // pointers refer to.
        Places const before = Gather();
        std::map<TabPanel*, std::string> where;
        for (auto const& [panel, place] : before.live) {
            // When the panel is already in the map, the insertion leaves the old entry alone and
            // returns it, which gives the message both places.
            auto const [it, fresh] = where.insert({panel, place});
            if (!fresh) {
                return Fail("panel " + panel->GetTabType() + " is in two places: " + it->second +
                            " and " + place);
            }
        }
        // Three arrangements come back changed by the first restore, by rule: a window that
        // lies where a restore never puts one is moved onto the monitors; a restore lays a
        // window's whole tree out before it maximizes a frame again, so the splitters hidden
        // behind a maximized frame get the placements that window size allows; and in a
        // window too small for its tree the restore's layout passes settle the placements
        // afresh, honouring the frames' minimum sizes. Everything else must come back as it
        // was, and from the first restore on the whole text must stay the same.
        std::vector<bool> const settling = SettlingWindows();
        bool const settles = std::find(settling.begin(), settling.end(), true) != settling.end();
        // The tally is only for the trace, where it shows how many steps got the looser comparison
        // for some of their windows.
        mSettlingSteps += settles ? 1 : 0;
        // Three texts can take part: the state after the action, the state after one restore, and,
        // if some window may settle, the state after a second one.
        std::string const saved = SaveText();
        std::string const first = RestoreAndSave(saved);
        // An empty text means that the restore failed and has already been reported, so nothing is
        // reported again.
        if (first.empty()) {
            return false;
        }
        // Windows marked as settling are left out of this comparison. With the second of three
        // windows marked, the first, the third and every entry that belongs to no window must
        // still match.
        std::string const changed = ChangedOutside(saved, first, settling);
        if (!changed.empty()) {
            KeepTexts(saved, first);
            return Fail("save, restore, save gives another text: " + changed);
        }
        // In the second round nothing is left out. A window may settle once, but the result of
        // that must then stay the same down to the last character.
        if (settles) {
            std::string const second = RestoreAndSave(first);
            if (second.empty()) {
                return false;
            }
            if (second != first) {
                KeepTexts(first, second);
                return Fail("after a first restore, save, restore, save gives another text:\n" +
                            Difference(first, second));
            }
        }
        Places const after = Gather();
        // Comparing multisets catches a lost or doubled panel even when its type still exists
        // elsewhere: two reds and a blue before, one red and a blue after, is reported as fewer of
        // red.
        if (after.types != before.types) {
            std::string lost, gained;
            for (std::string const& type : before.types) {
                // A multiset visits equal types one after the other, so the search in the text
                // keeps a type from being listed twice.
                if (before.types.count(type) > after.types.count(type) &&
                    lost.find(type) == std::string::npos) {
                    lost += " " + type;
                }
            }
            for (std::string const& type : after.types) {
                if (after.types.count(type) > before.types.count(type) &&
                    gained.find(type) == std::string::npos) {
                    gained += " " + type;
                }
            }
            return Fail("a restore of the saved definition changed the live panels: " +
                        std::to_string(before.types.size()) + " before, " +
                        std::to_string(after.types.size()) + " after; fewer of:" + lost +
                        "; more of:" + gained);
        }
        // The oldest text goes first. A text is added only after all checks have passed, so
        // RestoreEarlier() works with definitions that have already been restored once.
        if (mHistory.size() == kHistory) {
            mHistory.pop_front();
        }
        mHistory.push_back(saved);
        return true;
    }

    // A window that a restore moves to keep it on the monitors (the toolkit's rule): a
    // MegaZoomed window with its caption above the work area, a torn-off window dropped mostly
    // past the screen's edge.
    bool ARestoreMoves(TopLevelWindow const& window) const {
        RectT<long> const rect = window.UI_GetGlobalStructureRect();
        // The monitor check changes the rectangle it is given, so it works on a copy. Any
        // difference means that a restore would move this window.
        RectT<long> kept = rect;
        mWorkspace->MOX_GetMonitorInfo()->EnsureRectIsVisible(kept, window.CanMegaZoom());
        return kept != rect;
    }
    // A window whose tree does not fit: a shown frame smaller than its own minimum or
    // constraint size.
    static bool AFrameIsBelowItsMinimum(TopLevelWindow const& window) {
        for (auto const& child : window.GetChildren()) {
            // The cast is to the base class, so the frames of static elements are measured along
            // with the tabbed ones.
            auto* const frame = dynamic_cast<WorkspaceFrameBase*>(child.get());
            if (frame == nullptr || !Shown(frame)) {
                continue;
            }
            RectT<long> const r = frame->UI_GetLocalRect(true);
            PointT<long> const minimum = frame->GetLMFrame()->GetMinimumSize();
            PointT<long> constraint;
            frame->GetLMFrame()->GetConstraintSize(constraint);
            // The larger of the two limits counts for each direction. With a minimum width of 100
            // and a constraint of 120, a frame 110 wide is already too small.
            if (r.width < std::max(minimum.x, constraint.x) ||
                r.height < std::max(minimum.y, constraint.y)) {
                return true;
            }
        }
        return false;
    }

    // Restores the text and saves again; empty, with the failure reported, when it does not
    // restore.
    std::string RestoreAndSave(std::string const& text) {
        // Parsing is inside the block as well, so a saved text that cannot be read is reported
        // with its seed and step instead of ending the test with an exception.
        try {
            Restore(Parse(text));
        } catch (moxcore::Error const& e) {
            Fail(std::string("the saved definition does not restore: ") + e.what());
            return {};
        }
        return SaveText();
    }

    // The windows, by index, that may come back changed by a first restore.
    std::vector<bool> SettlingWindows() const {
        // The entries follow the workspace's window order, and ChangedOutside() matches them to
        // the window numbers in the saved keys. Skipping a window here would shift all the later
        // ones.
        std::vector<bool> settling;
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            settling.push_back(ARestoreMoves(*window) ||
                               window->GetLayoutManager()->HasMaximizedFrame() ||
                               AFrameIsBelowItsMinimum(*window));
        }
        return settling;
    }

    // What differs between two definitions, leaving out the windows marked in `skipped`;
    // empty when nothing does.
    static std::string ChangedOutside(std::string const& a, std::string const& b,
                                      std::vector<bool> const& skipped) {
        // The texts are compared entry by entry rather than line by line, because only the keys
        // tell which window an entry belongs to.
        moxcore::PropList const la = Parse(a);
        moxcore::PropList const lb = Parse(b);
        std::string const prefix = workspace::definition::kWindowPrefix;
        auto isSkipped = [&](std::string const& key) {
            // A key that does not start with the window prefix belongs to no window, so it is
            // always compared.
            if (key.rfind(prefix, 0) != 0) {
                return false;
            }
            // The number directly after the prefix is the window's index, and strtoul stops at the
            // first character that is not a digit. An index past the end of the list counts as not
            // skipped.
            std::size_t const index = std::strtoul(key.c_str() + prefix.size(), nullptr, 10);
            return index < skipped.size() && skipped[index];
        };
        // This pass finds entries that changed or disappeared. The one below is needed for entries
        // that only the second definition has.
        for (auto const& [key, value] : la) {
            if (isSkipped(key)) {
                continue;
            }
            moxcore::PropValue const* other = lb.Find(key);
            if (other == nullptr || *other != value) {
                return "the entry \"" + key + "\" differs:\n" + Difference(a, b);
            }
        }
        for (auto const& [key, value] : lb) {
            if (!isSkipped(key) && la.Find(key) == nullptr) {
                return "the entry \"" + key + "\" is new";
            }
        }
        return {};
    }

    // MOX_SOAK_KEEP=<folder> keeps the two texts of a failed round there.
    static void KeepTexts(std::string const& first, std::string const& second) {
        char const* folder = std::getenv("MOX_SOAK_KEEP");
        if (folder != nullptr && *folder != '\0') {
            // The folder has to exist already, since opening a file does not create it. Binary
            // mode keeps the line ends as they were saved, and a later failure overwrites both
            // files.
            std::ofstream(std::string(folder) + "/saved.xml", std::ios::binary) << first;
            std::ofstream(std::string(folder) + "/resaved.xml", std::ios::binary) << second;
        }
    }

    // The first differing lines of two texts.
    static std::string Difference(std::string const& a, std::string const& b) {
        std::istringstream ia(a), ib(b);
        std::string la, lb;
        int line = 1;
        while (true) {
            // Both texts are read on every turn, even after one has ended, so that a shorter text
            // shows up as an end marker against the other's next line.
            bool const ga = static_cast<bool>(std::getline(ia, la));
            bool const gb = static_cast<bool>(std::getline(ib, lb));
            if (!ga && !gb) {
                // getline drops the line end, so two texts that differ only in a final line break
                // arrive here.
                return "(same lines)";
            }
            if (!ga || !gb || la != lb) {
                return "line " + std::to_string(line) + ": \"" + (ga ? la : "<end>") +
                       "\" became \"" + (gb ? lb : "<end>") + "\"";
            }
            ++line;
        }
    }

    // --- Actions ----------------------------------------------------------------------------

    static void Move(PointT<long> const& p) {
        // Windows merges mouse moves that wait in the queue. Pumping after each one makes the
        // program see every position of a drag.
        win32::automation::MoveMouse(static_cast<LONG>(p.x), static_cast<LONG>(p.y));
        win32::automation::PumpUntilIdle();
    }
    static void Glide(PointT<long> const& from, PointT<long> const& to, int steps) {
        // Counting starts at 1 because the pointer is already at the start. From 100 to 190 in
        // three steps gives 130, 160 and 190. Multiplying before dividing makes the last move land
        // exactly on the target.
        for (int i = 1; i <= steps; ++i) {
            Move(PointT<long>(from.x + (to.x - from.x) * i / steps,
                              from.y + (to.y - from.y) * i / steps));
        }
    }
    static PointT<long> Centre(RectT<long> const& r) {
        return PointT<long>(r.left + r.width / 2, r.top + r.height / 2);
    }
    static PointT<long> TabPoint(WorkspaceFrame* frame, unsigned long index) {
        RectT<long> tab;
        // The frame gives the tab's rectangle in its own coordinates, and the mouse needs screen
        // coordinates.
        frame->GetTabRect(index, tab);
        return Centre(frame->UI_LocalToGlobal(tab));
    }

    // Where a drag may end: a zone of a shown frame, an edge of a shown window, or open desktop.
    PointT<long> DropPoint(std::string& what) {
        // Values 0 to 5 pick a frame zone, 6 and 7 a window edge, 8 and 9 the desktop. Without a
        // shown frame the first six fall through to a window edge, and without a window to the
        // desktop.
        int const kind = Uniform(0, 9);
        std::vector<WorkspaceFrame*> const frames = ShownFrames();
        if (kind < 6 && !frames.empty()) {
            WorkspaceFrame* const frame = Pick(frames);
            RectT<long> const p = frame->GetTabPanelFrameGlobalRect();
            // Every side zone is entered 20 pixels in from the panel area's edge, at the middle of
            // that side.
            long const depth = 20;
            switch (kind) {
                case 0:
                    what = "top zone";
                    return PointT<long>(p.left + p.width / 2, p.top + depth);
                case 1:
                    what = "left zone";
                    return PointT<long>(p.left + depth, p.top + p.height / 2);
                case 2:
                    what = "bottom zone";
                    return PointT<long>(p.left + p.width / 2, p.top + p.height - depth);
                case 3:
                    what = "right zone";
                    return PointT<long>(p.left + p.width - depth, p.top + p.height / 2);
                case 4: {
                    what = "tab well";
                    PointT<long> const last = TabPoint(frame, frame->GetTabCount() - 1);
                    // Forty pixels to the right of the last tab's centre aims behind the existing
                    // tabs.
                    return PointT<long>(last.x + 40, last.y);
                }
                default:
                    what = "centre";
                    return Centre(p);
            }
        }
        std::vector<TopLevelWindow*> const windows = ShownWindows();
        if (kind < 8 && !windows.empty()) {
            RectT<long> const c = Global(*Pick(windows));
            what = "window edge";
            switch (Uniform(0, 3)) {
                case 0:
                    // Both sides are hit equally deep. In a window 800 wide the left point is
                    // pixel 3 and the right one is pixel 796, each three pixels away from the
                    // outermost pixel, 0 or 799.
                    return PointT<long>(c.left + 3, c.top + c.height / 2);
                case 1:
                    // The top and bottom edges are hit at a quarter of the width, while the side
                    // zones of a frame use the middle.
                    return PointT<long>(c.left + c.width / 4, c.top + 3);
                case 2:
                    return PointT<long>(c.left + c.width - 4, c.top + c.height / 2);
                default:
                    return PointT<long>(c.left + c.width / 4, c.top + c.height - 4);
            }
        }
        what = "open desktop";
        // The range is in fixed screen coordinates and nothing checks what lies there, so a
        // floating window at that spot can receive the drop.
        return PointT<long>(Uniform(960, 1850), Uniform(60, 1000));
    }
    static RectT<long> Global(moxui::ui::UI_Node const& node) {
        return node.UI_LocalToGlobal(node.UI_GetLocalRect(false));
    }

    std::string DragTab(bool wholeFrame) {
        std::vector<WorkspaceFrame*> const frames = ShownFrames();
        if (frames.empty()) {
            return "drag: no frame";
        }
        WorkspaceFrame* const frame = Pick(frames);
        // The drawn index exists because ShownFrames() returns only frames that have tabs.
        unsigned long const index =
            static_cast<unsigned long>(Uniform(0, static_cast<int>(frame->GetTabCount()) - 1));
        PointT<long> start = TabPoint(frame, index);
        if (wholeFrame) {
            // A whole frame is dragged by the gripper in the tab well's flyout, so the tab point
            // is replaced.
            RectT<long> const g = frame->GetTabWell()->GetFlyout()->GetGlobalGripperRect();
            start = Centre(g);
        }
        // The frame may be gone after the drop.
        std::string const type = frame->GetTabPanel(0)->GetTabType();
        std::string where;
        // The target is chosen from the layout before the press. The drag itself may change what
        // is shown, but the pointer still goes to this point.
        PointT<long> const end = DropPoint(where);
        // One drag in ten is given up with Escape, to exercise the way back as well as the drop.
        bool const cancel = Uniform(0, 9) == 0;
        Move(start);
        win32::automation::MouseDown();
        win32::automation::PumpUntilIdle();
        // A short pull of 12 pixels in two moves comes first, so the drag can begin close to where
        // the button went down. Three long moves then carry it to the target.
        Glide(start, PointT<long>(start.x, start.y + 12), 2);
        Glide(PointT<long>(start.x, start.y + 12), end, 3);
        if (cancel) {
            win32::automation::KeyPress(VK_ESCAPE);
            win32::automation::PumpUntilIdle();
        }
        // The button goes up after an Escape too. Otherwise it would still be down when the next
        // action starts.
        win32::automation::MouseUp();
        // The type named in the log is that of the frame's first tab, which identifies the frame
        // and not necessarily the tab that was dragged.
        return std::string(wholeFrame ? "drag frame " : "drag tab ") + std::to_string(index) +
               " of " + type + " frame to " + where + " at " + std::to_string(end.x) + "," +
               std::to_string(end.y) + (cancel ? " (Escape)" : "");
    }

    std::string Open() {
        // Gathering again at each call means that panels which came from a restore or another
        // action count towards the limit too.
        if (Gather().Count() >= static_cast<std::size_t>(kMaxPanels)) {
            return "open: at the limit";
        }
        std::string const type = Pick(mTypes);
        // The console's creator makes no second console, and a new frame of a type whose
        // creator makes no panel stays in the tree without tabs: a console is opened only as
        // a tab while one is open.
        bool const onlyAsTab =
            type == ConsolePanel::GetTabType() && ConsolePanel::GetInstance() != nullptr;
        if (onlyAsTab || Uniform(0, 1) == 0) {
            mWorkspace->NewTabInFocused(type);
            return "open " + type + " in the focused frame";
        }
        // The cast relies on the insertion types 0 to 3 being the four sides.
        auto const side = static_cast<LM::InsertionType>(Uniform(0, 3));
        mWorkspace->NewFrameInFocused(type, side);
        return "open " + type + " in a new frame on side " + std::to_string(side);
    }

    std::string CloseTab() {
        std::vector<WorkspaceFrame*> const frames = ShownFrames();
        if (frames.empty()) {
            return "close: no frame";
        }
        WorkspaceFrame* const frame = Pick(frames);
        unsigned long const index =
            static_cast<unsigned long>(Uniform(0, static_cast<int>(frame->GetTabCount()) - 1));
        // The tab well may have no item for an index, and then the step does nothing but say so.
        moxui::controls::UI_TabItem const* const item = frame->GetTabWell()->GetTabItem(index);
        if (item == nullptr) {
            return "close: no tab item";
        }
        // The type is read before the click because closing may destroy the panel.
        std::string const type = frame->GetTabPanel(index)->GetTabType();
        // The close box is given relative to its tab item, in fractions of pixels. It is moved to
        // the screen first and cut to whole pixels only for the click.
        RectT<float> const box = item->UI_LocalToGlobalF(item->GetCloseBoxRect());
        win32::automation::ClickAt(static_cast<LONG>(box.left + box.width / 2),
                                   static_cast<LONG>(box.top + box.height / 2));
        return "close box of " + type + " tab " + std::to_string(index);
    }

    std::string CloseWindow() {
        std::vector<TopLevelWindow*> floating;
        for (TopLevelWindow* window : ShownWindows()) {
            // The main window is left out because its native window is the host's, and a close
            // request there goes to the host.
            if (!window->IsMain()) {
                floating.push_back(window);
            }
        }
        if (floating.empty()) {
            return "close window: none floating";
        }
        win32::automation::ClickCloseBox(Native(Pick(floating)));
        return "close a floating window by its close box";
    }

    std::string Reopen() {
        Workspace::TabPanelList hidden;
        mWorkspace->FindAllHiddenTabs(hidden);
        // Hidden panels get half of the turns when there are any. Without one, no coin is tossed
        // and a type is always picked.
        if (!hidden.empty() && Uniform(0, 1) == 0) {
            auto it = hidden.begin();
            // The list is walked with an iterator to a random position between the first and the
            // last entry.
            std::advance(it, Uniform(0, static_cast<int>(hidden.size()) - 1));
            std::string const type = (*it)->GetTabType();
            // The panel is hidden at this point, so toggling it brings it back from its frame, a
            // hidden frame or the record of a removed window.
            WorkspaceUtils::ToggleTabState(*mWorkspace, *it, false);
            return "reopen hidden " + type;
        }
        std::string const type = Pick(mTypes);
        if (type == ConsolePanel::GetTabType() && ConsolePanel::GetInstance() != nullptr) {
            // Its creator would make no panel, and the reanimated frame would stay empty.
            return "reopen: the console is open";
        }
        WorkspaceUtils::CreateOrReanimateTab(*mWorkspace, type);
        return "reopen or create " + type;
    }

    std::string Maximize() {
        std::vector<WorkspaceFrame*> const frames = ShownFrames();
        if (frames.empty()) {
            return "maximize: no frame";
        }
        // If a frame of that window is already maximized, the call restores that one, whichever
        // frame was picked. A window with a single frame is left as it is.
        WorkspaceUtils::ToggleThisFrameMaximizationState(*mWorkspace, Pick(frames));
        return "toggle a frame's maximization";
    }

    std::string MegaZoom() {
        std::vector<TopLevelWindow*> const windows = ShownWindows();
        if (windows.empty()) {
            return "megazoom: no window";
        }
        TopLevelWindow* const window = Pick(windows);
        // Both values of the flag are tried with equal chances, on the main window as well as on
        // floating ones.
        bool const primary = Uniform(0, 1) == 0;
        window->MegaZoomToggle(primary);
        return std::string("megazoom toggle of ") + (window->IsMain() ? "the main" : "a floating") +
               " window";
    }

    // Presses just beside a frame where the window itself is under the pointer (a splitter bar
    // between frames) and drags.
    std::string DragSplitter() {
        std::vector<WorkspaceFrame*> const frames = ShownFrames();
        if (frames.empty()) {
            return "splitter: no frame";
        }
        // Many frames have no splitter on the side that was drawn, so up to twenty frame and side
        // pairs are tried before giving up.
        for (int attempt = 0; attempt < 20; ++attempt) {
            WorkspaceFrame* const frame = Pick(frames);
            HWND const window = Native(frame->GetTopLevelWindow());
            RECT r{};
            GetWindowRect(Native(frame), &r);
            LONG const midX = (r.left + r.right) / 2;
            LONG const midY = (r.top + r.bottom) / 2;
            // The right and bottom of a window's rectangle already lie outside it. For a frame
            // from 100 to 400 the points are 401 and 98, each the second pixel beyond the edge.
            POINT const beside[4] = {
                {r.right + 1, midY}, {midX, r.bottom + 1}, {r.left - 2, midY}, {midX, r.top - 2}};
            POINT const p = beside[Uniform(0, 3)];
            // Only when the top-level window itself is under the point does neither a frame nor
            // another window cover it. Otherwise the press would land on something else.
            if (WindowFromPoint(p) != window) {
                continue;
            }
            PointT<long> const from(p.x, p.y);
            // The drag may go 150 pixels either way in both directions, so it often asks for more
            // than the neighbouring frames can give.
            PointT<long> const to(p.x + Uniform(-150, 150), p.y + Uniform(-150, 150));
            Move(from);
            win32::automation::MouseDown();
            win32::automation::PumpUntilIdle();
            Glide(from, to, 3);
            win32::automation::MouseUp();
            return "splitter drag at " + std::to_string(p.x) + "," + std::to_string(p.y) + " by " +
                   std::to_string(to.x - from.x) + "," + std::to_string(to.y - from.y);
        }
        return "splitter: no bar found";
    }

    std::string Resize() {
        std::vector<TopLevelWindow*> const windows = ShownWindows();
        if (windows.empty()) {
            return "resize: no window";
        }
        TopLevelWindow* const window = Pick(windows);
        HWND const hwnd = window->IsMain() ? mHost : Native(window);
        RECT r{};
        GetWindowRect(hwnd, &r);
        if (Uniform(0, 1) == 0) {
            // By the bottom-right corner of the border, as a user does.
            PointT<long> const corner(r.right - 2, r.bottom - 2);
            PointT<long> const to(corner.x + Uniform(-250, 250), corner.y + Uniform(-200, 200));
            Move(corner);
            win32::automation::MouseDown();
            Glide(corner, to, 2);
            win32::automation::MouseUp();
            return "resize by the border corner by " + std::to_string(to.x - corner.x) + "," +
                   std::to_string(to.y - corner.y);
        }
        int const width = Uniform(250, 1500);
        int const height = Uniform(200, 950);
        // The window is placed as a program would do it, without raising or activating it. Small
        // sizes may leave frames below their minimum, which is one of the cases Check() lets
        // settle.
        SetWindowPos(hwnd, nullptr, Uniform(0, 300), Uniform(0, 100), width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return "resize to " + std::to_string(width) + " x " + std::to_string(height);
    }

    std::string RestoreEarlier() {
        if (mHistory.empty()) {
            return "restore: no earlier definition";
        }
        // The drawn number is a position counted from the oldest text. With six kept, position 5
        // is the state of one step ago and position 0 that of six steps ago.
        std::size_t const back =
            static_cast<std::size_t>(Uniform(0, static_cast<int>(mHistory.size()) - 1));
        Restore(Parse(mHistory[back]));
        return "restore the definition of " + std::to_string(mHistory.size() - back) +
               " steps back";
    }

    std::string Console() {
        TabPanel* const panel =
            WorkspaceUtils::FindFirstTabOfType(*mWorkspace, ConsolePanel::GetTabType(), nullptr);
        // Casting a null pointer gives null, so a missing console takes the same path as a panel
        // of another class.
        auto* const console = dynamic_cast<ConsolePanel*>(panel);
        if (console == nullptr) {
            mWorkspace->NewTabInFocused(ConsolePanel::GetTabType());
            return "open the console";
        }
        mWorkspace->SetFocusedTabPanel(console);
        // Focusing can change what is in front, so the queue is emptied before the input box's
        // place is read.
        win32::automation::PumpUntilIdle();
        static char16_t const* const kCommands[] = {u"con.echo soak", u"con.help", u"con.clear",
                                                    u"con.nothing 1 2"};
        std::u16string const command = kCommands[Uniform(0, 3)];
        RectT<long> const r = Global(*console->GetInput());
        // The click puts the keyboard focus into the input box. The text and the Return key are
        // sent as real input and go wherever that focus is.
        win32::automation::ClickAt(static_cast<LONG>(r.left + r.width / 2),
                                   static_cast<LONG>(r.top + r.height / 2));
        win32::automation::PumpUntilIdle();
        win32::automation::TypeText(command);
        win32::automation::KeyPress(VK_RETURN);
        return "console command " + moxcore::UTF16to8(command);
    }

    std::string ClickPanel() {
        std::vector<WorkspaceFrame*> const frames = ShownFrames();
        if (frames.empty()) {
            return "click: no frame";
        }
        WorkspaceFrame* const frame = Pick(frames);
        // Half of the clicks go to a tab, which can bring another panel to the front, and half to
        // the middle of the panel area.
        PointT<long> const p =
            Uniform(0, 1) == 0
                ? TabPoint(frame, static_cast<unsigned long>(
                                      Uniform(0, static_cast<int>(frame->GetTabCount()) - 1)))
                : Centre(frame->GetTabPanelFrameGlobalRect());
        win32::automation::ClickAt(static_cast<LONG>(p.x), static_cast<LONG>(p.y));
        return "click at " + std::to_string(p.x) + "," + std::to_string(p.y);
    }

    // Every seed starts with no named workspace stored.
    void StartManager() {
        // The old manager goes first, so that it no longer works with the folder deleted next.
        mManager.reset();
        std::error_code ignored;
        // Deletion errors are ignored on purpose: on the first seed there may be nothing to
        // delete.
        fs::remove_all(mPrefs.Root() / "prefs", ignored);
        UTF16String saved, archived, settings;
        workspaceutils::GetWorkspaceDirs(u"", saved, archived, settings);
        // The manager gets a pointer to the provider, so the provider has to outlive it.
        mManager = std::make_unique<Manager>(*mWorkspace, saved, archived, settings, &mProvider,
                                             /*sizeMainFrame=*/true);
        mManager->Initialize();
    }

    // What a user does with the named workspaces: switch, create, save, revert or delete.
    std::string NamedWorkspaces() {
        std::vector<UTF16String> names;
        mManager->GetWorkspaces(names);
        UTF16String const current = mManager->GetCurrentWorkspace();
        // Of ten rolls, 0 to 4 switch, 5 and 6 create, 7 saves, 8 reverts and 9 deletes. A branch
        // whose condition fails passes the roll on: a 5 with four workspaces already created saves
        // the current one, if there is one.
        int const roll = Uniform(0, 9);
        std::string what;
        try {
            if (roll < 5 && !names.empty()) {
                UTF16String const name = Pick(names);
                what = "switch to " + moxcore::UTF16to8(name);
                mManager->SetCurrentWorkspace(name);
            } else if (roll < 7 && mUserWorkspaces < 4) {
                // The counter goes up with each attempt and does not come down on deletion, so a
                // seed makes at most four attempts and uses no name twice.
                UTF16String const name =
                    u"Soak " + moxcore::UTF8to16(std::to_string(++mUserWorkspaces));
                what = "create " + moxcore::UTF16to8(name);
                mManager->CreateUserWorkspace(name);
            } else if (roll < 8 && !current.empty()) {
                what = "save " + moxcore::UTF16to8(current);
                mManager->SaveWorkspace(current);
            } else if (roll < 9 && !names.empty()) {
                UTF16String const name = Pick(names);
                what = "revert " + moxcore::UTF16to8(name);
                mManager->RevertWorkspace(name);
            } else if (!names.empty()) {
                UTF16String const name = Pick(names);
                what = "delete " + moxcore::UTF16to8(name);
                mManager->DeleteUserWorkspace(name);
            } else {
                return "named workspaces: none";
            }
        } catch (moxcore::Error const& e) {
            // A refusal by the manager is an allowed outcome here, not a failure. The step still
            // goes through Check(), so a refused action must leave the workspace sound.
            what += std::string(" (refused: ") + e.what() + ")";
        }
        return what;
    }

    // One user action, chosen by weight; returns what it did.
    std::string Act() {
        struct Action {
            int weight;
            std::string (SoakTest::*act)();
        };
        // The weights add up to 100, so each one reads as a percentage. Changing a weight or the
        // order changes what an old seed does, and earlier replay lines then no longer apply.
        static Action const kActions[] = {
            {22, &SoakTest::DragTabOnly},    {6, &SoakTest::DragWholeFrame},
            {14, &SoakTest::Open},           {10, &SoakTest::CloseTab},
            {4, &SoakTest::CloseWindow},     {7, &SoakTest::Reopen},
            {4, &SoakTest::Maximize},        {4, &SoakTest::MegaZoom},
            {8, &SoakTest::DragSplitter},    {6, &SoakTest::Resize},
            {4, &SoakTest::RestoreEarlier},  {3, &SoakTest::Console},
            {4, &SoakTest::NamedWorkspaces}, {4, &SoakTest::ClickPanel},
        };
        int total = 0;
        for (Action const& action : kActions) {
            total += action.weight;
        }
        // The roll is reduced by each weight it passes. A roll of 30 loses 22, then 6, and the
        // remaining 2 is below 14, so a panel is opened.
        int roll = Uniform(0, total - 1);
        for (Action const& action : kActions) {
            if (roll < action.weight) {
                return (this->*action.act)();
            }
            roll -= action.weight;
        }
        // The roll is always below the total, so the loop returns first. This line gives the
        // function a value on every path.
        return "no action";
    }
    // The table holds functions without parameters, so both kinds of drag need a wrapper of their
    // own.
    std::string DragTabOnly() { return DragTab(/*wholeFrame=*/false); }
    std::string DragWholeFrame() { return DragTab(/*wholeFrame=*/true); }

    // MOX_SOAK_TRACE=1 prints every step's action.
    bool const mTrace = EnvNumber("MOX_SOAK_TRACE", 0) != 0;
    // Steps whose check needed a first restore to settle.
    int mSettlingSteps = 0;
    std::mt19937 mRandom;
    unsigned mSeed = 0;
    int mStep = 0;
    std::vector<std::string> mTypes;
    // These are the latest action descriptions, kept only for the failure report. The saved
    // definitions in the next member are used again by later steps.
    std::deque<std::string> mActions;
    std::deque<std::string> mHistory;
    std::string mStartText;
    // Named workspaces in a preferences folder of the test's own.
    PrefsFolder mPrefs{"moxsoak"};
    // The built-ins' main window: the host's window as the fixture makes it.
    TwoBuiltIns mProvider{MainWindowRect()};
    // Declared after the preferences folder and the provider, the manager is destroyed before
    // either of them.
    std::unique_ptr<Manager> mManager;
    int mUserWorkspaces = 0;
};

TEST_F(SoakTest, RandomUserActionsKeepTheWorkspaceSound) {
    StartWorkspace();
    int const steps = static_cast<int>(EnvNumber("MOX_SOAK_STEPS", kDefaultSteps));
    std::vector<unsigned> seeds(std::begin(kDefaultSeeds), std::end(kDefaultSeeds));
    // A variable that is set but empty still selects a single run, with seed 1 from the fallback.
    if (std::getenv("MOX_SOAK_SEED") != nullptr) {
        seeds = {static_cast<unsigned>(EnvNumber("MOX_SOAK_SEED", 1))};
    }
    for (unsigned const seed : seeds) {
        // Remaining seeds are not tried after a failure, so the report is about one seed only.
        if (!Run(seed, steps)) {
            break;
        }
    }
}

}  // namespace
}  // namespace moxworkspace::testing
