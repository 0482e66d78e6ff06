/*
 * Names a camera link by taking the first candidate that is not empty, ending in a fixed text so
 * that the result is never empty.
 */
#include "camera/connections/camera_link_naming.h"

namespace orvane::camera {

namespace {

const char* defaultBluetoothName(BluetoothCameraBrand brand) {
  switch (brand) {
    case BluetoothCameraBrand::canon:
      return "Canon BLE camera";
    case BluetoothCameraBrand::fujifilm:
      return "Fujifilm BLE camera";
    case BluetoothCameraBrand::nikon:
      return "Nikon BLE camera";
    case BluetoothCameraBrand::other:
      return "BLE camera";
  }
  return "BLE camera";
}

}  // namespace

std::string BluetoothLinkNaming::displayName() const {
  if (device_ && !device_->reportedName.empty()) return device_->reportedName;
  if (device_ && !device_->fallbackName.empty()) return device_->fallbackName;
  return defaultBluetoothName(brand_);
}

// The reported name plays no part: with no stored name, reported "A" and fallback "B" give "B".
std::string StoredLinkNaming::displayName() const {
  if (!storedName_.empty()) return storedName_;
  if (device_ && !device_->fallbackName.empty()) return device_->fallbackName;
  return "?";
}

}  // namespace orvane::camera
