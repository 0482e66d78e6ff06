// Fuzzes the reading of the stored saved-camera list (readSavedCameraList):
// any text reads as a list without throwing, and what it reads writes back
// to a text that reads as the same list, passwords aside.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "camera/connections/saved_camera_codec.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    std::vector<orvane::camera::SavedCamera> cameras = orvane::camera::readSavedCameraList(text);
    for (orvane::camera::SavedCamera& camera : cameras) {
      camera.accessAuthPassword.reset();
      // Dates are written in local time, so one read with a zone comes back as the same instant in local time.
      if (camera.lastConnected) camera.lastConnected = camera.lastConnected->toLocal();
    }
    const std::string written = orvane::camera::savedCameraListText(cameras);
    if (written.find("\"accessAuthPassword\":") != std::string::npos) {
      orvane::fuzz::finding("a password was written");
    }
    if (orvane::camera::readSavedCameraList(written) != cameras) orvane::fuzz::finding("the list did not read back");
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("the saved-camera list threw: ") + error.what());
  }
  return 0;
}
