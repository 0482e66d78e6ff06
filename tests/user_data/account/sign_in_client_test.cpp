#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/device_identity.h"
#include "user_data/account/sign_in_client.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using testing::LocalHttpServer;
using testing::RecordedRequest;
using testing::failureOf;
using testing::runTask;

LocalHttpServer::Response jsonReply(const json& body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = body.dump()};
}

// The HUAWEI ID exchange against scripted backend replies: what the client
// sends and how it reads replies a real backend would not give.
class SignInClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app");
    prefs.setString(common::kBackendRestKeyKey, "rest");
  }
  void answerStart(json result) { server.route("POST", "/parse/functions/orvaneHuaweiStart", jsonReply({{"result", result}})); }

  LocalHttpServer server;
  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
};

TEST_F(SignInClientTest, StartSendsTheCodeWithThisDevicesIdentity) {
  json sent;
  server.route("POST", "/parse/functions/orvaneHuaweiStart", [&](const RecordedRequest& request) {
    sent = json::parse(request.body);
    EXPECT_FALSE(request.header("X-Parse-Session-Token")) << "nobody is signed in";
    return jsonReply({{"result", {{"status", "linkRequired"}, {"ticket", "t1"}, {"canCreateAccount", "true"}}}});
  });
  SignInClient client(service);
  EXPECT_TRUE(runTask(client.start("auth-code", "ohos")));
  EXPECT_EQ(sent, (json{{"platform", "ohos"},
                        {"installationId", service.installationId()},
                        {"hardwareId", ""},
                        {"displayName", displayName()},
                        {"code", "auth-code"}}));
  EXPECT_FALSE(client.canCreateAccount()) << "only a true flag offers a new account";

  json completion;
  server.route("POST", "/parse/functions/orvaneHuaweiComplete", [&](const RecordedRequest& request) {
    completion = json::parse(request.body);
    return jsonReply({{"code", 101}, {"error", "Invalid username/password."}}, 404);
  });
  EXPECT_TRUE(failureOf<CloudRequestException>(client.linkExistingAccount(" ann@example.org\t", " secret ")));
  EXPECT_EQ(completion["ticket"], "t1");
  EXPECT_EQ(completion["identifier"], "ann@example.org");
  EXPECT_EQ(completion["password"], " secret ") << "the password goes as typed";
  EXPECT_EQ(completion["platform"], "ohos");
  EXPECT_TRUE(client.hasTicket());
}

TEST_F(SignInClientTest, FinalRepliesWithoutAUsableSessionSignNobodyIn) {
  const json replies[] = {
      {{"status", "linked"}},
      {{"status", "signedIn"}, {"sessionToken", ""}},
      {{"status", "signedIn"}, {"sessionToken", 7}},
      {{"status", "linkRequired"}, {"ticket", 12}},
      json::object(),
  };
  for (const json& reply : replies) {
    SCOPED_TRACE(reply.dump());
    answerStart(reply);
    SignInClient client(service);
    const auto failure = failureOf<CloudRequestException>(client.start("c", "ohos"));
    ASSERT_TRUE(failure);
    EXPECT_STREQ(failure->what(), "Invalid Huawei login response.");
    EXPECT_EQ(failure->code(), codeValue(CloudErrorCode::invalidSignInResponse));
    EXPECT_FALSE(service.currentUser());
    EXPECT_EQ(server.requestCount("/parse/users/me"), 0u);
  }
}

TEST_F(SignInClientTest, ACompletionWithoutATicketHasExpired) {
  SignInClient client(service);
  const auto failure = failureOf<CloudRequestException>(client.createAccount());
  ASSERT_TRUE(failure);
  EXPECT_STREQ(failure->what(), "Huawei linking expired.");
  EXPECT_EQ(failure->code(), codeValue(CloudErrorCode::accountChanged));
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace orvane::user_data
