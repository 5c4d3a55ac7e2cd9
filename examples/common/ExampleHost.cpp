/*
 * Sets up a host window, turns places on a frame into screen points and wraps an example's run in
 * argument and error handling. The point helpers ask the frame for its rectangles at each call, so
 * a point taken before a layout change may no longer fit.
 */
#include "examples/common/ExampleHost.h"

#include <exception>
#include <iostream>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"

namespace examples {

using moxcore::PointT;
using moxcore::RectT;
using moxworkspace::workspace::WorkspaceFrame;

HWND CreateHostWindow(char16_t const* className, char16_t const* title, RECT const& rect,
                      HMENU menu) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    // Edges become a size: left 40 and right 940 give a width of 900.
    return CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, menu,
                           nullptr, nullptr);
}

PointT<long> TabCentre(WorkspaceFrame* frame, unsigned long index) {
    RectT<long> r;
    // The tab's rectangle is local to the frame and must be converted before the pointer can use
    // it.
    frame->GetTabRect(index, r);
    RectT<long> const g = frame->UI_LocalToGlobal(r);
    return PointT<long>(g.left + g.width / 2, g.top + g.height / 2);
}

PointT<long> PanelPoint(WorkspaceFrame* frame, double fx, double fy) {
    RectT<long> const p = frame->GetTabPanelFrameGlobalRect();
    // The cast cuts off fractions: half of a width of 301 is 150.
    return PointT<long>(p.left + static_cast<long>(p.width * fx),
                        p.top + static_cast<long>(p.height * fy));
}

int RunExample(int argc, char** argv, char const* program, int (*run)(std::string const&)) {
    // argc counts the program's name too, so 2 means exactly one argument.
    if (argc != 2) {
        std::cerr << "usage: " << program << " <output folder>" << std::endl;
        return 2;
    }
    try {
        return run(argv[1]);
    } catch (std::exception const& e) {
        std::cerr << program << ": " << e.what() << std::endl;
        return 1;
    }
}

}  // namespace examples
