/*
 * Builds the community page as real widgets over sources that answer from the fixture's fields,
 * then finds its parts by object name and clicks them. A test fills own, page, hasMore or failOwn,
 * opens the page, and waits for the list state and then the event loop before it looks at the
 * view. The sources also record what was asked of them, so a click can be checked by its request
 * as well as by the rows. The last test checks the text helpers without opening a page.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <memory>

#include <nlohmann/json.hpp>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "community/feedback/community_backend.h"
#include "community/feedback/community_list_state.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "community/feedback/ui/community_page.h"
#include "community/feedback/ui/community_page_parts.h"
#include "community/feedback/ui/community_post_row.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Rows are counted by the start of their object name, at any depth below the view, so other
// widgets must not use the "community-post-" prefix.
std::size_t rowCount(const QWidget* view) {
  return view->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^community-post-"))).size();
}

json post(const std::string& id, const std::string& type, const std::string& idea, const std::string& created,
          bool isPublic = true) {
  json object{{"objectId", id}, {"type", type}, {"idea", idea}, {"createdAt", created},
              {"visibility", isPublic ? "public" : "private"}};
  return object;
}

// The community page over sources the test controls: the views of the
// normal, empty and error states, the filter bar and the rows' badges.
class CommunityPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    // Provided on the window, the parent of each page, before any page is built; the tests compare
    // English texts.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    window.resize(420, 640);
  }
  // The callbacks hold the fixture and read its fields when they are called, so a test can change
  // the answer between two loads without building a new page.
  CommunityListSources sources() {
    return {.ownPosts = [this]() -> QCoro::Task<std::vector<FeedbackPost>> {
              // Thrown inside the coroutine, so the error reaches the list state when it awaits
              // the task, as a failed request would.
              if (failOwn) throw FeedbackRequestError(500, std::nullopt, "Could not load your feedback.");
              co_return std::vector<FeedbackPost>(own);  // a copy: co_return moves lvalues
            },
            .publicPage = [this](std::string type, int skip) -> QCoro::Task<PublicFeedbackSlice> {
              askedTypes.push_back(type);
              askedSkips.push_back(skip);
              co_return PublicFeedbackSlice{.items = page, .hasMore = hasMore};
            },
            .pinnedPosts = []() -> QCoro::Task<std::vector<json>> { co_return std::vector<json>{}; },
            .refreshUnread = [this] { ++unreadRefreshes; },
            .listenToAccount = {}};
  }
  CommunityPage* openPage() {
    // The window is the parent and deletes the page, so tests keep a plain pointer. The page takes
    // over the list state, while the tracker stays with the fixture.
    auto* page = new CommunityPage(std::make_unique<CommunityListState>(sources()), tracker, &window);
    page->resize(window.size());
    // Waits for the list's loading first; settle then gives the widgets time to follow the new
    // state.
    runTask(page->state().settled());
    settle();
    return page;
  }
  void settle() {
    // The condition is never true, so the loop always runs for the full 30 ms and handles pending
    // events.
    orvane::testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(30));
  }
  void snapshot(QWidget* widget, const char* name) {
    // Shown and laid out before grabbing, with the event loop run after each step, so the picture
    // has the final sizes.
    widget->show();
    settle();
    widget->updateGeometry();
    settle();
    const QString dir = common::testing::snapshotDir();
    widget->grab().save(dir + "/community_" + name + ".png");
  }

  QWidget window;
  // It has no sources of its own, so the unread counts are those a test sets by hand.
  FeedbackReplyTracker tracker{ReplyTrackerSources{}};
  std::vector<FeedbackPost> own;
  std::vector<json> page;
  bool hasMore = false;
  bool failOwn = false;
  int unreadRefreshes = 0;
  std::vector<std::string> askedTypes;
  std::vector<int> askedSkips;
};

// Two own posts and two public ones make four rows. The unread counts are set before the page
// opens, 2 for p1 and 250 for mine1, adding up to the total of 252.
TEST_F(CommunityPageTest, TheNormalStateListsRowsWithTheirBadges) {
  own = {readFeedbackPost(post("mine1", "general_feedback", "Offline maps for the Alps", "2024-06-01T10:00:00Z", false)),
         readFeedbackPost(post("mine2", "general_feedback", "Share plans as links", "2023-02-01T10:00:00Z"))};
  page = {post("p1", "general_feedback", "A darker night mode for the red-light users", "2024-05-01T10:00:00Z"),
          post("p2", "general_feedback", "Moon phase on the calendar", "2024-04-01T10:00:00Z")};
  page[0]["authorName"] = "Ann";
  page[0]["replyCount"] = 3;
  hasMore = true;
  tracker.unreadByPost().setValue({{"p1", 2}, {"mine1", 250}});
  tracker.totalUnread().setValue(252);
  CommunityPage* view = openPage();
  EXPECT_EQ(unreadRefreshes, 1) << "opening the page recounts the replies";
  EXPECT_EQ(askedTypes, (std::vector<std::string>{"general_feedback"}));
  EXPECT_EQ(rowCount(view), 4u);
  auto* badge = view->findChild<QLabel*>("community-unread-p1");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->text(), "2");
  ASSERT_NE(view->findChild<QLabel*>("community-unread-mine1"), nullptr);
  // 250 is above 99, so the badge is capped; p2 has no count and gets no badge at all.
  EXPECT_EQ(view->findChild<QLabel*>("community-unread-mine1")->text(), "99+");
  EXPECT_EQ(view->findChild<QLabel*>("community-unread-p2"), nullptr);
  EXPECT_NE(view->findChild<QToolButton*>("community-mark-all-read"), nullptr);
  // The visibility badges are for own posts: mine1 is private and mine2 public. p1 and p2 are
  // public as well but add no badge, which keeps both counts at one.
  EXPECT_EQ(view->findChildren<QWidget*>("community-badge-private").size(), 1u);
  EXPECT_EQ(view->findChildren<QWidget*>("community-badge-public").size(), 1u);
  auto* more = view->findChild<QPushButton*>("community-load-more");
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->isEnabled());
  snapshot(view, "board_normal");

  QTest::mouseClick(view->findChild<QPushButton*>("community-only-mine"), Qt::LeftButton);
  settle();
  EXPECT_TRUE(view->state().onlyMine());
  // The two public rows go and the two own ones stay, without a new request being needed for the
  // check.
  EXPECT_EQ(rowCount(view), 2u);
  EXPECT_EQ(view->findChild<QPushButton*>("community-load-more"), nullptr) << "only mine hides Load More";
  snapshot(view->findChild<QWidget*>("community-filter-bar"), "filter_bar_only_mine");

  QTest::mouseClick(view->findChild<QPushButton*>("community-kind-bug_report"), Qt::LeftButton);
  // Changing the kind starts a new load, so the list has to settle before the last asked type is
  // read.
  runTask(view->state().settled());
  settle();
  EXPECT_EQ(view->state().kind(), FeedbackType::bugReport);
  EXPECT_EQ(askedTypes.back(), "bug_report");
}

TEST_F(CommunityPageTest, LoadMoreAsksForTheNextPage) {
  page = {post("p1", "general_feedback", "One", "2024-05-01T10:00:00Z")};
  hasMore = true;
  CommunityPage* view = openPage();
  // Swapped before the click, so the first page stays loaded and the next request gets this one.
  page = {post("p2", "general_feedback", "Two", "2024-04-01T10:00:00Z")};
  hasMore = false;
  QTest::mouseClick(view->findChild<QPushButton*>("community-load-more"), Qt::LeftButton);
  // The click only starts the load; the loop runs until the second row is there.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return rowCount(view) == 2u; }));
  // One public post was already loaded, so the next page is asked for with a skip of 1.
  EXPECT_EQ(askedSkips.back(), 1);
  EXPECT_EQ(view->findChild<QPushButton*>("community-load-more"), nullptr);
}

// The page opens on general feedback, and the one post that arrives is a camera report. It is
// filtered out, so the empty panel appears, and Load More stays hidden although the source says
// there is more.
TEST_F(CommunityPageTest, NoMatchingPostShowsTheEmptyPanelWithoutLoadMore) {
  page = {post("p1", "camera_report", "Canon R5 report", "2024-05-01T10:00:00Z")};
  hasMore = true;
  CommunityPage* view = openPage();
  auto* message = view->findChild<QLabel*>("community-state-message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), "No feedback submitted from this account yet.");
  EXPECT_EQ(view->findChild<QPushButton*>("community-load-more"), nullptr);
  EXPECT_EQ(view->findChild<QToolButton*>("community-mark-all-read"), nullptr) << "absent at 0 unread";
  snapshot(view, "board_empty");
}

// A failure of the own posts alone is enough for the error panel, even though the public source
// would answer.
TEST_F(CommunityPageTest, AFailedLoadShowsTheErrorPanelAndRetries) {
  failOwn = true;
  CommunityPage* view = openPage();
  auto* message = view->findChild<QLabel*>("community-state-message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), "Couldn't load your previous feedback.");
  snapshot(view, "board_error");
  failOwn = false;
  page = {post("p1", "general_feedback", "Back again", "2024-05-01T10:00:00Z")};
  QTest::mouseClick(view->findChild<QPushButton*>("community-retry"), Qt::LeftButton);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return rowCount(view) == 1u; }));
  // One refresh came from opening the page and the second from the retry.
  EXPECT_EQ(unreadRefreshes, 2) << "a retry refreshes the counts too";
}

TEST_F(CommunityPageTest, RowTextsFollowTheirRules) {
  EXPECT_EQ(unreadBadgeText(1), "1");
  EXPECT_EQ(unreadBadgeText(99), "99");
  EXPECT_EQ(unreadBadgeText(100), "99+");
  EXPECT_EQ(unreadBadgeText(250), "99+");
  // A fixed present, so whether a date shows its year does not depend on the day the test runs.
  const base::DateTime now = base::DateTime::parse("2024-07-01T12:00:00Z");
  CommunityListEntry other{.post = readFeedbackPost(post("a", "bug_report", "x", "2024-03-05T12:00:00Z")),
                           .authorName = "Ann"};
  EXPECT_EQ(communityMetaText(&window, other, now).toStdString(), "Bug · Ann · Mar 5");
  // Without an author the name goes together with its separator, leaving no empty part between the
  // dots.
  other.authorName.clear();
  EXPECT_EQ(communityMetaText(&window, other, now).toStdString(), "Bug · Mar 5");
  CommunityListEntry mine{.post = readFeedbackPost(post("b", "feature_suggestion", "x", "2023-03-05T12:00:00Z")),
                          .mine = true, .authorName = "Me"};
  // An own post leaves its author out, even with "Me" set, and the year appears because 2023 is
  // not the year of now.
  EXPECT_EQ(communityMetaText(&window, mine, now).toStdString(), "Feature · Mar 5, 2023");
  // Without createdAt there is no date part, and just the kind is left.
  CommunityListEntry undated{.post = readFeedbackPost(json{{"objectId", "c"}, {"type", "new_card_idea"}})};
  EXPECT_EQ(communityMetaText(&window, undated, now).toStdString(), "New card");
  // An unknown or empty type falls back to the label of general feedback.
  EXPECT_EQ(feedbackKindLabel(&window, "something_else"), feedbackKindLabel(&window, "general_feedback"));
  EXPECT_EQ(feedbackKindLabel(&window, ""), feedbackKindLabel(&window, "general_feedback"));
}

}  // namespace
}  // namespace orvane::community
