#pragma once

// A platform popup menu: items with text, enabled state, check mark and command id (any long,
// negative ids included), and separators. UI_DoPopupMenu and UI_DoContextMenu show it and wait
// for the choice: they return the chosen command id, or 0 when the menu was dismissed.
#include <memory>

#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/Strings.h"
#include "platform/win32/WinTypes.h"

namespace moxui::ui {

class UI_Node;

class OS_Menu {
public:
    OS_Menu();
    ~OS_Menu();
    OS_Menu(OS_Menu const&) = delete;
    OS_Menu& operator=(OS_Menu const&) = delete;

    void AppendItem(moxcore::UTF16String const& text, long commandID, bool enabled = true,
                    bool checked = false);
    void AppendSeparator();
    // Items and separators.
    long GetItemCount() const;
    long GetItemID(long position) const;
    bool IsItemEnabled(long position) const;
    HMENU GetHMENU() const { return mMenu; }

private:
    HMENU mMenu;
};

std::unique_ptr<OS_Menu> CreateOSMenu();

// Shows `menu` as a drop-down attached to `rect` (in `node`'s coordinates): below it when
// `below`, else to its right.
long UI_DoPopupMenu(UI_Node const& node, OS_Menu& menu, moxcore::RectT<long> const& rect,
                    bool below);
// Shows `menu` at `point` (in `node`'s coordinates), as for a right click.
long UI_DoContextMenu(UI_Node const& node, OS_Menu& menu, moxcore::PointT<long> const& point);

}  // namespace moxui::ui
