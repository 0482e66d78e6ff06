#pragma once

#include <QBuffer>
#include <QImage>
#include <QUrlQuery>
#include <QUuid>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "weather/aurora/aurora_data.h"
#include "weather/aurora/core/aurora_frame.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather::testing {

// The local HTTP server standing in for NOAA SWPC (the OVATION lists, the
// latest grid, the K-index list and the oval pictures) and for the backend's
// aurora archive, under a path prefix of its own so that card-cache entries
// of earlier runs on the same port never answer for it.
class AuroraTestServer {
 public:
  AuroraTestServer() : prefix_("/" + QUuid::createUuid().toString(QUuid::Id128).toStdString()) {
    platform::Preferences::instance().setString(kSwpcBaseUrlKey, server_.url(prefix_));
    platform::Preferences::instance().setString(common::kBackendEndpointKey, server_.url(prefix_ + "/parse"));
    server_.route("GET", prefix_ + "/img", [this](const orvane::testing::RecordedRequest&) {
      return orvane::testing::LocalHttpServer::Response{.headers = {{"Content-Type", "image/png"}}, .body = png_};
    });
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(20, 160, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    png_ = bytes.toStdString();
  }

  void route(const std::string& path, orvane::testing::LocalHttpServer::Response response) {
    server_.route("GET", prefix_ + path, std::move(response));
  }
  void routeHandler(const std::string& path, orvane::testing::LocalHttpServer::Handler handler) {
    server_.routeHandler("GET", prefix_ + path, std::move(handler));
  }
  std::size_t requestCount(const std::string& path) const { return server_.requestCount(prefix_ + path); }
  // The queries the archive received, oldest first.
  std::vector<std::string> archiveQueries() const {
    std::vector<std::string> queries;
    for (const auto& request : server_.requests()) {
      if (request.path == prefix_ + "/parse/classes/Aurora") {
        queries.push_back(QUrlQuery(QString::fromStdString(request.query))
                              .queryItemValue("where", QUrl::FullyDecoded)
                              .toStdString());
      }
    }
    return queries;
  }
  // A picture URL the server answers.
  std::string pictureUrl(int n) const { return server_.url(prefix_ + "/img?n=" + std::to_string(n)); }

  // The latest grid with one cell at the place and an oval edge at
  // `edgeLatitude` on its meridian (both whole degrees).
  void serveGrid(const base::DateTime& observed, int longitude, int latitude, int chance,
                 std::optional<int> edgeLatitude = std::nullopt) {
    nlohmann::json cells = nlohmann::json::array({{longitude, latitude, chance}});
    if (edgeLatitude) cells.push_back({longitude, *edgeLatitude, 7});
    route(kAuroraLatestGridPath,
          {.body = nlohmann::json{{"Observation Time", observed.toIso8601String()},
                                  {"Forecast Time", observed.add(base::Duration::minutes(30)).toIso8601String()},
                                  {"coordinates", cells}}
                       .dump()});
  }
  // The 24-hour frame list of a hemisphere.
  void serveFrames(bool north, const std::vector<AuroraFrame>& frames) {
    nlohmann::json list = nlohmann::json::array();
    for (const AuroraFrame& frame : frames) {
      list.push_back({{"url", frame.imageUrl}, {"time_tag", frame.time.toIso8601String()}});
    }
    route(north ? kAuroraNorthFramesPath : kAuroraSouthFramesPath, {.body = list.dump()});
  }
  // A K-index list whose last observed row (an hour ago) holds `kp`.
  void serveKp(double kp) {
    const base::DateTime now = base::DateTime::now().toUtc();
    const auto tag = [](const base::DateTime& t) {
      std::string text = t.toIso8601String();
      return text.substr(0, 19);
    };
    route("/products/noaa-planetary-k-index-forecast.json",
          {.body = nlohmann::json::array(
                       {{{"time_tag", tag(now.subtract(base::Duration::hours(1)))}, {"kp", kp}, {"observed", "observed"}},
                        {{"time_tag", tag(now.add(base::Duration::hours(2)))}, {"kp", 8.0}, {"observed", "predicted"}}})
                       .dump()});
  }
  // The archive answers every query with `results`.
  void serveArchive(const nlohmann::json& results, std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    route("/parse/classes/Aurora", orvane::testing::LocalHttpServer::Response{
                                       .body = nlohmann::json{{"results", results}}.dump(), .delay = delay});
  }

 private:
  orvane::testing::LocalHttpServer server_;
  std::string prefix_;
  std::string png_;
};

}  // namespace orvane::weather::testing
