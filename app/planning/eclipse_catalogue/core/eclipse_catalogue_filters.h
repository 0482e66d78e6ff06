#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "astronomy/engine/eclipse_labels.h"
#include "astronomy/engine/eclipse_shadow.h"
#include "base/date_time.h"
#include "map/overlays/eclipse/core/eclipse_file_names.h"

namespace orvane::planning {

// The year choices of the eclipse catalogue, in their order.
enum class EclipseYearPreset { all, nextTen, prevTen, y2000s, y2010s, y2020s, y2030s, y2040s, y2050to2099, lastCentury };

// What the eclipse catalogue lists: a family, one kind (none: every kind),
// only eclipses visible from the planning place, and a year range (no limit
// while either year is none). A value: a change makes a changed copy.
struct EclipseCatalogueFilters {
  astro::EclipseFamilyFilter family = astro::EclipseFamilyFilter::all;
  std::optional<astro::EclipseKind> kind;
  bool visibleHereOnly = false;
  std::optional<int> fromYear;
  std::optional<int> toYear;

  friend bool operator==(const EclipseCatalogueFilters&, const EclipseCatalogueFilters&) = default;
};

// The span of the ten-year presets, from the start of a day to the start of
// the same date ten years on (or back): display-zone wall clocks held as
// device-local date-times.
struct EclipseDateWindow {
  base::DateTime start;
  base::DateTime end;
};

// Times here are display-zone wall clocks held as device-local date-times,
// as the planning views hold them; `now` is the device clock's moment.

// nextTen: from the start of now's date to the same date ten years later;
// prevTen: from the same date ten years earlier to the start of now's date.
// 29 February becomes 28 February. None for the other presets.
std::optional<EclipseDateWindow> eclipseYearPresetWindow(EclipseYearPreset preset, const base::DateTime& now);

// The first and last year of a preset: those of its window for the ten-year
// presets, its decades otherwise; none for all.
std::optional<std::pair<int, int>> eclipseYearPresetRange(EclipseYearPreset preset, const base::DateTime& now);

// What a new catalogue browser starts with: every family and kind, not only
// visible ones, and the years of the next-ten preset.
EclipseCatalogueFilters defaultEclipseFilters(const base::DateTime& now);

// Whether the catalogue lists the eclipse whose peak, on the display zone's
// clock, is `peak`; `visibleHere` says whether it can be seen from the
// planning place. With both years set, the first preset whose range they
// equal decides: a ten-year preset compares the peak with its window, any
// other range the peak's year.
bool eclipseMatchesFilters(const map::EclipseEntry& entry, const EclipseCatalogueFilters& filters,
                           const base::DateTime& peak, bool visibleHere, const base::DateTime& now);

// The member names the filter preferences store ("nextTen", "solar",
// "Total"), and back; none for a name that is no member.
std::string_view eclipseYearPresetName(EclipseYearPreset preset);
std::optional<EclipseYearPreset> eclipseYearPresetNamed(std::string_view name);
std::string_view eclipseFamilyFilterName(astro::EclipseFamilyFilter family);
std::optional<astro::EclipseFamilyFilter> eclipseFamilyFilterNamed(std::string_view name);
std::string_view eclipseKindName(astro::EclipseKind kind);
std::optional<astro::EclipseKind> eclipseKindNamed(std::string_view name);

}  // namespace orvane::planning
