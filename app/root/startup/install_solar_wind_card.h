#pragma once

namespace orvane::root {

// Gives the front page's entry "solar_wind" its page: the solar wind card.
void installSolarWindCard();

}  // namespace orvane::root
