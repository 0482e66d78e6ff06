#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <vector>

#include "base/duration.h"
#include "weather/sun_imagery/core/goes_xray_products.h"

namespace orvane::weather {

// Time limit of the GOES flare list request.
inline constexpr std::chrono::milliseconds kGoesFlaresTimeout{15000};

// The GOES long-channel X-ray flux of the last `window`, oldest first, from
// the SWPC product that covers it, through the card response cache (kind
// "sun"). An answer without samples of the window is not kept: the stored one
// stands in for it. Never fails: any failure gives an empty list, an
// exception the log line "xray flux fetch failed: ...".
QCoro::Task<std::vector<XrayFluxSample>> fetchXrayFlux(base::Duration window);

// The GOES flares of the 7-day list peaking in the last `window`, in the
// list's order; straight from the network, no cache. Never fails: a bad
// status or shape gives an empty list, an exception also the log line
// "flares fetch failed: ...".
QCoro::Task<std::vector<SolarFlare>> fetchRecentFlares(base::Duration window);

}  // namespace orvane::weather
