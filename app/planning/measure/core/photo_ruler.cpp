/*
 * Measures a line on a photo in metres from the subject's distance, the focal length and the
 * sensor size. photoLineLength takes a focal length with its matching sensor extent from
 * photoFocalChoice and the tilt from photoCameraTilt, then has photoSegmentLength project both
 * ends onto a vertical plane. Angles pass between the functions in degrees. A missing input
 * travels through the steps as an empty optional.
 */
#include "planning/measure/core/photo_ruler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::planning {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Earth's diameter in metres; 0.87 leaves the share of the curvature drop
// that standard refraction does not lift back.
constexpr double kEarthDiameter = 12'742'000;
constexpr double kCurvatureWithRefraction = 0.87;

// An empty, zero or negative focal length counts as not given, so photoFocalChoice moves on to the
// next source.
bool positive(const std::optional<double>& v) { return v && *v > 0; }

// Rows above the optical centre, in pixels, of a point at image fraction y.
double centredY(double fy, double pixelHeight) { return (0.5 - fy) * pixelHeight; }

}  // namespace

bool isPortraitPhoto(const PhotoRuler& ruler) {
  return ruler.pixelWidth && ruler.pixelHeight && *ruler.pixelHeight > *ruler.pixelWidth;
}

std::optional<PhotoFocalChoice> photoFocalChoice(const PhotoRuler& ruler) {
  const bool portrait = isPortraitPhoto(ruler);
  // The extent has to run along the photo's height, because pixelAngle divides it by the pixel
  // height; an upright photo has the sensor's width there.
  const double sensorExtent = portrait ? ruler.sensorWidth : ruler.sensorHeight;
  if (positive(ruler.typedFocalLength)) return PhotoFocalChoice{*ruler.typedFocalLength, sensorExtent};
  // A 35 mm equivalent is defined on the 36 × 24 mm frame, whatever camera
  // is selected.
  if (positive(ruler.photoFocalLength35)) return PhotoFocalChoice{*ruler.photoFocalLength35, portrait ? 36.0 : 24.0};
  if (positive(ruler.photoFocalLength)) return PhotoFocalChoice{*ruler.photoFocalLength, sensorExtent};
  return std::nullopt;
}

std::optional<double> pixelAngle(double focalLength, double pixelHeight, double y, double sensorExtent) {
  // The negated form also rejects NaN, for which each comparison is false.
  if (!(pixelHeight > 0 && focalLength > 0 && sensorExtent > 0)) return std::nullopt;
  // Converts pixels to millimetres on the sensor first: with 24 mm over 4000 px and a 50 mm lens,
  // y = 1000 is 6 mm, and atan(6 / 50) is about 6.84°.
  return std::atan(y * (sensorExtent / pixelHeight) / focalLength) / kDegree;
}

std::optional<double> photoCameraTilt(const PhotoRuler& ruler) {
  const std::optional<PhotoFocalChoice> focal = photoFocalChoice(ruler);
  if (!ruler.pixelWidth || !ruler.pixelHeight || !focal || !(ruler.distance > 0)) return std::nullopt;
  const double h = *ruler.pixelHeight;
  // The foot's angle from the optical centre, before tilt. A baseRow of 0.8 on 4000 px lies 1200
  // px below the centre, so the angle is negative.
  const std::optional<double> baseAngle =
      pixelAngle(focal->focalLength, h, centredY(ruler.baseRow, h), focal->sensorExtent);
  if (!baseAngle) return std::nullopt;
  const double d = ruler.distance;
  const double curvature = kCurvatureWithRefraction * d * d / kEarthDiameter;
  return std::atan((curvature - (ruler.eyeHeight + ruler.groundDrop)) / d) / kDegree - *baseAngle;
}

std::optional<double> photoSegmentLength(ImageFraction start, ImageFraction end, double distance, double focalLength,
                                         double pixelWidth, double pixelHeight, double sensorExtent, double tilt) {
  if (!(distance > 0 && focalLength > 0 && pixelHeight > 0 && sensorExtent > 0)) return std::nullopt;
  // Scale at the frame centre: 200 m, 24 mm, 50 mm and 4000 px give 0.024 m per pixel.
  const double metresPerPixel = distance * sensorExtent / (focalLength * pixelHeight);
  // The guard above covers the conditions of pixelAngle, so neither dereference meets an empty
  // value.
  const double v = *pixelAngle(focalLength, pixelHeight, centredY(start.y, pixelHeight), sensorExtent);
  const double w = *pixelAngle(focalLength, pixelHeight, centredY(end.y, pixelHeight), sensorExtent);
  // The tilt is added to each angle before the tangent, because equal pixel steps cover unequal
  // heights on the plane once the camera is tilted.
  const double vertical = distance * (std::tan((v + tilt) * kDegree) - std::tan((w + tilt) * kDegree));
  const double horizontal = (start.x - end.x) * pixelWidth * metresPerPixel;
  return std::hypot(vertical, horizontal);
}

std::optional<MeasuredValue> photoLineLength(const PhotoRuler& ruler, const MeasureLine& line) {
  const std::optional<PhotoFocalChoice> focal = photoFocalChoice(ruler);
  const std::optional<double> tilt = photoCameraTilt(ruler);
  if (!focal || !tilt || !ruler.pixelWidth || !ruler.pixelHeight) return std::nullopt;
  const double w = *ruler.pixelWidth;
  const double h = *ruler.pixelHeight;
  const auto length = [&](ImageFraction start, ImageFraction end) {
    return photoSegmentLength(start, end, ruler.distance, focal->focalLength, w, h, focal->sensorExtent, *tilt);
  };
  const std::optional<double> value = length(line.start, line.end);
  // 0.5 % of the photo height, as an image fraction; up is a smaller y.
  const double delta = 0.005;
  // Moves the ends in opposite directions. This lengthens a line whose start is the upper end, and
  // the second call shortens it; drawn the other way, the roles swap. A level line grows in both
  // cases, so its own value is the minimum, which is why the range is taken over all three.
  const std::optional<double> a =
      length({line.start.x, line.start.y - delta}, {line.end.x, line.end.y + delta});
  const std::optional<double> b =
      length({line.start.x, line.start.y + delta}, {line.end.x, line.end.y - delta});
  if (!value || !a || !b) return std::nullopt;
  return MeasuredValue{*value, std::min({*value, *a, *b}), std::max({*value, *a, *b})};
}

}  // namespace orvane::planning
