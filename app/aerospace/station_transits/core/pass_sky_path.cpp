/*
 * Samples a satellite through its pass windows and builds one arc of apparent sky positions per
 * window, together with the highest point reached. computePassSkyPath wraps the orbit model in a
 * callback and passSkyPathFromLooks does the sampling, so the path logic works with any source of
 * look angles. A single lambda makes the points and updates the peak, which therefore spans all
 * windows.
 */
#include "aerospace/station_transits/core/pass_sky_path.h"

#include <algorithm>
#include <cstdint>

#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "astronomy/engine/horizon.h"

namespace orvane::aerospace {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;

}  // namespace

std::optional<SatellitePassSkyPath> passSkyPathFromLooks(const std::vector<PassWindow>& windows,
                                                         const SkyLookAt& lookAt) {
  SatellitePassSkyPath path;
  std::optional<SkyPathPoint> peak;
  auto pointAt = [&](const base::DateTime& instant) -> std::optional<SkyPathPoint> {
    const auto look = lookAt(instant);
    if (!look) return std::nullopt;
    SkyPathPoint point;
    point.azimuth = look->azimuth;
    // Refraction is added before the peak comparison, so the peak and the arc points share one
    // apparent altitude scale.
    point.altitude = look->elevation + astro::refractionAngle(astro::Refraction::Normal, look->elevation);
    // Strictly higher only, so the first of equal maxima stays the peak.
    if (!peak || point.altitude > peak->altitude) peak = point;
    return point;
  };
  for (const auto& window : windows) {
    const std::int64_t lengthMicros = window.end.microsecondsSinceEpoch() - window.start.microsecondsSinceEpoch();
    const std::int64_t length = std::max<std::int64_t>(lengthMicros / kMicrosPerSecond, 1);
    // The division rounds up to whole minutes before the clamp: 60 s gives 1, 61 s gives 2, and
    // 400 s gives 7, cut to 2.
    const std::int64_t step = std::clamp<std::int64_t>((length + 59) / 60, 1, 2);
    SkyPathArc arc;
    for (std::int64_t t = 0; t <= length; t += step) {
      if (auto point = pointAt(window.start.add(base::Duration::seconds(t)))) arc.points.push_back(*point);
    }
    // A window whose regular samples all failed is dropped here, before its end is tried.
    if (arc.points.empty()) continue;
    // Integer division recovers the last offset the loop visited: for 75 s at step 2 it is 74, so
    // the window's end is added as a closing point.
    const auto lastRegular = window.start.add(base::Duration::seconds(step * (length / step)));
    if (lastRegular.isBefore(window.end)) {
      if (auto point = pointAt(window.end)) arc.points.push_back(*point);
    }
    path.arcs.push_back(std::move(arc));
  }
  if (path.arcs.empty()) return std::nullopt;
  // The peak is set by now, because a kept arc has at least one point and the lambda records a
  // peak with the first.
  path.peakAzimuth = peak->azimuth;
  path.peakAltitude = peak->altitude;
  return path;
}

std::optional<SatellitePassSkyPath> computePassSkyPath(const PassWindowSet& set) {
  if (set.windows.empty()) return std::nullopt;
  // One tracker serves all samples; the callback may hold it by reference because sampling
  // finishes before this function returns.
  SatelliteTracker tracker = initOrbitPropagator(set.elements);
  const ObserverSite site = siteAt(set.latitude, set.longitude);
  return passSkyPathFromLooks(set.windows, [&](const base::DateTime& instant) -> std::optional<SkyLook> {
    // A sample the propagator cannot place is left out of the arc.
    const std::optional<SatelliteLookAngles> angles = satelliteLookAnglesOrNone(tracker, instant, site);
    if (!angles) return std::nullopt;
    return SkyLook{angles->azimuthDeg, angles->elevationDeg};
  });
}

}  // namespace orvane::aerospace
