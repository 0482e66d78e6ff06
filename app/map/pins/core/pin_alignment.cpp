/*
 * Compares the camera-to-scene bearing with three azimuths and turns changes in the result into
 * ticks. AlignmentTickRule remembers the previous result, so evaluations must reach it in order.
 */
#include "map/pins/core/pin_alignment.h"

#include <cmath>

#include "base/angle_math.h"
#include "common/geo/geodesy.h"

namespace orvane::map {

bool alignedWithin(double bearing, double azimuth) {
  // The signed difference handles the wrap at north: 359.95 against 0.03 is 0.08 apart, not
  // 359.92.
  return std::abs(base::normalizeDegreesSigned(bearing - azimuth)) <= 0.1;
}

PinAlignment evaluatePinAlignment(const PinAlignmentInputs& in) {
  if (!in.camera || !in.scene) return {};
  if (std::abs(in.camera->latitude - in.scene->latitude) <= 1e-6 &&
      std::abs(in.camera->longitude - in.scene->longitude) <= 1e-6) {
    return {};
  }
  const double bearing = common::bearingBetween(*in.camera, *in.scene);
  PinAlignment result;
  result.sun = in.sunAltitude >= 0 && alignedWithin(bearing, in.sunAzimuth);
  result.moon = in.moonAltitude >= 0 && alignedWithin(bearing, in.moonAzimuth);
  result.core = in.coreAltitude >= 0 && in.sunAltitude <= -18 && alignedWithin(bearing, in.coreAzimuth);
  return result;
}

bool AlignmentTickRule::update(const PinAlignment& now) {
  const bool turnedOn = (now.sun && !last_.sun) || (now.moon && !last_.moon) || (now.core && !last_.core);
  // The first call only records: a body already lined up then must go off and come on again to
  // tick.
  const bool tick = turnedOn && evaluatedOnce_;
  last_ = now;
  evaluatedOnce_ = true;
  return tick;
}

}  // namespace orvane::map
