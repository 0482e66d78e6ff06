/*
 * Checks which stored posts listFeedbackSubmissions returns to a signed-in user and to a
 * signed-out device, and in which order. The tests write entries straight into the peer over HTTP
 * with the master key, so a post can carry any author, guest or package, and then read them back
 * through the client call. The account and the guest identity are reached through free functions
 * and outlive a test, so the fixture resets them around it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/feedback_listing.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The listing against the backend peer, whose listFeedbackSubmissions answers
// the posts of the signed-in user or of the guest with a matching secret.
class FeedbackListingPeerTest : public testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    forgetFeedbackGuestIdentityForTesting();
  }
  void TearDown() override {
    runTask(user_data::accountService().logout());
    forgetFeedbackGuestIdentityForTesting();
  }
  // Stores a post behind the users' backs, as the feedback functions would.
  void storePost(json post) {
    const platform::HttpResponse reply = runTask(platform::HttpClient{}.post(
        peer().baseUrl() + "/classes/FeedbackEntry", post.dump(),
        {{"X-Parse-Application-Id", peer().applicationId()},
         {"X-Parse-Master-Key", peer().masterKey()},
         {"Content-Type", "application/json"}}));
    // A fatal assertion in a helper returns from the helper alone; the calling test goes on with
    // this post missing.
    ASSERT_EQ(reply.status, 201) << reply.body;
  }

  // As a member it exists before SetUp and until after TearDown, so the identity and account calls
  // in both still find the in-memory store.
  testing::ScopedInMemorySecureStore keyring;
};

TEST_F(FeedbackListingPeerTest, ASignedInUserSeesTheirPostsOfThisApplication) {
  auto& account = user_data::accountService();
  const user_data::CloudUser user = orvane::testing::signUpOnPeer(account, "writer");
  runTask(account.adoptCloudUser(user));
  storePost({{"author", user.objectId}, {"idea", "Other app"}, {"packageName", "com.orvanephoto.orvanesky"}});
  // The thread holds two messages but one survives: the empty "from" is read as "admin", and the
  // user's message is dropped for its empty text.
  storePost({{"author", user.objectId}, {"idea", "Dark mode"}, {"packageName", "com.orvanephoto.orvaneearth"},
             {"thread", json::array({{{"from", ""}, {"text", "Planned"}}, {{"from", "user"}, {"text", ""}}})}});
  // A different package name that still counts as this application, so two of the four stored
  // posts are expected back.
  storePost({{"author", user.objectId}, {"idea", "From the tablet"}, {"packageName", "orvaneearth_hmos"}});
  storePost({{"author", "someone-else"}, {"idea", "Not mine"}, {"packageName", "com.orvanephoto.orvaneearth"}});

  const auto posts = runTask(listFeedbackSubmissions());
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].idea, "From the tablet") << "newest first, as the backend sends them";
  EXPECT_EQ(posts[1].idea, "Dark mode");
  EXPECT_TRUE(posts[1].createdAt);
  ASSERT_EQ(posts[1].thread.size(), 1u) << "an empty message is dropped";
  EXPECT_EQ(posts[1].thread[0].author, "admin");
  const auto newest = runTask(listFeedbackSubmissions(1));
  ASSERT_EQ(newest.size(), 1u);
  EXPECT_EQ(newest[0].idea, "From the tablet");
}

TEST_F(FeedbackListingPeerTest, ASignedOutDeviceSeesItsGuestPosts) {
  const std::string guestId = runTask(feedbackGuestId());
  const std::string guestSecret = runTask(feedbackGuestSecret());
  storePost({{"guestId", guestId}, {"guestSecret", guestSecret}, {"idea", "Guest idea"},
             {"packageName", "com.orvanephoto.orvaneearth"}});
  // Same guest id with a different secret: the id alone must not be enough to make a post appear
  // in the list.
  storePost({{"guestId", guestId}, {"guestSecret", "another secret"}, {"idea", "Forged"},
             {"packageName", "com.orvanephoto.orvaneearth"}});
  const auto posts = runTask(listFeedbackSubmissions());
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].idea, "Guest idea");
}

}  // namespace
}  // namespace orvane::community
