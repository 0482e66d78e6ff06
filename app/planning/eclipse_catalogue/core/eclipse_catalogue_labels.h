#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/message_lookup.h"
#include "base/zoned_date_time.h"
#include "planning/eclipse_catalogue/core/eclipse_catalogue_filters.h"
#include "planning/eclipse_catalogue/core/eclipse_visibility_regions.h"

namespace orvane::planning {

// The label of a year choice: a message for all, the ten-year presets and
// the last century, a fixed range with an en dash ("2000–2009") otherwise.
std::string yearOptionLabel(const base::MessageLookup& messages, EclipseYearPreset preset);

// The year pill's label: the preset the filters' years equal at `now`, else
// the no-restriction label without years, else "from–to".
std::string yearFilterLabel(const base::MessageLookup& messages, const EclipseCatalogueFilters& filters,
                            const base::ZonedDateTime& now);

// One row of the type sheet: a family and, optionally, one kind.
struct EclipseFamilyChoice {
  astro::EclipseFamilyFilter family;
  std::optional<astro::EclipseKind> kind;
};

// The nine rows of the type sheet, in their order.
const std::array<EclipseFamilyChoice, 9>& eclipseFamilyChoices();

// Whether the filters hold exactly the row's family and kind (no kind on
// both counts as equal).
bool familyChoiceSelected(const EclipseCatalogueFilters& filters, const EclipseFamilyChoice& choice);
// The filters after choosing the row: its family and kind, a row without a
// kind removing any kind.
EclipseCatalogueFilters chooseFamily(const EclipseCatalogueFilters& filters, const EclipseFamilyChoice& choice);

// Whether the preset's years at `now` equal the filters' (all: no years).
bool yearChoiceSelected(const EclipseCatalogueFilters& filters, EclipseYearPreset preset,
                        const base::ZonedDateTime& now);
// The filters after choosing the preset: all clears the years, any other
// stores its years at `now`.
EclipseCatalogueFilters chooseYear(const EclipseCatalogueFilters& filters, EclipseYearPreset preset,
                                   const base::ZonedDateTime& now);

// A row's date: the date in the user's format when there is one, else
// "Apr 8 2024" (English month abbreviations in every language, unpadded).
std::string eclipseRowDate(const base::ZonedDateTime& displayed, const std::optional<std::string>& byPreference);

// Whole days from the start of today to the peak, truncated towards zero.
std::int64_t eclipseRelativeDays(std::int64_t peakMs, std::int64_t todayStartMs);

// One figure of a visible row: its label's message key and its value text.
struct EclipseRowFact {
  std::string_view labelKey;
  std::string value;
  friend bool operator==(const EclipseRowFact&, const EclipseRowFact&) = default;
};

// Magnitude with 3 decimals, and the depth in per cent with 1 decimal
// inside the central path.
std::vector<EclipseRowFact> solarRowFacts(double magnitude, std::optional<double> centralDepth);
// The umbral magnitude unless the eclipse is penumbral, then the penumbral
// magnitude (0 when absent), each with 3 decimals.
std::vector<EclipseRowFact> lunarRowFacts(astro::EclipseKind kind, double umbralMagnitude,
                                          std::optional<double> penumbralMagnitude);

// The headline's integer per cent of an obscuration.
int obscurationPercent(double obscuration);

// The message key of a region's label ("eclipse_region_arctic").
std::string_view eclipseRegionLabelKey(GeoRegion region);

// A catalogue row's height from the laid-out heights of its bold title line
// and its secondary line: at least 50 pixels.
double catalogueRowHeight(double titleLineHeight, double secondaryLineHeight);

// The option sheet's content height: the title, the rows, 8 pixels and the
// bottom safe area, at most 85 % of the screen.
double eclipseOptionSheetHeight(double headerHeight, int rowCount, double rowHeight, double bottomInset,
                                double screenHeight);

}  // namespace orvane::planning
