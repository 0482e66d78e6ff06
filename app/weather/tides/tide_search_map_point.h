#pragma once

namespace orvane::weather {

class TideSearchPageState;

// Publishes the panel page's point on the home map's tide layer: the model's
// sea point ("model", "Coastal point") or the station with the stations
// around it, a tap on one of which pins that station; nothing (which clears
// the page's group) when there is no point to show.
void publishTideSearchMapGroup(const TideSearchPageState& page);
// Withdraws the group while `owner` published it.
void withdrawTideSearchMapGroup(const void* owner);
// Asks the home map to show the current tide group again.
void requestTideMapFocus();

}  // namespace orvane::weather
