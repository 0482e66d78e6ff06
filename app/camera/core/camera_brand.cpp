#include "camera/core/camera_brand.h"

namespace orvane::camera {

std::string cameraMakerName(CameraBrand brand) {
  switch (brand) {
    case CameraBrand::sony:
      return "Sony";
    case CameraBrand::nikon:
      return "Nikon";
    case CameraBrand::canon:
      return "Canon";
    case CameraBrand::fuji:
      return "Fujifilm";
    case CameraBrand::panasonic:
      return "Panasonic";
    case CameraBrand::olympus:
      break;
  }
  return "OM System";
}

}  // namespace orvane::camera
