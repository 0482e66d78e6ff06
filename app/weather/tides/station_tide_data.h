#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

#include "base/date_time.h"
#include "weather/tides/tide_service.h"

namespace orvane::weather {

// A station's tide data from the service of its provider: the span from one
// day before `from` (or now) to `days` days after it. Failures come back as
// the result's error, never as an exception.
TideDataFetch fetchStationTides(TideStation station, std::optional<base::DateTime> from = std::nullopt, int days = 15);

// The highest and lowest water of a station over a year, metres.
struct TideHeightRange {
  double highest = 0;
  double lowest = 0;
  friend bool operator==(const TideHeightRange&, const TideHeightRange&) = default;
};

// The station's range over the coming year, kept for the run once found;
// none when it cannot be found (asked again at the next call).
QCoro::Task<std::optional<TideHeightRange>> stationHeightRange(TideStation station);

// Forgets the kept ranges (tests).
void resetStationHeightRangesForTesting();

}  // namespace orvane::weather
