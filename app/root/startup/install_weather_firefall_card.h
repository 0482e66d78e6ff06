#pragma once

namespace orvane::root {

// Builds the front page's firefall card ("firefall") and fills its forecast.
void installWeatherFirefallCard();

}  // namespace orvane::root
