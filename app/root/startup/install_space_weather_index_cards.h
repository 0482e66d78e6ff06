#pragma once

namespace orvane::root {

// Gives the front page's entries "dst_index", "hp30_nowcast", "noaa_scales"
// and "swpc_alerts" their pages: the Dst, Hp30, NOAA scales and SWPC alerts
// cards.
void installSpaceWeatherIndexCards();

}  // namespace orvane::root
