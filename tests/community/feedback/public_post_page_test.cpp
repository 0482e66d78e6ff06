// The public post page with a local backend, and its looks.
#include "community/feedback/ui/public_post_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/backend/backend_settings.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "community/feedback/feedback_guest_identity.h"
#include "platform/core/preferences.h"
#include "platform/services/app_lifecycle.h"
#include "root/locales/message_classes.h"
#include "community/feedback/conversation_hooks.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/log_capture.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using Response = LocalHttpServer::Response;

// Drives PublicPostPage and its state against an HTTP server the test itself runs. The fixture
// first points the backend preferences at that server, then a test registers the functions it
// expects to be called and opens pages as children of one window that is not shown. Opening a page
// also starts a read of the post and puts the page's visibility check into a process-wide slot, so
// the order in which pages open and close matters. The window is declared last and so is destroyed
// first, while the server and the key store still exist.
class PublicPostPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
    // The guest identity belongs to the process, not to the fixture, so it is dropped before and
    // after each test.
    forgetFeedbackGuestIdentityForTesting();
  }
  void TearDown() override {
    // The pages a test left open close as a navigator closes them, the last
    // opened first, so that each gives back the check it found and none is
    // left for the next test.
    const QList<PublicPostPage*> pages = window.findChildren<PublicPostPage*>(Qt::FindDirectChildrenOnly);
    // The list is a copy of the window's children, so deleting pages while walking it is fine.
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) delete *page;
    // The logout follows the closing of the pages, so no open page has to react to the account
    // change.
    runTask(user_data::accountService().logout());
    forgetFeedbackGuestIdentityForTesting();
  }
  void signIn() {
    runTask(user_data::accountService().adoptCloudUser(
        user_data::CloudUser{.objectId = "U2", .username = "bob", .sessionToken = "r:b"}));
  }
  // The window owns the page, which stays open until TearDown unless the test deletes it. No
  // layout sizes it, hence the resize.
  PublicPostPage* open(FeedbackPost post) {
    auto* view = new PublicPostPage(std::move(post), buildFeedbackFormConfig(&window), &window);
    view->resize(420, 520);
    return view;
  }
  // grab() draws a widget even when it is not on screen. Only the saving is checked; the picture
  // is not compared with anything.
  void shoot(QWidget* view, const char* name) {
    EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/public_post_" + name + ".png"));
  }
  // The idea, the reply and the single thread message make the three rows the reply test starts
  // from.
  static FeedbackPost post() {
    return {.objectId = "P1", .type = "FEATURE_SUGGESTION", .idea = "A tide card for the coast",
            .reply = "Good idea, we are on it.",
            .thread = {{.author = "user", .text = "It would help me too", .authorName = "bob", .id = "m1"}},
            .isPublic = true, .authorName = "ann"};
  }

  testing::ScopedInMemorySecureStore keyring;
  LocalHttpServer server;
  QWidget window;
};

TEST_F(PublicPostPageTest, TheBottomPanelByLockAndAccount) {
  PublicPostPage* signedOut = open(post());
  EXPECT_EQ(signedOut->findChild<QLabel*>("feedback-post-title")->toolTip(), "General")
      << "an unknown code reads as general feedback here";
  // The window is not shown, so isVisible() would be false for every widget. isVisibleTo(page)
  // asks whether the widget would show if the page did.
  EXPECT_TRUE(signedOut->findChild<QWidget*>("feedback-post-sign-in")->isVisibleTo(signedOut));
  EXPECT_FALSE(signedOut->findChild<QPlainTextEdit*>("feedback-chat-input")->isVisibleTo(signedOut));
  shoot(signedOut, "signed_out");
  // The account changes before the locked page opens, so the missing input there is due to the
  // lock and not to being signed out.
  signIn();
  FeedbackPost locked = post();
  locked.locked = true;
  PublicPostPage* closed = open(locked);
  EXPECT_TRUE(closed->findChild<QWidget*>("feedback-post-locked")->isVisibleTo(closed));
  EXPECT_FALSE(closed->findChild<QPlainTextEdit*>("feedback-chat-input")->isVisibleTo(closed)) << "even signed in";
  FeedbackPost empty{.objectId = "P2", .type = "general_feedback", .isPublic = true};
  shoot(open(empty), "empty");
}

TEST_F(PublicPostPageTest, AReplyGoesOutAndAFailedOneKeepsItsText) {
  signIn();
  server.route("POST", "/parse/functions/postFeedbackMessage", Response{.body = R"({"result":{}})"});
  PublicPostPage* view = open(post());
  ASSERT_EQ(view->state().rows().size(), 3u);
  // The spaces around the text check the trimming: the new row must read "Me too".
  view->findChild<QPlainTextEdit*>("feedback-chat-input")->setPlainText("  Me too  ");
  runTask(view->state().sendReply());
  EXPECT_TRUE(view->state().changed());
  ASSERT_EQ(view->state().rows().size(), 4u);
  EXPECT_EQ(view->state().rows().back().text, "Me too");
  EXPECT_TRUE(view->state().rows().back().own);
  EXPECT_TRUE(view->findChild<QPlainTextEdit*>("feedback-chat-input")->toPlainText().isEmpty());
  shoot(view, "normal");

  // The connection refused: the failure's text, and the reply stays.
  platform::Preferences::instance().setString(common::kBackendEndpointKey,
                                              "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  // A state without a page hands its messages to this callback, so the failure's text can be read
  // directly.
  std::vector<QString> shown;
  PublicPostPageState failing(post(), buildFeedbackFormConfig(&window), [&shown](const QString& t) { shown.push_back(t); });
  failing.replyText = "Again";
  runTask(failing.sendReply());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "No internet connection. Check your network and try again.");
  // After a failure the text is kept, nothing counts as changed and sending is over, so the same
  // reply can be sent again.
  EXPECT_EQ(failing.replyText, "Again");
  EXPECT_FALSE(failing.changed());
  EXPECT_FALSE(failing.sending());
  // The failure happened in the separate state, so the page is given the unsent text by hand for
  // the picture.
  view->state().replyText = "Again";
  view->findChild<QPlainTextEdit*>("feedback-chat-input")->setPlainText("Again");
  shoot(view, "error");
}

TEST_F(PublicPostPageTest, AReplyForThePostOnTopRefreshesItAndMarksItRead) {
  // The server's copy has two thread messages and the opened one has one, so a thread of two
  // proves that a fetch reached the page.
  FeedbackPost answered = post();
  answered.thread.push_back({.author = "admin", .text = "Shipped in 2.2", .id = "m2"});
  int fetches = 0;
  server.route("POST", "/parse/functions/getPublicFeedback", [&](const testing::RecordedRequest&) {
    ++fetches;
    return Response{.body = nlohmann::json{{"result", {{"post", writeFeedbackPost(answered)}}}}.dump()};
  });
  // The check of the page below (the feedback page, say).
  const VisibleConversationCheck below =
      std::make_shared<const std::function<bool(const std::string&)>>([](const std::string& id) { return id == "F9"; });
  // Set before the page opens, because the page keeps the check it finds and puts it back on
  // closing.
  visibleConversationCheck() = below;
  PublicPostPage* view = open(post());
  bool onTop = false;
  std::vector<std::string> read;
  // The hook reads the variable at each call, so changing onTop later changes the answer without
  // setting the hook again.
  view->state().setShownOnTop([&] { return onTop; });
  view->state().setMarkRead([&](FeedbackPost p) -> QCoro::Task<> {
    read.push_back(p.objectId);
    co_return;
  });
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return view->state().shownPost().thread.size() == 2; }))
      << "opened, the post is read again";
  EXPECT_TRUE(read.empty()) << "not on top yet";
  EXPECT_FALSE(isConversationVisible("P1"));
  onTop = true;
  // Only the flag changed since the last question, so the answer is worked out anew each time.
  EXPECT_TRUE(isConversationVisible("P1"));
  EXPECT_FALSE(isConversationVisible("F9")) << "the page on top answers";

  // The foreign id goes first: had it caused a read, the count below would be 3, not 2 (one for
  // opening, one for "P1").
  announceFeedbackReply("other");
  announceFeedbackReply("P1");
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return read.size() == 1; }));
  EXPECT_EQ(fetches, 2) << "a reply for another post leaves the page alone";
  announceFeedbackReply("P1");
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return read.size() == 2; })) << "the same post again";

  onTop = false;
  announceFeedbackReply("P1");
  // Gives a wrongly started refresh the chance to run before the count is compared; it stays at 3.
  QCoreApplication::processEvents();
  EXPECT_EQ(fetches, 3) << "covered by another page, no refresh";
  auto& lifecycle = platform::services::AppLifecycle::instance();
  lifecycle.report(platform::services::AppLifecycleState::hidden);
  // onTop is still false here, so coming back to the foreground reads the post whether or not the
  // page is on top. This is the fourth fetch.
  lifecycle.report(platform::services::AppLifecycleState::resumed);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return fetches == 4; })) << "back in the foreground it reads again";
  delete view;
  // Shared pointers compare by address, so this must be the very same check and not an equal one.
  EXPECT_EQ(visibleConversationCheck(), below) << "closing the page gives the check back";
  EXPECT_TRUE(isConversationVisible("F9"));
  // The test put this check in place itself, so it clears it; a later test would otherwise find
  // it.
  visibleConversationCheck().reset();
}

TEST_F(PublicPostPageTest, AFailedRefreshIsLoggedAndThePageStays) {
  server.route("POST", "/parse/functions/getPublicFeedback", Response{.status = 500, .body = "{}"});
  testing::LogCapture log;
  PublicPostPage* view = open(post());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return log.contains("community post refresh failed: "); }));
  // The whole post is compared, so a failed read may not alter any field of it.
  EXPECT_EQ(view->state().shownPost(), post());
  delete view;
  // No check was set before the page opened, so an empty one is what closing must bring back.
  EXPECT_FALSE(visibleConversationCheck());
}

}  // namespace
}  // namespace orvane::community
