/*
 * Finds the moments at which a tide condition and a sky event coincide. A search takes one of
 * three paths: the extremes as they are when neither side is restricted, sky anchors with the tide
 * height read at each when just the event is given, or tide candidates put through the sky test
 * when a tide mode is given. Hits that come without altitudes get them in one last pass. The
 * functions keep no state between calls and rely on the series and extremes being in ascending
 * time.
 */
#include "weather/tides/core/tide_search_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "astronomy/engine/julian_day.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/sky/sun_event_utc_minutes.h"

namespace orvane::weather {

using base::DateTime;
using base::Duration;

namespace {

const Duration kTrendOffset = Duration::minutes(15);
const Duration kBlueHourOffset = Duration::minutes(25);
const Duration kNightAfterSunset = Duration::hours(5);
constexpr double kMaxSunLatitude = 89.8;
constexpr std::size_t kMoonSamples = 700;
constexpr std::int64_t kMoonRunGapHours = 3;

bool isMoonEvent(SkyEvent event) {
  return event == SkyEvent::moonrise || event == SkyEvent::moonset || event == SkyEvent::moonUp ||
         event == SkyEvent::moonDown;
}

// Must list each event for which skyEventMomentPasses reads a change in altitude; one left out
// would get a change of 0 and never pass. The other events are spared the second Sun and Moon
// computation.
bool needsTrend(SkyEvent event) {
  return event == SkyEvent::sunrise || event == SkyEvent::sunset || event == SkyEvent::moonrise ||
         event == SkyEvent::moonset;
}

// Sun anchors come sunrise first for each UTC day, although sunset may be the earlier instant
// there, so they need sorting. Stable, so hits at the same time keep the order in which they were
// found.
void sortByTime(std::vector<TideSearchHit>& hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const TideSearchHit& a, const TideSearchHit& b) { return a.time < b.time; });
}

// The end is exclusive, and without one nothing is cut off; the callers test the start
// inclusively.
bool beforeEnd(const DateTime& time, const std::optional<DateTime>& end) { return !end || time.isBefore(*end); }

// Leaves the altitudes at their initial values for fillHitAltitudes, which recognises a missing
// pair by a NaN Sun altitude.
TideSearchHit hitWithoutAltitudes(const DateTime& time, double height, TideHitKind kind) {
  return TideSearchHit{.time = time, .height = height, .kind = kind};
}

// The instant of a UTC minute count after 00:00 of a UTC date; none for the
// markers and for minutes before the date.
std::optional<DateTime> instantOfMinutes(const DateTime& dayStart, double minutes) {
  if (minutes < 0) return std::nullopt;
  // Rounded to whole milliseconds: 372.5 minutes become 22,350,000 ms, which is 06:12:30. Minutes
  // from 1440 on run into the next date.
  return dayStart + Duration::milliseconds(std::llround(minutes * 60'000.0));
}

// Starts from the sky: anchors are made over the time span of the series, and each one kept gets
// the tide height interpolated there. An empty series yields no hits, since no height can be read.
std::vector<TideSearchHit> anchorHits(const TideSearchInput& input) {
  const DateTime first = input.series.empty() ? input.start : input.series.front().time;
  const DateTime last = input.series.empty() ? input.start : input.series.back().time;
  const std::vector<DateTime> anchors = isMoonEvent(input.event)
                                            ? moonEventAnchors(input.event, input.series, input.latitude, input.longitude)
                                            : sunEventAnchors(input.event, first, last, input.latitude, input.longitude);
  std::vector<TideSearchHit> hits;
  for (const DateTime& anchor : anchors) {
    if (anchor.isBefore(input.start) || !beforeEnd(anchor, input.end)) continue;
    // Sun anchors cover whole UTC days and so can reach past the series. They must go here,
    // because tideHeightAt would answer with the first or last height instead of none.
    if (anchor.isBefore(first) || anchor.isAfter(last)) continue;
    const std::optional<double> height = tideHeightAt(input.series, anchor);
    if (!height) continue;
    const std::optional<double> later = tideHeightAt(input.series, anchor + kTrendOffset);
    // Stays unknown when the height 15 minutes later is the same, as for an anchor on the very
    // last sample, beyond which tideHeightAt repeats the last height.
    TideHitKind kind = TideHitKind::unknown;
    if (later && *later != *height) kind = *later > *height ? TideHitKind::rising : TideHitKind::falling;
    hits.push_back(hitWithoutAltitudes(anchor, *height, kind));
    if (hits.size() == kMaxTideSearchHits) break;
  }
  return hits;
}

// Starts from the tide: each candidate passes the cheap tests of time and height before the Sun
// and Moon are computed for it.
std::vector<TideSearchHit> candidateHits(const TideSearchInput& input) {
  const bool trend = needsTrend(input.event);
  std::vector<TideSearchHit> hits;
  for (const TideCandidate& candidate :
       tideCandidates(input.series, input.extremes, input.mode, input.dir, input.targetHeight)) {
    if (candidate.time.isBefore(input.start) || !beforeEnd(candidate.time, input.end)) continue;
    // Both bounds apply whatever the mode, so the caller sets just the one that belongs to it. A
    // height equal to the bound is kept.
    if (input.highMin && candidate.height < *input.highMin) continue;
    if (input.lowMax && candidate.height > *input.lowMax) continue;
    if (input.event == SkyEvent::any) {
      hits.push_back(hitWithoutAltitudes(candidate.time, candidate.height, candidate.kind));
    } else {
      // The pair holds the Moon first, while skyEventMomentPasses takes the Sun first; all are
      // doubles, so a swap would compile unnoticed.
      const auto [moon, sun] = sunMoonAltitudes(candidate.time, input.latitude, input.longitude);
      double sunChange = 0;
      double moonChange = 0;
      if (trend) {
        const auto [laterMoon, laterSun] = sunMoonAltitudes(candidate.time + kTrendOffset, input.latitude, input.longitude);
        sunChange = laterSun - sun;
        moonChange = laterMoon - moon;
      }
      if (!skyEventMomentPasses(input.event, sun, moon, sunChange, moonChange)) continue;
      hits.push_back(TideSearchHit{.time = candidate.time,
                                   .height = candidate.height,
                                   .sunAltitude = sun,
                                   .moonAltitude = moon,
                                   .kind = candidate.kind});
    }
    if (hits.size() == kMaxTideSearchHits) break;
  }
  return hits;
}

}  // namespace

std::vector<TideSearchHit> searchTideTimes(const TideSearchInput& input) {
  std::vector<TideSearchHit> hits;
  if (input.mode == TideTargetMode::any && input.event == SkyEvent::any) {
    // The extremes already ascend in time, so this path needs no sort and the cap keeps the
    // earliest.
    for (const TideExtreme& extreme : input.extremes) {
      if (extreme.time.isBefore(input.start) || !beforeEnd(extreme.time, input.end)) continue;
      hits.push_back(hitWithoutAltitudes(extreme.time, extreme.height,
                                         extreme.isHigh ? TideHitKind::high : TideHitKind::low));
      if (hits.size() == kMaxTideSearchHits) break;
    }
  } else if (input.mode == TideTargetMode::any) {
    hits = anchorHits(input);
    sortByTime(hits);
  } else {
    hits = candidateHits(input);
    sortByTime(hits);
  }
  // Comes last so that altitudes are computed for kept hits only, at most 100; hits that went
  // through the sky test already have theirs.
  return fillHitAltitudes(std::move(hits), input.latitude, input.longitude);
}

std::vector<TideCandidate> tideCandidates(const std::vector<TidePoint>& series, const std::vector<TideExtreme>& extremes,
                                          TideTargetMode mode, TideDir dir, double targetHeight) {
  std::vector<TideCandidate> candidates;
  if (mode == TideTargetMode::high || mode == TideTargetMode::low) {
    const bool wantHigh = mode == TideTargetMode::high;
    for (const TideExtreme& extreme : extremes) {
      if (extreme.isHigh != wantHigh) continue;
      candidates.push_back({.height = extreme.height,
                            .kind = wantHigh ? TideHitKind::high : TideHitKind::low,
                            .time = extreme.time});
    }
    return candidates;
  }
  if (mode != TideTargetMode::custom) return candidates;
  for (std::size_t i = 0; i + 1 < series.size(); ++i) {
    const double a = series[i].height;
    const double b = series[i + 1].height;
    const double f = a - targetHeight;
    const double g = b - targetHeight;
    if (f == 0 && g == 0) continue;
    // A sample exactly on the target counts once, in the pair that leaves it: for heights 1.0,
    // 1.2, 1.4 and target 1.2 the first pair fails because g is 0, and the second passes with f at
    // 0.
    const bool crossing = (f <= 0 && g > 0) || (f >= 0 && g < 0);
    if (!crossing) continue;
    const bool rising = a < b;
    if ((dir == TideDir::rising && !rising) || (dir == TideDir::falling && rising)) continue;
    // The crossing divides the interval in the ratio of the distances to the target. From 1.0 to
    // 1.6 over 6 minutes with target 1.2, f is -0.2 and g is 0.4, so the fraction is 1/3 and the
    // time 2 minutes after the first sample.
    const double sum = std::fabs(f) + std::fabs(g);
    const double fraction = sum == 0 ? 0.5 : std::fabs(f) / sum;
    const std::int64_t intervalMs = series[i + 1].time.difference(series[i].time).inMilliseconds();
    const DateTime time =
        series[i].time + Duration::milliseconds(std::llround(static_cast<double>(intervalMs) * fraction));
    candidates.push_back(
        {.height = targetHeight, .kind = rising ? TideHitKind::rising : TideHitKind::falling, .time = time});
  }
  return candidates;
}

std::vector<DateTime> sunEventAnchors(SkyEvent event, const DateTime& from, const DateTime& to, double latitude,
                                      double longitude) {
  std::vector<DateTime> anchors;
  const DateTime firstUtc = from.toUtc();
  const DateTime lastUtc = to.toUtc();
  // The day after the last date, as an exclusive stop. Here and in the loop DateTime::utc has to
  // carry a day past the month's end, such as 31 + 1, into the next month.
  const DateTime stop = DateTime::utc(lastUtc.year(), lastUtc.month(), lastUtc.day() + 1);
  const double clamped = std::clamp(latitude, -kMaxSunLatitude, kMaxSunLatitude);
  for (DateTime day = DateTime::utc(firstUtc.year(), firstUtc.month(), firstUtc.day()); day.isBefore(stop);
       day = DateTime::utc(day.year(), day.month(), day.day() + 1)) {
    const double julianDay =
        astro::julianDayForDateTime(static_cast<int>(day.year()), day.month(), day.day());
    // The sign flips because these functions are given longitude positive to the west, while the
    // place has it positive to the east.
    const std::optional<DateTime> sunrise =
        instantOfMinutes(day, astro::sky::sunriseUtcMinutes(julianDay, clamped, -longitude));
    const std::optional<DateTime> sunset =
        instantOfMinutes(day, astro::sky::sunsetUtcMinutes(julianDay, clamped, -longitude));
    switch (event) {
      case SkyEvent::golden:
        if (sunrise) anchors.push_back(*sunrise);
        if (sunset) anchors.push_back(*sunset);
        break;
      case SkyEvent::blue:
        if (sunrise) anchors.push_back(*sunrise - kBlueHourOffset);
        if (sunset) anchors.push_back(*sunset + kBlueHourOffset);
        break;
      case SkyEvent::day:
        if (sunrise && sunset) {
          const std::int64_t middle = (sunrise->millisecondsSinceEpoch() + sunset->millisecondsSinceEpoch()) / 2;
          anchors.push_back(DateTime::fromMillisecondsSinceEpoch(middle, true));
        }
        break;
      case SkyEvent::night:
        if (sunset) anchors.push_back(*sunset + kNightAfterSunset);
        break;
      case SkyEvent::sunrise:
        if (sunrise) anchors.push_back(*sunrise);
        break;
      case SkyEvent::sunset:
        if (sunset) anchors.push_back(*sunset);
        break;
      default:
        break;
    }
  }
  return anchors;
}

// Samples the Moon's altitude along the series, keeps the sample times that meet the event, then
// reduces each run of neighbouring kept times to its middle one.
std::vector<DateTime> moonEventAnchors(SkyEvent event, const std::vector<TidePoint>& series, double latitude,
                                       double longitude) {
  std::vector<DateTime> anchors;
  if (series.empty()) return anchors;
  // Rounds up to stay within 700 samples: 8,760 points give (8760 + 699) / 700 = 13, hence 674
  // samples.
  const std::size_t step =
      std::clamp<std::size_t>((series.size() + kMoonSamples - 1) / kMoonSamples, 1, std::size_t{1} << 20);
  std::vector<DateTime> kept;
  std::optional<double> previous;
  for (std::size_t i = 0; i < series.size(); i += step) {
    const DateTime t = series[i].time.toUtc();
    // The Moon alone, as computeMoonSkyState gives it, without the Sun and the phase.
    const double m = astro::moonAltAzAtCivilTime(latitude, longitude, static_cast<int>(t.year()), t.month(), t.day(),
                                                 t.hour(), t.minute(), t.second(), 0, 0)
                         .altitude;
    // Compared with the sample before, whether or not that one was kept. The first sample has none
    // and counts as rising; an unchanged altitude counts as setting.
    const bool rising = !previous || *previous < m;
    bool keep = false;
    switch (event) {
      case SkyEvent::moonrise: keep = m >= -4 && m <= 6 && rising; break;
      case SkyEvent::moonset: keep = m >= -4 && m <= 6 && !rising; break;
      case SkyEvent::moonUp: keep = m > 0; break;
      case SkyEvent::moonDown: keep = m < 0; break;
      default: break;
    }
    if (keep) kept.push_back(series[i].time);
    previous = m;
  }
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const bool runEnds = i + 1 == kept.size() || kept[i + 1].difference(kept[i]).inHours() > kMoonRunGapHours;
    if (!runEnds) continue;
    // A run of even length gives the earlier of its two middles: indices 4 to 7 give (4 + 7) / 2 =
    // 5.
    anchors.push_back(kept[(runStart + i) / 2]);
    runStart = i + 1;
  }
  return anchors;
}

std::optional<double> tideHeightAt(const std::vector<TidePoint>& series, const DateTime& time) {
  if (series.empty()) return std::nullopt;
  if (!time.isAfter(series.front().time)) return series.front().height;
  if (!time.isBefore(series.back().time)) return series.back().height;
  // Stops at the first sample at or after `time`; the one before it is earlier, as the front was
  // dealt with above. Between 1.0 at 12:00 and 1.6 at 12:06, the time 12:02 has share 1/3 and
  // height 1.2.
  for (std::size_t i = 1; i < series.size(); ++i) {
    if (time.isAfter(series[i].time)) continue;
    const TidePoint& before = series[i - 1];
    const TidePoint& after = series[i];
    const std::int64_t total = after.time.difference(before.time).inMilliseconds();
    if (total == 0) return after.height;
    const double share = static_cast<double>(time.difference(before.time).inMilliseconds()) / static_cast<double>(total);
    return before.height + (after.height - before.height) * share;
  }
  return series.back().height;
}

std::pair<double, double> sunMoonAltitudes(const DateTime& time, double latitude, double longitude) {
  const DateTime t = time.toUtc();
  const astro::MoonSkyState state = astro::computeMoonSkyState(
      latitude, longitude, static_cast<int>(t.year()), t.month(), t.day(), t.hour(), t.minute(), t.second(), 0, 0);
  return {state.altitude, state.sun.altitude};
}

// The bands include both ends, while day, night, up and down are strict. Bands overlap: a Sun at
// -5 passes golden as well as blue. An event whose altitude is NaN fails, as comparisons with NaN
// are false.
bool skyEventMomentPasses(SkyEvent event, double s, double m, double ds, double dm) {
  switch (event) {
    case SkyEvent::any: return true;
    case SkyEvent::golden: return s >= -6 && s <= 6;
    case SkyEvent::blue: return s >= -8 && s <= -4;
    case SkyEvent::day: return s > 0;
    case SkyEvent::night: return s < -12;
    case SkyEvent::sunrise: return s >= -6 && s <= 6 && ds > 0;
    case SkyEvent::sunset: return s >= -6 && s <= 6 && ds < 0;
    case SkyEvent::moonrise: return m >= -4 && m <= 6 && dm > 0;
    case SkyEvent::moonset: return m >= -4 && m <= 6 && dm < 0;
    case SkyEvent::moonUp: return m > 0;
    case SkyEvent::moonDown: return m < 0;
  }
  return false;
}

std::vector<TideSearchHit> fillHitAltitudes(std::vector<TideSearchHit> hits, double latitude, double longitude) {
  for (TideSearchHit& hit : hits) {
    if (!std::isnan(hit.sunAltitude)) continue;
    const auto [moon, sun] = sunMoonAltitudes(hit.time, latitude, longitude);
    hit.sunAltitude = sun;
    hit.moonAltitude = moon;
  }
  return hits;
}

DateTime startOfLocalDay(const DateTime& instant) {
  const DateTime local = instant.toLocal();
  return DateTime::local(local.year(), local.month(), local.day());
}

// The hours are added first and the result is cut to its date: with no clock change between, 1 May
// 15:00 and 2 days give 3 May 00:00.
DateTime localDayStartAfter(const DateTime& instant, int days) {
  return startOfLocalDay(instant + Duration::hours(24LL * days));
}

}  // namespace orvane::weather
