#pragma once

#include "base/date_time.h"
#include "planning/comets_meteors/core/comet_entry.h"

namespace orvane::planning {

// The months a comet's light-curve chart shows when its page opens.
struct CometChartWindow {
  base::DateTime start;
  base::DateTime end;
};

// Around the comet's peak when it comes within 550 days, else its perihelion
// when within 220 days either side, else now: from 45 days before the
// earlier of that anchor and now to 60 days after the later, widened to the
// anchor ± 90 days when that spans fewer than 150 whole days.
CometChartWindow cometChartWindow(const CometEntry& comet, const base::DateTime& now);

}  // namespace orvane::planning
