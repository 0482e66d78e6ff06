#pragma once

#include "base/date_time.h"
#include "base/zoned_date_time.h"
#include "planning/eclipse_catalogue/core/eclipse_catalogue_filters.h"

namespace orvane::platform {
class Preferences;
}

namespace orvane::planning {

// The filter preferences of the eclipse catalogue.
inline constexpr const char* kEclipseVisibleHereOnlyPreference = "PREF_ECLIPSE_VISIBLE_HERE_ONLY";
inline constexpr const char* kEclipseFamilyPreference = "PREF_ECLIPSE_FILTER_FAMILY";
inline constexpr const char* kEclipseKindPreference = "PREF_ECLIPSE_FILTER_KIND";
inline constexpr const char* kEclipseYearPreference = "PREF_ECLIPSE_FILTER_YEAR";

// Now, read in the selected display zone (UTC when none is set).
base::ZonedDateTime eclipseCatalogueNow();
// An instant read in the selected display zone (UTC when none is set).
base::ZonedDateTime eclipseDisplayReading(const base::DateTime& instant);

// The filters with the stored choices laid over `current`: a stored kind
// counts only with a stored family (a family without a known kind clears the
// kind); a stored year preset gives its years at `now` (all: no years). An
// absent or unknown name leaves that part as it was.
EclipseCatalogueFilters restoreEclipseFilters(const platform::Preferences& preferences,
                                              const EclipseCatalogueFilters& current, const base::ZonedDateTime& now);

// Stores the choices; the year preset is the one the years equal at
// `paneBuiltAt` (the key removed when none does), the kind key removed
// without a kind.
void saveEclipseFilters(platform::Preferences& preferences, const EclipseCatalogueFilters& filters,
                        const base::ZonedDateTime& paneBuiltAt);

// Writes the filters' years into the process-wide eclipse year window (none
// without years); its listeners hear only of a real change.
void publishYearWindow(const EclipseCatalogueFilters& filters);

}  // namespace orvane::planning
