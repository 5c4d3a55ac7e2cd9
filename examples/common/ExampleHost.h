#pragma once

// What the example hosts share: their main window on the virtual desktop, points on frames for
// the pointer to go to, and a main that runs the example into an output folder.
#include <string>

#include "platform/moxcore/Geometry.h"
#include "platform/win32/Windows.h"

namespace moxworkspace::workspace {
class WorkspaceFrame;
}  // namespace moxworkspace::workspace

namespace examples {

// A shown, captioned host window of a class of its own (default window procedure) at `rect`
// (its outer rectangle on the screen), with `menu` as its menu bar (or none).
HWND CreateHostWindow(char16_t const* className, char16_t const* title, RECT const& rect,
                      HMENU menu = nullptr);

// The middle of tab `index` of a frame, on the screen.
moxcore::PointT<long> TabCentre(moxworkspace::workspace::WorkspaceFrame* frame,
                                unsigned long index);
// A point of a frame's panel area at the fractions `fx`, `fy` of its width and height.
moxcore::PointT<long> PanelPoint(moxworkspace::workspace::WorkspaceFrame* frame, double fx,
                                 double fy);

// The examples' main: `program <output folder>` runs `run` with the folder; a wrong call is
// told and gives 2, an exception is told and gives 1.
int RunExample(int argc, char** argv, char const* program, int (*run)(std::string const&));

}  // namespace examples
