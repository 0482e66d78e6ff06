/*
 * Works out when the Sun or Moon is above the horizon, in the wall-clock time of a point forecast.
 * Altitudes come from the forecast rows, rise and set times from the astronomy engine.
 * nextBodyEvent joins the two clocks: it turns the wall-clock start into UTC, runs the search and
 * turns the result back. The span functions take the search as a parameter, and their overloads
 * with coordinates pass in one built on nextBodyEvent. No state is kept between calls.
 */
#include "weather/forecast/core/above_horizon_spans.h"

#include <stdexcept>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/rise_set_search.h"

namespace orvane::weather {

namespace {

using base::DateTime;
using base::Duration;

// Near the poles a body can stay up or down for days, so a search may well run out without an
// event.
constexpr double kEventSearchDays = 4;

// The date-time's calendar fields read as a UTC reading.
DateTime fieldsAsUtc(const DateTime& t) {
  return DateTime::utc(t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second(), t.millisecond(),
                       t.microsecond());
}

// Reading the local fields as UTC makes the difference the zone offset: a row with localTime 14:00
// and time 12:00 UTC gives two hours, 7,200,000,000 microseconds.
std::int64_t offsetMicros(const ForecastHour& row) {
  return fieldsAsUtc(row.localTime).microsecondsSinceEpoch() - row.time.microsecondsSinceEpoch();
}

double altitudeOf(const ForecastHour& row, SkyBody body) {
  return body == SkyBody::sun ? row.sunAltitude : row.moonAltitude;
}

// The returned function refers to the forecast without copying it and must not outlive it. The
// overloads below use it within a single call.
BodyEventSearch engineSearch(const PointForecast& forecast, double latitude, double longitude) {
  return [&forecast, latitude, longitude](SkyBody body, RiseSet direction, const DateTime& wallStart) {
    return nextBodyEvent(forecast, body, direction, wallStart, latitude, longitude);
  };
}

}  // namespace

const ForecastHour& closestForecastRow(const PointForecast& forecast, const DateTime& wallTime) {
  const ForecastHour* best = &forecast.hours.front();
  // A negative value means no row has been measured yet. The strict comparison below keeps the
  // first of two equal gaps, so 12:30 between rows at 12:00 and 13:00 picks 12:00.
  std::int64_t bestGap = -1;
  for (const ForecastHour& row : forecast.hours) {
    std::int64_t gap = row.localTime.microsecondsSinceEpoch() - wallTime.microsecondsSinceEpoch();
    if (gap < 0) gap = -gap;
    if (bestGap < 0 || gap < bestGap) {
      best = &row;
      bestGap = gap;
    }
  }
  return *best;
}

DateTime wallTimeToUtc(const PointForecast& forecast, const DateTime& wallTime) {
  // Taking the nearest row follows an offset change inside the forecast. With an offset of two
  // hours, 14:30 on the wall becomes 12:30 UTC.
  const std::int64_t offset = offsetMicros(closestForecastRow(forecast, wallTime));
  return DateTime::fromMicrosecondsSinceEpoch(fieldsAsUtc(wallTime).microsecondsSinceEpoch() - offset, true);
}

DateTime utcToWallTime(const PointForecast& forecast, const DateTime& utc) {
  // The forecast must have rows here too; nextBodyEvent checks that before it calls.
  const ForecastHour& first = forecast.hours.front();
  const DateTime shifted =
      DateTime::fromMicrosecondsSinceEpoch(utc.microsecondsSinceEpoch() + offsetMicros(first), true);
  // The result has to be of the same kind, UTC or local, as the rows' localTime, or comparing the
  // two would be off by the machine's own zone offset.
  const auto build = first.localTime.isUtc() ? DateTime::utc : DateTime::local;
  return build(shifted.year(), shifted.month(), shifted.day(), shifted.hour(), shifted.minute(), shifted.second(),
               shifted.millisecond(), shifted.microsecond());
}

std::optional<double> bodyAltitudeAt(const PointForecast& forecast, SkyBody body, const DateTime& wallTime) {
  const auto& rows = forecast.hours;
  if (rows.empty()) return std::nullopt;
  // The two end checks come first, so the loop deals with times strictly between the first and the
  // last row.
  if (!wallTime.isAfter(rows.front().localTime)) return altitudeOf(rows.front(), body);
  if (!wallTime.isBefore(rows.back().localTime)) return altitudeOf(rows.back(), body);
  for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
    const ForecastHour& a = rows[j];
    const ForecastHour& b = rows[j + 1];
    if (a.localTime.isAfter(wallTime) || b.localTime.isBefore(wallTime)) continue;
    const std::int64_t span = b.localTime.millisecondsSinceEpoch() - a.localTime.millisecondsSinceEpoch();
    // Rows sharing one millisecond leave nothing to interpolate; the first one's altitude is taken
    // and a division by zero avoided.
    if (span <= 0) return altitudeOf(a, body);
    const auto into = static_cast<double>(wallTime.millisecondsSinceEpoch() - a.localTime.millisecondsSinceEpoch());
    // With −2° at 06:00 and 4° at 07:00, 06:30 gives −2 + 0.5 × 6 = 1°.
    return altitudeOf(a, body) + into / static_cast<double>(span) * (altitudeOf(b, body) - altitudeOf(a, body));
  }
  return std::nullopt;
}

std::optional<DateTime> nextBodyEvent(const PointForecast& forecast, SkyBody body, RiseSet direction,
                                      const DateTime& wallStart, double latitude, double longitude) {
  // The conversions below read the first row, so an empty forecast has to leave here.
  if (forecast.hours.empty()) return std::nullopt;
  try {
    const DateTime start = wallTimeToUtc(forecast, wallStart);
    const auto found = astro::searchRiseSet(body == SkyBody::sun ? astro::Body::Sun : astro::Body::Moon,
                                            astro::Observer{latitude, longitude, 0},
                                            direction == RiseSet::rise ? astro::Direction::Rise : astro::Direction::Set,
                                            astro::astroTimeFromEpochMillis(start.millisecondsSinceEpoch()),
                                            kEventSearchDays);
    if (!found) return std::nullopt;
    return utcToWallTime(forecast, DateTime::fromMillisecondsSinceEpoch(astro::astroTimeToEpochMillis(*found), true));
  } catch (const std::invalid_argument&) {
    // A place or time the engine cannot search: the card shows no event.
    return std::nullopt;
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

std::optional<DateTime> nextSunEventWithin(const BodyEventSearch& search, RiseSet direction, const DateTime& dayStart,
                                           const DateTime& dayEnd) {
  // Starting a minute early keeps an event right at dayStart inside the searched stretch. Whatever
  // falls before dayStart is dropped by the next check, and an event at dayEnd counts for the
  // following day.
  const auto event = search(SkyBody::sun, direction, dayStart - Duration::minutes(1));
  if (event && !event->isBefore(dayStart) && event->isBefore(dayEnd)) return event;
  return std::nullopt;
}

AboveHorizonSpan sunAboveHorizonToday(const PointForecast& forecast, const DateTime& today,
                                      const BodyEventSearch& search) {
  const auto build = today.isUtc() ? DateTime::utc : DateTime::local;
  const DateTime dayStart = build(today.year(), today.month(), today.day(), 0, 0, 0, 0, 0);
  const DateTime dayEnd = dayStart + Duration::hours(24);
  const auto rise = nextSunEventWithin(search, RiseSet::rise, dayStart, dayEnd);
  const auto set = nextSunEventWithin(search, RiseSet::set, dayStart, dayEnd);
  // Without a rise or set the Sun stays on one side of the horizon, so its altitude at 12:00
  // decides for the whole day. An unknown altitude or exactly 0° counts as down.
  if (!rise && !set) {
    const auto noon = bodyAltitudeAt(forecast, SkyBody::sun, dayStart + Duration::hours(12));
    if (!noon || !(*noon > 0)) return kEmptyAboveHorizonSpan;
    return {dayStart, dayEnd};
  }
  // A set without a rise means the Sun was already up at midnight; a rise without a set means it
  // stays up until the day ends.
  if (!rise) return {dayStart, set};
  if (!set) return {rise, dayEnd};
  if (rise->isBefore(*set)) return {rise, set};
  // Up at midnight, sets, and rises again before the next midnight.
  const auto atMidnight = bodyAltitudeAt(forecast, SkyBody::sun, dayStart);
  if (atMidnight && *atMidnight > 0) return {dayStart, set};
  return {rise, dayEnd};
}

AboveHorizonSpan sunAboveHorizonToday(const PointForecast& forecast, const DateTime& today, double latitude,
                                      double longitude) {
  return sunAboveHorizonToday(forecast, today, engineSearch(forecast, latitude, longitude));
}

// Hops from rise to rise, starting 72 hours back, and keeps the last one not after now. For now =
// Wednesday 20:00, rises on Monday 17:00, Tuesday 17:50 and Wednesday 18:40 are passed in turn;
// the next, on Thursday, ends the loop and Wednesday 18:40 is returned.
std::optional<DateTime> latestMoonriseBefore(const DateTime& now, const BodyEventSearch& search) {
  DateTime t = now - Duration::hours(72);
  std::optional<DateTime> last;
  while (t.isBefore(now)) {
    const auto rise = search(SkyBody::moon, RiseSet::rise, t);
    if (!rise || rise->isAfter(now)) break;
    last = rise;
    // Always moves on, so a search answering at or before t cannot loop.
    const DateTime next = *rise + Duration::minutes(1);
    t = next.isAfter(t) ? next : t + Duration::minutes(1);
  }
  return last;
}

AboveHorizonSpan moonAboveHorizonSpan(const PointForecast& forecast, const DateTime& now, const DateTime& horizonEnd,
                                      const BodyEventSearch& search) {
  const auto altitude = bodyAltitudeAt(forecast, SkyBody::moon, now);
  DateTime start = now;
  DateTime setSearchFrom = now;
  // An unknown altitude is treated like a Moon that is down, which leads to the search for its
  // next rise.
  if (altitude && *altitude > 0) {
    // A Moon that has been up for longer than the 72 hours looked back has no rise to report, so
    // its span starts at now.
    start = latestMoonriseBefore(now, search).value_or(now);
  } else {
    const auto rise = search(SkyBody::moon, RiseSet::rise, now);
    if (!rise || rise->isAfter(horizonEnd)) return kEmptyAboveHorizonSpan;
    start = *rise;
    // The search for the set begins just after this rise, so that the set found closes this span
    // and not an earlier one.
    setSearchFrom = *rise + Duration::minutes(1);
  }
  // Without a set the span runs to the horizon end, and a later set is cut there: a rise at 22:00
  // and a set at 09:00 with a horizon end of 06:00 give 22:00 to 06:00.
  const DateTime set = search(SkyBody::moon, RiseSet::set, setSearchFrom).value_or(horizonEnd);
  return {start, set.isAfter(horizonEnd) ? horizonEnd : set};
}

AboveHorizonSpan moonAboveHorizonSpan(const PointForecast& forecast, const DateTime& now, const DateTime& horizonEnd,
                                      double latitude, double longitude) {
  return moonAboveHorizonSpan(forecast, now, horizonEnd, engineSearch(forecast, latitude, longitude));
}

}  // namespace orvane::weather
