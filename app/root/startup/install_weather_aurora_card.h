#pragma once

namespace orvane::root {

// Gives the front page's entry "aurora" its page: the aurora card.
void installWeatherAuroraCard();

}  // namespace orvane::root
