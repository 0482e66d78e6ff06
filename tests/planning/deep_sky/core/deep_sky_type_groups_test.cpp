/*
 * Checks the lookups that turn a catalogue type code into a display name, filter advice, an icon
 * and a timeline colour. One table holds the expected answers of all four side by side, and a
 * single test walks it, so a type code added to the lookups needs one complete row here. The last
 * rows hold codes that the lookups do not know and pin the fallbacks.
 */
#include "planning/deep_sky/core/deep_sky_type_groups.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::planning {
namespace {

// Handed to the colour lookup as its fallback. It equals none of the fixed colours in the table,
// so a row that expects it proves that the type has no colour of its own.
constexpr std::uint32_t kAccent = 0xFF123456u;

struct TypeRow {
  std::string code;
  // For an unknown code this is the code itself, unchanged, and so empty for the empty code.
  std::string name;
  std::string advice;  // the label key without "deep_sky_filter_"
  FilterAdviceColour adviceColour;
  // Icon and colour are grouped separately: Cl+N has the icon of the star clusters but its own
  // colour, and PN shares the blurred circle with HII but not the colour.
  DeepSkyTypeIcon icon;
  // Packed as 0xAARRGGBB.
  std::uint32_t colour;
};

// One row per type code the catalogue knows and a few it does not: the
// display name, filter advice, icon and timeline colour tables side by side.
const TypeRow kRows[] = {
    {"*", "Star", "dual_narrowband", FilterAdviceColour::dimText, DeepSkyTypeIcon::sparkle, kAccent},
    {"**", "Double star", "dual_narrowband", FilterAdviceColour::dimText, DeepSkyTypeIcon::sparkle, kAccent},
    {"*Ass", "Association", "dual_narrowband", FilterAdviceColour::dimText, DeepSkyTypeIcon::scatteredGrain, kAccent},
    {"OCl", "Open cluster", "dual_narrowband", FilterAdviceColour::dimText, DeepSkyTypeIcon::scatteredGrain, kAccent},
    {"GCl", "Globular cluster", "dual_narrowband", FilterAdviceColour::dimText, DeepSkyTypeIcon::scatteredGrain,
     kAccent},
    {"Cl+N", "Cluster + nebula", "dual_narrowband", FilterAdviceColour::dimText, DeepSkyTypeIcon::scatteredGrain,
     0xFFFBBF24u},
    {"G", "Galaxy", "broadband", FilterAdviceColour::statusCaution, DeepSkyTypeIcon::infinityLoop, 0xFF5EC8F2u},
    {"GPair", "Galaxy pair", "broadband", FilterAdviceColour::statusCaution, DeepSkyTypeIcon::infinityLoop,
     0xFF5EC8F2u},
    {"GTrpl", "Galaxy triplet", "broadband", FilterAdviceColour::statusCaution, DeepSkyTypeIcon::infinityLoop,
     0xFF5EC8F2u},
    {"GGroup", "Galaxy group", "broadband", FilterAdviceColour::statusCaution, DeepSkyTypeIcon::infinityLoop,
     0xFF5EC8F2u},
    {"PN", "Planetary nebula", "oiii_caution", FilterAdviceColour::statusCaution, DeepSkyTypeIcon::blurredCircle,
     0xFF7DD3FCu},
    {"HII", "HII region", "ha_sii", FilterAdviceColour::statusGood, DeepSkyTypeIcon::blurredCircle, 0xFFE879F9u},
    {"DrkN", "Dark nebula", "broadband", FilterAdviceColour::statusCaution, DeepSkyTypeIcon::blurredCircle,
     0xFFE879F9u},
    {"EmN", "Emission nebula", "ha_sii", FilterAdviceColour::statusGood, DeepSkyTypeIcon::blurredCircle, 0xFFE879F9u},
    {"Neb", "Nebula", "dual_narrowband", FilterAdviceColour::dimText, DeepSkyTypeIcon::blurredCircle, 0xFFE879F9u},
    {"RfN", "Reflection nebula", "broadband", FilterAdviceColour::statusCaution, DeepSkyTypeIcon::blurredCircle,
     0xFFE879F9u},
    {"SNR", "Supernova remnant", "oiii_caution", FilterAdviceColour::statusCaution, DeepSkyTypeIcon::blurredCircle,
     0xFFE879F9u},
    {"Nova", "Nova", "dual_narrowband", FilterAdviceColour::dimText, DeepSkyTypeIcon::sparkle, kAccent},
    {"Other", "Other", "dual_narrowband", FilterAdviceColour::dimText, DeepSkyTypeIcon::sparkle, kAccent},
    // Codes outside the tables keep their text and take the fallbacks;
    // comparison is exact.
    {"g", "g", "dual_narrowband", FilterAdviceColour::dimText, DeepSkyTypeIcon::sparkle, kAccent},
    {"NonEx", "NonEx", "dual_narrowband", FilterAdviceColour::dimText, DeepSkyTypeIcon::sparkle, kAccent},
    {"", "", "dual_narrowband", FilterAdviceColour::dimText, DeepSkyTypeIcon::sparkle, kAccent},
};

TEST(DeepSkyTypeGroupsTest, EveryTypeCodeHasItsNameAdviceIconAndColour) {
  for (const TypeRow& row : kRows) {
    // The quotes keep the row with the empty code recognisable in a failure message.
    SCOPED_TRACE("type code \"" + row.code + "\"");
    EXPECT_EQ(deepSkyTypeName(row.code), row.name);
    const FilterAdvice advice = filterAdviceFor(row.code);
    EXPECT_EQ(advice.labelKey, "deep_sky_filter_" + row.advice);
    // The detail text hangs on the label key plus a suffix: HII gives deep_sky_filter_ha_sii and
    // deep_sky_filter_ha_sii_detail.
    EXPECT_EQ(advice.detailKey, "deep_sky_filter_" + row.advice + "_detail");
    EXPECT_EQ(advice.colour, row.adviceColour);
    EXPECT_EQ(deepSkyTypeIconFor(row.code), row.icon);
    // The colour lookup takes a whole object, unlike the other three. Id and aliases stay at their
    // defaults, so the type alone must decide the colour.
    common::DeepSkyObject object;
    object.type = row.code;
    EXPECT_EQ(deepSkyTypeColour(object, kAccent), row.colour);
  }
}

}  // namespace
}  // namespace orvane::planning
