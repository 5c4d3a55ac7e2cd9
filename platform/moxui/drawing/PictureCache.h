#pragma once

// Pictures of small drawings kept per thread, for drawings repeated unchanged at every repaint
// (a gripper's dots, a close box): painting a kept picture costs one composite where drawing
// afresh costs a rasterisation for each shape. A picture is drawn at the sub-pixel offset it is
// painted at, so that its pixels are those the drawing itself would give.
#include <cairo.h>

#include <string>
#include <unordered_map>

namespace moxui::drawbot {

class PictureCache {
public:
    static PictureCache& ForThisThread();
    ~PictureCache();
    PictureCache(PictureCache const&) = delete;
    PictureCache& operator=(PictureCache const&) = delete;

    // Appends the bytes of `values` to a key: keys are built of the exact values a drawing
    // depends on.
    template <typename... T>
    static void AppendToKey(std::string& key, T const&... values) {
        (key.append(reinterpret_cast<char const*>(&values), sizeof values), ...);
    }
    // A key naming a drawing and the values it depends on.
    template <typename... T>
    static std::string Key(char const* name, T const&... values) {
        std::string key = name;
        AppendToKey(key, values...);
        return key;
    }

    // The picture kept under `key` (which names the drawing, its size and its offset), or null.
    cairo_surface_t* Find(std::string const& key) const;
    // Keeps `picture` under `key`, taking over the caller's reference.
    void Keep(std::string const& key, cairo_surface_t* picture);

private:
    PictureCache() = default;
    void Clear();

    // Pictures kept before the cache starts afresh.
    static constexpr std::size_t kLimit = 1024;
    std::unordered_map<std::string, cairo_surface_t*> mPictures;
};

}  // namespace moxui::drawbot
