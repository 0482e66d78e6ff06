/*
 * Turns a tap on the map into a planning place, a planning time and a camera direction for the
 * nearest transit. The port supplies the launch time and the crossing offsets; without them, or
 * without a crossing, nothing is changed and the answer is false.
 */
#include "aerospace/rockets/rocket_transit_aim.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "aerospace/rockets/ports.h"
#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "platform/core/log.h"
#include "user_data/home_map_camera/core/camera_aim_values.h"

namespace orvane::aerospace {
namespace {

void logUnavailable(const char* what) {
  platform::logLine(std::string("[camera] ") + what + " not available");
}

}  // namespace

bool aimAtRocketTransitFromTap(const common::GeoPoint& tapped) {
  const RocketTransitAimPort& port = rocketTransitAimPort.get();
  if (!port.shownRocketLaunchTimeMs || !port.nearestRocketTransitCrossings) return false;
  const std::optional<std::int64_t> launchMs = port.shownRocketLaunchTimeMs();
  if (!launchMs) return false;
  const RocketTransitCrossings crossings = port.nearestRocketTransitCrossings(tapped);
  // The Sun's crossing unless the Moon's comes earlier.
  std::optional<double> offsetS = crossings.sunOffsetS;
  astro::Body body = astro::Body::Sun;
  // With the Sun at 310 s and the Moon at 295 s the Moon wins; equal offsets keep the Sun.
  if (crossings.moonOffsetS && (!offsetS || *crossings.moonOffsetS < *offsetS)) {
    offsetS = crossings.moonOffsetS;
    body = astro::Body::Moon;
  }
  if (!offsetS) return false;
  // The offset is rounded to whole milliseconds: 92.4 s adds 92400.
  const std::int64_t transitMs = *launchMs + static_cast<std::int64_t>(std::llround(*offsetS * 1000));

  common::setPlanningLocation(tapped);
  common::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(transitMs, true));
  if (port.viewfinderTransitOverlayOn && port.switchOnViewfinderTransitOverlay && !port.viewfinderTransitOverlayOn()) {
    port.switchOnViewfinderTransitOverlay();
  }
  const user_data::BodyDirection direction = user_data::bodyAzimuthAltitude(body, transitMs, tapped.latitude, tapped.longitude);
  // Place, time and overlay have already moved by now; false here says just that the camera was
  // not aimed.
  if (!port.aimCameraAt) {
    logUnavailable("aiming the camera");
    return false;
  }
  port.aimCameraAt(direction.azimuth, direction.altitude);
  return true;
}

}  // namespace orvane::aerospace
