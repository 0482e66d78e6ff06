#pragma once

namespace orvane::root {

// Puts the tide station card on the front page (entry noaa_tides) and in the
// home tool panel, and gives the tide cards the reminder editor.
void installWeatherTides();

}  // namespace orvane::root
