#pragma once

#include <optional>
#include <string>

#include "astronomy/sky/yallop_crescent_visibility.h"
#include "base/calendar_date.h"

namespace orvane::weather {

// The display zone that the memo key carries: its name and fixed offset in
// minutes, each absent when not set.
struct CrescentZoneKey {
  std::optional<std::string> zoneName{};
  std::optional<int> fixedOffsetMinutes{};
};

// The memo key of a question: the day and place key of the crescent cache
// ("2025-3-1|21.42|39.83|Asia/Riyadh|null"), "|" and the lit-fraction limit
// with two decimals.
std::string crescentVisibilityKey(const base::CalendarDate& date, double latitude, double longitude,
                                  const CrescentZoneKey& zone, double maxLitFraction);

// Yallop's crescent visibility on a local date (the device's zone) at a
// place: none when the Moon is lit more than maxLitFraction at local noon,
// when a rise or set is missing within a day or comes in the wrong order, or
// when the engine fails. An evening (waxing) crescent is judged between the
// sunset and the moonset after noon, a morning one between the moonrise and
// the sunrise after midnight, at four ninths of the lag. Answers, none
// included, are remembered for the life of the process; safe from any thread.
std::optional<astro::sky::CrescentVisibility> yallopCrescentVisibility(const base::CalendarDate& date,
                                                                       double latitude, double longitude,
                                                                       const CrescentZoneKey& zone,
                                                                       double maxLitFraction = 0.1);

// The computation behind it, without the memo.
std::optional<astro::sky::CrescentVisibility> computeCrescentVisibility(const base::CalendarDate& date,
                                                                        double latitude, double longitude,
                                                                        double maxLitFraction);

}  // namespace orvane::weather
