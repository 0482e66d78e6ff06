/*
 * Exercises the community list, the public post calls, the watch button and the reply tracker
 * against a backend peer. Tests seed the peer by writing FeedbackEntry objects directly with the
 * master key, then drive the application's own calls through runTask(), so each step has finished
 * before the next check. Where a post needs an owner, signIn() has to come first, because the post
 * stores that user's objectId. The account, the guest identity and the keyring carry state between
 * calls, and the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "community/feedback/community_backend.h"
#include "community/feedback/community_list_state.h"
#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/feedback_listing.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "community/feedback/ui/thread_watch_button.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/http_client.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The community board against the backend peer, whose community functions
// list public posts, keep read marks and watched threads per viewer.
class CommunityBoardPeerTest : public testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    // The guest identity lives outside the fixture, so it is dropped both here and in TearDown();
    // otherwise one test's guest could reach the next.
    forgetFeedbackGuestIdentityForTesting();
    const auto locale = common::parseLocaleName("en");
    // These are the application's catalogues, not test tables, so the expected button texts below
    // are the real English ones.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  }
  void TearDown() override {
    // The account service also outlives the test. This runs after tests that never signed in too.
    runTask(user_data::accountService().logout());
    forgetFeedbackGuestIdentityForTesting();
  }
  // On a Parse server the master key bypasses object permissions, which lets a test store posts
  // for any author.
  platform::HttpHeaders masterHeaders() {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }
  // Stores posts behind the users' backs, as the feedback functions would, 50 at a time.
  std::vector<std::string> storePosts(const std::vector<json>& posts) {
    std::vector<std::string> ids;
    // 53 posts go out as one request of 50 and one of 3. The answers come in request order, so
    // ids[i] belongs to posts[i].
    for (std::size_t first = 0; first < posts.size(); first += 50) {
      json requests = json::array();
      for (std::size_t i = first; i < std::min(first + 50, posts.size()); ++i) {
        // Each entry of a batch names its full server path, including the mount prefix, unlike the
        // outer request, which builds on baseUrl().
        requests.push_back({{"method", "POST"}, {"path", "/parse/classes/FeedbackEntry"}, {"body", posts[i]}});
      }
      const platform::HttpResponse reply = runTask(platform::HttpClient{}.post(
          peer().baseUrl() + "/batch", json{{"requests", requests}}.dump(), masterHeaders()));
      // EXPECT, not ASSERT, because a fatal assertion can only be used in a function returning
      // void.
      EXPECT_EQ(reply.status, 200) << reply.body;
      for (const json& answer : json::parse(reply.body)) ids.push_back(answer["success"]["objectId"]);
    }
    return ids;
  }
  std::string storePost(json post) { return storePosts({std::move(post)}).at(0); }
  void updatePost(const std::string& id, json fields) {
    const platform::HttpResponse reply = runTask(
        platform::HttpClient{}.put(peer().baseUrl() + "/classes/FeedbackEntry/" + id, fields.dump(), masterHeaders()));
    ASSERT_EQ(reply.status, 200) << reply.body;
  }
  // Creates the account on the peer and then makes it the current user of the account service. The
  // returned objectId is what marks a seeded post as the user's own.
  user_data::CloudUser signIn(const char* name) {
    auto& account = user_data::accountService();
    const user_data::CloudUser user = orvane::testing::signUpOnPeer(account, name);
    runTask(account.adoptCloudUser(user));
    return user;
  }

  testing::ScopedInMemorySecureStore keyring;
  QWidget window;  // provides the messages of the views
};

// The creation time is set explicitly because the list sorts newest first and the tests depend on
// that order.
json publicPost(const std::string& type, const std::string& idea, const std::string& created) {
  return {{"type", type}, {"idea", idea}, {"visibility", "public"}, {"authorName", "Ann"},
          {"createdAt", {{"__type", "Date"}, {"iso", created}}}, {"packageName", "com.orvanephoto.orvaneearth"}};
}

TEST_F(CommunityBoardPeerTest, TheListMergesOwnAndPublicPostsFiltersAndPages) {
  const user_data::CloudUser user = signIn("reader");
  std::vector<json> posts;
  for (int i = 0; i < 52; ++i) {
    char created[32];
    // Days run from 01 to 28 and start over: i = 27 gives 28, i = 28 gives 01, and i = 51 gives
    // 24. Every date is valid and older than the May and June posts below.
    std::snprintf(created, sizeof created, "2024-03-%02dT10:00:00.000Z", 1 + i % 28);
    posts.push_back(publicPost("general_feedback", "Idea " + std::to_string(i), created));
  }
  posts.push_back(publicPost("bug_report", "Crash", "2024-05-01T10:00:00.000Z"));
  storePosts(posts);
  json own = publicPost("general_feedback", "My private idea", "2024-06-01T10:00:00.000Z");
  // Private and owned by the signed-in user, so it can only enter the list as one of the user's
  // own posts.
  own["visibility"] = "private";
  own["author"] = user.objectId;
  storePost(own);

  CommunityListSources sources = applicationCommunityListSources();
  // Leaves out the unread refresh, so the test covers the listing alone.
  sources.refreshUnread = {};
  CommunityListState state(sources);
  runTask(state.settled());
  ASSERT_TRUE(state.result().value) << state.result().error.value_or("");
  EXPECT_EQ(state.result().value->nextSkip, 50);
  EXPECT_TRUE(state.result().value->hasMore);
  auto visible = state.visibleEntries();
  // 50 public posts of the first page plus the user's own one. The crash report is newer than the
  // March posts but is of another kind, so it is not among them.
  ASSERT_EQ(visible.size(), 51u);
  EXPECT_EQ(visible[0].post.idea, "My private idea") << "newest first";
  EXPECT_TRUE(visible[0].mine);
  EXPECT_FALSE(visible[0].post.isPublic);
  EXPECT_EQ(visible[1].authorName, "Ann");

  state.setOnlyMine(true);
  EXPECT_EQ(state.visibleEntries().size(), 1u);
  state.setOnlyMine(false);

  runTask(state.loadMoreCommunityPosts());
  EXPECT_FALSE(state.loadingMore());
  // The second page brings the remaining 2 of 52 general posts: 50 + 2 + 1 own = 53. The own post
  // does not count towards nextSkip, which ends at 52.
  EXPECT_EQ(state.visibleEntries().size(), 53u);
  EXPECT_EQ(state.result().value->nextSkip, 52);
  EXPECT_FALSE(state.result().value->hasMore);

  state.selectCommunityKind(FeedbackType::bugReport);
  runTask(state.settled());
  visible = state.visibleEntries();
  // The own post is general feedback, so the kind filter drops it as well.
  ASSERT_EQ(visible.size(), 1u);
  EXPECT_EQ(visible[0].post.idea, "Crash");
  EXPECT_FALSE(state.result().value->hasMore);
}

TEST_F(CommunityBoardPeerTest, AFailedLoadShowsItsErrorAndARetryLoadsAgain) {
  CommunityListSources sources = applicationCommunityListSources();
  sources.refreshUnread = {};
  bool fail = true;
  // The real source is copied before it is replaced, so the wrapper can call it without calling
  // itself. `fail` is captured by reference, so changing it later affects the next load.
  const auto publicPage = sources.publicPage;
  sources.publicPage = [&fail, publicPage](std::string type, int skip) -> QCoro::Task<PublicFeedbackSlice> {
    if (fail) throw FeedbackRequestError(500, std::nullopt, "Could not load community posts.");
    co_return co_await publicPage(std::move(type), skip);
  };
  CommunityListState state(sources);
  // Constructing the state already started the first load; this only waits for it.
  runTask(state.settled());
  EXPECT_FALSE(state.result().value);
  EXPECT_EQ(state.result().error, "Could not load community posts.");
  fail = false;
  runTask(state.refreshCommunityList());
  // A value holding no entries means a successful load of an empty board, as distinct from the
  // missing value after the failure.
  ASSERT_TRUE(state.result().value);
  EXPECT_TRUE(state.visibleEntries().empty());
}

TEST_F(CommunityBoardPeerTest, PublicPostCallsAnswerAsThePartSays) {
  const std::string id = storePost(publicPost("general_feedback", "Shared", "2024-05-01T10:00:00.000Z"));
  json hidden = publicPost("general_feedback", "Hidden", "2024-05-01T10:00:00.000Z");
  hidden["visibility"] = "private";
  const std::string privateId = storePost(hidden);
  const FeedbackPost post = runTask(getPublicFeedback(id));
  EXPECT_EQ(post.idea, "Shared");
  EXPECT_TRUE(post.isPublic);
  const auto refused = orvane::testing::failureOf<FeedbackRequestError>(getPublicFeedback(privateId));
  ASSERT_TRUE(refused);
  EXPECT_GE(refused->statusCode(), 400);
  EXPECT_TRUE(std::string(refused->what()).starts_with("getPublicFeedback: ")) << refused->what();
  // Neither call returns anything to compare; the test passes as long as neither throws.
  runTask(markFeedbackRead(""));  // nothing is sent
  runTask(markFeedbackRead(id));  // as this device's guest
}

TEST_F(CommunityBoardPeerTest, TheWatchButtonReadsAndTogglesTheThread) {
  signIn("watcher");
  const std::string id = storePost(publicPost("general_feedback", "Watch me", "2024-05-01T10:00:00.000Z"));
  ThreadWatchButton button(id, &window);
  // The button begins loading its state on construction, so nothing can be checked until it stops
  // being busy.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !button.busy(); }));
  EXPECT_EQ(button.watching(), false);
  EXPECT_EQ(button.text().toStdString(), "Watch");
  EXPECT_EQ(button.toolTip().toStdString(), "Watch Thread");
  // The label's width changes with the state, so the button is resized before each snapshot.
  button.adjustSize();
  EXPECT_TRUE(button.grab().save(common::testing::snapshotDir() + "/community_watch_button.png"));
  runTask(button.toggleWatch());
  EXPECT_EQ(button.watching(), true);
  EXPECT_EQ(button.text().toStdString(), "Watching");
  button.adjustSize();
  EXPECT_TRUE(button.grab().save(common::testing::snapshotDir() + "/community_watch_button_watching.png"));
  // Without a second argument the call only reads the stored state; passing true or false would
  // set it.
  EXPECT_TRUE(runTask(watchFeedbackPost(id))) << "the backend keeps it";
  runTask(button.toggleWatch());
  EXPECT_EQ(button.watching(), false);
  EXPECT_FALSE(runTask(watchFeedbackPost(id)));
}

TEST_F(CommunityBoardPeerTest, AFailedWatchLoadOffersARetryThatLoadsInsteadOfToggling) {
  int calls = 0;
  // The first call fails. After that an absent value, meaning a read, is answered with true, and a
  // given value is echoed as a write would be.
  ThreadWatchButton button("p1", &window, [&calls](std::string, std::optional<bool> watching) -> QCoro::Task<bool> {
    ++calls;
    if (calls == 1) throw FeedbackRequestError(500, std::nullopt, "orvaneFeedbackWatch: down");
    co_return watching.value_or(true);
  });
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !button.busy(); }));
  // This checks that the state is unknown, not that it is false: the optional holds no value after
  // the failed load.
  EXPECT_FALSE(button.watching());
  EXPECT_TRUE(button.isEnabled());
  EXPECT_EQ(button.toolTip().toStdString(), "Retry Watch Status");
  runTask(button.toggleWatch());
  EXPECT_EQ(button.watching(), true) << "the retry asked for the state";
  EXPECT_EQ(calls, 2);
}

TEST_F(CommunityBoardPeerTest, UnreadRepliesSurviveARestartAndFollowTheReadMarks) {
  const user_data::CloudUser user = signIn("tracked");
  json own{{"author", user.objectId}, {"idea", "Dark mode"}, {"type", "general_feedback"},
           {"packageName", "com.orvanephoto.orvaneearth"},
           {"thread", json::array({{{"from", "admin"}, {"text", "Planned"}, {"at", "2024-05-01T10:00:00.000Z"}}})}};
  const std::string ownId = storePost(own);
  json other = publicPost("general_feedback", "Someone else's", "2024-05-01T10:00:00.000Z");
  // Both messages count as unread for the watching user, including the one from another user,
  // which gives 2.
  other["thread"] = json::array({{{"from", "user"}, {"text", "One"}, {"at", "2024-05-02T10:00:00.000Z"}},
                                 {{"from", "admin"}, {"text", "Two"}, {"at", "2024-05-03T10:00:00.000Z"}}});
  const std::string otherId = storePost(other);
  ASSERT_TRUE(runTask(watchFeedbackPost(otherId, true)));

  // A new tracker starts with no memory of earlier ones, while the keyring and the backend keep
  // their contents. That is what makes it equivalent to a restart.
  const auto freshTracker = [] {
    auto tracker = std::make_unique<FeedbackReplyTracker>(applicationReplyTrackerSources());
    tracker->setWatchEnabled(true);
    return tracker;
  };
  auto tracker = freshTracker();
  runTask(tracker->refreshUnread());
  // One admin reply on the own post and two messages on the watched one, 3 in total.
  EXPECT_EQ(tracker->unreadByPost().value(), (std::map<std::string, int>{{ownId, 1}, {otherId, 2}}));
  EXPECT_EQ(tracker->totalUnread().value(), 3);

  // The user has submitted one post, so at(0) is the own post, and reading it takes the total from
  // 3 to 2.
  runTask(tracker->markConversationRead(runTask(listFeedbackSubmissions()).at(0)));
  EXPECT_EQ(tracker->totalUnread().value(), 2);

  tracker = freshTracker();  // a restart: only the stored seen records remain
  runTask(tracker->refreshUnread());
  // A post with nothing unread is absent from the map rather than listed with 0.
  EXPECT_EQ(tracker->unreadByPost().value(), (std::map<std::string, int>{{otherId, 2}}));

  runTask(tracker->markAllRead());
  EXPECT_EQ(tracker->totalUnread().value(), 0);
  tracker = freshTracker();  // the stored seen time covers the watched post's newest message
  runTask(tracker->refreshUnread());
  EXPECT_EQ(tracker->totalUnread().value(), 0);

  // The update replaces the whole thread, so the message already read is sent again along with the
  // new one. Only "Shipped" may count, hence 1 and not 2.
  updatePost(ownId, {{"thread", json::array({{{"from", "admin"}, {"text", "Planned"}, {"at", "2024-05-01T10:00:00.000Z"}},
                                             {{"from", "admin"}, {"text", "Shipped"}, {"at", "2024-06-01T10:00:00.000Z"}}})}});
  tracker = freshTracker();
  runTask(tracker->refreshUnread());
  EXPECT_EQ(tracker->unreadByPost().value(), (std::map<std::string, int>{{ownId, 1}}));
}

}  // namespace
}  // namespace orvane::community
