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

std::string cameraBrandMemberName(CameraBrand brand) {
  switch (brand) {
    case CameraBrand::sony:
      return "sony";
    case CameraBrand::nikon:
      return "nikon";
    case CameraBrand::canon:
      return "canon";
    case CameraBrand::fuji:
      return "fuji";
    case CameraBrand::panasonic:
      return "panasonic";
    case CameraBrand::olympus:
      break;
  }
  return "olympus";
}

}  // namespace orvane::camera
