#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "planning/eclipse_catalogue/core/eclipse_catalogue_filters.h"

namespace orvane::planning {
namespace {

using astro::EclipseFamily;
using astro::EclipseFamilyFilter;
using astro::EclipseKind;
using base::DateTime;

const DateTime kMidJune2025 = DateTime::local(2025, 6, 15, 10, 30);

EclipseCatalogueFilters filtersOf(EclipseFamilyFilter family, std::optional<EclipseKind> kind = std::nullopt,
                                  bool visibleHereOnly = false, std::optional<int> fromYear = std::nullopt,
                                  std::optional<int> toYear = std::nullopt) {
  return EclipseCatalogueFilters{family, kind, visibleHereOnly, fromYear, toYear};
}

map::EclipseEntry entry(EclipseFamily family, EclipseKind kind) { return {family, kind, 0.5, 0}; }

TEST(EclipseCatalogueFilters, ANewBrowserStartsOnTheNextTenYearsWindow) {
  const EclipseCatalogueFilters filters = defaultEclipseFilters(kMidJune2025);
  EXPECT_EQ(filters.family, EclipseFamilyFilter::all);
  EXPECT_FALSE(filters.kind);
  EXPECT_FALSE(filters.visibleHereOnly);
  EXPECT_EQ(filters.fromYear, 2025);
  EXPECT_EQ(filters.toYear, 2035);

  // The window, not whole years: March 2035 is in it, July 2035 is not, nor
  // is the morning before the browser's day.
  const auto solar = entry(EclipseFamily::solar, EclipseKind::Total);
  const auto listed = [&](const DateTime& peak) {
    return eclipseMatchesFilters(solar, filters, peak, false, kMidJune2025);
  };
  EXPECT_TRUE(listed(DateTime::local(2035, 3, 9, 23, 5)));
  EXPECT_FALSE(listed(DateTime::local(2035, 7, 2, 1, 0)));
  EXPECT_TRUE(listed(DateTime::local(2025, 6, 15, 0, 0)));
  EXPECT_FALSE(listed(DateTime::local(2025, 6, 14, 23, 59)));
  EXPECT_TRUE(listed(DateTime::local(2035, 6, 15, 0, 0)));
  EXPECT_FALSE(listed(DateTime::local(2035, 6, 15, 0, 1)));
}

TEST(EclipseCatalogueFilters, EveryYearPresetHasItsRange) {
  struct Row {
    EclipseYearPreset preset;
    const char* name;
    std::optional<std::pair<int, int>> range;
  };
  const Row rows[] = {
      {EclipseYearPreset::all, "all", std::nullopt},
      {EclipseYearPreset::nextTen, "nextTen", std::pair{2025, 2035}},
      {EclipseYearPreset::prevTen, "prevTen", std::pair{2015, 2025}},
      {EclipseYearPreset::y2000s, "y2000s", std::pair{2000, 2009}},
      {EclipseYearPreset::y2010s, "y2010s", std::pair{2010, 2019}},
      {EclipseYearPreset::y2020s, "y2020s", std::pair{2020, 2029}},
      {EclipseYearPreset::y2030s, "y2030s", std::pair{2030, 2039}},
      {EclipseYearPreset::y2040s, "y2040s", std::pair{2040, 2049}},
      {EclipseYearPreset::y2050to2099, "y2050to2099", std::pair{2050, 2099}},
      {EclipseYearPreset::lastCentury, "lastCentury", std::pair{1901, 2000}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(eclipseYearPresetRange(row.preset, kMidJune2025), row.range) << row.name;
    EXPECT_EQ(eclipseYearPresetName(row.preset), row.name);
    EXPECT_EQ(eclipseYearPresetNamed(row.name), row.preset);
  }
  EXPECT_FALSE(eclipseYearPresetNamed("nextten"));

  // 29 February moves to the 28th ten years on or back.
  const auto next = eclipseYearPresetWindow(EclipseYearPreset::nextTen, DateTime::local(2024, 2, 29, 18));
  ASSERT_TRUE(next);
  EXPECT_EQ(next->start, DateTime::local(2024, 2, 29));
  EXPECT_EQ(next->end, DateTime::local(2034, 2, 28));
  const auto previous = eclipseYearPresetWindow(EclipseYearPreset::prevTen, DateTime::local(2024, 2, 29, 18));
  EXPECT_EQ(previous->start, DateTime::local(2014, 2, 28));
  EXPECT_EQ(previous->end, DateTime::local(2024, 2, 29));
  EXPECT_FALSE(eclipseYearPresetWindow(EclipseYearPreset::y2030s, kMidJune2025));
}

TEST(EclipseCatalogueFilters, FamilyKindVisibilityAndYears) {
  const auto solarTotal = entry(EclipseFamily::solar, EclipseKind::Total);
  const auto lunarPenumbral = entry(EclipseFamily::lunar, EclipseKind::Penumbral);
  const DateTime peak = DateTime::local(2039, 12, 31, 23, 0);
  const auto matches = [&](const map::EclipseEntry& e, const EclipseCatalogueFilters& f, bool visible = true,
                           const DateTime& at = DateTime::local(2039, 12, 31, 23, 0)) {
    return eclipseMatchesFilters(e, f, at, visible, kMidJune2025);
  };
  EXPECT_TRUE(matches(solarTotal, {}));
  EXPECT_TRUE(matches(solarTotal, filtersOf(EclipseFamilyFilter::solar)));
  EXPECT_FALSE(matches(lunarPenumbral, filtersOf(EclipseFamilyFilter::solar)));
  EXPECT_TRUE(matches(lunarPenumbral, filtersOf(EclipseFamilyFilter::lunar)));
  EXPECT_FALSE(matches(solarTotal, filtersOf(EclipseFamilyFilter::lunar)));
  EXPECT_TRUE(matches(solarTotal, filtersOf(EclipseFamilyFilter::all, EclipseKind::Total)));
  EXPECT_FALSE(matches(lunarPenumbral, filtersOf(EclipseFamilyFilter::all, EclipseKind::Total)));
  EXPECT_FALSE(matches(solarTotal, filtersOf(EclipseFamilyFilter::all, std::nullopt, true), false));
  EXPECT_TRUE(matches(solarTotal, filtersOf(EclipseFamilyFilter::all, std::nullopt, true), true));
  EXPECT_TRUE(matches(solarTotal, filtersOf(EclipseFamilyFilter::all, std::nullopt, false), false));

  // A decade preset compares whole years of the peak, on both edges.
  const EclipseCatalogueFilters thirties = filtersOf(EclipseFamilyFilter::all, std::nullopt, false, 2030, 2039);
  EXPECT_TRUE(matches(solarTotal, thirties, true, peak));
  EXPECT_FALSE(matches(solarTotal, thirties, true, DateTime::local(2040, 1, 1, 0, 30)));
  EXPECT_TRUE(matches(solarTotal, thirties, true, DateTime::local(2030, 1, 1, 0, 30)));
  EXPECT_FALSE(matches(solarTotal, thirties, true, DateTime::local(2029, 12, 31, 23, 30)));
  // Only one year set: no limit by date.
  EXPECT_TRUE(matches(solarTotal, filtersOf(EclipseFamilyFilter::all, std::nullopt, false, 2030, std::nullopt), true,
                      DateTime::local(1950, 1, 1)));
}

TEST(EclipseCatalogueFilters, FamilyAndKindNames) {
  for (const auto& [family, name] : {std::pair{EclipseFamilyFilter::all, "all"},
                                     std::pair{EclipseFamilyFilter::solar, "solar"},
                                     std::pair{EclipseFamilyFilter::lunar, "lunar"}}) {
    EXPECT_EQ(eclipseFamilyFilterName(family), name);
    EXPECT_EQ(eclipseFamilyFilterNamed(name), family);
  }
  for (const auto& [kind, name] : {std::pair{EclipseKind::Penumbral, "Penumbral"},
                                   std::pair{EclipseKind::Partial, "Partial"},
                                   std::pair{EclipseKind::Annular, "Annular"}, std::pair{EclipseKind::Total, "Total"}}) {
    EXPECT_EQ(eclipseKindName(kind), name);
    EXPECT_EQ(eclipseKindNamed(name), kind);
  }
  EXPECT_FALSE(eclipseKindNamed("total"));
  EXPECT_FALSE(eclipseFamilyFilterNamed(""));
}

}  // namespace
}  // namespace orvane::planning
