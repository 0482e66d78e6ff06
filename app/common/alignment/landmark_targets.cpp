#include "common/alignment/landmark_targets.h"

#include <QUrl>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "common/backend/backend_rest_client.h"
#include "common/geo/geodesy.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline alignment {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kLandmarkTimeout = 15s;
constexpr const char* kLandmarkKeys =
    "name,alternative_names,location,adjusted_lat,adjusted_lng,height,elevation,adjusted_popularity";

std::string encoded(const std::string& text) {
  return QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(text))).toStdString();
}

Json geoPoint(double latitude, double longitude) {
  return {{"__type", "GeoPoint"}, {"latitude", latitude}, {"longitude", longitude}};
}

std::optional<double> finite(const Json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_number()) return std::nullopt;
  const double value = it->get<double>();
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

bool validPoint(double latitude, double longitude) {
  return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 && std::abs(longitude) <= 180;
}

std::optional<GeoPoint> landmarkPoint(const Json& row) {
  const auto lat = finite(row, "adjusted_lat");
  const auto lng = finite(row, "adjusted_lng");
  if (lat && lng && validPoint(*lat, *lng)) return GeoPoint{*lat, *lng};
  const auto location = row.find("location");
  if (location == row.end() || !location->is_object()) return std::nullopt;
  const auto latitude = finite(*location, "latitude");
  const auto longitude = finite(*location, "longitude");
  if (latitude && longitude && validPoint(*latitude, *longitude)) return GeoPoint{*latitude, *longitude};
  return std::nullopt;
}

}  // namespace

std::string landmarkQueryUrl(const GeoBox& box) {
  Json where;
  where["location"]["$within"]["$box"] = Json::array({geoPoint(box.south, box.west), geoPoint(box.north, box.east)});
  where["delete"] = {{"$ne", true}};
  where["active"] = true;
  where["adjusted_popularity"] = {{"$gte", 20}};
  return backendClassUrl("Landmark") + "?where=" + encoded(where.dump()) + "&keys=" + encoded(kLandmarkKeys) +
         "&order=" + encoded("-adjusted_popularity") + "&limit=500";
}

std::vector<AlignTargetCandidate> readLandmarkTargets(std::string_view replyText, const GeoPoint& point,
                                                      double radiusMetres) {
  Json reply;
  try {
    reply = base::parseJson<Json>(replyText);
  } catch (const Json::parse_error& error) {
    throw std::runtime_error(std::string("landmark reply: ") + error.what());
  }
  if (!reply.is_object()) throw std::runtime_error("landmark reply: not a JSON map");
  std::vector<AlignTargetCandidate> targets;
  const auto results = reply.find("results");
  if (results == reply.end() || !results->is_array()) return targets;
  for (const Json& row : *results) {
    if (!row.is_object()) continue;
    const auto name = row.find("name");
    if (name == row.end() || !name->is_string()) continue;
    const std::string title(base::trimmedText(name->get<std::string>()));
    const std::optional<GeoPoint> at = landmarkPoint(row);
    if (title.empty() || !at) continue;
    const double distance = geodesicDistance(point, *at);
    if (!(distance <= radiusMetres)) continue;
    AlignTargetCandidate target;
    target.source = AlignTargetSource::landmark;
    if (const auto id = row.find("objectId"); id != row.end() && id->is_string()) target.id = id->get<std::string>();
    target.title = title;
    target.point = *at;
    target.distance = distance;
    target.height = finite(row, "height");
    target.elevation = finite(row, "elevation");
    target.score = finite(row, "adjusted_popularity").value_or(0);
    targets.push_back(std::move(target));
  }
  return targets;
}

QCoro::Task<std::vector<AlignTargetCandidate>> searchLandmarksNear(GeoPoint point, GeoBox box, double radiusMetres) {
  try {
    platform::HttpClient http;
    QCoro::Task<platform::HttpResponse> request = http.get(landmarkQueryUrl(box), backendClientHeaders(), kLandmarkTimeout);
    const platform::HttpResponse response = co_await std::move(request);
    if (response.status != 200) {
      platform::logLine("[align] landmark query answered HTTP " + std::to_string(response.status));
      co_return std::vector<AlignTargetCandidate>{};
    }
    co_return readLandmarkTargets(response.body, point, radiusMetres);
  } catch (...) {
    platform::logLine("[align] landmark query failed: " + platform::describeError(std::current_exception()));
  }
  co_return std::vector<AlignTargetCandidate>{};
}

}  // namespace orvane::common::alignment
