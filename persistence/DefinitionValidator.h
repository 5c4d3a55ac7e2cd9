#pragma once

// Reads a stored workspace definition, or one window list of it, into a plan and checks all of
// it on the way: the version, the counts (bounded by the lists actually present), each window's
// rectangle, the tree's nesting, every panel state text (parsed here) and every stored window
// definition of the reanimation records. Whatever is wrong raises its error here, before a
// restore changes anything.
#include "persistence/DefinitionPlan.h"
#include "platform/moxcore/PropList.h"

namespace moxworkspace::workspace {

class DefinitionValidator {
public:
    // A whole definition. Raises the invalid-definition error (group 102, code 22) when the
    // version key or a window's rectangle is missing or malformed or the tree nests too deep,
    // the incompatible-version error (code 23) for another version, and the core library's
    // parsing error for a state text or window definition that does not parse.
    static WorkspacePlan ReadWorkspace(moxcore::PropList const& list);
    // One window list (a "TopLevelFrame-" list, or a record's window definition); `depth` is the
    // nesting of `list` itself in the list that holds it (1 for a list of its own).
    static WindowPlan ReadWindow(moxcore::PropList const& list, int depth = 1);

private:
    static void ReadSplitter(moxcore::PropList const& splitter, int depth, bool isHolder,
                             NodePlan& out);
    // A "Sub1" or "Sub2" list; false when it holds none of the three kinds.
    static bool ReadChild(moxcore::PropList const& child, int depth, NodePlan& out);
    static void ReadFrame(moxcore::PropList const& frame, NodePlan& out);
    static void ReadPlaceholder(moxcore::PropList const& placeholder, NodePlan& out);
    static void ReadRecords(moxcore::PropList const& data, WorkspacePlan& out);
};

}  // namespace moxworkspace::workspace
