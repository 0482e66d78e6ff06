/*
 * Gathers what the live Moon shows for one instant and observer. Position, light, libration and
 * disc orientation are computed on every call, while the costly event searches run only when there
 * is no previous snapshot to copy from. An animation therefore starts from one full snapshot and
 * passes it on for its frames. Instants are milliseconds outside the engine and UT days inside it,
 * converted by two small helpers.
 */
#include "planning/live_moon/core/live_moon_snapshot.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/constellation.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/moon_libration.h"
#include "astronomy/engine/moon_phase_search.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rise_set_search.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {
namespace {

constexpr double kMillisPerDay = 86400000.0;
constexpr double kSynodicMonthDays = 29.530588853;
// A lunation can last about 29.8 days, so the age stops at this cap late in a long one.
constexpr double kMaxAgeDays = 29.54;
// Thirty days, longer than any lunation, so a new Moon always falls between this start and the
// instant.
constexpr std::int64_t kNewMoonLookBackMillis = 2592000000;
constexpr double kOneMinuteDays = 0.0006944444444444445;

astro::AstroTime astroTimeOf(std::int64_t epochMillis) { return astro::AstroTime(utDaysOfEpochMillis(epochMillis)); }

std::int64_t epochMillisOf(const astro::AstroTime& time) { return epochMillisOfUtDays(time.ut()); }

// Days since the latest new Moon at or before the instant; the elongation
// estimate when the search finds none. Thirty days back can lie before two
// new Moons (a month can be shorter than 29.9 days): the first one found is
// then the one before last and the age would read 29.5 just after a new Moon,
// so the following new Moon is taken when it is not later than the instant.
double ageFromLastNewMoon(std::int64_t time, double elongationAge) {
  auto newMoon = astro::searchMoonPhase(astroTimeOf(time - kNewMoonLookBackMillis), 0, 31);
  if (!newMoon) return elongationAge;
  // Starting a day later keeps the search from returning the same new Moon. With new Moons 29.6
  // and 0.2 days ago, the first search finds the older and this one the newer, so the age is 0.2.
  const auto following = astro::searchMoonPhase(astro::addDays(*newMoon, 1), 0, 31);
  if (following && epochMillisOf(*following) <= time) newMoon = following;
  return static_cast<double>(time - epochMillisOf(*newMoon)) / kMillisPerDay;
}

// Both places that fill this use positional braces, and the first three members share a type, so a
// changed order would compile and swap the times.
struct SlowResults {
  std::int64_t moonrise;
  std::int64_t transit;
  std::int64_t moonset;
  std::array<LiveMoonPhaseEntry, 4> nextPhases;
  std::array<astro::ApsisInfo, 2> apsides;
  astro::LunarEclipseInfo nextEclipse;
};

SlowResults searchSlowResults(std::int64_t time, const astro::AstroTime& t, const astro::Observer& observer) {
  // The lower culmination just after the instant pins the daily cycle: its
  // upper culmination is the one before it, and rise and set bracket that.
  const astro::HourAngleEvent lower =
      astro::searchHourAngle(astro::Body::Moon, observer, astro::addDays(t, -kOneMinuteDays), 12);
  // Upper culmination comes about 12.4 hours before the lower one, and the previous lower one
  // about 24.8 hours before it. Starting 0.75 day (18 hours) back falls between the two, so the
  // first hour angle 0 found is the wanted transit: for a lower culmination at 20:00, the search
  // starts at 02:00 and finds about 07:35.
  const astro::AstroTime transit =
      astro::searchHourAngle(astro::Body::Moon, observer, astro::addDays(lower.time, -0.75), 0).time;
  const auto rise =
      astro::searchRiseSet(astro::Body::Moon, observer, astro::Direction::Rise, astro::addDays(transit, -1), 2);
  const auto set = astro::searchRiseSet(astro::Body::Moon, observer, astro::Direction::Set, transit, 2);
  std::array<LiveMoonPhaseEntry, 4> phases{nextPrincipalPhase(time, 0), nextPrincipalPhase(time, 90),
                                           nextPrincipalPhase(time, 180), nextPrincipalPhase(time, 270)};
  // The entries are made in target order, but the result runs by time, so readers must use
  // targetDegrees and not the index to tell the phases apart.
  std::sort(phases.begin(), phases.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  const astro::ApsisInfo firstApsis = astro::searchLunarApsis(t);
  // At high latitudes the Moon may not rise or set within the two days searched; the transit time
  // then takes the place of the missing event.
  return {epochMillisOf(rise.value_or(transit)),
          epochMillisOf(transit),
          epochMillisOf(set.value_or(transit)),
          phases,
          {firstApsis, astro::nextLunarApsis(firstApsis)},
          astro::searchLunarEclipse(t)};
}

}  // namespace

LiveMoonPhaseEntry nextPrincipalPhase(std::int64_t start, double targetDegrees) {
  // Forty days exceed a lunation, so every target elongation comes up within the window.
  const auto found = astro::searchMoonPhase(astroTimeOf(start), targetDegrees, 40);
  return {targetDegrees, found ? epochMillisOf(*found) : start};
}

// The previous snapshot must belong to the same observer, since its rise, transit and set are
// copied unchecked. Height is not kept in the snapshot, so each frame has to pass it again.
LiveMoonSnapshot buildLiveMoonSnapshot(std::int64_t time, double latitude, double longitude, double height,
                                       const LiveMoonSnapshot* previous) {
  const astro::AstroTime t = astroTimeOf(time);
  const astro::Observer observer{latitude, longitude, height};
  const base::ZonedDateTime utc = base::ZonedDateTime::fromMillisecondsSinceEpoch(time);
  const astro::MoonSkyState skyState = astro::computeMoonSkyState(
      latitude, longitude, static_cast<int>(utc.year()), utc.month(), utc.day(), utc.hour(), utc.minute(),
      utc.second() + utc.millisecond() / 1000.0, 0, 0);
  const double elongation = astro::moonPhase(t);
  // Assumes an even pace through the mean month: an elongation of 90° gives about 7.38 days.
  const double elongationAge = elongation / 360.0 * kSynodicMonthDays;
  const double age = previous ? elongationAge : ageFromLastNewMoon(time, elongationAge);
  const TopocentricLibration libration = topocentricLibration(time, latitude, longitude, height);
  // Parallax shifts the Moon by up to about a degree, so near a boundary the observer can see it
  // in another constellation than from the Earth's centre.
  const astro::EquatorialCoordinates topocentric =
      astro::computeEquatorial(astro::Body::Moon, t, observer, astro::EquatorEpoch::J2000);
  const astro::ConstellationInfo constellation = astro::constellationAt(topocentric.ra, topocentric.dec);
  const SlowResults slow = previous ? SlowResults{previous->moonrise,   previous->transit, previous->moonset,
                                                  previous->nextPhases, previous->apsides, previous->nextEclipse}
                                    : searchSlowResults(time, t, observer);
  // The phase angle is folded twice because fmod keeps the sign: elongation 270 gives −90, then
  // 270. Elongation 180 gives 0.
  return LiveMoonSnapshot{
      .time = time,
      .latitude = latitude,
      .longitude = longitude,
      .skyState = skyState,
      .phaseAngle = std::fmod(std::fmod(180.0 - elongation, 360.0) + 360.0, 360.0),
      .litFraction = astro::computeIllumination(astro::Body::Moon, t).phaseFraction,
      .ageDays = std::clamp(age, 0.0, kMaxAgeDays),
      .apparentDiameter = astro::moonLibration(t).diameter,
      .libration = libration,
      .orientation = lunarDiscOrientation(libration, skyState.altitude, skyState.azimuth, latitude),
      .constellationSymbol = constellation.symbol,
      .constellationName = constellation.name,
      .moonrise = slow.moonrise,
      .transit = slow.transit,
      .moonset = slow.moonset,
      .nextPhases = slow.nextPhases,
      .apsides = slow.apsides,
      .nextEclipse = slow.nextEclipse,
      .brightLimbForDrawing = skyState.brightLimbAngle,
  };
}

}  // namespace orvane::planning
