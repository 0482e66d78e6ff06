// The desktop menu's "Send Feedback" item opens the feedback page, as
// start-up wires it.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "community/community_module.h"
#include "community/feedback/ui/community_ports.h"
#include "community/feedback/ui/feedback_form_config.h"
#include "community/feedback/ui/feedback_page.h"
#include "community/feedback/ui/public_post_page.h"
#include "home/desktop_menu/ports.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "home/menu/home_menu_registration.h"
#include "root/startup/community_to_home.h"
#include "root/startup/map_to_community.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"

namespace orvane::root {
namespace {

// Runs the start-up registrations on a bare navigator, without the application root, and calls the
// function that the port then holds.
TEST(FeedbackComposer, TheDesktopMenusFeedbackItemOpensTheFeedbackPage) {
  home::registerHomeMenu();
  connectCommunityToHome();
  community::registerCommunityModule();
  platform::ui::Navigator navigator;
  const auto locale = common::parseLocaleName("en");
  // The messages are provided on the navigator before the first push, so that pages placed under
  // it can find them.
  common::LocalizationScope::provide(&navigator, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  auto* home = new QWidget;
  auto shown = navigator.push(std::make_unique<platform::ui::PageRoute>(home));
  const auto& compose = home::desktopMenuPagesPort.get().openFeedbackComposer;
  // Checked first, so that an unfilled port fails the test before the empty function is called.
  ASSERT_TRUE(compose);
  compose(home, "desktop_menu");
  // The page may appear after the call returns, so the loop waits for the top page to change. The
  // cast that follows decides whether it is the right one.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return navigator.currentRoute()->page() != home; }));
  auto* page = dynamic_cast<community::FeedbackPage*>(navigator.currentRoute()->page());
  ASSERT_NE(page, nullptr);
  // The source is the string passed to the opener above, carried through to the page's state.
  EXPECT_EQ(page->state().page().source, "desktop_menu");
  EXPECT_EQ(page->state().selectedKind(), community::FeedbackType::generalFeedback);
  EXPECT_TRUE(page->state().allowsPublicPost());
  navigator.pop();
}

TEST(FeedbackComposer, ACommunityPostOpensThePublicPostPage) {
  orvane::testing::LocalHttpServer server;  // the page reads its post again
  // The server's address is known once it runs, so the endpoint is stored here, before the page
  // opens and makes its request.
  platform::Preferences::instance().setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
  connectMapToCommunity();
  platform::ui::Navigator navigator;
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&navigator, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  auto* board = new QWidget;
  auto shown = navigator.push(std::make_unique<platform::ui::PageRoute>(board));
  const auto& open = community::communityPostPagePort.get().openPublicPost;
  ASSERT_TRUE(open);
  // The returned task is kept because it finishes with the page's result, which is read after the
  // pop.
  auto opening = open(board, community::buildFeedbackFormConfig(board, true, true),
                      community::FeedbackPost{.objectId = "P1", .type = "bug_report", .idea = "Shared", .isPublic = true});
  // Unlike the test above there is no wait: the page is expected to be on top as soon as the
  // opener returns.
  auto* page = dynamic_cast<community::PublicPostPage*>(navigator.currentRoute()->page());
  ASSERT_NE(page, nullptr);
  // The idea comes from the post passed in, so the page shows it without needing an answer from
  // the server.
  EXPECT_EQ(page->state().shownPost().idea, "Shared");
  navigator.pop();
  // The task is run to its end after the pop, since closing the page is what completes it.
  EXPECT_FALSE(orvane::testing::runTask(std::move(opening))) << "closed without a result: no reload";
}

}  // namespace
}  // namespace orvane::root
