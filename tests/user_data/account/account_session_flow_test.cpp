/*
 * Drives sign-in through a web provider against scripted backend replies. A flow begins by
 * fetching an authorization address, polls until the backend reports a step, and may then link or
 * create an account with the ticket it was given. The order matters, because polls send the flow
 * id and poll token from the begin reply, and a completion sends the ticket from a poll. The tests
 * change replies, time and the stored account between these steps to check what the flow refuses
 * and what it keeps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/account_session.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using std::chrono::system_clock;
using testing::LocalHttpServer;
using testing::RecordedRequest;
using testing::failureOf;
using testing::runTask;

LocalHttpServer::Response jsonReply(const json& body, int status = 200, milliseconds delay = milliseconds(0)) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = body.dump(), .delay = delay};
}

// The expiry is a JSON value and not an integer, so that a test can pass a string or a fraction in
// its place.
json beginReply(std::string url, json expiresAt = 1'900'000'000'000) {
  return {{"authorizationUrl", std::move(url)}, {"flowId", "f1"}, {"pollToken", "p1"}, {"expiresAt", expiresAt}};
}

// A web-provider flow against scripted backend replies.
class AccountSessionFlowTest : public ::testing::Test {
 protected:
  // The settings are stored after the service member is built but before a test body sends its
  // first request.
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app");
    prefs.setString(common::kBackendRestKeyKey, "rest");
  }
  // Backend functions answer inside a "result" object, so the wrapping is done here. The case loop
  // calls this once per case and counts on the newest reply being served.
  void answerBegin(json result) {
    server.route("POST", "/parse/functions/orvaneIdentityBegin", jsonReply({{"result", std::move(result)}}));
  }
  // The returned function reads the fixture's time at each call, so moving "now" also moves the
  // time of a flow that already exists. It holds a pointer to the fixture and must not outlive it.
  AccountSession::Clock clock() {
    return [this] { return now; };
  }

  LocalHttpServer server;
  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
  system_clock::time_point now = system_clock::time_point(milliseconds(1'800'000'000'000));
};

TEST_F(AccountSessionFlowTest, TheBrowserIsOnlyEverSentToTheProvidersOwnHttpsPage) {
  struct Case {
    FederatedProvider provider;
    json reply;
    bool valid;
  };
  // A valid address needs https and exactly the host of the chosen provider.
  // "accounts.google.com.example.net" merely starts with the right host, and Apple's page is
  // refused for a Google flow. The fields are checked by type as well: an expiry sent as a string
  // or a numeric poll token spoils a reply whose address is fine.
  const Case cases[] = {
      {FederatedProvider::google, beginReply("https://accounts.google.com/o/oauth2/auth?x=1"), true},
      {FederatedProvider::apple, beginReply("https://appleid.apple.com/auth/authorize"), true},
      {FederatedProvider::wechat, beginReply("https://open.weixin.qq.com/connect/qrconnect"), true},
      {FederatedProvider::google, beginReply("http://accounts.google.com/o/oauth2/auth"), false},
      {FederatedProvider::google, beginReply("https://accounts.google.com.example.net/auth"), false},
      {FederatedProvider::google, beginReply("https://appleid.apple.com/auth/authorize"), false},
      {FederatedProvider::apple, beginReply("https://appleid.apple.com/auth", "1900000000000"), false},
      {FederatedProvider::apple, json{{"authorizationUrl", "https://appleid.apple.com/a"}, {"flowId", "f"},
                                      {"pollToken", 5}, {"expiresAt", 1}},
       false},
      {FederatedProvider::apple, json::object(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    answerBegin(c.reply);
    AccountSession flow(service, c.provider);
    if (c.valid) {
      runTask(flow.begin());
      EXPECT_EQ(flow.authorizationUri(), c.reply["authorizationUrl"].get<std::string>());
      continue;
    }
    const auto failure = failureOf<CloudRequestException>(flow.begin());
    ASSERT_TRUE(failure);
    EXPECT_STREQ(failure->what(), "Invalid authorization response.");
    EXPECT_EQ(failure->code(), codeValue(CloudErrorCode::invalidSignInResponse));
    // A refused reply must leave no address behind, or a caller could still open it after the
    // failure.
    EXPECT_FALSE(flow.authorizationUri());
  }
}

TEST_F(AccountSessionFlowTest, BeginSendsTheProviderAndAFractionalExpiryIsCutToMilliseconds) {
  json sent;
  server.route("POST", "/parse/functions/orvaneIdentityBegin", [&](const RecordedRequest& request) {
    sent = json::parse(request.body);
    return jsonReply({{"result", beginReply("https://open.weixin.qq.com/q", 1'900'000'000'123.9)}});
  });
  AccountSession flow(service, FederatedProvider::wechat);
  runTask(flow.begin());
  EXPECT_EQ(sent["provider"], "wechat");
  EXPECT_EQ(sent["platform"], "macos");
  EXPECT_EQ(sent["installationId"], service.installationId());
  // The fraction .9 is dropped and not rounded up, so the last digits are 123 and not 124.
  EXPECT_EQ(flow.expiresAt(), system_clock::time_point(milliseconds(1'900'000'000'123)));
}

TEST_F(AccountSessionFlowTest, PollsReadTheStepAndExpireLocally) {
  // This expiry lies 60,000 ms after the fixture's time, within reach of the clock step further
  // down.
  answerBegin(beginReply("https://appleid.apple.com/auth", 1'800'000'060'000));
  json polled;
  // The handler captures this by reference, so assigning a new value changes the next poll's reply
  // without setting the route again.
  json pollAnswer = {{"status", "pending"}};
  server.route("POST", "/parse/functions/orvaneIdentityPoll", [&](const RecordedRequest& request) {
    polled = json::parse(request.body);
    return jsonReply({{"result", pollAnswer}});
  });
  AccountSession flow(service, FederatedProvider::apple, clock());
  runTask(flow.begin());
  EXPECT_EQ(runTask(flow.poll()), FederatedStep::pending);
  EXPECT_EQ(polled["flowId"], "f1");
  EXPECT_EQ(polled["pollToken"], "p1");
  EXPECT_EQ(polled["provider"], "apple");

  // A ticket has to be a string. The refused reply does not end the flow, as the next poll with
  // "t1" succeeds on the same object.
  pollAnswer = {{"status", "linkRequired"}, {"ticket", 42}};
  const auto numeric = failureOf<CloudRequestException>(flow.poll());
  ASSERT_TRUE(numeric);
  EXPECT_STREQ(numeric->what(), "Invalid sign-in response.");

  pollAnswer = {{"status", "linkRequired"}, {"ticket", "t1"}};
  EXPECT_EQ(runTask(flow.poll()), FederatedStep::chooseAccount);
  EXPECT_TRUE(flow.hasTicket());

  // One millisecond past the expiry of 60,000 ms. The flow must notice this from its own clock, so
  // the request count is taken first and must not grow.
  now += milliseconds(60'001);
  const std::size_t pollsBefore = server.requestCount("/parse/functions/orvaneIdentityPoll");
  const auto expired = failureOf<CloudRequestException>(flow.poll());
  ASSERT_TRUE(expired);
  EXPECT_STREQ(expired->what(), "Authorization expired.");
  EXPECT_EQ(expired->code(), codeValue(CloudErrorCode::accountChanged));
  EXPECT_EQ(server.requestCount("/parse/functions/orvaneIdentityPoll"), pollsBefore) << "no request after expiry";
}

TEST_F(AccountSessionFlowTest, AnUnusableCompletionKeepsTheTicketForARetry) {
  answerBegin(beginReply("https://appleid.apple.com/auth"));
  server.route("POST", "/parse/functions/orvaneIdentityPoll",
               jsonReply({{"result", {{"status", "linkRequired"}, {"ticket", "t1"}}}}));
  std::vector<json> completions;
  server.route("POST", "/parse/functions/orvaneIdentityComplete", [&](const RecordedRequest& request) {
    completions.push_back(json::parse(request.body));
    // The reply says "signedIn" but has no session token, so there is nothing to adopt and both
    // completions fail.
    return jsonReply({{"result", {{"status", "signedIn"}}}});
  });
  AccountSession flow(service, FederatedProvider::apple);
  runTask(flow.begin());
  ASSERT_EQ(runTask(flow.poll()), FederatedStep::chooseAccount);
  // The identifier is sent trimmed, but the password goes out as typed, because a space at its end
  // may belong to it.
  EXPECT_TRUE(failureOf<CloudRequestException>(flow.linkExistingAccount("  ann ", "pw ")));
  EXPECT_TRUE(failureOf<CloudRequestException>(flow.createAccount()));
  // Stops the test here if a request is missing, since the lines below index both entries.
  ASSERT_EQ(completions.size(), 2u);
  EXPECT_EQ(completions[0]["ticket"], "t1");
  EXPECT_EQ(completions[0]["identifier"], "ann");
  EXPECT_EQ(completions[0]["password"], "pw ");
  EXPECT_EQ(completions[1]["ticket"], "t1") << "the retry sends the same ticket";
  EXPECT_EQ(completions[1]["createAccount"], true);
}

TEST_F(AccountSessionFlowTest, ASignOutWhileAPollIsInFlightAdoptsNothing) {
  const CloudUser ann{.objectId = "u1", .username = "ann", .sessionToken = "r:ann"};
  runTask(service.adoptCloudUser(ann));
  answerBegin(beginReply("https://accounts.google.com/auth"));
  // The reply is held back for 300 ms, which leaves time for the sign-out to finish before the
  // other session's token arrives.
  server.route("POST", "/parse/functions/orvaneIdentityPoll",
               jsonReply({{"result", {{"status", "signedIn"}, {"sessionToken", "r:other"}}}}, 200, milliseconds(300)));
  AccountSession flow(service, FederatedProvider::google);
  runTask(flow.begin());
  // Kept without being awaited, so that the stored session can be cleared before the poll's
  // outcome is collected.
  auto polling = flow.poll();
  runTask(service.clearStoredSession());
  const auto changed = failureOf<CloudRequestException>(std::move(polling));
  ASSERT_TRUE(changed);
  EXPECT_STREQ(changed->what(), "Account changed.");
  EXPECT_FALSE(service.currentUser());
  // The late token must not even be used to look up its user, so neither ann nor the other account
  // ends up signed in.
  EXPECT_EQ(server.requestCount("/parse/users/me"), 0u);
}

}  // namespace
}  // namespace orvane::user_data
