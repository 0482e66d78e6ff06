#pragma once

#include <QUuid>
#include <string>

#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "weather/space_weather/space_weather_services.h"
#include "weather/sun_imagery/sun_imagery_services.h"

namespace orvane::weather::testing {

// The local HTTP server standing in for the SDO, GONG, Helioviewer and SWPC
// servers, each under a path prefix of its own: "/sdo", "/gong", "/hv",
// "/swpc" after a prefix per server, so that card-cache entries of earlier
// runs on the same port never answer for it.
class SunDataTestServer {
 public:
  SunDataTestServer() : prefix_("/" + QUuid::createUuid().toString(QUuid::Id128).toStdString()) {
    auto& preferences = platform::Preferences::instance();
    preferences.setString(kSdoHostKey, server_.url(prefix_ + "/sdo"));
    preferences.setString(kGongHostKey, server_.url(prefix_ + "/gong") + "/");
    preferences.setString(kHelioviewerHostKey, server_.url(prefix_ + "/hv"));
    preferences.setString(kSwpcBaseUrlKey, server_.url(prefix_ + "/swpc"));
  }
  // Serves `path`, which starts with the server's part ("/sdo/assets/...").
  void route(const std::string& path, orvane::testing::LocalHttpServer::Response response) {
    server_.route("GET", prefix_ + path, std::move(response));
  }
  void route(const std::string& path, orvane::testing::LocalHttpServer::Handler handler) {
    server_.route("GET", prefix_ + path, std::move(handler));
  }
  std::size_t requestCount(const std::string& path) const { return server_.requestCount(prefix_ + path); }
  std::size_t requestCount() const { return server_.requests().size(); }
  // The address a client is given for `path`.
  std::string url(const std::string& path) const { return server_.url(prefix_ + path); }

 private:
  orvane::testing::LocalHttpServer server_;
  std::string prefix_;
};

}  // namespace orvane::weather::testing
