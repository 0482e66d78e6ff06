/*
 * Rewrites markers whose display coordinates in mainland China still equal their WGS-84 ones,
 * giving them the GCJ-02 form. The decision is a pure function over one JSON record that answers a
 * changed copy or none, while the coroutine walks the stored markers, then saves and announces
 * just the ones that got a copy. Once rewritten, the display pair normally differs from the WGS-84
 * pair, so running it again leaves such a marker as it is.
 */
#include "user_data/markers/china_marker_realignment.h"

#include <chrono>
#include <string>

#include "common/format/value_readers.h"
#include "common/geo/china_datums.h"
#include "common/geo/coordinate_rounding.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

constexpr std::int64_t kMarkerRealignLimit = 100000;

std::optional<double> memberNumber(const nlohmann::json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end()) return std::nullopt;
  return common::parseJsonDouble(*it);
}

std::int64_t nowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::optional<nlohmann::json> realignedMarkerJson(const nlohmann::json& record, std::optional<double> latitudeColumn,
                                                  std::optional<double> longitudeColumn) {
  if (!record.is_object()) return std::nullopt;
  const std::optional<double> latW = memberNumber(record, "latW");
  const std::optional<double> lngW = memberNumber(record, "lngW");
  if (!latW || !lngW) return std::nullopt;
  // 0, 0 is what a record without a position was saved with.
  if (*latW == 0 && *lngW == 0) return std::nullopt;
  std::optional<double> lat = memberNumber(record, "lat");
  std::optional<double> lng = memberNumber(record, "lng");
  // Each axis falls back on its own, so a record with "lat" but no "lng" takes just the longitude
  // from the column.
  if (!lat) lat = latitudeColumn;
  if (!lng) lng = longitudeColumn;
  if (!lat || !lng) return std::nullopt;
  if (!common::isInChinaAt(*latW, *lngW)) return std::nullopt;
  // A difference on either axis is enough to leave the record alone: its display pair has already
  // been shifted.
  if (!common::sameCoordinate6(*lat, *latW) || !common::sameCoordinate6(*lng, *lngW)) return std::nullopt;
  const common::LatLng gcj = common::wgs84ToGcj02LatLng(*latW, *lngW);
  nlohmann::json realigned = record;
  realigned["lat"] = common::roundCoordinate6(gcj.latitude);
  realigned["lng"] = common::roundCoordinate6(gcj.longitude);
  return realigned;
}

QCoro::Task<int> realignChinaMarkers(UserDataSyncService& service) {
  UserDataStore& store = *co_await service.getUserDataStore();
  // The list is held by value, so the saves made inside the loop cannot disturb the iteration.
  const std::vector<UserDataItem> markers = queryUserDataItems(store, OrvaneUserDataKind::marker, kMarkerRealignLimit);
  int realigned = 0;
  for (const UserDataItem& marker : markers) {
    if (marker.deleted) continue;
    const std::optional<nlohmann::json> record = common::parseJsonObjectOrNone(marker.data);
    if (!record) continue;
    const std::optional<nlohmann::json> changed = realignedMarkerJson(*record, marker.lat, marker.lng);
    if (!changed) continue;
    QCoro::Task<UserDataItem> saving =
        service.saveUserDataItem(changed->dump(), OrvaneUserDataKind::marker, marker.sid, nowMilliseconds());
    // The save has finished before the notification goes out, so listeners do not hear of a change
    // still being written.
    co_await std::move(saving);
    notifyMarkerChanged(marker.sid);
    ++realigned;
  }
  co_return realigned;
}

}  // namespace orvane::user_data
