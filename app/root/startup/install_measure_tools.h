#pragma once

#include "home/front_page/tool_card_entry.h"

namespace orvane::root {

// The measure tools' two-station fix card ("two_station_height"): made on
// first read and kept; each call of its page builder makes a new page.
const home::ToolCardEntry& twoStationHeightCard();

// The measure tools' height-from-angle and height-from-shadow cards
// ("angle_height", "shadow_height") and the Sun and
// Moon group's Moon card ("live_moon"): their pages come from the features'
// page builders (home::featureCardPageFactory) and show the card-unavailable
// view while a build has none.
const home::ToolCardEntry& angleHeightCard();
const home::ToolCardEntry& shadowHeightCard();
const home::ToolCardEntry& photoHeightCard();
const home::ToolCardEntry& referenceHeightCard();
const home::ToolCardEntry& liveMoonCard();

// The measure tools' height-by-VR-fit card ("vr_fit_height"): its page says
// the tool is not available yet, and the card is never offered.
const home::ToolCardEntry& vrFitHeightCard();

// Puts the measure tools' cards and the Moon card into the home menu's tool groups.
void installMeasureToolPorts();

}  // namespace orvane::root
