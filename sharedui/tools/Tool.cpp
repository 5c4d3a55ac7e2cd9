/*
 * Holds a tool's texts and derives its image name and tooltip from them on request.
 */
#include "sharedui/tools/Tool.h"

#include "platform/moxcore/Localizer.h"

namespace moxworkspace::sharedui {

namespace {
constexpr unsigned long kStateRollover = 2;
constexpr unsigned long kStateDisabled = 4;
}  // namespace

Tool::Tool(long id, moxcore::UTF16String const& name, moxcore::UTF8String const& basePNGName)
    : mID(id), mName(name), mBasePNGName(basePNGName) {}

// The base is default-constructed, so the source's reference count is not carried over to the
// copy.
Tool::Tool(Tool const& other)
    : moxcore::RefCountedObject(),
      mID(other.mID),
      mName(other.mName),
      mShortcutString(other.mShortcutString),
      mBasePNGName(other.mBasePNGName) {}

Tool::~Tool() = default;

moxcore::UTF8String Tool::GetPNGName(moxcore::Flags<unsigned long> state) const {
    // Disabled wins over rollover: state 2 gives "_R", while 0, 4 and 6 give "_N".
    bool const rollover = state.HasAny(kStateRollover) && !state.HasAny(kStateDisabled);
    return mBasePNGName + (rollover ? "_R" : "_N");
}

moxcore::UTF16String Tool::GetToolTipString() const {
    if (mShortcutString.empty()) {
        return mName;
    }
    // With the format below, "Brush" and "B" become "Brush (B)"; the early return avoids empty
    // parentheses.
    return moxcore::ReplaceInString(
        moxcore::Localizer::Get().Localize(
            "$$$/moxworkspace/sharedui/Tools/ToolButton/ToolTipFormatString=@0 (@1)"),
        {mName, mShortcutString});
}

}  // namespace moxworkspace::sharedui
