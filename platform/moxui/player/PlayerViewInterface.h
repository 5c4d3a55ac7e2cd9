#pragma once

// What a player view offers its owner, beside being a node: open a content file, close it,
// and take the function that localises the player's texts.
#include <string>

#include <boost/function.hpp>

#include "platform/moxcore/File.h"

namespace moxui::zephyl {

using LocalizeFunction = boost::function1<std::string, char const*>;

class PlayerViewInterface {
public:
    // Shows the file. A file whose extension the player does not accept raises the toolkit's
    // bad-argument error, one that cannot be read the core library's file-not-found error, an
    // image that cannot be decoded the bad-image error; the view is then empty and says so.
    virtual void OpenFile(moxcore::File const& file) = 0;
    // Empties the view.
    virtual void CloseFile() = 0;
    // The function that turns the player's localisation strings ("$$$/key=default") into
    // text; the core library's localizer is used while none (or an empty one) is given.
    virtual void SetLocalizeFunction(LocalizeFunction localize) = 0;

protected:
    virtual ~PlayerViewInterface() = default;
};

}  // namespace moxui::zephyl
