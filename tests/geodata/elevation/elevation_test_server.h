#pragma once

#include <map>
#include <memory>
#include <string>

#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "support/local_http_server.h"

namespace orvane::geodata {

// The local server standing in for an elevation service, with files served
// whole or by the byte range a request asks for, and a switch that makes
// the machine look offline.
class ElevationTestServer {
 public:
  ElevationTestServer() {
    previousOfflineTest_ = common::setDeviceOfflineTest([offline = offline_] { return *offline; });
    common::refreshOnlineFlag();
  }
  ~ElevationTestServer() {
    common::setDeviceOfflineTest(std::move(previousOfflineTest_));
    common::refreshOnlineFlag();
  }

  // Serves `bytes` at `path`, honouring a "Range: bytes=a-b" header with 206.
  void serveFile(const std::string& path, std::string bytes) {
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    server.route("GET", path, [shared](const testing::RecordedRequest& request) {
      const std::optional<std::string> range = request.header("Range");
      if (!range || range->rfind("bytes=", 0) != 0) return testing::LocalHttpServer::Response{.body = *shared};
      const std::size_t dash = range->find('-');
      const std::size_t first = std::stoull(range->substr(6, dash - 6));
      const std::size_t last = std::stoull(range->substr(dash + 1));
      if (first >= shared->size()) return testing::LocalHttpServer::Response{.status = 416};
      return testing::LocalHttpServer::Response{.status = 206, .body = shared->substr(first, last - first + 1)};
    });
  }

  void setOffline(bool offline) {
    *offline_ = offline;
    common::refreshOnlineFlag();
  }

  testing::LocalHttpServer server;

 private:
  std::shared_ptr<bool> offline_ = std::make_shared<bool>(false);
  std::function<bool()> previousOfflineTest_;
};

}  // namespace orvane::geodata
