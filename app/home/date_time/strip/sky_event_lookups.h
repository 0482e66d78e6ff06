#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

#include "base/wall_clock.h"
#include "planning/sky_events/core/day_row.h"
#include "planning/sky_events/sky_event_builder.h"

namespace orvane::home {

// The keys of a day's rows in row order (an interval's opening, then its closing key).
std::vector<planning::SkyEventKey> dayListKeys(const std::vector<planning::DayRow>& rows);

// Of the keys, the one of any kind whose time lies within 1 s of `t` (a
// difference below 1,000,001 µs), the closest, the first of equals; none
// when there is none.
std::optional<planning::SkyEventKey> keyAtTime(const std::vector<planning::SkyEventKey>& keys,
                                               const base::WallClock& t);

// Of the keys, the one with `key`'s kind and closing flag whose time of day
// (whole seconds) is closest to `key`'s, the first of equals; none when
// there is none.
std::optional<planning::SkyEventKey> sameKeyOnDay(const std::vector<planning::SkyEventKey>& keys,
                                                  const planning::SkyEventKey& key);

// keyAtTime over the day lists of t's day.
QCoro::Task<std::optional<planning::SkyEventKey>> eventAtTime(planning::SkyEventBuilder builder,
                                                              base::WallClock t);
// sameKeyOnDay over the day lists of t's day.
QCoro::Task<std::optional<planning::SkyEventKey>> sameEventOnDay(planning::SkyEventBuilder builder,
                                                                 planning::SkyEventKey key, base::WallClock t);

}  // namespace orvane::home
