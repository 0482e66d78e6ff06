/*
 * Writes a height held in metres as display text, reading the unit setting at each call, so text
 * made before a change of units keeps its old unit.
 */
#include "weather/tides/tide_height_format.h"

#include "base/number_text.h"
#include "common/settings/display_settings.h"

namespace orvane::weather {

std::string formatTideHeight(double metres, int decimals) {
  using common::settings::DisplaySettings;
  using common::settings::UnitSystem;
  if (DisplaySettings::instance().unitSystem() == UnitSystem::us) {
    return base::fixedTextTiesAway(metres * 3.28084, decimals) + " ft";
  }
  return base::fixedTextTiesAway(metres, decimals) + " m";
}

}  // namespace orvane::weather
