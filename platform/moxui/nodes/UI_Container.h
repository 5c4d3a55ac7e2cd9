#pragma once

// An ordered list of child nodes. A child's index is its tab index. A container need not be a
// node itself (IsANode): the workspace is a container of top-level windows without being a
// node; sub-views are both.
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "platform/moxui/nodes/UI_Node.h"

namespace moxui::ui {

class UI_Container {
public:
    using ChildList = std::vector<boost::intrusive_ptr<UI_Node>>;

    UI_Container() = default;
    UI_Container(UI_Container const&) = delete;
    UI_Container& operator=(UI_Container const&) = delete;
    virtual ~UI_Container();

    // Asked to remove a child (a window's close box asks its container): the base removes it
    // and closes a window's native window; true when it is gone.
    virtual bool ChildRequestRemove(boost::intrusive_ptr<UI_Node> node);
    virtual void ChildPushBack(boost::intrusive_ptr<UI_Node> node);
    // Whether Tab may move the focus from a node below this container to a node outside it.
    virtual bool AllowFocusToAdvanceFromChildren() const { return true; }
    virtual void ChildAdded(UI_Node* /*node*/) {}
    virtual void ChildRemoved(UI_Node* /*node*/) {}
    virtual void ChildOrderChanged() {}
    virtual bool IsANode() const { return false; }
    virtual UI_Node* AsNode() { return nullptr; }
    UI_Node const* AsNode() const { return const_cast<UI_Container*>(this)->AsNode(); }

    // Inserts at `index` (clamped to the end). A node that has another parent is taken from
    // it first; a node already here is moved.
    void ChildInsert(boost::intrusive_ptr<UI_Node> node, unsigned long index);
    // Removes the child; false when it is not a child of this container.
    bool ChildRemove(UI_Node* node);
    bool ChildRemoveAt(unsigned long index);
    // The index of `node` among the children, or -1.
    long ChildFind(UI_Node const* node) const;
    // Moves the child at `from` to index `to` (both below the count); false otherwise.
    bool ChildMove(unsigned long from, unsigned long to);
    // Removes every child, last first.
    void DeleteChildren();

    unsigned long GetChildCount() const { return static_cast<unsigned long>(mChildren.size()); }
    // The child at `index`, or null past the end.
    UI_Node* GetChild(unsigned long index) const;
    ChildList const& GetChildren() const { return mChildren; }
    ChildList::const_iterator ChildrenBegin() const { return mChildren.begin(); }
    ChildList::const_iterator ChildrenEnd() const { return mChildren.end(); }

private:
    ChildList mChildren;
};

}  // namespace moxui::ui
