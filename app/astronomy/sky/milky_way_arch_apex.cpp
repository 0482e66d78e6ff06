#include "astronomy/sky/milky_way_arch_apex.h"

#include "astronomy/engine/galactic_frame.h"
#include "astronomy/engine/horizon.h"

namespace orvane::astro::sky {

namespace {

// The galactic centre (Sgr A*), J2000.
constexpr double kCentreRaHours = 266.41683333 / 15.0;
constexpr double kCentreDec = -29.00775;

}  // namespace

MilkyWayArchApex milkyWayArchApex(const AstroTime& time, const Observer& observer) {
  MilkyWayArchApex apex{-91, 0, 0};
  for (const GalacticEquatorPoint& point : galacticEquatorPoints()) {
    const HorizontalCoordinates here = computeHorizon(time, observer, point.ra, point.dec, Refraction::None);
    if (here.altitude > apex.apexAltitude) {
      apex.apexAltitude = here.altitude;
      apex.apexAzimuth = here.azimuth;
    }
  }
  apex.centreAltitude = computeHorizon(time, observer, kCentreRaHours, kCentreDec, Refraction::None).altitude;
  return apex;
}

}  // namespace orvane::astro::sky
