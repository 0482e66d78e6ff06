#include "common/photo/viewfinder_photo_exif.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>

namespace orvane::common::inline photo {
namespace {

// One decimal, independent of the process locale.
std::string oneDecimal(double value) {
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1);
  return std::string(digits, result.ptr);
}

std::string pair(double first, double second) { return oneDecimal(first) + "/" + oneDecimal(second); }

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

PhotoExifInfo viewfinderPhotoExifInfo(const CapturePose& pose, const CaptureSkyPositions& sky,
                                      const std::string& credit, std::optional<double> altitude,
                                      std::optional<CapturePoint> point, double frameWidthMm,
                                      const std::function<base::DateTime(const base::DateTime&)>& toDisplayZone) {
  const double azimuth = std::fmod(std::fmod(degrees(pose.azimuthRadians), 360.0) + 360.0, 360.0);
  const double pitch = degrees(pose.pitchRadians);
  std::optional<double> focal;
  if (pose.rectilinear) {
    const double length = frameWidthMm / (2.0 * std::tan(pose.horizontalFovRadians / 2.0));
    if (std::isfinite(length)) focal = length;
  }

  std::string description = credit + " | aim " + pair(pitch, azimuth) + " | Sun " +
                            pair(sky.sun.altitude, sky.sun.azimuth) + " | Moon " +
                            pair(sky.moon.altitude, sky.moon.azimuth) + " | MWC " +
                            pair(sky.milkyWayCore.altitude, sky.milkyWayCore.azimuth);
  if (focal) description += " | " + std::to_string(std::llround(*focal)) + "mm";
  description += " (alt/az degrees, true north)";

  PhotoExifInfo info;
  info.time = toDisplayZone(sky.time);
  if (point) {
    info.latitude = point->latitude;
    info.longitude = point->longitude;
  }
  info.altitude = altitude;
  info.focalLength35 = focal;
  info.direction = azimuth;
  info.description = std::move(description);
  return info;
}

}  // namespace orvane::common::photo
