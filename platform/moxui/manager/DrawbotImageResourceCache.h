#pragma once

// Images made from PNG resources, decoded once per name and kept.
#include <map>

#include "platform/moxui/drawing/ImageP.h"
#include "platform/moxui/manager/ResourceManager.h"

namespace moxui::drawbot {

// Image file types of resources.
constexpr int kImageFileTypePNG = 1;

class DrawbotImageResourceCache {
public:
    // The image of the resource `name` (type "png"), decoded with `supplier`; an empty image
    // when there is no such resource (nothing is kept then, so a later registration is found).
    // Data that is no PNG image raises the toolkit's bad-image error.
    ImageP GetImage(ui::ResourceManager const* resources, SupplierInterface const* supplier,
                    moxcore::UTF8String const& name, int fileType = kImageFileTypePNG) const;
    void Clear() { mImages.clear(); }
    std::size_t GetCount() const { return mImages.size(); }

private:
    mutable std::map<std::pair<moxcore::UTF8String, int>, ImageP> mImages;
};

}  // namespace moxui::drawbot
