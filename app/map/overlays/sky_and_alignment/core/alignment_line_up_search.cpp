/*
 * Finds the moments of one civil day at which a sky target lines up with the request's target
 * point. The date and UTC offset give the start of the day, from which search windows are built
 * according to the kind of target. runAlignmentSearch then walks those windows in 30 second steps,
 * drops steps by altitude and by rising or setting, and asks the solver for a hit on the rest.
 * Times are UTC milliseconds, while rise and set come as fractions of a local day. The solver's
 * callbacks supply the directions and hits, so they are called very often.
 */
#include "map/overlays/sky_and_alignment/core/alignment_line_up_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "astronomy/sky/day_fraction_search.h"

namespace orvane::map {

namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kStepMs = 30'000;
constexpr std::int64_t kMoonProbeMs = 60'000;
constexpr double kLowestAltitude = -3;  // degrees; refraction and the disc make lower steps pointless

struct CivilDate {
  int year, month, day;
};

// Goes through a serial day count so that month and year ends carry over: 1 March 2023 less one
// day is 28 February 2023.
CivilDate addDays(const CivilDate& date, int days) {
  using namespace std::chrono;
  const year_month_day shifted{sys_days{year{date.year} / month{static_cast<unsigned>(date.month)} /
                                        std::chrono::day{static_cast<unsigned>(date.day)}} +
                               std::chrono::days{days}};
  return {static_cast<int>(shifted.year()), static_cast<int>(static_cast<unsigned>(shifted.month())),
          static_cast<int>(static_cast<unsigned>(shifted.day()))};
}

CivilDate requestDate(const AlignmentSearchRequest& request) {
  return {static_cast<int>(request.date.year()), request.date.month(), request.date.day()};
}

// Fractions are cut to whole milliseconds: 0.25 gives 21,600,000, six hours after midnight.
std::int64_t dayFractionMs(double fraction) { return static_cast<std::int64_t>(fraction * static_cast<double>(kDayMs)); }

bool isDayFraction(double fraction) { return !std::isnan(fraction) && fraction >= 0 && fraction <= 1; }

std::vector<SearchWindow> sunWindows(const AlignmentSearchRequest& request, std::int64_t dayStart) {
  const CivilDate date = requestDate(request);
  const double lat = request.target.latitude, lon = request.target.longitude;
  double rise = astro::sky::searchSunAltitudeOnDate(date.year, date.month, date.day, true, lat, lon,
                                                    request.utcOffsetHours, 0);
  double set = astro::sky::searchSunAltitudeOnDate(date.year, date.month, date.day, false, lat, lon,
                                                   request.utcOffsetHours, 0);
  // Results of -1 and -2 are codes, not fractions, and must be replaced before the conversion to
  // time. Two -2 results mean no window at all; otherwise a coded rise becomes the start of the
  // day and a coded set its end, so -1 for both searches the whole day.
  if (rise == -2 && set == -2) return {};
  if (rise == -1 || rise == -2) rise = 0;
  if (set == -1 || set == -2) set = 1;
  const std::int64_t riseMs = dayStart + dayFractionMs(rise);
  const std::int64_t setMs = dayStart + dayFractionMs(set);
  const double low = 1.1 * request.maxAltitude;
  // A rise at 0.25 and a set at 0.75 give one window from 06:00 to 18:00. A rise at 0.9 and a set
  // at 0.05 give two, from midnight to 0.05 and from 0.9 to the end of the day.
  if (rise < set) return {SearchWindow{riseMs, setMs, low, {}, {}}};
  // Polar evenings: the Sun sets before it rises again the same day.
  return {SearchWindow{dayStart, setMs, low, {}, {}},
          SearchWindow{riseMs, dayStart + kDayMs, 1.5 * request.maxAltitude, {}, {}}};
}

bool moonInBandAndDirection(const AlignmentSearchRequest& request, const AlignmentTargetChoice& choice,
                            const AlignmentLineUpSolver& solver, const SearchWindow& window, std::int64_t dayStart) {
  // Only the part of the window inside the day is probed; without an overlap the loop does not run
  // and the answer is false.
  const std::int64_t from = std::max(window.startMs, dayStart);
  const std::int64_t to = std::min(window.endMs, dayStart + kDayMs);
  for (std::int64_t t = from; t <= to; t += kMoonProbeMs) {
    const double altitude = solver.targetDirectionAt(choice, request.target, t).altitude;
    if (altitude < kLowestAltitude || altitude > 1.1 * request.maxAltitude) continue;
    // Uses the same 30 second look-ahead as runAlignmentSearch, so both judge the direction alike;
    // an unchanged altitude counts as rising.
    const bool rising = altitude <= solver.targetDirectionAt(choice, request.target, t + kStepMs).altitude;
    if (rising == request.rising) return true;
  }
  return false;
}

std::vector<SearchWindow> moonWindows(const AlignmentSearchRequest& request, const AlignmentTargetChoice& choice,
                                      const AlignmentLineUpSolver& solver, std::int64_t dayStart) {
  const CivilDate date = requestDate(request);
  const double lat = request.target.latitude, lon = request.target.longitude;
  std::vector<SearchWindow> windows;
  // The Moon can be up across midnight, so rises from two days before to one day after are paired
  // with their sets.
  for (int offset = -2; offset <= 1; ++offset) {
    const CivilDate day = addDays(date, offset);
    const std::int64_t midnight = dayStart + offset * kDayMs;
    const double rise =
        astro::sky::moonRiseSetDayFraction(day.year, day.month, day.day, true, lat, lon, request.utcOffsetHours);
    if (!isDayFraction(rise)) continue;
    const std::int64_t riseMs = midnight + dayFractionMs(rise);
    const double sameDaySet =
        astro::sky::moonRiseSetDayFraction(day.year, day.month, day.day, false, lat, lon, request.utcOffsetHours);
    std::int64_t setMs = 0;
    // A set before the rise ends the previous period, so the next day's is taken. With a rise at
    // 0.75, a set at 0.2 and the next day's set at 0.25, the window runs from 18:00 to 06:00. If
    // the next day has no set either, the period is dropped.
    if (isDayFraction(sameDaySet) && sameDaySet > rise) {
      setMs = midnight + dayFractionMs(sameDaySet);
    } else {
      const CivilDate next = addDays(day, 1);
      const double nextSet =
          astro::sky::moonRiseSetDayFraction(next.year, next.month, next.day, false, lat, lon, request.utcOffsetHours);
      if (!isDayFraction(nextSet)) continue;
      setMs = midnight + kDayMs + dayFractionMs(nextSet);
    }
    if (riseMs < setMs) windows.push_back({riseMs, setMs, 1.5 * request.maxAltitude, riseMs, setMs});
  }
  // The order decides ties below. Both optional times are filled in for each window pushed above,
  // so reading them here and in distanceFromDay is valid.
  std::stable_sort(windows.begin(), windows.end(),
                   [](const SearchWindow& a, const SearchWindow& b) { return *a.riseMs < *b.riseMs; });

  const std::int64_t dayEnd = dayStart + kDayMs;
  std::vector<SearchWindow> retained;
  for (const SearchWindow& window : windows) {
    if (moonInBandAndDirection(request, choice, solver, window, dayStart)) retained.push_back(window);
  }
  // If no window passed the altitude and direction probe, fall back to those that merely touch the
  // day.
  if (retained.empty()) {
    for (const SearchWindow& window : windows) {
      if (window.startMs <= dayEnd && window.endMs >= dayStart) retained.push_back(window);
    }
  }
  if (retained.empty()) return {};
  // Measures how far the wanted event, the rise or the set, lies outside the day: a set at 02:00
  // on the next day counts 7,200,000, one within the day 0.
  const auto distanceFromDay = [&](const SearchWindow& window) -> std::int64_t {
    const std::int64_t instant = request.rising ? *window.riseMs : *window.setMs;
    if (instant < dayStart) return dayStart - instant;
    if (instant > dayEnd) return instant - dayEnd;
    return 0;
  };
  // min_element returns the first of equals, so the earliest rise wins a tie. The chosen window is
  // not cut to the day; the search steps through all of it.
  const auto best = std::min_element(retained.begin(), retained.end(), [&](const auto& a, const auto& b) {
    return distanceFromDay(a) < distanceFromDay(b);
  });
  return {*best};
}

}  // namespace

void AlignmentProgressReporter::reportProgress(long long done, long long total) {
  if (total <= 0) return;
  // The clamp matters because the total is an estimate that the count can exceed. Whole per cents
  // limit the calls: 3 of 200 reports 0.01, and 4 of 200 the next value, 0.02.
  const long long percent = std::clamp(done * 100 / total, 0LL, 100LL);
  if (lastPercent_ == percent) return;
  lastPercent_ = percent;
  if (port_) port_(static_cast<double>(percent) / 100.0);
}

std::int64_t alignmentDayStartMs(const AlignmentSearchRequest& request) {
  using namespace std::chrono;
  const CivilDate date = requestDate(request);
  const sys_days day{year{date.year} / month{static_cast<unsigned>(date.month)} /
                     std::chrono::day{static_cast<unsigned>(date.day)}};
  const std::int64_t utcMidnight = duration_cast<milliseconds>(day.time_since_epoch()).count();
  // Local midnight comes earlier in UTC for a positive offset: at +2 hours 7,200,000 is
  // subtracted. Fractional offsets work too, 5.75 hours being 20,700,000.
  return utcMidnight - static_cast<std::int64_t>(std::llround(request.utcOffsetHours * 3'600'000.0));
}

std::vector<SearchWindow> alignmentSearchWindows(const AlignmentSearchRequest& request,
                                                 const AlignmentTargetChoice& choice,
                                                 const AlignmentLineUpSolver& solver) {
  const std::int64_t dayStart = alignmentDayStartMs(request);
  switch (choice.kind) {
    case AlignmentTarget::sky:
      return {SearchWindow{dayStart, dayStart + kDayMs, 1.1 * request.maxAltitude, {}, {}}};
    case AlignmentTarget::sun:
      return sunWindows(request, dayStart);
    case AlignmentTarget::moon:
      return moonWindows(request, choice, solver, dayStart);
    case AlignmentTarget::track:
      return {};
  }
  return {};
}

std::vector<AlignmentHit> runAlignmentSearch(const AlignmentLineUpSolver& solver, const AlignmentSearchRequest& request,
                                             std::function<void(double fraction)> progress) {
  if (std::abs(request.target.latitude) > 85 || request.targetKind == AlignmentTarget::track ||
      (request.targetKind == AlignmentTarget::sky && !request.skyObject)) {
    return {};
  }
  const AlignmentTargetChoice choice{request.targetKind, request.utcOffsetHours, request.skyObject};
  const std::vector<SearchWindow> windows = alignmentSearchWindows(request, choice, solver);
  if (windows.empty()) return {};

  // Estimates the work as the share of steps below the altitude limit: a 12 hour window has 1440
  // steps, and a limit of 30 degrees counts 480 of them. Short windows or low limits can round to
  // 0, and then no progress is reported.
  long long total = 0;
  for (const SearchWindow& window : windows) {
    const long long steps = (window.endMs - window.startMs) / 1000 / 30;
    total += static_cast<long long>(static_cast<double>(steps) * request.maxAltitude / 90.0);
  }
  AlignmentProgressReporter reporter(std::move(progress));
  long long done = 0;
  std::vector<AlignmentHit> hits;
  for (const SearchWindow& window : windows) {
    for (std::int64_t t = window.startMs; t <= window.endMs; t += kStepMs) {
      // Asked on each step, including those skipped below; AlignmentSearchRun relies on this, as
      // its wrapper throws from here to end a cancelled search.
      const TargetDirection direction = solver.targetDirectionAt(choice, request.target, t);
      if (direction.altitude < kLowestAltitude || direction.altitude > window.altitudeLimit) continue;
      const bool rising = direction.altitude <= solver.targetDirectionAt(choice, request.target, t + kStepMs).altitude;
      if (rising != request.rising) continue;
      if (std::optional<AlignmentHit> hit = solver.lineUpHit(request, choice, direction, t)) {
        // The window's limit above is wider than the requested one and only spares solver calls;
        // the apparent altitude decides here.
        if (hit->apparentAltitude <= request.maxAltitude && (hit->clearsTerrain || !request.requireClearView)) {
          hits.push_back(*hit);
        }
      }
      // Counts just the steps that passed the altitude and direction tests, in line with the
      // reduced total.
      reporter.reportProgress(++done, total);
    }
  }
  return hits;
}

}  // namespace orvane::map
