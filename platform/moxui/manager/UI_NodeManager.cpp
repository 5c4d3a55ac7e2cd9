/*
 * Routes mouse, keyboard, cursor and timer events to nodes, and tracks the focus leaf, the
 * mouse-over node, the input capture and the modal window. An active capture is asked before the
 * nodes; input events then climb from the target through its parents until one handles them.
 * Exceptions thrown by handlers during routing are reported here instead of reaching the caller.
 * Native timers, capture and focus go through virtual platform hooks. Nodes are tracked without
 * ownership, so a node that goes away must be announced through NodeDestroyed.
 */
#include "platform/moxui/manager/UI_NodeManager.h"

#include <algorithm>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/Trace.h"
#include "platform/moxui/drawing/SupplierInterface.h"
#include "platform/moxui/manager/OS_NodeManager.h"
#include "platform/moxui/nodes/UI_Window.h"
#include "platform/moxui/utility/ToolkitErrors.h"

namespace moxui::ui {

namespace {
UI_NodeManager* sInstance = nullptr;
// The manager made on first use; never destroyed, so nodes released at exit still find it.
UI_NodeManager* sMadeOnDemand = nullptr;

using NodeChain = std::vector<NodeHold>;

// Runs from the node up to its root, both included; empty for null. It is a snapshot, so handlers
// may change the tree while a caller walks it.
NodeChain ChainFrom(UI_Node* node) {
    NodeChain chain;
    for (UI_Node* n = node; n != nullptr; n = n->UI_GetParentNode()) {
        chain.emplace_back(n);
    }
    return chain;
}

bool Contains(NodeChain const& chain, UI_Node const* node) {
    return std::any_of(chain.begin(), chain.end(),
                       [node](auto const& n) { return n.get() == node; });
}

MouseEvent InNode(UI_Node const& node, MouseEvent const& e) {
    return e.WithPosition(node.UI_GlobalToLocalF(e.GetGlobalPosition()));
}
}  // namespace

UI_NodeManager* UI_NodeManager::Get() {
    if (sInstance == nullptr) {
        // The base constructor sets sInstance, which is what gets returned below.
        sMadeOnDemand = new OS_NodeManager();
    }
    return sInstance;
}

UI_NodeManager* UI_NodeManager::Existing() {
    return sInstance;
}

UI_NodeManager::UI_NodeManager() : mDefaultSupplier(drawbot::NewOSSupplier()) {
    // A second manager is refused unless the current one was made on demand. While the on-demand
    // manager itself is being constructed sMadeOnDemand is not set yet, but sInstance is null too,
    // so the check passes.
    if (sInstance != nullptr && sInstance != sMadeOnDemand) {
        moxcore::ThrowError(moxcore::errors::kLevel,
                            "$$$/moxui/Error/SecondNodeManager=A node manager exists already.",
                            errors::kToolkitGroup, errors::kBadArgument);
    }
    // A host's own manager takes over from one made on demand.
    sInstance = this;
}

UI_NodeManager::~UI_NodeManager() {
    // Compared with this, so that destroying a manager that was replaced does not unset its
    // successor.
    if (sInstance == this) {
        sInstance = nullptr;
    }
    if (sMadeOnDemand == this) {
        sMadeOnDemand = nullptr;
    }
}

// --- Timers --------------------------------------------------------------------------------

void UI_NodeManager::AddTimer(UI_Node* node, long id, float seconds) {
    if (node == nullptr) {
        return;
    }
    // Ids are shared by all nodes: adding an id in use takes it over from the node that had it.
    if (mTimers.count(id) > 0) {
        StopPlatformTimer(id);
    }
    mTimers[id] = Timer{node, seconds};
    float const ms = seconds * 1000.0f;
    // Rounds to whole milliseconds with a minimum of 1: 0.0166 s gives 16.6, plus 0.5 is 17.1, cut
    // to 17. Zero and negative times give 1.
    StartPlatformTimer(id, ms < 1.0f ? 1u : static_cast<unsigned>(ms + 0.5f));
}

void UI_NodeManager::RemoveTimer(UI_Node* node, long id) {
    auto it = mTimers.find(id);
    // The node must match, so a node whose id was taken over cannot stop the new owner's timer.
    if (it != mTimers.end() && it->second.node == node) {
        mTimers.erase(it);
        StopPlatformTimer(id);
    }
}

void UI_NodeManager::RemoveTimersOf(UI_Node* node) {
    for (auto it = mTimers.begin(); it != mTimers.end();) {
        if (it->second.node == node) {
            // The id is read before erase, which invalidates this iterator and returns the next
            // one.
            StopPlatformTimer(it->first);
            it = mTimers.erase(it);
        } else {
            ++it;
        }
    }
}

void UI_NodeManager::DispatchTimer(long id) {
    auto it = mTimers.find(id);
    if (it == mTimers.end()) {
        return;
    }
    // Held before any handler runs, since a handler may remove the timer or let go of the node.
    NodeHold node(it->second.node);
    try {
        if (mCapture) {
            bool const handled = CallCaptureHandler([&] { return mCapture->DoTimerNotify(id); });
            if (handled) {
                return;
            }
        }
        // The capture's handler may have removed this timer, which would leave `it` invalid, so
        // the id is looked up afresh.
        if (mTimers.count(id) > 0) {
            node->UI_DoTimerNotify(id);
        }
    } catch (...) {
        ReportException("timer", std::current_exception());
    }
}

// --- Input capture -------------------------------------------------------------------------

void UI_NodeManager::BeginInputCapture(InputCapture* capture) {
    // Ownership is taken at once, so the new capture is freed even if ending the previous one
    // throws.
    std::unique_ptr<InputCapture> owned(capture);
    if (!owned) {
        return;
    }
    if (mCapture) {
        EndInputCapture(true);
    }
    // Stored before the platform capture and DoBeginCapture, so events raised by either already
    // find it.
    mCapture = std::move(owned);
    BeginPlatformCapture(mCapture->GetNode());
    CallCaptureHandler([&] { mCapture->DoBeginCapture(); });
}

void UI_NodeManager::EndInputCapture(bool notify) {
    if (!mCapture) {
        return;
    }
    // Taken out first: DoEndCapture may start another capture or end this one again.
    std::unique_ptr<InputCapture> ending = std::move(mCapture);
    EndPlatformCapture();
    InputCapture* raw = ending.get();
    // Kept alive in this list because one of its own handlers may be what called this function;
    // `raw` also stays usable for DoEndCapture.
    mEndedCaptures.push_back(std::move(ending));
    if (notify) {
        CallCaptureHandler([&] { raw->DoEndCapture(); });
    } else {
        ReleaseEndedCaptures();
    }
}

void UI_NodeManager::ReleaseEndedCaptures() {
    // Ended captures are deleted once none of their handlers is running.
    if (mCaptureCallDepth == 0) {
        // Moved to a local first, so a destructor that leads back here finds an empty list rather
        // than one being cleared.
        auto ended = std::move(mEndedCaptures);
        mEndedCaptures.clear();
        ended.clear();
    }
}

bool UI_NodeManager::IsBlockedByModal(UI_Node const* node) const {
    if (mModalWindow == nullptr || node == nullptr) {
        return false;
    }
    // Only the modal window and its descendants get through. With no modal window, or for a null
    // node, nothing is blocked.
    return node != mModalWindow && !mModalWindow->UI_IsAncestorOf(node);
}

// --- Focus ---------------------------------------------------------------------------------

void UI_NodeManager::SetKeyboardFocusLeaf(UI_Node* node) {
    if (node == mFocusLeaf) {
        return;
    }
    UI_Node* before = mFocusLeaf;
    mFocusLeaf = node;
    // The old leaf is remembered only when focus is cleared, not when it moves to another node.
    if (node == nullptr && before != nullptr) {
        mPreviousFocus = before;
    }
    // A counter rather than a flag, as a focus handler may set the focus again; the normal and the
    // throwing exit both undo it.
    ++mUpdatingFocus;
    try {
        FocusPlatformWindow(node);
        // Inside a group only the fact of a change is noted; the end of the outermost group
        // reports the net result.
        if (mFocusGroupDepth > 0) {
            mGroupChanged = true;
        } else {
            NotifyFocusChanges(before, node);
        }
    } catch (...) {
        --mUpdatingFocus;
        throw;
    }
    --mUpdatingFocus;
}

void UI_NodeManager::NotifyFocusChanges(UI_Node* before, UI_Node* after) {
    if (before == after) {
        return;
    }
    NodeChain const lost = ChainFrom(before);
    NodeChain const gained = ChainFrom(after);
    NodeChain changed;
    for (auto const& n : lost) {
        // Ancestors common to both chains are skipped, since focus stays within them, but the old
        // and new leaves are always told. Moving between two siblings tells both and not their
        // parent; moving from a child to its parent tells both of them.
        if (!Contains(gained, n.get()) || n.get() == before) {
            changed.push_back(n);
        }
    }
    for (auto const& n : gained) {
        if (!Contains(lost, n.get()) || n.get() == after) {
            changed.push_back(n);
        }
    }
    for (auto const& n : changed) {
        n->UI_FocusChanged();
    }
}

UI_NodeManager::GroupingFocusChanges::GroupingFocusChanges(bool group) : mGroup(group) {
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!mGroup || m == nullptr) {
        return;
    }
    // Groups nest, and only the outermost records the starting leaf. If focus ends where it began,
    // NotifyFocusChanges gets two equal leaves and tells nobody.
    if (m->mFocusGroupDepth++ == 0) {
        m->mFocusAtGroupStart = m->mFocusLeaf;
        m->mGroupChanged = false;
    }
}

UI_NodeManager::GroupingFocusChanges::~GroupingFocusChanges() {
    UI_NodeManager* m = UI_NodeManager::Existing();
    if (!mGroup || m == nullptr || m->mFocusGroupDepth == 0) {
        return;
    }
    if (--m->mFocusGroupDepth == 0 && m->mGroupChanged) {
        m->mGroupChanged = false;
        ++m->mUpdatingFocus;
        // An exception escaping a destructor would terminate the program, so it is reported here.
        try {
            m->NotifyFocusChanges(m->mFocusAtGroupStart, m->mFocusLeaf);
        } catch (...) {
            ReportException("focus change", std::current_exception());
        }
        --m->mUpdatingFocus;
        m->mFocusAtGroupStart = nullptr;
    }
}

// --- Mouse-over ----------------------------------------------------------------------------

void UI_NodeManager::UpdateMouseOver(UI_Node* node) {
    if (mMouseOverSuspended > 0 || node == mMouseOver) {
        return;
    }
    // The old chain must be collected before mMouseOver changes. Only nodes entered or left are
    // then redrawn, and only those that ask for it; common ancestors are untouched.
    NodeChain const before = ChainFrom(mMouseOver);
    mMouseOver = node;
    NodeChain const after = ChainFrom(node);
    for (auto const& n : before) {
        if (!Contains(after, n.get()) && n->UI_InvalidateOnMouseOverChange()) {
            n->UI_Invalidate();
        }
    }
    for (auto const& n : after) {
        if (!Contains(before, n.get()) && n->UI_InvalidateOnMouseOverChange()) {
            n->UI_Invalidate();
        }
    }
}

UI_NodeManager::SuspendMouseOverUpdates::SuspendMouseOverUpdates() {
    ++UI_NodeManager::Get()->mMouseOverSuspended;
}

UI_NodeManager::SuspendMouseOverUpdates::~SuspendMouseOverUpdates() {
    if (UI_NodeManager* m = UI_NodeManager::Existing(); m && m->mMouseOverSuspended > 0) {
        --m->mMouseOverSuspended;
    }
}

UI_NodeManager::AddAndRemoveMouseEventFilterNode::AddAndRemoveMouseEventFilterNode(UI_Node* node)
    : mNode(node) {
    if (mNode != nullptr) {
        UI_NodeManager::Get()->mMouseFilters.push_back(mNode);
    }
}

UI_NodeManager::AddAndRemoveMouseEventFilterNode::~AddAndRemoveMouseEventFilterNode() {
    if (UI_NodeManager* m = UI_NodeManager::Existing()) {
        auto& f = m->mMouseFilters;
        // Removes a single entry, so a node registered by two of these objects keeps filtering
        // until both are gone.
        auto it = std::find(f.begin(), f.end(), mNode);
        if (it != f.end()) {
            f.erase(it);
        }
    }
}

// --- User resizing -------------------------------------------------------------------------

UI_NodeManager::NotifyUserResizing::NotifyUserResizing(UI_Node* node, bool byUser)
    : mNode(node), mByUser(byUser) {
    UI_NodeManager::Get()->ReportUserResize(true, mNode.get(), mByUser);
}

UI_NodeManager::NotifyUserResizing::~NotifyUserResizing() {
    if (UI_NodeManager* m = UI_NodeManager::Existing()) {
        try {
            m->ReportUserResize(false, mNode.get(), mByUser);
        } catch (...) {
            ReportException("user resize", std::current_exception());
        }
    }
}

void UI_NodeManager::ReportUserResize(bool begin, UI_Node* node, bool byUser) {
    if (mUserResizeFunction) {
        mUserResizeFunction(begin, node, byUser);
    }
}

// --- Images --------------------------------------------------------------------------------

drawbot::ImageP UI_NodeManager::GetImage(moxcore::UTF8String const& name,
                                         SupplierInterface const* supplier, int fileType) const {
    return mImages.GetImage(GetResourceManager(), supplier ? supplier : GetDefaultDrawSupplier(),
                            name, fileType);
}

// --- Routing -------------------------------------------------------------------------------

bool UI_NodeManager::RouteMouseEvent(UI_Node* target, MouseEvent const& global) {
    NodeHold keep(target);
    try {
        // Walks a copy because a filter may add or remove filters. Each one is looked up in the
        // live list before its call, so one removed meanwhile is skipped and one just added waits
        // for the next event.
        auto const filters = mMouseFilters;
        for (UI_Node* f : filters) {
            if (std::find(mMouseFilters.begin(), mMouseFilters.end(), f) != mMouseFilters.end()) {
                f->UI_DoPreMouseEvent(target, InNode(*f, global));
            }
        }
        if (mCapture) {
            InputCapture* capture = mCapture.get();
            UI_Node* node = capture->GetNode();
            // The capture gets positions in its own node's coordinates, or global ones when it has
            // no node.
            MouseEvent const e = node ? InNode(*node, global) : global;
            CallCaptureHandler([&] { capture->DoMouseEvent(e); });
            // A capture consumes the mouse event whatever its handler does; for keys and cursors a
            // false result passes the event on to the nodes.
            return true;
        }
        if (target == nullptr || IsBlockedByModal(target)) {
            return false;
        }
        UpdateMouseOver(target);
        if (global.IsAction(MouseEvent::kMouseDown)) {
            // A press first moves focus to the nearest node, from the target upwards, that wants
            // it. The search ends there even if that node has the focus already, so nodes further
            // up do not take it.
            for (UI_Node* n = target; n != nullptr; n = n->UI_GetParentNode()) {
                if (n->UI_WantsKeyboardFocus()) {
                    if (!n->UI_HasKeyboardFocus(false)) {
                        n->UI_GainKeyboardFocus();
                    }
                    break;
                }
            }
        }
        for (auto const& n : ChainFrom(target)) {
            if (n->UI_DoMouseEvent(target, InNode(*n, global))) {
                return true;
            }
        }
    } catch (...) {
        ReportException("mouse event", std::current_exception());
        // An event whose handler threw counts as handled, so the caller does not treat it as
        // unclaimed.
        return true;
    }
    return false;
}

bool UI_NodeManager::RouteKeyboardEvent(UI_Node* fallback, KeyboardEvent const& event) {
    try {
        if (mCapture) {
            bool const handled =
                CallCaptureHandler([&] { return mCapture->DoKeyboardEvent(event); });
            if (handled) {
                return true;
            }
        }
        // The fallback is used only when no node has the focus.
        NodeHold start(mFocusLeaf != nullptr ? mFocusLeaf : fallback);
        if (start.get() == nullptr || IsBlockedByModal(start.get())) {
            return false;
        }
        for (auto const& n : ChainFrom(start.get())) {
            if (n->UI_DoKeyboardEvent(start.get(), event)) {
                return true;
            }
        }
        // Only a key that no node on the chain handled may move the focus.
        return start->UI_DoAdvanceKeyboardFocus(event);
    } catch (...) {
        ReportException("keyboard event", std::current_exception());
        return true;
    }
}

bool UI_NodeManager::RouteCursor(UI_Node* target, PointT<float> const& global, ModifierFlags mods) {
    try {
        if (mCapture) {
            UI_Node* node = mCapture->GetNode();
            bool const handled = CallCaptureHandler([&] {
                return mCapture->DoCursor(node ? node->UI_GlobalToLocalF(global) : global, mods);
            });
            if (handled) {
                return true;
            }
        }
        for (auto const& n : ChainFrom(target)) {
            if (n->UI_DoCursor(target, n->UI_GlobalToLocalF(global), mods)) {
                return true;
            }
        }
    } catch (...) {
        ReportException("cursor", std::current_exception());
    }
    // Also reached after an exception: unlike the mouse and keyboard routes, a failed cursor
    // handler counts as not handled.
    return false;
}

void UI_NodeManager::ReportException(char const* where, std::exception_ptr error) {
    try {
        // Rethrowing recovers the error's type, so that a toolkit error can be traced with its
        // group and code.
        std::rethrow_exception(error);
    } catch (moxcore::Error const& e) {
        MOX_TRACE("moxui: error in " << where << " handler (group " << e.GetGroup() << ", code "
                                     << e.GetCode() << "): " << e.what());
    } catch (std::exception const& e) {
        MOX_TRACE("moxui: exception in " << where << " handler: " << e.what());
    } catch (...) {
        MOX_TRACE("moxui: unknown exception in " << where << " handler");
    }
}

// Compares the node's address only and calls nothing on it, as the node is being destroyed.
// Timers, filter entries and the pointers tested below are dropped, so none of them keeps the
// address of a dead node.
void UI_NodeManager::NodeDestroyed(UI_Node* node) {
    RemoveTimersOf(node);
    if (mFocusLeaf == node) {
        // A node that goes takes the focus with it; its ancestors are told once it is gone.
        mFocusLeaf = nullptr;
        if (mFocusGroupDepth > 0) {
            mGroupChanged = true;
        }
    }
    if (mPreviousFocus == node) {
        mPreviousFocus = nullptr;
    }
    if (mFocusAtGroupStart == node) {
        mFocusAtGroupStart = nullptr;
    }
    if (mMouseOver == node) {
        mMouseOver = nullptr;
    }
    // Removes every entry for the node, as it may be registered more than once; the filter
    // objects' destructors then find nothing to erase.
    mMouseFilters.erase(std::remove(mMouseFilters.begin(), mMouseFilters.end(), node),
                        mMouseFilters.end());
    if (mModalWindow == node) {
        mModalWindow = nullptr;
    }
}

}  // namespace moxui::ui
