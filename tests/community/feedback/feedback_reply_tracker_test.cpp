#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "community/feedback/community_backend.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

FeedbackPost ownPost(const std::string& id, std::vector<json> thread) {
  return readFeedbackPost(json{{"objectId", id}, {"thread", thread}});
}

json admin(const char* text, const char* at) { return {{"from", "admin"}, {"text", text}, {"at", at}}; }

// The tracker over sources the test holds: the own posts can be held back
// to interleave a read mark or a user switch with a running refresh.
class ReplyTrackerTest : public ::testing::Test {
 protected:
  ReplyTrackerSources sources() {
    return {.ownPosts = [this]() -> QCoro::Task<std::vector<FeedbackPost>> {
              if (hold) co_await *hold;
              co_return std::vector<FeedbackPost>(posts);  // a copy: co_return moves lvalues
            },
            .fetchWatch = [this]() -> QCoro::Task<CommunityUnreadWatch> {
              if (failWatch) throw FeedbackRequestError(500, std::nullopt, "orvaneFeedbackWatchUnread: down");
              co_return CommunityUnreadWatch(watch);
            },
            .markRead = [this](std::string id) -> QCoro::Task<> {
              marked.push_back(id);
              throw FeedbackRequestError(500, std::nullopt, "markFeedbackRead failed: HTTP 500");
              co_return;
            },
            .ownerId = [this]() -> QCoro::Task<std::string> { co_return std::string(owner); },
            .signedInUserId = [this] { return user; }};
  }
  std::unique_ptr<FeedbackReplyTracker> tracker() {
    auto made = std::make_unique<FeedbackReplyTracker>(sources());
    made->setWatchEnabled(true);
    return made;
  }

  std::string owner = "viewer-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string user;
  std::vector<FeedbackPost> posts;
  CommunityUnreadWatch watch;
  bool failWatch = false;
  std::vector<std::string> marked;
  std::shared_ptr<platform::Completer<bool>> hold;
};

TEST_F(ReplyTrackerTest, WatchedPostsAddTheirCountsUntilTheirLastMessageWasSeen) {
  posts = {ownPost("own", {admin("Hi", "2024-05-01T10:00:00Z")})};
  watch.unread = {{"own", 7}, {"other", 3}};
  watch.lastMessageAt = {{"other", base::DateTime::parse("2024-05-02T10:00:00Z")}};
  auto t = tracker();
  runTask(t->refreshUnread());
  EXPECT_EQ(t->unreadByPost().value(), (std::map<std::string, int>{{"own", 1}, {"other", 3}}))
      << "an own post keeps its local count";
  EXPECT_EQ(t->totalUnread().value(), 4);

  runTask(t->markAllRead());
  EXPECT_EQ(t->totalUnread().value(), 0);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return marked.size() == 2u; })) << "failures are ignored";
  runTask(t->refreshUnread());
  EXPECT_EQ(t->totalUnread().value(), 0) << "the stored seen time covers the watched post";

  failWatch = true;
  watch.lastMessageAt["other"] = base::DateTime::parse("2024-05-03T10:00:00Z");
  runTask(t->refreshUnread());
  EXPECT_EQ(t->totalUnread().value(), 0) << "a failed watch list keeps the previous counts";
}

TEST_F(ReplyTrackerTest, AReadMarkDuringARefreshWinsAtOnce) {
  posts = {ownPost("own", {admin("Hi", "2024-05-01T10:00:00Z")})};
  auto t = tracker();
  runTask(t->refreshUnread());
  ASSERT_EQ(t->totalUnread().value(), 1);
  posts.push_back(ownPost("second", {admin("Hey", "2024-05-01T10:00:00Z")}));
  hold = std::make_shared<platform::Completer<bool>>();
  bool refreshed = false;
  platform::runDetached([](FeedbackReplyTracker* tracker, bool* done) -> QCoro::Task<> {
    co_await tracker->refreshUnread();
    *done = true;
  }(t.get(), &refreshed));
  runTask(t->markConversationRead(posts[0]));
  EXPECT_EQ(t->totalUnread().value(), 0) << "the badge disappears at once";
  hold->complete(true);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return refreshed; }));
  EXPECT_EQ(t->totalUnread().value(), 0) << "the refresh that started before the mark publishes nothing";
  hold.reset();
  runTask(t->refreshUnread());
  EXPECT_EQ(t->unreadByPost().value(), (std::map<std::string, int>{{"second", 1}}));
}

TEST_F(ReplyTrackerTest, AUserSwitchEmptiesTheBadgesFirst) {
  posts = {ownPost("own", {admin("Hi", "2024-05-01T10:00:00Z")})};
  auto t = tracker();
  runTask(t->refreshUnread());
  ASSERT_EQ(t->totalUnread().value(), 1);
  hold = std::make_shared<platform::Completer<bool>>();
  user = "another";
  t->handleTrackerUserSwitch();
  EXPECT_EQ(t->totalUnread().value(), 0);
  EXPECT_TRUE(t->unreadByPost().value().empty());
  hold->complete(true);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return t->totalUnread().value() == 1; }));
}

TEST_F(ReplyTrackerTest, TheOlderSeenRecordCountsWhereTheNewOneIsMissing) {
  platform::Preferences::instance().setString(kReplySeenLegacyKey + owner, R"({"own": "2|old"})");
  posts = {ownPost("own", {admin("1", "2024-05-01T10:00:00Z"), admin("2", "2024-05-02T10:00:00Z"),
                           admin("3", "2024-05-03T10:00:00Z")})};
  auto t = tracker();
  runTask(t->refreshUnread());
  EXPECT_EQ(t->totalUnread().value(), 1);
  platform::Preferences::instance().setString(kReplySeenCountsKey + owner, R"({"own": 0})");
  runTask(t->refreshUnread());
  EXPECT_EQ(t->totalUnread().value(), 3) << "the new record wins over the older one";
}

}  // namespace
}  // namespace orvane::community
