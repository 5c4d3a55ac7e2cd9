/*
 * Gives the manager its two built-in workspaces by name. One is replayed from a stored property
 * list, the other is put together from builder objects. Either way the caller receives and owns a
 * builder, and nothing in the workspace is laid out by the code here.
 */
#include "examples/workspace/ShowcaseBuiltIns.h"

#include "examples/workspace/Showcase.h"
#include "persistence/FrameBuilder.h"
#include "persistence/SplitterBuilder.h"
#include "sharedui/console/ConsolePanel.h"

namespace showcase {

using namespace moxworkspace::workspace;

ShowcaseBuiltIns::ShowcaseBuiltIns(moxcore::PropList defaultArrangement,
                                   moxcore::RectT<long> mainRect)
    : mDefaultArrangement(std::move(defaultArrangement)), mMainRect(mainRect) {}

void ShowcaseBuiltIns::GetBuiltInWorkspaceNames(std::vector<moxcore::UTF16String>& names) {
    names.push_back(kShowcase);
    names.push_back(kFocus);
}

std::unique_ptr<WorkspaceBuilder> ShowcaseBuiltIns::NewBuiltInWorkspaceBuilder(
    moxcore::UTF16String const& name, Workspace& workspace) {
    if (name == kShowcase) {
        auto builder = std::make_unique<WorkspaceBuilder>(workspace, false, /*usePropList=*/true);
        // Assigned as a copy, so the stored definition is still there the next time this workspace
        // is asked for.
        builder->GetPropList() = mDefaultArrangement;
        return builder;
    }
    // An unknown name is answered with null, not with a default workspace.
    if (name != kFocus) {
        return nullptr;
    }
    std::unique_ptr<BuilderBase> editor = std::make_unique<FrameBuilder>(Showcase::kEditor);
    std::unique_ptr<BuilderBase> console =
        std::make_unique<FrameBuilder>(moxworkspace::sharedui::ConsolePanel::GetTabType());
    auto split = std::make_unique<SplitterBuilder>(/*vertical=*/false, editor, console);
    split->SetSplitVal(0.65f);
    // AddWindow is given a pointer of the base type, so the splitter is moved into one only after
    // SetSplitVal has been called through its own type.
    std::unique_ptr<BuilderBase> root = std::move(split);
    auto builder = std::make_unique<WorkspaceBuilder>(workspace, false, false);
    builder->AddWindow(root, mMainRect, Showcase::kToolBar);
    return builder;
}

}  // namespace showcase
