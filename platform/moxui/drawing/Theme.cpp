/*
 * Keeps one brightness for the whole process and a list of weakly held functions to call when it
 * changes. SetBrightness stores the value before notifying, so a function that calls GetBrightness
 * sees the new one. Nothing here takes a lock, so calls must not overlap between threads.
 */
#include "platform/moxui/drawing/Theme.h"

#include <algorithm>
#include <vector>

#include <boost/weak_ptr.hpp>

namespace moxui::ui {

namespace {
constexpr float kDefaultBrightness = 0.8f;

struct ThemeState {
    float brightness = kDefaultBrightness;
    std::vector<boost::weak_ptr<Theme::ChangedFunction>> functions;
};

ThemeState& State() {
    static ThemeState state;
    return state;
}
}  // namespace

void Theme::InstallThemeChangedFunction(boost::shared_ptr<ChangedFunction> const& function) {
    if (function) {
        State().functions.push_back(function);
    }
}

float Theme::GetBrightness() {
    return State().brightness;
}

void Theme::SetBrightness(float brightness) {
    // Clamping comes before the comparison, so asking for 1.5 when the brightness is already 1.0
    // notifies nobody.
    brightness = std::clamp(brightness, 0.0f, 1.0f);
    if (brightness == State().brightness) {
        return;
    }
    State().brightness = brightness;
    NotifyThemeChanged();
}

void Theme::NotifyThemeChanged() {
    auto& functions = State().functions;
    functions.erase(std::remove_if(functions.begin(), functions.end(),
                                   [](auto const& f) { return f.expired(); }),
                    functions.end());
    // A copy: a function may install another or end the theme.
    auto const live = functions;
    for (auto const& weak : live) {
        // The locked pointer keeps the function alive during its call, even if its owner lets go
        // meanwhile.
        if (auto f = weak.lock()) {
            if (*f) {
                (*f)();
            }
        }
    }
}

void Theme::Terminate() {
    State().functions.clear();
    State().brightness = kDefaultBrightness;
}

}  // namespace moxui::ui
