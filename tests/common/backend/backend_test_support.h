#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <optional>
#include <string>

#include "common/backend/backend_settings.h"
#include "common/backend/ports.h"
#include "common/backend/signed_in_user.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"

namespace orvane::common::testing_support {

inline constexpr const char* kAppId = "appId0123456789012345678901234567890123";
inline constexpr const char* kRestKey = "restKey012345678901234567890123456789012";
inline constexpr const char* kToken = "r:0123456789abcdef0123456789abcdef";
inline constexpr const char* kFileHost = "files.example-hosting.test";
inline constexpr int kStaffLevel = 30;

// A backend on the local test server under "/parse", with a signed-in user
// (`user`, staff by default) and the backend settings filled in.
class BackendFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    prefs.setString(kBackendEndpointKey, server.url("/parse"));
    prefs.setString(kBackendApplicationIdKey, kAppId);
    prefs.setString(kBackendRestKeyKey, kRestKey);
    prefs.setString(kBackendFileHostKey, kFileHost);
    account.emplace(backendUserDataPort, [this](BackendUserDataPort& port) { port.signedInUser = [this] { return user; }; });
  }
  void TearDown() override { account.reset(); }

  // The query parameter of a recorded request, decoded.
  static std::string queryItem(const testing::RecordedRequest& request, const char* name) {
    return QUrlQuery(QString::fromStdString(request.query)).queryItemValue(name, QUrl::FullyDecoded).toStdString();
  }

  // Every recorded request carried the two backend headers, and the session
  // token when one is signed in.
  void expectBackendHeaders() const {
    for (const auto& request : server.requests()) {
      SCOPED_TRACE(request.method + " " + request.path);
      EXPECT_EQ(request.header("X-Parse-Application-Id"), kAppId);
      EXPECT_EQ(request.header("X-Parse-REST-API-Key"), kRestKey);
      if (user && !user->sessionToken.empty()) {
        EXPECT_EQ(request.header("X-Parse-Session-Token"), kToken);
      }
    }
  }

  testing::LocalHttpServer server;
  std::optional<SignedInUser> user = SignedInUser{"u7", kToken, kStaffLevel};
  std::optional<testing::ScopedPortFill<BackendUserDataPort>> account;
};

}  // namespace orvane::common::testing_support
