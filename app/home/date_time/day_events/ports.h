#pragma once

#include <functional>
#include <optional>

#include "common/state/core/port_registry.h"
#include "home/date_time/day_events/followed_sky_target.h"

namespace orvane::home {

// The selections of the ephemeris tools, for the object the date-time panel
// follows. Empty: nothing is followed.
struct DatePanelSkySelectionPort {
  // The selected object of the kind while its map overlay is shown, else none.
  std::function<std::optional<FollowedSkySelection>(FollowedSkyKind kind)> selection{};
};
inline common::Port<DatePanelSkySelectionPort> datePanelSkySelectionPort{
    "home/date_time/day_events/DatePanelSkySelectionPort", common::PortNeed::optional};

}  // namespace orvane::home
