/*
 * Works out where a disc sits in a camera frame that stays aimed at the disc's position during the
 * transit. The time-based function finds the disc at an earlier moment and hands both directions
 * to the angular one, whose result is in fractions of the frame, so the off-frame test needs no
 * focal length.
 */
#include "aerospace/station_transits/core/framing_offset.h"

#include <cmath>

#include "aerospace/satellites/core/body_disk.h"

namespace orvane::aerospace {
namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

}  // namespace

FramingOffset framingOffsetBetween(double discAzimuthDeg, double discAltitudeDeg, double transitAzimuthDeg,
                                   double transitAltitudeDeg, double focalMm) {
  // Disc 10° and transit 350° give −340, then +20: the disc is to the right.
  double dAz = std::fmod(discAzimuthDeg - transitAzimuthDeg, 360.0);
  if (dAz > 180) dAz -= 360;
  if (dAz <= -180) dAz += 360;
  // Azimuth degrees shrink with height: at a mean altitude of 60°, 10° of azimuth spans about 5°
  // of sky.
  const double m = std::cos((discAltitudeDeg + transitAltitudeDeg) / 2 / kRadToDeg);
  const double f = std::isfinite(focalMm) && focalMm > 0 ? focalMm : 600;
  const double widthAngle = 2 * std::atan(36.0 / (2 * f)) * kRadToDeg;
  const double heightAngle = 2 * std::atan(24.0 / (2 * f)) * kRadToDeg;
  FramingOffset offset;
  offset.x = widthAngle > 0 ? dAz * m / widthAngle : 0;
  // Negated because altitude grows upwards while y grows downwards.
  offset.y = heightAngle > 0 ? -(discAltitudeDeg - transitAltitudeDeg) / heightAngle : 0;
  return offset;
}

FramingOffset framingOffsetAt(base::Duration timeToTransit, const StationTransitPrediction& prediction, double focalMm,
                              double heightM, double latitude, double longitude) {
  // A negative `timeToTransit` gives a moment after the transit.
  const base::DateTime reference = prediction.time.subtract(timeToTransit);
  const BodyDisk disc = bodyDiskPosition(astro::Observer{latitude, longitude, heightM}, prediction.target, reference);
  return framingOffsetBetween(disc.azimuthDeg, disc.altitudeDeg, prediction.bodyAzimuthDeg, prediction.bodyAltitudeDeg,
                              focalMm);
}

bool isOffFrame(const FramingOffset& offset) { return std::abs(offset.x) > 0.5 || std::abs(offset.y) > 0.5; }

base::DateTime framingReferenceTime(const base::DateTime& now, const base::DateTime& transitTime,
                                    base::Duration readyLead, const base::DateTime& markerTime, bool live) {
  if (!live && now.isBefore(transitTime.subtract(readyLead))) return markerTime;
  return now;
}

}  // namespace orvane::aerospace
