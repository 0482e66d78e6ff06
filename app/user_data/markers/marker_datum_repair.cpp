#include "user_data/markers/marker_datum_repair.h"

#include <chrono>
#include <cmath>
#include <string>

#include "common/format/value_readers.h"
#include "common/geo/china_datums.h"
#include "common/geo/coordinate_rounding.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

constexpr std::int64_t kMarkerRepairLimit = 100000;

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

std::optional<nlohmann::json> repairRecordDisplayCoordinates(const nlohmann::json& record,
                                                             std::optional<double> fallbackLatitude,
                                                             std::optional<double> fallbackLongitude) {
  if (!record.is_object()) return std::nullopt;
  const std::optional<double> latW = memberNumber(record, "latW");
  const std::optional<double> lngW = memberNumber(record, "lngW");
  if (!latW || !lngW) return std::nullopt;
  // 0, 0 is what a record without a position was saved with.
  if (*latW == 0 && *lngW == 0) return std::nullopt;
  std::optional<double> lat = memberNumber(record, "lat");
  std::optional<double> lng = memberNumber(record, "lng");
  if (!lat) lat = fallbackLatitude;
  if (!lng) lng = fallbackLongitude;
  if (!lat || !lng) return std::nullopt;
  if (!common::isInChinaAt(*latW, *lngW)) return std::nullopt;
  if (!common::sameCoordinate6(*lat, *latW) || !common::sameCoordinate6(*lng, *lngW)) return std::nullopt;
  const common::LatLng gcj = common::wgs84ToGcj02LatLng(*latW, *lngW);
  nlohmann::json repaired = record;
  repaired["lat"] = common::roundCoordinate6(gcj.latitude);
  repaired["lng"] = common::roundCoordinate6(gcj.longitude);
  return repaired;
}

int repairMarkerDisplayCoordinates(UserDataStore& store) {
  const std::vector<UserDataItem> markers = queryUserDataItems(store, OrvaneUserDataKind::marker, kMarkerRepairLimit);
  int repaired = 0;
  for (const UserDataItem& marker : markers) {
    if (marker.deleted || marker.data.empty()) continue;
    const nlohmann::json record = common::decodeJsonObjectOrEmpty(marker.data);
    if (record.empty()) continue;
    const std::optional<nlohmann::json> fixed = repairRecordDisplayCoordinates(record, marker.lat, marker.lng);
    if (!fixed) continue;
    writeUserDataItem(store, fixed->dump(), OrvaneUserDataKind::marker, marker.sid, nowMilliseconds());
    notifyMarkerChanged(marker.sid);
    ++repaired;
  }
  return repaired;
}

}  // namespace orvane::user_data
