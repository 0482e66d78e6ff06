/*
 * Estimates how bright each selected subject is at a given instant and place. subjectEvsAt
 * computes the Sun's position first, since its altitude drives the background, Sun and Milky Way
 * values, and brings in the Moon and the galactic centre only when needed. The background and
 * Milky Way EVs come from altitude tables read through lookupAltitudeEv, with additions for
 * skyglow and moonlight. The functions share no mutable state.
 */
#include "planning/eclipse_planner/sequence/core/sky_brightness_model.h"

#include <algorithm>
#include <stdexcept>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/milky_way_rows.h"
#include "astronomy/engine/observer.h"
#include "astronomy/sky/body_exposure_ev.h"

namespace orvane::planning {
namespace {

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

bool isSelected(const common::ExposureSubjectSet& selected, common::ExposureSubject subject) {
  return std::find(selected.begin(), selected.end(), subject) != selected.end();
}

bool framed(const FramingTest& isInFraming, double azimuth, double altitude) {
  // The empty test must be caught first, since calling an empty std::function throws.
  return !isInFraming || isInFraming(azimuth, altitude);
}

}  // namespace

double lookupAltitudeEv(std::span<const AltitudeEvEntry> table, double altitude) {
  if (table.empty()) throw std::invalid_argument("lookupAltitudeEv: the table has no pairs");
  // The two end checks rely on the table's falling order and leave the loop only altitudes
  // strictly between the first and last keys.
  if (altitude >= table.front().first) return table.front().second;
  if (altitude <= table.back().first) return table.back().second;
  for (std::size_t i = 1; i < table.size(); ++i) {
    const auto& [upperKey, upperEv] = table[i - 1];
    const auto& [lowerKey, lowerEv] = table[i];
    if (altitude >= lowerKey) {
      if (upperKey == lowerKey) return upperEv;
      // For the background table at -5 degrees the pairs are (-4, 11) and (-6, 9): t is 0.5 and
      // the result 10.
      const double t = (altitude - lowerKey) / (upperKey - lowerKey);
      return lowerEv + t * (upperEv - lowerEv);
    }
  }
  // In a table of falling keys only a NaN altitude gets this far, because each comparison with it
  // is false.
  return table.back().second;
}

double backgroundSkyEv(double sunAltitude, double skyglow) {
  return lookupAltitudeEv(kBackgroundSkyEvTable, sunAltitude) + 3 * clamp01(skyglow);
}

double sunSubjectEv(double sunAltitude, double skyglow) {
  // The cap moves with the background, so skyglow can raise the Sun's EV too, up to the disc's own
  // value.
  return std::min(astro::sky::sunEvForAltitude(sunAltitude), backgroundSkyEv(sunAltitude, skyglow) + 2);
}

double milkyWayEv(double sunAltitude, double skyglow, double moonAltitude, double moonIlluminatedFraction) {
  // A Moon at 45 degrees, half lit, adds 4 * 0.5 * 0.5 = 1 EV; below the horizon the clamp makes
  // its share zero.
  return lookupAltitudeEv(kMilkyWayCoreEvTable, sunAltitude) +
         4 * clamp01(moonAltitude / 90) * clamp01(moonIlluminatedFraction) + 3 * clamp01(skyglow);
}

std::vector<SubjectLight> subjectEvsAt(std::int64_t timeMs, double latitude, double longitude,
                                       const common::ExposureSubjectSet& selected, double skyglow,
                                       const FramingTest& isInFraming) {
  using common::ExposureSubject;
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(timeMs);
  const astro::Observer observer{latitude, longitude, 0.0};
  const astro::HorizontalCoordinates sun = astro::horizontalCoordinatesAt(astro::Body::Sun, time, observer);
  std::vector<SubjectLight> lights;
  if (isSelected(selected, ExposureSubject::background)) {
    lights.push_back({ExposureSubject::background, backgroundSkyEv(sun.altitude, skyglow)});
  }
  if (isSelected(selected, ExposureSubject::sun) && sun.altitude > 0 &&
      framed(isInFraming, sun.azimuth, sun.altitude)) {
    lights.push_back({ExposureSubject::sun, sunSubjectEv(sun.altitude, skyglow)});
  }
  const bool wantsMoon = isSelected(selected, ExposureSubject::moon);
  const bool wantsCore = isSelected(selected, ExposureSubject::milkyWay) && sun.altitude <= kMilkyWayMaxSunAltitude;
  // The core needs the Moon's altitude and phase for its moonlight term, even when the Moon is not
  // selected or lies outside the framing.
  if (wantsMoon || wantsCore) {
    const astro::HorizontalCoordinates moon = astro::horizontalCoordinatesAt(astro::Body::Moon, time, observer);
    const astro::IlluminationInfo phase = astro::computeIllumination(astro::Body::Moon, time);
    if (wantsMoon && moon.altitude > 0 && framed(isInFraming, moon.azimuth, moon.altitude)) {
      lights.push_back({ExposureSubject::moon,
                        astro::sky::moonEvForAltitude(moon.altitude, phase.phaseAngle, phase.phaseFraction)});
    }
    if (wantsCore) {
      const astro::AltAz geometric = astro::galacticCenterAltAz(timeMs, latitude, longitude);
      // Refraction is added here so that the core is tested against the horizon and the framing by
      // its apparent altitude, like the Sun and Moon.
      const double coreAltitude =
          geometric.altitude + astro::refractionAngle(astro::Refraction::Normal, geometric.altitude);
      if (coreAltitude > 0 && framed(isInFraming, geometric.azimuth, coreAltitude)) {
        lights.push_back({ExposureSubject::milkyWay,
                          milkyWayEv(sun.altitude, skyglow, moon.altitude, phase.phaseFraction)});
      }
    }
  }
  // Applies even when the background is not selected, and so keeps the rule that a frame has at
  // least one light.
  if (lights.empty()) lights.push_back({ExposureSubject::background, backgroundSkyEv(sun.altitude, skyglow)});
  return lights;
}

}  // namespace orvane::planning
