/*
 * Converts a link's lens values into a focal length for the camera body in use, keeping the angle
 * of view. Both conversions measure across the frame's horizontal side, which the orientation
 * selects, and answer none rather than pass on a zero, negative or non-finite operand.
 */
#include "map/overlays/controller/core/link_lens.h"

#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

bool positive(double value) { return std::isfinite(value) && value > 0; }

double acrossFrame(const DeepLink::Sensor& sensor, bool portrait) { return portrait ? sensor.heightMm : sensor.widthMm; }

}  // namespace

std::optional<double> linkFocalForSensor(double focalMm, const std::optional<DeepLink::Sensor>& linkSensor,
                                         const DeepLink::Sensor& current, bool portrait) {
  const DeepLink::Sensor from = linkSensor.value_or(kLinkDefaultSensor);
  const double fromSide = acrossFrame(from, portrait);
  const double toSide = acrossFrame(current, portrait);
  // Checking fromSide also rules out a division by zero. In landscape, 50 mm meant for a 36 mm
  // wide sensor becomes 50 * 24 / 36 = 33.3 mm on a 24 mm wide one.
  if (!positive(focalMm) || !positive(fromSide) || !positive(toSide)) return std::nullopt;
  // The same angle of view: focal lengths scale with the sensor side.
  return focalMm * toSide / fromSide;
}

std::optional<double> linkFocalForAngleOfView(double angleDegrees, const DeepLink::Sensor& current, bool portrait) {
  const double side = acrossFrame(current, portrait);
  if (!std::isfinite(angleDegrees) || angleDegrees <= 0 || angleDegrees >= 180 || !positive(side)) {
    return std::nullopt;
  }
  // Dividing by 360 instead of 180 halves the angle while turning it into radians. For 90 degrees
  // on a 36 mm side: 36 / (2 * tan 45°) = 18 mm.
  return side / (2 * std::tan(angleDegrees * std::numbers::pi / 360));
}

}  // namespace orvane::map
