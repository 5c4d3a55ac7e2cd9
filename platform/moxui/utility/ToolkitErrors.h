#pragma once

// Error group and codes the toolkit raises through the core library's ThrowError.

namespace moxui::ui::errors {

constexpr long kToolkitGroup = 110;
constexpr long kMatrixNotInvertible = 1;  // a matrix with determinant 0 was inverted
constexpr long kBadImageData = 2;         // bytes that are not a readable PNG image
constexpr long kNoWindow = 3;             // a native window could not be made or adopted
constexpr long kBadArgument = 4;          // a null or out-of-range argument
constexpr long kBadNodeArchive = 20;      // a node archive that cannot be built

}  // namespace moxui::ui::errors
