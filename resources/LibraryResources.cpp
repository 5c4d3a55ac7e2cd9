#include "resources/LibraryResources.h"

namespace moxworkspace::resources {

void RegisterConsolePanelResource();

void RegisterLibraryResources() {
    RegisterConsolePanelResource();
}

namespace {
// Registers the resources when this object is part of the program.
struct AutoRegister {
    AutoRegister() { RegisterLibraryResources(); }
} const kAutoRegister;
}  // namespace

}  // namespace moxworkspace::resources
