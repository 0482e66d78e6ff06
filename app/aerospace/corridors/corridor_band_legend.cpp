/*
 * Builds the legend text of an altitude band from a fixed table that holds a message key and one
 * range for each unit system. The range is formatted by the bounds it has, then joined to the
 * localized name and unit. rangeText opens the parenthesis and its caller closes it after the
 * unit, so the two must change together.
 */
#include "aerospace/corridors/corridor_band_legend.h"

#include <optional>
#include <string_view>

#include "common/settings/display_settings.h"

namespace orvane::aerospace {
namespace {

// A range with a lower and an upper bound, or only one of them.
struct BandRange {
  std::optional<int> lower;
  std::optional<int> upper;
};

struct BandLegend {
  std::string_view nameKey;
  BandRange feet;  // thousands of feet
  BandRange kilometres;
};

BandLegend legendOf(CorridorAltitudeBand band) {
  switch (band) {
    case CorridorAltitudeBand::any:
      return {"aircraft_corridors_band_any", {0, 60}, {0, 18}};
    case CorridorAltitudeBand::nearGround:
      return {"aircraft_corridors_band_near_ground", {std::nullopt, 10}, {std::nullopt, 3}};
    case CorridorAltitudeBand::lowerAirspace:
      return {"aircraft_corridors_band_lower", {10, 24}, {3, 7}};
    case CorridorAltitudeBand::upperAirspace:
      return {"aircraft_corridors_band_upper", {24, 30}, {7, 9}};
    case CorridorAltitudeBand::cruise:
      return {"aircraft_corridors_band_cruise", {30, std::nullopt}, {9, std::nullopt}};
  }
  // Reached only for a value outside the cases above, which is then labelled like any; the
  // recursion stops there because any has its own case.
  return legendOf(CorridorAltitudeBand::any);
}

std::string rangeText(const BandRange& range) {
  // Bounds 10 and 24 give " (10–24"; an upper bound of 10 alone gives " (< 10".
  if (range.lower && range.upper) return " (" + std::to_string(*range.lower) + "–" + std::to_string(*range.upper);
  if (range.upper) return " (< " + std::to_string(*range.upper);
  return " (≥ " + std::to_string(range.lower.value_or(0));
}

}  // namespace

std::string corridorBandLegendLabel(const common::AppLocalizations& messages, CorridorAltitudeBand band,
                                    common::UnitSystem units) {
  const BandLegend legend = legendOf(band);
  const bool us = units == common::UnitSystem::us;
  const std::string unit = messages.message(us ? "aircraft_corridors_thousand_feet" : "aircraft_corridors_kilometers");
  return messages.message(legend.nameKey) + rangeText(us ? legend.feet : legend.kilometres) + " " + unit + ")";
}

std::string corridorBandLegendLabel(const common::AppLocalizations& messages, CorridorAltitudeBand band) {
  return corridorBandLegendLabel(messages, band, common::DisplaySettings::instance().unitSystem());
}

}  // namespace orvane::aerospace
