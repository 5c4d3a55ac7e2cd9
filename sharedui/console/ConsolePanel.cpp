/*
 * Shows console output, runs typed commands and ties the current panel to the process-wide trace,
 * debug stream and command registry. Construct makes these links; ReleaseGlobals undoes them,
 * whether called by Terminate, a failed construction or the destructor. Trace lines and debug
 * chunks arrive through PostBuffer: the UI thread displays them at once, other threads add to
 * sPendingText and post a message that has UI_HandleOSEvent display it. Command lines go from the
 * input field or a batch file through ProcessCommand to the registry and return as calls on the
 * panel. The instance lock guards sInstance, mMutex the pending text.
 */
#include "sharedui/console/ConsolePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>

#include <boost/bind/bind.hpp>

#include "frames/WorkspaceFrame.h"
#include "platform/moxcore/CommandRegistry.h"
#include "platform/moxcore/Console.h"
#include "platform/moxcore/ConsoleLogFile.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/Trace.h"
#include "platform/moxui/building/UI_ArchiveView.h"
#include "platform/moxui/building/UI_NodeBuilder.h"
#include "platform/moxui/controls/UI_StaticText.h"
#include "platform/moxui/controls/UI_TextButton.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/manager/OS_ResourceManager.h"
#include "platform/moxui/nodes/UI_SubView.h"
#include "platform/win32/Windows.h"
#include "resources/LibraryResources.h"
#include "sharedui/console/CommandEditText.h"
#include "sharedui/console/ConsoleCommands.h"
#include "sharedui/console/ConsoleDebugStreamBuffer.h"
#include "sharedui/console/ConsoleStreamBuffer.h"
#include "workspace/CheckedCast.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace moxworkspace::sharedui {

using moxcore::UTF16String;
using moxcore::UTF8String;
using moxcore::streams::EndLine;
using moxui::controls::UI_TextButton;
using moxui::controls::UI_TextEdit;

namespace {

// The panel's archive is one of the library's resources: they are registered when the library
// is loaded.
struct LibraryResourcesAtLoad {
    // This call refers to the resources' object file by name, so a static link takes it in.
    // Registering more than once does no harm.
    LibraryResourcesAtLoad() { resources::RegisterLibraryResources(); }
} const kLibraryResourcesAtLoad;

constexpr char kCommandEditTextClass[] = "moxworkspace::sharedui::CommandEditText";

// Read and written only under the instance lock.
ConsolePanel* sInstance = nullptr;
// Text from other threads that waits for the UI thread, guarded by mMutex. It is not a member of
// the panel, so ReleaseGlobals empties it, or a later panel would show what was left.
UTF8String sPendingText;
// Follows InstallTraceHandler and RemoveTraceHandler. It does not change when someone else
// installs another handler.
bool sEchoEnabled = false;
// The buffer the debug stream had before the panel's own, kept so that ReleaseGlobals can put it
// back.
moxcore::UTF16StreamBuffer* sPreviousDebugBuffer = nullptr;

// Receives every trace line while echo is on: the line is shown in the console panel, if there
// is one, and goes on to DebugTrace.
class ConsoleTraceHandler : public moxcore::TraceHandler {
public:
    void HandleTrace(UTF8String const& line) override {
        {
            // ReleaseGlobals clears sInstance under the same lock, so the panel cannot stop being
            // the instance between the test and the post. The lock ends before DebugTrace is
            // called.
            std::lock_guard<ConsolePanel::InstanceMutex> lock(ConsolePanel::GetInstanceMutex());
            if (sInstance != nullptr) {
                sInstance->PostBuffer(line);
            }
        }
        moxcore::DebugTrace(line);
    }
};

ConsoleTraceHandler sTraceHandler;

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Takes out every `unit`, not only those at the ends: "a\nb" without u'\n' is "ab".
void RemoveAll(UTF16String& text, char16_t unit) {
    text.erase(std::remove(text.begin(), text.end(), unit), text.end());
}

// The checked conversion of a changed control to a text button; a missing control is as wrong
// as one of another class.
UI_TextButton* ToTextButton(moxui::controls::UI_ControlView* control) {
    if (control == nullptr) {
        moxcore::ThrowError(1, workspace::kInvalidTypeConversionKey, workspace::kUtilityErrorGroup,
                            workspace::kInvalidTypeConversion);
    }
    return workspace::CheckedCast<UI_TextButton>(control);
}

// Counts one batch file running for the length of its run.
class BatchDepth {
public:
    // Works on the caller's own counter, so the count also goes down again when the run ends in an
    // exception. The counter must outlive this object.
    explicit BatchDepth(int& depth) : mDepth(depth) { ++mDepth; }
    ~BatchDepth() { --mDepth; }
    BatchDepth(BatchDepth const&) = delete;
    BatchDepth& operator=(BatchDepth const&) = delete;

private:
    int& mDepth;
};

bool IsFolder(UTF16String const& path) {
    std::error_code error;
    // With an error_code a failed query gives false instead of an exception, so a path that cannot
    // be examined counts as no folder and is left to the attempt to open it.
    return !path.empty() && std::filesystem::is_directory(std::filesystem::path(path), error);
}

}  // namespace

// Compared with the number of pieces of text displayed, not with the line breaks in them.
std::atomic<long> ConsolePanel::kMaxLineCount{500};

// --- The creator ------------------------------------------------------------------------------

ConsolePanel::TabCreator::TabCreator() : workspace::TabCreator(ConsolePanel::GetTabType()) {}

// The test has to come before the constructor, which makes the new panel the current instance
// without looking for an earlier one.
workspace::TabPanel* ConsolePanel::TabCreator::CreateTabPanel(
    workspace::Workspace* workspace, workspace::WorkspaceFrameBase* frame) const {
    if (ConsolePanel::GetInstance() != nullptr) {
        return nullptr;  // one console panel at a time
    }
    return new ConsolePanel(workspace, frame, u"Console", nullptr);
}

// --- Process-wide state -----------------------------------------------------------------------

ConsolePanel::InstanceMutex& ConsolePanel::GetInstanceMutex() {
    // Never destroyed: trace may arrive while the process's statics go.
    static InstanceMutex* mutex = new InstanceMutex;
    return *mutex;
}

// The lock covers only the read of the pointer. Code on other threads that goes on to use the
// panel holds the lock itself for as long, as HandleTrace does.
ConsolePanel* ConsolePanel::GetInstance() {
    std::lock_guard<InstanceMutex> lock(GetInstanceMutex());
    return sInstance;
}

UTF8String ConsolePanel::GetTabType() {
    return "ConsolePanel";
}

void ConsolePanel::Terminate() {
    // The counted reference keeps the panel alive through the removal below, which may drop the
    // last other one.
    boost::intrusive_ptr<ConsolePanel> const panel(GetInstance());
    if (!panel) {
        return;
    }
    // First it stops being the console, so that no trace reaches it while its windows go;
    // whoever still holds it afterwards holds a closed console.
    panel->ReleaseGlobals();
    // A panel can sit in a workspace frame, in another kind of frame or directly in a container,
    // and each has its own way of letting it go.
    workspace::WorkspaceFrameBase* const frame = panel->GetFrame();
    if (auto* const tabbed = dynamic_cast<workspace::WorkspaceFrame*>(frame)) {
        // Closed as a tab is closed, without a record to bring it back: the host ended it.
        panel->GetWorkspace()->RemoveTab(tabbed, panel.get(), /*cacheTab=*/false,
                                         /*applyClosePolicy=*/false);
    } else if (frame != nullptr) {
        for (unsigned long i = 0; i < frame->GetTabCount(); ++i) {
            // The frame detaches by position, so the panel's index is looked up first.
            if (frame->GetTabPanel(i) == panel.get()) {
                frame->DetachTabPanel(i);
                break;
            }
        }
    } else if (moxui::ui::UI_Container* const parent = panel->UI_GetParentContainer()) {
        parent->ChildRemove(panel.get());
    }
}

// --- Construction and destruction -------------------------------------------------------------

ConsolePanel::ConsolePanel(workspace::Workspace* workspace, workspace::WorkspaceFrameBase* frame,
                           UTF16String const& name, void (*clientEvent)(moxui::ui::OS_Event*))
    : TabPanel(workspace, frame, /*wantsKeyboardFocus=*/true, GetTabType(), name, clientEvent,
               /*createNativeWindow=*/true),
      mOutBuffer(new ConsoleStreamBuffer),
      mDebugBuffer(new ConsoleDebugStreamBuffer),
      mOut(mOutBuffer.get()),
      mUIThreadId(GetCurrentThreadId()),
      mWakeUpWindow(GetPlatformWindow(false)) {
    // An object whose constructor throws gets no destructor call, so what Construct had linked up
    // before the failure must be undone here.
    try {
        Construct();
    } catch (...) {
        // Nothing global may keep pointing at the panel whose construction failed.
        ReleaseGlobals();
        // These are plain pointers to nodes that the panel does not own through them; they are
        // dropped before the nodes go.
        mNodes.clear();
        mInput = nullptr;
        mOutput = nullptr;
        mOut.rdbuf(nullptr);
        throw;
    }
}

// The steps build on each other: the panel becomes the instance first, the node tree must exist
// before its controls are looked up, and trace is let in last. Flags and the list of registered
// names record how far it got, so that ReleaseGlobals undoes just that much.
void ConsolePanel::Construct() {
    moxcore::console::Initialize();
    // Set only once Initialize has returned, so that Terminate is called just for an Initialize
    // that succeeded.
    mConsoleInitialized = true;
    {
        std::lock_guard<InstanceMutex> lock(GetInstanceMutex());
        sInstance = this;
    }
    RegisterLocalCommands();
    mOutBuffer->Attach(this);
    mDebugBuffer->Attach(this);
    sPreviousDebugBuffer =
        moxcore::streams::SetStreamBuffer(moxcore::streams::Debug, mDebugBuffer.get());
    mDebugBufferInstalled = true;

    // The layout, from the library's own archive.
    std::vector<std::uint8_t> bytes;
    moxui::ui::OS_ResourceManager().GetBinary("ConsolePanel", "xml", bytes);
    moxui::building::UI_NodeBuilder const builder(UTF8String(bytes.begin(), bytes.end()));
    // Build fills mNodes, from which GetNodeForID takes the controls by id.
    boost::intrusive_ptr<moxui::ui::UI_Node> const root = builder.Build(
        GetWorkspace()->GetDrawSupplier(), mNodes,
        [this](UTF16String const& className) { return CreateCustomNodes(className); });

    // Only the size is taken over; the root starts at 0, 0 wherever the panel itself lies.
    RectT<float> const local = UI_GetLocalRectF(false);
    root->UI_SetLocalRectF(RectT<float>(0, 0, local.width, local.height));
    ChildPushBack(root);

    InitControls();
    root->UI_Show(true);
    ClearOutput();
    // Comes last so that echoed trace lines find the controls in place. A new panel therefore
    // starts with echo on.
    InstallTraceHandler();
}

ConsolePanel::~ConsolePanel() {
    ReleaseGlobals();
    // The buffers go, the debug buffer first; the stream no longer reaches them.
    mOut.rdbuf(nullptr);
    mDebugBuffer.reset();
    mOutBuffer.reset();
}

// May run more than once, for example from Terminate and later from the destructor. By then the
// panel is no longer the instance, the flags are false and the list of names is empty, so nothing
// is undone twice.
void ConsolePanel::ReleaseGlobals() {
    bool isInstance = false;
    {
        // The lock must be free again before RemoveTraceHandler: that waits for lines still inside
        // HandleTrace, which need this lock to finish, and holding it would stop both threads for
        // good.
        std::lock_guard<InstanceMutex> lock(GetInstanceMutex());
        isInstance = sInstance == this;
    }
    // Trace first: removing the handler waits for the lines on their way through it.
    if (isInstance) {
        RemoveTraceHandler();
    }
    if (mDebugBufferInstalled) {
        // Someone who replaced the debug stream's buffer after this panel keeps it.
        if (moxcore::streams::Debug.rdbuf() == mDebugBuffer.get()) {
            moxcore::streams::SetStreamBuffer(moxcore::streams::Debug, sPreviousDebugBuffer);
        }
        sPreviousDebugBuffer = nullptr;
        mDebugBufferInstalled = false;
    }
    // No chunk reaches the panel from here on; text still collected in the buffers is dropped.
    mDebugBuffer->Attach(nullptr);
    mOutBuffer->Attach(nullptr);
    if (isInstance) {
        // Text posted before this point still reaches the log.
        DisplayAndClearBuffer(sPendingText);
        std::lock_guard<InstanceMutex> lock(GetInstanceMutex());
        // Cleared only after the pending text is displayed.
        sInstance = nullptr;
    }
    UnregisterLocalCommands();
    if (mConsoleInitialized) {
        mConsoleInitialized = false;
        moxcore::console::Terminate();
    }
}

// --- Trace and commands -----------------------------------------------------------------------

void ConsolePanel::InstallTraceHandler() {
    moxcore::InstallMasterTraceHandler(&sTraceHandler);
    sEchoEnabled = true;
}

void ConsolePanel::RemoveTraceHandler() {
    // Another handler installed since is not the console's to remove.
    if (moxcore::GetMasterTraceHandler() == &sTraceHandler) {
        moxcore::RemoveMasterTraceHandler();
    }
    sEchoEnabled = false;
}

bool ConsolePanel::IsEchoEnabled() {
    return sEchoEnabled;
}

bool ConsolePanel::IsTraceHandlerInstalled() {
    return sEchoEnabled;
}

void ConsolePanel::RegisterLocalCommands() {
    for (commands::CommandEntry const& entry : commands::GetCommandTable()) {
        // A name the registry refuses is not noted, so UnregisterLocalCommands later leaves that
        // command in place.
        if (moxcore::console::CommandRegistry::RegisterCommand(entry.name, entry.help,
                                                               entry.factory)) {
            mRegisteredCommands.push_back(entry.name);
        }
    }
}

void ConsolePanel::UnregisterLocalCommands() {
    // Reverse order; only the names this panel registered.
    for (auto it = mRegisteredCommands.rbegin(); it != mRegisteredCommands.rend(); ++it) {
        moxcore::console::CommandRegistry::UnregisterCommand(*it);
    }
    mRegisteredCommands.clear();
}

// --- Output -----------------------------------------------------------------------------------

void ConsolePanel::ClearOutput() {
    // Null when the layout has no text field with the id "ConsoleOut".
    if (mOutput != nullptr) {
        mOutput->SetValue(UTF16String());
    }
    mLineCount = 0;
}

void ConsolePanel::PostBuffer(UTF8String const& text) {
    // Only the thread that built the panel displays text here; the others just leave it in
    // sPendingText.
    if (GetCurrentThreadId() == mUIThreadId) {
        // What other threads posted earlier goes first.
        DisplayAndClearBuffer(sPendingText);
        // DisplayAndClearBuffer empties what it is given, and the caller's text must stay as it
        // is.
        UTF8String copy = text;
        DisplayAndClearBuffer(copy);
        return;
    }
    std::lock_guard<boost::recursive_mutex> lock(mMutex);
    // Text adds up until the UI thread gets to it: "a" and "b" posted in turn can be displayed as
    // the single piece "ab".
    sPendingText += text;
    // Null once the window has gone. The text then waits for the next post from the UI thread or
    // for ReleaseGlobals.
    if (mWakeUpWindow != nullptr) {
        // Posted, not sent: a send would wait for the UI thread while mMutex is held here, and
        // that thread needs mMutex to display the text.
        PostMessageW(mWakeUpWindow, kWakeUpMessage, 0, 0);
    }
}

void ConsolePanel::DisplayAndClearBuffer(UTF8String& buffer) {
    std::lock_guard<boost::recursive_mutex> lock(mMutex);
    // Tested under the lock, since another thread may be adding to sPendingText. Several wake-up
    // messages can be queued; the first displays everything and the rest end here.
    if (buffer.empty()) {
        return;
    }
    // Each call that displays something counts as one, however many line breaks it holds. With the
    // limit at 500, the count is 501 when the 502nd piece arrives; the output is then cleared and
    // that piece makes the count 1.
    if (mLineCount > kMaxLineCount.load()) {
        ClearOutput();
    }
    if (mOutput != nullptr) {
        mOutput->AppendText(moxcore::UTF8to16(buffer));
    }
    mLineCount += 1;
    // The log is given the text even when there is no output field, and clearing the output does
    // not touch it.
    moxcore::console::ConsoleLogFile::GetInstance()->WriteToLog(buffer, true);
    buffer.clear();
    if (mOutput != nullptr) {
        mOutput->ScrollToEnd();
    }
}

void ConsolePanel::UI_HandleOSEvent(moxui::ui::OS_Event* event) {
    if (event->GetMsg() == kWakeUpMessage) {
        DisplayAndClearBuffer(sPendingText);
    } else if (event->GetMsg() == WM_NCDESTROY) {
        // Under the lock, so that PostBuffer on another thread does not see the handle change
        // between its test and its post.
        std::lock_guard<boost::recursive_mutex> lock(mMutex);
        mWakeUpWindow = nullptr;
    }
    // The base class gets the event in either case, the two handled above included.
    TabPanel::UI_HandleOSEvent(event);
}

// --- Commands and history ---------------------------------------------------------------------

void ConsolePanel::ProcessCommand(UTF16String const& command) {
    // A command may close the panel: it stays whole until this call is done.
    boost::intrusive_ptr<ConsolePanel> const hold(this);
    UTF16String text = command;
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) {
        ++begin;
    }
    std::size_t end = text.size();
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    // For "  con.help " begin is 2 and end is 10, which keeps the eight characters of the name. In
    // a line of blanks alone both stop at its length and the text is empty.
    text = text.substr(begin, end - begin);
    // Line breaks go wherever they stand. Batch files are read in binary mode, so a line that ends
    // in CR LF still has its CR here.
    RemoveAll(text, u'\n');
    RemoveAll(text, u'\r');

    if (!moxcore::console::ExecuteCommand(text, moxcore::streams::Debug)) {
        mOut << u"Command " << text << u" unknown!. Try 'con.help'.";
        EndLine(mOut);
    }

    // Only a repeat of the newest entry is skipped: A, A is kept once, but A, B, A as three
    // entries. Unknown commands are kept too, so a mistyped line can be called back.
    if (mHistory.empty() || mHistory.back() != text) {
        // A full list loses its oldest entry before the new one is added, so it holds at most
        // kHistorySize entries.
        if (mHistory.size() > kHistorySize - 1) {
            mHistory.pop_front();
        }
        mHistory.push_back(text);
    }
    // Both now stand one past the newest entry. With three entries the index is 3, and the next
    // GotoPreviousCommand makes it 2 and shows the newest.
    mHistoryIndex = mHistoryCount = static_cast<unsigned long>(mHistory.size());
}

void ConsolePanel::GotoPreviousCommand() {
    // Already at the oldest entry, or there is no history: the field keeps its text.
    if (mHistoryIndex == 0) {
        return;
    }
    mHistoryIndex -= 1;
    if (mInput != nullptr && mHistoryIndex < mHistory.size()) {
        mInput->SetValue(mHistory[mHistoryIndex]);
    }
}

void ConsolePanel::GotoNextCommand() {
    if (mHistoryCount < mHistoryIndex) {
        return;
    }
    // The index may reach mHistoryCount, which stands for the empty line below the newest entry.
    // With three entries, a step from 2 gives 3 and empties the field.
    if (mHistoryIndex < mHistoryCount) {
        mHistoryIndex += 1;
    }
    if (mInput == nullptr) {
        return;
    }
    if (mHistoryIndex < mHistoryCount && mHistoryIndex < mHistory.size()) {
        mInput->SetValue(mHistory[mHistoryIndex]);
    } else {
        mInput->SetValue(UTF16String());
    }
}

// --- The commands' actions --------------------------------------------------------------------

void ConsolePanel::ExecuteBatchFile(UTF16String const& path) {
    // A batch file can contain con.run, even with its own path; the limit ends such a chain.
    if (mBatchDepth >= kMaxBatchNesting) {
        mOut << u"Batch file " << path << u" not run: batch files nest at most "
             << moxcore::ToDecimal16(kMaxBatchNesting) << u" deep!";
        EndLine(mOut);
        return;
    }
    // The path is opened as it is named, in Unicode; a folder is no batch file.
    std::ifstream file;
    if (!IsFolder(path)) {
        file.open(std::filesystem::path(path), std::ios::in | std::ios::binary);
    }
    if (!file.is_open() || !file.good()) {
        mOut << u"File " << path << u" not found!";
        EndLine(mOut);
        return;
    }
    // ProcessCommand holds the panel for one line only. If a line closes the panel, the loop still
    // needs it for the lines that follow.
    boost::intrusive_ptr<ConsolePanel> const hold(this);
    // Declared after `hold` and so destroyed before it, while the panel with the counter still
    // exists.
    BatchDepth const depth(mBatchDepth);
    std::string line;
    while (std::getline(file, line)) {
        // Each line runs as if it had been typed, and so enters the history as well.
        ProcessCommand(moxcore::UTF8to16(line));
    }
    file.close();
}

void ConsolePanel::OpenLog(UTF16String const& path) {
    UTF16String name = path;
    RemoveAll(name, u'\n');
    RemoveAll(name, u'\r');
    // A folder cannot be a log, whatever the system would make of appending to it.
    bool const opened =
        !IsFolder(name) &&
        moxcore::console::ConsoleLogFile::GetInstance()->OpenLogFile(moxcore::UTF16to8(name));
    if (opened) {
        mOut << u"Log opened.";
    } else {
        mOut << u"Log failed to open. Likely a bad path or file already in use.";
    }
    EndLine(mOut);
}

void ConsolePanel::CloseLog() {
    moxcore::console::ConsoleLogFile::GetInstance()->CloseLogFile();
    mOut << u"Log closed.";
    EndLine(mOut);
}

void ConsolePanel::Echo(UTF16String const& argument) {
    if (!argument.empty()) {
        // Case does not matter, so "ON" works too. An argument other than these two changes
        // nothing and is repeated in the reply.
        if (moxcore::EqualsIgnoringASCIICase(argument, u"on")) {
            InstallTraceHandler();
            mOut << u"Echo is now on!";
        } else if (moxcore::EqualsIgnoringASCIICase(argument, u"off")) {
            // This stops the trace lines only; text written to the debug stream still reaches the
            // panel through mDebugBuffer.
            RemoveTraceHandler();
            mOut << u"Echo is now off!";
        } else {
            mOut << u"Echo - invalid argument: " << argument << u"!";
        }
    } else {
        mOut << u"Echo is currently " << (sEchoEnabled ? u"on" : u"off") << u"!";
    }
    EndLine(mOut);
}

// --- Nodes and controls -----------------------------------------------------------------------

boost::intrusive_ptr<moxui::ui::UI_Node> ConsolePanel::GetNodeForID(UTF8String const& id) {
    // An unknown id gives null, and a dynamic_cast of null is null again, so callers need one test
    // for both a missing node and one of another class.
    auto const it = mNodes.find(id);
    return boost::intrusive_ptr<moxui::ui::UI_Node>(it != mNodes.end() ? it->second : nullptr);
}

boost::intrusive_ptr<moxui::ui::UI_Node> ConsolePanel::CreateCustomNodes(
    UTF16String const& className) {
    if (className != moxcore::UTF8to16(kCommandEditTextClass)) {
        return nullptr;
    }
    // Made here because the field's constructor needs the panel, to which it sends its commands.
    return new CommandEditText(this, /*flags=*/17, /*alignment=*/0);
}

void ConsolePanel::InitControls() {
    using namespace boost::placeholders;
    if (auto* const clear = dynamic_cast<UI_TextButton*>(GetNodeForID("ClearButton").get())) {
        clear->NotifyWhenChanged(boost::bind(&ConsolePanel::ClearButtonChanged, this, _1));
    }
    if (auto* const help = dynamic_cast<UI_TextButton*>(GetNodeForID("HelpButton").get())) {
        help->NotifyWhenChanged(boost::bind(&ConsolePanel::HelpButtonChanged, this, _1));
    }
    // Either may be null if the layout lacks the field, so they are tested before use.
    mInput = dynamic_cast<UI_TextEdit*>(GetNodeForID("ConsoleIn").get());
    mOutput = dynamic_cast<UI_TextEdit*>(GetNodeForID("ConsoleOut").get());
    FitCommandLabel();
    ClearOutput();
}

namespace {
// Widens `label` in the design of the archive view `view` to `width`, but not into `field`;
// the view's layout keeps the new width from then on.
template <typename View>
void WidenInDesign(View* view, moxui::ui::UI_Node* label, moxui::ui::UI_Node const* field,
                   float width) {
    moxui::building::NodeBindings const* labelDesign = view->GetChildBindings(label);
    moxui::building::NodeBindings const* fieldDesign = view->GetChildBindings(field);
    // Without a design for both nodes in this view there is no edge to measure against, and the
    // label stays as it is.
    if (labelDesign == nullptr || fieldDesign == nullptr) {
        return;
    }
    moxui::building::NodeBindings wider = *labelDesign;
    // Not narrower than designed and not past the field's left edge. With the label at 10, 60
    // wide, the field at 90 and a wanted width of 100, the result is max(60, min(100, 80)) = 80.
    wider.design.width = std::max(
        wider.design.width, std::min(width, fieldDesign->design.left - labelDesign->design.left));
    view->SetChildBindings(label, wider);
    // The stored bindings serve later layouts; applying them here moves the label to its new size
    // at once.
    RectT<float> const bounds = view->UI_GetLocalRectF(false);
    label->UI_SetLocalRectF(
        moxui::building::ApplyBindings(wider, moxcore::PointT<float>(bounds.width, bounds.height)));
}
}  // namespace

void ConsolePanel::FitCommandLabel() {
    auto const root = GetNodeForID("ConsolePanelView");
    auto const* children = root ? root->GetChildNodes() : nullptr;
    // The command field marks how far a label may grow, so without it nothing is widened.
    if (children == nullptr || mInput == nullptr) {
        return;
    }
    for (auto const& child : *children) {
        auto* const label = dynamic_cast<moxui::controls::UI_StaticText*>(child.get());
        // Skips children that are not static text and labels whose text already fits.
        if (label == nullptr || label->GetTextWidth() <= label->UI_GetLocalRectF().width) {
            continue;
        }
        // Rounded up so that no part of the text is cut off: 72.3 becomes 73.
        float const width = std::ceil(label->GetTextWidth());
        using moxui::building::UI_ArchiveView;
        // The root can be either kind of archive view. Two instances of a template are separate
        // types, so each needs its own cast.
        if (auto* v = dynamic_cast<UI_ArchiveView<moxui::ui::UI_TransformSubView>*>(root.get())) {
            WidenInDesign(v, label, mInput, width);
        } else if (auto* s = dynamic_cast<UI_ArchiveView<moxui::ui::UI_SubView>*>(root.get())) {
            WidenInDesign(s, label, mInput, width);
        }
    }
}

void ConsolePanel::ClearButtonChanged(moxui::controls::UI_ControlChangedMessage* message) {
    if (message == nullptr) {
        return;
    }
    // Only a change to the value 0 clears the output. A message without a text button as its
    // control ends in the error raised by ToTextButton.
    if (ToTextButton(message->GetControl())->GetValue() == 0) {
        ClearOutput();
    }
}

void ConsolePanel::HelpButtonChanged(moxui::controls::UI_ControlChangedMessage* message) {
    if (message == nullptr) {
        return;
    }
    if (ToTextButton(message->GetControl())->GetValue() == 0) {
        // Goes straight to the registry and not through ProcessCommand, so the button leaves no
        // entry in the history.
        moxcore::console::ExecuteCommand(u"con.help", moxcore::streams::Debug);
    }
}

// --- Focus, drawing, size ---------------------------------------------------------------------

void ConsolePanel::UI_FocusChanged() {
    TabPanel::UI_FocusChanged();
    // Focus given to the panel itself goes on to the command field.
    if (UI_HasKeyboardFocus(/*exactly=*/true) && mInput != nullptr) {
        mInput->UI_GainKeyboardFocus();
    }
}

void ConsolePanel::UI_Draw(moxui::drawbot::Drawbot* drawbot) const {
    UI_DispatchDrawFromRoot(drawbot, moxui::ui::GetColor(moxui::ui::kColorPanelBackground),
                            /*fillBackground=*/true);
}

void ConsolePanel::UI_SizeChanged(RectT<float> const& rect) {
    auto const it = mNodes.find("ConsolePanelView");
    // Until Construct has built the layout the id is not in mNodes, and only the base class hears
    // of the new size.
    if (it != mNodes.end()) {
        if (auto* const view = dynamic_cast<moxui::ui::UI_SubView*>(it->second)) {
            view->UI_SetLocalRectF(rect);
        }
    }
    TabPanel::UI_SizeChanged(rect);
}

}  // namespace moxworkspace::sharedui
