/*
 * Finds the sky event that a time stands on, and its counterpart on another day. Both coroutines
 * wait for the rows of one day, flatten them into a list of keys and pass that list to a plain
 * search. One search compares full wall-clock times within a tolerance, the other only the time of
 * day among keys of the same kind and closing flag.
 */
#include "home/date_time/strip/sky_event_lookups.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace orvane::home {

std::vector<planning::SkyEventKey> dayListKeys(const std::vector<planning::DayRow>& rows) {
  std::vector<planning::SkyEventKey> keys;
  for (const planning::DayRow& row : rows) {
    for (const planning::SkyEventKey& key : planning::dayRowKeys(row)) keys.push_back(key);
  }
  return keys;
}

std::optional<planning::SkyEventKey> keyAtTime(const std::vector<planning::SkyEventKey>& keys,
                                               const base::WallClock& t) {
  // Both wall clocks are turned into microseconds in the same way, so the difference is one of
  // clock readings and needs no zone.
  const std::int64_t target = t.asUtcMicroseconds();
  std::optional<planning::SkyEventKey> best;
  std::int64_t bestDifference = std::numeric_limits<std::int64_t>::max();
  for (const planning::SkyEventKey& key : keys) {
    const std::int64_t difference = std::llabs(key.time.asUtcMicroseconds() - target);
    // The strict comparison with the best so far keeps the earlier key when two are equally close,
    // such as 0.4 s before and 0.4 s after.
    if (difference < 1'000'001 && difference < bestDifference) {
      best = key;
      bestDifference = difference;
    }
  }
  return best;
}

namespace {

std::int64_t secondOfDay(const base::WallClock& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

}  // namespace

std::optional<planning::SkyEventKey> sameKeyOnDay(const std::vector<planning::SkyEventKey>& keys,
                                                  const planning::SkyEventKey& key) {
  const std::int64_t target = secondOfDay(key.time);
  std::optional<planning::SkyEventKey> best;
  std::int64_t bestDifference = std::numeric_limits<std::int64_t>::max();
  for (const planning::SkyEventKey& candidate : keys) {
    if (candidate.kind != key.kind || candidate.closing != key.closing) continue;
    // The distance does not wrap at midnight: 23:59:50 and 00:00:10 are 86,380 s apart here, not
    // 20 s.
    const std::int64_t difference = std::llabs(secondOfDay(candidate.time) - target);
    if (difference < bestDifference) {
      best = candidate;
      bestDifference = difference;
    }
  }
  return best;
}

namespace {

planning::DayRowDate dayOf(const base::WallClock& t) {
  // The date is read back from the same microsecond count that keyAtTime() compares, so the day
  // searched and the time searched for agree.
  const base::DateTime normalised = base::DateTime::fromMicrosecondsSinceEpoch(t.asUtcMicroseconds(), true);
  return {normalised.year(), normalised.month(), normalised.day()};
}

}  // namespace

// Both parameters are taken by value, so the coroutine owns them across the wait.
QCoro::Task<std::optional<planning::SkyEventKey>> eventAtTime(planning::SkyEventBuilder builder,
                                                              base::WallClock t) {
  const std::vector<planning::DayRow> rows = co_await planning::skyEventBuilderDayRows(builder, dayOf(t));
  co_return keyAtTime(dayListKeys(rows), t);
}

QCoro::Task<std::optional<planning::SkyEventKey>> sameEventOnDay(planning::SkyEventBuilder builder,
                                                                 planning::SkyEventKey key, base::WallClock t) {
  // Only the day comes from `t`; kind, closing flag and time of day come from `key`.
  const std::vector<planning::DayRow> rows = co_await planning::skyEventBuilderDayRows(builder, dayOf(t));
  co_return sameKeyOnDay(dayListKeys(rows), key);
}

}  // namespace orvane::home
