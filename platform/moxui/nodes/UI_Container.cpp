/*
 * Keeps the ordered child list and each child's parent pointer in step. Additions end in
 * ChildInsert and removals in ChildRemoveAt; both change the list first, then the child's parent,
 * and call the ChildAdded or ChildRemoved hook last, so a hook sees the finished state. ChildMove
 * only reorders and leaves the parent pointer alone.
 */
#include "platform/moxui/nodes/UI_Container.h"

#include <algorithm>

#include "platform/moxui/nodes/UI_Window.h"

namespace moxui::ui {

// The derived part is already gone here, so ChildRemoved and AsNode resolve to the base versions.
// A derived class that needs ChildRemoved for its last children has to call DeleteChildren in its
// own destructor.
UI_Container::~UI_Container() {
    DeleteChildren();
}

bool UI_Container::ChildRequestRemove(boost::intrusive_ptr<UI_Node> node) {
    if (!node || ChildFind(node.get()) < 0) {
        return false;
    }
    if (auto* window = dynamic_cast<UI_Window*>(node.get())) {
        window->UI_CloseWindow();
    }
    return ChildRemove(node.get());
}

void UI_Container::ChildPushBack(boost::intrusive_ptr<UI_Node> node) {
    ChildInsert(std::move(node), GetChildCount());
}

void UI_Container::ChildInsert(boost::intrusive_ptr<UI_Node> node, unsigned long index) {
    if (!node || node.get() == AsNode() || (AsNode() && node->UI_IsAncestorOf(AsNode()))) {
        return;  // null, or a node that would contain itself
    }
    if (UI_Container* old = node->UI_GetParentContainer()) {
        if (old == this) {
            long const from = ChildFind(node.get());
            // The node itself is counted, so the last valid target is count - 1: with three
            // children, index 3 becomes 2.
            ChildMove(static_cast<unsigned long>(from), std::min(index, GetChildCount() - 1));
            return;
        }
        // The `node` parameter keeps the child alive while the old parent drops its reference.
        old->ChildRemove(node.get());
    }
    index = std::min(index, GetChildCount());
    mChildren.insert(mChildren.begin() + static_cast<long>(index), node);
    node->UI_SetParent(this);
    // Must follow UI_SetParent: the invalidation finds its window by walking up through the new
    // parent.
    if (node->UI_IsShown()) {
        node->UI_Invalidate();
    }
    ChildAdded(node.get());
}

bool UI_Container::ChildRemove(UI_Node* node) {
    long const index = ChildFind(node);
    return index >= 0 && ChildRemoveAt(static_cast<unsigned long>(index));
}

bool UI_Container::ChildRemoveAt(unsigned long index) {
    if (index >= GetChildCount()) {
        return false;
    }
    // Kept alive until the notifications are done.
    boost::intrusive_ptr<UI_Node> node = mChildren[index];
    // Must come before the parent is cleared, or the walk up would no longer reach the window.
    if (node->UI_IsShown()) {
        node->UI_Invalidate();  // the area it leaves
    }
    mChildren.erase(mChildren.begin() + static_cast<long>(index));
    node->UI_SetParent(nullptr);
    ChildRemoved(node.get());
    return true;
}

long UI_Container::ChildFind(UI_Node const* node) const {
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i].get() == node) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

bool UI_Container::ChildMove(unsigned long from, unsigned long to) {
    if (from >= GetChildCount() || to >= GetChildCount()) {
        return false;
    }
    if (from != to) {
        auto node = mChildren[from];
        mChildren.erase(mChildren.begin() + static_cast<long>(from));
        // `to` is the index in the finished list: moving 0 to 2 in A B C leaves B C after the
        // erase, and inserting at 2 gives B C A.
        mChildren.insert(mChildren.begin() + static_cast<long>(to), node);
        ChildOrderChanged();
    }
    return true;
}

void UI_Container::DeleteChildren() {
    // The count is read afresh on each pass, so a ChildRemoved hook that removes further children
    // does no harm.
    while (!mChildren.empty()) {
        ChildRemoveAt(GetChildCount() - 1);
    }
}

UI_Node* UI_Container::GetChild(unsigned long index) const {
    return index < GetChildCount() ? mChildren[index].get() : nullptr;
}

}  // namespace moxui::ui
