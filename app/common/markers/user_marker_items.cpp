/*
 * Loads the user's stored marker rows through ports and reads typed values out of them.
 * userMarkerEntryFromItem decodes a row's JSON text once and hands the result to the single
 * readers, which the marker lookups share. Where row and JSON both hold a value, precedence
 * differs: the title comes from the JSON first, the icon from the column first. Values of the
 * wrong kind mostly lead to a fallback or to none instead of an error.
 */
#include "common/markers/user_marker_items.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "common/format/value_readers.h"
#include "common/geo/map_datum.h"
#include "common/markers/core/marker_loose_values.h"
#include "common/markers/ports.h"
#include "base/text_trim.h"

namespace orvane::common::inline markers {
namespace {

using Json = nlohmann::json;

// The limits are inclusive: latitude 90 with longitude -180 passes, latitude 90.1 does not.
bool isValidPosition(double latitude, double longitude) {
  return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90 &&
         std::fabs(longitude) <= 180;
}

const Json& dataMember(const Json& data, const char* key) {
  // Static, because the function returns a reference that must outlive the call. A found member
  // lives only as long as data does.
  static const Json missing;
  if (!data.is_object()) return missing;
  const auto found = data.find(key);
  return found == data.end() ? missing : *found;
}

// The row's column when it holds a value, else the data's member.
Json columnOrMember(const std::optional<double>& column, const Json& data, const char* key) {
  return column ? Json(*column) : dataMember(data, key);
}

// A pair read as a stored record's position that also lies inside the
// coordinate ranges: the markers drawn and searched from it need one.
std::optional<GeoPoint> pointOf(const Json& latitude, const Json& longitude) {
  const std::optional<GeoPoint> point = pointFromLooseValues(latitude, longitude);
  if (!point || !isValidPosition(point->latitude, point->longitude)) return std::nullopt;
  return point;
}

// Accepts whole numbers, fractions cut towards zero and texts that are an integer: 201.9 and "
// +201 " both give 201, while "201.5" gives none.
std::optional<int> integerOf(const Json& value) {
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number()) {
    // Cut before the range check, so that the cast below only sees values an int can hold.
    const double number = std::trunc(value.get<double>());
    if (!std::isfinite(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return static_cast<int>(number);
  }
  if (value.is_string()) {
    std::string_view text = base::trimmedText(value.get_ref<const std::string&>());
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be consumed, so "201px" gives none and not 201.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return number;
  }
  return std::nullopt;
}

}  // namespace

QCoro::Task<std::vector<StoredMarkerRow>> queryUserDataItemsInBox(int limit, GeoBox box) {
  // A copy of the port's function, which stays valid in the coroutine while the query runs even if
  // the port is filled again.
  const auto query = markersUserDataPort.get().userMarkersInBox;
  if (!query) throw std::runtime_error("the user-data store is not available");
  co_return co_await query(limit, box);
}

QCoro::Task<std::set<std::string>> loadHiddenMarkerTags() {
  const auto loader = markersMapPort.get().loadHiddenMarkerTags;
  // Unlike the query above, a missing loader is no error: no tag counts as hidden.
  if (!loader) co_return std::set<std::string>{};
  co_return co_await loader();
}

Json markerDataMap(const StoredMarkerRow& item) { return decodeJsonObjectOrEmpty(item.data); }

// The pair "latW"/"lngW" counts only as a whole and is returned unconverted. If one half is
// missing or out of range, both are ignored and the display position is read and converted.
std::optional<GeoPoint> readItemPosition(const StoredMarkerRow& item, const Json& data) {
  if (const auto stored = pointOf(dataMember(data, "latW"), dataMember(data, "lngW"))) return stored;
  const auto display = pointOf(columnOrMember(item.lat, data, "lat"), columnOrMember(item.lng, data, "lng"));
  if (display) return gcj02ToWgs84(*display);
  return std::nullopt;
}

std::optional<double> markerNumber(const Json& data, const char* key) {
  const auto field = data.find(key);
  if (field == data.end()) return std::nullopt;
  return parseLooseNumber(*field);
}

bool markerFromSeaLevel(const Json& data) {
  // When the newer key is present it decides alone: a false "fromSeaLevel" wins over a true
  // "heightAboveSeaLevel".
  if (const auto field = data.find("fromSeaLevel"); field != data.end()) return readLooseFlag(*field);
  const auto legacy = data.find("heightAboveSeaLevel");
  return legacy != data.end() && readLooseFlag(*legacy);
}

std::optional<double> markerBottomHeight(const Json& data) {
  // Presence decides here as well: a "bottomHeight" that does not read as a number is not replaced
  // by "heightAbove".
  if (data.contains("bottomHeight")) return markerNumber(data, "bottomHeight");
  return markerNumber(data, "heightAbove");
}

std::optional<std::string> markerModelText(const Json& data) {
  const auto field = data.find("model");
  if (field == data.end() || !field->is_string()) return std::nullopt;
  const std::string_view text = base::trimmedText(field->get_ref<const std::string&>());
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

std::string markerTitle(const StoredMarkerRow& item, const Json& data) {
  if (const auto field = data.find("title"); field != data.end() && field->is_string()) {
    const std::string_view title = base::trimmedText(field->get_ref<const std::string&>());
    if (!title.empty()) return std::string(title);
  }
  if (!item.title.empty()) return item.title;
  return "Untitled marker";
}

// A text "205" in the data gives 205 when the column is empty; a text such as "house" gives 0.
int markerIconId(const StoredMarkerRow& item, const Json& data) {
  if (item.iconId) return *item.iconId;
  const auto field = data.find("icon");
  if (field == data.end()) return 0;
  return integerOf(*field).value_or(0);
}

bool isBuildingIcon(int iconId) { return iconId >= 200 && iconId <= 299; }

std::optional<UserMarkerEntry> userMarkerEntryFromItem(const StoredMarkerRow& item) {
  Json data = markerDataMap(item);
  const auto point = readItemPosition(item, data);
  if (!point) return std::nullopt;
  const auto flag = [&](const char* key) {
    const auto found = data.find(key);
    return found != data.end() && readLooseFlag(*found);
  };
  UserMarkerEntry entry;
  entry.item = item;
  entry.sid = item.sid;
  entry.title = markerTitle(item, data);
  entry.latitude = point->latitude;
  entry.longitude = point->longitude;
  entry.icon = markerIconId(item, data);
  entry.showNameOnMap = flag("showNameOnMap");
  entry.hasModel = markerModelText(data).has_value();
  const auto pictures = data.find("pictures");
  entry.hasPictures = pictures != data.end() && pictures->is_array() && !pictures->empty();
  entry.readOnly = flag("readonly");
  // Tested for presence first, because flag reads an absent key as false.
  entry.active = !data.contains("active") || flag("active");
  // value() throws on JSON that is not an object; markerDataMap answers an empty map in that case.
  entry.tags = parseStringList(data.value("tags", Json()));
  entry.summary = markerEntrySummary(data);
  // Moved last: the readings above and the flag lambda still use data.
  entry.data = std::move(data);
  return entry;
}

}  // namespace orvane::common::markers
