/*
 * Picks the dates a light-curve chart opens with, from an anchor that is the peak, the perihelion
 * or now, in that order of preference.
 */
#include "planning/comets_meteors/core/comet_chart_window.h"

#include <algorithm>
#include <cstdlib>

namespace orvane::planning {

CometChartWindow cometChartWindow(const CometEntry& comet, const base::DateTime& now) {
  base::DateTime anchor = now;
  const auto daysFromNow = [&now](const base::DateTime& t) { return t.difference(now).inDays(); };
  if (comet.peakDate && daysFromNow(*comet.peakDate) >= 0 && daysFromNow(*comet.peakDate) <= 550) {
    anchor = *comet.peakDate;
  } else if (comet.perihelionDate && std::abs(daysFromNow(*comet.perihelionDate)) <= 220) {
    anchor = *comet.perihelionDate;
  }
  CometChartWindow window{std::min(anchor, now) - base::Duration::days(45),
                          std::max(anchor, now) + base::Duration::days(60)};
  // An anchor at now spans only 45 + 60 = 105 days and is widened to 180. A peak 45 days ahead
  // spans exactly 150 and stays.
  if (window.end.difference(window.start).inDays() < 150) {
    window = {anchor - base::Duration::days(90), anchor + base::Duration::days(90)};
  }
  return window;
}

}  // namespace orvane::planning
