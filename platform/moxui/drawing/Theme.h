#pragma once

// The theme: its brightness (0 darkest, 1 lightest; light themes are 0.5 and above) and the
// functions to call when it changes. A function is held weakly: it is called while its owner
// keeps the shared function alive and forgotten once the owner lets it go.
#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace moxui::ui {

class Theme {
public:
    using ChangedFunction = boost::function<void()>;

    static void InstallThemeChangedFunction(boost::shared_ptr<ChangedFunction> const& function);
    static float GetBrightness();
    // Changes the brightness and calls the installed functions when it differs.
    static void SetBrightness(float brightness);
    // Calls every installed function that is still alive.
    static void NotifyThemeChanged();
    // Forgets every installed function and returns to the default (light) theme.
    static void Terminate();
};

}  // namespace moxui::ui
