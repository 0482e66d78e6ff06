/*
 * Finds the body's place in the sky in two stages for each time: equatorial coordinates as seen by
 * the observer, then the horizon position from those. The result has one step per given time.
 */
#include "planning/sequencer/core/sequence_step.h"

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"

namespace orvane::planning {

std::vector<SequenceStep> sequenceSteps(SequenceBody body, const std::vector<base::DateTime>& times, double latitude,
                                        double longitude) {
  const astro::Body target = body == SequenceBody::moon ? astro::Body::Moon : astro::Body::Sun;
  const astro::Observer observer{latitude, longitude, 0};
  std::vector<SequenceStep> steps;
  steps.reserve(times.size());
  for (const base::DateTime& time : times) {
    // The engine gets the time in milliseconds, while the step keeps the given time unchanged.
    const astro::AstroTime t = astro::astroTimeFromEpochMillis(time.millisecondsSinceEpoch());
    // The horizon turns with the equator of date; J2000 coordinates here would put precession into
    // the azimuth and altitude as an error.
    const astro::EquatorialCoordinates eq = astro::computeEquatorial(target, t, observer, astro::EquatorEpoch::OfDate);
    const astro::HorizontalCoordinates h = astro::computeHorizon(t, observer, eq.ra, eq.dec, astro::Refraction::Normal);
    steps.push_back({.time = time, .azimuth = h.azimuth, .altitude = h.altitude});
  }
  return steps;
}

}  // namespace orvane::planning
