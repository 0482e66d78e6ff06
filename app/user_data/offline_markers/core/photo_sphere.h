#pragma once

#include <optional>
#include <string_view>

namespace orvane::user_data {

// What a photo's Photo Sphere XMP properties (prefix GPano) say: whether it is
// an equirectangular 360-degree sphere, and the compass heading of its centre.
struct PhotoSphereInfo {
  bool isEquirectangular = false;
  std::optional<double> poseHeadingDegrees{};
  bool operator==(const PhotoSphereInfo&) const = default;
};

// Scans the whole file, byte by byte as text, for "GPano:ProjectionType" with
// the value equirectangular and for "GPano:PoseHeadingDegrees", in the
// attribute form (name="value") and the element form (name>value), case
// ignored. A heading that is no number (two points) is absent.
PhotoSphereInfo detectPhotoSphere(std::string_view bytes);

}  // namespace orvane::user_data
