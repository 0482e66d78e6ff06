/*
 * Computes the sky events of a time range for one place and zone, sorted by time.
 * computeSkyEventRecords runs one group of searches after another; each puts its finds into a
 * shared RecordList, which drops what lies outside the range, so the searches may overshoot either
 * end. Two results pass between groups: the new Moons found with the phases feed the crescent
 * dates, and the evenings those yield keep the moon crossings from listing the same crescent
 * twice. The order of these three groups therefore matters. A failure list, when given, turns
 * exceptions into messages instead of ending the computation.
 */
#include "planning/sky_events/core/sky_event_calendar_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "astronomy/engine/apsis_search.h"
#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/eclipse_search.h"
#include "astronomy/engine/elongation_search.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/local_eclipse.h"
#include "astronomy/engine/moon_libration.h"
#include "astronomy/engine/moon_phase_search.h"
#include "astronomy/engine/rise_set_search.h"
#include "astronomy/engine/root_search.h"
#include "astronomy/engine/season_search.h"
#include "astronomy/sky/body_separation.h"
#include "astronomy/sky/crescent_dates.h"
#include "astronomy/sky/crescent_visibility_cache.h"
#include "astronomy/sky/planet_transit_search.h"
#include "astronomy/sky/season_instants.h"
#include "astronomy/sky/milky_way_arch_apex.h"
#include "base/civil_calendar.h"
#include "base/date_time.h"
#include "planning/meteors/core/meteor_shower.h"
#include "planning/sky_events/core/conjunction_search.h"
#include "planning/sky_events/core/horizon_moon_events.h"

namespace orvane::planning {

namespace {

using astro::AstroTime;
using astro::Body;

constexpr std::int64_t kMicrosPerMilli = 1000;
// Widens the range past the month itself on both sides; monthEventWindow applies both margins.
constexpr std::int64_t kWindowBeforeMicros = 691'200'000'000;   // 8 days
constexpr std::int64_t kWindowAfterMicros = 1'296'000'000'000;  // 15 days
constexpr double kSupermoonDistanceKm = 360'000;
// A solar eclipse counts as seen here when the local peak lies this close to the global one.
constexpr double kLocalEclipseWindowDays = 0.5;
// Conjunctions closer than these separations (degrees) are listed.
constexpr double kMoonConjunctionLimit = 2.0;
constexpr double kPlanetConjunctionLimit = 3.5;
// New moons this far before the range still give hilāl and month-start days inside it.
constexpr double kCrescentLookBackDays = 4;

constexpr std::array<Body, 5> kNakedEyePlanets = {Body::Mercury, Body::Venus, Body::Mars, Body::Jupiter,
                                                  Body::Saturn};
constexpr std::array<Body, 5> kOppositionPlanets = {Body::Mars, Body::Jupiter, Body::Saturn, Body::Uranus,
                                                    Body::Neptune};

// Engine times pass through whole milliseconds, so records made from them have microsecond values
// that are multiples of 1000.
std::int64_t microsOf(const AstroTime& t) { return astro::astroTimeToEpochMillis(t) * kMicrosPerMilli; }
AstroTime timeOfMicros(std::int64_t micros) {
  // Floor division rounds toward the past on both sides of the epoch: -1 microsecond becomes -1
  // ms, where plain division would give 0.
  return astro::astroTimeFromEpochMillis(base::floorDivide<std::int64_t>(micros, kMicrosPerMilli));
}
std::string nameOf(Body body) { return std::string(astro::bodyName(body)); }

// Collects the records of one range, held as UTC microseconds. The search loops use pastEnd as
// their stop test, while add does the filtering, so a loop may begin before the range without
// checking its finds.
class RecordList {
 public:
  RecordList(std::int64_t start, std::int64_t end) : start_(start), end_(end) {}
  bool inRange(std::int64_t micros) const { return isInRange(start_, end_, micros); }
  bool pastEnd(const AstroTime& t) const { return microsOf(t) >= end_; }
  std::int64_t start() const { return start_; }
  std::int64_t end() const { return end_; }
  // Adds the record when its time lies in the range.
  void add(SkyEventRecord record) {
    if (inRange(record.timeMicroseconds)) records_.push_back(std::move(record));
  }
  std::vector<SkyEventRecord> take() {
    // The stable sort leaves events of the same instant in the order they were added, which is the
    // order of the groups in computeSkyEventRecords.
    std::stable_sort(records_.begin(), records_.end(), [](const SkyEventRecord& a, const SkyEventRecord& b) {
      return a.timeMicroseconds < b.timeMicroseconds;
    });
    // Moves the records out, so this is meant as the last call on the list.
    return std::move(records_);
  }

 private:
  std::int64_t start_;
  std::int64_t end_;
  std::vector<SkyEventRecord> records_;
};

SkyEventRecord recordAt(const AstroTime& t, SkyEventKind kind) {
  SkyEventRecord record;
  record.timeMicroseconds = microsOf(t);
  record.kind = kind;
  return record;
}

// Steps from quarter to quarter until one reaches the range's end. The caller starts it some days
// before the range: the list drops those early phases, but their new Moons still go into
// `newMoons` for the crescent dates.
void addMoonPhases(RecordList& list, const AstroTime& start, std::vector<AstroTime>& newMoons) {
  static constexpr SkyEventKind kQuarterKinds[] = {SkyEventKind::newMoon, SkyEventKind::firstQuarter,
                                                   SkyEventKind::fullMoon, SkyEventKind::lastQuarter};
  for (astro::MoonQuarterInfo quarter = astro::searchMoonQuarter(start); !list.pastEnd(quarter.time);
       quarter = astro::nextMoonQuarter(quarter)) {
    // The quarter number indexes the table, 0 for new Moon to 3 for last quarter; the mask keeps
    // the index inside its four entries.
    SkyEventRecord record = recordAt(quarter.time, kQuarterKinds[quarter.quarter & 3]);
    if (record.kind == SkyEventKind::fullMoon) {
      // The engine gives the distance in astronomical units, so it is turned into kilometres
      // before the comparison.
      record.supermoon = astro::moonDistance(quarter.time) * astro::kKmPerAu <= kSupermoonDistanceKm;
    }
    // Stored whether or not the range holds it, unlike the record added below.
    if (record.kind == SkyEventKind::newMoon) newMoons.push_back(quarter.time);
    list.add(std::move(record));
  }
}

bool solarEclipseSeenHere(const astro::GlobalSolarEclipseInfo& global, const astro::Observer& observer) {
  // Only the new moon of this eclipse is examined: the engine's local search
  // would step on through later new moons until the place sees one.
  const std::optional<AstroTime> peak = astro::searchRoot(
      astro::addDays(global.peak, -kLocalEclipseWindowDays), astro::addDays(global.peak, kLocalEclipseWindowDays),
      [&observer](const AstroTime& t) { return astro::localMoonShadowSlope(observer, t); }, 1.0);
  if (!peak) return false;
  const astro::ShadowInfo shadow = astro::localMoonShadow(*peak, observer);
  // An observer farther from the axis than the penumbra's radius has no part of the Sun covered.
  if (shadow.axisDistance >= shadow.penumbraRadius) return false;
  const astro::LocalSolarEclipseInfo local = astro::localEclipse(shadow, observer);
  // One end of the partial phase with the Sun up is enough: an eclipse under way at sunrise has
  // its begin below the horizon and its end above it.
  return local.partialBegin.altitude > 0 || local.partialEnd.altitude > 0;
}

void addEclipses(RecordList& list, const AstroTime& start, const astro::Observer& observer) {
  // Restarting 10 days after a peak leaves the full Moon just found behind, and the next one is
  // still more than two weeks off, so no eclipse is repeated or passed over. The solar loop steps
  // in the same way from new Moon to new Moon.
  for (astro::LunarEclipseInfo lunar = astro::searchLunarEclipse(start); !list.pastEnd(lunar.peak);
       lunar = astro::searchLunarEclipse(astro::addDays(lunar.peak, 10))) {
    SkyEventRecord record = recordAt(lunar.peak, SkyEventKind::lunarEclipse);
    record.eclipseKind = lunar.kind;
    list.add(std::move(record));
  }
  for (astro::GlobalSolarEclipseInfo solar = astro::searchGlobalSolarEclipse(start); !list.pastEnd(solar.peak);
       solar = astro::searchGlobalSolarEclipse(astro::addDays(solar.peak, 10))) {
    SkyEventRecord record = recordAt(solar.peak, SkyEventKind::solarEclipse);
    record.eclipseKind = solar.kind;
    // The local search is spared for an eclipse that the list would drop anyway.
    if (list.inRange(record.timeMicroseconds)) record.visibleHere = solarEclipseSeenHere(solar, observer);
    list.add(std::move(record));
  }
}

// Takes all four instants of each UTC year that the range touches and leaves the choice to the
// list: a range from December 2025 to January 2026 tries eight and keeps those inside.
void addSeasons(RecordList& list, std::int64_t startMicros, std::int64_t endMicros) {
  const std::int64_t firstYear = base::DateTime::fromMicrosecondsSinceEpoch(startMicros, true).year();
  const std::int64_t lastYear = base::DateTime::fromMicrosecondsSinceEpoch(endMicros, true).year();
  for (std::int64_t year = firstYear; year <= lastYear; ++year) {
    const astro::sky::SeasonInstants seasons = astro::sky::seasonInstants(static_cast<int>(year));
    const AstroTime instants[] = {seasons.marchEquinox, seasons.juneSolstice, seasons.septemberEquinox,
                                  seasons.decemberSolstice};
    for (int variant = 0; variant < 4; ++variant) {
      SkyEventRecord record = recordAt(instants[variant], SkyEventKind::equinoxSolstice);
      // The variant is the position in `instants`: 0 March equinox, 1 June solstice, 2 September
      // equinox, 3 December solstice.
      record.variant = variant;
      list.add(std::move(record));
    }
  }
}

void addLunarApsides(RecordList& list, const AstroTime& start) {
  for (astro::ApsisInfo apsis = astro::searchLunarApsis(start); !list.pastEnd(apsis.time);
       apsis = astro::nextLunarApsis(apsis)) {
    SkyEventRecord record = recordAt(
        apsis.time, apsis.kind == astro::ApsisKind::Pericenter ? SkyEventKind::perigee : SkyEventKind::apogee);
    record.value = apsis.distanceKm;
    list.add(std::move(record));
  }
}

// Handles the planets in three passes: oppositions of the outer ones, elongations and transits of
// Mercury and Venus, and apsides of the naked-eye five. An exception leaves the whole function, so
// the passes after it are skipped, while records already added stay.
void addPlanetEvents(RecordList& list, const AstroTime& start) {
  for (const Body planet : kOppositionPlanets) {
    // Finds the first opposition after the start, which may lie far past the range and is then
    // dropped. A planet's oppositions are more than a year apart, so one search is enough for a
    // range of a few months.
    const AstroTime opposition = astro::searchRelativeLongitude(planet, start, 0.0);
    SkyEventRecord record = recordAt(opposition, SkyEventKind::opposition);
    record.body = nameOf(planet);
    list.add(std::move(record));
  }
  for (const Body planet : {Body::Mercury, Body::Venus}) {
    // One greatest elongation per planet and window, the first after its start.
    {
      const astro::ElongationInfo elongation = astro::searchMaxElongation(planet, start);
      SkyEventRecord record = recordAt(elongation.time, SkyEventKind::greatestElongation);
      record.body = nameOf(planet);
      record.value = elongation.elongation;
      record.elongationSide =
          elongation.visibility == astro::Visibility::Morning ? ElongationSide::morning : ElongationSide::evening;
      list.add(std::move(record));
    }
    // Inferior conjunctions inside the range: a transit is possible only there.
    const AstroTime conjunction = astro::searchRelativeLongitude(planet, start, 0.0);
    // For Mercury and Venus a relative longitude of 0 is the inferior conjunction, with the planet
    // between Earth and Sun. The separation is checked first because at most of these conjunctions
    // the planet passes above or below the Sun's disc.
    if (list.inRange(microsOf(conjunction)) &&
        astro::sky::sunPlanetSeparation(planet, conjunction) < astro::sky::kTransitConjunctionSeparation) {
      // Starting two days early puts this conjunction ahead of the search rather than at its very
      // start.
      const astro::sky::PlanetTransit transit = astro::sky::searchPlanetTransit(planet, astro::addDays(conjunction, -2));
      SkyEventRecord record = recordAt(transit.peak, SkyEventKind::planetTransit);
      record.body = nameOf(planet);
      record.value = transit.separation;
      record.transitStartMicroseconds = microsOf(transit.start);
      record.transitEndMicroseconds = microsOf(transit.finish);
      list.add(std::move(record));
    }
  }
  for (const Body planet : kNakedEyePlanets) {
    // A loop is needed here because a range can hold several apsides of a fast planet: Mercury
    // goes from perihelion to aphelion in about 44 days.
    for (astro::ApsisInfo apsis = astro::searchPlanetApsis(planet, start); !list.pastEnd(apsis.time);
         apsis = astro::nextPlanetApsis(planet, apsis)) {
      SkyEventRecord record = recordAt(apsis.time, apsis.kind == astro::ApsisKind::Pericenter
                                                       ? SkyEventKind::planetPerihelion
                                                       : SkyEventKind::planetAphelion);
      record.body = nameOf(planet);
      // In astronomical units, while the Moon's apsides carry kilometres.
      record.value = apsis.distanceAu;
      list.add(std::move(record));
    }
  }
}

// Turns each close approach of the pair below `limit` degrees into a record. The order of the
// arguments is kept in the record: `a` becomes the body and `b` the second body, so the Moon is
// named first in its pairs.
void addConjunctionsOf(RecordList& list, Body a, Body b, const std::vector<double>& dailyUts, double limit) {
  const auto separationAt = [a, b](double ut) { return astro::sky::bodySeparation(AstroTime(ut), a, b); };
  for (const CloseApproach& approach : closeApproaches(dailyUts, separationAt, limit)) {
    SkyEventRecord record = recordAt(AstroTime(approach.ut), SkyEventKind::conjunction);
    record.body = nameOf(a);
    record.secondBody = nameOf(b);
    record.value = approach.separation;
    list.add(std::move(record));
  }
}

// The Moon with each naked-eye planet and every pair of those planets, from
// one sample a day of the range; a failing pair leaves the others.
void addConjunctions(RecordList& list, double startUt, double endUt, std::vector<std::string>* failures) {
  std::vector<double> dailyUts;
  // The samples are one day apart from the start and stay below the end: a range of 53.5 days
  // gives 54 of them, the last at day 53. They are built once and serve every pair.
  for (double ut = startUt; ut < endUt; ut += 1) dailyUts.push_back(ut);
  const auto pair = [&](Body a, Body b, double limit) {
    try {
      addConjunctionsOf(list, a, b, dailyUts, limit);
    } catch (const std::exception& error) {
      // Without a failure list the exception goes on to the caller, just as `run` lets it through
      // in computeSkyEventRecords.
      if (failures == nullptr) throw;
      failures->push_back("conjunctions " + nameOf(a) + "-" + nameOf(b) + ": " + error.what());
    }
  };
  for (const Body planet : kNakedEyePlanets) pair(Body::Moon, planet, kMoonConjunctionLimit);
  for (std::size_t i = 0; i < kNakedEyePlanets.size(); ++i) {
    // Starting at i + 1 takes each pair once and never a planet with itself: five planets give ten
    // pairs.
    for (std::size_t j = i + 1; j < kNakedEyePlanets.size(); ++j) {
      pair(kNakedEyePlanets[i], kNakedEyePlanets[j], kPlanetConjunctionLimit);
    }
  }
}

// The local calendar dates from the one of `startMicros` to the one of
// `endMicros`, each as its wall clock at midnight.
std::vector<base::WallClock> localDatesOf(const EphemerisZoneOverride& zone, std::int64_t startMicros,
                                          std::int64_t endMicros) {
  // A day and a half from midnight lands near the next day's noon whatever the clocks do: at 11:00
  // after a day of 25 hours, at 13:00 after one of 23. A step of 24 hours could stay on the same
  // date or drift off midnight.
  constexpr std::int64_t kDayAndAHalfMicros = 129'600'000'000;
  const base::WallClock last = zone.wallClockAt(endMicros);
  const base::WallClock lastDate{last.year, last.month, last.day};
  std::vector<base::WallClock> dates;
  const base::WallClock first = zone.wallClockAt(startMicros);
  base::WallClock date{first.year, first.month, first.day};
  // Compares year, month and day in that order and includes the last date, even when the range
  // ends just after its midnight. Callers therefore still have to test single instants against the
  // range.
  while (std::tie(date.year, date.month, date.day) <= std::tie(lastDate.year, lastDate.month, lastDate.day)) {
    dates.push_back(date);
    const base::WallClock next = zone.wallClockAt(zone.instantOfWallClock(date) + kDayAndAHalfMicros);
    date = {next.year, next.month, next.day};
  }
  return dates;
}

// Days when the Moon runs along the Sun's track: the Moon's topocentric
// declination equals the Sun's. Sampled at each local noon and bisected to
// the crossing.
void addSameTrackDays(RecordList& list, const SkyEventRequest& request) {
  // Halving one day 24 times leaves about 5 milliseconds between the two ends.
  constexpr int kBisections = 24;
  constexpr double kLargestAcceptedDifference = 1;  // degrees: a jump, not a crossing, beyond it
  const astro::Observer observer{request.latitude, request.longitude, 0};
  const auto differenceAt = [&request](std::int64_t micros) {
    return astro::sky::moonSunDeclinationDifference(base::floorDivide<std::int64_t>(micros, kMicrosPerMilli),
                                                    request.latitude, request.longitude);
  };
  std::vector<std::int64_t> noons;
  for (base::WallClock date : localDatesOf(request.zone, list.start(), list.end())) {
    date.hour = 12;
    noons.push_back(request.zone.instantOfWallClock(date));
  }
  for (std::size_t i = 0; i + 1 < noons.size(); ++i) {
    std::int64_t a = noons[i];
    std::int64_t b = noons[i + 1];
    double fa = differenceAt(a);
    const double fb = differenceAt(b);
    // The same sign at both noons means no crossing to look for: differences of -2.0 and -0.5 are
    // skipped, -0.5 and 1.0 are bisected.
    if (fa != 0 && fb != 0 && (fa < 0) == (fb < 0)) continue;
    for (int step = 0; step < kBisections; ++step) {
      const std::int64_t mid = a + (b - a) / 2;
      const double fm = differenceAt(mid);
      // Keeps the half in which the sign changes. With fa at -0.5, a middle value of -0.1 moves
      // `a` up to it, and one of 0.2 moves `b` down.
      if (fa != 0 && fm != 0 && (fa < 0) == (fm < 0)) {
        a = mid;
        fa = fm;
      } else {
        b = mid;
      }
    }
    const std::int64_t t = a + (b - a) / 2;
    const double ft = differenceAt(t);
    // Bisection also closes in on a sign change made by a jump, so the difference is measured
    // again at the final instant: near a true crossing it is almost zero.
    if (ft != 0 && std::fabs(ft) >= kLargestAcceptedDifference) continue;
    SkyEventRecord record;
    record.timeMicroseconds = t;
    record.kind = SkyEventKind::sunMoonSameTrack;
    // The value is the Moon's own declination at the crossing, not the difference, which is close
    // to zero there.
    record.value = astro::sky::bodyDeclinationOfDate(Body::Moon, timeOfMicros(t), observer);
    list.add(std::move(record));
  }
}

// The maxima of the built-in showers in each calendar year (UTC) of the range's
// ends: when the Sun reaches the shower's peak longitude.
void addMeteorShowers(RecordList& list) {
  const std::int64_t firstYear = base::DateTime::fromMicrosecondsSinceEpoch(list.start(), true).year();
  const std::int64_t lastYear = base::DateTime::fromMicrosecondsSinceEpoch(list.end(), true).year();
  // Both years are needed when the range spans New Year: the window of January 2025 runs from late
  // December 2024 to mid-February 2025. Maxima outside the range are dropped by the list.
  for (std::int64_t year = firstYear; year <= lastYear; ++year) {
    for (const MeteorShowerRecord& shower : meteorShowerTable()) {
      SkyEventRecord record;
      record.timeMicroseconds = showerPeakInstant(shower, static_cast<int>(year)).microsecondsSinceEpoch();
      record.kind = SkyEventKind::meteorShower;
      record.showerCode = shower.code;
      record.value = shower.peakZhr;
      list.add(std::move(record));
    }
  }
}

// The galaxy-eye, belt-of-Venus and crescent Moons at each moonrise and
// moonset of the range's local dates. A failing search skips the rest of its
// crossing only.
void addMoonCrossings(RecordList& list, const SkyEventRequest& request, const std::set<std::int64_t>& hilalEvenings,
                      std::vector<std::string>* failures) {
  const astro::Observer observer{request.latitude, request.longitude, 0};
  const HorizonMoonLimits limits{request.galaxyEyeMinApex, request.galaxyEyeMaxApex, request.nightSunAltitude};
  for (const base::WallClock& date : localDatesOf(request.zone, list.start(), list.end())) {
    const std::int64_t midnight = request.zone.instantOfWallClock(date);
    for (const astro::Direction direction : {astro::Direction::Rise, astro::Direction::Set}) {
      // Lives outside the try block so that events appended before an exception still reach the
      // list at the end of the loop body.
      std::vector<SkyEventRecord> found;
      try {
        const std::optional<AstroTime> crossing =
            astro::searchRiseSet(Body::Moon, observer, direction, timeOfMicros(midnight), 1.0);
        // A date without a moonrise or a moonset is normal, since each comes about 50 minutes
        // later from day to day.
        if (!crossing) continue;
        const std::int64_t micros = microsOf(*crossing);
        const base::WallClock local = request.zone.wallClockAt(micros);
        // The search covers a full day from midnight, which on a date of 23 hours reaches 01:00 of
        // the next one. A crossing found there belongs to that next date and would otherwise be
        // listed twice.
        if (local.year != date.year || local.month != date.month || local.day != date.day || !list.inRange(micros)) {
          continue;
        }
        const AstroTime t = *crossing;
        const astro::HorizontalCoordinates sun = astro::horizontalCoordinatesAt(Body::Sun, t, observer);
        const astro::HorizontalCoordinates moon = astro::horizontalCoordinatesAt(Body::Moon, t, observer);
        // The two callbacks hold `t` and `observer` by reference, so `sky` must not be kept beyond
        // this pass of the loop. What they throw surfaces inside addMoonCrossingEvents and is
        // caught below.
        MoonCrossingSky sky{.timeMicroseconds = micros,
                            .rising = direction == astro::Direction::Rise,
                            .litFraction = astro::computeIllumination(Body::Moon, t).phaseFraction,
                            .sunAltitude = sun.altitude,
                            .sunAzimuth = sun.azimuth,
                            .moonAltitude = moon.altitude,
                            .moonAzimuth = moon.azimuth,
                            .archApex = [&t, &observer] { return astro::sky::milkyWayArchApex(t, observer); },
                            .yallopQ = [&t, &observer] { return astro::yallopQ(t, observer); }};
        // The key must be built from the local date by dayKey, as addCrescentDates does, or the
        // evening would not be recognised and its crescent would appear twice.
        addMoonCrossingEvents(found, sky, limits,
                              hilalEvenings.count(dayKey(date.year, static_cast<int>(date.month),
                                                         static_cast<int>(date.day))) > 0);
      } catch (const std::exception& error) {
        if (failures == nullptr) throw;
        failures->push_back(std::string("moon crossings: ") + error.what());
      }
      for (SkyEventRecord& record : found) list.add(std::move(record));
    }
  }
}

// Derives two dates from each new Moon: the evening the crescent is first seen at the place, and
// the start of the Umm al-Qura month. Neither depends on the other, so a month may give one, both
// or none.
void addCrescentDates(RecordList& list, const std::vector<AstroTime>& newMoons, const SkyEventRequest& request,
                      std::set<std::int64_t>& hilalEvenings) {
  const EphemerisZoneOverride& zone = request.zone;
  // The crescent search counts in milliseconds and the zone in microseconds, so the clock converts
  // both ways. It refers to the request's zone, which outlives it here.
  const astro::sky::LocalClock clock{
      [&zone](std::int64_t ms) { return zone.wallClockAt(ms * kMicrosPerMilli); },
      [&zone](const base::WallClock& reading) {
        return base::floorDivide<std::int64_t>(zone.instantOfWallClock(reading), kMicrosPerMilli);
      }};
  // Neighbouring month windows overlap, so their days' crescents are kept.
  const std::optional<std::string> zoneName = zone.zoneName();
  const astro::sky::CrescentVisibilityOfDay cachedVisibility = [&](const base::WallClock& date,
                                                                   std::int64_t midnightMs) {
    // The date, place and zone all belong to the key because the same date has another midnight,
    // and so another evening, in another zone. isHilalDay builds its keys in the same way and so
    // shares these entries.
    const std::string key = astro::sky::crescentCacheKey(date.year, static_cast<int>(date.month),
                                                         static_cast<int>(date.day), request.latitude,
                                                         request.longitude, zoneName, zone.fixedOffsetMinutes);
    astro::sky::CrescentVisibilityCache& cache = astro::sky::CrescentVisibilityCache::instance();
    if (auto kept = cache.find(key)) return *kept;
    const auto visibility = astro::sky::yallopCrescentVisibility(midnightMs, request.latitude, request.longitude,
                                                                 astro::sky::kHilalLitFractionLimit);
    cache.store(key, visibility);
    return visibility;
  };
  for (const AstroTime& newMoon : newMoons) {
    const std::int64_t newMoonMs = astro::astroTimeToEpochMillis(newMoon);
    if (const auto hilal =
            astro::sky::firstHilalDate(newMoonMs, request.latitude, request.longitude, clock, cachedVisibility)) {
      SkyEventRecord record;
      // The event is placed at the evening's best viewing time, not at the new Moon, so a new Moon
      // before the range can still give a record inside it.
      record.timeMicroseconds = hilal->visibility.bestTimeMilliseconds * kMicrosPerMilli;
      record.kind = SkyEventKind::hilal;
      // The Yallop zone's number: 0 for a (seen by eye), 1 for b.
      record.value = hilal->visibility.zone == astro::sky::YallopZone::a ? 0.0 : 1.0;
      // An evening whose own record is dropped is not noted, so it does not silence a crescent at
      // that day's moonset.
      if (list.inRange(record.timeMicroseconds)) {
        hilalEvenings.insert(dayKey(hilal->date.year, static_cast<int>(hilal->date.month),
                                    static_cast<int>(hilal->date.day)));
      }
      list.add(std::move(record));
    }
    if (const auto monthStart = astro::sky::ummAlQuraMonthStart(newMoonMs)) {
      // A civil date: it starts at the display zone's midnight of that date,
      // so that it falls on that day wherever the user is.
      SkyEventRecord record;
      // The same civil date thus gives different instants in different zones: at +180 minutes it
      // starts at 21:00 UTC of the day before.
      record.timeMicroseconds = zone.instantOfWallClock(*monthStart);
      record.kind = SkyEventKind::ummAlQura;
      list.add(std::move(record));
    }
  }
}

}  // namespace

std::pair<std::int64_t, std::int64_t> monthEventWindow(const EphemerisZoneOverride& zone, std::int64_t year,
                                                       int month) {
  const std::int64_t first = zone.instantOfWallClock({year, month, 1});
  // In December this asks for month 13, so the conversion must carry that into January of the next
  // year.
  const std::int64_t next = zone.instantOfWallClock({year, month + 1, 1});
  // For March 2025 this gives 21 February to 16 April, both at local midnight when the clocks do
  // not change in between.
  return {first - kWindowBeforeMicros, next + kWindowAfterMicros};
}

std::vector<SkyEventRecord> computeSkyEventRecords(const SkyEventRequest& request,
                                                   std::vector<std::string>* failures) {
  const std::int64_t startMicros = request.rangeStartMicroseconds;
  const std::int64_t endMicros = request.rangeEndMicroseconds;
  RecordList list(startMicros, endMicros);
  // An empty or reversed range ends here, before the searches, which would look for events only to
  // have them dropped.
  if (endMicros <= startMicros) return list.take();
  const AstroTime start = timeOfMicros(startMicros);
  const double startUt = start.ut();
  const double endUt = timeOfMicros(endMicros).ut();
  const astro::Observer observer{request.latitude, request.longitude, 0};

  // Each group of events stands on its own searches: one that fails leaves
  // the others' events in place when the caller collects failures.
  const auto run = [&](const char* group, const std::function<void()>& add) {
    // With no list to collect messages, the first exception ends the whole computation and no
    // records are returned.
    if (failures == nullptr) {
      add();
      return;
    }
    try {
      add();
    } catch (const std::exception& error) {
      // Records that the group added before it failed stay in the list.
      failures->push_back(std::string(group) + ": " + error.what());
    }
  };
  std::vector<AstroTime> newMoons;
  // Has to run before the crescent dates, which take their new Moons from here. If it fails part
  // way, they work with those found so far.
  run("moon phases", [&] { addMoonPhases(list, astro::addDays(start, -kCrescentLookBackDays), newMoons); });
  run("eclipses", [&] { addEclipses(list, start, observer); });
  run("seasons", [&] { addSeasons(list, startMicros, endMicros); });
  run("lunar apsides", [&] { addLunarApsides(list, start); });
  run("planet events", [&] { addPlanetEvents(list, start); });
  // Gets the failure list itself so that a failing pair is noted on its own; `run` then catches
  // only what goes wrong outside the pairs.
  run("conjunctions", [&] { addConjunctions(list, startUt, endUt, failures); });
  // The shower maxima come from a fixed table; nothing of theirs is expected to fail.
  addMeteorShowers(list);
  // Filled by the crescent dates and read by the moon crossings, so those two must keep this
  // order; with the set still empty, a first crescent would also be listed as a horn or eyebrow
  // Moon.
  std::set<std::int64_t> hilalEvenings;
  run("crescent dates", [&] { addCrescentDates(list, newMoons, request, hilalEvenings); });
  run("moon crossings", [&] { addMoonCrossings(list, request, hilalEvenings, failures); });
  run("same track", [&] { addSameTrackDays(list, request); });
  return list.take();
}

}  // namespace orvane::planning
