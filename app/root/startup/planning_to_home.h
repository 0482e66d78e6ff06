#pragma once

#include "home/front_page/tool_card_entry.h"

namespace orvane::root {

// The measure tools' two-station fix card ("two_station_height"): made on
// first read and kept; each call of its page builder makes a new page.
const home::ToolCardEntry& twoStationHeightCard();

// The measure tools' height-by-VR-fit card ("vr_fit_height"): its page says
// the tool is not available yet, and the card is never offered.
const home::ToolCardEntry& vrFitHeightCard();

// The planning area's pages in the home shell: the home menu's astronomy
// calendar and the two measure tools' cards above. The shell may not include
// a feature area's ui/; this edge is the root's.
void connectPlanningToHome();

}  // namespace orvane::root
