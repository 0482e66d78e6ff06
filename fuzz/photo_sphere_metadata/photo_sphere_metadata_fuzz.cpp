// Fuzzes the photo-sphere detection, which scans every byte of any photo the
// user loads into the viewfinder. It never throws, and a heading it gives is
// the number written in the file, so never NaN.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/finding.h"
#include "user_data/offline_markers/core/photo_sphere.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const orvane::user_data::PhotoSphereInfo info =
      orvane::user_data::detectPhotoSphere(std::string_view(reinterpret_cast<const char*>(data), size));
  if (info.poseHeadingDegrees && std::isnan(*info.poseHeadingDegrees)) orvane::fuzz::finding("a NaN heading");
  return 0;
}
