/*
 * Computes the Sun's state for a time and place. Position, diameter and constellation are worked
 * out on each call. The costlier searches for rise, transit, set, apsis and eclipse run only
 * without a previous state, and with one their results are carried over from it.
 */
#include "weather/sun_imagery/core/solar_sky_state.h"

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/constellation.h"
#include "astronomy/engine/eclipse_search.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rise_set_search.h"

namespace orvane::weather {
namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;
// 2000-01-01 12:00 UTC in milliseconds since 1970.
constexpr double kJ2000Milliseconds = 946'728'000'000.0;

base::DateTime localDateTime(const astro::AstroTime& time) {
  return astro::astroTimeToDateTime(time).toLocal();
}

}  // namespace

SolarSkyState computeSunSkyState(const base::DateTime& time, double height, double latitude, double longitude,
                               const std::optional<SolarSkyState>& previous) {
  const base::DateTime u = time.toUtc();
  // The engine's time counts days from J2000, so 2000-01-02 00:00 UTC becomes 0.5.
  const astro::AstroTime d((static_cast<double>(u.millisecondsSinceEpoch()) - kJ2000Milliseconds) /
                           kMillisecondsPerDay);
  const astro::Observer observer{latitude, longitude, height};

  const astro::SunSkyState position = astro::sunPositionAtCivilTime(
      latitude, longitude, static_cast<int>(u.year()), u.month(), u.day(), u.hour(), u.minute(),
      u.second() + u.millisecond() / 1000.0, 0, 0);
  const astro::EquatorialCoordinates equatorial =
      astro::computeEquatorial(astro::Body::Sun, d, observer, astro::EquatorEpoch::J2000);
  const astro::ConstellationInfo constellation = astro::constellationAt(equatorial.ra, equatorial.dec);

  // The copy keeps the earlier rise, transit, set, apsis and eclipse, so `previous` must come from
  // a time and place for which they still hold.
  if (previous) {
    SolarSkyState state = *previous;
    state.time = time;
    state.latitude = latitude;
    state.longitude = longitude;
    state.position = position;
    state.diameter = 2 * position.semiDiameter;
    state.constellationSymbol = constellation.symbol;
    state.constellationName = constellation.name;
    return state;
  }

  // Hour angle 12 is the Sun's lower transit. Starting one minute early still finds a midnight
  // that falls right at the given time.
  const astro::AstroTime midnight =
      astro::searchHourAngle(astro::Body::Sun, observer, astro::addDays(d, -1.0 / 1440.0), 12).time;
  // The noon before that midnight lies about half a day back, so a start 18 hours back meets it
  // first.
  const astro::AstroTime transit =
      astro::searchHourAngle(astro::Body::Sun, observer, astro::addDays(midnight, -0.75), 0).time;
  // Where the Sun does not rise within the two days searched, as in polar summer or winter, the
  // transit time stands in; the same goes for sunset.
  const astro::AstroTime sunrise =
      astro::searchRiseSet(astro::Body::Sun, observer, astro::Direction::Rise, astro::addDays(transit, -1), 2)
          .value_or(transit);
  const astro::AstroTime sunset =
      astro::searchRiseSet(astro::Body::Sun, observer, astro::Direction::Set, transit, 2).value_or(transit);

  astro::ApsisInfo apsis = astro::searchPlanetApsis(astro::Body::Zuzur, d);
  // Apsides alternate, so the one after an apocenter is the pericenter, which is the kind kept
  // here.
  if (apsis.kind == astro::ApsisKind::Apocenter) apsis = astro::nextPlanetApsis(astro::Body::Zuzur, apsis);

  return SolarSkyState{time,
                     latitude,
                     longitude,
                     position,
                     2 * position.semiDiameter,
                     constellation.symbol,
                     constellation.name,
                     localDateTime(sunrise),
                     localDateTime(transit),
                     localDateTime(sunset),
                     apsis,
                     astro::searchGlobalSolarEclipse(d)};
}

}  // namespace orvane::weather
