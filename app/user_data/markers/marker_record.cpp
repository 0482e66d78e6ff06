/*
 * Typed access to a marker kept as raw JSON. The readers work on the document at each call, with
 * nothing cached, and fall back to a default or to none when a value is missing or unusable. The
 * setters change only the document in memory; storing it is up to the caller. Keys that no setter
 * touches stay in place, so `data` must remain a JSON object.
 */
#include "user_data/markers/marker_record.h"

#include "common/format/value_readers.h"
#include "common/markers/core/point_json.h"
#include "common/markers/user_marker_items.h"
#include "user_data/markers/core/marker_record_fields.h"

namespace orvane::user_data {

std::optional<common::GeoPoint> StoredMarkerDocument::position() const { return common::pointFromJson(data); }

void StoredMarkerDocument::setPosition(const common::GeoPoint& point) {
  const nlohmann::ordered_json stored = common::pointJson(point);
  // Merges key by key instead of replacing the document, so everything besides the position
  // survives.
  for (const auto& [key, value] : stored.items()) data[key] = value;
}

std::string StoredMarkerDocument::title() const {
  const auto it = data.find("title");
  // The type is checked first because get would throw on a number or null; such a title reads as
  // empty.
  return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void StoredMarkerDocument::setTitle(const std::string& title) { data["title"] = title; }

int StoredMarkerDocument::iconId() const {
  // A missing key reads as null and ends as 0. The cast drops a fraction, so 301.9 gives 301.
  const auto value = common::parseLooseNumber(data.value("icon", nlohmann::json()));
  return value ? static_cast<int>(*value) : 0;
}

std::string StoredMarkerDocument::modelText() const {
  const auto it = data.find("model");
  return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double StoredMarkerDocument::modelRotate() const {
  return common::parseLooseNumber(data.value("modelRotate", nlohmann::json())).value_or(0);
}

void StoredMarkerDocument::setModelRotate(double degrees) { data["modelRotate"] = degrees; }

std::optional<double> StoredMarkerDocument::height() const { return common::markerNumber(data, "height"); }

std::optional<double> StoredMarkerDocument::bottomHeight() const { return common::markerBottomHeight(data); }

bool StoredMarkerDocument::fromSeaLevel() const { return common::markerFromSeaLevel(data); }

bool StoredMarkerDocument::showNameOnMap() const {
  // A missing flag, or one that cannot be read as a truth value, counts as off.
  return parseLenientBool(data.value("showNameOnMap", nlohmann::json())).value_or(false);
}

bool StoredMarkerDocument::showInViewfinder() const { return markerShowInViewfinder(data); }

bool StoredMarkerDocument::showNameInViewfinder() const { return markerShowNameInViewfinder(data); }

void StoredMarkerDocument::setShowNameOnMap(bool on) { data["showNameOnMap"] = on; }

void StoredMarkerDocument::setShowInViewfinder(bool on) {
  data["showInViewfinder"] = on;
  // The flag has to be set before this call, which derives the stored flags from the document. It
  // replaces the whole of `data`, so references or iterators into it do not survive the setter.
  data = normalizeMarkerDisplayFlags(data);
}

void StoredMarkerDocument::setShowNameInViewfinder(bool on) {
  data["showNameInViewfinder"] = on;
  data = normalizeMarkerDisplayFlags(data);
}

bool StoredMarkerDocument::extraFlag(const char* key) const {
  const auto extra = data.find("extra");
  // value() throws on anything but an object, so a missing or malformed "extra" is answered here.
  if (extra == data.end() || !extra->is_object()) return false;
  return common::markerTruthValue(extra->value(key, nlohmann::json()));
}

}  // namespace orvane::user_data
