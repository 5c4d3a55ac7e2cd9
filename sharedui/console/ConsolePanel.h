#pragma once

// The console panel: a dockable panel in front of the core library's command console. It shows
// an output area, a one-line command field with a history of the last 20 commands, and the
// Clear and Help buttons. What the console's own commands print, every chunk written to the
// debug stream and, while echo is on, every trace line of the process appear in the output
// area and go to the console log file when one is open.
//
// There is one panel at a time, the process-wide instance that the console commands act on;
// the workspace makes it through ConsolePanel::TabCreator. Its layout comes from the library's
// node archive "ConsolePanel".
//
// Threads: trace lines and debug text may arrive on any thread. Another thread only appends
// the text to the pending text under the panel's lock and posts message 10000 to the panel's
// window; the UI thread shows it. The process-wide instance and the stream buffers' links to
// the panel are guarded by one more lock (GetInstanceMutex), so that text still on its way
// never reaches a panel that is being destroyed.
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include <boost/intrusive_ptr.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include "frames/TabPanel.h"
#include "platform/moxcore/Streams.h"
#include "platform/moxcore/Strings.h"
#include "platform/moxui/controls/UI_ControlChangedMessage.h"
#include "platform/moxui/controls/UI_TextEdit.h"
#include "platform/win32/WinTypes.h"
#include "workspace/TabCreator.h"

namespace moxworkspace::sharedui {

class ConsoleDebugStreamBuffer;
class ConsoleStreamBuffer;

using moxcore::RectT;

class ConsolePanel : public workspace::TabPanel {
public:
    // Makes the console panel for the workspace; none while a console panel exists.
    class TabCreator : public workspace::TabCreator {
    public:
        TabCreator();
        workspace::TabPanel* CreateTabPanel(workspace::Workspace* workspace,
                                            workspace::WorkspaceFrameBase* frame) const override;
        bool HideWhenClosed() const override { return false; }
        bool ObliterateWhenClosed() const override { return false; }
        bool SaveStateWhenObliterated() const override { return false; }
    };

    using InstanceMutex = boost::recursive_mutex;

    // The window message that wakes the UI thread for text posted by other threads.
    static constexpr UINT kWakeUpMessage = 10000;
    // Chunks the output area holds before the next one empties it; read on every append.
    static std::atomic<long> kMaxLineCount;
    // Commands kept in the history.
    static constexpr std::size_t kHistorySize = 20;
    // How deep batch files may run batch files.
    static constexpr int kMaxBatchNesting = 16;

    static ConsolePanel* GetInstance();
    // Closes the panel: it is taken out of its frame and ends when the last reference goes.
    static void Terminate();
    static moxcore::UTF8String GetTabType();
    // Guards the instance and the stream buffers' links to it.
    static InstanceMutex& GetInstanceMutex();

    // The panel's output stream; what is written shows when the stream is flushed.
    moxcore::UTF16OutputStream& Out() { return mOut; }
    void ClearOutput();
    // Shows `text` in the output area; any thread may call it.
    void PostBuffer(moxcore::UTF8String const& text);
    // Runs one command line and records it in the history.
    void ProcessCommand(moxcore::UTF16String const& command);
    void GotoPreviousCommand();
    void GotoNextCommand();

    // The actions of "con.run", "con.openlog", "con.closelog" and "con.echo".
    void ExecuteBatchFile(moxcore::UTF16String const& path);
    void OpenLog(moxcore::UTF16String const& path);
    void CloseLog();
    void Echo(moxcore::UTF16String const& argument);

    // What the tests and the host may read.
    long GetLineCount() const { return mLineCount; }
    std::deque<moxcore::UTF16String> GetHistory() const { return mHistory; }
    moxui::controls::UI_TextEdit* GetInput() const { return mInput; }
    moxui::controls::UI_TextEdit* GetOutput() const { return mOutput; }

    // UI_Node.
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;
    bool UI_SupportsDrawbot() const override { return true; }
    void UI_SizeChanged(RectT<float> const& rect) override;
    void UI_HandleOSEvent(moxui::ui::OS_Event* event) override;

protected:
    void InstallTraceHandler();
    void RemoveTraceHandler();
    static bool IsEchoEnabled();
    static bool IsTraceHandlerInstalled();
    void RegisterLocalCommands();
    void UnregisterLocalCommands();
    // Appends `buffer` to the output area (emptying the area first at the chunk limit), gives
    // it to the log file and empties it.
    void DisplayAndClearBuffer(moxcore::UTF8String& buffer);
    boost::intrusive_ptr<moxui::ui::UI_Node> GetNodeForID(moxcore::UTF8String const& id);
    boost::intrusive_ptr<moxui::ui::UI_Node> CreateCustomNodes(
        moxcore::UTF16String const& className);
    virtual void InitControls();
    void ClearButtonChanged(moxui::controls::UI_ControlChangedMessage* message);
    void HelpButtonChanged(moxui::controls::UI_ControlChangedMessage* message);

    void UI_FocusChanged() override;

private:
    ConsolePanel(workspace::Workspace* workspace, workspace::WorkspaceFrameBase* frame,
                 moxcore::UTF16String const& name, void (*clientEvent)(moxui::ui::OS_Event*));
    ~ConsolePanel() override;

    // Steps 3 to 12 of the construction.
    void Construct();
    // Widens the command field's label to its text where the archive's width is too narrow for
    // the toolkit's font (or a longer localised text), as far as the field beside it allows.
    void FitCommandLabel();
    // Undoes what the construction set up and is still this panel's: the trace handler, the
    // debug stream's buffer, the instance, the commands, the buffers' links, the console.
    void ReleaseGlobals();

    std::unique_ptr<ConsoleStreamBuffer> mOutBuffer;
    std::unique_ptr<ConsoleDebugStreamBuffer> mDebugBuffer;
    std::map<moxcore::UTF8String, moxui::ui::UI_Node*> mNodes;
    moxcore::UTF16OutputStream mOut;
    std::deque<moxcore::UTF16String> mHistory;
    unsigned long mHistoryIndex = 0;
    unsigned long mHistoryCount = 0;
    moxui::controls::UI_TextEdit* mInput = nullptr;
    moxui::controls::UI_TextEdit* mOutput = nullptr;
    long mLineCount = 0;
    mutable boost::recursive_mutex mMutex;
    DWORD mUIThreadId;
    // The native window that other threads wake, read and cleared under mMutex: null once the
    // window is gone (its frame may destroy it before the panel goes).
    HWND mWakeUpWindow = nullptr;

    // What the construction did, so that the destruction undoes only that.
    bool mConsoleInitialized = false;
    bool mDebugBufferInstalled = false;
    std::vector<moxcore::UTF16String> mRegisteredCommands;
    // Batch files running now, one inside the other.
    int mBatchDepth = 0;
};

}  // namespace moxworkspace::sharedui
