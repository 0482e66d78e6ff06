/*
 * Holds the eclipse list, filters, selection and expanded row for the views, and passes the user's
 * choices on to the preferences and the shared overlay inputs. After construction, start() hooks
 * up the place listener, restores the filters and asks the store for the list, which arrives in
 * storeList() and leads to a first selection. Later taps, filter changes and place changes update
 * the fields and call notifyChanged(). One circumstances_ value serves both the expanded row and
 * the map selection, so it belongs to whichever entry was computed last.
 */
#include "planning/eclipse_catalogue/eclipse_browser_state.h"

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/settings/preference_readers.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "planning/eclipse_catalogue/eclipse_catalogue_loader.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/listenable.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

planning::EclipseOverlayInputs& shared() { return planning::EclipseOverlayInputs::instance(); }

}  // namespace

// paneBuiltAt_ starts at the current time so that a filter change before the first
// filteredEntries() call still has a time to recognise the year preset at.
EclipseBrowserState::EclipseBrowserState(common::PlanningContext* planning, bool startWithNextTenYears,
                                         EclipseCatalogueStore* store)
    : planning_(planning),
      startWithNextTenYears_(startWithNextTenYears),
      store_(store != nullptr ? store : &EclipseCatalogueStore::instance()),
      filters_(defaultEclipseFilters(eclipseCatalogueNow())),
      paneBuiltAt_(eclipseCatalogueNow()) {}

// The flag is lowered for store callbacks that are still waiting: each holds its own share of it,
// finds it false and leaves the destroyed object alone.
EclipseBrowserState::~EclipseBrowserState() {
  *alive_ = false;
  placeListener_.remove();
  if (!shared().eclipseSelectionFlag.value()) shared().selectedEclipse.setValue(std::nullopt);
}

void EclipseBrowserState::start() {
  // An eclipse already pinned on the map makes the catalogue open in compact mode. This is decided
  // only here, so a pin set later by selectEclipseOnMap() turns on selection mode but not compact
  // mode.
  if (planning::eclipseOverlayActive() && shared().eclipseSelectionFlag.value()) {
    compactMode_ = true;
    selectionMode_ = true;
  }
  if (planning_) {
    // The device location is watched as well because observer() falls back to it when no planning
    // place is set.
    placeListener_ = platform::listenToAll({&planning_->place(), &common::LocationService::instance()},
                                           [this] { onPlanningPlaceChanged(); });
  }
  publishYearWindow(filters_);

  const platform::Preferences& preferences = platform::Preferences::instance();
  if (!rememberedPeak_) {
    rememberedPeak_ = common::readPrefInt(preferences, kLastEclipsePeakPreference);
  }
  const base::ZonedDateTime now = eclipseCatalogueNow();
  filters_ = restoreEclipseFilters(preferences, filters_, now);
  // Comes after the restore so that the ten-year window replaces the stored years while the other
  // restored filters stay.
  if (startWithNextTenYears_) {
    const auto years = yearWindowYears(EclipseYearPreset::nextTen, now);
    filters_ = filters_.copyWith({.fromYear = years->first, .toYear = years->second});
  }
  publishYearWindow(filters_);
  // The shared store answers at once when the list exists, else when its one
  // load ends; a failure is kept so the view can say so.
  store_->whenLoaded(
      [this, alive = alive_](const std::vector<planning::EclipseEntry>& list) {
        if (*alive) storeList(list);
      },
      [this, alive = alive_](const std::string& reason) {
        if (!*alive) return;
        loadFailure_ = reason;
        notifyChanged();
      });
}

void EclipseBrowserState::storeList(const std::vector<planning::EclipseEntry>& list) {
  entries_ = list;
  loading_ = false;
  loadFailure_.reset();
  // Runs before the notification so that views see the list and its selection together.
  pickInitialSelection();
  notifyChanged();
}

void EclipseBrowserState::pickInitialSelection() {
  // A selection made before the list arrived is left as it is.
  if (!entries_ || entries_->empty() || selected_) return;
  if (rememberedPeak_) {
    for (const planning::EclipseEntry& entry : *entries_) {
      // The peak must match to the millisecond. If no entry has it, the search goes on with the
      // next eclipse from now.
      if (entry.peakMs == *rememberedPeak_) {
        selected_ = entry;
        computeCircumstances(entry);
        return;
      }
    }
  }
  const std::int64_t nowMs = base::DateTime::now().millisecondsSinceEpoch();
  // Relies on the list being sorted by peak. With peaks 100, 200 and 300, a time of 200 picks 300,
  // since the comparison is strict; a time of 400 finds none and takes the last entry, 300.
  for (const planning::EclipseEntry& entry : *entries_) {
    if (entry.peakMs > nowMs) {
      selected_ = entry;
      return;
    }
  }
  selected_ = entries_->back();
}

// The planning place wins over the device location; without a planning context the observer stands
// at 0, 0.
astro::Observer EclipseBrowserState::observer() const {
  if (!planning_) return eclipseObserverAt(0, 0);
  if (const auto& place = planning_->place().value()) return eclipseObserverAt(place->latitude, place->longitude);
  return eclipseObserverAt(common::currentLatitude(), common::currentLongitude());
}

void EclipseBrowserState::computeCircumstances(const planning::EclipseEntry& entry) {
  circumstances_ = computeSelectedCircumstances(entry, observer());
}

void EclipseBrowserState::onEclipseRowTap(const planning::EclipseEntry& entry) {
  if (planning::eclipseOverlayActive()) {
    selectEclipseOnMap(entry);
  } else {
    toggleExpandedRow(entry);
  }
}

void EclipseBrowserState::toggleExpandedRow(const planning::EclipseEntry& entry) {
  // A single peak is held, so expanding one row collapses another. Collapsing leaves
  // circumstances_ untouched.
  if (expandedPeak_ == entry.peakMs) {
    expandedPeak_.reset();
  } else {
    expandedPeak_ = entry.peakMs;
    computeCircumstances(entry);
  }
  notifyChanged();
}

void EclipseBrowserState::selectEclipseOnMap(const planning::EclipseEntry& entry) {
  selected_ = entry;
  selectionMode_ = true;
  // Must precede selectionPeakTime(), which reads circumstances_ and would otherwise give the time
  // of the eclipse opened before.
  computeCircumstances(entry);
  notifyChanged();
  rememberLastPeak(entry);
  if (planning_) common::setPlanningTime(selectionPeakTime(entry), true);
  // The eclipse is written before the flag, so a listener to the flag already finds the new
  // eclipse.
  shared().selectedEclipse.setValue(entry);
  shared().eclipseSelectionFlag.setValue(true);
}

// The entry matters only for the fallback; the circumstances must already belong to it.
base::DateTime EclipseBrowserState::selectionPeakTime(const planning::EclipseEntry& entry) const {
  if (circumstances_.solar) return circumstances_.solar->greatest.time.toUtc();
  if (circumstances_.lunar) return circumstances_.lunar->greatest.time.toUtc();
  return base::DateTime::fromMillisecondsSinceEpoch(entry.peakMs, true);
}

void EclipseBrowserState::rememberLastPeak(const std::optional<planning::EclipseEntry>& entry) {
  if (!entry) return;
  rememberedPeak_ = entry->peakMs;
  platform::Preferences::instance().setInt(kLastEclipsePeakPreference, entry->peakMs);
}

void EclipseBrowserState::onFiltersChanged(const EclipseCatalogueFilters& filters) {
  filters_ = filters;
  publishYearWindow(filters_);
  notifyChanged();
  // Uses the time the pane was built, not the present. If the year turns while the pane is open,
  // the years on show are still matched against the presets as they stood then.
  saveEclipseFilters(platform::Preferences::instance(), filters_, paneBuiltAt_);
}

// The time is remembered even while there is no list. The visibility test goes through
// rowSummary(), so filtering fills the same cache the rows read.
std::vector<planning::EclipseEntry> EclipseBrowserState::filteredEntries(const base::ZonedDateTime& now) {
  paneBuiltAt_ = now;
  if (!entries_) return {};
  return filterEclipses(*entries_, filters_,
                        EclipseMatchInputs{
                            .now = now,
                            .visibleHere = [this](const planning::EclipseEntry& entry) {
                              return rowSummary(entry).visibleHere;
                            },
                            .toDisplayZone = &eclipseDisplayReading,
                        });
}

const EclipseRowSummary& EclipseBrowserState::rowSummary(const planning::EclipseEntry& entry) {
  // The cache is keyed by peak and not by observer, so a change of place must clear it, as
  // onPlanningPlaceChanged() does.
  return rowSummaries_.eclipseRowSummary(entry, observer());
}

const std::vector<GeoRegion>& EclipseBrowserState::regions(const planning::EclipseEntry& entry) {
  return regions_.eclipseRegions(entry);
}

void EclipseBrowserState::syncSelectionToMap() {
  if (!selectionMode_ || shared().selectedEclipse.value() == selected_) return;
  // Captures a copy of the selection and not `this`, because the callback may run after this
  // object is gone.
  platform::FrameScheduler::instance().addPostFrameCallback([selected = selected_] {
    shared().selectedEclipse.setValue(selected);
  });
  rememberLastPeak(selected_);
}

void EclipseBrowserState::onPlanningPlaceChanged() {
  rowSummaries_.clear();
  regions_.clear();
  // With the overlay running in compact mode the open detail is the selected eclipse; otherwise it
  // is the expanded row. If neither exists, only the caches are emptied.
  std::optional<std::int64_t> peak = compactMode_ && planning::eclipseOverlayActive()
                                         ? (selected_ ? std::optional(selected_->peakMs) : std::nullopt)
                                         : expandedPeak_;
  if (peak && entries_) {
    for (const planning::EclipseEntry& entry : *entries_) {
      if (entry.peakMs == *peak) {
        computeCircumstances(entry);
        break;
      }
    }
  }
  notifyChanged();
}

void EclipseBrowserState::notifyChanged() {
  if (changed) changed();
}

}  // namespace orvane::planning
