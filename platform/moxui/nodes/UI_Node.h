#pragma once

// A node of the toolkit's view tree. Every node has a rectangle in its parent's coordinates
// (its local rectangle), a show state, an ID, a tool tip and a parent container. Nodes are
// reference counted and held by boost::intrusive_ptr; a parent holds its children, a child's
// parent pointer does not own.
//
// A node's own coordinates have their origin at its rectangle's top-left corner (mapped by
// GetSelfToParentMatrix). Global coordinates are screen pixels: a top-level window's rectangle
// is its client area on the screen.
//
// Node-change codes (UI_DispatchNodeChange; each node below the one changed gets
// UI_NodeChanged with the code):
//   1 kNodeChangeShown      the show state of the node or an ancestor changed; native child
//                           windows show or hide with it
//   2 kNodeChangeMoved      the node moved or changed size; native child windows follow
//   3 kNodeChangeParent     the node was given another parent; native windows take the
//                           nearest native ancestor window as their parent
//   5 kNodeChangeDragImage  the window becomes a drag image: it shows through (layered) and is
//                           passed over by WindowFromPoint and mouse routing, so the window
//                           under the pointer is still found beneath it
//   6 kNodeChangePermanent  the window is made permanent: change 5 is undone
#include <utility>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "platform/moxcore/Flags.h"
#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/RefCountedObject.h"
#include "platform/moxcore/Strings.h"
#include "platform/moxui/drawing/ColorRGBA.h"
#include "platform/moxui/drawing/Drawbot.h"
#include "platform/moxui/drawing/Matrix.h"
#include "platform/moxui/events/KeyboardEvent.h"
#include "platform/moxui/events/MouseEvent.h"

namespace moxui::ui {

class UI_Container;
class UI_Window;
class OS_Event;

using drawbot::Drawbot;
using drawbot::SupplierInterface;
using moxcore::PointT;
using moxcore::RectT;

constexpr long kNodeChangeShown = 1;
constexpr long kNodeChangeMoved = 2;
constexpr long kNodeChangeParent = 3;
constexpr long kNodeChangeDragImage = 5;
constexpr long kNodeChangePermanent = 6;

// UI_UpdateNow flags: bit value 1 paints what is invalid now; other bits are accepted and
// mean the same (0xFFFFFFFF is "everything").
constexpr unsigned long kUpdateNowPaint = 1;

class UI_Node : public moxcore::RefCountedObject {
public:
    UI_Node();
    UI_Node(UI_Node const&) = delete;
    UI_Node& operator=(UI_Node const&) = delete;

    // Identity.
    void UI_SetNodeID(moxcore::UTF8String const& id) { mNodeID = id; }
    moxcore::UTF8String const& UI_GetNodeID() const { return mNodeID; }
    void UI_SetToolTip(moxcore::UTF16String const& text) { mToolTip = text; }
    moxcore::UTF16String const& UI_GetToolTip() const { return mToolTip; }

    // The tree.
    // The parent container, and the same as a node (null when the container is no node).
    UI_Container* UI_GetParentContainer() const { return mParent; }
    UI_Node* UI_GetParentNode() const;
    // The ancestors, nearest first.
    std::vector<UI_Node*> UI_GetNodeParents() const;
    // This node's index among its parent's children (its tab index); -1 without a parent.
    long UI_GetIndex() const;
    bool UI_IsAncestorOf(UI_Node const* node) const;
    virtual UI_Container* AsContainer() { return nullptr; }
    UI_Container const* AsContainer() const { return const_cast<UI_Node*>(this)->AsContainer(); }
    // The node as a window, or null: a virtual call where the walks up to a node's window would
    // otherwise test each node with dynamic_cast.
    virtual UI_Window const* AsWindow() const { return nullptr; }
    std::vector<boost::intrusive_ptr<UI_Node>> const* GetChildNodes() const;
    // Called by containers as the node is added (the container) or removed (null).
    virtual void UI_SetParent(UI_Container* parent);
    // The window that holds the node: the nearest window with a native window, this node
    // included; null for a node in no window.
    UI_Window* UI_GetWindow() const;
    // The top of the tree: the outermost ancestor, or this node.
    UI_Node* UI_GetRootNode() const;

    // Show state.
    virtual void UI_Show(bool show);
    bool UI_IsShown() const { return mShown; }
    // True when every ancestor up to and including the nearest top-level window is shown.
    virtual bool UI_AreAllParentsVisible() const;
    // Shown, and every ancestor as above.
    bool UI_IsVisible() const { return mShown && UI_AreAllParentsVisible(); }

    // Rectangles. The local rectangle is in the parent's coordinates; with inParent false the
    // same size at the origin (the node's own bounds).
    RectT<long> UI_GetLocalRect(bool inParent = true) const;
    RectT<float> UI_GetLocalRectF(bool inParent = true) const;
    void UI_SetLocalRect(RectT<long> const& rect);
    virtual void UI_SetLocalRectF(RectT<float> const& rect);
    // Maps the node's own coordinates to its parent's.
    virtual drawbot::Matrix GetSelfToParentMatrix() const;
    drawbot::Matrix GetSelfToGlobalMatrix() const;

    // Conversions between this node's coordinates and global (screen) coordinates. The
    // integer forms round to the nearest pixel.
    PointT<long> UI_LocalToGlobal(PointT<long> const& p) const;
    RectT<long> UI_LocalToGlobal(RectT<long> const& r) const;
    PointT<float> UI_LocalToGlobalF(PointT<float> const& p) const;
    RectT<float> UI_LocalToGlobalF(RectT<float> const& r) const;
    PointT<long> UI_GlobalToLocal(PointT<long> const& p) const;
    RectT<long> UI_GlobalToLocal(RectT<long> const& r) const;
    PointT<float> UI_GlobalToLocalF(PointT<float> const& p) const;
    RectT<float> UI_GlobalToLocalF(RectT<float> const& r) const;

    // Painting. UI_Invalidate marks a part of the node (null: all of it) to be repainted;
    // UI_UpdateNow paints the invalid parts of the node's window at once.
    virtual void UI_Invalidate(RectT<long> const* rect = nullptr);
    void UI_InvalidateF(RectT<float> const* rect);
    virtual void UI_UpdateNow(moxcore::Flags<unsigned long> flags = kUpdateNowPaint);
    // Draws the node in its own coordinates. The base draws the shown children, each clipped
    // to its rectangle; nodes that draw something call it after their own painting.
    virtual void UI_Draw(Drawbot* drawbot) const;
    // Nodes that paint themselves return true; others only have their children drawn.
    virtual bool UI_SupportsDrawbot() const { return false; }
    // The supplier used to draw the node: the parent's, or the node manager's.
    virtual SupplierInterface const* UI_GetDrawSupplier() const;
    // Fills what is to be drawn with `background` (when `fillBackground`), then draws the
    // node's children as UI_Draw does.
    void UI_DispatchDrawFromRoot(Drawbot* drawbot, drawbot::ColorRGBA const& background,
                                 bool fillBackground) const;
    // Draws one child in the coordinates of this node's drawbot.
    static void DrawChild(UI_Node const& child, Drawbot* drawbot);

    // Node changes (codes above): UI_NodeChanged is called on this node and every node below.
    void UI_DispatchNodeChange(long code);
    virtual void UI_NodeChanged(long code);

    // Called when the node's size changed, with its bounds in its own coordinates.
    virtual void UI_SizeChanged(RectT<float> const& bounds);

    // Timers: fire every `seconds` on the UI thread until removed; the node's
    // UI_DoTimerNotify (after an input capture's DoTimerNotify) receives the id. Ids come from
    // UI_NodeManager::NewTimerID.
    void UI_AddTimer(long id, float seconds);
    void UI_RemoveTimer(long id);
    virtual bool UI_DoTimerNotify(long id);

    // Events. Each returns true when handled. The target is the node the event was aimed at;
    // positions are in this node's coordinates.
    virtual bool UI_DoMouseEvent(UI_Node* target, MouseEvent const& event);
    // Offered before normal routing to the nodes registered as mouse-event filters; never
    // consumes the event.
    virtual void UI_DoPreMouseEvent(UI_Node* target, MouseEvent const& event);
    virtual bool UI_DoKeyboardEvent(UI_Node* target, KeyboardEvent const& event);
    virtual bool UI_DoCursor(UI_Node* target, PointT<float> const& point, ModifierFlags mods);
    // Called when a press in the node's window activates it; true when the node handled it.
    virtual bool UI_DoMouseActivate();
    // A window node's raw platform messages reach this function first, before the window's
    // UI_HandleOSEvent (whatever a window class overrides); one it handles goes no further.
    void UI_SetClientOSEventFunc(void (*function)(OS_Event*)) { mClientOSEventFunc = function; }
    void (*UI_GetClientOSEventFunc() const)(OS_Event*) { return mClientOSEventFunc; }

    // Mouse-over: true while the pointer is over the node or one of its children.
    bool UI_IsMouseOver() const;
    // Nodes that look different under the pointer return true to be repainted on changes.
    virtual bool UI_InvalidateOnMouseOverChange() const { return false; }

    // Keyboard focus.
    virtual bool UI_WantsKeyboardFocus() const { return false; }
    // Makes this node the focus leaf; true when it has the focus afterwards.
    virtual bool UI_GainKeyboardFocus();
    // Takes the focus away when this node or a node below it has it.
    virtual void UI_LoseKeyboardFocus();
    // exactly: this node is the focus leaf; otherwise this node or a node below it.
    bool UI_HasKeyboardFocus(bool exactly) const;
    // Moves the focus with Tab and Shift+Tab; true when the event was such a key.
    bool UI_DoAdvanceKeyboardFocus(KeyboardEvent const& event);
    static UI_Node* UI_GetKeyboardFocusLeafNode();
    static void UI_ClearPreviousKeyboardFocus();

    // Opacity of the node's window (1 opaque, 0 invisible); nodes without a window keep it.
    virtual void UI_SetOpacity(float opacity) { mOpacity = opacity; }
    float UI_GetOpacity() const { return mOpacity; }

protected:
    ~UI_Node() override;
    // Called on every node whose focus state (UI_HasKeyboardFocus either way) changed.
    virtual void UI_FocusChanged() {}
    friend class UI_NodeManager;

    // Sets the rectangle without side effects on native windows (they call it when the
    // platform moved them).
    void SetLocalRectFromPlatform(RectT<float> const& rect);

private:
    void ApplyLocalRect(RectT<float> const& rect, bool fromPlatform);

    moxcore::UTF8String mNodeID;
    moxcore::UTF16String mToolTip;
    UI_Container* mParent = nullptr;
    RectT<float> mRect;
    bool mShown = false;
    float mOpacity = 1.0f;
    void (*mClientOSEventFunc)(OS_Event*) = nullptr;
};

using NodeP = boost::intrusive_ptr<UI_Node>;

// Keeps a node alive for the length of a call that may drop the last outside reference to
// it. A node that nobody references yet (one still being made, whose constructor makes a
// native window) is not held: holding and releasing it would delete it.
class NodeHold {
public:
    explicit NodeHold(UI_Node* node = nullptr)
        : mNode(node), mHeld(node != nullptr && node->GetRefCount() > 0) {
        if (mHeld) {
            intrusive_ptr_add_ref(mNode);
        }
    }
    NodeHold(NodeHold const& other) : NodeHold(other.mNode) {}
    NodeHold& operator=(NodeHold const& other) {
        NodeHold copy(other);
        std::swap(mNode, copy.mNode);
        std::swap(mHeld, copy.mHeld);
        return *this;
    }
    ~NodeHold() {
        if (mHeld) {
            intrusive_ptr_release(mNode);
        }
    }
    UI_Node* get() const { return mNode; }
    UI_Node* operator->() const { return mNode; }
    UI_Node& operator*() const { return *mNode; }

private:
    UI_Node* mNode;
    bool mHeld;
};

// Rounds to the nearest whole number, halves up (floor(v + 0.5)).
long RoundHalfUp(float v);
// A float rectangle to whole pixels by rounding each edge.
RectT<long> RoundRect(RectT<float> const& r);
RectT<float> ToFloatRect(RectT<long> const& r);

}  // namespace moxui::ui
