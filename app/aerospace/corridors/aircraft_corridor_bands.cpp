#include "aerospace/corridors/aircraft_corridor_bands.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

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

std::set<CorridorAltitudeBand> allFourBands() {
  return {CorridorAltitudeBand::nearGround, CorridorAltitudeBand::lowerAirspace, CorridorAltitudeBand::upperAirspace,
          CorridorAltitudeBand::cruise};
}

}  // namespace

std::string_view corridorBandName(CorridorAltitudeBand band) {
  for (const auto& [each, name] : kNames) {
    if (each == band) return name;
  }
  return "any";
}

std::optional<CorridorAltitudeBand> corridorBandFromName(std::string_view name) {
  for (const auto& [band, each] : kNames) {
    if (each == name) return band;
  }
  return std::nullopt;
}

void toggleCorridorBand(AircraftCorridorLayer& layer, CorridorAltitudeBand band) {
  std::set<CorridorAltitudeBand> shown = layer.shownBands();
  if (band == CorridorAltitudeBand::any) {
    shown = shown.size() == 4 ? std::set<CorridorAltitudeBand>{} : allFourBands();
  } else if (!shown.erase(band)) {
    shown.insert(band);
  }
  std::vector<std::string> names;
  for (const CorridorAltitudeBand each : shown) names.emplace_back(corridorBandName(each));
  layer.setShownBands(std::move(shown));
  platform::Preferences::instance().setStringList(kCorridorVisibleBandsKey, names);
}

std::set<CorridorAltitudeBand> storedCorridorBands() {
  const auto names = platform::Preferences::instance().getStringList(kCorridorVisibleBandsKey);
  if (!names) return allFourBands();
  std::set<CorridorAltitudeBand> bands;
  for (const std::string& name : *names) {
    const auto band = corridorBandFromName(name);
    if (band && *band != CorridorAltitudeBand::any) bands.insert(*band);
  }
  return bands;
}

}  // namespace orvane::aerospace
