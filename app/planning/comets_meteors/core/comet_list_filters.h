#pragma once

#include <vector>

#include "base/date_time.h"
#include "planning/comets_meteors/core/comet_entry.h"

namespace orvane::planning {

// The two sections of the comet list for a magnitude limit.

// Its current magnitude is known and below the limit.
bool isCometBrightNow(const CometEntry& comet, double magnitudeLimit);

// Not bright now, but its peak magnitude is below the limit on a known peak
// date 0 to 550 whole days (truncated) after `now`.
bool isUpcomingBrightComet(const CometEntry& comet, const base::DateTime& now, double magnitudeLimit);

// The comets bright now, brightest first (an unknown magnitude counts as 99).
std::vector<CometEntry> brightNowComets(const std::vector<CometEntry>& comets, double magnitudeLimit);

// The upcoming comets, soonest peak first (an unknown date counts as the
// start of 9999).
std::vector<CometEntry> upcomingComets(const std::vector<CometEntry>& comets, double magnitudeLimit,
                                       const base::DateTime& now);

// The magnitude limits a user can choose, and the one a card opens with.
inline constexpr double kCometMagnitudeLimits[] = {8, 10, 12, 14};
inline constexpr double kDefaultCometMagnitudeLimit = 12;

}  // namespace orvane::planning
