// The workspace's window reanimation records as the "WSInstanceData" list of a definition.
#include <vector>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "persistence/DefinitionKeys.h"
#include "persistence/PanelPool.h"
#include "persistence/WindowReanimateData.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

using namespace definition;

// Writes each record as a numbered sublist and the number of records beside them. Two records give
// the numbers 0 and 1 and a count of 2.
void Workspace::SaveWorkspaceData(moxcore::PropList& list) const {
    unsigned long i = 0;
    for (auto const& record : mRemovedWindows) {
        moxcore::PropList* const out = list.NewSubList(NumberedKey(kRecordPrefix, i++));
        auto const& removed = record->GetRemovedTabTypes();
        out->SetValue(kRecordRemovedTabsKey,
                      std::vector<moxcore::UTF8String>(removed.begin(), removed.end()));
        out->SetValue(kRecordWindowKey, record->GetWindowDefinition());
        // Only the tab types of the hidden panels are stored here, not their states;
        // ReadWorkspaceData finds or makes panels by these types.
        std::vector<moxcore::UTF8String> hidden;
        for (auto const& panel : record->GetHiddenPanels()) {
            hidden.push_back(panel->GetTabType());
        }
        out->SetValue(kRecordHiddenTabsKey, std::move(hidden));
    }
    list.SetValue(kRecordCountKey, static_cast<long>(mRemovedWindows.size()));
}

// Replaces the present records with the stored ones. Hidden panels come from the caller's pool
// where possible, so this has to run before RestoreWorkspace orphans what is left there.
void Workspace::ReadWorkspaceData(moxcore::PropList const& list, TabPanelList& pool) {
    ClearRemovedWindowData();
    long count = 0;
    list.GetValue(kRecordCountKey, count);
    // The stored count is only trusted as far as the records are there.
    for (long i = 0; i < count; ++i) {
        moxcore::PropList const* const stored = list.GetSubList(NumberedKey(kRecordPrefix, i));
        // Reading stops at the first gap: with a count of 5 and sublists 0, 1 and 3, only records
        // 0 and 1 are restored. A count of zero or less reads none.
        if (stored == nullptr) {
            break;
        }
        // 1.
        boost::intrusive_ptr<WindowReanimateData> record(new WindowReanimateData());
        std::vector<moxcore::UTF8String> types;
        stored->GetValue(kRecordRemovedTabsKey, types);
        record->GetRemovedTabTypes().assign(types.begin(), types.end());
        // The window's definition is carried over as text and is not parsed here.
        moxcore::UTF8String definition;
        stored->GetValue(kRecordWindowKey, definition);
        record->SetWindowDefinition(std::move(definition));
        std::vector<moxcore::UTF8String> hiddenTypes;
        stored->GetValue(kRecordHiddenTabsKey, hiddenTypes);
        // 2. A frame for the creators to make panels in, when there are panels to make.
        TopLevelWindow* const main = GetMainTopLevelWindow();
        boost::intrusive_ptr<WorkspaceFrame> scratch;
        // Without a main window there is no frame to create panels in, so only panels already in
        // the pool can be used.
        if (!hiddenTypes.empty() && main != nullptr) {
            scratch = main->CreateWorkspaceFrame();
        }
        // 3.
        for (moxcore::UTF8String const& type : hiddenTypes) {
            boost::intrusive_ptr<TabPanel> panel =
                scratch ? PanelPool::Take(pool, *this, type, scratch.get())
                        : PanelPool::TakePooled(pool, type);
            // A type that yields no panel is skipped, so the record may hold fewer hidden panels
            // than types were stored.
            if (!panel) {
                continue;
            }
            // The panel is detached from frame and parent before the record keeps it, because the
            // scratch frame is released at the end of this pass while the record lives on.
            panel->SetFrame(nullptr);
            panel->UI_SetParent(nullptr);
            record->GetHiddenPanels().push_back(std::move(panel));
        }
        // 4. The scratch frame goes with this scope.
        mRemovedWindows.push_back(std::move(record));
    }
}

}  // namespace moxworkspace::workspace
