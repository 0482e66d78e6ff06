#pragma once

#include "home/front_page/tool_card_entry.h"

namespace orvane::home {

// The measure tools' height-from-angle and height-from-shadow cards
// ("angle_height", "shadow_height") and the Sun and
// Moon group's Moon card ("live_moon"): their pages come from the features'
// page builders (featureCardPageFactory) and show the card-unavailable
// view while a build has none.
const ToolCardEntry& angleHeightCard();
const ToolCardEntry& shadowHeightCard();
const ToolCardEntry& photoHeightCard();
const ToolCardEntry& referenceHeightCard();
const ToolCardEntry& liveMoonCard();

// The constellations card of the ephemeris page as a tool card ("constellations"):
// its page is the constellations panel that its feature builds into
// featureCardPageFactory("constellations"), the card-unavailable view until then.
// It never stands on the front page.
const ToolCardEntry& constellationsCard();

// The planning area's two-station and VR-fit height tools, whose pages it
// registers as featureCardPageFactory("two_station_height") and
// ("vr_fit_height"); the VR fit is registered but never offered.
const ToolCardEntry& twoStationHeightCard();
const ToolCardEntry& vrFitHeightCard();

}  // namespace orvane::home
