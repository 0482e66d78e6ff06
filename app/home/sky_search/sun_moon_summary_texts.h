#pragma once

#include <string>
#include <vector>

#include "common/format/format_context.h"
#include "home/sky_search/core/sky_search_target.h"
#include "home/sky_search/sun_moon_day_summary.h"

namespace orvane::home {

// The texts of one sky-search row for its Sun-and-Moon snapshot, in the
// view's formats: for the Sun its altitude and azimuth; for the Moon and the
// sky the Moon's altitude, azimuth and lit percent ("42%"), then the Sun's
// altitude.
std::vector<std::string> sunMoonSummaryTexts(const common::FormatContext& context, SkySearchTarget target,
                                             const SunMoonDaySummary& summary);

}  // namespace orvane::home
