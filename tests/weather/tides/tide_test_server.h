#pragma once

#include <QUuid>
#include <string>

#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather::testing {

// The local HTTP server standing in for every tide service, under a path
// prefix of its own so that card-cache entries of earlier runs on the same
// port never answer for it. Paths are given without the prefix.
class TideTestServer {
 public:
  TideTestServer() : prefix_("/" + QUuid::createUuid().toString(QUuid::Id128).toStdString()) {
    for (const char* key : {kNoaaDataBaseUrlKey, kNoaaMetadataBaseUrlKey, kDfoBaseUrlKey, kHkoBaseUrlKey,
                            kKartverketBaseUrlKey, kDmiBaseUrlKey, kMeteoGaliciaBaseUrlKey, kJmaBaseUrlKey,
                            kCwaBaseUrlKey, kMarineInstituteBaseUrlKey, kLinzBaseUrlKey, kOpenMeteoMarineBaseUrlKey}) {
      platform::Preferences::instance().setString(key, server_.url(prefix_) + "/");
    }
  }
  void route(const std::string& path, orvane::testing::LocalHttpServer::Response response) {
    server_.route("GET", prefix_ + path, std::move(response));
  }
  template <typename F>
  void route(const std::string& path, F handler) {
    server_.route("GET", prefix_ + path, std::move(handler));
  }
  std::size_t requestCount(const std::string& path) const { return server_.requestCount(prefix_ + path); }
  std::size_t requestCount() const { return server_.requests().size(); }
  const orvane::testing::LocalHttpServer& server() const { return server_; }
  std::string url(const std::string& pathAndQuery) const { return server_.url(prefix_ + pathAndQuery); }

 private:
  orvane::testing::LocalHttpServer server_;
  std::string prefix_;
};

inline orvane::testing::LocalHttpServer::Response jsonAnswer(std::string body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)};
}

}  // namespace orvane::weather::testing
