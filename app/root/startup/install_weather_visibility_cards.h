#pragma once

namespace orvane::root {

// The forecast cards that judge the low Sun and Moon along their sight
// lines, on the front page and in the weather tools: Afterglow Chance and
// Sun & Moon Visibility.
void installWeatherVisibilityCards();

}  // namespace orvane::root
