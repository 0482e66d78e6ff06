#include "camera/astro_capture/core/capture_sidecar.h"

namespace orvane::camera {

std::string captureInfoText(const nlohmann::ordered_json& metadata, const std::string& recordingPath) {
  nlohmann::ordered_json document = metadata.is_object() ? metadata : nlohmann::ordered_json::object();
  const std::size_t slash = recordingPath.rfind('/');
  document["recordingFile"] = slash == std::string::npos ? recordingPath : recordingPath.substr(slash + 1);
  // Replacement characters for bytes that are no UTF-8, so that a camera
  // name from a driver never keeps the file from being written.
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace orvane::camera
