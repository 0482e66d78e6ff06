/*
 * Checks how eclipse entries are narrowed by family, kind, visibility and years, with the current
 * time passed in so that no result depends on the clock. Entries from entryAt go to
 * entryMatchesFilters or filterEclipses, together with filters from years or copyWith and the
 * inputs made by inputsAt. Filters store a pair of years and no preset, so a pair takes its
 * meaning from the current time. Read in 2025, the pair 2025 to 2035 is a rolling window with
 * exact dates, while 2030 to 2039 compares whole years in the display zone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "planning/eclipse_catalogue/core/eclipse_catalogue_filters.h"

namespace orvane::planning {
namespace {

using astro::EclipseFamily;
using astro::EclipseFamilyFilter;
using astro::EclipseKind;
using base::DateTime;
using base::ZonedDateTime;

constexpr std::int32_t kTokyo = 9 * 3600;

// Mid-June 2025 read in UTC.
const ZonedDateTime kMidJune2025 = ZonedDateTime::utc(2025, 6, 15, 10, 30);

// Keeps the instant and changes only the offset it is read at: 20:00 UTC on 31 December with 32400
// seconds reads as 05:00 on 1 January.
ZonedDateTime readAt(const DateTime& instant, std::int32_t offsetSeconds) {
  return ZonedDateTime(instant.microsecondsSinceEpoch(), offsetSeconds);
}

// The peak is kept in whole milliseconds, so a test of a window's edge has to step by at least
// one. The 0.5 is the same for all entries, so no result here turns on it.
planning::EclipseEntry entryAt(EclipseFamily family, EclipseKind kind, const DateTime& peak) {
  return {family, kind, 0.5, peak.millisecondsSinceEpoch()};
}

// The display zone is the offset of now, applied unchanged to any date, with no daylight saving.
// When visibilityAsked is given, each visibility call adds one to it; the lambda keeps the bare
// pointer, so the counter must outlive the inputs.
EclipseMatchInputs inputsAt(const ZonedDateTime& now, bool visible = true, int* visibilityAsked = nullptr) {
  const std::int32_t offset = now.offsetSeconds();
  return EclipseMatchInputs{
      .now = now,
      .visibleHere =
          [visible, visibilityAsked](const planning::EclipseEntry&) {
            if (visibilityAsked) ++*visibilityAsked;
            return visible;
          },
      .toDisplayZone = [offset](const DateTime& t) { return readAt(t, offset); },
  };
}

// Sets only the two years; family, kind and visibility keep their defaults, which reject nothing,
// so the years alone decide the result.
EclipseCatalogueFilters years(int from, int to) { return EclipseCatalogueFilters{}.copyWith({.fromYear = from, .toYear = to}); }

// The years come from the given moment: 2025 and 2025 + 10 = 2035. Read at that same moment, the
// stored pair must be recognised as nextTen again.
TEST(EclipseCatalogueFilters, ANewCatalogueStartsOnTheNextTenYears) {
  const EclipseCatalogueFilters filters = defaultEclipseFilters(kMidJune2025);
  EXPECT_EQ(filters.familyFilter, EclipseFamilyFilter::all);
  EXPECT_FALSE(filters.kindFilter);
  EXPECT_FALSE(filters.visibleHereOnly);
  EXPECT_EQ(filters.fromYear, 2025);
  EXPECT_EQ(filters.toYear, 2035);
  EXPECT_EQ(yearWindowOfFilters(filters, kMidJune2025), EclipseYearPreset::nextTen);
}

// Rows are compared by index with eclipseYearPresets, so they must stay in that order, and a new
// preset needs a row at the same position.
TEST(EclipseCatalogueFilters, EveryPresetHasItsYearsAndStoredName) {
  struct Row {
    EclipseYearPreset preset;
    const char* name;
    std::optional<std::pair<int, int>> years;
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
  ASSERT_EQ(eclipseYearPresets().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    EXPECT_EQ(eclipseYearPresets()[i], row.preset) << "declaration order";
    EXPECT_EQ(yearWindowYears(row.preset, kMidJune2025), row.years) << row.name;
    EXPECT_EQ(eclipseYearPresetName(row.preset), row.name);
    EXPECT_EQ(eclipseYearPresetNamed(row.name), row.preset);
    // Only the two rolling presets have exact dates; the rest yield no window.
    EXPECT_EQ(yearWindowDates(row.preset, kMidJune2025).has_value(),
              row.preset == EclipseYearPreset::nextTen || row.preset == EclipseYearPreset::prevTen)
        << row.name;
  }
  EXPECT_FALSE(eclipseYearPresetNamed("nextten")) << "names match exactly";
}

// Works back from stored years to a preset. The rolling pairs depend on the current year, so 2025
// to 2035 is nextTen only while now is in 2025; a pair that fits no preset yields nothing, not the
// nearest match.
TEST(EclipseCatalogueFilters, YearPairsAreRecognisedInPresetOrder) {
  struct Row {
    std::optional<std::pair<int, int>> years;
    std::optional<EclipseYearPreset> preset;
  };
  const Row rows[] = {
      {std::nullopt, EclipseYearPreset::all},
      {std::pair{2025, 2035}, EclipseYearPreset::nextTen},
      {std::pair{2015, 2025}, EclipseYearPreset::prevTen},
      {std::pair{2000, 2009}, EclipseYearPreset::y2000s},
      {std::pair{1901, 2000}, EclipseYearPreset::lastCentury},
      {std::pair{2050, 2099}, EclipseYearPreset::y2050to2099},
      {std::pair{1987, 1999}, std::nullopt},
      {std::pair{2026, 2036}, std::nullopt},  // a next-ten pair of a later year
  };
  for (const Row& row : rows) {
    const EclipseCatalogueFilters filters = row.years ? years(row.years->first, row.years->second)
                                                      : EclipseCatalogueFilters{};
    EXPECT_EQ(yearWindowOfFilters(filters, kMidJune2025), row.preset)
        << (row.years ? row.years->first : 0) << "-" << (row.years ? row.years->second : 0);
  }
}

TEST(EclipseCatalogueFilters, RollingWindowsStartWhenTheDisplayZonesDayBegan) {
  // 29 February: ten years on or back is 28 February, at 00:00 UTC.
  const ZonedDateTime leapDay = ZonedDateTime::utc(2024, 2, 29, 18);
  // The time of day is dropped: 18:00 on 29 February gives a window from that day's 00:00. 2034
  // has no 29 February, so the end falls back to the 28th instead of rolling over to 1 March.
  EXPECT_EQ(yearWindowDates(EclipseYearPreset::nextTen, leapDay),
            (EclipseDateWindow{DateTime::utc(2024, 2, 29), DateTime::utc(2034, 2, 28)}));
  EXPECT_EQ(yearWindowDates(EclipseYearPreset::prevTen, leapDay),
            (EclipseDateWindow{DateTime::utc(2014, 2, 28), DateTime::utc(2024, 2, 29)}));
  // 2028 is a leap year, so the 29th survives, while 23:59 does not: the result is midnight.
  EXPECT_EQ(addYearsKeepingDate(DateTime::utc(2024, 2, 29, 23, 59), 4), DateTime::utc(2028, 2, 29));

  // 05:00 on 1 January 2026 in Tokyo: the day began at 15:00 UTC on
  // 31 December, yet the years are Tokyo's, 2026 to 2036, and the window ends
  // when 1 January 2036 begins there.
  const ZonedDateTime tokyoNewYear = readAt(DateTime::utc(2025, 12, 31, 20), kTokyo);
  ASSERT_EQ(tokyoNewYear.year(), 2026);
  const auto window = yearWindowDates(EclipseYearPreset::nextTen, tokyoNewYear);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->start, DateTime::utc(2025, 12, 31, 15));
  // The end is the first moment of 1 January 2036 in Tokyo, 15:00 UTC plus 9 hours, not the last
  // moment of 2036 that the year pair might suggest.
  EXPECT_EQ(window->end, DateTime::utc(2035, 12, 31, 15));
  EXPECT_EQ(yearWindowYears(EclipseYearPreset::nextTen, tokyoNewYear), (std::pair{2026, 2036}));
  EXPECT_EQ(yearWindowYears(EclipseYearPreset::prevTen, tokyoNewYear), (std::pair{2016, 2026}));

  // Inside the window: after the day's start in Tokyo though on the previous
  // UTC date. Both ends pass; a millisecond outside does not.
  const EclipseCatalogueFilters nextTen = defaultEclipseFilters(tokyoNewYear);
  // Filters and inputs come from the same moment, which makes the pair 2026 to 2036 count as
  // nextTen and puts the exact dates in force instead of whole years.
  const auto listed = [&](const DateTime& peak) {
    return entryMatchesFilters(entryAt(EclipseFamily::solar, EclipseKind::Total, peak), nextTen,
                               inputsAt(tokyoNewYear));
  };
  EXPECT_TRUE(listed(DateTime::utc(2025, 12, 31, 16)));
  EXPECT_TRUE(listed(window->start));
  EXPECT_FALSE(listed(window->start - base::Duration::milliseconds(1)));
  EXPECT_TRUE(listed(window->end));
  EXPECT_FALSE(listed(window->end + base::Duration::milliseconds(1)));
}

// A field left out of the argument keeps its old value, as the empty argument shows. An empty
// optional therefore cannot mean remove, which is why clearing the kind or the years needs flags
// of its own.
TEST(EclipseCatalogueFilters, CopyWithReplacesOnlyWhatItIsGiven) {
  const EclipseCatalogueFilters start = years(2030, 2039).copyWith(
      {.familyFilter = EclipseFamilyFilter::solar, .kindFilter = EclipseKind::Total, .visibleHereOnly = true});
  EXPECT_EQ(start, (EclipseCatalogueFilters{EclipseFamilyFilter::solar, EclipseKind::Total, true, 2030, 2039}));
  EXPECT_EQ(start.copyWith({}), start);
  // A new family leaves the kind alone, so a caller that switches family has to clear the kind
  // itself when it no longer fits.
  EXPECT_EQ(start.copyWith({.familyFilter = EclipseFamilyFilter::lunar}).kindFilter, EclipseKind::Total);
  // The clearing flags win over any replacement.
  const auto cleared = start.copyWith({.kindFilter = EclipseKind::Partial, .fromYear = 2000, .toYear = 2009,
                                       .clearKind = true, .clearYears = true});
  EXPECT_FALSE(cleared.kindFilter);
  EXPECT_FALSE(cleared.fromYear);
  EXPECT_FALSE(cleared.toYear);
  EXPECT_TRUE(cleared.visibleHereOnly);
}

// Counts the calls to visibleHere besides checking the verdict: visibility is asked only when
// visibleHereOnly is on, and only after the family has passed. Reordering the checks would change
// these counts.
TEST(EclipseCatalogueFilters, FamilyKindAndVisibilityRejectInThatOrder) {
  const auto solarTotal = entryAt(EclipseFamily::solar, EclipseKind::Total, DateTime::utc(2030, 6, 1));
  const auto lunarPenumbral = entryAt(EclipseFamily::lunar, EclipseKind::Penumbral, DateTime::utc(2030, 6, 1));
  struct Row {
    EclipseCatalogueFilters filters;
    const planning::EclipseEntry* entry;
    bool visible;
    bool passes;
    int visibilityAsked;
  };
  const EclipseCatalogueFilters all;
  const Row rows[] = {
      {all, &solarTotal, false, true, 0},
      {all.copyWith({.familyFilter = EclipseFamilyFilter::solar}), &solarTotal, true, true, 0},
      {all.copyWith({.familyFilter = EclipseFamilyFilter::solar}), &lunarPenumbral, true, false, 0},
      {all.copyWith({.familyFilter = EclipseFamilyFilter::lunar}), &lunarPenumbral, true, true, 0},
      {all.copyWith({.familyFilter = EclipseFamilyFilter::lunar}), &solarTotal, true, false, 0},
      {all.copyWith({.kindFilter = EclipseKind::Total}), &lunarPenumbral, true, false, 0},
      {all.copyWith({.visibleHereOnly = true}), &solarTotal, false, false, 1},
      {all.copyWith({.visibleHereOnly = true}), &solarTotal, true, true, 1},
      // A family that fails spares the visibility computation.
      {all.copyWith({.familyFilter = EclipseFamilyFilter::lunar, .visibleHereOnly = true}), &solarTotal, true, false,
       0},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    int asked = 0;
    EXPECT_EQ(entryMatchesFilters(*rows[i].entry, rows[i].filters, inputsAt(kMidJune2025, rows[i].visible, &asked)),
              rows[i].passes)
        << "row " << i;
    EXPECT_EQ(asked, rows[i].visibilityAsked) << "row " << i;
  }

  // Lunar with the kind Annular matches nothing.
  const std::vector entries = {solarTotal, lunarPenumbral,
                               entryAt(EclipseFamily::solar, EclipseKind::Annular, DateTime::utc(2031, 1, 1))};
  EXPECT_TRUE(filterEclipses(entries, all.copyWith({.familyFilter = EclipseFamilyFilter::lunar,
                                                    .kindFilter = EclipseKind::Annular}),
                             inputsAt(kMidJune2025))
                  .empty());
}

// For a fixed pair the peak is first moved to the display zone, and its year there must lie
// between the two years, both included.
TEST(EclipseCatalogueFilters, OtherYearPairsCompareTheYearInTheDisplayZone) {
  const auto at = [](const DateTime& peak) { return entryAt(EclipseFamily::lunar, EclipseKind::Total, peak); };
  const EclipseCatalogueFilters thirties = years(2030, 2039);
  const DateTime lateNewYearsEve = DateTime::utc(2039, 12, 31, 23);
  // In UTC that is still 2039; two hours east it is already 2040.
  EXPECT_TRUE(entryMatchesFilters(at(lateNewYearsEve), thirties, inputsAt(kMidJune2025)));
  // The same current moment with an offset of 7200 seconds: 23:00 UTC becomes 01:00 on 1 January
  // 2040, one year past the range.
  EXPECT_FALSE(entryMatchesFilters(at(lateNewYearsEve), thirties, inputsAt(readAt(kMidJune2025.toUtc(), 7200))));
  EXPECT_TRUE(entryMatchesFilters(at(DateTime::utc(2030, 1, 1)), thirties, inputsAt(kMidJune2025)));
  EXPECT_FALSE(entryMatchesFilters(at(DateTime::utc(2029, 12, 31, 23, 59)), thirties, inputsAt(kMidJune2025)));

  // The year 2000 belongs to both the last century and the 2000s.
  EXPECT_TRUE(entryMatchesFilters(at(DateTime::utc(2000, 7, 16)), years(1901, 2000), inputsAt(kMidJune2025)));
  EXPECT_TRUE(entryMatchesFilters(at(DateTime::utc(2000, 7, 16)), years(2000, 2009), inputsAt(kMidJune2025)));

  // A next-ten pair restored on a later day is no longer the window: whole
  // years decide, so late 2036 passes though it is past ten years from now.
  EXPECT_TRUE(entryMatchesFilters(at(DateTime::utc(2036, 11, 1)), years(2026, 2036), inputsAt(kMidJune2025)));
  // Read in 2025 this pair is nextTen, whose window ends at 00:00 on 15 June 2035. 1 November 2035
  // is past it and fails, although its year lies inside the pair.
  EXPECT_FALSE(entryMatchesFilters(at(DateTime::utc(2035, 11, 1)), years(2025, 2035), inputsAt(kMidJune2025)));
}

// Seen from 15 June 2025 the window starts on 15 June 2015, so 2014 and 2026 fall out. The input
// is oldest first, and the remaining three come back reversed: 2024, 2023, 2017.
TEST(EclipseCatalogueFilters, ThePreviousTenYearsListTheNearestFirst) {
  const std::vector entries = {
      entryAt(EclipseFamily::lunar, EclipseKind::Total, DateTime::utc(2014, 1, 1)),
      entryAt(EclipseFamily::solar, EclipseKind::Total, DateTime::utc(2017, 8, 21)),
      entryAt(EclipseFamily::lunar, EclipseKind::Partial, DateTime::utc(2023, 10, 28)),
      entryAt(EclipseFamily::solar, EclipseKind::Total, DateTime::utc(2024, 4, 8)),
      entryAt(EclipseFamily::solar, EclipseKind::Total, DateTime::utc(2026, 8, 12)),
  };
  const auto previous = yearWindowYears(EclipseYearPreset::prevTen, kMidJune2025);
  const auto listed = filterEclipses(entries, years(previous->first, previous->second), inputsAt(kMidJune2025));
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0], entries[3]);
  EXPECT_EQ(listed[1], entries[2]);
  EXPECT_EQ(listed[2], entries[1]);
  // Any other preset keeps the catalogue's order.
  const auto decade = filterEclipses(entries, years(2020, 2029), inputsAt(kMidJune2025));
  ASSERT_EQ(decade.size(), 3u);
  EXPECT_EQ(decade[0], entries[2]);
}

// Names are checked in both directions, so a value written as text reads back as itself. Case
// counts: Total is a kind, total is not.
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
