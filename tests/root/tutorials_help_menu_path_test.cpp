// The tutorials reader on the user's path in the started application: the
// start-up splash over the first frame, then the Help menu's Tutorials entry
// opens the list, a category whose request fails shows the error view, and
// its retry brings the list back.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "common/widgets/view_test_support.h"
#include "home/banners/ui/home_banner_strip.h"
#include "home/desktop_menu/desktop_menu_bar.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/preferences.h"
#include "platform/ui/platform_menu_bar.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start_fixture.h"
#include "support/local_http_server.h"
#include "user_data/tutorials/tutorial_service.h"
#include "user_data/tutorials/ui/tutorials_page.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;

// The first post has a date and the second has none. The list is expected to show them in this
// order.
constexpr const char* kIndex = R"({"categories": [{"id": "all", "label": "All"}, {"id": "video", "label": "Videos"}],
  "posts": [{"slug": "first-light", "title": "First light over the ridge", "categoryId": "article",
             "category": "Guides", "date": "2026-11-02T08:00:00Z", "webUrl": "https://orvane.app/t/first-light"},
            {"slug": "moonrise", "title": "Planning a full moonrise", "categoryId": "video",
             "category": "Videos", "webUrl": "https://orvane.app/t/moonrise"}]})";

// Starts the application through the base fixture and adds a wait for pages that load over HTTP,
// plus a typed view of the current page.
class TutorialsHelpMenuPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 900}; }

  // Both preferences would outlast the test: the accepted consent would change what the next start
  // shows, and the base URL would point to a server that no longer exists.
  void TearDown() override {
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(user_data::kTutorialsBaseUrlKey);
    orvane::testing::AppStartTest::TearDown();
  }

  void shot(const char* name) {
    EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // Runs the loop with the clock moving on by steps, for pages whose progress
  // indicator turns until an answer comes.
  bool waitFor(const std::function<bool()>& done) {
    // The condition is asked after the clock step and the microtasks, so it sees what they changed
    // in the same round.
    return orvane::testing::runLoopUntil([&] {
      clock.advance(std::chrono::milliseconds(100));
      platform::drainMicrotasks();
      return done();
    });
  }

  // Null while another page is on top, so conditions that use it check for null first.
  user_data::TutorialsPage* tutorialsPage() const { return dynamic_cast<user_data::TutorialsPage*>(currentPage()); }
};

TEST_F(TutorialsHelpMenuPathTest, TheSplashGivesWayAndTheHelpMenuOpensTheTutorials) {
  LocalHttpServer server;
  bool failing = false;
  // The handler reads the flag on each request, so the test switches between the list and a 503
  // without registering the route again.
  server.route("GET", "/api/tutorials", [&](const orvane::testing::RecordedRequest&) {
    if (failing) return LocalHttpServer::Response{.status = 503, .body = "{}"};
    return LocalHttpServer::Response{.headers = {{"Content-Type", "application/json"}}, .body = kIndex};
  });
  // Must be stored before the Tutorials entry is chosen, as the list is to be fetched from this
  // server.
  platform::Preferences::instance().setString(user_data::kTutorialsBaseUrlKey, server.baseUrl());

  auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
  ASSERT_NE(split, nullptr);
  auto* gate = dynamic_cast<PrivacyGate*>(split->map());
  ASSERT_NE(gate, nullptr);
  // The consent screen is only there when no acceptance is stored, so the click depends on it.
  if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  // Half-way through its animation the splash lies over the whole window.
  clock.advance(SplashOverlay::kDuration / 2);
  QCoreApplication::processEvents();
  const QWidget* splash = view->findChild<QWidget*>(QStringLiteral("splash-overlay"));
  ASSERT_NE(splash, nullptr) << "the splash plays at start";
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(splashShowing().value());
  EXPECT_FALSE(root->bannerStrip().isVisible()) << "nothing floats over the splash";
  shot("started_app_splash_half_way");
  // Half of the duration has already passed, so this reaches one and a half durations plus both
  // finish delays, well beyond the end of the splash.
  clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
  settle();
  EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("splash-overlay")), nullptr) << "gone once the app is ready";
  EXPECT_FALSE(splashShowing().value());

  // Not a QObject subclass of its own: found by its type among the widgets.
  home::DesktopMenuBar* menuBar = nullptr;
  for (QWidget* widget : view->findChildren<QWidget*>()) {
    // Keeps the first match; later widgets are passed over.
    if (menuBar == nullptr) menuBar = dynamic_cast<home::DesktopMenuBar*>(widget);
  }
  ASSERT_NE(menuBar, nullptr);
  const platform::ui::PlatformMenuItem* entry = nullptr;
  for (const platform::ui::PlatformMenu& menu : menuBar->declaredMenus()) {
    if (menu.id == "help") entry = platform::ui::findPlatformMenuItem(menu.items, "help.tutorials");
  }
  ASSERT_NE(entry, nullptr) << "Help holds the Tutorials entry";
  // Checked before the call, so an entry without an action fails the test here.
  ASSERT_TRUE(entry->onSelected);
  // Calls the entry's action directly instead of clicking through the menu.
  entry->onSelected();

  // The page has to be on top and the answer shown: both posts of the index make two cards. This
  // is the first request to the server.
  ASSERT_TRUE(waitFor([&] { return tutorialsPage() != nullptr && tutorialsPage()->cards().size() == 2; }));
  user_data::TutorialsPage* page = tutorialsPage();
  EXPECT_EQ(page->cards()[0]->title()->text(), QStringLiteral("First light over the ridge")) << "newest first";
  settle();
  shot("started_app_tutorials_list");

  // Set before the category is chosen, because choosing it sends the second request, which has to
  // meet the 503.
  failing = true;
  page->selectCategory("video");
  // Waits for the button as well as the status view, since the retry below clicks it.
  ASSERT_TRUE(waitFor([&] { return page->statusView() != nullptr && page->statusView()->actionButton() != nullptr; }));
  // The cards of the earlier list must not stay beside the error.
  EXPECT_TRUE(page->cards().empty());
  settle();
  shot("started_app_tutorials_error");

  // Cleared before the click, so that the retry already gets the index.
  failing = false;
  QTest::mouseClick(static_cast<QAbstractButton*>(page->statusView()->actionButton()), Qt::LeftButton);
  // Two cards are right although "video" is selected and only one post belongs to it: the route
  // sends the same index whatever the query, and the page shows what it receives.
  ASSERT_TRUE(waitFor([&] { return page->cards().size() == 2; })) << "the retry asks again";
  // The first list, the failed category and the retry make three, so no step asked the server
  // twice.
  EXPECT_EQ(server.requestCount("/api/tutorials"), 3u);
}

}  // namespace
}  // namespace orvane::root
