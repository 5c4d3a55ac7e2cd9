// Tree edits: the first frame, additions, removals, replacing the tree, majorizing a splitter,
// maximizing a frame, static border frames and the layout of a newly placed frame.
#include "layout/LayoutManager.h"
#include "layout/NodeCast.h"
#include "layout/PreviewSplitter.h"
#include "layout/TreeWalk.h"

namespace moxworkspace::workspace {

void LayoutManager::SetRootFrame(Frame* frame, RectT<long> const& rect) {
    if (frame == nullptr || ContainsNode(frame)) {
        return;
    }
    LayoutManagerElement* root = GetRoot();
    if (root == nullptr) {
        mRootHolder->SetLeftOrTop(frame);
        frame->SetParent(mRootHolder);
    } else if (mRootHolder->IsLeftOrTopSubtreeVisible()) {
        // The tree already shows a frame.
        return;
    } else {
        // Every frame of the existing tree is hidden: the new frame goes on top of it.
        Splitter* splitter = new Splitter(this, /*vertical=*/false);
        mRootHolder->SetLeftOrTop(splitter);
        splitter->SetParent(mRootHolder);
        splitter->SetLeftOrTop(frame);
        splitter->SetRightOrBottom(root);
        frame->SetParent(splitter);
        root->SetParent(splitter);
    }
    frame->SetLayoutManager(this);
    Layout(rect, /*constrain=*/false, /*refresh=*/true, /*keepPixels=*/false);
}

void LayoutManager::AddFrame(Frame* target, InsertionType where, Frame* frame) {
    // An empty tree is started with SetRootFrame; the target must be in this tree, the new
    // frame not yet.
    if (frame == nullptr || GetRoot() == nullptr || ContainsNode(frame) ||
        (target != nullptr && !ContainsNode(target))) {
        return;
    }
    frame->SetLayoutManager(this);
    RefreshSubtree(mRootHolder, /*clear=*/false);
    if (mMaximizedFrame != nullptr) {
        SetMaximizedFrame(nullptr);
    }

    bool vertical = where == kInsertLeft || where == kInsertRight;
    Splitter* splitter = new Splitter(this, vertical);
    // Still detached: this only refreshes the tree again.
    MajorizeSplitter(splitter);

    LayoutManagerElement* anchor = target != nullptr ? target : GetRoot();
    Splitter* parent = target != nullptr ? AsSplitter(target->GetParent()) : mRootHolder;
    parent->ReplaceElement(anchor, splitter);
    splitter->SetParent(parent);
    anchor->SetParent(splitter);
    if (where == kInsertTop || where == kInsertLeft) {
        splitter->SetLeftOrTop(frame);
        splitter->SetRightOrBottom(anchor);
    } else {
        splitter->SetLeftOrTop(anchor);
        splitter->SetRightOrBottom(frame);
    }
    frame->SetParent(splitter);
    LayoutNewFrame(frame);
}

bool LayoutManager::LayoutNewFrame(Frame* frame) {
    if (!LayoutEnabled()) {
        return true;
    }
    if (!ContainsNode(frame)) {
        return false;
    }
    VisibleParent visible = FindVisibleParent(frame);
    if (visible.splitter == nullptr) {
        Layout(mContainingRect, /*constrain=*/false, /*refresh=*/false, /*keepPixels=*/false);
        return false;
    }
    Splitter* s = visible.splitter;

    // A proportional pass, then every bar back to its previous pixel position.
    Layout(mContainingRect, /*constrain=*/false, /*refresh=*/true, /*keepPixels=*/false);
    Layout(mContainingRect, /*constrain=*/true, /*refresh=*/false, /*keepPixels=*/true);
    MajorizeSplitter(s);

    VisibleParent outer;
    if (s != mRootHolder) {
        outer = FindVisibleParent(s);
    }

    visible = FindVisibleParent(frame);
    if (visible.splitter != nullptr && LayoutEnabled()) {
        Splitter* v = visible.splitter;
        RectT<long> rect = v->GetLocation();
        if (v->IsVisible()) {
            Axis axis = v->GetAxis();
            long pixel = v->GetPixelPlacement();
            if (visible.isFirst) {
                Extent(rect, axis) = pixel - Origin(rect, axis);
            } else {
                Extent(rect, axis) = EndOf(rect, axis) - pixel;
                Origin(rect, axis) = pixel;
            }
        }
        frame->SetSizeAndPos(ConstructFrameZones(rect));
    }
    frame->SetConstraintSize(/*nearest=*/false);

    if (outer.splitter != nullptr && outer.splitter != mRootHolder) {
        LayoutSplitterChild(outer.splitter, s, /*constrain=*/true, outer.isFirst,
                            /*preferFirst=*/true, /*keepPixels=*/false, /*updateNow=*/true,
                            nullptr);
    } else {
        FitNodeToRect(s, s->GetLocation(), mContainingRect, /*constrain=*/true,
                      /*preferFirst=*/true,
                      /*keepPixels=*/false, nullptr);
    }
    return true;
}

Splitter* LayoutManager::FindMajorSplitter(Splitter* splitter) const {
    Splitter* result = splitter;
    for (Splitter* ancestor = AsSplitter(splitter->GetParent());
         ancestor != nullptr && ancestor->GetParent() != nullptr;
         ancestor = AsSplitter(ancestor->GetParent())) {
        if (ancestor->IsVertical() == splitter->IsVertical()) {
            result = ancestor;
        } else if (ancestor->IsVisible()) {
            break;
        }
    }
    return result;
}

void LayoutManager::MajorizeSplitter(Splitter* s) {
    RefreshSubtree(mRootHolder, /*clear=*/false);
    Splitter* major = FindMajorSplitter(s);
    if (major == s) {
        return;
    }
    RectT<long> location = major->GetLocation();
    Splitter* top = AsSplitter(major->GetParent());
    RefreshSubtree(major, /*clear=*/false);

    // Rotate `s` up one level at a time until it takes the major splitter's place.
    while (s->GetParent() != top) {
        Splitter* parent = AsSplitter(s->GetParent());
        Splitter* grandparent = AsSplitter(parent->GetParent());
        LayoutManagerElement* moved = nullptr;
        if (parent->GetRightOrBottom() == s) {
            moved = s->GetLeftOrTop();
            parent->SetRightOrBottom(moved);
            s->SetLeftOrTop(parent);
        } else {
            moved = s->GetRightOrBottom();
            parent->SetLeftOrTop(moved);
            s->SetRightOrBottom(parent);
        }
        grandparent->ReplaceElement(parent, s);
        s->SetParent(grandparent);
        parent->SetParent(s);
        if (moved != nullptr) {
            moved->SetParent(parent);
        }
        RectT<long> sLocation = s->GetLocation();
        s->SetLocation(parent->GetLocation());
        parent->SetLocation(sLocation);
    }

    if (LayoutEnabled()) {
        // Every bar of the subtree returns to its saved pixel position: nothing moves.
        FitNodeToRect(s, location, mContainingRect, /*constrain=*/true, /*preferFirst=*/true,
                      /*keepPixels=*/true, nullptr);
        RefreshSubtree(s, /*clear=*/false);
    }
}

void LayoutManager::RemoveFrame(Frame* frame, bool leaveProxy, bool proxyKeepsFrame) {
    if (frame == nullptr || !ContainsNode(frame)) {
        return;
    }
    if (mMaximizedFrame != nullptr) {
        SetMaximizedFrame(nullptr);
    }
    Splitter* parent = AsSplitter(frame->GetParent());
    Splitter* grandparent = AsSplitter(parent->GetParent());
    VisibleParent visible = FindVisibleParent(frame);
    Splitter* major = visible.splitter != nullptr ? FindMajorSplitter(visible.splitter) : nullptr;
    bool isFirst = parent->GetLeftOrTop() == frame;

    if (leaveProxy) {
        TabDataList shown;
        TabDataList removed;
        TabDataList hidden;
        frame->GetTabData(shown, removed, hidden);
        FrameDataProxy* proxy = nullptr;
        if (proxyKeepsFrame) {
            proxy = new FrameDataProxy(this, frame);
            proxy->SetTabData(removed);
        } else {
            TabDataList all = shown;
            all.insert(all.end(), removed.begin(), removed.end());
            all.insert(all.end(), hidden.begin(), hidden.end());
            proxy = new FrameDataProxy(this, all);
        }
        proxy->SetParent(parent);
        mReanimationProxies.push_back(proxy);
        parent->ReplaceElement(frame, proxy);
        if (isFirst) {
            parent->SetLeftOrTopVisible(false);
        } else {
            parent->SetRightOrBottomVisible(false);
        }
    } else {
        LayoutManagerElement* sibling =
            isFirst ? parent->GetRightOrBottom() : parent->GetLeftOrTop();
        if (sibling != nullptr && grandparent != nullptr) {
            grandparent->ReplaceElement(parent, sibling);
            sibling->SetParent(grandparent);
            bool wasMajor = parent == major;
            if (dynamic_cast<PreviewSplitter*>(parent) != nullptr) {
                // It owns clone frames the preview still reads.
                mUnlinkedPreviewSplitters.push_back(parent);
            } else {
                delete parent;
            }
            if (wasMajor) {
                Splitter* siblingSplitter = AsSplitter(sibling);
                major = siblingSplitter != nullptr ? FindMajorSplitter(siblingSplitter) : nullptr;
            }
        } else {
            // The root frame of a one-frame tree: the tree becomes empty.
            parent->ReplaceElement(frame, nullptr);
        }
    }

    if (LayoutEnabled()) {
        Layout(mContainingRect, /*constrain=*/false, /*refresh=*/true, /*keepPixels=*/false);
        if (major != nullptr) {
            // Constrained frames in the major splitter's area recover their preferred sizes.
            FitNodeToRect(major, major->GetLocation(), mContainingRect, /*constrain=*/true,
                          /*preferFirst=*/true, /*keepPixels=*/false, nullptr);
        }
    }
}

void LayoutManager::SwapRoot(Splitter* newHolder) {
    if (newHolder == mRootHolder) {
        return;
    }
    DestroyTree();
    // A null holder installs an empty tree rather than leaving the manager without one.
    mRootHolder = newHolder != nullptr ? newHolder : new Splitter(this, /*vertical=*/false);
    WalkPreOrder(mRootHolder, [&](LayoutManagerElement* node) {
        if (AsPlaceholder(node) != nullptr) {
            mReanimationProxies.push_back(node);
        }
    });
}

void LayoutManager::SetMaximizedFrame(Frame* frame) {
    // Maximizing another frame first gives back the frames the previous maximize hid, so none
    // of them stays hidden for good.
    if (frame != nullptr && mMaximizedFrame != nullptr) {
        for (Frame* hidden : mFramesHiddenByMaximize) {
            hidden->ShowFrame(true);
        }
        mFramesHiddenByMaximize.clear();
    }
    mMaximizedFrame = frame;
    if (frame != nullptr) {
        mFramesHiddenByMaximize.clear();
        for (Frame* other : GetFrames()) {
            if (other != frame && other->IsFrameShown()) {
                mFramesHiddenByMaximize.push_back(other);
                other->ShowFrame(false);
            }
        }
    } else {
        for (Frame* hidden : mFramesHiddenByMaximize) {
            hidden->ShowFrame(true);
        }
        mFramesHiddenByMaximize.clear();
    }
    Layout(mContainingRect, /*constrain=*/false, /*refresh=*/true, /*keepPixels=*/false);
}

void LayoutManager::SetStaticBorderFrame(Frame* frame, RectT<long> const& rect, InsertionType side,
                                         bool layoutNow) {
    if (frame != nullptr) {
        mStaticBorderFrames[side] = frame;
    } else {
        mStaticBorderFrames.erase(side);
    }
    if (layoutNow) {
        Layout(rect, /*constrain=*/false, /*refresh=*/true, /*keepPixels=*/true);
    }
}

bool LayoutManager::HasStaticBorderFrame(InsertionType side) const {
    return GetStaticBorderFrame(side) != nullptr;
}

Frame* LayoutManager::GetStaticBorderFrame(InsertionType side) const {
    auto found = mStaticBorderFrames.find(side);
    return found != mStaticBorderFrames.end() ? found->second : nullptr;
}

}  // namespace moxworkspace::workspace
