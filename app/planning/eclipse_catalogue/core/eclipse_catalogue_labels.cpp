/*
 * Produces the texts, choice rows and sizes that the eclipse catalogue shows, and applies a chosen
 * row to the filters. Choosing goes through copyWith and returns new filters, while the selected
 * tests compare the current filters with each row. Year choices are resolved to years at the
 * moment of choosing, so labels and selection marks need the current date to recognise a preset
 * again. Everything here computes from its arguments and keeps no changing state.
 */
#include "planning/eclipse_catalogue/core/eclipse_catalogue_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvane::planning {
namespace {

using astro::EclipseFamilyFilter;
using astro::EclipseKind;

// Rounds to the given decimals: 1.0566 with 3 gives "1.057". Output beyond 63 characters would be
// cut off by the buffer size.
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::string yearOptionLabel(const base::MessageLookup& messages, EclipseYearPreset preset) {
  switch (preset) {
    case EclipseYearPreset::all:
      return messages("eclipse_filter_year_all");
    case EclipseYearPreset::nextTen:
      return messages("eclipse_filter_year_next_ten");
    case EclipseYearPreset::prevTen:
      return messages("eclipse_filter_year_prev_ten");
    case EclipseYearPreset::y2000s:
      return "2000–2009";
    case EclipseYearPreset::y2010s:
      return "2010–2019";
    case EclipseYearPreset::y2020s:
      return "2020–2029";
    case EclipseYearPreset::y2030s:
      return "2030–2039";
    case EclipseYearPreset::y2040s:
      return "2040–2049";
    case EclipseYearPreset::y2050to2099:
      return "2050–2099";
    case EclipseYearPreset::lastCentury:
      // Leaves the switch for the return below, which also serves any value outside the
      // enumerators, so every path returns a label.
      break;
  }
  return messages("eclipse_filter_year_last_century");
}

// The text for the same stored years changes with time: 2024–2034 shows the next-ten label during
// 2024 and "2024–2034" in 2026.
std::string yearFilterLabel(const base::MessageLookup& messages, const EclipseCatalogueFilters& filters,
                            const base::ZonedDateTime& now) {
  if (const auto preset = yearWindowOfFilters(filters, now)) return yearOptionLabel(messages, *preset);
  if (!filters.fromYear) return messages("eclipse_filter_year_all");
  return std::to_string(*filters.fromYear) + "–" + (filters.toYear ? std::to_string(*filters.toYear) : "");
}

// Solar rows have no Penumbral and lunar rows no Annular, since those kinds do not occur in these
// families. The array is built on the first call and shared afterwards.
const std::array<EclipseFamilyChoice, 9>& eclipseFamilyChoices() {
  static const std::array<EclipseFamilyChoice, 9> choices{{
      {EclipseFamilyFilter::all, std::nullopt},
      {EclipseFamilyFilter::solar, std::nullopt},
      {EclipseFamilyFilter::solar, EclipseKind::Total},
      {EclipseFamilyFilter::solar, EclipseKind::Annular},
      {EclipseFamilyFilter::solar, EclipseKind::Partial},
      {EclipseFamilyFilter::lunar, std::nullopt},
      {EclipseFamilyFilter::lunar, EclipseKind::Total},
      {EclipseFamilyFilter::lunar, EclipseKind::Partial},
      {EclipseFamilyFilter::lunar, EclipseKind::Penumbral},
  }};
  return choices;
}

// A combination without a row, such as all families with Total, leaves every row unselected.
bool familyChoiceSelected(const EclipseCatalogueFilters& filters, const EclipseFamilyChoice& choice) {
  return filters.familyFilter == choice.family && filters.kindFilter == choice.kind;
}

// clearKind is needed because copyWith reads an empty kind as "keep". Without it, going from solar
// Total to the plain lunar row would leave Total in place. Years and visibility carry over
// unchanged.
EclipseCatalogueFilters chooseFamily(const EclipseCatalogueFilters& filters, const EclipseFamilyChoice& choice) {
  return filters.copyWith({.familyFilter = choice.family, .kindFilter = choice.kind, .clearKind = !choice.kind});
}

// Tests this preset alone. With either year missing, the pair counts as absent, which equals the
// years of all.
bool yearChoiceSelected(const EclipseCatalogueFilters& filters, EclipseYearPreset preset,
                        const base::ZonedDateTime& now) {
  std::optional<std::pair<int, int>> years;
  if (filters.fromYear && filters.toYear) years = std::pair{*filters.fromYear, *filters.toYear};
  return yearWindowYears(preset, now) == years;
}

// Only the years are stored: nextTen chosen in 2024 saves 2024 and 2034, and these do not move on
// when the year changes.
EclipseCatalogueFilters chooseYear(const EclipseCatalogueFilters& filters, EclipseYearPreset preset,
                                   const base::ZonedDateTime& now) {
  const auto years = yearWindowYears(preset, now);
  if (!years) return filters.copyWith({.clearYears = true});
  return filters.copyWith({.fromYear = years->first, .toYear = years->second});
}

// A preferred text is returned as it is, even when empty. Otherwise the month, 1 to 12, indexes
// the table: April is 4 and reads entry 3.
std::string eclipseRowDate(const base::ZonedDateTime& displayed, const std::optional<std::string>& byPreference) {
  if (byPreference) return *byPreference;
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return std::string(kMonths[static_cast<std::size_t>(displayed.month() - 1)]) + " " +
         std::to_string(displayed.day()) + " " + std::to_string(displayed.year());
}

// A peak 36 hours after the start of today gives 1 and one 25 hours before it gives -1. Anything
// less than 24 hours to either side gives 0, so 0 also covers the day before today.
std::int64_t eclipseRelativeDays(std::int64_t peakMs, std::int64_t todayStartMs) {
  return (peakMs - todayStartMs) / 86'400'000;  // C++ division truncates towards zero
}

// The depth arrives as a fraction: 0.5283 is shown as "52.8%". Without one, the row has the
// magnitude alone.
std::vector<EclipseRowFact> solarRowFacts(double magnitude, std::optional<double> centralDepth) {
  std::vector<EclipseRowFact> facts{{"eclipse_magnitude", fixed(magnitude, 3)}};
  if (centralDepth) facts.push_back({"eclipse_depth", fixed(*centralDepth * 100, 1) + "%"});
  return facts;
}

// The penumbral figure is present for every kind, and a missing value appears as "0.000".
std::vector<EclipseRowFact> lunarRowFacts(EclipseKind kind, double umbralMagnitude,
                                          std::optional<double> penumbralMagnitude) {
  std::vector<EclipseRowFact> facts;
  if (kind != EclipseKind::Penumbral) facts.push_back({"eclipse_umbral_magnitude", fixed(umbralMagnitude, 3)});
  facts.push_back({"eclipse_penumbral_magnitude", fixed(penumbralMagnitude.value_or(0), 3)});
  return facts;
}

// Rounds to the nearest whole number, halves away from zero: 0.996 becomes 100, so 100 does not
// prove full cover, and 0.004 becomes 0.
int obscurationPercent(double obscuration) { return static_cast<int>(std::lround(obscuration * 100)); }

std::string_view eclipseRegionLabelKey(GeoRegion region) {
  switch (region) {
    case GeoRegion::arctic: return "eclipse_region_arctic";
    case GeoRegion::antarctica: return "eclipse_region_antarctica";
    case GeoRegion::northAmerica: return "eclipse_region_north_america";
    case GeoRegion::centralAmerica: return "eclipse_region_central_america";
    case GeoRegion::southAmerica: return "eclipse_region_south_america";
    case GeoRegion::europe: return "eclipse_region_europe";
    case GeoRegion::africa: return "eclipse_region_africa";
    case GeoRegion::middleEast: return "eclipse_region_middle_east";
    case GeoRegion::centralAsia: return "eclipse_region_central_asia";
    case GeoRegion::eastAsia: return "eclipse_region_east_asia";
    case GeoRegion::southAsia: return "eclipse_region_south_asia";
    case GeoRegion::southeastAsia: return "eclipse_region_southeast_asia";
    case GeoRegion::australiaOceania: return "eclipse_region_australia_oceania";
    case GeoRegion::pacificOcean: return "eclipse_region_pacific_ocean";
    case GeoRegion::atlanticOcean: return "eclipse_region_atlantic_ocean";
    // Falls to the final return, which answers for any value outside the enumerators too.
    case GeoRegion::indianOcean: break;
  }
  return "eclipse_region_indian_ocean";
}

// The 16 is added after the minimum of 34, which is where the least height of 50 comes from. Lines
// of 20 and 16 give 38 + 16 = 54; lines of 16 and 12 give 30, raised to 34, so 50.
double catalogueRowHeight(double titleLineHeight, double secondaryLineHeight) {
  return std::max(34.0, titleLineHeight + secondaryLineHeight + 2) + 16;
}

// With a header of 56, nine rows of 48 and an inset of 34, the content needs 530. A screen of 800
// allows 680, so 530 is used; a screen of 600 limits the sheet to 510, less than its content.
double eclipseOptionSheetHeight(double headerHeight, int rowCount, double rowHeight, double bottomInset,
                                double screenHeight) {
  return std::min(headerHeight + rowCount * rowHeight + 8 + bottomInset, 0.85 * screenHeight);
}

}  // namespace orvane::planning
