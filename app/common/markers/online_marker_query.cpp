#include "common/markers/online_marker_query.h"

#include <QString>
#include <QUrl>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "base/json_parse.h"
#include "common/backend/backend_rest_client.h"
#include "common/format/value_readers.h"
#include "common/geo/camera_scene_pins.h"
#include "common/geo/map_datum.h"
#include "common/markers/core/marker_loose_values.h"
#include "common/markers/user_marker_items.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline markers {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

constexpr std::chrono::milliseconds kQueryLimit = 20s;
constexpr const char* kMarkerKeys =
    "name,location,iconID,height,heightAbove,fromSeaLevel,radius,width,modelImported,modelRotate,model,active,"
    "updatedAt,ratings";
constexpr int kNearRowLimit = 200;

std::string encoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

std::optional<double> finiteNumber(const Json& row, const char* key) {
  const auto field = row.find(key);
  if (field == row.end() || !field->is_number()) return std::nullopt;
  const double value = field->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Lengths are whole millimetres on the backend; only positive ones count.
std::optional<double> metresFromMillimetres(const Json& row, const char* key) {
  const auto value = finiteNumber(row, key);
  if (!value || *value <= 0) return std::nullopt;
  return *value / 1000.0;
}

std::optional<std::string> nonEmptyText(const Json& value) {
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) return std::nullopt;
  return value.get<std::string>();
}

Json cornerPoint(double latitude, double longitude) {
  const GeoPoint stored = wgs84ToGcj02({latitude, longitude});
  return Json{{"__type", "GeoPoint"}, {"latitude", stored.latitude}, {"longitude", stored.longitude}};
}

}  // namespace

std::optional<OnlineMarker> readOnlineMarkerRow(const Json& row) {
  if (!row.is_object()) return std::nullopt;
  const auto location = row.find("location");
  if (location == row.end() || !location->is_object()) return std::nullopt;
  const auto latitude = finiteNumber(*location, "latitude");
  const auto longitude = finiteNumber(*location, "longitude");
  if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) return std::nullopt;
  const GeoPoint point = gcj02ToWgs84({*latitude, *longitude});

  OnlineMarker marker;
  if (const auto id = row.find("objectId"); id != row.end() && id->is_string())
    marker.objectId = id->get<std::string>();
  if (const auto name = row.find("name"); name != row.end() && name->is_string())
    marker.name = name->get<std::string>();
  marker.latitude = point.latitude;
  marker.longitude = point.longitude;
  if (const auto icon = finiteNumber(row, "iconID"); icon && std::fabs(*icon) < 1e9) {
    marker.iconId = static_cast<int>(std::trunc(*icon));
  }
  marker.height = metresFromMillimetres(row, "height");
  marker.width = metresFromMillimetres(row, "width");
  marker.heightAboveGround = metresFromMillimetres(row, "heightAbove");
  if (const auto flag = row.find("fromSeaLevel"); flag != row.end()) marker.fromSeaLevel = readLooseFlag(*flag);
  if (const auto radius = finiteNumber(row, "radius"); radius && *radius > 0) marker.radius = *radius;
  if (const auto model = row.find("model"); model != row.end()) {
    if (model->is_object()) {
      if (const auto id = model->find("objectId"); id != model->end()) marker.modelId = nonEmptyText(*id);
      // An included model object carries its own version.
      if (const auto version = finiteNumber(*model, "version"); version && std::fabs(*version) < 1e9) {
        marker.modelVersion = static_cast<std::int64_t>(std::trunc(*version));
      }
    } else {
      marker.model = nonEmptyText(*model);
    }
  }
  if (const auto imported = row.find("modelImported"); imported != row.end() && imported->is_boolean()) {
    marker.modelImported = imported->get<bool>();
  }
  marker.modelRotation = finiteNumber(row, "modelRotate");
  const auto version = finiteNumber(row, "version");
  if (marker.modelVersion == 0 && version && std::fabs(*version) < 1e9) {
    marker.modelVersion = static_cast<std::int64_t>(std::trunc(*version));
  }
  if (const auto shown = row.find("showInViewfinder"); shown != row.end()) {
    marker.showInViewfinder = readLooseFlag(*shown);
  }
  if (const auto named = row.find("showNameInViewfinder"); named != row.end()) {
    marker.showNameInViewfinder = readLooseFlag(*named);
  }
  if (const auto active = row.find("active"); active != row.end() && active->is_boolean()) {
    marker.active = active->get<bool>();
  }
  if (const auto updated = row.find("updatedAt"); updated != row.end() && updated->is_string()) {
    if (const auto time = tryParseDateTime(updated->get<std::string>())) marker.updatedAt = *time;
  }
  if (const auto ratings = row.find("ratings"); ratings != row.end() && ratings->is_array()) marker.ratings = *ratings;
  return marker;
}

QCoro::Task<std::vector<OnlineMarker>> fetchOnlineMarkersInBounds(GeoBox box, int limit) {
  std::vector<OnlineMarker> markers;
  try {
    Json where;
    where["location"]["$within"]["$box"] =
        Json::array({cornerPoint(box.south, box.west), cornerPoint(box.north, box.east)});
    const std::string url = backendClassUrl("Marker") + "?where=" + encoded(where.dump()) +
                            "&keys=" + encoded(kMarkerKeys) + "&limit=" + std::to_string(limit);
    platform::HttpClient http;
    const platform::HttpResponse response = co_await http.get(url, backendClientHeaders(), kQueryLimit);
    if (response.status != 200) {
      platform::logLine("[markers] shared marker query answered HTTP " + std::to_string(response.status));
      co_return markers;
    }
    const Json reply = base::parseJson<Json>(response.body);
    if (!reply.is_object()) throw std::runtime_error("the reply is not a JSON map");
    const auto results = reply.find("results");
    if (results == reply.end() || !results->is_array()) co_return markers;
    std::size_t skipped = 0;
    for (const auto& row : *results) {
      if (auto marker = readOnlineMarkerRow(row)) {
        markers.push_back(std::move(*marker));
      } else {
        ++skipped;
      }
    }
    if (skipped > 0)
      platform::logLine("[markers] skipped " + std::to_string(skipped) + " shared markers without a place");
  } catch (...) {
    platform::logLine("[markers] shared marker query failed: " + platform::describeError(std::current_exception()));
    markers.clear();
  }
  co_return markers;
}

QCoro::Task<std::vector<OnlineMarker>> buildingMarkersNear(GeoPoint point) {
  const MarkerSearchBox near = buildingMarkerSearchBox(point);
  const GeoBox box{near.south, near.west, near.north, near.east};
  std::vector<OnlineMarker> rows = co_await fetchOnlineMarkersInBounds(box, kNearRowLimit);
  std::erase_if(rows, [](const OnlineMarker& marker) { return !isBuildingMarkerIcon(marker.iconId); });
  co_return rows;
}

}  // namespace orvane::common::markers
