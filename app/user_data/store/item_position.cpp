#include "user_data/store/item_position.h"

#include <cmath>

#include "common/geo/map_datum.h"
#include "user_data/store/document_values.h"

namespace orvane::user_data {
namespace {

std::optional<double> dataReal(const nlohmann::json& data, const char* key) {
  if (!data.is_object()) return std::nullopt;
  const auto found = data.find(key);
  return found == data.end() ? std::nullopt : documentReal(*found);
}

std::optional<common::GeoPoint> pointOf(std::optional<double> latitude, std::optional<double> longitude) {
  if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude)) return std::nullopt;
  if (*latitude == 0 && *longitude == 0) return std::nullopt;
  return common::GeoPoint{*latitude, *longitude};
}

}  // namespace

std::optional<common::GeoPoint> readItemPosition(const UserDataItem& item, const nlohmann::json& data) {
  if (const auto stored = pointOf(dataReal(data, "latW"), dataReal(data, "lngW"))) return stored;
  const auto latitude = item.lat ? item.lat : dataReal(data, "lat");
  const auto longitude = item.lng ? item.lng : dataReal(data, "lng");
  const auto display = pointOf(latitude, longitude);
  if (!display) return std::nullopt;
  return common::gcj02ToWgs84(*display);
}

}  // namespace orvane::user_data
