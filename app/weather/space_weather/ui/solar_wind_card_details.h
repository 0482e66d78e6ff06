#pragma once

#include <QString>

#include "common/settings/display_setting_types.h"
#include "weather/space_weather/solar_wind_card.h"

class QWidget;

namespace orvane::weather {

// The speed chart's unit for the display wind-speed unit (Beaufort counts as
// km/h): the factor from km/s and the unit's symbol.
struct SolarWindSpeedUnit {
  double perKmPerSecond = 3600;
  QString symbol = QStringLiteral("km/h");
};
SolarWindSpeedUnit solarWindSpeedUnit(common::WindSpeedUnit unit);

// The solar wind card's charts: the notice, in observed mode the active probe
// row, the Bz, speed and density charts, the details button when there is
// more, and once opened the temperature chart and (observed) the field
// direction plot. All follow solarWindWindow.
QWidget* buildSolarWindDetails(const SolarWindCardHandle& card, QWidget* parent);

}  // namespace orvane::weather
