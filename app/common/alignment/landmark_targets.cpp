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
#include "common/markers/landmark_records.h"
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
    if (auto target = readLandmarkTarget(row, point, radiusMetres)) targets.push_back(std::move(*target));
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
