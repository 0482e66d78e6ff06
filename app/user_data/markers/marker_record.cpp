#include "user_data/markers/marker_record.h"

#include "common/format/value_readers.h"
#include "common/markers/point_json.h"
#include "common/markers/user_marker_items.h"
#include "user_data/markers/core/marker_record_fields.h"

namespace orvane::user_data {

std::optional<common::GeoPoint> MarkerRecord::position() const { return common::pointFromJson(data); }

void MarkerRecord::setPosition(const common::GeoPoint& point) {
  const nlohmann::ordered_json stored = common::pointJson(point);
  for (const auto& [key, value] : stored.items()) data[key] = value;
}

std::string MarkerRecord::title() const {
  const auto it = data.find("title");
  return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void MarkerRecord::setTitle(const std::string& title) { data["title"] = title; }

int MarkerRecord::iconId() const {
  const auto value = common::parseLooseNumber(data.value("icon", nlohmann::json()));
  return value ? static_cast<int>(*value) : 0;
}

std::string MarkerRecord::modelText() const {
  const auto it = data.find("model");
  return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double MarkerRecord::modelRotate() const {
  return common::parseLooseNumber(data.value("modelRotate", nlohmann::json())).value_or(0);
}

void MarkerRecord::setModelRotate(double degrees) { data["modelRotate"] = degrees; }

std::optional<double> MarkerRecord::height() const { return common::markerNumber(data, "height"); }

std::optional<double> MarkerRecord::bottomHeight() const { return common::markerBottomHeight(data); }

bool MarkerRecord::fromSeaLevel() const { return common::markerFromSeaLevel(data); }

bool MarkerRecord::showNameOnMap() const {
  return parseLenientBool(data.value("showNameOnMap", nlohmann::json())).value_or(false);
}

bool MarkerRecord::showInViewfinder() const { return markerShowInViewfinder(data); }

bool MarkerRecord::showNameInViewfinder() const { return markerShowNameInViewfinder(data); }

void MarkerRecord::setShowNameOnMap(bool on) { data["showNameOnMap"] = on; }

void MarkerRecord::setShowInViewfinder(bool on) {
  data["showInViewfinder"] = on;
  data = normalizeMarkerDisplayFlags(data);
}

void MarkerRecord::setShowNameInViewfinder(bool on) {
  data["showNameInViewfinder"] = on;
  data = normalizeMarkerDisplayFlags(data);
}

bool MarkerRecord::extraFlag(const char* key) const {
  const auto extra = data.find("extra");
  if (extra == data.end() || !extra->is_object()) return false;
  return common::markerTruthValue(extra->value(key, nlohmann::json()));
}

}  // namespace orvane::user_data
