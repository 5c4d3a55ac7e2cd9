/*
 * Keeps binary resources in one process-wide map, keyed by name and type and guarded by a mutex. A
 * lookup tries the map first and, for type "png" only, falls back to the toolkit's drawn images.
 */
#include "platform/moxui/manager/ResourceManager.h"

#include <mutex>

#include "platform/moxui/manager/ToolkitImages.h"

namespace moxui::ui {

namespace {
using Key = std::pair<moxcore::UTF8String, moxcore::UTF8String>;

struct Registry {
    std::mutex mutex;
    std::map<Key, std::vector<std::uint8_t>> binaries;
};

// The local static is built on the first call, so registering works even during another file's
// static initialisation.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

bool ResourceManager::GetBinary(moxcore::UTF8String const& name, moxcore::UTF8String const& type,
                                std::vector<std::uint8_t>& out) const {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.binaries.find(Key(name, type));
    if (it == r.binaries.end()) {
        // The toolkit's own images stand in for those the host did not register.
        return type == "png" && ToolkitImages::GetPNG(name, out);
    }
    // Copied under the lock, so the caller's bytes stay good if the entry is later replaced or
    // removed.
    out = it->second;
    return true;
}

void ResourceManager::RegisterBinary(moxcore::UTF8String const& name,
                                     moxcore::UTF8String const& type,
                                     std::vector<std::uint8_t> data) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.binaries[Key(name, type)] = std::move(data);
}

bool ResourceManager::UnregisterBinary(moxcore::UTF8String const& name,
                                       moxcore::UTF8String const& type) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // False when nothing was registered under the key. A built-in image of that name is served
    // again once the host's entry is gone.
    return r.binaries.erase(Key(name, type)) > 0;
}

}  // namespace moxui::ui
