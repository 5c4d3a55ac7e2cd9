#pragma once

// An image shared by whoever holds it. FileImageP makes one from the bytes of a PNG file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace moxui::drawbot {

class SupplierInterface;

class ImageInterface {
public:
    virtual ~ImageInterface() = default;
    virtual long GetWidth() const = 0;
    virtual long GetHeight() const = 0;
};

class ImageP {
public:
    ImageP() = default;
    explicit ImageP(std::shared_ptr<ImageInterface const> image) : mImage(std::move(image)) {}
    virtual ~ImageP() = default;

    bool IsValid() const { return mImage != nullptr; }
    long GetWidth() const { return mImage ? mImage->GetWidth() : 0; }
    long GetHeight() const { return mImage ? mImage->GetHeight() : 0; }
    ImageInterface const* GetInterface() const { return mImage.get(); }

protected:
    std::shared_ptr<ImageInterface const> mImage;
};

class FileImageP : public ImageP {
public:
    // Decodes PNG bytes; bytes that are no PNG image raise the toolkit's bad-image error.
    FileImageP(SupplierInterface const* supplier, std::uint8_t const* data, std::size_t size);
    FileImageP(SupplierInterface const* supplier, std::vector<std::uint8_t> const& bytes)
        : FileImageP(supplier, bytes.data(), bytes.size()) {}
};

}  // namespace moxui::drawbot
