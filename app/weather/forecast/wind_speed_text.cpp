/*
 * Joins the shared formatter with the wind unit in the display settings, read on each call.
 */
#include "weather/forecast/wind_speed_text.h"

#include "common/format/value_formatters.h"
#include "common/settings/display_settings.h"

namespace orvane::weather {

std::string formatWindSpeed(double kmh) {
  return common::formatWindSpeed(common::DisplaySettings::instance().windSpeedUnit(), kmh);
}

}  // namespace orvane::weather
