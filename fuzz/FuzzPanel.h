/*
 * Gives a workspace simple panels to create, draw, save and load. A FuzzCreator is registered for
 * one type name, and its CreateTabPanel chooses between a plain panel and a bar by a flag fixed at
 * construction. The new panel receives the creator's type, so creator and panel agree on the name.
 */
#pragma once

// The fuzz host's panels: each fills itself and keeps one number as its state; a bar can also
// sit on a window edge. The types are those the tests' definitions name.
#include "frames/TabPanel.h"
#include "workspace/TabCreator.h"
#include "workspace/WorkspaceBorderElement.h"

namespace moxfuzz {

using namespace moxworkspace::workspace;

class FuzzPanel : public TabPanel {
public:
    // The type also serves as the UTF-16 text passed to the base class, so one string is enough to
    // define a panel.
    FuzzPanel(Workspace* workspace, WorkspaceFrameBase* frame, moxcore::UTF8String const& type)
        : TabPanel(workspace, frame, true, type, moxcore::UTF8to16(type), nullptr, false) {}
    bool UI_SupportsDrawbot() const override { return true; }
    // The fill comes before the base class drawing; in the other order it would paint over what
    // the base draws.
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override {
        drawbot->GetSurface()->FillRect(UI_GetLocalRectF(false),
                                        moxui::drawbot::ColorRGBA(0.2f, 0.4f, 0.8f, 1));
        TabPanel::UI_Draw(drawbot);
    }

private:
    void DoGetSnapSizes(std::vector<moxcore::PointT<long>>& sizes) const override {
        sizes.push_back(moxcore::PointT<long>(200, 150));
    }
    // Saving and loading must use the same key, or the number would not survive a round trip
    // through a saved definition.
    void DoSaveStateData(moxcore::PropList* list) override { list->SetValue("Value", mValue); }
    void DoLoadStateData(moxcore::PropList* list) override { list->GetValue("Value", mValue); }

    long mValue = 0;
};

class FuzzBarPanel : public FuzzPanel, public WorkspaceBorderElement {
public:
    using FuzzPanel::FuzzPanel;
    // WorkspaceBorderElement is the second base that sets a bar apart from a plain panel; the
    // inherited constructors keep both buildable from the same arguments.
    bool IsRippable() const override { return true; }
};

class FuzzCreator : public TabCreator {
public:
    FuzzCreator(moxcore::UTF8String type, bool hides, bool bar)
        : TabCreator(std::move(type)), mHides(hides), mBar(bar) {}
    TabPanel* CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) const override {
        if (mBar) {
            return new FuzzBarPanel(workspace, frame, GetTabType());
        }
        return new FuzzPanel(workspace, frame, GetTabType());
    }
    // Fixed per creator, so one type can be hidden on closing while the others are not;
    // FuzzWorkspace sets it for "keeper" alone.
    bool HideWhenClosed() const override { return mHides; }

private:
    bool mHides;
    bool mBar;
};

}  // namespace moxfuzz
