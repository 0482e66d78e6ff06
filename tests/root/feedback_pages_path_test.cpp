// The community board, a public conversation, the feedback page with its
// composer and the attachment source sheet, opened in the started
// application by the user's path: the home menu's "Forum & Feedback" entry,
// a tap on a post, the board's compose button and the composer's add button,
// and the Help menu's "Send Feedback" item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/backend/backend_settings.h"
#include "common/widgets/cards/ports.h"
#include "common/widgets/view_test_support.h"
#include "community/feedback/ui/community_page.h"
#include "community/feedback/ui/feedback_page.h"
#include "community/feedback/ui/public_post_page.h"
#include "home/desktop_menu/ports.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_ports.h"
#include "root/startup/register_routes.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"

namespace orvane::root {
namespace {

using nlohmann::json;
using Response = orvane::testing::LocalHttpServer::Response;

TEST(FeedbackPagesPath, TheBoardAConversationAndTheFeedbackComposerOpenByTheirPaths) {
  orvane::testing::ScopedInMemorySecureStore keyring;
  orvane::testing::LocalHttpServer server;
  const json post = {{"objectId", "P1"}, {"type", "general_feedback"}, {"idea", "A tide card for the whole week"},
                     {"createdAt", "2024-05-01T10:00:00.000Z"}, {"isPublic", true}, {"authorName", "ann"},
                     {"thread", json::array({{{"from", "admin"}, {"text", "Good idea, we are on it."},
                                              {"at", "2024-05-01T12:00:00.000Z"}}})}};
  server.route("POST", "/parse/functions/listPublicFeedback",
               Response{.body = json{{"result", {{"results", json::array({post})}, {"hasMore", false}}}}.dump()});
  // The post itself; the board's pinned ideas are not on this server.
  server.route("POST", "/parse/functions/getPublicFeedback", [post](const orvane::testing::RecordedRequest& request) -> Response {
    if (request.body.find("\"P1\"") == std::string::npos) {
      return Response{.status = 404, .body = R"({"code":101,"error":"not found"})"};
    }
    return Response{.body = json{{"result", {{"post", post}}}}.dump()};
  });
  server.route("POST", "/parse/functions/listFeedbackSubmissions", Response{.body = R"({"result":{"results":[]}})"});
  server.route("POST", "/parse/functions/orvaneFeedbackWatch", Response{.body = R"({"result":{"watching":true}})"});
  auto& prefs = platform::Preferences::instance();
  prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
  prefs.setString(common::kBackendApplicationIdKey, "app-id");
  prefs.setString(common::kBackendRestKeyKey, "rest-key");

  platform::ui::ManualAnimationClock clock;
  installPorts();
  auto root = std::make_unique<AppRoot>();
  root->resize(460, 760);
  provideRootLocalization(root.get());
  registerRoutes(root->navigator().routeRegistry());
  root->show();
  const auto settle = [&] {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  };
  const auto top = [&] { return root->navigator().currentRoute()->page(); };
  const auto shoot = [&](const char* name) {
    settle();
    EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/" + name + ".png")) << name;
  };
  auto* home = new QWidget;
  platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(home)));
  settle();

  // Home menu, "Forum & Feedback": the board with the post.
  common::cardsHomePort.get().openFeedback(home, common::FeedbackKind::general, "home_menu_community");
  const bool listed = (orvane::testing::runLoopUntil([&] {
    settle();
    return top()->findChild<QWidget*>("community-post-P1") != nullptr;
  }));
  ASSERT_TRUE(listed);
  auto* board = dynamic_cast<community::CommunityPage*>(top());
  ASSERT_NE(board, nullptr);
  shoot("feedback_path_board");

  // A tap on the post: its public conversation with the sign-in notice.
  QWidget* row = board->findChild<QWidget*>("community-post-P1");
  QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return dynamic_cast<community::PublicPostPage*>(top()) != nullptr;
  }));
  EXPECT_TRUE(top()->findChild<QWidget*>("feedback-post-sign-in")->isVisibleTo(top())) << "nobody is signed in";
  EXPECT_NE(top()->findChild<QWidget*>("feedback-watch"), nullptr) << "the thread's watch action in the bar";
  shoot("feedback_path_public_post");
  root->navigator().pop();
  settle();

  // The board's compose button: the feedback page of the three community kinds.
  ASSERT_EQ(top(), board);
  board->findChild<QPushButton*>("community-ask-post")->click();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return dynamic_cast<community::FeedbackPage*>(top()) != nullptr;
  }));
  QWidget* compose = top();
  EXPECT_NE(compose->findChild<QWidget*>("feedback-chat-topic-bug_report"), nullptr);
  EXPECT_EQ(compose->findChild<QWidget*>("feedback-chat-topic-new_card_idea"), nullptr);
  EXPECT_NE(compose->findChild<QWidget*>("feedback-sign-in-card"), nullptr);
  shoot("feedback_path_compose");

  // The composer's add button: the attachment source sheet.
  compose->findChild<QToolButton*>("feedback-chat-add")->click();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return root->findChild<QWidget*>("feedback-attachment-source") != nullptr;
  }));
  shoot("feedback_path_attachment_source");
  root->navigator().pop();
  settle();
  ASSERT_EQ(top(), compose) << "dismissed, the page stays";
  root->navigator().pop();
  settle();
  root->navigator().pop();
  settle();

  // The Help menu's "Send Feedback": the feedback page with every kind.
  ASSERT_EQ(top(), home);
  home::desktopMenuPagesPort.get().openFeedbackComposer(home, "desktop_menu");
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return dynamic_cast<community::FeedbackPage*>(top()) != nullptr;
  }));
  EXPECT_NE(top()->findChild<QWidget*>("feedback-chat-topic-new_card_idea"), nullptr);
  shoot("feedback_path_send_feedback");
  root->navigator().pop();
  settle();

  root.reset();
  settle();
}

}  // namespace
}  // namespace orvane::root
