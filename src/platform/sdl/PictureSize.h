#pragma once
#include <optional>
#include <string>

namespace gh {

struct PictureSize {
  long width = 0, height = 0;
};

// The size a PNG or JPEG file declares in its header, read without decoding the picture; nothing
// for other or unreadable files. Lets the loader refuse a damaged header before it allocates.
std::optional<PictureSize> declaredPictureSize(const std::string& path);

}  // namespace gh
