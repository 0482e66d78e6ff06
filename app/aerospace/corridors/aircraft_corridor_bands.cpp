/*
 * Translates altitude bands to and from their stored names and applies a tap on a band chip. A
 * toggle works on a copy of the controller's bands, hands the new set to the controller for
 * redrawing, and then stores the names.
 */
#include "aerospace/corridors/aircraft_corridor_bands.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {
namespace {

constexpr std::array<std::pair<CorridorAltitudeBand, std::string_view>, 5> kNames{{
    {CorridorAltitudeBand::any, "any"},
    {CorridorAltitudeBand::nearGround, "nearGround"},
    {CorridorAltitudeBand::lowerAirspace, "lowerAirspace"},
    {CorridorAltitudeBand::upperAirspace, "upperAirspace"},
    {CorridorAltitudeBand::cruise, "cruise"},
}};

}  // namespace

std::string_view corridorBandName(CorridorAltitudeBand band) {
  for (const auto& [each, name] : kNames) {
    if (each == band) return name;
  }
  // Reached only by a value outside the table.
  return "any";
}

std::optional<CorridorAltitudeBand> corridorBandFromName(std::string_view name) {
  for (const auto& [band, each] : kNames) {
    if (each == name) return band;
  }
  return std::nullopt;
}

void toggleCorridorBand(AircraftCorridorController& controller, CorridorAltitudeBand band) {
  std::vector<CorridorAltitudeBand> shown = controller.visibleBands();
  if (band == CorridorAltitudeBand::any) {
    shown.clear();
    // Asks the controller, not the copy cleared above. With two bands shown the result is all
    // four; with four shown it is none.
    if (!controller.corridorAllBandsVisible()) {
      for (const CorridorAltitudeBand each : kCorridorAltitudeBands) {
        if (each != CorridorAltitudeBand::any) shown.push_back(each);
      }
    }
  } else if (const auto found = std::find(shown.begin(), shown.end(), band); found != shown.end()) {
    shown.erase(found);
  } else {
    shown.push_back(band);
  }
  // Collected before the bands are moved into the controller below.
  std::vector<std::string> names;
  for (const CorridorAltitudeBand each : shown) names.emplace_back(corridorBandName(each));
  controller.replaceVisibleBands(std::move(shown));
  platform::Preferences& prefs = platform::Preferences::instance();
  prefs.setBool(kCorridorShowRotorcraftKey, false);
  // Tap order is kept here, but loadCorridorSettings restores the bands in declaration order.
  prefs.setStringList(kCorridorVisibleBandsKey, names);
}

}  // namespace orvane::aerospace
