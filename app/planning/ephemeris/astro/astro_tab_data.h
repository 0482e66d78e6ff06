#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/date_time.h"
#include "planning/ephemeris/astro/core/astro_tab_summaries.h"
#include "planning/ephemeris/astro/ports.h"

namespace orvane::planning {

// The next major meteor-shower peak after now, from the built-in table.
std::optional<MeteorPeak> nextMajorMeteorPeakAfter(const base::DateTime& now);

// The next eclipse after now, searched once a day (process-wide cache) over
// the astronomy engine's lunar and global solar eclipses of the next ten years.
std::optional<NextEclipseEntry> nextEclipseAfter(const base::DateTime& now);

// The comet tile's state of one Astro tab.
struct AstroTabState {
  std::optional<CometOfTheMoment> cometOfTheMoment;
  bool cometsLoading = false;
  std::optional<base::DateTime> cometsLoadedAt;
};

// Loads the comet of the moment unless a load runs or the last one ended
// less than an hour before now; a failed or missing source gives no comet
// for the next hour too. The result is applied only while the state still
// exists (the tab is shown), and `changed` called when it gives another comet.
void loadCometOfTheMoment(const std::shared_ptr<AstroTabState>& state, const base::DateTime& now,
                          std::function<void()> changed = {});

}  // namespace orvane::planning
