/*
 * Lets tests turn a live workspace into XML text and back, then compare panels, window rectangles
 * and screen pixels. The fixture swaps in a workspace that logs its restore hooks and registers a
 * creator for each panel type; those creators build panels whose number travels through the saved
 * definition. Saving yields text, parsing turns text into a property list, and restoring applies
 * that list to the current workspace. Creators, panels and the host write to one shared hook log,
 * so a test can check the order of events across them.
 */
#pragma once

// A host workspace for definition tests: panels that keep a number as their state, a type that
// hides when closed, helpers to save, restore and compare what the workspace and the screen
// show.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "frames/WorkspaceFrame.h"
#include "persistence/WorkspaceDefinition.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropListXML.h"
#include "tests/moxworkspace/DefinitionDump.h"
#include "tests/moxworkspace/ScreenBytes.h"
#include "tests/moxworkspace/WorkspaceFixture.h"

namespace moxworkspace::testing {

// A coloured panel whose state is one number.
class StatePanel : public ColourPanel {
public:
    StatePanel(Workspace* workspace, WorkspaceFrameBase* frame, moxcore::UTF8String type,
               ColorRGBA colour, HookLog* log)
        : ColourPanel(workspace, frame, type, colour, {PointT<long>(200, 150)}, log) {}
    long value = 0;
    int loads = 0;

private:
    // Saving and loading must use the same key: a panel holding 7 writes "Value" = 7, and the
    // panel that loads that list ends with 7 and a load count of 1.
    void DoSaveStateData(moxcore::PropList* list) override { list->SetValue("Value", value); }
    void DoLoadStateData(moxcore::PropList* list) override {
        // Counted before the read, so this is the number of load calls, whatever the list holds.
        ++loads;
        list->GetValue("Value", value);
    }
};

class StateCreator : public TabCreator {
public:
    StateCreator(moxcore::UTF8String type, ColorRGBA colour, bool hides, HookLog* log)
        : TabCreator(std::move(type)), mColour(colour), mHides(hides), mLog(log) {}
    TabPanel* CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) const override {
        ++created;
        return new StatePanel(workspace, frame, GetTabType(), mColour, mLog);
    }
    bool HideWhenClosed() const override { return mHides; }
    // Mutable because CreateTabPanel is const yet has to count the panels it makes.
    mutable int created = 0;

private:
    ColorRGBA mColour;
    bool mHides;
    HookLog* mLog;
};

// Records the restore and orphaning hooks.
class RestoreWorkspaceHost : public HostWorkspace {
public:
    explicit RestoreWorkspaceHost(HookLog* log) : HostWorkspace(log), mLog(log) {}
    void NotifyRestoreWorkspaceBegin() override { mLog->Add("restore begin"); }
    void NotifyRestoreWorkspaceEnd() override { mLog->Add("restore end"); }
    void NotifyPreOrphaning(TabPanel* panel) override {
        mLog->Add("pre-orphaning " + panel->GetTabType());
    }
    void NotifyOrphaning(TabPanel* panel) override {
        mLog->Add("orphaning " + panel->GetTabType());
    }

private:
    HookLog* mLog;
};

class DefinitionTest : public WorkspaceTest {
protected:
    DefinitionTest() {
        // The fixture's workspace is replaced by one that records the restore hooks.
        AttachWorkspace<RestoreWorkspaceHost>();
        // Must follow AttachWorkspace: creators are registered on the current mWorkspace, so
        // earlier ones would go to the workspace being replaced.
        RegisterTypes();
        win32::automation::PumpUntilIdle();
    }

    void RegisterTypes() {
        AddCreator("red", Red(), false);
        AddCreator("green", Green(), false);
        AddCreator("blue", Blue(), false);
        AddCreator("keeper", ColorRGBA(1, 0, 1, 1), true);
        RegisterBar("toolbar", Yellow(), 30, true);
    }
    // The creator is also kept by type in mCreators, so a test can later read how many panels it
    // made. Adding the same type again replaces that map entry.
    StateCreator* AddCreator(std::string const& type, ColorRGBA colour, bool hides) {
        auto* creator = new StateCreator(type, colour, hides, &mLog);
        mWorkspace->RegisterTabCreator(creator);
        mCreators[type] = creator;
        return creator;
    }

    // The workspace's definition as XML text.
    std::string SaveText() const {
        moxcore::PropList list;
        SaveWorkspace(*mWorkspace, list, u"");
        // Does nothing unless the dump folder is set in the environment, so the returned text is
        // the same either way.
        DefinitionDump::Keep(list);
        return list.OutputAsXMLFragment();
    }
    static moxcore::PropList Parse(std::string const& text) {
        moxcore::PropList list;
        moxcore::proplist::utils::ReadPropList(text, list);
        return list;
    }
    void Restore(moxcore::PropList const& list) {
        RestoreWorkspace(*mWorkspace, list, true, true, false);
        win32::automation::PumpUntilIdle();
    }

    // Every visible panel of every window, with its window's index and position.
    std::vector<TabPanel*> VisiblePanels() const {
        std::vector<TabPanel*> panels;
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            for (auto const& child : window->GetChildren()) {
                // Children that are not workspace frames give null here and are skipped.
                if (auto* frame = dynamic_cast<WorkspaceFrameBase*>(child.get())) {
                    // Takes each tab of the frame, so panels behind the front tab are in the
                    // result too, in tab order.
                    for (unsigned long i = 0; i < frame->GetTabCount(); ++i) {
                        panels.push_back(frame->GetTabPanel(i));
                    }
                }
            }
        }
        return panels;
    }
    std::vector<RECT> WindowRects() const {
        std::vector<RECT> rects;
        for (TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
            rects.push_back(ScreenRect(Native(window)));
        }
        return rects;
    }
    // The whole screen's pixels.
    static std::vector<unsigned char> ScreenBytes() {
        // Handles pending messages first, so that outstanding repaints reach the screen before the
        // capture.
        win32::automation::PumpUntilIdle();
        // The qualified name is needed: inside the class, the plain name finds this member, which
        // takes no argument.
        return moxworkspace::testing::ScreenBytes(RECT{0, 0, 1920, 1080});
    }
    // Shared edges count as inside: with an area ending at 100, a right edge of 100 passes and 101
    // fails.
    static bool WhollyInside(RECT const& r, RECT const& area) {
        return r.left >= area.left && r.top >= area.top && r.right <= area.right &&
               r.bottom <= area.bottom;
    }

    std::map<std::string, StateCreator*> mCreators;
};

}  // namespace moxworkspace::testing
