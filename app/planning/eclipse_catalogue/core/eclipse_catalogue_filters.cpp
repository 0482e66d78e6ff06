#include "planning/eclipse_catalogue/core/eclipse_catalogue_filters.h"

#include <array>

namespace orvane::planning {
namespace {

constexpr std::array kPresets = {EclipseYearPreset::all,         EclipseYearPreset::nextTen,
                                 EclipseYearPreset::prevTen,     EclipseYearPreset::y2000s,
                                 EclipseYearPreset::y2010s,      EclipseYearPreset::y2020s,
                                 EclipseYearPreset::y2030s,      EclipseYearPreset::y2040s,
                                 EclipseYearPreset::y2050to2099, EclipseYearPreset::lastCentury};
constexpr std::array<std::string_view, kPresets.size()> kPresetNames = {
    "all", "nextTen", "prevTen", "y2000s", "y2010s", "y2020s", "y2030s", "y2040s", "y2050to2099", "lastCentury"};

constexpr std::array kFamilies = {astro::EclipseFamilyFilter::all, astro::EclipseFamilyFilter::solar,
                                  astro::EclipseFamilyFilter::lunar};
constexpr std::array<std::string_view, kFamilies.size()> kFamilyNames = {"all", "solar", "lunar"};

constexpr std::array kKinds = {astro::EclipseKind::Penumbral, astro::EclipseKind::Partial,
                               astro::EclipseKind::Annular, astro::EclipseKind::Total};
constexpr std::array<std::string_view, kKinds.size()> kKindNames = {"Penumbral", "Partial", "Annular", "Total"};

template <typename Value, std::size_t N>
std::string_view nameOf(const std::array<Value, N>& values, const std::array<std::string_view, N>& names,
                        Value value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (values[i] == value) return names[i];
  }
  return {};
}

template <typename Value, std::size_t N>
std::optional<Value> valueNamed(const std::array<Value, N>& values, const std::array<std::string_view, N>& names,
                                std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return values[i];
  }
  return std::nullopt;
}

// The start of the same date `years` on, 29 February kept inside February.
base::DateTime sameDateYearsOn(const base::DateTime& day, int years) {
  const std::int64_t year = day.year() + years;
  std::int64_t date = day.day();
  if (day.month() == 2 && date == 29) date = 28;
  return base::DateTime::local(year, day.month(), date);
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

std::optional<EclipseDateWindow> eclipseYearPresetWindow(EclipseYearPreset preset, const base::DateTime& now) {
  const base::DateTime today = base::DateTime::local(now.year(), now.month(), now.day());
  if (preset == EclipseYearPreset::nextTen) return EclipseDateWindow{today, sameDateYearsOn(today, 10)};
  if (preset == EclipseYearPreset::prevTen) return EclipseDateWindow{sameDateYearsOn(today, -10), today};
  return std::nullopt;
}

std::optional<std::pair<int, int>> eclipseYearPresetRange(EclipseYearPreset preset, const base::DateTime& now) {
  switch (preset) {
    case EclipseYearPreset::all:
      return std::nullopt;
    case EclipseYearPreset::nextTen:
    case EclipseYearPreset::prevTen: {
      const EclipseDateWindow window = *eclipseYearPresetWindow(preset, now);
      return std::pair{static_cast<int>(window.start.year()), static_cast<int>(window.end.year())};
    }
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
      return std::pair{1901, 2000};
  }
  return std::nullopt;
}

EclipseCatalogueFilters defaultEclipseFilters(const base::DateTime& now) {
  EclipseCatalogueFilters filters;
  if (const auto range = eclipseYearPresetRange(EclipseYearPreset::nextTen, now)) {
    filters.fromYear = range->first;
    filters.toYear = range->second;
  }
  return filters;
}

bool eclipseMatchesFilters(const map::EclipseEntry& entry, const EclipseCatalogueFilters& filters,
                           const base::DateTime& peak, bool visibleHere, const base::DateTime& now) {
  if (!familyMatches(filters.family, entry.family)) return false;
  if (filters.kind && entry.kind != *filters.kind) return false;
  if (filters.visibleHereOnly && !visibleHere) return false;
  if (!filters.fromYear || !filters.toYear) return true;

  const std::pair years{*filters.fromYear, *filters.toYear};
  for (const EclipseYearPreset preset : kPresets) {
    if (eclipseYearPresetRange(preset, now) != years) continue;
    if (const auto window = eclipseYearPresetWindow(preset, now)) {
      return !(peak < window->start) && !(peak > window->end);
    }
    break;
  }
  return peak.year() >= years.first && peak.year() <= years.second;
}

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
