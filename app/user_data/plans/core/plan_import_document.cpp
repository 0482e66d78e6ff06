/*
 * Works on already decoded JSON: splits marker files into items, picks the plan entries out of a
 * folder document, completes coordinate pairs and derives a starting view. Lookups go through
 * memberOf and numberAt, so a missing key, a wrong type and an unreadable number all end as an
 * absent value; only a non-object element of a marker list throws an import error. A stored pair
 * may be in either datum: completePair decides by the plan's title, documentView by the distance
 * to the markers. Inputs are const and results are copies, so a caller's document stays unchanged.
 */
#include "user_data/plans/core/plan_import_document.h"

#include <cmath>

#include "base/text_trim.h"
#include "common/format/core/loose_number.h"
#include "common/geo/map_datum.h"
#include "user_data/markers/core/marker_json.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

// The pointer refers into `map` and is valid only while that value lives unmodified. A key holding
// JSON null still gives a non-null pointer, so callers test the type too.
const Json* memberOf(const Json& map, const char* key) {
  if (!map.is_object()) return nullptr;
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &*found;
}

std::optional<double> numberAt(const Json& map, const char* key) {
  const Json* value = memberOf(map, key);
  return value ? readImportNumber(*value) : std::nullopt;
}

// Half a pair counts as none, so completePair later overwrites a lone latitude or longitude.
// Ranges are not checked here.
std::optional<common::GeoPoint> pairAt(const Json& map, const char* lat, const char* lng) {
  const std::optional<double> latitude = numberAt(map, lat);
  const std::optional<double> longitude = numberAt(map, lng);
  if (!latitude || !longitude) return std::nullopt;
  return common::GeoPoint{*latitude, *longitude};
}

bool hasTitle(const Json& plan) {
  const Json* title = memberOf(plan, "title");
  if (!title || !title->is_string()) return false;
  return title->get_ref<const std::string&>().find_first_not_of(" \t\r\n") != std::string::npos;
}

// Fills the missing one of the display pair (lat, lng) and the WGS-84 pair (latW, lngW).
void completePair(Json& map, bool titled, const char* lat, const char* lng, const char* latW, const char* lngW) {
  // Both pairs are read before anything is written, because the titled branch overwrites the keys
  // `display` came from.
  const std::optional<common::GeoPoint> display = pairAt(map, lat, lng);
  const std::optional<common::GeoPoint> wgs = pairAt(map, latW, lngW);
  // Two complete pairs stay as they are even if they disagree. This also keeps a second
  // normalization from shifting a titled plan's point again.
  if (display && wgs) return;
  if (wgs) {
    const common::GeoPoint shown = common::wgs84ToGcj02(*wgs);
    map[lat] = shown.latitude;
    map[lng] = shown.longitude;
    return;
  }
  if (!display) return;
  // With lat 39.9 and lng 116.4 as the only pair, a titled plan gets latW 39.9 and lngW 116.4 and
  // a newly shifted lat/lng; an untitled one keeps lat/lng and gets a converted latW/lngW.
  if (titled) {
    // A titled plan stored its WGS-84 point under the display keys.
    map[latW] = display->latitude;
    map[lngW] = display->longitude;
    const common::GeoPoint shown = common::wgs84ToGcj02(*display);
    map[lat] = shown.latitude;
    map[lng] = shown.longitude;
  } else {
    const common::GeoPoint converted = common::gcj02ToWgs84(*display);
    map[latW] = converted.latitude;
    map[lngW] = converted.longitude;
  }
}

std::optional<common::GeoPoint> meanMarkerPosition(const Json& decoded) {
  const Json* list = nullptr;
  if (decoded.is_array()) list = &decoded;
  if (decoded.is_object()) {
    const Json* map = memberOf(decoded, "map");
    // Once "map" is an object, a "markers" list beside it is not considered.
    list = memberOf(map && map->is_object() ? *map : decoded, "markers");
  }
  if (!list || !list->is_array()) return std::nullopt;
  double latitude = 0;
  double longitude = 0;
  int count = 0;
  for (const Json& item : *list) {
    if (!item.is_object()) continue;
    std::optional<common::GeoPoint> point = pairAt(item, "latW", "lngW");
    // A WGS-84 pair of (0, 0) counts as unset, which gives the display pair below its chance.
    if (point && point->latitude == 0 && point->longitude == 0) point.reset();
    if (!point) {
      if (const std::optional<common::GeoPoint> shown = markerItemPosition(normalizeMarkerJson(item))) {
        point = common::gcj02ToWgs84(*shown);
      }
    }
    if (!point) continue;
    latitude += point->latitude;
    longitude += point->longitude;
    ++count;
  }
  // Skipped markers enter neither the sums nor the count, and without a single position there is
  // nothing to divide by.
  if (count == 0) return std::nullopt;
  return common::GeoPoint{latitude / count, longitude / count};
}

// In squared degrees, so the result only serves to rank two candidates against the same point.
double squaredDistance(const common::GeoPoint& a, const common::GeoPoint& b) {
  const double dLat = a.latitude - b.latitude;
  const double dLng = a.longitude - b.longitude;
  return dLat * dLat + dLng * dLng;
}

}  // namespace

std::optional<double> readImportNumber(const Json& value) {
  std::optional<double> number;
  if (value.is_number()) {
    number = value.get<double>();
  } else if (value.is_string()) {
    number = common::parseDecimalText(base::trimmedText(value.get_ref<const std::string&>()));
  }
  if (number && !std::isfinite(*number)) return std::nullopt;
  return number;
}

std::vector<Json> readPlanJsonItems(const Json& decoded) {
  std::vector<Json> items;
  if (decoded.is_array()) {
    items.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
      if (!decoded[i].is_object()) {
        // The position is counted from 1: a bad element at index 0 is reported as marker 1.
        throw PlanImportDocumentError("marker " + std::to_string(i + 1) + " of the list is not an object");
      }
      items.push_back(decoded[i]);
    }
    return items;
  }
  if (!decoded.is_object()) return items;
  const Json* map = memberOf(decoded, "map");
  const Json* markers = memberOf(map && map->is_object() ? *map : decoded, "markers");
  if (!markers || !markers->is_array()) {
    items.push_back(decoded);
    return items;
  }
  // `markers` is an array here, so the call takes the list branch and goes no deeper, with the
  // same check on each element.
  return readPlanJsonItems(*markers);
}

std::vector<Json> readPlanDocuments(const Json& document) {
  std::vector<Json> plans;
  const Json* list = memberOf(document, "plans");
  if (!list || !list->is_array()) return plans;
  for (const Json& entry : *list) {
    // Entries that do not fit are skipped silently, unlike in readPlanJsonItems, where one bad
    // element rejects the whole list.
    if (!entry.is_object()) continue;
    const Json* map = memberOf(entry, "map");
    const Json* tools = memberOf(entry, "tools");
    if ((map && map->is_object()) || (tools && tools->is_object())) plans.push_back(entry);
  }
  return plans;
}

std::optional<common::GeoPoint> markerItemPosition(const Json& normalizedItem) {
  return pairAt(normalizedItem, "lat", "lng");
}

int countUsableMarkerItems(const std::vector<Json>& items) {
  int count = 0;
  for (const Json& item : items) count += markerItemPosition(normalizeMarkerJson(item)) ? 1 : 0;
  return count;
}

Json normalizePlanDocument(const Json& plan) {
  const Json* map = memberOf(plan, "map");
  const Json* tools = memberOf(plan, "tools");
  const bool hasMap = map && map->is_object();
  const bool hasTools = tools && tools->is_object();
  if (!hasMap && !hasTools) return plan;
  Json normalized = plan;
  // Read once from the whole plan, so the map and both tool points are interpreted in the same
  // datum.
  const bool titled = hasTitle(plan);
  if (hasMap) completePair(normalized["map"], titled, "lat", "lng", "latW", "lngW");
  if (hasTools) {
    Json& toolMap = normalized["tools"];
    completePair(toolMap, titled, "lat1", "lng1", "lat1W", "lng1W");
    completePair(toolMap, titled, "lat2", "lng2", "lat2W", "lng2W");
  }
  return normalized;
}

DocumentView documentView(const Json& decoded) {
  // Stands in when there is no view, so the lookups below find nothing and need no null checks.
  const Json empty = Json::object();
  const Json* view = &empty;
  if (const Json* map = memberOf(decoded, "map"); map && map->is_object()) {
    view = map;
  } else if (const Json* markers = memberOf(decoded, "markers"); markers && markers->is_array()) {
    view = &decoded;
  }
  DocumentView result;
  if (const std::optional<common::GeoPoint> stored = pairAt(*view, "lat", "lng");
      stored && !(stored->latitude == 0 && stored->longitude == 0)) {
    const common::GeoPoint converted = common::gcj02ToWgs84(*stored);
    if (const std::optional<common::GeoPoint> mean = meanMarkerPosition(decoded)) {
      // With a stored latitude of 30.002, a converted one of 30.000, a mean of 30.0005 and equal
      // longitudes, 0.0005² is below 0.0015² and the converted point wins.
      result.centre = squaredDistance(converted, *mean) < squaredDistance(*stored, *mean) ? converted : *stored;
    } else {
      result.centre = converted;
    }
  }
  const Json* zoom = memberOf(*view, "zoom");
  // Only a JSON number counts here: a zoom given as text is ignored and becomes 16 when there is a
  // centre.
  if (zoom && zoom->is_number() && zoom->get<double>() > 0 && zoom->get<double>() <= 21) {
    result.zoom = zoom->get<double>();
  } else if (result.centre) {
    result.zoom = 16;
  }
  for (auto [key, target] : {std::pair{"bearing", &result.bearing}, std::pair{"tilt", &result.tilt}}) {
    const Json* value = memberOf(*view, key);
    if (value && value->is_number() && std::isfinite(value->get<double>())) *target = value->get<double>();
  }
  return result;
}

}  // namespace orvane::user_data
