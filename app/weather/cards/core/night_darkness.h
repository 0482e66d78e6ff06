#pragma once

#include <vector>

#include "base/calendar_date.h"
#include "weather/cards/core/day_card_data.h"

namespace orvane::weather {

// Rating thresholds, minutes: the moonless darkness and the core in a dark sky.
inline const std::vector<int> kMoonlessThresholds{30, 120, 240};
inline const std::vector<int> kCoreThresholds{20, 90, 180};

// The darkness of every night of the request, keyed by the date of its
// evening, for an observer at height 0: the Sun's -18 degree crossings after
// local noon bound the night (without them the 24 hours from noon are
// scanned and only samples with the Sun below -18 degrees count), walked in
// 10-minute samples. Pure; runs in a background worker.
DayCardDataMap computeNightDarkness(const DayCardRangeRequest& request);
// One night of it.
NightDarknessData computeNightOf(const base::CalendarDate& date, double latitude, double longitude);

// Whether a dark sample counts for the core: the core up, and the Moon down
// or at most 2.5 % lit.
bool coreSampleCounts(double coreAltitude, bool moonDown, double moonIllumination);

// How many thresholds are at or below the value.
int countThresholdsReached(int value, const std::vector<int>& thresholds);

}  // namespace orvane::weather
