#pragma once

namespace orvane::root {

// The page factory of the HUXt forecast card ("huxt_forecast").
void installHuxtForecastCard();

}  // namespace orvane::root
