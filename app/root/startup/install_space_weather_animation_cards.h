#pragma once

namespace orvane::root {

// The page factories of the two animation cards ("sw_model_animation",
// "sw_forecast").
void installSpaceWeatherAnimationCards();

}  // namespace orvane::root
