#include "common/markers/online_marker_query.h"

#include <QString>
#include <QUrl>
#include <charconv>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/signed_in_user.h"
#include "common/format/value_readers.h"
#include "common/geo/camera_scene_pins.h"
#include "common/geo/map_datum.h"
#include "common/markers/core/marker_loose_values.h"
#include "common/markers/ports.h"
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

std::optional<double> typedNumber(const Json& row, const char* key, const char* name = nullptr);

std::optional<double> finiteNumber(const Json& row, const char* key) {
  const auto field = row.find(key);
  if (field == row.end() || !field->is_number()) return std::nullopt;
  const double value = field->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Lengths are whole millimetres on the backend; only positive ones count.
std::optional<double> metresFromMillimetres(const Json& row, const char* key) {
  const auto value = typedNumber(row, key);
  if (!value || *value <= 0) return std::nullopt;
  return *value / 1000.0;
}

std::optional<std::string> nonEmptyText(const Json& value) {
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) return std::nullopt;
  return value.get<std::string>();
}

// A number of the row; none when absent, a read error when of another type.
std::optional<double> typedNumber(const Json& row, const char* key, const char* name) {
  const auto field = row.find(key);
  if (field == row.end()) return std::nullopt;
  if (!field->is_number()) throw OnlineMarkerReadError("\"" + std::string(name ? name : key) + "\" is not a number");
  const double value = field->get<double>();
  if (!std::isfinite(value)) throw OnlineMarkerReadError("\"" + std::string(name ? name : key) + "\" is not finite");
  return value;
}

double numberOr(const Json& row, const char* key, double fallback, const char* name) {
  return typedNumber(row, key, name).value_or(fallback);
}

std::string textOr(const Json& row, const char* key) {
  const auto field = row.find(key);
  if (field == row.end()) return {};
  if (!field->is_string()) throw OnlineMarkerReadError("\"" + std::string(key) + "\" is not a text");
  return field->get<std::string>();
}

// A rating slot: an integer, another number cut to one, or a text holding an
// integer; anything else counts 0.
int looseRating(const Json& value) {
  double number = 0;
  if (value.is_number()) {
    number = value.get<double>();
  } else if (value.is_string()) {
    const std::string_view text = base::trimmedText(value.get_ref<const std::string&>());
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
    return parsed;
  }
  if (!std::isfinite(number) || std::fabs(number) > 1e9) return 0;
  return static_cast<int>(std::trunc(number));
}

Json cornerPoint(double latitude, double longitude) {
  const GeoPoint stored = wgs84ToGcj02({latitude, longitude});
  return Json{{"__type", "GeoPoint"}, {"latitude", stored.latitude}, {"longitude", stored.longitude}};
}

}  // namespace

std::optional<OnlineMarker> readOnlineMarker(const Json& row) {
  if (!row.is_object()) return std::nullopt;
  const auto location = row.find("location");
  if (location == row.end()) return std::nullopt;
  if (!location->is_object()) throw OnlineMarkerReadError("\"location\" is not an object");
  const double rawLatitude = numberOr(*location, "latitude", 0, "location.latitude");
  const double rawLongitude = numberOr(*location, "longitude", 0, "location.longitude");
  // A place off the globe is no place: the row is skipped like one without a location.
  if (std::fabs(rawLatitude) > 90 || std::fabs(rawLongitude) > 180) return std::nullopt;
  const GeoPoint point = gcj02ToWgs84({rawLatitude, rawLongitude});

  OnlineMarker marker;
  marker.objectId = textOr(row, "objectId");
  marker.name = textOr(row, "name");
  marker.latitude = point.latitude;
  marker.longitude = point.longitude;
  if (const auto icon = typedNumber(row, "iconID"); icon && std::fabs(*icon) < 1e9) {
    marker.iconId = static_cast<int>(std::trunc(*icon));
  }
  marker.height = metresFromMillimetres(row, "height");
  marker.width = metresFromMillimetres(row, "width");
  // The base may sit at the ground or below it: every stored value counts.
  if (const auto above = typedNumber(row, "heightAbove")) marker.heightAboveGround = *above / 1000.0;
  if (const auto flag = row.find("fromSeaLevel"); flag != row.end()) marker.fromSeaLevel = readLooseFlag(*flag);
  if (const auto radius = typedNumber(row, "radius"); radius && *radius > 0) marker.radius = *radius;
  if (const auto model = row.find("model"); model != row.end()) {
    if (model->is_object()) {
      if (const auto id = model->find("objectId"); id != model->end()) {
        if (!id->is_string()) throw OnlineMarkerReadError("\"model.objectId\" is not a text");
        marker.modelId = nonEmptyText(*id);
      }
      if (const auto md5 = model->find("md5"); md5 != model->end()) {
        if (!md5->is_string()) throw OnlineMarkerReadError("\"model.md5\" is not a text");
        marker.modelMd5 = nonEmptyText(*md5);
      }
      // An included model object carries its own version.
      if (const auto version = finiteNumber(*model, "version"); version && std::fabs(*version) < 1e9) {
        marker.modelVersion = static_cast<std::int64_t>(std::trunc(*version));
      }
    } else {
      marker.model = nonEmptyText(*model);
    }
  }
  if (const auto imported = row.find("modelImported"); imported != row.end()) {
    if (!imported->is_boolean()) throw OnlineMarkerReadError("\"modelImported\" is not a truth value");
    marker.modelImported = imported->get<bool>();
  }
  marker.modelRotation = typedNumber(row, "modelRotate");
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
  if (const auto active = row.find("active"); active != row.end()) {
    if (!active->is_boolean()) throw OnlineMarkerReadError("\"active\" is not a truth value");
    marker.active = active->get<bool>();
  }
  marker.updatedAt = tryParseDateTime(textOr(row, "updatedAt"));
  if (const auto ratings = row.find("ratings"); ratings != row.end() && ratings->is_array()) {
    for (const Json& value : *ratings) marker.ratings.push_back(looseRating(value));
  }
  return marker;
}

std::array<int, 6> readOnlineMarkerRatings(const Json& row) {
  std::array<int, 6> ratings{};
  if (!row.is_object()) return ratings;
  if (const auto list = row.find("ratings"); list != row.end() && list->is_array()) {
    for (std::size_t i = 0; i < ratings.size() && i < list->size(); ++i) ratings[i] = looseRating((*list)[i]);
    return ratings;
  }
  // Older objects hold one key per slot; some of them count from 1.
  for (std::size_t i = 0; i < ratings.size(); ++i) {
    auto value = row.find("rating" + std::to_string(i));
    if (value == row.end()) value = row.find("rating" + std::to_string(i + 1));
    if (value != row.end()) ratings[i] = looseRating(*value);
  }
  return ratings;
}

QCoro::Task<std::vector<OnlineMarker>> fetchOnlineMarkersInBounds(GeoBox box, int limit) {
  std::vector<OnlineMarker> markers;
  try {
    Json where;
    where["location"]["$within"]["$box"] =
        Json::array({cornerPoint(box.south, box.west), cornerPoint(box.north, box.east)});
    where["delete"] = false;
    // Staff see the markers that wait for approval too.
    if (!isStaffUser()) where["active"] = true;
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
      if (auto marker = readOnlineMarker(row)) {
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

QCoro::Task<std::vector<OnlineMarker>> sharedMarkersInBounds(GeoBox box, int limit) {
  std::vector<OnlineMarker> markers = co_await fetchOnlineMarkersInBounds(box, limit);
  if (!markers.empty() || !markersUserDataPort.filled() || !markersUserDataPort.get().offlineMarkersInBox) {
    co_return markers;
  }
  try {
    markers = markersUserDataPort.get().offlineMarkersInBox(box, limit);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[markers] offline shared markers not read: ") + error.what());
  }
  co_return markers;
}

QCoro::Task<std::vector<OnlineMarker>> buildingMarkersNear(GeoPoint point) {
  const MarkerSearchBox near = buildingMarkerSearchBox(point);
  const GeoBox box{near.south, near.west, near.north, near.east};
  std::vector<OnlineMarker> rows = co_await fetchOnlineMarkersInBounds(box, kNearRowLimit);
  std::erase_if(rows, [](const OnlineMarker& marker) { return !isCameraFamilyMarker(marker); });
  co_return rows;
}

}  // namespace orvane::common::markers
