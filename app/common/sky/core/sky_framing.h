#pragma once

#include "common/sky/core/sky_direction.h"

namespace orvane::common::inline sky {

// A region of the sky around a centre direction: a rectangle in azimuth and
// altitude, or a circle. Written altitude first: "+12.5° / 135.0° · 10.0° × 15.0°".
struct SkyFraming {
  double centreAzimuth = 0;   // degrees from north through east
  double centreAltitude = 0;  // degrees
  bool rectangular = true;    // false: a circle of radius halfWidth
  double halfWidth = 0;       // rectangle: largest azimuth difference; circle: radius (degrees)
  double halfHeight = 0;      // rectangle: largest altitude difference (degrees); a circle ignores it
  bool wholeDisc = false;     // the whole disc of the Sun or Moon must lie inside, not only its centre

  SkyDirection centre() const { return {centreAzimuth, centreAltitude}; }
  friend bool operator==(const SkyFraming&, const SkyFraming&) = default;
};

// The framing of the viewfinder's framing editor: a rectangle that asks for
// the whole disc, half-width clamped to 0.02…180 and half-height to 0.02…90 degrees.
SkyFraming editorFraming(double centreAzimuth, double centreAltitude, double halfWidth, double halfHeight);

// a − b in degrees, wrapped into −180 < d ≤ 180.
double azimuthDelta(double a, double b);

// Great-circle distance in degrees between two directions.
double angularDistance(const SkyDirection& a, const SkyDirection& b);

// Whether a direction lies inside the framing, edges included.
bool isInsideFraming(const SkyFraming& framing, const SkyDirection& direction);

// How far (degrees) a direction lies outside the framing; 0 inside.
double distanceOutsideFraming(const SkyFraming& framing, const SkyDirection& direction);

// The framing that the centre of a disc of `radius` degrees at `altitude` must
// stay in for the whole disc to fit the framing: unchanged unless the framing
// asks for the whole disc and the radius is positive; half-sizes never below 0.05°.
SkyFraming shrinkFramingForDisc(const SkyFraming& framing, double radius, double altitude);

}  // namespace orvane::common::sky
