/*
 * Checks the texts and sizes of a catalogue's rows, pills and option sheets. Year and type labels
 * take a message lookup, and kKeys echoes the key, so brackets in an expected label mean it came
 * through the lookup and bare digits mean it did not. Choosing a row turns old filters into new
 * ones; the pill's label and the selected row are then worked out from those filters, with the
 * current time passed in where rolling years matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "planning/eclipse_catalogue/core/eclipse_catalogue_labels.h"

namespace orvane::planning {
namespace {

using astro::EclipseFamilyFilter;
using astro::EclipseKind;
using base::ZonedDateTime;

// Answers every key with itself in brackets, so a test sees which key a label used.
const base::MessageLookup kKeys = [](std::string_view key) { return "[" + std::string(key) + "]"; };

const ZonedDateTime kMid2026 = ZonedDateTime::utc(2026, 5, 20, 12);

EclipseCatalogueFilters years(int from, int to) { return EclipseCatalogueFilters{}.copyWith({.fromYear = from, .toYear = to}); }

// The decades and 2050 to 2099 are spelled from their years with an en dash; the last century goes
// through a message although its years are fixed too.
TEST(EclipseCatalogueLabels, EveryYearOptionHasItsLabel) {
  const std::pair<EclipseYearPreset, const char*> rows[] = {
      {EclipseYearPreset::all, "[eclipse_filter_year_all]"},
      {EclipseYearPreset::nextTen, "[eclipse_filter_year_next_ten]"},
      {EclipseYearPreset::prevTen, "[eclipse_filter_year_prev_ten]"},
      {EclipseYearPreset::y2000s, "2000\u20132009"},
      {EclipseYearPreset::y2010s, "2010\u20132019"},
      {EclipseYearPreset::y2020s, "2020\u20132029"},
      {EclipseYearPreset::y2030s, "2030\u20132039"},
      {EclipseYearPreset::y2040s, "2040\u20132049"},
      {EclipseYearPreset::y2050to2099, "2050\u20132099"},
      {EclipseYearPreset::lastCentury, "[eclipse_filter_year_last_century]"},
  };
  for (const auto& [preset, label] : rows) EXPECT_EQ(yearOptionLabel(kKeys, preset), label);
}

// The preset is worked out afresh from the stored pair and the given moment; a pair that fits none
// falls back to its two years joined by an en dash.
TEST(EclipseCatalogueLabels, TheYearPillNamesThePresetOrTheTwoYears) {
  EXPECT_EQ(yearFilterLabel(kKeys, defaultEclipseFilters(kMid2026), kMid2026), "[eclipse_filter_year_next_ten]");
  EXPECT_EQ(yearFilterLabel(kKeys, years(2000, 2009), kMid2026), "2000\u20132009");
  EXPECT_EQ(yearFilterLabel(kKeys, years(1901, 2000), kMid2026), "[eclipse_filter_year_last_century]");
  EXPECT_EQ(yearFilterLabel(kKeys, EclipseCatalogueFilters{}, kMid2026), "[eclipse_filter_year_all]");
  // A next-ten pair restored a year later is no preset any more.
  EXPECT_EQ(yearFilterLabel(kKeys, years(2025, 2035), kMid2026), "2025\u20132035");
  EXPECT_EQ(yearFilterLabel(kKeys, years(1987, 1999), kMid2026), "1987\u20131999");
}

TEST(EclipseCatalogueLabels, TheYearSheetSelectsAndStoresPairs) {
  for (const EclipseYearPreset preset : eclipseYearPresets()) {
    // 1987 to 1999 fits no preset, so no row may be selected, not even all, which stands for
    // having no years.
    EXPECT_FALSE(yearChoiceSelected(years(1987, 1999), preset, kMid2026)) << eclipseYearPresetName(preset);
  }
  EXPECT_TRUE(yearChoiceSelected(years(2000, 2009), EclipseYearPreset::y2000s, kMid2026));
  EXPECT_TRUE(yearChoiceSelected(EclipseCatalogueFilters{}, EclipseYearPreset::all, kMid2026));
  EXPECT_FALSE(yearChoiceSelected(years(2000, 2009), EclipseYearPreset::all, kMid2026));

  const EclipseCatalogueFilters next = chooseYear(EclipseCatalogueFilters{}, EclipseYearPreset::nextTen, kMid2026);
  EXPECT_EQ(next.fromYear, 2026);
  EXPECT_EQ(next.toYear, 2036);
  // Both ends are replaced together: 2026 to 2036 becomes 2026 - 10 = 2016 to 2026, with nothing
  // of the first choice left.
  const EclipseCatalogueFilters previous = chooseYear(next, EclipseYearPreset::prevTen, kMid2026);
  EXPECT_EQ(previous.fromYear, 2016);
  EXPECT_EQ(previous.toYear, 2026);
  // Choosing all has to remove the stored years, as a copy with unset years would keep 2026.
  EXPECT_FALSE(chooseYear(next, EclipseYearPreset::all, kMid2026).fromYear);
}

// The order of the rows matters: the checks below pick them by index, 2 being solar total and 5
// lunar without a kind.
TEST(EclipseCatalogueLabels, TheTypeSheetHasNineRowsAndAgreesWithThePill) {
  const EclipseFamilyChoice expected[] = {
      {EclipseFamilyFilter::all, std::nullopt},     {EclipseFamilyFilter::solar, std::nullopt},
      {EclipseFamilyFilter::solar, EclipseKind::Total}, {EclipseFamilyFilter::solar, EclipseKind::Annular},
      {EclipseFamilyFilter::solar, EclipseKind::Partial}, {EclipseFamilyFilter::lunar, std::nullopt},
      {EclipseFamilyFilter::lunar, EclipseKind::Total}, {EclipseFamilyFilter::lunar, EclipseKind::Partial},
      {EclipseFamilyFilter::lunar, EclipseKind::Penumbral},
  };
  ASSERT_EQ(eclipseFamilyChoices().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(eclipseFamilyChoices()[i].family, expected[i].family) << i;
    EXPECT_EQ(eclipseFamilyChoices()[i].kind, expected[i].kind) << i;
  }
  // Solar total, then lunar without a kind: lunar, no kind; exactly one row selected.
  EclipseCatalogueFilters filters = chooseFamily(EclipseCatalogueFilters{}, eclipseFamilyChoices()[2]);
  EXPECT_EQ(filters.kindFilter, EclipseKind::Total);
  EXPECT_EQ(astro::eclipseFilterLabel(kKeys, filters.familyFilter, filters.kindFilter),
            "[eclipse_filter_family_solar] · [eclipse_total]");
  // This row has no kind, so the Total from the step before must be cleared. If it stayed, the
  // filters would describe the lunar total row instead.
  filters = chooseFamily(filters, eclipseFamilyChoices()[5]);
  EXPECT_EQ(filters.familyFilter, EclipseFamilyFilter::lunar);
  EXPECT_FALSE(filters.kindFilter);
  int selected = 0;
  for (const EclipseFamilyChoice& choice : eclipseFamilyChoices()) selected += familyChoiceSelected(filters, choice);
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(familyChoiceSelected(filters, eclipseFamilyChoices()[5]));
}

TEST(EclipseCatalogueLabels, RowDatesAndDayCounts) {
  EXPECT_EQ(eclipseRowDate(ZonedDateTime::utc(2024, 4, 8, 18, 17), std::nullopt), "Apr 8 2024");
  EXPECT_EQ(eclipseRowDate(ZonedDateTime::utc(1901, 12, 31), std::nullopt), "Dec 31 1901");
  EXPECT_EQ(eclipseRowDate(ZonedDateTime::utc(2024, 4, 8), std::string("08.04.2024")), "08.04.2024");

  const std::int64_t hour = 3'600'000;
  const std::int64_t todayStart = ZonedDateTime::utc(2026, 5, 20).millisecondsSinceEpoch();
  // Whole days of 24 hours, cut towards zero: 30 / 24 = 1.25 gives 1 and -30 / 24 gives -1.
  // Rounding down instead would turn -6 hours into -1 and -30 hours into -2.
  const std::pair<std::int64_t, std::int64_t> rows[] = {
      {20 * hour, 0}, {30 * hour, 1}, {-6 * hour, 0}, {-30 * hour, -1}, {0, 0}, {24 * hour, 1}, {-24 * hour, -1},
  };
  for (const auto& [offset, days] : rows) {
    EXPECT_EQ(eclipseRelativeDays(todayStart + offset, todayStart), days) << offset / hour << " h";
  }
}

// Magnitudes keep three decimals and the depth one, so 0.375 shows as 37.5%. A solar row without a
// depth leaves that fact out, and a penumbral eclipse leaves out the umbral magnitude.
TEST(EclipseCatalogueLabels, RowFactsAndHeadlinePercent) {
  EXPECT_EQ(solarRowFacts(0.8731, std::nullopt), (std::vector<EclipseRowFact>{{"eclipse_magnitude", "0.873"}}));
  EXPECT_EQ(solarRowFacts(1.0123, 0.375),
            (std::vector<EclipseRowFact>{{"eclipse_magnitude", "1.012"}, {"eclipse_depth", "37.5%"}}));
  EXPECT_EQ(lunarRowFacts(EclipseKind::Penumbral, 0, 0.9123),
            (std::vector<EclipseRowFact>{{"eclipse_penumbral_magnitude", "0.912"}}));
  EXPECT_EQ(lunarRowFacts(EclipseKind::Total, 1.123, 2.205),
            (std::vector<EclipseRowFact>{{"eclipse_umbral_magnitude", "1.123"},
                                         {"eclipse_penumbral_magnitude", "2.205"}}));
  EXPECT_EQ(lunarRowFacts(EclipseKind::Penumbral, 0, std::nullopt)[0].value, "0.000");
  EXPECT_EQ(obscurationPercent(0.9951), 100);
  EXPECT_EQ(obscurationPercent(0.004), 0);
  // The headline is rounded to a whole percent, so 37.5 becomes 38 here while the row fact keeps
  // 37.5%.
  EXPECT_EQ(obscurationPercent(0.375), 38);
}

// The function returns the bare key without a lookup, so the expected texts carry no brackets and
// the caller has to translate them.
TEST(EclipseCatalogueLabels, EveryRegionHasItsMessage) {
  const std::pair<GeoRegion, const char*> rows[] = {
      {GeoRegion::arctic, "eclipse_region_arctic"},
      {GeoRegion::antarctica, "eclipse_region_antarctica"},
      {GeoRegion::northAmerica, "eclipse_region_north_america"},
      {GeoRegion::centralAmerica, "eclipse_region_central_america"},
      {GeoRegion::southAmerica, "eclipse_region_south_america"},
      {GeoRegion::europe, "eclipse_region_europe"},
      {GeoRegion::africa, "eclipse_region_africa"},
      {GeoRegion::middleEast, "eclipse_region_middle_east"},
      {GeoRegion::centralAsia, "eclipse_region_central_asia"},
      {GeoRegion::eastAsia, "eclipse_region_east_asia"},
      {GeoRegion::southAsia, "eclipse_region_south_asia"},
      {GeoRegion::southeastAsia, "eclipse_region_southeast_asia"},
      {GeoRegion::australiaOceania, "eclipse_region_australia_oceania"},
      {GeoRegion::pacificOcean, "eclipse_region_pacific_ocean"},
      {GeoRegion::atlanticOcean, "eclipse_region_atlantic_ocean"},
      {GeoRegion::indianOcean, "eclipse_region_indian_ocean"},
  };
  for (const auto& [region, key] : rows) EXPECT_EQ(eclipseRegionLabelKey(region), key);
}

TEST(EclipseCatalogueLabels, RowAndSheetHeights) {
  EXPECT_EQ(catalogueRowHeight(10, 10), 50) << "never below 50";
  EXPECT_EQ(catalogueRowHeight(20, 17), 55);
  // Header 45, nine rows of 46, no inset: 467 on a tall screen, capped on a short one.
  EXPECT_EQ(eclipseOptionSheetHeight(45, 9, 46, 0, 1000), 467);
  // 45 + 9 * 46 = 459, and 8 more makes 467; the inset of 34 is then added on top, giving 501.
  EXPECT_EQ(eclipseOptionSheetHeight(45, 9, 46, 34, 1000), 501);
  // 467 does not fit a height of 400, so the cap applies: 340 is 85 percent of 400. The comparison
  // allows for the rounding of floating-point arithmetic.
  EXPECT_DOUBLE_EQ(eclipseOptionSheetHeight(45, 9, 46, 0, 400), 340);
}

}  // namespace
}  // namespace orvane::planning
