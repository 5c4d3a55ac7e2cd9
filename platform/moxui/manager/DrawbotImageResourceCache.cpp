/*
 * Looks an image up by name and file type; on a miss it loads the PNG bytes, decodes them and
 * keeps the result.
 */
#include "platform/moxui/manager/DrawbotImageResourceCache.h"

namespace moxui::drawbot {

ImageP DrawbotImageResourceCache::GetImage(ui::ResourceManager const* resources,
                                           SupplierInterface const* supplier,
                                           moxcore::UTF8String const& name, int fileType) const {
    auto const key = std::make_pair(name, fileType);
    // A hit ignores both `resources` and `supplier`, so data registered again under the same name
    // shows only after Clear().
    if (auto it = mImages.find(key); it != mImages.end()) {
        return it->second;
    }
    std::vector<std::uint8_t> bytes;
    if (resources == nullptr || fileType != kImageFileTypePNG ||
        !resources->GetBinary(name, "png", bytes)) {
        return ImageP();
    }
    ImageP image = FileImageP(supplier, bytes);
    mImages.emplace(key, image);
    return image;
}

}  // namespace moxui::drawbot
