#include "user_data/plans/document_marker_import.h"

#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/date_time.h"
#include "base/json_parse.h"
#include "common/geo/map_datum.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/plans/core/plan_import_document.h"
#include "user_data/store/item_position.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using Ordered = nlohmann::ordered_json;

// Far above any real marker collection; keeps a damaged store from being read without end.
constexpr std::int64_t kMarkerKeyReadLimit = 100000;

// Saving stores a marker with its derived purpose: keys compare that form.
void settlePurpose(MarkerRecord& record) {
  if (!record.placePurpose) record.placePurpose = effectivePlacePurpose(record);
}

// The encoder would write null for such a number and lose the value.
bool allNumbersFinite(const Ordered& json) {
  if (json.is_number_float()) return std::isfinite(json.get<double>());
  if (json.is_structured()) {
    for (const auto& value : json) {
      if (!allNumbersFinite(value)) return false;
    }
  }
  return true;
}

}  // namespace

std::unordered_set<std::string> existingMarkerKeys(UserDataStore& store) {
  std::unordered_set<std::string> keys;
  for (const UserDataItem& item : queryUserDataItems(store, OrvaneUserDataKind::marker, kMarkerKeyReadLimit)) {
    if (item.deleted) continue;
    const Ordered data = base::parseJsonOrDiscarded<Ordered>(item.data);
    if (!data.is_object()) continue;
    const std::optional<common::GeoPoint> position = readItemPosition(item, base::parseJsonOrDiscarded(item.data));
    if (!position) continue;
    MarkerRecord record = markerFromJson(data, *position);
    settlePurpose(record);
    keys.insert(markerImportKey(record));
  }
  return keys;
}

QCoro::Task<PreparedMarkerItems> prepareMarkerItems(std::vector<Ordered> items,
                                                    std::unordered_set<std::string> knownKeys,
                                                    PlanFileEmbedder embedder) {
  PreparedMarkerItems prepared;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string place = "marker " + std::to_string(i + 1);
    // Only an item with a position is stored: its files are not written otherwise.
    if (!markerItemPosition(normalizeMarkerJson(items[i]))) continue;
    Ordered stored;
    std::optional<std::string> failure;
    try {
      auto materializing = embedder.materializeMarkerEntry(std::move(items[i]), "external-" + std::to_string(i));
      stored = co_await std::move(materializing);
    } catch (const std::exception& error) {
      failure = error.what();  // co_await is not allowed inside the handler
    }
    if (failure) throw std::runtime_error(place + ": " + *failure);
    const Ordered normalized = normalizeMarkerJson(stored);
    const std::optional<common::GeoPoint> shown = markerItemPosition(normalized);
    if (!shown) continue;
    MarkerRecord record = markerFromJson(normalized, common::gcj02ToWgs84(*shown));
    settlePurpose(record);
    if (!knownKeys.insert(markerImportKey(record)).second) {
      ++prepared.counts.skipped;
      continue;
    }
    const Ordered json = markerToJson(record);
    if (!allNumbersFinite(json)) throw std::runtime_error(place + ": holds a number that is not finite");
    prepared.entries.push_back({.json = json.dump(), .sid = std::nullopt});
    ++prepared.counts.imported;
  }
  co_return prepared;
}

void announceImportedMarkers(const std::vector<std::string>& sids) {
  // One notice: its listeners reload every marker, so one per marker would
  // redraw the map thousands of times for a large file.
  if (!sids.empty()) notifyMarkerChanged(sids.back());
}

QCoro::Task<MarkerImportCounts> importMarkerItems(std::vector<Ordered> items, PlanFileEmbedder embedder) {
  UserDataSyncService& service = userDataSyncService();
  UserDataStore* store = co_await service.getUserDataStore();
  auto preparing = prepareMarkerItems(std::move(items), existingMarkerKeys(*store), std::move(embedder));
  PreparedMarkerItems prepared = co_await std::move(preparing);
  auto writing = service.importUserDataItems(std::move(prepared.entries), OrvaneUserDataKind::marker);
  const std::vector<std::string> sids = co_await std::move(writing);
  announceImportedMarkers(sids);
  co_return std::as_const(prepared.counts);
}

}  // namespace orvane::user_data
