/*
 * Pins the exact legend text for five altitude bands: a translated name followed by the band's
 * limits in thousands of feet or in kilometres. One test fixes the English strings, the other
 * checks that the wording follows the chosen language.
 */
#include "aerospace/corridors/corridor_band_legend.h"

#include <gtest/gtest.h>

#include <memory>

#include "l10n/generated/viviz_locales.h"

namespace orvane::aerospace {
namespace {

using B = CorridorAltitudeBand;
using common::UnitSystem;

TEST(CorridorBandLegendLabel, EveryBandInBothUnitSystemsWithFixedNumbers) {
  const auto messages = l10n::viviz::makeLocaleMessages("en");
  struct Case {
    B band;
    const char* us;
    const char* metric;
  };
  const Case cases[] = {
      {B::any, "All Routes (0–60 kft)", "All Routes (0–18 km)"},
      {B::nearGround, "Low Flying (< 10 kft)", "Low Flying (< 3 km)"},
      {B::lowerAirspace, "Lower Routes (10–24 kft)", "Lower Routes (3–7 km)"},
      {B::upperAirspace, "Upper Routes (24–30 kft)", "Upper Routes (7–9 km)"},
      {B::cruise, "Cruising Routes (≥ 30 kft)", "Cruising Routes (≥ 9 km)"},
  };
  for (const Case& c : cases) {
    // The expectations below serve every row, so the trace gives the band's integer value to tell
    // which one failed.
    SCOPED_TRACE(static_cast<int>(c.band));
    EXPECT_EQ(corridorBandLegendLabel(*messages, c.band, UnitSystem::us), c.us);
    EXPECT_EQ(corridorBandLegendLabel(*messages, c.band, UnitSystem::metric), c.metric);
  }
}

TEST(CorridorBandLegendLabel, TheNamesAndUnitsComeFromTheLanguagesMessages) {
  const auto german = l10n::viviz::makeLocaleMessages("de");
  // Looks up name and unit by message key, so a reworded translation does not break the test.
  EXPECT_EQ(corridorBandLegendLabel(*german, B::cruise, UnitSystem::us),
            german->message("aircraft_corridors_band_cruise") + " (≥ 30 " +
                german->message("aircraft_corridors_thousand_feet") + ")");
}

}  // namespace
}  // namespace orvane::aerospace
