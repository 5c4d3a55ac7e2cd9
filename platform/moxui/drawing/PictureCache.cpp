/*
 * Keeps one cairo surface reference per key in a thread's own map and releases it on replacement,
 * clearing or destruction.
 */
#include "platform/moxui/drawing/PictureCache.h"

namespace moxui::drawbot {

PictureCache& PictureCache::ForThisThread() {
    thread_local PictureCache cache;
    return cache;
}

PictureCache::~PictureCache() {
    Clear();
}

void PictureCache::Clear() {
    for (auto& [key, picture] : mPictures) {
        cairo_surface_destroy(picture);
    }
    mPictures.clear();
}

cairo_surface_t* PictureCache::Find(std::string const& key) const {
    auto const found = mPictures.find(key);
    return found == mPictures.end() ? nullptr : found->second;
}

void PictureCache::Keep(std::string const& key, cairo_surface_t* picture) {
    // A full cache is emptied whole, even when the key is already present, so pointers from Find
    // are only borrowed.
    if (mPictures.size() >= kLimit) {
        Clear();
    }
    auto const [it, added] = mPictures.emplace(key, picture);
    // emplace leaves an existing entry unchanged, so its old picture is released before the new
    // one takes its place.
    if (!added) {
        cairo_surface_destroy(it->second);
        it->second = picture;
    }
}

}  // namespace moxui::drawbot
