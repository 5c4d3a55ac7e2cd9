#include "examples/workspace/ShowcaseWorkspace.h"

#include "examples/workspace/StatusBarPanel.h"
#include "frames/TabPanel.h"
#include "workspace/TopLevelWindow.h"

namespace showcase {

using namespace moxworkspace::workspace;

void ShowcaseWorkspace::SetStatus(moxcore::UTF16String const& text) {
    // The status bar is the main window's bottom static element, which the tab search passes
    // over.
    TopLevelWindow* const main = GetMainTopLevelWindow();
    if (main == nullptr || !main->HasStaticElement(LayoutManager::kInsertBottom)) {
        return;
    }
    if (auto* const status =
            dynamic_cast<StatusBarPanel*>(main->GetStaticElement(LayoutManager::kInsertBottom))) {
        status->SetText(text);
    }
}

void ShowcaseWorkspace::NotifyTabDragBegin(TabPanel* panel) {
    SetStatus(u"Dragging " + (panel != nullptr ? panel->GetName() : u"a panel") +
              u": drop it on a zone, or Escape");
}

void ShowcaseWorkspace::NotifyTabDragEnd(TabPanel* panel) {
    SetStatus((panel != nullptr ? panel->GetName() : u"The panel") + u" is in place");
}

void ShowcaseWorkspace::NotifySplitterDragBegin(TopLevelWindow* /*window*/) {
    SetStatus(u"Resizing frames");
}

void ShowcaseWorkspace::NotifySplitterDragEnd(TopLevelWindow* /*window*/) {
    SetStatus(u"Ready");
}

void ShowcaseWorkspace::NotifyRestoreWorkspaceEnd() {
    SetStatus(u"Arrangement restored");
}

}  // namespace showcase
