#pragma once

#include "home/date_time/day_events/day_event_cache.h"

namespace orvane::home {

struct DateTimePanelState;

// What the time strip and the position section of one panel share beyond the
// panel state: the panel's per-day cache, which both painters read. It lives
// as long as the panel state is shown and is disposed with it; its change
// callback raises the state's paint revision and marks it changed.
struct PanelStripData {
  DayEventCache dayCache;
  // The calendar strip's cell width (px) at its last build.
  double cellWidth = 40;
};

// The data of the state's panel, created on first use.
PanelStripData& panelStripData(DateTimePanelState& state);

}  // namespace orvane::home
