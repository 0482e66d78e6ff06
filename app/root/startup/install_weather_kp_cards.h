#pragma once

namespace orvane::root {

// Installs the page factories of the geomagnetic forecast ("kp_forecast") and
// 27-day Kp outlook ("kp_long_term") cards.
void installWeatherKpCards();

}  // namespace orvane::root
