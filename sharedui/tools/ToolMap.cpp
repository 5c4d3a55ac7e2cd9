/*
 * Resolves tool and button ids to buttons, tabs and tools. An entry records a position (tab, child
 * index, sub-tool index) and not a button pointer, and the getters look that position up in the
 * tab at each call. A button must therefore keep the child index it had when it was registered.
 */
#include "sharedui/tools/ToolMap.h"

#include "platform/moxcore/Error.h"
#include "sharedui/tools/ToolPictureButton.h"
#include "sharedui/tools/ToolsTab.h"

namespace moxworkspace::sharedui {

ToolMap::ToolMap() = default;

ToolMap::~ToolMap() = default;

void ToolMap::AddButtonToToolTab(ToolsTab* tab, boost::intrusive_ptr<ToolPictureButton> button) {
    // The button joins the tab first, because AddToMaps reads its child index.
    tab->AddItem(button);
    AddToMaps(tab, *button);
}

void ToolMap::AddToMaps(ToolsTab* tab, ToolPictureButton const& button) {
    int const buttonIndex = static_cast<int>(button.UI_GetIndex());
    boost::intrusive_ptr<ToolsTab> const held(tab);
    // Button 7 at child index 2 with tools 30 and 31 gives 7: {-1, 2}, 30: {0, 2} and 31: {1, 2}.
    // Separate maps let a button and a tool share a number.
    mByToolButtonID.emplace(button.GetID(), ToolData{-1, buttonIndex, held});
    for (int i = 0; i < button.GetSubToolSize(); ++i) {
        mByToolID.emplace(button.GetTool(i)->GetID(), ToolData{i, buttonIndex, held});
    }
}

ToolMap::ToolData ToolMap::FindToolID(long toolID) const {
    auto const it = mByToolID.find(toolID);
    if (it == mByToolID.end()) {
        ThrowInvalidAccessError();
    }
    return it->second;
}

ToolMap::ToolData ToolMap::FindToolButtonID(long buttonID) const {
    auto const it = mByToolButtonID.find(buttonID);
    if (it == mByToolButtonID.end()) {
        ThrowInvalidAccessError();
    }
    return it->second;
}

void ToolMap::ThrowInvalidAccessError() {
    moxcore::ThrowError(1, kInvalidToolMapAccessKey, kSharedUIErrorGroup, kInvalidToolMapAccess);
}

boost::intrusive_ptr<ToolPictureButton> ToolMap::GetToolButtonFromToolID(long toolID) const {
    ToolData const data = FindToolID(toolID);
    return data.tab->GetToolPictureButton(data.buttonIndex);
}

boost::intrusive_ptr<ToolPictureButton> ToolMap::GetToolButtonFromToolButtonID(
    long buttonID) const {
    ToolData const data = FindToolButtonID(buttonID);
    return data.tab->GetToolPictureButton(data.buttonIndex);
}

long ToolMap::GetToolButtonIDFromToolID(long toolID) const {
    return GetToolButtonFromToolID(toolID)->GetID();
}

ToolsTab* ToolMap::GetToolsTabFromToolID(long toolID) const {
    // The raw pointer stays valid after the returned copy is gone, because the map's own entry
    // still holds the tab. A caller that may outlive the map needs its own reference.
    return FindToolID(toolID).tab.get();
}

ToolsTab* ToolMap::GetToolsTabFromToolButtonID(long buttonID) const {
    return FindToolButtonID(buttonID).tab.get();
}

boost::intrusive_ptr<Tool> ToolMap::GetToolFromToolID(long toolID) const {
    ToolData const data = FindToolID(toolID);
    return data.tab->GetToolPictureButton(data.buttonIndex)->GetTool(data.toolIndex);
}

int ToolMap::GetToolIndexFromToolID(long toolID) const {
    return FindToolID(toolID).toolIndex;
}

}  // namespace moxworkspace::sharedui
