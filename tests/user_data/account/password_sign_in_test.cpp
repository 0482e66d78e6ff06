// The password sign-in against scripted backend replies: which user name an
// identifier signs in with, what the lookup asks, and that a sign-in trims
// this installation's sessions afterwards.
#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using testing::LocalHttpServer;
using testing::RecordedRequest;
using testing::runTask;

LocalHttpServer::Response jsonReply(const json& body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = body.dump()};
}

class PasswordSignInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app");
    prefs.setString(common::kBackendRestKeyKey, "rest");
    server.route("POST", "/parse/login", [this](const RecordedRequest& request) {
      const json body = json::parse(request.body);
      loggedInAs.push_back(body.at("username"));
      return jsonReply({{"objectId", "u1"}, {"username", body.at("username")}, {"sessionToken", "r:t1"}});
    });
    server.route("POST", "/parse/functions/orvaneTrimSessions", jsonReply({{"result", json::object()}}));
  }

  // The "where" of the lookup, when one was sent.
  std::optional<json> lookupWhere(std::size_t from) const {
    const std::vector<RecordedRequest>& requests = server.requests();
    for (std::size_t i = from; i < requests.size(); ++i) {
      const RecordedRequest& request = requests[i];
      if (request.path != "/parse/users") continue;
      const QUrlQuery query(QString::fromStdString(request.query));
      EXPECT_EQ(query.queryItemValue("keys").toStdString(), "username");
      EXPECT_EQ(query.queryItemValue("limit").toStdString(), "5");
      return json::parse(query.queryItemValue("where", QUrl::FullyDecoded).toStdString());
    }
    return std::nullopt;
  }

  LocalHttpServer server;
  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
  std::vector<std::string> loggedInAs;
};

TEST_F(PasswordSignInTest, TheIdentifierIsResolvedToTheAccountsUserName) {
  struct Case {
    const char* typed;
    std::optional<json> results;  // none: no lookup expected
    std::optional<json> where;
    const char* signsInAs;
  };
  const std::vector<Case> cases = {
      // Lower case without "@": sent as typed, nothing asked.
      {"alice", std::nullopt, std::nullopt, "alice"},
      {"Alice", json::array({{{"username", "alice"}}}), json{{"username", {{"$in", {"Alice", "alice"}}}}}, "alice"},
      // The typed name among the results keeps it.
      {"Alice", json::array({{{"username", "alice"}}, {{"username", "Alice"}}}),
       json{{"username", {{"$in", {"Alice", "alice"}}}}}, "Alice"},
      // An address asks "email" once when already in lower case.
      {"bob@example.org", json::array({{{"username", "bob"}}}), json{{"email", {{"$in", {"bob@example.org"}}}}}, "bob"},
      {"Bob@Example.org", json::array({{{"username", "bob"}}, {{"username", "robert"}}}),
       json{{"email", {{"$in", {"Bob@Example.org", "bob@example.org"}}}}}, "bob"},
      // No match, and results that are not usable, keep the identifier.
      {"Carol@example.org", json::array(), json{{"email", {{"$in", {"Carol@example.org", "carol@example.org"}}}}},
       "Carol@example.org"},
      {"Dave", json{{"not", "a list"}}, json{{"username", {{"$in", {"Dave", "dave"}}}}}, "Dave"},
      {"Erin", json::array({"erin", {{"username", 5}}, {{"username", "erin"}}}),
       json{{"username", {{"$in", {"Erin", "erin"}}}}}, "erin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::size_t from = server.requests().size();
    loggedInAs.clear();
    if (c.results) server.route("GET", "/parse/users", jsonReply({{"results", *c.results}}));
    const CloudUser user = runTask(service.signInWithPassword(c.typed, "secret"));
    EXPECT_EQ(user.username, c.signsInAs);
    EXPECT_EQ(loggedInAs, std::vector<std::string>{c.signsInAs});
    EXPECT_EQ(lookupWhere(from), c.where);
  }
}

TEST_F(PasswordSignInTest, AFailedLookupSignsInWithTheIdentifierAsTyped) {
  server.route("GET", "/parse/users", jsonReply({{"code", 119}, {"error", "Permission denied"}}, 403));
  const CloudUser user = runTask(service.signInWithPassword("  Frank ", "secret"));
  EXPECT_EQ(loggedInAs, std::vector<std::string>{"Frank"});
  EXPECT_EQ(service.currentUser(), user);
}

TEST_F(PasswordSignInTest, ASignInTrimsTheInstallationsSessionsWithoutWaiting) {
  const CloudUser user = runTask(service.signInWithPassword("grace", "secret"));
  EXPECT_EQ(user.sessionToken, "r:t1");
  ASSERT_TRUE(testing::runLoopUntil([this] { return server.requestCount("/parse/functions/orvaneTrimSessions") == 1; }));
  const auto trim = server.requests().back();
  EXPECT_EQ(trim.header("X-Parse-Session-Token"), "r:t1");
}

TEST_F(PasswordSignInTest, RefusedCredentialsLeaveTheUserSignedOut) {
  server.route("POST", "/parse/login", jsonReply({{"code", 101}, {"error", "Invalid username/password."}}, 404));
  const auto error = testing::failureOf<CloudRequestException>(service.signInWithPassword("henry", "wrong"));
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->hasCode(CloudErrorCode::objectNotFound));
  EXPECT_FALSE(service.currentUser());
  EXPECT_EQ(server.requestCount("/parse/functions/orvaneTrimSessions"), 0u);
}

}  // namespace
}  // namespace orvane::user_data
