#include "camera/astro_capture/core/connected_camera_entry.h"

namespace orvane::camera {

std::string connectedCameraKey(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (const char c : name) {
    // One "_" per character: the continuation bytes of a UTF-8 sequence add none.
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '.' || c == '-';
    key.push_back(kept ? c : '_');
  }
  return key;
}

bool replaceConnectedCameras(std::vector<ConnectedCameraEntry>& published, std::vector<ConnectedCameraEntry> rebuilt) {
  if (published == rebuilt) return false;
  published = std::move(rebuilt);
  return true;
}

}  // namespace orvane::camera
