/*
 * Chooses which lunar landmarks get a label and where marker, label and leader line go in a view.
 * Each enabled landmark is projected onto a unit disc, dropped when too near the limb or too dark,
 * scaled to pixels, ranked and cut to the label limit. Only the survivors are then measured and
 * kept inside the view. Nothing is stored between calls.
 */
#include "planning/live_moon/core/landmark_placement.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::planning {
namespace {

// The share of half the shorter side: a 200 × 300 view gives a radius of 92 pixels.
constexpr double kDiscRadiusShare = 0.92;

// Code points of UTF-8 text: continuation bytes are not counted.
std::size_t characterCount(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A view too small for the label leaves the range empty; the label then
// keeps the low margin so it stays anchored at the top-left edge.
double clampToRange(double value, double low, double high) { return std::max(low, std::min(value, high)); }

}  // namespace

std::optional<LunarDiscProjection> projectLandmark(const LunarDiscOrientation& orientation, double latitude,
                                                   double longitude, double phaseAngle, double brightLimbAngle) {
  // The point as a unit vector in the Moon's frame: x east, y north, z out of longitude 0 on the
  // equator.
  const double px = base::sinDegrees(longitude) * base::cosDegrees(latitude);
  const double py = base::sinDegrees(latitude);
  const double pz = base::cosDegrees(latitude) * base::cosDegrees(longitude);
  const double sinL = base::sinDegrees(orientation.librationLongitude);
  const double cosL = base::cosDegrees(orientation.librationLongitude);
  const double sinB = base::sinDegrees(orientation.librationLatitude);
  const double cosB = base::cosDegrees(orientation.librationLatitude);
  // Turns by the libration longitude, then by its latitude. A point whose coordinates equal the
  // libration angles gets vz = 1 and so lands at the disc centre.
  const double o = px * sinL + pz * cosL;
  const double vz = sinB * py + cosB * o;
  if (vz <= 0) return std::nullopt;
  const double vx = px * cosL - pz * sinL;
  const double vy = cosB * py - sinB * o;
  const double cosR = base::cosDegrees(orientation.rotation);
  const double sinR = base::sinDegrees(orientation.rotation);
  const MoonFrameVector sun = sunDirectionOnMoon(orientation, phaseAngle, brightLimbAngle, cosR, sinR);
  // Screen y grows downward, so with rotation 0 north (vy = 1) lands at y = −1. Rotation 90 moves
  // it to x = 1, a clockwise turn. The light uses the unturned vector because the Sun's direction
  // is in the Moon's frame too.
  return LunarDiscProjection{cosR * vx + sinR * vy, vx * sinR - vy * cosR, vz,
                             std::clamp(px * sun.x + py * sun.y + pz * sun.z, 0.0, 1.0)};
}

double landmarkLabelWidth(const std::string& displayName, bool chinese) {
  // Five Latin characters give 45; four give 38, raised to 42.
  return std::max(42.0, static_cast<double>(characterCount(displayName)) * (chinese ? 13.0 : 7.0) + 10.0);
}

std::vector<LandmarkLabelPlacement> placeLandmarks(const LandmarkSky& sky,
                                                   const std::set<LunarLandmarkKind>& enabledKinds,
                                                   const LunarLandmark* selectedLandmark, double viewWidth,
                                                   double viewHeight, const LandmarkLocale& locale) {
  const double radius = kDiscRadiusShare * std::min(viewWidth, viewHeight) / 2.0;
  std::vector<PlacedLandmark> candidates;
  for (const LunarLandmark& landmark : lunarLandmarks()) {
    if (!enabledKinds.contains(landmark.kind)) continue;
    const auto projection =
        projectLandmark(sky.orientation, landmark.latitude, landmark.longitude, sky.phaseAngle, sky.brightLimbAngle);
    // The selected landmark must pass these limits as well. A visibility of 0.16 lies about 81°
    // from the disc centre.
    if (!projection || projection->visibility < kMinLandmarkVisibility ||
        projection->illumination < kMinLandmarkIllumination) {
      continue;
    }
    candidates.push_back({&landmark, projection->x * radius + viewWidth / 2.0,
                          projection->y * radius + viewHeight / 2.0, landmarkDisplayName(landmark, locale),
                          projection->visibility * projection->illumination});
  }
  // Selection compares addresses, so an equal copy of a landmark would not match. Equal scores
  // keep table order.
  std::stable_sort(candidates.begin(), candidates.end(), [selectedLandmark](const auto& a, const auto& b) {
    const bool aSelected = a.landmark == selectedLandmark;
    const bool bSelected = b.landmark == selectedLandmark;
    if (aSelected != bSelected) return aSelected;
    return a.score > b.score;
  });
  // Cutting after the sort keeps a selected landmark among the labels.
  if (candidates.size() > kMaxLandmarkLabels) candidates.resize(kMaxLandmarkLabels);

  const bool chinese = isChineseLocale(locale);
  std::vector<LandmarkLabelPlacement> placements;
  for (PlacedLandmark& placed : candidates) {
    const double width = landmarkLabelWidth(placed.displayName, chinese);
    // For a 300 pixel view and a 45 pixel label, left stays within 5 to 250.
    const double left = clampToRange(placed.markerX + placed.landmark->labelDx, 5.0, viewWidth - width - 5.0);
    const double top = clampToRange(placed.markerY + placed.landmark->labelDy, 4.0, viewHeight - 28.0);
    // The leader ends at the label's left edge when the label starts right of the marker,
    // otherwise at its right edge.
    const double leaderX = left > placed.markerX ? left : left + width;
    placements.push_back({std::move(placed), left, top, width, leaderX, top + 12.0});
  }
  return placements;
}

}  // namespace orvane::planning
