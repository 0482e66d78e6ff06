/*
 * Works out the highlighted faces, the satellite imagery level and the orbit camera's response.
 * The satellite functions form a chain: the vertices give a box in metres, framedFootprint reduces
 * it to one length, and that length feeds both the starting level and the magnification that
 * steppedSatelliteZoom compares with its thresholds. For a pinch, the caller must first store the
 * current zoom in zoomAtGestureStart.
 */
#include "user_data/model_builder/core/model_preview_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::user_data {
namespace {

constexpr double kMinimumZoom = 0.3;
constexpr double kMaximumZoom = 8;
constexpr int kLowestSatelliteLevel = 15;

}  // namespace

std::optional<std::vector<std::uint8_t>> faceHighlightMask(std::span<const int> faceLines, std::size_t faceCount,
                                                           std::optional<LineRange> range) {
  if (!range || faceLines.size() != faceCount) return std::nullopt;
  std::vector<std::uint8_t> mask(faceCount, 0);
  bool any = false;
  for (std::size_t i = 0; i < faceCount; ++i) {
    if (faceLines[i] >= range->from && faceLines[i] <= range->to) {
      mask[i] = 1;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return mask;
}

FootprintBox satelliteFootprintBox(std::span<const double> vertices) {
  if (vertices.size() < 3) return {};
  FootprintBox box{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    // A coordinate that is not a number never moves the box.
    if (std::isfinite(vertices[i])) {
      box.minX = std::min(box.minX, vertices[i]);
      box.maxX = std::max(box.maxX, vertices[i]);
    }
    if (std::isfinite(vertices[i + 1])) {
      box.minY = std::min(box.minY, vertices[i + 1]);
      box.maxY = std::max(box.maxY, vertices[i + 1]);
    }
  }
  // An axis without a finite coordinate still holds its infinities, and the whole box then becomes
  // 0. Testing the minimum is enough, since both ends are set together.
  if (!std::isfinite(box.minX) || !std::isfinite(box.minY)) return {};
  return {box.minX / 1000, box.maxX / 1000, box.minY / 1000, box.maxY / 1000};
}

double framedFootprint(const FootprintBox& box) {
  const double footprint = std::max(box.maxX - box.minX, box.maxY - box.minY);
  return footprint > 1 ? footprint : 40;
}

int initialSatelliteZoom(double latitude, const FootprintBox& box) {
  // At latitude 0 a footprint of 40 m gives a quotient of about 1001875, whose log2 of 19.93
  // rounds to level 20; twice the footprint gives one level less.
  const double quotient = std::cos(latitude * std::numbers::pi / 180) * 156543.03392 * 256 / framedFootprint(box);
  if (!(quotient > 0)) return 19;
  return std::clamp(static_cast<int>(std::lround(std::log2(quotient))), 15, 21);
}

int clampSatelliteZoom(int level, int sourceMaximumZoom, std::optional<int> highestUsableLevel) {
  // The inner max keeps the upper bound from dropping below 0, as std::clamp needs ordered bounds.
  return std::clamp(level, 0, std::max(0, std::min(sourceMaximumZoom, highestUsableLevel.value_or(99))));
}

std::optional<double> satelliteMagnification(std::optional<double> mosaicMetresPerPixel, double viewWidth,
                                             const FootprintBox& box, double gestureScale) {
  if (!mosaicMetresPerPixel || !(viewWidth > 0)) return std::nullopt;
  // A 100 m footprint at 0.5 metres per pixel covers 200 mosaic pixels; in a view 800 wide it
  // should take 440, so the result is 2.2.
  return viewWidth * 0.55 / (framedFootprint(box) / *mosaicMetresPerPixel) * gestureScale;
}

int steppedSatelliteZoom(int currentLevel, double magnification, int sourceMaximumZoom) {
  int candidate = currentLevel;
  if (magnification > 1.8) {
    candidate = currentLevel + 1;
  } else if (magnification < 0.5) {
    candidate = currentLevel - 1;
  }
  return std::clamp(candidate, kLowestSatelliteLevel, std::max(kLowestSatelliteLevel, sourceMaximumZoom));
}

double niceScaleLength(double wanted) {
  // The wanted length must be above 0 for the logarithm. For 34 the power is 10 and the ratio 3.4,
  // giving 20.
  const double power = std::pow(10.0, std::floor(std::log10(wanted)));
  const double ratio = wanted / power;
  return ratio >= 5 ? 5 * power : ratio >= 2 ? 2 * power : power;
}

void OrbitCamera::drag(double dx, double dy) {
  yaw += dx * 0.01;
  // 100 pixels turn the camera by 1 radian. The resting pitch of pi/2 lies just above the limit,
  // so the first drag brings it to 1.5 or less.
  pitch = std::clamp(pitch - dy * 0.01, -1.5, 1.5);
}

void OrbitCamera::pinch(double scale) { zoom = std::clamp(zoomAtGestureStart * scale, kMinimumZoom, kMaximumZoom); }

void OrbitCamera::scroll(double deltaY) {
  // The two factors are reciprocal, so a step in and a step out cancel unless a zoom limit was
  // hit.
  const double factor = std::isnan(deltaY) || deltaY >= 0 ? 0.9090909090909091 : 1.1;
  zoom = std::clamp(zoom * factor, kMinimumZoom, kMaximumZoom);
}

void OrbitCamera::reset() {
  yaw = 0;
  pitch = std::numbers::pi / 2;
  zoom = 1;
}

}  // namespace orvane::user_data
