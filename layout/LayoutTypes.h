#pragma once

// Value types the layout engine shares with its hosts.
#include <utility>
#include <vector>

#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/Strings.h"

namespace moxworkspace::workspace {

using moxcore::PointT;
using moxcore::RectT;

// (tab type, the panel's state as property-list XML text) pairs of one frame.
using TabDataList = std::vector<std::pair<moxcore::UTF8String, moxcore::UTF8String>>;

}  // namespace moxworkspace::workspace
