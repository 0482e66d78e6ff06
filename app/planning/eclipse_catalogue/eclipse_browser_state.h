#pragma once

#include <functional>
#include <optional>

#include "base/date_time.h"
#include "map/overlays/eclipse/core/eclipse_file_names.h"
#include "planning/eclipse_catalogue/core/eclipse_catalogue_filters.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline context {
class PlanningContext;
}

namespace orvane::planning {

// The filter preferences of the eclipse catalogue.
inline constexpr const char* kEclipseVisibleHereOnlyPreference = "PREF_ECLIPSE_VISIBLE_HERE_ONLY";
inline constexpr const char* kEclipseFamilyPreference = "PREF_ECLIPSE_FILTER_FAMILY";
inline constexpr const char* kEclipseKindPreference = "PREF_ECLIPSE_FILTER_KIND";
inline constexpr const char* kEclipseYearPreference = "PREF_ECLIPSE_FILTER_YEAR";

// The state of the eclipse catalogue browser: its filter, its listening to
// the planning context, and the app-wide eclipse selection it sets. A new
// state starts with defaultEclipseFilters at the device clock's moment.
// UI loop.
class EclipseBrowserState {
 public:
  // `planning` is none while the planning context is not set up;
  // `nextTenOption` is the browser opened on the next ten years.
  explicit EclipseBrowserState(common::PlanningContext* planning, bool nextTenOption = false);

  const EclipseCatalogueFilters& filters() const { return filters_; }
  bool listensToPlanning() const { return planningListener_.active(); }

  // Listens to planning changes (when the context is set up) and lays the
  // stored filter preferences over the defaults.
  void start();
  // Replaces the filter and stores it in the four preferences.
  void setFilters(const EclipseCatalogueFilters& filters);
  // Makes the eclipse the app-wide selection and sets the selection flag.
  void chooseEclipse(const map::EclipseEntry& eclipse);

  // The planning listener: the browser's view rebuilds through `rebuild`
  // (set while it is shown) for the new place or time.
  void eclipseBrowserPlanningChanged();
  std::function<void()> rebuild;

 private:
  friend void disposeEclipseBrowser(EclipseBrowserState& state);

  common::PlanningContext* planning_;
  bool nextTenOption_;
  EclipseCatalogueFilters filters_;
  platform::ListenerHandle planningListener_;
};

// The display zone's wall clock now, held as a device-local date-time.
base::DateTime eclipseCatalogueNow();

// The browser's removal: stops its planning listening and, unless the
// eclipse selection flag is set, clears the selected eclipse.
void disposeEclipseBrowser(EclipseBrowserState& state);

}  // namespace orvane::planning
