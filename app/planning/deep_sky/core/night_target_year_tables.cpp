/*
 * Computes a target's visibility for each five-minute slot of each night in a year, then condenses
 * the nights into best weeks, best months, new-Moon nights and a peak run. Positions of the Sun,
 * the Moon and a moving target come from tables sampled once for the whole year and interpolated
 * per slot, which spares an ephemeris call for each of some 105,000 slots. One pass fills the
 * three grids and the nightly totals together; the summaries read only the finished nights, so
 * they must run after it.
 */
#include "planning/deep_sky/core/night_target_year_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/illumination.h"
#include "base/zoned_date_time.h"
#include "planning/deep_sky/core/body_track.h"
#include "planning/deep_sky/core/night_target_rules.h"

namespace orvane::planning {

namespace {

constexpr double kRadians = std::numbers::pi / 180;
constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kDayMs = 86'400'000;

// Hundredths of a degree in a 16-bit cell, clamped to ±320°: only a night
// Sun altitude far outside the sky's range reaches the clamp.
std::int16_t gridValue(double degrees) {
  // The clamp has to come before the cast, because converting a double outside the 16-bit range is
  // undefined. 12.346° is stored as 1235.
  return static_cast<std::int16_t>(std::clamp(std::round(degrees * 100), -kNightTargetSampleLimit,
                                              kNightTargetSampleLimit));
}

// Local mean sidereal time, degrees in 0..360.
double localSiderealDegrees(std::int64_t timeMs, double longitude) {
  // Days since J2000, with the fraction of the day kept by converting to double before dividing.
  // At that epoch d is 0, so longitude 100° gives 380.46, wrapped to 20.46.
  const double d = static_cast<double>(timeMs) / kDayMs + 2440587.5 - 2451545;
  const double t = d / 36525;
  const double lst = d * 360.98564736629 + 280.46061837 + t * t * (0.000387933 - t / 38710000) + longitude;
  const double wrapped = std::fmod(lst, 360);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

struct Place {
  double sinLatitude;
  double cosLatitude;
};

double altitudeOf(const InterpolatedDirection& direction, const Place& place, double lst) {
  const double cosHourAngle = std::cos((lst - direction.raDegrees) * kRadians);
  const double sine = direction.sinDec * place.sinLatitude + direction.cosDec * place.cosLatitude * cosHourAngle;
  // Rounding can push the sine just past 1 near the zenith, where asin would return NaN.
  return std::asin(std::clamp(sine, -1.0, 1.0)) / kRadians;
}

double azimuthOf(const InterpolatedDirection& direction, const Place& place, double lst) {
  const double hourAngle = (lst - direction.raDegrees) * kRadians;
  const double tanDec = direction.sinDec / direction.cosDec;
  // Counted from north through east, as horizonProfileAltitude expects: a target on the equator at
  // hour angle 90° gives −90, turned into 270, due west.
  double azimuth = std::atan2(-std::sin(hourAngle), tanDec * place.cosLatitude - std::cos(hourAngle) * place.sinLatitude) /
                   kRadians;
  if (azimuth < 0) azimuth += 360;
  return azimuth;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month (1..12) of January 1 + `dayOfYear` days; later days roll into the next year's months.
int monthOfDay(int year, int dayOfYear) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  int y = year;
  while (true) {
    const int length = kDays[month] + (month == 1 && isLeapYear(y) ? 1 : 0);
    // Day 59 leaves 28 after January: still February in a leap year, otherwise the first day of
    // March.
    if (dayOfYear < length) return month + 1;
    dayOfYear -= length;
    if (++month == 12) {
      month = 0;
      ++y;
    }
  }
}

}  // namespace

// Weeks stay inside the year: with 365 nights the last candidate starts at night 358. Fewer than
// seven nights give no weeks.
std::vector<NightTargetWeek> topWeeks(const std::vector<NightTargetDay>& nights, bool planet) {
  const int n = static_cast<int>(nights.size());
  std::vector<NightTargetWeek> picked;
  if (n < 7) return picked;
  std::vector<WeekSum> candidates;
  for (int d = 0; d <= n - 7; ++d) {
    int sum = 0;
    for (int k = d; k < d + 7; ++k) sum += nightScore(nights[k], planet);
    candidates.push_back({d, sum});
  }
  std::sort(candidates.begin(), candidates.end(), compareWeekSums);
  for (const WeekSum& candidate : candidates) {
    // The candidates are sorted, so once one has no counted minutes none of the rest has any.
    if (picked.size() == 3 || candidate.sum < 1) break;
    const bool near = std::any_of(picked.begin(), picked.end(),
                                  [&](const NightTargetWeek& week) { return weekIsNear(week.firstNight, candidate.firstNight); });
    if (near) continue;
    NightTargetWeek week{.firstNight = candidate.firstNight, .bestNight = candidate.firstNight,
                  .minutesPerNight = candidate.sum / 7.0, .peak = -90};
    // Starting at −1 lets a night with 0 minutes be taken first; after that only a strictly longer
    // night replaces it, so ties go to the earlier one.
    int bestMinutes = -1;
    bool anyPeak = false;
    for (int k = candidate.firstNight; k < candidate.firstNight + 7; ++k) {
      const int minutes = nightScore(nights[k], planet);
      if (minutes > bestMinutes) {
        bestMinutes = minutes;
        week.bestNight = k;
      }
      if (nights[k].peakInDarkness && (!anyPeak || *nights[k].peakInDarkness > week.peak)) {
        week.peak = *nights[k].peakInDarkness;
        anyPeak = true;
      }
    }
    picked.push_back(week);
  }
  return picked;
}

// Night 0 is taken as January 1. Equal totals keep the earlier starting month, and a start in
// December yields 12, 1, 2.
std::vector<int> bestMonths(const std::vector<NightTargetDay>& nights, int year, bool planet) {
  int totals[12] = {};
  bool any = false;
  for (int j = 0; j < static_cast<int>(nights.size()); ++j) {
    const int minutes = nightScore(nights[j], planet);
    totals[monthOfDay(year, j) - 1] += minutes;
    any = any || minutes != 0;
  }
  if (!any) return {};
  int bestStart = 0;
  int bestTotal = std::numeric_limits<int>::min();
  for (int m = 0; m < 12; ++m) {
    const int total = totals[m] + totals[(m + 1) % 12] + totals[(m + 2) % 12];
    if (total > bestTotal) {
      bestTotal = total;
      bestStart = m;
    }
  }
  return {bestStart + 1, (bestStart + 1) % 12 + 1, (bestStart + 2) % 12 + 1};
}

std::vector<int> newMoonNights(const std::vector<NightTargetDay>& nights) {
  std::vector<int> found;
  for (int j = 1; j <= static_cast<int>(nights.size()) - 2; ++j) {
    const double fraction = nights[j].moonFraction;
    // Strict on one side only, so two equal lowest nights report just the first. The year's first
    // and last nights lack a neighbour and are never reported.
    if (fraction < nights[j - 1].moonFraction && fraction <= nights[j + 1].moonFraction) found.push_back(j);
  }
  return found;
}

// The starts hold one entry more than there are nights, the last serving only as the closing bound
// of the final night.
int nightCount(const NightTargetYearInput& input) {
  return std::max(0, static_cast<int>(input.nightStartsMs.size()) - 1);
}

NightTargetYear computeNightTargetYearTables(const NightTargetYearInput& input) {
  NightTargetYear result;
  result.year = input.year;
  result.rules = input.rules;
  const int nights = nightCount(input);
  // Without nights the grids and lists stay empty and the slot range keeps its full default.
  if (nights == 0) return result;

  const astro::Observer observer{.latitude = input.latitude, .longitude = input.longitude, .height = 0};
  const std::int64_t tableStart = input.nightStartsMs.front();
  const std::int64_t tableEnd = input.nightStartsMs.back() + kDayMs;
  // The Moon moves about 13° a day against the stars and the Sun about 1°, so the Moon is sampled
  // six times as densely.
  const BodyTrack moonTable = sampleBodyTrack(astro::Body::Moon, observer, tableStart, tableEnd, kHourMs);
  const BodyTrack sunTable = sampleBodyTrack(astro::Body::Sun, observer, tableStart, tableEnd, 6 * kHourMs);
  std::optional<BodyTrack> bodyTable;
  InterpolatedDirection fixed;
  if (input.body) {
    bodyTable = sampleBodyTrack(*input.body, observer, tableStart, tableEnd, 6 * kHourMs);
  } else {
    // A fixed target is precessed once, to the middle of the year. Precession is about 50 arc
    // seconds a year, so either end is off by roughly 0.007°, less than one grid unit.
    const auto [dec, raHours] = astro::precessToDate(base::ZonedDateTime::utc(input.year, 7, 2), input.raDegrees / 15,
                                                     input.decDegrees);
    fixed = {.raDegrees = raHours * 15, .sinDec = std::sin(dec * kRadians), .cosDec = std::cos(dec * kRadians)};
  }
  const Place place{std::sin(input.latitude * kRadians), std::cos(input.latitude * kRadians)};
  const NightLimits& rules = input.rules;
  const bool useProfile = !input.body && !input.horizonProfile.empty();

  const std::size_t cells = static_cast<std::size_t>(nights) * kYearVisibilitySlots;
  result.targetGrid.resize(cells);
  result.sunGrid.resize(cells);
  result.moonGrid.resize(cells);
  result.nights.reserve(nights);
  int firstNightSlot = kYearVisibilitySlots;
  int lastNightSlot = -1;

  for (int j = 0; j < nights; ++j) {
    const std::int64_t start = input.nightStartsMs[j];
    const std::int64_t nextStart = input.nightStartsMs[j + 1];
    NightTargetDay night;
    night.startTimeMs = start;
    double bestMoonless = -std::numeric_limits<double>::infinity();
    double bestMoonlit = -std::numeric_limits<double>::infinity();
    std::optional<std::int64_t> bestMoonlessMs;
    std::optional<std::int64_t> bestMoonlitMs;
    for (int s = 0; s < kYearVisibilitySlots; ++s) {
      const std::int64_t t = start + s * kYearVisibilitySlotMs;
      const double lst = localSiderealDegrees(t, input.longitude);
      const double geometricSun = altitudeOf(bodyTrackPosition(sunTable, t), place, lst);
      const InterpolatedDirection target = bodyTable ? bodyTrackPosition(*bodyTable, t) : fixed;
      double h = altitudeOf(target, place, lst);
      double hs = geometricSun;
      // Only planet rules refract the target and the Sun; geometricSun stays untouched because the
      // drawing range below depends on it.
      if (rules.planet) {
        h += astro::refractionAngle(astro::Refraction::Normal, h);
        hs += astro::refractionAngle(astro::Refraction::Normal, hs);
      }
      double horizon = rules.minAltitude;
      // At or below the minimum altitude the target fails whatever the terrain, so the azimuth is
      // not computed and the grid is measured from the minimum.
      if (useProfile && h > rules.minAltitude) {
        horizon = std::max(rules.minAltitude, horizonProfileAltitude(input.horizonProfile, azimuthOf(target, place, lst)));
      }
      const double geometricMoon = altitudeOf(bodyTrackPosition(moonTable, t), place, lst);
      const double m = geometricMoon + astro::refractionAngle(astro::Refraction::Normal, geometricMoon);

      const std::size_t cell = static_cast<std::size_t>(j) * kYearVisibilitySlots + s;
      // Positive cells mean visible and dark enough: a target at 35.5° over a 20° horizon stores
      // 1550, and a Sun at −20.25° against −18° stores 225.
      result.targetGrid[cell] = gridValue(h - horizon);
      result.sunGrid[cell] = gridValue(rules.sunAltitude - hs);
      result.moonGrid[cell] = gridValue(m);
      if (geometricSun < 0) {
        firstNightSlot = std::min(firstNightSlot, s);
        lastNightSlot = std::max(lastNightSlot, s);
      }

      // The grids are already filled here, so daylight slots are drawn but not counted. The second
      // test drops the last 12 slots of a 23-hour night, which belong to the next one.
      if (hs >= rules.sunAltitude || t >= nextStart) continue;
      night.darkMinutes += 5;
      // Taken before the horizon test, so a dark night has a peak even when the target stays too
      // low to be visible, and that peak may be negative.
      if (!night.peakInDarkness || h > *night.peakInDarkness) night.peakInDarkness = h;
      if (h <= horizon) continue;
      if (m > 0) {
        night.moonlitMinutes += 5;
        if (h > bestMoonlit) {
          bestMoonlit = h;
          bestMoonlitMs = t;
        }
      } else {
        night.moonlessMinutes += 5;
        if (h > bestMoonless) {
          bestMoonless = h;
          bestMoonlessMs = t;
        }
      }
    }
    // Any moonless moment wins over a moonlit one, even a moonless 25° over a moonlit 60°.
    night.bestTimeMs = bestMoonlessMs ? bestMoonlessMs : bestMoonlitMs;
    night.moonFraction =
        astro::computeIllumination(astro::Body::Moon, astro::astroTimeFromEpochMillis(start + 12 * kHourMs)).phaseFraction;
    result.nights.push_back(night);
  }

  // Half an hour is added on both sides and the range widened to whole hours: slots 50 to 230 give
  // 36 to 240, or 15:00 to 08:00 from a noon start. If the Sun never sets, the full range remains.
  if (lastNightSlot >= 0) {
    result.firstSlot = (std::max(firstNightSlot - 6, 0) / 12) * 12;
    result.endSlot = (std::min(lastNightSlot + 6, kYearVisibilitySlots - 1) / 12) * 12 + 12;
  }
  const BestStretch run = bestStretch(result.nights);
  result.peakInDarkness = run.peak;
  result.peakStart = run.start;
  result.peakEnd = run.end;
  result.bestWeeks = topWeeks(result.nights, rules.planet);
  result.newMoonNights = newMoonNights(result.nights);
  result.bestMonths = bestMonths(result.nights, input.year, rules.planet);
  return result;
}

}  // namespace orvane::planning
