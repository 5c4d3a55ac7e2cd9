// The live viewer: the showcase host on the virtual desktop in a real window, used by hand.
//
//   viewer [--size <width>x<height>] [<folder>]
//
// With a folder, the arrangement is restored from <folder>/showcase.xml on start and saved to
// it on exit, and the named workspaces are kept in <folder>/prefs.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "examples/viewer/Viewer.h"

int main(int argc, char** argv) {
    viewer::Viewer::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string const arg = argv[i];
        if (arg == "--size" && i + 1 < argc &&
            std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height) == 2 &&
            options.width >= 640 && options.height >= 480) {
            ++i;
        } else if (!arg.empty() && arg[0] != '-' && options.definitionPath.empty()) {
            std::filesystem::create_directories(arg);
            options.definitionPath = arg + "/showcase.xml";
            options.preferencesFolder = arg + "/prefs";
        } else {
            std::cerr << "usage: viewer [--size <width>x<height>] [<folder>]\n"
                         "  the size is at least 640x480 (default 1280x800)"
                      << std::endl;
            return 2;
        }
    }
    try {
        viewer::Viewer viewer(options);
        std::cout << "Drag tabs and grippers to dock, float and tear off panels; the tool bar "
                     "toggles panels and MegaZoom; close the window to save and quit."
                  << std::endl;
        viewer.Run();
    } catch (std::exception const& e) {
        std::cerr << "viewer: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
