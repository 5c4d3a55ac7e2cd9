#pragma once

// The library's own resources: the console panel's node archive ("ConsolePanel", type "xml").
// RegisterLibraryResources puts them into the toolkit's resource manager, where
// ResourceManager::GetBinary finds them; it may be called any number of times. A program that
// links the library's resources has them registered before main runs as well.
#include <cstddef>

namespace moxworkspace::resources {

void RegisterLibraryResources();

// The size in bytes of the compiled-in console panel archive.
std::size_t ConsolePanelResourceSize();

}  // namespace moxworkspace::resources
