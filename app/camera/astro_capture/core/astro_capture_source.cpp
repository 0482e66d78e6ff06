#include "camera/astro_capture/core/astro_capture_source.h"

#include "base/unicode_text.h"

namespace orvane::camera {

std::string NativeAstroCaptureSource::sourceId() const {
  std::string id = "native-astro:";
  // One "_" per character, so a name in another script keeps its length.
  for (const char32_t c : base::decodeUtf8(camera_)) {
    const bool kept = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_' ||
                      c == U'.' || c == U'-';
    id.push_back(kept ? static_cast<char>(c) : '_');
  }
  return id;
}

}  // namespace orvane::camera
