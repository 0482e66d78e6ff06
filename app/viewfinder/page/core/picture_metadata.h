#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "common/photo/core/decoded_exif.h"

namespace orvane::viewfinder {

// What the viewfinder takes from a photo put behind it: the lens (mm), the
// direction it faced (degrees), where it was taken (degrees, both or
// neither), when (the camera's local clock), and whether it is an
// equirectangular panorama with the heading of its centre (degrees).
struct PictureMetadata {
  std::optional<double> focalLength35mm;
  std::optional<double> focalLength;
  std::optional<double> imageDirection;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<base::DateTime> captureTime;
  bool isEquirectangular = false;
  std::optional<double> poseHeading;
};

// The record of a photo's decoded EXIF block (none when it has none) and its
// panorama hints: the focal lengths, the GPS position and image direction
// and "DateTimeOriginal"; without an image direction the panorama's heading
// stands for it.
PictureMetadata pictureMetadataOf(const std::optional<common::DecodedExif>& exif, bool isEquirectangular,
                                  std::optional<double> poseHeading);

// The local date-time of an EXIF text: the first "YYYY:MM:DD HH:MM:SS" (or
// with "T" between the two) in it; none for an empty text or no such match.
std::optional<base::DateTime> parseExifDateTime(std::optional<std::string_view> text);

// The name of a picked photo's private copy, which also names the picture:
// "vr_", the time in microseconds since the epoch, and the picked file's
// extension in lower case (from its last dot, unless that is the first
// character), else ".jpg".
std::string pictureIdFor(std::string_view pickedFileName, std::int64_t microsecondsSinceEpoch);

}  // namespace orvane::viewfinder
