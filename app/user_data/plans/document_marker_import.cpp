#include "user_data/plans/document_marker_import.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "base/json_parse.h"
#include "common/geo/map_datum.h"
#include "common/markers/nearby_markers.h"
#include "platform/core/log.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/markers/marker_records.h"
#include "user_data/store/item_position.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using Ordered = nlohmann::ordered_json;

std::optional<double> finiteNumber(const Ordered& entry, const char* key) {
  const auto field = entry.find(key);
  if (field == entry.end() || !field->is_number()) return std::nullopt;
  const double value = field->get<double>();
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The import key of the marker as saving stores it: with its derived purpose.
std::string storedFormKey(MarkerRecord record) {
  if (!record.placePurpose) record.placePurpose = effectivePlacePurpose(record);
  return markerImportKey(record);
}

// Whether a stored marker at (about) the same place is this marker.
bool alreadyStored(UserDataStore& store, const MarkerRecord& record) {
  const std::string key = storedFormKey(record);
  const common::GeoBox box = common::markerSearchBox(record.position, 1);
  for (const UserDataItem& item : queryUserDataItemsInBox(store, 3000, box.north, box.east, box.south, box.west)) {
    if (item.deleted) continue;
    const Ordered data = base::parseJsonOrDiscarded<Ordered>(item.data);
    if (!data.is_object()) continue;
    const std::optional<common::GeoPoint> position = readItemPosition(item, base::parseJsonOrDiscarded(item.data));
    if (!position) continue;
    if (storedFormKey(markerFromJson(data, *position)) == key) return true;
  }
  return false;
}

}  // namespace

QCoro::Task<MarkerImportResult> importDocumentMarkers(Ordered markers, PlanFileEmbedder embedder) {
  MarkerImportResult result;
  if (!markers.is_array()) co_return result;
  UserDataSyncService& service = userDataSyncService();
  UserDataStore* store = co_await service.getUserDataStore();
  for (std::size_t i = 0; i < markers.size(); ++i) {
    const std::string sid = "external-" + std::to_string(i);
    const Ordered& entry = markers[i];
    const std::optional<double> lat = entry.is_object() ? finiteNumber(entry, "lat") : std::nullopt;
    const std::optional<double> lng = entry.is_object() ? finiteNumber(entry, "lng") : std::nullopt;
    if (!lat || !lng || std::abs(*lat) > 90 || std::abs(*lng) > 180) {
      platform::logLine("[plan-document] marker " + std::to_string(i + 1) + " has no position; skipped");
      ++result.skipped;
      continue;
    }
    Ordered stored;
    bool failed = false;
    try {
      auto materializing = embedder.materializeMarkerEntry(entry, sid);
      stored = co_await std::move(materializing);
    } catch (const std::exception& error) {
      platform::logLine("[plan-document] marker " + std::to_string(i + 1) + " skipped: " + error.what());
      failed = true;  // co_await is not allowed inside the handler
    }
    if (failed) {
      ++result.skipped;
      continue;
    }
    MarkerRecord record = markerFromJson(normalizeMarkerJson(stored), common::gcj02ToWgs84({*lat, *lng}));
    if (alreadyStored(*store, record)) {
      ++result.skipped;
      continue;
    }
    auto saving = saveMarker(service, record);
    co_await std::move(saving);
    ++result.imported;
  }
  co_return result;
}

}  // namespace orvane::user_data
