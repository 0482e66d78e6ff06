#pragma once

#include <optional>
#include <string>

#include "common/settings/display_setting_types.h"

namespace orvane::platform {
class Preferences;
}

namespace orvane::common::inline settings {

// Reads the units, formats and automatic flags back from the preference store:
// each value from its key ("unit_system", "coordinate_format",
// "temperature_unit", "wind_speed_unit", "speed_unit", "pressure_unit",
// "clock_format", "date_format", "week_start"), matched exactly; a text it
// does not know gives that setting's default. An automatic flag is true
// exactly when its key is absent (the travel speed's when both speed keys are).
DisplayFormats readStoredDisplaySettings(const platform::Preferences& store);

// The coordinate format of a stored text; decimalPlain for none or an unknown text.
CoordinateFormat parseCoordinateFormatText(const std::optional<std::string>& text);

}  // namespace orvane::common::settings
