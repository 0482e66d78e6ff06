#pragma once

namespace orvane::root {

// Builds the front page's firefall card ("firefall").
void installWeatherFirefallCard();

}  // namespace orvane::root
