/*
 * Runs the feedback client against a local HTTP server and inspects both directions: the headers
 * and body it sends, and how it turns replies into values or errors. A signed-in session travels
 * in a header, while a guest's id and secret join the body. The fixture must point the stored
 * backend settings at the server before the first call, and it clears the session and guest
 * identity between tests.
 */
#include "community/feedback/feedback_backend.h"
#include "community/feedback/community_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "common/backend/backend_settings.h"
#include "community/feedback/feedback_guest_identity.h"
#include "platform/core/http_error.h"
#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

class FeedbackBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    // The server's address is known only once it runs. As a member it is constructed before SetUp,
    // so its base URL can be stored here.
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
    forgetFeedbackGuestIdentityForTesting();
  }
  void TearDown() override {
    // A session left signed in would make later tests send its token instead of the guest pair.
    runTask(user_data::accountService().logout());
    forgetFeedbackGuestIdentityForTesting();
  }
  void answer(std::string name, LocalHttpServer::Response response) {
    // Setting an answer for the same function again replaces the earlier one, which lets a test go
    // through several replies in turn.
    server.route("POST", "/parse/functions/" + name, std::move(response));
  }

  testing::ScopedInMemorySecureStore keyring;
  LocalHttpServer server;
};

TEST_F(FeedbackBackendTest, SignedOutTheGuestIdentityJoinsTheBody) {
  answer("orvaneFeedbackWatch", {.body = R"({"result":{"watching":true}})"});
  EXPECT_EQ(runTask(feedbackBackend().callFeedbackFunction("orvaneFeedbackWatch", {{"postId", "p1"}})),
            (json{{"watching", true}}));
  const auto& request = server.requests().back();
  EXPECT_FALSE(request.header("X-Parse-Session-Token"));
  EXPECT_EQ(request.header("X-Parse-Application-Id"), "app-id");
  EXPECT_EQ(request.header("X-Parse-REST-API-Key"), "rest-key");
  EXPECT_EQ(request.header("Content-Type"), "application/json");
  // The guest pair is read after the request and must match what was sent, so the identity stays
  // the same once it exists.
  EXPECT_EQ(json::parse(request.body), (json{{"postId", "p1"},
                                             {"guestId", runTask(feedbackGuestId())},
                                             {"guestSecret", runTask(feedbackGuestSecret())}}));
}

TEST_F(FeedbackBackendTest, SignedInTheSessionSpeaksAndTheBodyIsTheData) {
  answer("orvaneFeedbackWatch", {.body = R"({"result":{}})"});
  runTask(user_data::accountService().adoptCloudUser(
      user_data::CloudUser{.objectId = "U1", .username = "ann", .sessionToken = "r:abc"}));
  runTask(feedbackBackend().callFeedbackFunction("orvaneFeedbackWatch", {{"postId", "p1"}}));
  const auto& request = server.requests().back();
  EXPECT_EQ(request.header("X-Parse-Session-Token"), "r:abc");
  // Exact equality also proves that no guest pair is sent alongside a session.
  EXPECT_EQ(json::parse(request.body), (json{{"postId", "p1"}}));
}

TEST_F(FeedbackBackendTest, ErrorRepliesAndTimeOutsReachTheCaller) {
  // The fractional code is cut, not rounded: 141.7 becomes 141.
  answer("f", {.status = 400, .body = R"({"code":141.7,"error":"no"})"});
  const auto rejected = testing::failureOf<FeedbackRequestError>(feedbackBackend().callFeedbackFunction("f", {}));
  ASSERT_TRUE(rejected);
  EXPECT_EQ(rejected->statusCode(), 400);
  EXPECT_EQ(rejected->code(), 141);
  // A body that isn't JSON gets its own error type, since there is no code or message to read from
  // it.
  answer("f", {.status = 502, .body = "<html>Bad gateway</html>"});
  EXPECT_TRUE(testing::failureOf<FeedbackFunctionReplyError>(feedbackBackend().callFeedbackFunction("f", {})));
  // The server waits 2000 ms and the caller allows 200, so the time limit given with the call has
  // to end it.
  answer("f", {.body = R"({"result":{}})", .delay = std::chrono::milliseconds(2000)});
  const auto late = testing::failureOf<platform::HttpError>(
      feedbackBackend().callFeedbackFunction("f", {}, std::chrono::milliseconds(200)));
  ASSERT_TRUE(late);
  EXPECT_EQ(late->kind(), platform::HttpErrorKind::timeout);
}

TEST_F(FeedbackBackendTest, PushRegistrationReadsEnabledAndUnavailable) {
  answer("orvaneRegisterFeedbackPush", {.body = R"({"result":{"enabled":true}})"});
  EXPECT_TRUE(runTask(feedbackBackend().registerFeedbackPush({{"token", "t"}})));
  // The unavailable mark outweighs enabled. It is reported as status 503, although the HTTP
  // request itself succeeded.
  answer("orvaneRegisterFeedbackPush", {.body = R"({"result":{"enabled":true,"unavailable":true}})"});
  const auto failure = testing::failureOf<FeedbackRequestError>(feedbackBackend().registerFeedbackPush({}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->statusCode(), 503);
}

}  // namespace
}  // namespace orvane::community

namespace orvane::community {
namespace {

// The body of the last request without the guest pair, keys in sent order.
std::vector<std::string> sentKeys(const LocalHttpServer& server) {
  std::vector<std::string> keys;
  // The parsed body needs a name, because items() refers to it throughout the loop. A json object
  // lists its keys alphabetically, so the expected lists below must be alphabetical too.
  const json body = json::parse(server.requests().back().body);
  for (const auto& [key, value] : body.items()) {
    // These tests run signed out, so the pair is in every body; leaving it out keeps just the keys
    // of the function under test.
    if (key != "guestId" && key != "guestSecret") keys.push_back(key);
  }
  return keys;
}

TEST_F(FeedbackBackendTest, EditAndDeleteAddressTheOpeningOrOneMessageNeverBoth) {
  answer("deleteFeedbackMessage", {.body = R"({"result":{}})"});
  answer("editFeedbackMessage", {.body = R"({"result":{}})"});
  using Keys = std::vector<std::string>;
  // No message id means the opening post, sent as "opening": true. With an id, messageId takes its
  // place.
  runTask(deleteFeedbackMessage("P1", std::nullopt));
  EXPECT_EQ(sentKeys(server), (Keys{"ideaId", "opening"}));
  EXPECT_EQ(json::parse(server.requests().back().body)["opening"], true);
  runTask(deleteFeedbackMessage("P1", "m7"));
  EXPECT_EQ(sentKeys(server), (Keys{"ideaId", "messageId"}));
  EXPECT_EQ(json::parse(server.requests().back().body)["messageId"], "m7");
  runTask(editFeedbackMessage("P1", std::nullopt, "new"));
  EXPECT_EQ(sentKeys(server), (Keys{"ideaId", "opening", "text"}));
  // An empty text is still sent as a key and not left out.
  runTask(editFeedbackMessage("P1", "m7", ""));
  EXPECT_EQ(sentKeys(server), (Keys{"ideaId", "messageId", "text"}));
  EXPECT_EQ(json::parse(server.requests().back().body)["text"], "");

  answer("editFeedbackMessage", {.status = 400, .body = R"({"code":101,"error":"No such message of yours."})"});
  const auto refused = testing::failureOf<FeedbackRequestError>(editFeedbackMessage("P1", "gone", "x"));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->statusCode(), 400);
  // The error text starts with the function's name, so a log line shows which call was refused.
  EXPECT_TRUE(std::string(refused->what()).starts_with("editFeedbackMessage: ")) << refused->what();
}

}  // namespace
}  // namespace orvane::community
