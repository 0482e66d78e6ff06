#include "camera/astro_capture/core/astro_camera_records.h"

namespace orvane::camera {

std::string astroPixelFormatName(int code, bool isColor) {
  switch (code) {
    case 1:
      return isColor ? "RAW16" : "MONO16";
    case 2:
      return "RGB24";
    case 3:
      return "MONO8";
    default:
      return isColor ? "RAW8" : "MONO8";
  }
}

}  // namespace orvane::camera
