#pragma once

namespace orvane::root {

// Gives the front page's entry "active_alerts" its page: the active-alerts card.
void installWeatherAlertsCard();

}  // namespace orvane::root
