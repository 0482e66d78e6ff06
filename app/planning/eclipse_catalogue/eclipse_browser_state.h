#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/zoned_date_time.h"
#include "planning/eclipse_overlay/core/eclipse_file_names.h"
#include "planning/eclipse_catalogue/core/eclipse_catalogue_filters.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_catalogue/core/eclipse_visibility_regions.h"
#include "planning/eclipse_catalogue/eclipse_filter_preferences.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline context {
class PlanningContext;
}

namespace orvane::planning {

class EclipseCatalogueStore;

// The last eclipse the user opened, by peak.
inline constexpr const char* kLastEclipsePeakPreference = "PREF_LAST_ECLIPSE_PEAK_MS";

// The state of the eclipse catalogue: the two-century list (loaded once per
// process), the filters, the eclipse selected for the home map and the
// expanded row with the circumstances of the last one opened, and the row
// summaries cached by peak for the planning place. While the home map's
// eclipse overlay runs, a row's tap selects its eclipse for the map and moves
// the planning time to its greatest eclipse. UI loop.
class EclipseBrowserState {
 public:
  // `planning` is none while the planning context is not set up: the place is
  // then (0, 0) and the planning time is left alone. `store` is the shared
  // list (none: the process's).
  explicit EclipseBrowserState(common::PlanningContext* planning, bool startWithNextTenYears = false,
                               EclipseCatalogueStore* store = nullptr);
  // Stops listening; unless the pane is pinned, clears the map's eclipse.
  ~EclipseBrowserState();
  EclipseBrowserState(const EclipseBrowserState&) = delete;
  EclipseBrowserState& operator=(const EclipseBrowserState&) = delete;

  // Decides compact mode, listens to the planning place, publishes the
  // years, restores the stored choices and loads (or takes) the list.
  void start();

  const std::optional<std::vector<planning::EclipseEntry>>& entries() const { return entries_; }
  bool loading() const { return loading_; }
  // Why the list could not be computed; none while it loads or once it is stored.
  const std::optional<std::string>& loadFailure() const { return loadFailure_; }
  const EclipseCatalogueFilters& filters() const { return filters_; }
  const std::optional<planning::EclipseEntry>& selected() const { return selected_; }
  bool selectionMode() const { return selectionMode_; }
  bool compactMode() const { return compactMode_; }
  std::optional<std::int64_t> expandedPeak() const { return expandedPeak_; }
  std::optional<std::int64_t> rememberedPeak() const { return rememberedPeak_; }
  // Of the last entry opened, expanded or selected.
  const SelectedEclipseCircumstances& circumstances() const { return circumstances_; }
  bool listensToPlanning() const { return placeListener_.active(); }

  // The overlay running: select for the map; otherwise expand or collapse.
  void onEclipseRowTap(const planning::EclipseEntry& entry);
  // Collapses the expanded row, or expands this one and computes its
  // circumstances.
  void toggleExpandedRow(const planning::EclipseEntry& entry);
  // Selects the entry for the home map: circumstances, remembered peak,
  // planning time at its greatest eclipse, the map's eclipse and the pin.
  void selectEclipseOnMap(const planning::EclipseEntry& entry);
  // Remembers the entry's peak and stores it; nothing for none.
  void rememberLastPeak(const std::optional<planning::EclipseEntry>& entry);
  // The filter bar's change: publishes and stores the new filters.
  void onFiltersChanged(const EclipseCatalogueFilters& filters);

  // The list pane's entries at `now`: the list filtered for the planning
  // place. Remembers `now` as the time the pane was built (the stored year
  // preset is recognised at it).
  std::vector<planning::EclipseEntry> filteredEntries(const base::ZonedDateTime& now);
  // The row figures of an entry for the planning place, cached by peak.
  const EclipseRowSummary& rowSummary(const planning::EclipseEntry& entry);
  std::size_t cachedRowSummaries() const { return rowSummaries_.size(); }
  // The world regions the entry is seen from, cached by peak.
  const std::vector<GeoRegion>& regions(const planning::EclipseEntry& entry);
  std::size_t cachedRegions() const { return regions_.size(); }
  // Build's first step: in selection mode the map shows the selected eclipse
  // (set after the current frame) and its peak is remembered.
  void syncSelectionToMap();
  // The greatest eclipse of an entry: the solar, else the lunar greatest
  // contact of the current circumstances, else its catalogue peak.
  base::DateTime selectionPeakTime(const planning::EclipseEntry& entry) const;

  // The planning place or device location moved: the caches are emptied and
  // the open detail recomputed.
  void onPlanningPlaceChanged();

  // Called after every change that the views show.
  std::function<void()> changed;

 private:
  astro::Observer observer() const;
  void computeCircumstances(const planning::EclipseEntry& entry);
  void storeList(const std::vector<planning::EclipseEntry>& list);
  void pickInitialSelection();
  void notifyChanged();

  common::PlanningContext* planning_;
  bool startWithNextTenYears_;
  EclipseCatalogueStore* store_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::optional<std::vector<planning::EclipseEntry>> entries_;
  bool loading_ = true;
  std::optional<std::string> loadFailure_;
  EclipseCatalogueFilters filters_;
  std::optional<planning::EclipseEntry> selected_;
  bool selectionMode_ = false;
  bool compactMode_ = false;
  std::optional<std::int64_t> expandedPeak_;
  SelectedEclipseCircumstances circumstances_;
  EclipseRowSummaryCache rowSummaries_;
  EclipseRegionCache regions_;
  std::optional<std::int64_t> rememberedPeak_;
  base::ZonedDateTime paneBuiltAt_;
  platform::ListenerHandle placeListener_;
};

}  // namespace orvane::planning
