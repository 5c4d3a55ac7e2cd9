#pragma once

// The workspace definition: the whole arrangement of a workspace as a property list, written
// by SaveWorkspace and rebuilt by RestoreWorkspace, and the small helpers around it.
#include <list>

#include <boost/intrusive_ptr.hpp>

#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace {

class TabPanel;
class TopLevelWindow;
class Workspace;

// Replaces `list` with the definition of `workspace`, named `userName` when that is not empty.
// The workspace does not change; `list` is left as it was if a panel's state cannot be written.
void SaveWorkspace(Workspace const& workspace, moxcore::PropList& list,
                   moxcore::UTF16String const& userName);

// Rebuilds `workspace` from `list`, reusing its windows in child order and its panels by tab
// type. The whole definition is checked before anything changes: a definition that is not
// valid raises its error (group 102, code 22 or 23, or the core library's parsing error of a
// state text) with the workspace as it was. An error raised later by the host's own code
// orphans the panels not placed yet and passes on. Every begin notification is matched by an
// end notification. Returns true.
bool RestoreWorkspace(Workspace& workspace, moxcore::PropList const& list, bool sizeMainFrame,
                      bool restoreMaximizedFrames, bool forceConstraintLayout);

// True exactly when the list's version is the one this library writes.
bool IsCompatibleVersion(moxcore::PropList const& list);

// The stored display name, or the empty string.
moxcore::UTF16String GetWorkspaceUserName(moxcore::PropList const& list);

// Makes the next restore place the definition's first window (the main window) at `rect`.
// Raises the invalid-definition error, changing nothing, when `list` is no definition or has
// no first window.
void SetMainWindowGlobalRect(moxcore::PropList& list, moxcore::RectT<long> const& rect);

// --- One window, for the window reanimation records ------------------------------------------

// Fills `list` with `window` as a window list whose frames are all written as placeholders.
void SaveWindowDefinition(TopLevelWindow const& window, moxcore::PropList& list);

// Rebuilds `window` from a window list, taking panels from `pool` first. The list is checked
// in full before the window changes (errors as for RestoreWorkspace).
void RestoreWindowDefinition(Workspace& workspace, TopLevelWindow& window,
                             moxcore::PropList const& list,
                             std::list<boost::intrusive_ptr<TabPanel>>& pool, bool placement,
                             bool restoreMaximizedFrames, bool forceConstraintLayout);

}  // namespace moxworkspace::workspace
