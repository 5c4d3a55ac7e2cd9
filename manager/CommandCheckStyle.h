#pragma once

// The process-wide record of how menu commands show their check mark: a radio mark (true) or a
// check mark (false). A host that draws its own menus reads it; the library only writes it.
// Not locked: UI thread only.

namespace moxworkspace::workspace {

void SetCommandCheckStyle(unsigned long commandId, bool radio);
// The flag set for `commandId`; false for an id never set.
bool IsCommandCheckStyleRadio(unsigned long commandId);

}  // namespace moxworkspace::workspace
