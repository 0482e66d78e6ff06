#pragma once

#include <optional>
#include <string>

#include "common/settings/display_setting_types.h"

namespace orvane::common::inline settings {

// The unit defaults of a region (two-letter code, either case): US customary
// lengths in the United States and its territories, Liberia and Myanmar;
// Fahrenheit and inches of mercury there (not Myanmar) and in the Bahamas,
// Belize, the Cayman Islands, Palau, Micronesia and the Marshall Islands; mph
// in the United States and territories, the United Kingdom, Liberia, Myanmar
// and several Caribbean and Atlantic territories. A code that is not two
// characters (or none) gives metric, celsius, km/h, km/h, hPa.
common::RegionalUnitDefaults regionalUnitDefaults(const std::optional<std::string>& regionCode);

}  // namespace orvane::common::settings
