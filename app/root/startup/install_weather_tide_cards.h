#pragma once

namespace orvane::root {

// Puts the tide station and tide model cards on the front page (entries
// noaa_tides and tides) and in the home tool panel, and gives the tide cards
// the reminder editor.
void installWeatherTideCards();

}  // namespace orvane::root
