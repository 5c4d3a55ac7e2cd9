#pragma once

// One tool of a host: its id, display name, image base name and shortcut text. A tool button
// shows the image of its selected tool ("<base>_N" normally, "<base>_R" under the pointer) and
// its tooltip.
#include "platform/moxcore/Flags.h"
#include "platform/moxcore/RefCountedObject.h"
#include "platform/moxcore/Strings.h"

namespace moxworkspace::sharedui {

class Tool : public moxcore::RefCountedObject {
public:
    Tool(long id, moxcore::UTF16String const& name, moxcore::UTF8String const& basePNGName);
    Tool(Tool const& other);
    Tool& operator=(Tool const&) = delete;

    long GetID() const { return mID; }
    moxcore::UTF16String const& GetName() const { return mName; }
    moxcore::UTF8String const& GetBasePNGName() const { return mBasePNGName; }
    moxcore::UTF16String const& GetShortcutString() const { return mShortcutString; }
    void SetShortcutString(moxcore::UTF16String const& shortcut) { mShortcutString = shortcut; }

    // The image name for picture state flags: the rollover image ("_R") while the pointer is
    // over the control (2) and it is not disabled (4), else the normal one ("_N").
    moxcore::UTF8String GetPNGName(moxcore::Flags<unsigned long> state) const;
    // The name, followed by the shortcut in parentheses when there is one.
    moxcore::UTF16String GetToolTipString() const;

    ~Tool() override;

private:
    long mID;
    moxcore::UTF16String mName;
    moxcore::UTF16String mShortcutString;
    moxcore::UTF8String mBasePNGName;
};

}  // namespace moxworkspace::sharedui
