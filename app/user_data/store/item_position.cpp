#include "user_data/store/item_position.h"

#include "common/format/value_readers.h"
#include "common/geo/map_datum.h"

namespace orvane::user_data {
namespace {

const nlohmann::json& dataMember(const nlohmann::json& data, const char* key) {
  static const nlohmann::json missing;
  if (!data.is_object()) return missing;
  const auto found = data.find(key);
  return found == data.end() ? missing : *found;
}

// The row's column when it holds a value, else the data's member.
nlohmann::json columnOrMember(const std::optional<double>& column, const nlohmann::json& data, const char* key) {
  return column ? nlohmann::json(*column) : dataMember(data, key);
}

}  // namespace

std::optional<common::GeoPoint> readItemPosition(const UserDataItem& item, const nlohmann::json& data) {
  if (const auto stored = common::pointFromLooseValues(dataMember(data, "latW"), dataMember(data, "lngW"))) {
    return stored;
  }
  const auto display =
      common::pointFromLooseValues(columnOrMember(item.lat, data, "lat"), columnOrMember(item.lng, data, "lng"));
  if (!display) return std::nullopt;
  return common::gcj02ToWgs84(*display);
}

}  // namespace orvane::user_data
