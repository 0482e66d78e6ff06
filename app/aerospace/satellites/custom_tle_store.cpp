/*
 * Keeps the user's own element sets in the preferences and brings the selected satellites into
 * line with changes to them. Merging and removing load the stored list, compute a new one and
 * write it back whole through saveCustomTles. The three selection functions wait for the selection
 * to load, compute a replacement and pass it to storeWhenChanged. The two halves are separate:
 * changing the stored sets does not touch the selection, so a caller that wants both calls both.
 */
#include "aerospace/satellites/custom_tle_store.h"

#include "aerospace/satellites/core/satellite_picker_rules.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/satellites/selected_satellites.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {

// Replaces the stored list as a whole. An empty list is written as an empty list and does not
// remove the key, unlike clearCustomTles.
void saveCustomTles(const std::vector<CustomTle>& sets) {
  std::vector<std::string> texts;
  texts.reserve(sets.size());
  for (const CustomTle& set : sets) texts.push_back(customTleToJson(set).dump());
  platform::Preferences::instance().setStringList(kCustomSatelliteTlesKey, texts);
}

// The catalogue is held by reference across the suspension and must outlive the task; the sets are
// taken by value and live in the coroutine.
QCoro::Task<std::vector<CustomTle>> mergeCustomTles(const SatelliteCatalogue& catalogue, std::vector<CustomTle> sets,
                                                    std::optional<std::int64_t> replacedNumber) {
  const std::vector<CustomTle> stored = co_await catalogue.loadCustomTles();
  std::vector<CustomTle> merged = mergeCustomTleList(stored, sets, replacedNumber);
  saveCustomTles(merged);
  co_return merged;
}

QCoro::Task<std::vector<CustomTle>> removeCustomTleByNumber(const SatelliteCatalogue& catalogue, std::int64_t number) {
  const std::vector<CustomTle> stored = co_await catalogue.loadCustomTles();
  std::vector<CustomTle> kept = removeCustomTlesNumbered(stored, number);
  // The list is written back even when no set had the number.
  saveCustomTles(kept);
  co_return kept;
}

void clearCustomTles() { platform::Preferences::instance().remove(kCustomSatelliteTlesKey); }

namespace {

// An empty optional means nothing changed, and the selection is then not set again.
QCoro::Task<> storeWhenChanged(std::optional<std::vector<SatelliteCatalogEntry>> changed) {
  if (changed) co_await SelectedSatellites::instance().setSelectedSatellites(std::move(*changed));
}

}  // namespace

QCoro::Task<> pruneSelectedSatellites(std::function<bool(const SatelliteCatalogEntry&)> predicate) {
  SelectedSatellites& selected = SelectedSatellites::instance();
  // The load comes first because the new selection is computed from satellites(); without the wait
  // it could start from a list not yet loaded.
  co_await selected.loadSelectedSatellites();
  co_await storeWhenChanged(prunedSelection(selected.satellites(), predicate));
}

QCoro::Task<> renameSelectedCustomSatellites(std::vector<CustomTle> sets) {
  SelectedSatellites& selected = SelectedSatellites::instance();
  co_await selected.loadSelectedSatellites();
  co_await storeWhenChanged(renamedCustomSelection(selected.satellites(), sets));
}

QCoro::Task<> replaceSelectedCustomSatellite(std::int64_t oldNumber, CustomTle replacement) {
  SelectedSatellites& selected = SelectedSatellites::instance();
  co_await selected.loadSelectedSatellites();
  co_await storeWhenChanged(replacedCustomSelection(selected.satellites(), oldNumber, replacement));
}

}  // namespace orvane::aerospace
