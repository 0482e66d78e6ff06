/*
 * Carries the catalogue filters to and from the preferences and publishes their years to the
 * shared overlay inputs. Years are stored as the name of a preset, not as numbers: saving looks
 * for the preset that matches them, and restoring works the years out afresh for the time given. A
 * window relative to the present can so move on with the calendar, while years that match no
 * preset are not kept.
 */
#include "planning/eclipse_catalogue/eclipse_filter_preferences.h"

#include <string>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "platform/core/preferences.h"

namespace orvane::planning {

base::ZonedDateTime eclipseCatalogueNow() { return eclipseDisplayReading(base::DateTime::now()); }

base::ZonedDateTime eclipseDisplayReading(const base::DateTime& instant) {
  return platform::toSelectedTimeZone(instant.toUtc());
}

EclipseCatalogueFilters restoreEclipseFilters(const platform::Preferences& preferences,
                                              const EclipseCatalogueFilters& current, const base::ZonedDateTime& now) {
  EclipseCatalogueFilters filters = current;
  if (const auto visible = preferences.getBool(kEclipseVisibleHereOnlyPreference)) {
    filters = filters.copyWith({.visibleHereOnly = *visible});
  }
  const auto familyName = preferences.getString(kEclipseFamilyPreference);
  // The stored kind is read only inside this branch. An empty kindFilter means "leave as it is" to
  // copyWith, so clearKind is needed to drop the current kind.
  if (const auto family = familyName ? eclipseFamilyFilterNamed(*familyName) : std::nullopt) {
    const auto kindName = preferences.getString(kEclipseKindPreference);
    const auto kind = kindName ? eclipseKindNamed(*kindName) : std::nullopt;
    filters = filters.copyWith({.familyFilter = *family, .kindFilter = kind, .clearKind = !kind});
  }
  const auto yearName = preferences.getString(kEclipseYearPreference);
  if (const auto preset = yearName ? eclipseYearPresetNamed(*yearName) : std::nullopt) {
    // A known preset without years clears them, unlike an unknown name, which never gets here and
    // leaves the current years alone.
    if (const auto years = yearWindowYears(*preset, now)) {
      filters = filters.copyWith({.fromYear = years->first, .toYear = years->second});
    } else {
      filters = filters.copyWith({.clearYears = true});
    }
  }
  return filters;
}

void saveEclipseFilters(platform::Preferences& preferences, const EclipseCatalogueFilters& filters,
                        const base::ZonedDateTime& paneBuiltAt) {
  preferences.setBool(kEclipseVisibleHereOnlyPreference, filters.visibleHereOnly);
  preferences.setString(kEclipseFamilyPreference, std::string(eclipseFamilyFilterName(filters.familyFilter)));
  if (filters.kindFilter) {
    preferences.setString(kEclipseKindPreference, std::string(eclipseKindName(*filters.kindFilter)));
  } else {
    // A kind left over from an earlier save would otherwise come back at the next restore.
    preferences.remove(kEclipseKindPreference);
  }
  if (const auto preset = yearWindowOfFilters(filters, paneBuiltAt)) {
    preferences.setString(kEclipseYearPreference, std::string(eclipseYearPresetName(*preset)));
  } else {
    preferences.remove(kEclipseYearPreference);
  }
}

void publishYearWindow(const EclipseCatalogueFilters& filters) {
  std::optional<planning::EclipsePrefetchRange> range;
  // Both ends are required; with only one year set, no range is published.
  if (filters.fromYear && filters.toYear) range = planning::EclipsePrefetchRange{*filters.fromYear, *filters.toYear};
  planning::EclipseOverlayInputs::instance().eclipsePrefetchRange.setValue(range);
}

}  // namespace orvane::planning
