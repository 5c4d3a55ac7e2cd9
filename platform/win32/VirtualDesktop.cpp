/*
 * Keeps the state of a simulated Win32 desktop and answers questions about it: where windows are,
 * which are visible or under a point, how they stack and what needs painting. Windows are records
 * found by handle in one map and form a tree with the desktop window as its root. A record's
 * rectangles are relative to its parent's client area, so screen positions come from walking up
 * the parents. Child lists run from the top of the z-order down, which clipping and hit testing
 * rely on. An invalidation grows update regions, marks the path up to the desktop and wakes the
 * owning thread. Apart from Instance, CurrentThreadId and OnThreadExit, the public methods here
 * expect the caller to hold the lock.
 */
#include "platform/win32/VirtualDesktop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>

#include "platform/win32/WinBase.h"
#include "platform/win32/WinMonitor.h"

namespace win32 {

namespace {

constexpr std::uint64_t kClockStart = 1000000;

// Ends a thread's part of the desktop when the thread ends, as Win32 destroys its windows.
struct ThreadExitGuard {
    // 0 means the thread has not asked for an id yet, so the destructor has nothing to clean up.
    DWORD mId = 0;
    ~ThreadExitGuard() {
        if (mId != 0) {
            VirtualDesktop::Instance().OnThreadExit(mId);
        }
    }
};

// The steady clock does not follow changes to the system time, so differences between two readings
// are never negative.
std::uint64_t SteadyMilliseconds() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// Right and bottom edges are outside, so two monitors that share an edge never both contain a
// point.
bool PointIn(RECT const& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The device name counts from 1: index 0 gives \\.\DISPLAY1. The caller still has to set mHandle.
MonitorRecord MakeMonitor(RECT rect, RECT work, bool primary, int index) {
    MonitorRecord m;
    m.mMonitor = rect;
    m.mWork = work;
    m.mPrimary = primary;
    std::string name = "\\\\.\\DISPLAY" + std::to_string(index + 1);
    m.mDevice.assign(name.begin(), name.end());
    return m;
}

}  // namespace

VirtualDesktop& VirtualDesktop::Instance() {
    // Never destroyed: threads may still end (and clean up) while the process exits.
    static VirtualDesktop* desktop = new VirtualDesktop();
    return *desktop;
}

// Runs while Instance's static is being initialised, so nothing that Reset calls may go through
// Instance().
VirtualDesktop::VirtualDesktop() {
    Reset();
}

// Needs no lock: the counter is atomic and the id is kept per thread. The first use also builds
// the thread_local guard, whose destructor later reports the thread's end. Ids go 0x1000, 0x1004,
// 0x1008 and so on.
DWORD VirtualDesktop::CurrentThreadId() {
    static std::atomic<DWORD> next{0x1000};
    thread_local ThreadExitGuard guard;
    if (guard.mId == 0) {
        guard.mId = next.fetch_add(4);
    }
    return guard.mId;
}

// Reset leaves the counter alone, so a handle kept from before a Reset finds no record instead of
// somebody else's. The first value given out is 0x10014, as the step comes before the read.
void* VirtualDesktop::NewHandleValue() {
    mNextHandle += 4;
    return reinterpret_cast<void*>(mNextHandle);
}

void VirtualDesktop::Reset() {
    ++mTreeVersion;
    mWindows.clear();
    mMessageOnly.clear();
    mClasses.clear();
    mMenus.clear();
    mRegions.clear();
    mRegionOwners.clear();
    mDCs.clear();
    mBrushes.clear();
    mDeferredPositions.clear();
    mCursors.clear();
    mTimers.clear();
    mRawInput.clear();
    // Queue objects stay in the map, because their threads can still hold references to them; only
    // their contents go. Sent messages are marked done before they are dropped, so that a sender
    // woken by the notify finds its wait over.
    for (auto& [id, queue] : mQueues) {
        queue->mPosted.clear();
        queue->mInput.clear();
        for (auto& sent : queue->mSent) {
            sent->mDone = true;
        }
        queue->mSent.clear();
        queue->mQuit = false;
        queue->mKeyState.fill(0);
        queue->mWake.notify_all();
    }
    mMonitors.clear();
    // The work area ends 40 pixels above the bottom of the screen; Metric derives its full-screen
    // and maximised sizes from it.
    MonitorRecord primary = MakeMonitor(RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, true, 0);
    primary.mHandle = static_cast<HMONITOR>(NewHandleValue());
    mMonitors.push_back(primary);
    mCursorPos = POINT{960, 540};
    mCursor = nullptr;
    mAsyncKeys.fill(false);
    mToggled.fill(false);
    mCapture = mFocus = mActive = nullptr;
    mLeaveTracked = nullptr;
    mOtherAppActive = false;
    mBeeps.clear();
    mCursorLog.clear();
    mClock = kClockStart;
    mRealTime = false;
    mLastClickWindow = nullptr;
    mLastClickButton = -1;
    mMenuAnswers.clear();
    mMenuDepth = 0;
    mEndMenu = false;
    mMenuPopup = nullptr;
    mMenuShown = nullptr;
    mMenuItemRects.clear();
    mMenuBarWindow = nullptr;
    mMenuBarHot = -1;
    mMenuFromBar = false;
    mMenuBarSelectFirst = false;
    mMenuBarExit = MenuBarExit::None;
    mShownWindowWaits.clear();
    mShownWindowWaitCount = 0;
    mCascade = 0;
    // Has to come after the monitor is added, because the desktop window takes its rectangle from
    // the primary monitor.
    CreateDesktopWindow();
}

void VirtualDesktop::CreateDesktopWindow() {
    mDesktop = static_cast<HWND>(NewHandleValue());
    auto rec = std::make_unique<WindowRecord>(mDesktop, nullptr);
    rec->mDesktop = true;
    rec->mStyle = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    rec->mWindowRect = rec->mClientRect = PrimaryMonitor()->mMonitor;
    rec->mCreated = true;
    // CurrentThreadId never returns 0, so the desktop window belongs to no thread and no thread's
    // exit can match it.
    rec->mThreadId = 0;
    mWindows.emplace(mDesktop, std::move(rec));
}

// The map owns the record, so the pointer is good only until the window is freed. A null or
// unknown handle gives null, which the walks up the parents use as their end.
WindowRecord* VirtualDesktop::Window(HWND hwnd) {
    if (!hwnd) {
        return nullptr;
    }
    auto it = mWindows.find(hwnd);
    return it == mWindows.end() ? nullptr : it->second.get();
}

// Creates the queue on first use. FindQueue does not, so waking a thread that has no queue leaves
// the map unchanged.
MessageQueue& VirtualDesktop::Queue(DWORD threadId) {
    auto& q = mQueues[threadId];
    if (!q) {
        q = std::make_shared<MessageQueue>(threadId);
    }
    return *q;
}

MessageQueue* VirtualDesktop::FindQueue(DWORD threadId) {
    auto it = mQueues.find(threadId);
    return it == mQueues.end() ? nullptr : it->second.get();
}

void VirtualDesktop::WakeThread(DWORD threadId) {
    if (MessageQueue* q = FindQueue(threadId)) {
        q->mWake.notify_all();
    }
}

void VirtualDesktop::OnThreadExit(DWORD threadId) {
    // Takes the lock itself, since it is called from a thread_local destructor as the thread ends.
    Lock lock = Acquire();
    std::vector<HWND> owned;
    for (auto& [hwnd, rec] : mWindows) {
        // Handles are collected first because FreeWindow erases from mWindows, which would break
        // this loop. Child windows are not listed, as FreeWindow takes them along with their
        // parent.
        if (rec->mThreadId == threadId && !rec->mDesktop &&
            (IsTopLevel(*rec) || rec->mMessageOnly)) {
            owned.push_back(hwnd);
        }
    }
    for (HWND h : owned) {
        FreeWindow(h);
    }
    mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(),
                                 [&](TimerRecord const& t) { return t.mThreadId == threadId; }),
                  mTimers.end());
    auto it = mQueues.find(threadId);
    if (it != mQueues.end()) {
        // Senders waiting on this thread get 0, as for a window that no longer exists.
        for (auto& sent : it->second->mSent) {
            sent->mDone = true;
        }
        // Another holder of the shared pointer can outlive the map entry; this flag tells it that
        // the thread is gone.
        it->second->mAlive = false;
        mQueues.erase(it);
        // Which threads were waiting for an answer is not looked up, so every remaining queue is
        // woken to check for itself.
        for (auto& [id, queue] : mQueues) {
            queue->mWake.notify_all();
        }
    }
}

// Works from the leaves up: the children go first, then each reference to this handle, and last
// the map entry. A handle already freed is ignored, so callers may pass a list in which one window
// went with another.
void VirtualDesktop::FreeWindow(HWND hwnd) {
    WindowRecord* w = Window(hwnd);
    if (!w || w->mDesktop) {
        return;
    }
    ++mTreeVersion;
    // Walks handles instead of mChildren, because each nested call takes its window out of that
    // list. The parent's record must still be in the map then, as SiblingList looks it up.
    for (HWND c : w->ChildHandles()) {
        FreeWindow(c);
    }
    if (std::vector<WindowRecord*>* list = SiblingList(*w)) {
        WindowRecord::Unlink(*list, w);
    }
    WindowRecord::Unlink(mMessageOnly, w);
    // Windows owned by this one survive and merely lose their owner.
    for (auto& [h, rec] : mWindows) {
        if (rec->mOwner == hwnd) {
            rec->mOwner = nullptr;
        }
    }
    mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(),
                                 [&](TimerRecord const& t) { return t.mHwnd == hwnd; }),
                  mTimers.end());
    if (w->mWindowMenu) {
        mMenus.erase(w->mWindowMenu);  // the window menu goes with its window
    }
    if (w->mWindowRegionHandle) {
        mRegionOwners.erase(w->mWindowRegionHandle);
        mRegions.erase(w->mWindowRegionHandle);
    }
    for (auto it = mDCs.begin(); it != mDCs.end();) {
        it = it->second.mHwnd == hwnd ? mDCs.erase(it) : std::next(it);
    }
    // These handles are only cleared: no other window is given the capture, focus or activation,
    // and nobody is told.
    if (mCapture == hwnd) {
        mCapture = nullptr;
    }
    if (mLeaveTracked == hwnd) {
        mLeaveTracked = nullptr;
    }
    if (mFocus == hwnd) {
        mFocus = nullptr;
    }
    if (mActive == hwnd) {
        mActive = nullptr;
    }
    if (mLastClickWindow == hwnd) {
        mLastClickWindow = nullptr;
    }
    // Messages can wait in any thread's queue, so all of them are searched; a thread would
    // otherwise take a message for a window that is gone.
    for (auto& [id, queue] : mQueues) {
        auto drop = [&](MSG const& m) { return m.hwnd == hwnd; };
        queue->mPosted.erase(std::remove_if(queue->mPosted.begin(), queue->mPosted.end(), drop),
                             queue->mPosted.end());
        queue->mInput.erase(std::remove_if(queue->mInput.begin(), queue->mInput.end(), drop),
                            queue->mInput.end());
    }
    if (w->mClass) {
        --w->mClass->mWindowCount;
    }
    // Must stay last: it destroys the record that w points to.
    mWindows.erase(hwnd);
}

// Gives 0,0 for top-level windows, whose rectangles are already in screen coordinates, and for
// windows whose parent is not found.
POINT VirtualDesktop::ParentClientOrigin(WindowRecord const& w) {
    WindowRecord* parent = Window(w.mParent);
    if (!parent || parent->mDesktop) {
        return POINT{0, 0};
    }
    return ClientOrigin(*parent);
}

// Calls ParentClientOrigin, which calls back here for the parent, until the desktop is reached.
// With a top-level client corner at 100,50 and a child's at 10,20, the child's origin is 110,70.
POINT VirtualDesktop::ClientOrigin(WindowRecord const& w) {
    if (w.mDesktop) {
        return POINT{0, 0};
    }
    POINT p = ParentClientOrigin(w);
    return POINT{p.x + w.mClientRect.left, p.y + w.mClientRect.top};
}

RECT VirtualDesktop::ScreenWindowRect(WindowRecord const& w) {
    POINT p = ParentClientOrigin(w);
    RECT r = w.mWindowRect;
    return RECT{r.left + p.x, r.top + p.y, r.right + p.x, r.bottom + p.y};
}

RECT VirtualDesktop::ScreenClientRect(WindowRecord const& w) {
    POINT p = ParentClientOrigin(w);
    RECT r = w.mClientRect;
    return RECT{r.left + p.x, r.top + p.y, r.right + p.x, r.bottom + p.y};
}

// Only a walk that reaches the desktop counts as shown, so a window under a missing parent is
// hidden. The desktop itself is shown.
bool VirtualDesktop::IsShown(WindowRecord const& w) {
    WindowRecord const* cur = &w;
    while (cur && !cur->mDesktop) {
        if (!(cur->mStyle & WS_VISIBLE) || cur->mMessageOnly) {
            return false;
        }
        cur = Window(cur->mParent);
    }
    return cur != nullptr;
}

// Also stops at a message-only window, which is then its own root. Returns null when a parent in
// the chain is not found.
WindowRecord* VirtualDesktop::Root(WindowRecord& w) {
    WindowRecord* cur = &w;
    while (cur && !cur->mDesktop && !IsTopLevel(*cur) && !cur->mMessageOnly) {
        cur = Window(cur->mParent);
    }
    return cur;
}

// A window is not its own descendant. Top-level windows do count as descendants of the desktop,
// because the parent is compared before the loop tests for the desktop.
bool VirtualDesktop::IsDescendant(HWND ancestor, HWND hwnd) {
    WindowRecord* cur = Window(hwnd);
    while (cur && !cur->mDesktop) {
        if (cur->mParent == ancestor) {
            return true;
        }
        cur = Window(cur->mParent);
    }
    return false;
}

// Returns the live list, not a copy, so edits through the pointer change the z-order. Null when
// the parent is not found.
std::vector<WindowRecord*>* VirtualDesktop::SiblingList(WindowRecord const& w) {
    if (w.mMessageOnly) {
        return &mMessageOnly;
    }
    WindowRecord* parent = Window(w.mParent);
    return parent ? &parent->mChildren : nullptr;
}

// The frame styles exclude each other, and the first match from the thickest down wins; a client
// edge is added to any of them. A sizable window with a caption and menu gets 4 at the sides and
// bottom, and 4 + 23 + 20 = 47 at the top.
RECT VirtualDesktop::NonClientInsets(DWORD style, DWORD exStyle, bool menu) const {
    LONG border = 0;
    if (style & WS_THICKFRAME) {
        border = Metric(SM_CXFRAME) + Metric(SM_CXPADDEDBORDER);
    } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
        border = Metric(SM_CXDLGFRAME);
    } else if (style & WS_BORDER) {
        border = Metric(SM_CXBORDER);
    }
    if (exStyle & WS_EX_CLIENTEDGE) {
        border += Metric(SM_CXEDGE);
    }
    RECT insets{border, border, border, border};
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; testing for
    // either one would give plain bordered windows a caption.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        insets.top += (exStyle & WS_EX_TOOLWINDOW) ? Metric(SM_CYSMCAPTION) : Metric(SM_CYCAPTION);
    }
    if (menu && !(style & WS_CHILD)) {
        insets.top += Metric(SM_CYMENU);
    }
    return insets;
}

// The bounding box of all monitors, which may include areas that no monitor covers. It needs at
// least one monitor, as does PrimaryMonitor.
RECT VirtualDesktop::VirtualScreen() const {
    RECT v = mMonitors.front().mMonitor;
    for (MonitorRecord const& m : mMonitors) {
        v.left = std::min(v.left, m.mMonitor.left);
        v.top = std::min(v.top, m.mMonitor.top);
        v.right = std::max(v.right, m.mMonitor.right);
        v.bottom = std::max(v.bottom, m.mMonitor.bottom);
    }
    return v;
}

// Sizes that depend on the monitors are worked out on each call, so they follow changes to
// mMonitors. Unknown indexes give 0.
int VirtualDesktop::Metric(int index) const {
    RECT primary = PrimaryMonitor()->mMonitor;
    RECT work = PrimaryMonitor()->mWork;
    RECT virt = VirtualScreen();
    constexpr int kFrame = 4;
    switch (index) {
        case SM_CXSCREEN:
            return primary.right - primary.left;
        case SM_CYSCREEN:
            return primary.bottom - primary.top;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
            return 17;
        case SM_CYCAPTION:
            return 23;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 3;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CYMENU:
            return 20;
        case SM_CXFULLSCREEN:
            return work.right - work.left;
        case SM_CYFULLSCREEN:
            // 23 is the SM_CYCAPTION value above, and the two must change together. On the monitor
            // Reset creates, this gives 1040 - 23 = 1017.
            return work.bottom - work.top - 23;
        case SM_MOUSEPRESENT:
        case SM_SAMEDISPLAYFORMAT:
            return 1;
        case SM_SWAPBUTTON:
        case SM_CXPADDEDBORDER:
            return 0;
        case SM_CXMIN:
        case SM_CXMINTRACK:
            return 136;
        case SM_CYMIN:
        case SM_CYMINTRACK:
            return 39;
        case SM_CXSIZE:
            return 36;
        case SM_CYSIZE:
            return 22;
        case SM_CXFRAME:
        case SM_CYFRAME:
            return kFrame;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
        case SM_CXDRAG:
        case SM_CYDRAG:
            return 4;
        case SM_CMOUSEBUTTONS:
            return 3;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CYSMCAPTION:
            return 17;
        case SM_CXSMSIZE:
        case SM_CYSMSIZE:
            return 16;
        case SM_CXMINIMIZED:
            return 160;
        case SM_CYMINIMIZED:
            return 28;
        case SM_CXMAXTRACK:
            return virt.right - virt.left + 2 * kFrame;
        case SM_CYMAXTRACK:
            return virt.bottom - virt.top + 2 * kFrame;
        case SM_CXMAXIMIZED:
            // A maximised window is larger than the work area by a frame on each side: 1920 + 2 *
            // 4 = 1928 on the monitor Reset creates.
            return work.right - work.left + 2 * kFrame;
        case SM_CYMAXIMIZED:
            return work.bottom - work.top + 2 * kFrame;
        case SM_XVIRTUALSCREEN:
            return virt.left;
        case SM_YVIRTUALSCREEN:
            return virt.top;
        case SM_CXVIRTUALSCREEN:
            return virt.right - virt.left;
        case SM_CYVIRTUALSCREEN:
            return virt.bottom - virt.top;
        case SM_CMONITORS:
            return static_cast<int>(mMonitors.size());
        default:
            return 0;
    }
}

// A window region is stored relative to the window's top-left corner, so it is moved to the screen
// position first. It can only cut the window rectangle, never extend it.
Region VirtualDesktop::ScreenWindowShape(WindowRecord& w) {
    RECT r = ScreenWindowRect(w);
    if (!w.mWindowRegion) {
        return Region(r);
    }
    Region shape = *w.mWindowRegion;
    shape.Offset(r.left, r.top);
    shape &= Region(r);
    return shape;
}

// Starts from the window's own area and only takes away from it, level by level up to the desktop.
// A hidden window gives an empty region.
Region VirtualDesktop::VisibleRegion(WindowRecord& w, bool clientOnly) {
    if (!IsShown(w)) {
        return Region();
    }
    Region visible = clientOnly ? Region(ScreenClientRect(w)) : Region(ScreenWindowRect(w));
    visible &= ScreenWindowShape(w);
    // Ancestors clip to their client areas and shapes; windows above clip each level.
    WindowRecord* cur = &w;
    while (cur && !cur->mDesktop) {
        WindowRecord* parent = Window(cur->mParent);
        if (!parent) {
            break;
        }
        if (!parent->mDesktop) {
            visible &= Region(ScreenClientRect(*parent));
            visible &= ScreenWindowShape(*parent);
        }
        bool topLevel = parent->mDesktop;
        // Top-level windows are always cut by those above them; children only when they have
        // WS_CLIPSIBLINGS. The list runs from top to bottom, so the loop ends at the window itself
        // and those below it cut nothing.
        if (topLevel || (cur->mStyle & WS_CLIPSIBLINGS)) {
            for (WindowRecord* sib : parent->mChildren) {
                if (sib == cur) {
                    break;
                }
                if (!(sib->mStyle & WS_VISIBLE)) {
                    continue;
                }
                if (topLevel && (sib->mExStyle & WS_EX_LAYERED)) {
                    continue;  // layered windows are composited over, not cut out
                }
                visible -= ScreenWindowShape(*sib);
            }
        }
        cur = parent;
    }
    if (w.mStyle & WS_CLIPCHILDREN) {
        for (WindowRecord* child : w.mChildren) {
            if (child->mStyle & WS_VISIBLE) {
                visible -= ScreenWindowShape(*child);
            }
        }
    }
    // The union of the monitors is used instead of VirtualScreen, whose bounding box would count
    // the gaps beside monitors of unequal size as visible.
    Region screen;
    for (MonitorRecord const& m : mMonitors) {
        screen |= Region(m.mMonitor);
    }
    visible &= screen;
    return visible;
}

namespace {

// `p` is the point relative to the parent's client area. Hidden windows (and so their whole
// subtrees) go first, then the rectangle; the style tests and the region only for windows hit.
bool PointInWindow(WindowRecord const& w, POINT p) {
    DWORD style = w.mStyle;
    if (!(style & WS_VISIBLE)) {
        return false;
    }
    RECT const& r = w.mWindowRect;
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) {
        return false;
    }
    // Only disabled child windows let the point through. A disabled popup or overlapped window is
    // still hit.
    if ((style & (WS_POPUP | WS_CHILD | WS_DISABLED)) == (WS_CHILD | WS_DISABLED)) {
        return false;
    }
    if ((w.mExStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == (WS_EX_LAYERED | WS_EX_TRANSPARENT)) {
        return false;
    }
    return !w.mWindowRegion || w.mWindowRegion->Contains(p.x - r.left, p.y - r.top);
}

// Adds a window after the windows inside it, so the deepest come first. If top-level T with child
// C lies above top-level U, all under the point, the result is C, T, U, or C, T with firstOnly.
// The nested call passes false, as the limit is meant for the outermost level alone.
void CollectChildren(WindowRecord const& parent, POINT p, bool firstOnly, std::vector<HWND>& out) {
    for (WindowRecord const* child : parent.mChildren) {
        if (!PointInWindow(*child, p)) {
            continue;
        }
        RECT const& cr = child->mClientRect;
        // A point on the frame hits the window but none of its children, which live in the client
        // area. The nested point is made relative to this client area, as PointInWindow expects.
        if (!(child->mStyle & (WS_MINIMIZE | WS_DISABLED)) && p.x >= cr.left && p.x < cr.right &&
            p.y >= cr.top && p.y < cr.bottom) {
            CollectChildren(*child, POINT{p.x - cr.left, p.y - cr.top}, false, out);
        }
        out.push_back(child->mHandle);
        if (firstOnly) {
            return;
        }
    }
}

}  // namespace

// The desktop window itself is not in the result, so a point over no other window gives an empty
// list.
std::vector<HWND> VirtualDesktop::WindowsAtPoint(POINT pt, bool firstTopLevelOnly) {
    std::vector<HWND> out;
    CollectChildren(Desktop(), pt, firstTopLevelOnly, out);
    return out;
}

// Unlinks the window, settles whether it is topmost, then inserts it at an index kept within its
// band. Anything that reorders windows has to bump mTreeVersion, as here, so that interrupted
// walks notice.
void VirtualDesktop::PlaceInZOrder(WindowRecord& w, HWND insertAfter) {
    std::vector<WindowRecord*>* list = SiblingList(w);
    if (!list) {
        return;
    }
    ++mTreeVersion;
    WindowRecord::Unlink(*list, &w);
    bool topLevel = IsTopLevel(w);
    if (topLevel && insertAfter == HWND_TOPMOST) {
        w.mExStyle |= WS_EX_TOPMOST;
        // With the style set, the rest is an ordinary move to the top of the band. HWND_BOTTOM
        // below clears the style but stays as it is, so the window goes to the very end.
        insertAfter = HWND_TOP;
    } else if (topLevel && (insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM)) {
        w.mExStyle &= ~WS_EX_TOPMOST;
        if (insertAfter == HWND_NOTOPMOST) {
            insertAfter = HWND_TOP;
        }
    }
    // Topmost windows stay in a band above the others.
    size_t topmostCount = 0;
    if (topLevel) {
        while (topmostCount < list->size()) {
            if (!((*list)[topmostCount]->mExStyle & WS_EX_TOPMOST)) {
                break;
            }
            ++topmostCount;
        }
    }
    bool topmost = topLevel && (w.mExStyle & WS_EX_TOPMOST);
    // The window is already unlinked, so the count covers only the others. With 2 topmost windows
    // among 5, a normal window may go to index 2 to 5; asked to follow the first topmost one, it
    // gets 1, clamped to 2. An unknown insertAfter means the top of the band.
    size_t lo = topmost ? 0 : topmostCount;
    size_t hi = topmost ? topmostCount : list->size();
    size_t index = lo;
    if (insertAfter == HWND_BOTTOM) {
        index = hi;
    } else if (insertAfter != HWND_TOP) {
        auto it = std::find_if(list->begin(), list->end(),
                               [&](WindowRecord const* o) { return o->mHandle == insertAfter; });
        index = it == list->end() ? lo : static_cast<size_t>(it - list->begin()) + 1;
        index = std::clamp(index, lo, hi);
    }
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), &w);
    if (topLevel) {
        NormalizeOwnedOrder();
    }
}

// Moves each owned window that lies below its owner to the owner's place, which pushes the owner
// down by one: O, A, W with W owned by O becomes W, O, A. Each pass makes one move and then
// rebuilds the indexes, since the move shifts them. The bound on passes ends the loop even if
// ownership runs in a circle.
void VirtualDesktop::NormalizeOwnedOrder() {
    std::vector<WindowRecord*>& list = Desktop().mChildren;
    for (size_t guard = 0; guard < list.size() + 1; ++guard) {
        std::unordered_map<HWND, size_t> index;
        for (size_t i = 0; i < list.size(); ++i) {
            index[list[i]->mHandle] = i;
        }
        bool moved = false;
        for (size_t i = 0; i < list.size() && !moved; ++i) {
            WindowRecord* w = list[i];
            if (!w->mOwner) {
                continue;
            }
            auto it = index.find(w->mOwner);
            if (it != index.end() && it->second < i) {
                ++mTreeVersion;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(it->second), w);
                moved = true;
            }
        }
        if (!moved) {
            return;
        }
    }
}

MonitorRecord const* VirtualDesktop::PrimaryMonitor() const {
    for (MonitorRecord const& m : mMonitors) {
        if (m.mPrimary) {
            return &m;
        }
    }
    return &mMonitors.front();
}

MonitorRecord const* VirtualDesktop::FindMonitor(HMONITOR handle) const {
    for (MonitorRecord const& m : mMonitors) {
        if (m.mHandle == handle) {
            return &m;
        }
    }
    return nullptr;
}

// Picks the monitor with the largest overlap, the earlier one on a tie. Without any overlap the
// flags decide, and flags other than the two defaults give null.
MonitorRecord const* VirtualDesktop::MonitorFromRectImpl(RECT const& r, DWORD flags) const {
    MonitorRecord const* best = nullptr;
    long long bestArea = 0;
    for (MonitorRecord const& m : mMonitors) {
        long long w = std::min(r.right, m.mMonitor.right) - std::max(r.left, m.mMonitor.left);
        long long h = std::min(r.bottom, m.mMonitor.bottom) - std::max(r.top, m.mMonitor.top);
        if (w > 0 && h > 0 && w * h > bestArea) {
            bestArea = w * h;
            best = &m;
        }
    }
    if (!best) {
        // An empty rectangle (a point) belongs to the monitor it lies on.
        for (MonitorRecord const& m : mMonitors) {
            if (PointIn(m.mMonitor, POINT{r.left, r.top}) && r.right <= r.left + 1 &&
                r.bottom <= r.top + 1) {
                return &m;
            }
        }
    }
    if (best) {
        return best;
    }
    if (flags == MONITOR_DEFAULTTOPRIMARY) {
        return PrimaryMonitor();
    }
    if (flags == MONITOR_DEFAULTTONEAREST) {
        long long bestDistance = LLONG_MAX;
        for (MonitorRecord const& m : mMonitors) {
            // Distance is counted from the last pixel inside the monitor, and 0 on an axis where
            // the two overlap. For a 1920 by 1080 monitor at 0,0 and a rectangle from 2000,500 to
            // 2100,600, dx is 2000 - 1920 + 1 = 81 and dy is 0. Squares are enough for comparing,
            // so no root is taken.
            long long dx = std::max<long long>(
                {0, m.mMonitor.left - r.right + 1, r.left - m.mMonitor.right + 1});
            long long dy = std::max<long long>(
                {0, m.mMonitor.top - r.bottom + 1, r.top - m.mMonitor.bottom + 1});
            long long distance = dx * dx + dy * dy;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = &m;
            }
        }
        return best;
    }
    return nullptr;
}

// Without real time the clock stands still until mClock is changed. With it, the time elapsed
// since mRealTimeBase is added on top.
std::uint64_t VirtualDesktop::Now() {
    if (mRealTime) {
        return mClock + (SteadyMilliseconds() - mRealTimeBase);
    }
    return mClock;
}

void VirtualDesktop::Invalidate(WindowRecord& w, Region const& clientRegion, bool erase,
                                ChildMode mode) {
    // An invalidation of a hidden window is dropped, not kept for when it is shown.
    if (!IsShown(w)) {
        return;
    }
    InvalidateShown(w, clientRegion, clientRegion.Bounds(), POINT{0, 0}, erase, mode);
}

// The region stays where it started; each window's client area is moved to it instead, so that
// windows the region does not reach cost a rectangle test and nothing is copied for them.
// `bounds` is the region's bounding box cut to the client areas of the windows above `w`: a
// window's children are clipped to its client area, so what falls outside it reaches none of
// them, and a child the bounds miss is passed over with every window below it.
void VirtualDesktop::InvalidateShown(WindowRecord& w, Region const& region, RECT const& bounds,
                                     POINT origin, bool erase, ChildMode mode) {
    // The window's client area cut by the bounds, still in the coordinates of the window where the
    // invalidation started.
    RECT const inside{std::max(bounds.left, origin.x), std::max(bounds.top, origin.y),
                      std::min(bounds.right, origin.x + w.ClientWidth()),
                      std::min(bounds.bottom, origin.y + w.ClientHeight())};
    if (inside.left >= inside.right || inside.top >= inside.bottom) {
        return;
    }
    if (region.Rects().size() == 1) {
        // A rectangle (as InvalidateRect gives): its part in this window, found without building
        // regions; a part the update region already holds changes nothing but the erase flag.
        RECT const& r = region.Rects().front();
        // Subtracting the origin gives this window's own client coordinates. A region of 0,0 to
        // 50,30 and a 100 by 50 child at 10,20 overlap in 10,20 to 50,30, which becomes 0,0 to
        // 40,10.
        RECT const part{std::max(r.left, inside.left) - origin.x,
                        std::max(r.top, inside.top) - origin.y,
                        std::min(r.right, inside.right) - origin.x,
                        std::min(r.bottom, inside.bottom) - origin.y};
        if (part.left < part.right && part.top < part.bottom) {
            if (w.mUpdateRegion.Contains(part)) {
                w.mErasePending = w.mErasePending || erase;
            } else {
                AddToUpdateRegion(w, Region(part), erase);
            }
        }
    } else {
        Region add = Region::Combine(region, Region(inside), Region::Op::And);
        if (!add.IsEmpty()) {
            add.Offset(-origin.x, -origin.y);
            AddToUpdateRegion(w, add, erase);
        }
    }
    // With ByStyle the test is repeated at each level, so a window with WS_CLIPCHILDREN shields
    // everything below it; All goes through regardless.
    if (mode == ChildMode::None || (mode == ChildMode::ByStyle && (w.mStyle & WS_CLIPCHILDREN))) {
        return;
    }
    for (WindowRecord* child : w.mChildren) {
        // The parent is shown, so the child is when it is visible itself.
        if (!(child->mStyle & WS_VISIBLE) || child->mMessageOnly) {
            continue;
        }
        POINT const childOrigin{origin.x + child->mClientRect.left,
                                origin.y + child->mClientRect.top};
        if (inside.right <= childOrigin.x || inside.bottom <= childOrigin.y ||
            inside.left >= childOrigin.x + child->ClientWidth() ||
            inside.top >= childOrigin.y + child->ClientHeight()) {
            continue;
        }
        // The region is passed on unchanged and only the bounds shrink, which is what lets deeper
        // levels give up early.
        InvalidateShown(*child, region, inside, childOrigin, erase, mode);
    }
}

void VirtualDesktop::AddToUpdateRegion(WindowRecord& w, Region const& add, bool erase) {
    w.mUpdateRegion |= add;
    w.mErasePending = w.mErasePending || erase;
    MarkPaintPending(w);
    // The owning thread may be asleep waiting for messages and has to wake to find the paint.
    WakeThread(w.mThreadId);
}

void VirtualDesktop::MarkPaintPending(WindowRecord& w) {
    // Marks are kept on every ancestor of a marked window, so the walk stops at the first one.
    // A parent whose child gains a mark searches its children from the first again.
    for (WindowRecord* cur = &w; cur && !cur->mPaintInTree;) {
        cur->mPaintInTree = true;
        cur = Window(cur->mParent);
        if (cur) {
            cur->mPaintScanFrom = 0;
        }
    }
}

// Validate empties update regions but leaves the marks, so a mark only says that paint may be
// pending. This walk checks the marked branches and removes marks that no longer hold.
bool VirtualDesktop::PaintPendingIn(WindowRecord& w) {
    if (!w.mPaintInTree) {
        return false;
    }
    bool pending = !w.mUpdateRegion.IsEmpty() || w.mInternalPaint;
    for (WindowRecord* child : w.mChildren) {
        if (child->mPaintInTree) {
            // The call stands before the ||, so it is made even once pending is true; otherwise
            // stale marks in later children would stay.
            pending = PaintPendingIn(*child) || pending;
        }
    }
    // A mark goes only when nothing below is pending. MarkPaintPending stops at the first marked
    // window, so a marked child under an unmarked parent would never be reported further up.
    if (!pending) {
        w.mPaintInTree = false;
    }
    return pending;
}

// A null region validates everything and also drops a pending internal paint, which a given region
// leaves alone. Only ChildMode::All reaches the children; ByStyle stops here like None.
void VirtualDesktop::Validate(WindowRecord& w, Region const* clientRegion, ChildMode mode) {
    if (clientRegion) {
        w.mUpdateRegion -= *clientRegion;
    } else {
        w.mUpdateRegion.Clear();
        w.mInternalPaint = false;
    }
    if (w.mUpdateRegion.IsEmpty()) {
        w.mErasePending = false;
    }
    if (mode != ChildMode::All) {
        return;
    }
    for (WindowRecord* child : w.mChildren) {
        if (clientRegion) {
            Region sub = *clientRegion;
            // Moves the area into the child's client coordinates. Parts outside the child need no
            // clipping, as subtracting them changes nothing.
            sub.Offset(-child->mClientRect.left, -child->mClientRect.top);
            Validate(*child, &sub, mode);
        } else {
            Validate(*child, nullptr, mode);
        }
    }
}

// Takes the rectangle in the parent's client coordinates and asks for an erase too. Top-level
// windows are skipped, so the desktop window gets no update region from here.
void VirtualDesktop::InvalidateParentArea(WindowRecord& w, RECT const& rectInParent) {
    WindowRecord* parent = Window(w.mParent);
    if (!parent || parent->mDesktop) {
        return;
    }
    Invalidate(*parent, Region(rectInParent), true, ChildMode::ByStyle);
}

WindowRecord* FindWindowOrFail(VirtualDesktop& d, HWND hwnd) {
    WindowRecord* w = d.Window(hwnd);
    if (!w) {
        ::SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    }
    return w;
}

}  // namespace win32
