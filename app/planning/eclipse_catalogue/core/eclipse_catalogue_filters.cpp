/*
 * Decides which eclipses a catalogue lists, and converts filter values to and from their stored
 * names. Filters hold only a pair of years, never the preset that produced them, so the preset is
 * worked out again from the years and the current date whenever it matters. Ten-year presets go
 * through rollingDates, which yields calendar dates; these become either a pair of years or,
 * shifted by the zone's offset, a pair of instants. entryMatchesFilters uses the instants when the
 * pair is recognised as a ten-year preset and plain calendar years otherwise, and filterEclipses
 * applies it to a whole list.
 */
#include "planning/eclipse_catalogue/core/eclipse_catalogue_filters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace orvane::planning {
namespace {

constexpr std::array kPresets = {EclipseYearPreset::all,         EclipseYearPreset::nextTen,
                                 EclipseYearPreset::prevTen,     EclipseYearPreset::y2000s,
                                 EclipseYearPreset::y2010s,      EclipseYearPreset::y2020s,
                                 EclipseYearPreset::y2030s,      EclipseYearPreset::y2040s,
                                 EclipseYearPreset::y2050to2099, EclipseYearPreset::lastCentury};
// Paired with kPresets by index, so both lists must keep the same order. A name left out would
// still compile and leave an empty view at the end.
constexpr std::array<std::string_view, kPresets.size()> kPresetNames = {
    "all", "nextTen", "prevTen", "y2000s", "y2010s", "y2020s", "y2030s", "y2040s", "y2050to2099", "lastCentury"};

constexpr std::array kFamilies = {astro::EclipseFamilyFilter::all, astro::EclipseFamilyFilter::solar,
                                  astro::EclipseFamilyFilter::lunar};
constexpr std::array<std::string_view, kFamilies.size()> kFamilyNames = {"all", "solar", "lunar"};

constexpr std::array kKinds = {astro::EclipseKind::Penumbral, astro::EclipseKind::Partial,
                               astro::EclipseKind::Annular, astro::EclipseKind::Total};
constexpr std::array<std::string_view, kKinds.size()> kKindNames = {"Penumbral", "Partial", "Annular", "Total"};

// Linear search over two parallel arrays; a value not listed gives an empty view. The returned
// view points at a string literal, so it stays valid.
template <typename Value, std::size_t N>
std::string_view nameOf(const std::array<Value, N>& values, const std::array<std::string_view, N>& names,
                        Value value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (values[i] == value) return names[i];
  }
  return {};
}

// The reverse of nameOf. The comparison is exact and case-sensitive: "solar" is found, "Solar" is
// not.
template <typename Value, std::size_t N>
std::optional<Value> valueNamed(const std::array<Value, N>& values, const std::array<std::string_view, N>& names,
                                std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return values[i];
  }
  return std::nullopt;
}

// Gregorian rule: 2000 and 2024 are leap years, 1900 and 2100 are not.
bool isLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table directly.
int daysInMonth(std::int64_t year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// The presets with fixed years; the ten-year ones go through their window.
std::optional<std::pair<int, int>> fixedYearWindow(EclipseYearPreset preset) {
  switch (preset) {
    case EclipseYearPreset::all:
      return std::nullopt;
    case EclipseYearPreset::nextTen:
    case EclipseYearPreset::prevTen:
      // yearWindowYears tries rollingDates first, which answers for both ten-year presets, so this
      // is reached only if a caller skips that step.
      throw std::logic_error("handled by date window");
    case EclipseYearPreset::y2000s:
      return std::pair{2000, 2009};
    case EclipseYearPreset::y2010s:
      return std::pair{2010, 2019};
    case EclipseYearPreset::y2020s:
      return std::pair{2020, 2029};
    case EclipseYearPreset::y2030s:
      return std::pair{2030, 2039};
    case EclipseYearPreset::y2040s:
      return std::pair{2040, 2049};
    case EclipseYearPreset::y2050to2099:
      return std::pair{2050, 2099};
    case EclipseYearPreset::lastCentury:
      // Shares the year 2000 with y2000s, but the pairs differ, so each is still recognised as
      // itself.
      return std::pair{1901, 2000};
  }
  return std::nullopt;
}

bool familyMatches(astro::EclipseFamilyFilter filter, astro::EclipseFamily family) {
  switch (filter) {
    case astro::EclipseFamilyFilter::solar:
      return family == astro::EclipseFamily::solar;
    case astro::EclipseFamilyFilter::lunar:
      return family == astro::EclipseFamily::lunar;
    case astro::EclipseFamilyFilter::all:
      break;
  }
  return true;
}

}  // namespace

const std::vector<EclipseYearPreset>& eclipseYearPresets() {
  static const std::vector<EclipseYearPreset> presets(kPresets.begin(), kPresets.end());
  return presets;
}

// An empty replacement means "keep", so it cannot remove a value; that is what the clear flags are
// for. They are applied after the replacements and therefore win over them.
EclipseCatalogueFilters EclipseCatalogueFilters::copyWith(const EclipseFiltersChange& change) const {
  EclipseCatalogueFilters copy = *this;
  if (change.familyFilter) copy.familyFilter = *change.familyFilter;
  if (change.kindFilter) copy.kindFilter = change.kindFilter;
  if (change.clearKind) copy.kindFilter.reset();
  if (change.visibleHereOnly) copy.visibleHereOnly = *change.visibleHereOnly;
  if (change.fromYear) copy.fromYear = change.fromYear;
  if (change.toYear) copy.toYear = change.toYear;
  if (change.clearYears) {
    copy.fromYear.reset();
    copy.toYear.reset();
  }
  return copy;
}

// The day is clamped against the target year: 29 February 2024 moved by 10 gives 2034, which is no
// leap year, so the result is 28 February 2034. Moved by 4 it stays 29 February 2028.
base::DateTime addYearsKeepingDate(const base::DateTime& dateTime, int years) {
  const base::DateTime utc = dateTime.toUtc();
  const std::int64_t year = utc.year() + years;
  return base::DateTime::utc(year, utc.month(), std::min(utc.day(), daysInMonth(year, utc.month())));
}

namespace {

// The display zone's calendar date of `now`, and the same date `years` on,
// as dates at 00:00 UTC; and the instant such a date begins in the zone.
struct RollingDates {
  base::DateTime from;
  base::DateTime to;
};

// Both dates are calendar dates merely carried as UTC midnights, not instants; yearWindowDates
// turns them into instants and yearWindowYears reads their years directly.
std::optional<RollingDates> rollingDates(EclipseYearPreset preset, const base::ZonedDateTime& now) {
  if (preset != EclipseYearPreset::nextTen && preset != EclipseYearPreset::prevTen) return std::nullopt;
  const base::DateTime today = base::DateTime::utc(now.year(), now.month(), now.day());
  // The years move the zone's date, not the UTC date of the day's start: east
  // of Greenwich, 1 January begins on 31 December in UTC, and the window would
  // reach back into the old year and stop a day short.
  if (preset == EclipseYearPreset::nextTen) return RollingDates{today, addYearsKeepingDate(today, 10)};
  return RollingDates{addYearsKeepingDate(today, -10), today};
}

}  // namespace

std::optional<EclipseDateWindow> yearWindowDates(EclipseYearPreset preset, const base::ZonedDateTime& now) {
  const auto dates = rollingDates(preset, now);
  if (!dates) return std::nullopt;
  // The offset in whole minutes: a day begins at local midnight, that much
  // before the UTC midnight of the same date.
  const auto offsetMinutes = static_cast<std::int64_t>(std::lround(now.offsetSeconds() / 60.0));
  // The minutes argument may be negative or above 59 and carries into the hours and the date. At
  // an offset of 19,800 s, or 330 minutes, 10 March begins at 18:30 UTC on 9 March.
  const auto began = [offsetMinutes](const base::DateTime& date) {
    return base::DateTime::utc(date.year(), date.month(), date.day(), 0, -offsetMinutes);
  };
  return EclipseDateWindow{began(dates->from), began(dates->to)};
}

// A ten-year preset touches eleven calendar years: in 2024, nextTen gives 2024 and 2034. No fixed
// preset spans exactly that difference, so the two sorts are not confused.
std::optional<std::pair<int, int>> yearWindowYears(EclipseYearPreset preset, const base::ZonedDateTime& now) {
  if (const auto dates = rollingDates(preset, now)) {
    return std::pair{static_cast<int>(dates->from.year()), static_cast<int>(dates->to.year())};
  }
  return fixedYearWindow(preset);
}

// The answer depends on now as well as on the filters. The pair 2024–2034 is nextTen during 2024,
// no preset from 2025 to 2033, and prevTen during 2034. If either year is missing, the pair counts
// as absent and matches all.
std::optional<EclipseYearPreset> yearWindowOfFilters(const EclipseCatalogueFilters& filters,
                                                     const base::ZonedDateTime& now) {
  std::optional<std::pair<int, int>> years;
  if (filters.fromYear && filters.toYear) years = std::pair{*filters.fromYear, *filters.toYear};
  for (const EclipseYearPreset preset : kPresets) {
    if (yearWindowYears(preset, now) == years) return preset;
  }
  return std::nullopt;
}

EclipseCatalogueFilters defaultEclipseFilters(const base::ZonedDateTime& now) {
  // Dereferenced below without a check, because nextTen always yields dates.
  const auto years = yearWindowYears(EclipseYearPreset::nextTen, now);
  return EclipseCatalogueFilters{}.copyWith({.fromYear = years->first, .toYear = years->second});
}

// The cheap comparisons come before the visibleHere callback, so it is not called for an entry
// whose family or kind already fails.
bool entryMatchesFilters(const planning::EclipseEntry& entry, const EclipseCatalogueFilters& filters,
                         const EclipseMatchInputs& inputs) {
  if (!familyMatches(filters.familyFilter, entry.family)) return false;
  if (filters.kindFilter && entry.kind != *filters.kindFilter) return false;
  if (filters.visibleHereOnly && !inputs.visibleHere(entry)) return false;
  if (!filters.fromYear || !filters.toYear) return true;

  const base::DateTime peak = base::DateTime::fromMillisecondsSinceEpoch(entry.peakMs, true);
  if (const auto preset = yearWindowOfFilters(filters, inputs.now)) {
    if (const auto window = yearWindowDates(*preset, inputs.now)) {
      // The end is the first instant of its day, so a peak at exactly that moment passes and one
      // later the same day does not.
      return !peak.isBefore(window->start) && !peak.isAfter(window->end);
    }
  }
  // Reached by fixed presets, which have no date window, and by pairs that match no preset. The
  // year is read in the display zone, so a peak at 23:30 UTC on 31 December counts for the new
  // year at an offset of one hour east.
  const std::int64_t year = inputs.toDisplayZone(peak).year();
  return year >= *filters.fromYear && year <= *filters.toYear;
}

std::vector<planning::EclipseEntry> filterEclipses(const std::vector<planning::EclipseEntry>& entries,
                                              const EclipseCatalogueFilters& filters,
                                              const EclipseMatchInputs& inputs) {
  std::vector<planning::EclipseEntry> passed;
  for (const planning::EclipseEntry& entry : entries) {
    if (entryMatchesFilters(entry, filters, inputs)) passed.push_back(entry);
  }
  // Only prevTen reorders the list. The stable sort keeps entries with equal peaks in their
  // incoming order.
  if (yearWindowOfFilters(filters, inputs.now) == EclipseYearPreset::prevTen) {
    std::stable_sort(passed.begin(), passed.end(),
                     [](const planning::EclipseEntry& a, const planning::EclipseEntry& b) { return a.peakMs > b.peakMs; });
  }
  return passed;
}

// These pairs of functions read the same tables in both directions, so a name written by one is
// found by the other. Renaming a table entry makes names stored earlier unrecognised.
std::string_view eclipseYearPresetName(EclipseYearPreset preset) { return nameOf(kPresets, kPresetNames, preset); }
std::optional<EclipseYearPreset> eclipseYearPresetNamed(std::string_view name) {
  return valueNamed(kPresets, kPresetNames, name);
}
std::string_view eclipseFamilyFilterName(astro::EclipseFamilyFilter family) {
  return nameOf(kFamilies, kFamilyNames, family);
}
std::optional<astro::EclipseFamilyFilter> eclipseFamilyFilterNamed(std::string_view name) {
  return valueNamed(kFamilies, kFamilyNames, name);
}
std::string_view eclipseKindName(astro::EclipseKind kind) { return nameOf(kKinds, kKindNames, kind); }
std::optional<astro::EclipseKind> eclipseKindNamed(std::string_view name) {
  return valueNamed(kKinds, kKindNames, name);
}

}  // namespace orvane::planning
