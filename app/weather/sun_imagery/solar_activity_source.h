#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <vector>

#include "base/duration.h"
#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "weather/sun_imagery/core/active_regions.h"
#include "weather/sun_imagery/core/solar_flare.h"
#include "weather/sun_imagery/core/solar_summary.h"

namespace orvane::weather {

// The Sun's activity from the SWPC JSON service, through the card response
// cache (kind "sun"): the network is asked on every call and the last stored
// answer stands in, marked fromCache, when the service fails (429, 5xx) or
// cannot be reached. None of these throws.

// Time limit of each product of the summary line.
inline constexpr std::chrono::milliseconds kSolarSummaryTimeout{12000};

// The regions of the latest observation day (parseActiveRegions).
QCoro::Task<common::SourceResult<common::Fetched<std::vector<ActiveRegion>>>> fetchActiveRegions();

// The summary line from three products asked at once (latest X-ray classes,
// planetary K index, 10.7 cm flux). A product that does not read is not kept
// and its stored answer stands in for it. A product that fails leaves its
// fields none; only when every field is none does the summary fail, with an
// error whose outcome is that of the product that failed first (unknown when
// none failed). From the cache when any product was; no fetchedAt.
QCoro::Task<common::SourceResult<common::Fetched<SolarSummary>>> fetchSolarSummary();

// The combined flare odds of the latest day's regions (parseRegionFlareOdds),
// from a request of its own.
QCoro::Task<common::SourceResult<common::Fetched<RegionFlareOdds>>> fetchRegionFlareOdds();

// The X-ray flare events of the last `window` (parseFlareEvents).
QCoro::Task<common::SourceResult<common::Fetched<std::vector<SolarFlare>>>> fetchFlareEvents(base::Duration window);

}  // namespace orvane::weather
