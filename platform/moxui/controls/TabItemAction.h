#pragma once

// What the user did on a tab well or a tabless dragger, as reported to its action callback
// with a tab index and a rectangle in global (screen) coordinates.
//
//   0 kTabActionPress        left press on a tab; the rectangle's top-left corner is the press
//                            point (its size is the tab's)
//   1 kTabActionGripper      left press on the flyout's gripper (the whole frame); index: the
//                            front tab; top-left corner: the press point
//   2 kTabActionClose        click on a tab's close box (press and release inside it)
//   3 kTabActionMultiPane    press on a tab's multi-pane box; the rectangle is the box's
//   4 kTabActionFlyout       press on the flyout button; index: the front tab; the rectangle is
//                            the button's
//   5 kTabActionNone         not raised
//   6 kTabActionShowPanel    tab `index` became the front tab: its panel is to be shown
//   7 kTabActionHidePanel    tab `index` stopped being the front tab: its panel is to be hidden
//   8 kTabActionLock         click on a tab's lock box (press and release inside it)
//   9 kTabActionContextClick right press on a tab; top-left corner: the press point
#include <boost/function.hpp>

#include "platform/moxcore/Geometry.h"

namespace moxui::controls {

enum TabItemAction {
    kTabActionPress = 0,
    kTabActionGripper = 1,
    kTabActionClose = 2,
    kTabActionMultiPane = 3,
    kTabActionFlyout = 4,
    kTabActionNone = 5,
    kTabActionShowPanel = 6,
    kTabActionHidePanel = 7,
    kTabActionLock = 8,
    kTabActionContextClick = 9,
};

using TabActionFunction =
    boost::function<void(TabItemAction, unsigned long, moxcore::RectT<long> const*)>;

}  // namespace moxui::controls
