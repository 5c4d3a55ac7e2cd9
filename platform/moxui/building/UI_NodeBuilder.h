#pragma once

// Builds a tree of nodes from a node archive: a property list (in its stored XML form) with
// the entries
//   "UINodeArchive"  long, the archive format version: 1
//   "root"           the root node
// and for every node
//   "kind"           the node's class, one of kKinds below
//   "id"             its node ID (string; absent or empty for none)
//   "className"      (optional) a class name offered to the custom-node function, which may
//                    return a node of its own to stand in for the archive's kind
//   "bounds"         list of four longs: left, top, width, height in the design (for a child,
//                    in its parent's design coordinates)
//   "BindBottomEdgeToParentBottom", "BindLeftEdgeToParentRight", "BindRightEdgeToParentRight",
//   "BindTopEdgeToParentBottom"  booleans (NodeBindings.h)
//   "properties"     the kind's properties (below)
//   "children"       (optional) the children, as sub-lists under the keys "0000", "0001" …
//                    in child order
//
// Properties, all optional (a node without one keeps the kind's default):
//   every node: tooltip (text), visible, CenterHorizontal, CenterVertical, LayoutChildren
//   controls: enabled, downState (the control's value is 1), suppressFocusDrawing, wantsFocus
//   text edits: text
//   static text: text, alignment ("LeftTop", "Center", "RightBottom"), fontSize (number),
//     multiLine, textTruncation ("none", "end", "end ellipsis", "path ellipsis")
//   text buttons: text, textAlignment ("Left", "Center", "Right"), textIndent, cornerRadius,
//     springLoaded, strokeSize1, strokeSize2, changeFocusOnClick, defaultAppearance,
//     notificationOnMouseDown, contentOffsetX, contentOffsetY, downOffsetX, downOffsetY
// Numbers may be stored as longs or floats; texts as UTF-8 or UTF-16 strings. Texts of the
// localisation form "$$$/key=default", bare or in parentheses, are localised.
//
// The archive is read and checked completely when the builder is made: an archive of another
// version, a missing or unknown kind, bounds that are not four numbers, or a property that the
// kind does not have or of the wrong type raise the toolkit's bad-archive error, and nothing
// is built. A custom node that is not of the archive kind's class gets only what every node
// has (ID, bounds, bindings, tool tip, visibility); Build raises the bad-archive error when a
// custom node that cannot hold children stands in for a node that has some.
#include <map>
#include <memory>
#include <vector>

#include <boost/function.hpp>
#include <boost/intrusive_ptr.hpp>

#include "platform/moxcore/PropList.h"
#include "platform/moxui/nodes/UI_Node.h"
#include "platform/moxui/utility/ToolkitErrors.h"

namespace moxui::building {

// The toolkit error code of a bad node archive.
using ui::errors::kBadNodeArchive;

class UI_NodeBuilder {
public:
    static constexpr long kArchiveVersion = 1;

    using CustomNodeFunction =
        boost::function<boost::intrusive_ptr<ui::UI_Node>(moxcore::UTF16String const& className)>;
    using NodeIDFunction = boost::function<void(moxcore::UTF8String const& id, ui::UI_Node* node)>;

    // From the archive's XML text, or from the property list itself.
    explicit UI_NodeBuilder(moxcore::UTF8String const& archiveXML);
    explicit UI_NodeBuilder(moxcore::PropList const& archive);
    ~UI_NodeBuilder();
    UI_NodeBuilder(UI_NodeBuilder const&) = delete;
    UI_NodeBuilder& operator=(UI_NodeBuilder const&) = delete;

    // Builds a new tree; the root draws with `supplier` (null: the toolkit's). Every node that
    // has an ID is reported, in tree order, once the whole tree is built.
    boost::intrusive_ptr<ui::UI_Node> Build(ui::SupplierInterface const* supplier,
                                            NodeIDFunction const& reportID = {},
                                            CustomNodeFunction const& custom = {}) const;
    // The same, filling `nodes` with ID → node (a repeated ID keeps its first node).
    boost::intrusive_ptr<ui::UI_Node> Build(ui::SupplierInterface const* supplier,
                                            std::map<moxcore::UTF8String, ui::UI_Node*>& nodes,
                                            CustomNodeFunction const& custom = {}) const;

    // The node kinds an archive may name.
    static std::vector<moxcore::UTF8String> const& GetKinds();

    struct ArchivedNode;

private:
    std::unique_ptr<ArchivedNode> mRoot;
};

}  // namespace moxui::building
