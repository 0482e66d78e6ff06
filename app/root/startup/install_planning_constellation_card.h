#pragma once

#include "home/front_page/tool_card_entry.h"

namespace orvane::root {

// The constellations card of the ephemeris page as a tool card ("constellations"):
// its page is the constellations panel that its feature builds into
// featureCardPageFactory("constellations"), the card-unavailable view until then.
// It never stands on the front page.
const home::ToolCardEntry& constellationsCard();

// Registers the constellations card with the feature tool cards.
void installPlanningConstellationCard();

}  // namespace orvane::root
