/*
 * Blends neighbouring sampled frames so that a position between two samples gives in-between
 * values. Both frame functions share one path: bracketAt picks the two indices and the share, then
 * each field goes through lerp or, for directions in degrees, interpolateAngle. Nothing is kept
 * between calls, and the frame list must not be empty.
 */
#include "planning/eclipse_catalogue/player/core/eclipse_frame_interpolation.h"

namespace orvane::planning {
namespace {

// The two frames around a position and the share of the way from the first.
struct Bracket {
  std::size_t i;
  std::size_t j;
  double t;
};

// The position is spread over count − 1 gaps: with 120 frames, 0.5 gives p = 59.5, so i = 59, j =
// 60 and t = 0.5. At position 1 both indices stay at 119 with t = 0, which keeps j inside the
// list. A count of 0 would wrap around in count - 1.
Bracket bracketAt(std::size_t count, double position) {
  const double last = static_cast<double>(count - 1);
  const double p = std::clamp(position, 0.0, 1.0) * last;
  const double i = std::clamp(std::floor(p), 0.0, last);
  const double j = std::clamp(i + 1, 0.0, last);
  return {static_cast<std::size_t>(i), static_cast<std::size_t>(j), p - i};
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

// One correction by 360 is enough while the inputs lie less than 540 apart. From 10 to 350, d =
// 340 becomes −20, so t = 0.25 gives 5 instead of 95.
double interpolateAngle(double a, double b, double t) {
  double d = b - a;
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return a + d * t;
}

SolarEclipseFrame interpolateSolarFrame(const std::vector<SolarEclipseFrame>& frames, double position) {
  if (frames.size() == 1) return frames.front();
  const auto [i, j, t] = bracketAt(frames.size(), position);
  const SolarEclipseFrame& a = frames[i];
  const SolarEclipseFrame& b = frames[j];
  // The time is not blended: it steps from frame to frame while the other fields move smoothly.
  return SolarEclipseFrame{.dateTime = a.dateTime,
                           .sunRadius = lerp(a.sunRadius, b.sunRadius, t),
                           .moonRadius = lerp(a.moonRadius, b.moonRadius, t),
                           .separation = lerp(a.separation, b.separation, t),
                           .sunAzimuth = interpolateAngle(a.sunAzimuth, b.sunAzimuth, t),
                           .sunAltitude = lerp(a.sunAltitude, b.sunAltitude, t),
                           .moonAzimuth = interpolateAngle(a.moonAzimuth, b.moonAzimuth, t),
                           .moonAltitude = lerp(a.moonAltitude, b.moonAltitude, t)};
}

LunarEclipseFrame interpolateLunarFrame(const std::vector<LunarEclipseFrame>& frames, double position) {
  if (frames.size() == 1) return frames.front();
  const auto [i, j, t] = bracketAt(frames.size(), position);
  const LunarEclipseFrame& a = frames[i];
  const LunarEclipseFrame& b = frames[j];
  return LunarEclipseFrame{.time = a.time,
                           .axisDistanceKm = lerp(a.axisDistanceKm, b.axisDistanceKm, t),
                           .umbraRadiusKm = lerp(a.umbraRadiusKm, b.umbraRadiusKm, t),
                           .penumbraRadiusKm = lerp(a.penumbraRadiusKm, b.penumbraRadiusKm, t),
                           .rotation = interpolateAngle(a.rotation, b.rotation, t),
                           .shadowAngle = interpolateAngle(a.shadowAngle, b.shadowAngle, t),
                           .moonAltitude = lerp(a.moonAltitude, b.moonAltitude, t),
                           .moonAzimuth = interpolateAngle(a.moonAzimuth, b.moonAzimuth, t),
                           .moonDistanceKm = lerp(a.moonDistanceKm, b.moonDistanceKm, t)};
}

}  // namespace orvane::planning
