#pragma once

// Writes one top-level window as a window list of the workspace definition: its rectangle,
// the main window's placement state, the maximized frame's path, the whole split tree from the
// root holder down and the static elements. For a window reanimation record every frame is
// written in placeholder form instead.
#include <vector>

#include "layout/LayoutTypes.h"
#include "platform/moxcore/PropList.h"

namespace moxworkspace::workspace {

class Frame;
class FrameDataProxy;
class LayoutManagerElement;
class Splitter;
class TopLevelWindow;

class WindowDefinitionWriter {
public:
    enum class FrameForm {
        // Frames as "Frame" lists.
        kFrames,
        // Frames as "FrameProxy" lists: visible, then hidden, then removed tabs.
        kPlaceholders
    };

    // Fills `list` (which should be empty) with the window.
    static void WriteWindow(TopLevelWindow const& window, moxcore::PropList& list, FrameForm form);
    // The path from the root holder to `leaf`: "0" for a left/top child, "1" for a
    // right/bottom one, holder first.
    static moxcore::UTF8String PathToNode(LayoutManagerElement const* leaf);
    // Every tab a placeholder stands for, each once: its held pairs and, when made from a
    // hidden frame, that frame's visible, removed and hidden tabs (removed entries the held
    // pairs already carry are not repeated).
    static TabDataList PlaceholderEntries(FrameDataProxy const& proxy);

private:
    static void WriteSplitter(Splitter const& splitter, moxcore::PropList& list, FrameForm form);
    static void WriteChild(LayoutManagerElement const& child, moxcore::PropList& list,
                           FrameForm form);
    static void WriteFrame(Frame const& frame, moxcore::PropList& list, FrameForm form);
    static void WritePlaceholder(TabDataList const& entries, moxcore::PropList& list);
};

}  // namespace moxworkspace::workspace
