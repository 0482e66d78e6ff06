/*
 * Runs the request for a user's feedback posts against a local HTTP server and checks what is sent
 * and what is made of the reply. The fixture points the backend preferences at the server, each
 * test sets a reply, and the recorded request shows who asked: the session of a signed-in user or
 * the guest id and secret. The last tests check the package filter and the form of stored guest
 * values.
 */
#include "community/feedback/feedback_listing.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_settings.h"
#include "community/feedback/core/feedback_submissions_reply.h"
#include "community/feedback/feedback_guest_identity.h"
#include "platform/core/preferences.h"
#include "platform/services/package_info.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

class FeedbackListingTest : public ::testing::Test {
 protected:
  // The server member exists before SetUp runs, so its address is known here. The guest memo is
  // dropped so that the id and secret come from this test's stores.
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
    forgetFeedbackGuestIdentityForTesting();
  }
  void TearDown() override {
    // The account service is shared by the process. A session left in it would make the next
    // signed-out test send a session token instead of a guest.
    runTask(user_data::accountService().logout());
    forgetFeedbackGuestIdentityForTesting();
  }
  // Sets the one reply of the listing function; a later call in the same test replaces it.
  void answer(int status, std::string body) {
    server.route("POST", "/parse/functions/listFeedbackSubmissions",
                 LocalHttpServer::Response{.status = status, .body = std::move(body)});
  }

  testing::ScopedInMemorySecureStore keyring;
  LocalHttpServer server;
};

TEST_F(FeedbackListingTest, SignedOutTheDeviceAsksAsItsGuest) {
  // The package name of this post ends in _hmos, and the post must still pass the filter by
  // package.
  answer(200, R"({"result":{"results":[{"objectId":"a","packageName":"com.orvanephoto.orvaneearth_hmos"}]}})");
  const auto posts = runTask(listFeedbackSubmissions(20));
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].objectId, "a");

  // Exactly one request also means that the guest identity is made without asking the server.
  ASSERT_EQ(server.requests().size(), 1u);
  const auto& request = server.requests().front();
  EXPECT_FALSE(request.header("X-Parse-Session-Token"));
  EXPECT_EQ(request.header("X-Parse-Application-Id"), "app-id");
  EXPECT_EQ(request.header("Content-Type"), "application/json");
  const json body = json::parse(request.body);
  EXPECT_EQ(body["limit"], 20);
  // The id is asked for after the listing and must be the one already sent, since the first use
  // fixes it for the run.
  EXPECT_EQ(body["guestId"], runTask(feedbackGuestId()));
  EXPECT_EQ(body["guestSecret"], runTask(feedbackGuestSecret()));
}

TEST_F(FeedbackListingTest, SignedInTheSessionSpeaksAndNoGuest) {
  answer(200, R"({"result":{"results":[]}})");
  // Adopting a user with a session token is enough to be signed in; no login request is needed.
  runTask(user_data::accountService().adoptCloudUser(
      user_data::CloudUser{.objectId = "U1", .username = "ann", .sessionToken = "r:abc"}));
  EXPECT_TRUE(runTask(listFeedbackSubmissions()).empty());
  const auto& request = server.requests().front();
  EXPECT_EQ(request.header("X-Parse-Session-Token"), "r:abc");
  // The whole body is compared, not single fields, so a guest id or secret sent beside the session
  // would fail here. It also fixes the default limit of 50.
  EXPECT_EQ(json::parse(request.body), (json{{"limit", 50}}));
}

TEST_F(FeedbackListingTest, AnErrorStatusOrAReplyThatIsNoJsonFails) {
  answer(503, "busy");
  // The error status is told by its own exception type, with the number in the text, and the body
  // "busy" does not appear in it.
  const auto failure = testing::failureOf<FeedbackListingError>(listFeedbackSubmissions());
  ASSERT_TRUE(failure);
  EXPECT_STREQ(failure->what(), "Parse VeduDovod fetch failed: HTTP 503");
  // The status is 200 here, so the failure comes from reading the reply and has a different type
  // from the one above.
  answer(200, "<html>maintenance</html>");
  EXPECT_TRUE(testing::failureOf<FeedbackReplyFormatError>(listFeedbackSubmissions()));
}

TEST_F(FeedbackListingTest, TheIdentityIsThePackagesUnlessOverridden) {
  const auto& info = platform::services::appPackageInfo();
  EXPECT_EQ(feedbackAuthorIdentity(), (FeedbackIdentity{.packageName = info.packageName,
                                                        .versionName = info.versionName,
                                                        .versionCode = info.buildNumber}));
  // Posts are kept by the identity's package: an override moves the filter.
  setFeedbackAuthorIdentityOverride(FeedbackIdentity{.packageName = "com.orvanephoto.orvanesky"});
  // With the override set to the package ending in orvanesky, post "a" is dropped as another
  // package's. Post "b" is kept although it has only the short name and the _hmos ending.
  answer(200, R"({"result":{"results":[{"objectId":"a","packageName":"com.orvanephoto.orvaneearth"},
                                         {"objectId":"b","packageName":"orvanesky_hmos"}]}})");
  const auto posts = runTask(listFeedbackSubmissions());
  // The override is taken back before the assertions, because a failing ASSERT leaves the test at
  // once and would keep it set for later tests.
  setFeedbackAuthorIdentityOverride(std::nullopt);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].objectId, "b");
}

TEST(FeedbackGuestIdentity, StoredValuesOfTheRightFormAreKeptOthersReplaced) {
  testing::ScopedInMemorySecureStore keyring;
  auto& prefs = platform::Preferences::instance();
  const std::string anyId = "guest_" + std::string(32, 'Z');
  // Row one is valid, with a Z showing that an id need not be hex. Row two is too short in both
  // values. Row three has the right lengths, 5 + 33 = 38 and 63 + 1 = 64, but a wrong prefix and a
  // capital F. Row four stores nothing.
  const struct {
    std::optional<std::string> id;
    std::optional<std::string> secret;
    bool idKept;
    bool secretKept;
  } cases[] = {
      {anyId, std::string(64, 'a'), true, true},
      {"guest_short", std::string(63, 'a'), false, false},
      {"user_" + std::string(33, '0'), std::string(63, 'a') + "F", false, false},
      {std::nullopt, std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    // Without this the values remembered from the previous row would answer and the stored ones
    // would not be read.
    forgetFeedbackGuestIdentityForTesting();
    if (c.id) prefs.setString(kFeedbackGuestIdKey, *c.id); else prefs.remove(kFeedbackGuestIdKey);
    if (c.secret) {
      runTask(keyring.store().write(kFeedbackGuestSecretKey, *c.secret));
    } else {
      runTask(keyring.store().remove(kFeedbackGuestSecretKey));
    }
    const std::string id = runTask(feedbackGuestId());
    const std::string secret = runTask(feedbackGuestSecret());
    // A string never equals an empty optional, so the row without stored values expects false as
    // well.
    EXPECT_EQ(id == c.id, c.idKept) << id;
    EXPECT_EQ(secret == c.secret, c.secretKept) << secret;
    // Six characters of "guest_" and 32 more make 38, for a kept id as for a new one.
    EXPECT_EQ(id.size(), 38u);
    EXPECT_TRUE(id.starts_with("guest_"));
    EXPECT_EQ(secret.size(), 64u);
    EXPECT_EQ(secret.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(prefs.getString(kFeedbackGuestIdKey), id) << "kept for the next run";
    EXPECT_EQ(keyring.values().at(kFeedbackGuestSecretKey), secret);
  }
  forgetFeedbackGuestIdentityForTesting();
}

// Lengths of 37 and 39 fail on either side of 38, and the prefix is matched with its case.
TEST(FeedbackGuestIdentity, AGuestIdIsGuestAndThirtyTwoMoreCharacters) {
  const std::string digits(32, 'a');
  const std::pair<std::string, bool> cases[] = {
      {"guest_" + digits, true},
      {"guest_" + std::string(31, 'a'), false},
      {"guest_" + std::string(33, 'a'), false},
      {"Guest_" + digits, false},
      {"", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(isFeedbackGuestId(text), valid) << text;
}

}  // namespace
}  // namespace orvane::community
