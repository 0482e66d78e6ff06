#pragma once

#include "planning/exposure/timelapse/timelapse_card_texts.h"

namespace orvane::platform {
class Preferences;
}  // namespace orvane::platform

namespace orvane::planning {

// The ramping limits and the plan aperture as stored under "exp.", with the
// defaults for what is missing or not a positive number.
RampingRangeValues readRampingRangeValues(const platform::Preferences& preferences);

}  // namespace orvane::planning
