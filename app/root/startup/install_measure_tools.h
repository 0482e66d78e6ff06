#pragma once

#include "home/front_page/tool_card_entry.h"

namespace orvane::root {

// The measure tools' two-station fix card ("two_station_height"): made on
// first read and kept; each call of its page builder makes a new page.
const home::ToolCardEntry& twoStationHeightCard();

// Puts the measure tools' cards into the home menu's measure tools group.
void installMeasureToolPorts();

}  // namespace orvane::root
