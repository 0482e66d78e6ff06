#pragma once

#include <QUuid>
#include <string>

#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather::testing {

// The local HTTP server standing in for the GFZ, NOAA and SIDC services, under
// a path prefix of its own so that card-cache entries of earlier runs on the
// same port never answer for it.
class SpaceWeatherTestServer {
 public:
  SpaceWeatherTestServer() : prefix_("/" + QUuid::createUuid().toString(QUuid::Id128).toStdString()) {
    for (const char* key : {kGfzKpBaseUrlKey, kSwpcBaseUrlKey, kSidcBaseUrlKey}) {
      platform::Preferences::instance().setString(key, server_.url(prefix_) + "/");
    }
  }
  // Serves `path` (without the prefix).
  void route(const std::string& path, orvane::testing::LocalHttpServer::Response response) {
    server_.route("GET", prefix_ + path, std::move(response));
  }
  void route(const std::string& path, orvane::testing::LocalHttpServer::Handler handler) {
    server_.route("GET", prefix_ + path, std::move(handler));
  }
  std::size_t requestCount(const std::string& path) const { return server_.requestCount(prefix_ + path); }
  std::size_t requestCount() const { return server_.requests().size(); }
  const orvane::testing::LocalHttpServer& server() const { return server_; }
  std::string url(const std::string& path) const { return server_.url(prefix_ + path); }

 private:
  orvane::testing::LocalHttpServer server_;
  std::string prefix_;
};

}  // namespace orvane::weather::testing
