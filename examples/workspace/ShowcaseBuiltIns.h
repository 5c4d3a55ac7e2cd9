#pragma once

// The showcase's built-in workspaces: "Showcase", the default arrangement (kept as a stored
// definition), and "Focus", the editor over the console with the tool bar, described in code.
#include <memory>
#include <vector>

#include "manager/BuiltInWorkspaceProviderBase.h"
#include "persistence/WorkspaceBuilder.h"
#include "platform/moxcore/Geometry.h"
#include "platform/moxcore/PropList.h"

namespace showcase {

class ShowcaseBuiltIns : public moxworkspace::workspace::BuiltInWorkspaceProviderBase {
public:
    static constexpr char16_t const* kShowcase = u"Showcase";
    static constexpr char16_t const* kFocus = u"Focus";

    // `defaultArrangement` is the definition of "Showcase"; `mainRect` the main window's place.
    ShowcaseBuiltIns(moxcore::PropList defaultArrangement, moxcore::RectT<long> mainRect);

    void GetBuiltInWorkspaceNames(std::vector<moxcore::UTF16String>& names) override;
    std::unique_ptr<moxworkspace::workspace::WorkspaceBuilder> NewBuiltInWorkspaceBuilder(
        moxcore::UTF16String const& name, moxworkspace::workspace::Workspace& workspace) override;

private:
    moxcore::PropList mDefaultArrangement;
    moxcore::RectT<long> mMainRect;
};

}  // namespace showcase
