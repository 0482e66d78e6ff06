#pragma once

#include <qcoro/qcorotask.h>

#include <array>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "platform/core/value_notifier.h"
#include "weather/space_weather/core/timed_series.h"

namespace orvane::weather {

// The spans the Dst and Hp30 charts show, app-wide: created with 7 days (Dst)
// and 3 days (Hp30), kept for the life of the process and never stored. The
// cards always fetch the whole product; the span only chooses what shows.
platform::ValueNotifier<base::Duration>& dstRangeWindow();
platform::ValueNotifier<base::Duration>& hp30RangeWindow();

// The spans the range sheet offers: 1, 3, 7 and 30 days.
inline const std::array<base::Duration, 4> kIndexRangeChoices{base::Duration::days(1), base::Duration::days(3),
                                                              base::Duration::days(7), base::Duration::days(30)};

// The GFZ request of the Hp30 index for the 31 days up to the next full UTC
// hour after `now`, on the GFZ service's address.
std::string hp30RequestUrl(const base::DateTime& now);

// The Kyoto Dst series from SWPC ("/products/kyoto-dst.json") and the Hp30
// series from GFZ, through sunFetchJson ("space_weather"). Never throw.
QCoro::Task<common::SourceResult<common::Fetched<std::vector<TimedValue>>>> fetchDstSeries();
QCoro::Task<common::SourceResult<common::Fetched<std::vector<TimedValue>>>> fetchHp30Series(
    base::DateTime now = base::DateTime::now());

}  // namespace orvane::weather
