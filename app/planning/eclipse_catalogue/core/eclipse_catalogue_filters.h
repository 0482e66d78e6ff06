#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "astronomy/engine/eclipse_labels.h"
#include "astronomy/engine/eclipse_shadow.h"
#include "base/date_time.h"
#include "base/zoned_date_time.h"
#include "planning/eclipse_overlay/core/eclipse_file_names.h"

namespace orvane::planning {

// The year choices of the eclipse catalogue, in their order: the order
// decides which preset a pair of years is recognised as.
enum class EclipseYearPreset { all, nextTen, prevTen, y2000s, y2010s, y2020s, y2030s, y2040s, y2050to2099, lastCentury };

// Every preset, in declaration order.
const std::vector<EclipseYearPreset>& eclipseYearPresets();

struct EclipseCatalogueFilters;

// The replacements of EclipseCatalogueFilters::copyWith: a field without one
// keeps its value; clearKind drops the kind and clearYears both years,
// whatever replacement is given.
struct EclipseFiltersChange {
  std::optional<astro::EclipseFamilyFilter> familyFilter;
  std::optional<astro::EclipseKind> kindFilter;
  std::optional<bool> visibleHereOnly;
  std::optional<int> fromYear;
  std::optional<int> toYear;
  bool clearKind = false;
  bool clearYears = false;
};

// What the eclipse catalogue lists: a family, one kind (none: every kind),
// only eclipses visible from the planning place, and a year range. The two
// years are both set or both none. A value: a change makes a changed copy.
struct EclipseCatalogueFilters {
  astro::EclipseFamilyFilter familyFilter = astro::EclipseFamilyFilter::all;
  std::optional<astro::EclipseKind> kindFilter;
  bool visibleHereOnly = false;
  std::optional<int> fromYear;
  std::optional<int> toYear;

  EclipseCatalogueFilters copyWith(const EclipseFiltersChange& change) const;
  friend bool operator==(const EclipseCatalogueFilters&, const EclipseCatalogueFilters&) = default;
};

// The span of a ten-year preset: UTC instants.
struct EclipseDateWindow {
  base::DateTime start;
  base::DateTime end;
  friend bool operator==(const EclipseDateWindow&, const EclipseDateWindow&) = default;
};

// `now` below is the current instant read in the display zone (UTC when no
// display zone is set).

// The date at 00:00 UTC `years` on from the UTC date of `dateTime`, the day
// clamped to the month (29 February becomes 28 February); the time of day is
// dropped.
base::DateTime addYearsKeepingDate(const base::DateTime& dateTime, int years);

// nextTen: from the instant today began in the display zone to the instant
// the same date ten years on begins there; prevTen: from ten years back to
// the start of today. None for the other presets.
std::optional<EclipseDateWindow> yearWindowDates(EclipseYearPreset preset, const base::ZonedDateTime& now);

// The first and last year of a preset: the display zone's years of its two
// dates for the ten-year presets, its fixed years otherwise; none for all.
std::optional<std::pair<int, int>> yearWindowYears(EclipseYearPreset preset, const base::ZonedDateTime& now);

// The first preset whose years equal the filters' (absent years are all);
// none when no preset gives them.
std::optional<EclipseYearPreset> yearWindowOfFilters(const EclipseCatalogueFilters& filters,
                                                     const base::ZonedDateTime& now);

// What a new catalogue starts with: every family and kind, not only visible
// ones, and the years of the next-ten window.
EclipseCatalogueFilters defaultEclipseFilters(const base::ZonedDateTime& now);

// What the entry test needs beside the filters: now, whether an entry can be
// seen from the planning place (asked only when the visibility test is
// reached), and an instant read in the display zone.
struct EclipseMatchInputs {
  base::ZonedDateTime now;
  std::function<bool(const planning::EclipseEntry&)> visibleHere;
  std::function<base::ZonedDateTime(const base::DateTime&)> toDisplayZone;
};

// Family, kind, visibility, then years; the first failing test rejects. With
// a ten-year preset the peak instant must lie in its window (both ends pass);
// any other year pair compares the year of the peak in the display zone.
bool entryMatchesFilters(const planning::EclipseEntry& entry, const EclipseCatalogueFilters& filters,
                         const EclipseMatchInputs& inputs);

// The entries that pass, in the catalogue's order, newest first with the
// prevTen preset.
std::vector<planning::EclipseEntry> filterEclipses(const std::vector<planning::EclipseEntry>& entries,
                                              const EclipseCatalogueFilters& filters,
                                              const EclipseMatchInputs& inputs);

// The member names the filter preferences store ("nextTen", "solar",
// "Total"), and back by exact name; none for a name that is no member.
std::string_view eclipseYearPresetName(EclipseYearPreset preset);
std::optional<EclipseYearPreset> eclipseYearPresetNamed(std::string_view name);
std::string_view eclipseFamilyFilterName(astro::EclipseFamilyFilter family);
std::optional<astro::EclipseFamilyFilter> eclipseFamilyFilterNamed(std::string_view name);
std::string_view eclipseKindName(astro::EclipseKind kind);
std::optional<astro::EclipseKind> eclipseKindNamed(std::string_view name);

}  // namespace orvane::planning
