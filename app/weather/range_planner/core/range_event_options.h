#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "astronomy/sky/sky_event_type.h"
#include "base/date_time.h"

namespace orvane::weather {

using astro::sky::EventType;

// One Sun or Moon event a window end can be tied to.
struct RangeEventOption {
  base::DateTime time;  // local, to the millisecond
  EventType type = EventType::None;
  friend bool operator==(const RangeEventOption&, const RangeEventOption&) = default;
};

// Where an offered event's day fraction is read: the Sun's 14 crossings of a
// day (morning −18°, −12°, blue low, −6°, blue high, rise, golden high, then
// the evening ones in reverse) or the Moon's rise and set.
struct RangeEventSource {
  EventType type;
  bool moon;
  std::size_t index;
};

// The events offered, in the order they are appended. The nautical and
// lower blue-hour crossings are left out: they are not window ends users ask
// for.
inline constexpr std::array<RangeEventSource, 12> kRangeEventSources{{
    {EventType::AstronomicalRise, false, 0},
    {EventType::CivilRise, false, 3},
    {EventType::BlueRise, false, 4},
    {EventType::Sunrise, false, 5},
    {EventType::GoldenRise, false, 6},
    {EventType::GoldenSet, false, 7},
    {EventType::Sunset, false, 8},
    {EventType::BlueSet, false, 9},
    {EventType::CivilSet, false, 10},
    {EventType::AstronomicalSet, false, 13},
    {EventType::Moonrise, true, 0},
    {EventType::Moonset, true, 1},
}};

// Appends the day's options in table order: each source value that exists
// and is 0 or more (a negative one: the event does not happen that day),
// placed by `timeAt` (the day's midnight plus the fraction of a day).
void addDayEvents(std::vector<RangeEventOption>& options, const std::vector<double>& sunFractions,
                  const std::vector<double>& moonFractions, const std::function<base::DateTime(double)>& timeAt);

// The evening's options with the next day's morning ones (local hour before
// 12) when given, sorted by time.
std::vector<RangeEventOption> mergeRangeEvents(std::vector<RangeEventOption> day,
                                               const std::vector<RangeEventOption>& nextDay);

}  // namespace orvane::weather
