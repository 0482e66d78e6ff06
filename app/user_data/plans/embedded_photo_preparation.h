#pragma once

#include <optional>
#include <string>

namespace orvane::user_data {

// The longest side, in pixels, of a photo embedded in shared data.
inline constexpr int kEmbeddedPhotoMaxSide = 1024;
inline constexpr int kEmbeddedPhotoJpegQuality = 80;

// The bytes to embed for a photo file's bytes (blocking; run it in a worker):
// none when they do not decode as an image; the bytes themselves for a JPEG
// (FF D8 ... FF D9) whose longer side is at most 1024 pixels; otherwise the
// image, turned by its EXIF orientation and scaled (averaging) so that its
// longer side is at most 1024, encoded as JPEG of quality 80.
std::optional<std::string> preparePhotoForEmbedding(const std::string& bytes);

// Whether the bytes decode as an image (blocking).
bool isDecodableImage(const std::string& bytes);

}  // namespace orvane::user_data
