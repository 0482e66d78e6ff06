#include "camera/search/found_camera.h"

namespace orvane::camera {

std::string savedCameraIdOf(const FoundCamera& camera) {
  std::string address;
  if (camera.host) {
    address = *camera.host;
  } else if (camera.iosDeviceId) {
    address = *camera.iosDeviceId;
  } else if (camera.bleRemoteId) {
    address = *camera.bleRemoteId;
  } else {
    // Absent ids are written as nothing, as a camera without either one.
    address = (camera.vendorId ? std::to_string(*camera.vendorId) : std::string()) + "-" +
              (camera.productId ? std::to_string(*camera.productId) : std::string());
  }
  return cameraLinkMemberName(camera.link) + ":" + address;
}

SavedCamera savedCameraOf(const FoundCamera& camera) {
  SavedCamera saved;
  saved.id = savedCameraIdOf(camera);
  saved.model = camera.name;
  saved.brand = camera.brand;
  saved.link = camera.link;
  saved.host = camera.host;
  saved.vendorId = camera.vendorId;
  saved.productId = camera.productId;
  saved.iosDeviceId = camera.iosDeviceId;
  saved.bleRemoteId = camera.bleRemoteId;
  saved.accessAuthUsername = camera.accessAuthUsername;
  saved.accessAuthPassword = camera.accessAuthPassword;
  return saved;
}

}  // namespace orvane::camera
