/*
 * Gives view-tree nodes their shared behaviour, mostly by walking the parent chain or the child
 * lists. Coordinates and invalidation go up: each step applies a node's self-to-parent matrix, and
 * invalidation stops at the nearest native window. Drawing and node changes go down through the
 * children. Focus, timers and mouse-over state live in the node manager, which is asked for on
 * each call and not cached here.
 */
#include "platform/moxui/nodes/UI_Node.h"

#include <cmath>

#include "platform/moxui/manager/UI_NodeManager.h"
#include "platform/moxui/nodes/UI_Container.h"
#include "platform/moxui/nodes/UI_Window.h"

namespace moxui::ui {

long RoundHalfUp(float v) {
    // floor and not a plain cast, which truncates towards zero: 2.5 gives 3 and -2.5 gives -2, so
    // halves go up on both sides of zero.
    return static_cast<long>(std::floor(v + 0.5f));
}

RectT<long> RoundRect(RectT<float> const& r) {
    long const l = RoundHalfUp(r.left);
    long const t = RoundHalfUp(r.top);
    // The size is the difference of the rounded edges, so rectangles that share an edge still
    // share it afterwards. Left 0.4 and width 1.2 give edges 0 and 2, hence width 2, where
    // rounding the width alone would give 1.
    return RectT<long>(l, t, RoundHalfUp(r.GetRight()) - l, RoundHalfUp(r.GetBottom()) - t);
}

RectT<float> ToFloatRect(RectT<long> const& r) {
    return RectT<float>(static_cast<float>(r.left), static_cast<float>(r.top),
                        static_cast<float>(r.width), static_cast<float>(r.height));
}

namespace {
PointT<float> ToFloat(PointT<long> const& p) {
    return PointT<float>(static_cast<float>(p.x), static_cast<float>(p.y));
}
PointT<long> Round(PointT<float> const& p) {
    return PointT<long>(RoundHalfUp(p.x), RoundHalfUp(p.y));
}
}  // namespace

UI_Node::UI_Node() = default;

UI_Node::~UI_Node() {
    // The manager keeps plain pointers to nodes, so it must hear of each one that goes. Existing()
    // is used because destroying a node should not create a manager.
    if (UI_NodeManager* manager = UI_NodeManager::Existing()) {
        manager->NodeDestroyed(this);
    }
}

UI_Node* UI_Node::UI_GetParentNode() const {
    // Null also when the parent container is not a node, so walks up the tree end there even
    // though mParent is set.
    return mParent ? mParent->AsNode() : nullptr;
}

std::vector<UI_Node*> UI_Node::UI_GetNodeParents() const {
    std::vector<UI_Node*> parents;
    for (UI_Node* p = UI_GetParentNode(); p != nullptr; p = p->UI_GetParentNode()) {
        parents.push_back(p);
    }
    return parents;
}

long UI_Node::UI_GetIndex() const {
    return mParent ? mParent->ChildFind(this) : -1;
}

bool UI_Node::UI_IsAncestorOf(UI_Node const* node) const {
    // Starts at the parent: a node is not its own ancestor, and a null `node` gives false.
    for (UI_Node const* p = node ? node->UI_GetParentNode() : nullptr; p != nullptr;
         p = p->UI_GetParentNode()) {
        if (p == this) {
            return true;
        }
    }
    return false;
}

std::vector<boost::intrusive_ptr<UI_Node>> const* UI_Node::GetChildNodes() const {
    UI_Container const* c = AsContainer();
    return c ? &c->GetChildren() : nullptr;
}

void UI_Node::UI_SetParent(UI_Container* parent) {
    mParent = parent;
    // Sent after the pointer is set, so handlers that look up the tree already see the new parent,
    // or none after a removal.
    UI_DispatchNodeChange(kNodeChangeParent);
}

UI_Window* UI_Node::UI_GetWindow() const {
    for (UI_Node const* n = this; n != nullptr; n = n->UI_GetParentNode()) {
        UI_Window const* const w = n->AsWindow();
        // A window node without a native window is passed over, and its contents count as part of
        // the next native window further up.
        if (w != nullptr && w->HasPlatformWindow()) {
            return const_cast<UI_Window*>(w);
        }
    }
    return nullptr;
}

UI_Node* UI_Node::UI_GetRootNode() const {
    UI_Node const* n = this;
    while (UI_Node* p = n->UI_GetParentNode()) {
        n = p;
    }
    return const_cast<UI_Node*>(n);
}

void UI_Node::UI_Show(bool show) {
    if (show == mShown) {
        return;
    }
    if (!show) {
        UI_Invalidate();  // the area it covered
    }
    mShown = show;
    // mShown already has its new value here, so handlers can read the state from the node. A call
    // that changes nothing returned above and sends no change.
    UI_DispatchNodeChange(kNodeChangeShown);
    if (show) {
        UI_Invalidate();
    }
}

bool UI_Node::UI_AreAllParentsVisible() const {
    for (UI_Node const* p = UI_GetParentNode(); p != nullptr; p = p->UI_GetParentNode()) {
        if (!p->UI_IsShown()) {
            return false;
        }
    }
    // A node without a parent node gets here at once and counts as having all its parents visible.
    return true;
}

RectT<long> UI_Node::UI_GetLocalRect(bool inParent) const {
    return RoundRect(UI_GetLocalRectF(inParent));
}

RectT<float> UI_Node::UI_GetLocalRectF(bool inParent) const {
    return inParent ? mRect : RectT<float>(0, 0, mRect.width, mRect.height);
}

void UI_Node::UI_SetLocalRect(RectT<long> const& rect) {
    UI_SetLocalRectF(ToFloatRect(rect));
}

void UI_Node::UI_SetLocalRectF(RectT<float> const& rect) {
    ApplyLocalRect(rect, /*fromPlatform=*/false);
}

void UI_Node::SetLocalRectFromPlatform(RectT<float> const& rect) {
    ApplyLocalRect(rect, /*fromPlatform=*/true);
}

// Common path for rectangles set by the program and those reported by the platform. A platform
// report skips both the invalidation and kNodeChangeMoved, so native windows are not told to
// follow a move they have already made; UI_SizeChanged runs either way, but only if the width or
// height differs.
void UI_Node::ApplyLocalRect(RectT<float> const& rect, bool fromPlatform) {
    if (rect == mRect) {
        return;
    }
    // Has to be worked out before mRect is overwritten.
    bool const sized = rect.width != mRect.width || rect.height != mRect.height;
    if (!fromPlatform && mShown) {
        // Marks the old place; the second call, after mRect changes, marks the new one. Moving a
        // 10 by 10 node from x 0 to x 5 repaints both squares and does not call UI_SizeChanged.
        UI_Invalidate();
    }
    mRect = rect;
    if (!fromPlatform) {
        UI_DispatchNodeChange(kNodeChangeMoved);
        if (mShown) {
            UI_Invalidate();
        }
    }
    if (sized) {
        UI_SizeChanged(UI_GetLocalRectF(false));
    }
}

drawbot::Matrix UI_Node::GetSelfToParentMatrix() const {
    return drawbot::Matrix::Translation(mRect.left, mRect.top);
}

drawbot::Matrix UI_Node::GetSelfToGlobalMatrix() const {
    drawbot::Matrix m = GetSelfToParentMatrix();
    for (UI_Node const* p = UI_GetParentNode(); p != nullptr; p = p->UI_GetParentNode()) {
        // The matrix gathered so far applies first, then the ancestor's. A node at (10, 5) in a
        // parent at (100, 50) that is itself the root has its origin at (110, 55).
        m = p->GetSelfToParentMatrix().Concat(m);
    }
    return m;
}

PointT<float> UI_Node::UI_LocalToGlobalF(PointT<float> const& p) const {
    return GetSelfToGlobalMatrix().Apply(p);
}
RectT<float> UI_Node::UI_LocalToGlobalF(RectT<float> const& r) const {
    return GetSelfToGlobalMatrix().ApplyToRect(r);
}
PointT<long> UI_Node::UI_LocalToGlobal(PointT<long> const& p) const {
    // Rounded once, after the whole chain: two nested offsets of 0.4 add up to 0.8 and give pixel
    // 1, where rounding at each level would give 0.
    return Round(UI_LocalToGlobalF(ToFloat(p)));
}
RectT<long> UI_Node::UI_LocalToGlobal(RectT<long> const& r) const {
    return RoundRect(UI_LocalToGlobalF(ToFloatRect(r)));
}

// A matrix that cannot be inverted (a node scaled to nothing) maps every point to the origin.
PointT<float> UI_Node::UI_GlobalToLocalF(PointT<float> const& p) const {
    drawbot::Matrix const m = GetSelfToGlobalMatrix();
    return m.IsInvertible() ? m.Inverse().Apply(p) : PointT<float>();
}
RectT<float> UI_Node::UI_GlobalToLocalF(RectT<float> const& r) const {
    drawbot::Matrix const m = GetSelfToGlobalMatrix();
    return m.IsInvertible() ? m.Inverse().ApplyToRect(r) : RectT<float>();
}
PointT<long> UI_Node::UI_GlobalToLocal(PointT<long> const& p) const {
    return Round(UI_GlobalToLocalF(ToFloat(p)));
}
RectT<long> UI_Node::UI_GlobalToLocal(RectT<long> const& r) const {
    return RoundRect(UI_GlobalToLocalF(ToFloatRect(r)));
}

void UI_Node::UI_Invalidate(RectT<long> const* rect) {
    if (rect == nullptr) {
        // Null is passed on as null, since it means the whole node and not an empty area.
        UI_InvalidateF(nullptr);
        return;
    }
    RectT<float> const r = ToFloatRect(*rect);
    UI_InvalidateF(&r);
}

void UI_Node::UI_InvalidateF(RectT<float> const* rect) {
    UI_Window* window = UI_GetWindow();
    if (window == nullptr) {
        return;
    }
    RectT<float> const area = rect ? *rect : UI_GetLocalRectF(false);
    // The window's own coordinates are what InvalidateWindowArea takes, so no matrix is applied.
    if (window == this) {
        window->InvalidateWindowArea(area);
        return;
    }
    // This node's coordinates to the window's, through the nodes between.
    drawbot::Matrix m;
    // Stops short of the window, whose own matrix would add its position in its parent. For a node
    // at (10, 5) in a panel at (100, 50) in the window, the area (0, 0, 20, 20) becomes (110, 55,
    // 20, 20).
    for (UI_Node const* n = this; n != window && n != nullptr; n = n->UI_GetParentNode()) {
        m = n->GetSelfToParentMatrix().Concat(m);
    }
    window->InvalidateWindowArea(m.ApplyToRect(area));
}

void UI_Node::UI_UpdateNow(moxcore::Flags<unsigned long> flags) {
    if (flags.IsEmpty()) {
        return;
    }
    if (UI_Window* window = UI_GetWindow()) {
        window->UpdateWindowNow();
    }
}

void UI_Node::DrawChild(UI_Node const& child, Drawbot* drawbot) {
    if (!child.UI_IsShown()) {
        return;
    }
    // Native child windows paint themselves.
    if (UI_Window const* const w = child.AsWindow(); w && w->HasPlatformWindow()) {
        return;
    }
    drawbot::SurfaceInterface* surface = drawbot->GetSurface();
    surface->PushState();
    // Concat comes before ClipRect because the clip rectangle is given in the child's own
    // coordinates.
    surface->Concat(child.GetSelfToParentMatrix());
    surface->ClipRect(child.UI_GetLocalRectF(false));
    RectT<float> const clip = surface->GetClipBounds();
    // With nothing left of the clip, the child and everything below it are skipped, but PopState
    // still runs to balance PushState.
    if (!clip.IsEmpty()) {
        SupplierInterface const* supplier = child.UI_GetDrawSupplier();
        Drawbot childBot(supplier ? supplier : drawbot->GetSupplier(), surface);
        if (child.UI_SupportsDrawbot()) {
            child.UI_Draw(&childBot);
        } else {
            // The qualified call bypasses the child's own UI_Draw override, so only its children
            // are drawn.
            child.UI_Node::UI_Draw(&childBot);
        }
    }
    surface->PopState();
}

void UI_Node::UI_Draw(Drawbot* drawbot) const {
    if (auto const* children = GetChildNodes()) {
        // A copy: drawing must not be upset by a child list changed meanwhile.
        auto const list = *children;
        for (auto const& child : list) {
            DrawChild(*child, drawbot);
        }
    }
}

SupplierInterface const* UI_Node::UI_GetDrawSupplier() const {
    // Climbs until some ancestor overrides this or the root is reached, where the manager's
    // default is used.
    if (UI_Node const* parent = UI_GetParentNode()) {
        return parent->UI_GetDrawSupplier();
    }
    UI_NodeManager* manager = UI_NodeManager::Get();
    return manager ? manager->GetDefaultDrawSupplier() : nullptr;
}

void UI_Node::UI_DispatchDrawFromRoot(Drawbot* drawbot, drawbot::ColorRGBA const& background,
                                      bool fillBackground) const {
    if (fillBackground) {
        drawbot->GetSurface()->FillRect(drawbot->GetSurface()->GetClipBounds(), background);
    }
    // Qualified so that this node's UI_Draw override is not run; the children are drawn over the
    // background just filled.
    UI_Node::UI_Draw(drawbot);
}

// Goes depth first, a node before its children. The child list is read after the node's own
// handler, so children that handler adds or removes are taken into account.
void UI_Node::UI_DispatchNodeChange(long code) {
    // A handler may release the last reference to this node, which is still used below.
    NodeHold keep(this);
    UI_NodeChanged(code);
    if (auto const* children = GetChildNodes()) {
        // The copy also holds a reference to each child, so one removed by a sibling's handler
        // stays valid and still receives the change.
        auto const list = *children;
        for (auto const& child : list) {
            child->UI_DispatchNodeChange(code);
        }
    }
}

void UI_Node::UI_NodeChanged(long) {}

void UI_Node::UI_SizeChanged(RectT<float> const&) {}

void UI_Node::UI_AddTimer(long id, float seconds) {
    if (UI_NodeManager* manager = UI_NodeManager::Get()) {
        manager->AddTimer(this, id, seconds);
    }
}

void UI_Node::UI_RemoveTimer(long id) {
    // Without a manager no timer can be running, so there is nothing to remove and no reason to
    // make one.
    if (UI_NodeManager* manager = UI_NodeManager::Existing()) {
        manager->RemoveTimer(this, id);
    }
}

bool UI_Node::UI_DoTimerNotify(long) {
    return false;
}
bool UI_Node::UI_DoMouseEvent(UI_Node*, MouseEvent const&) {
    return false;
}
void UI_Node::UI_DoPreMouseEvent(UI_Node*, MouseEvent const&) {}
bool UI_Node::UI_DoKeyboardEvent(UI_Node*, KeyboardEvent const&) {
    return false;
}
bool UI_Node::UI_DoCursor(UI_Node*, PointT<float> const&, ModifierFlags) {
    return false;
}
bool UI_Node::UI_DoMouseActivate() {
    return false;
}

bool UI_Node::UI_IsMouseOver() const {
    UI_NodeManager* manager = UI_NodeManager::Existing();
    UI_Node const* over = manager ? manager->GetMouseOverNode() : nullptr;
    return over != nullptr && (over == this || UI_IsAncestorOf(over));
}

bool UI_Node::UI_GainKeyboardFocus() {
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (manager == nullptr) {
        return false;
    }
    manager->SetKeyboardFocusLeaf(this);
    // Asked again and not assumed, since nodes notified of the change can move the focus
    // elsewhere.
    return manager->GetKeyboardFocusLeaf() == this;
}

void UI_Node::UI_LoseKeyboardFocus() {
    UI_NodeManager* manager = UI_NodeManager::Existing();
    // Not exact, so a panel also gives up focus held by a field inside it; focus held outside this
    // node is left alone.
    if (manager != nullptr && UI_HasKeyboardFocus(false)) {
        manager->SetKeyboardFocusLeaf(nullptr);
    }
}

bool UI_Node::UI_HasKeyboardFocus(bool exactly) const {
    UI_NodeManager* manager = UI_NodeManager::Existing();
    UI_Node const* leaf = manager ? manager->GetKeyboardFocusLeaf() : nullptr;
    if (leaf == nullptr) {
        return false;
    }
    // With the focus on a field inside a panel, the panel answers true when `exactly` is false and
    // false when it is true; the field answers true to both.
    return leaf == this || (!exactly && UI_IsAncestorOf(leaf));
}

UI_Node* UI_Node::UI_GetKeyboardFocusLeafNode() {
    UI_NodeManager* manager = UI_NodeManager::Existing();
    return manager ? manager->GetKeyboardFocusLeaf() : nullptr;
}

void UI_Node::UI_ClearPreviousKeyboardFocus() {
    if (UI_NodeManager* manager = UI_NodeManager::Existing()) {
        manager->ClearPreviousKeyboardFocus();
    }
}

}  // namespace moxui::ui
