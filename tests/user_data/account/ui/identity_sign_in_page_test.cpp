/*
 * Follows a provider sign-in from the begin request through the browser and polling to a created
 * or linked account, using a real AccountService against a local server. A recording launcher
 * stands in for the browser, and both the animation clock and the page's wall clock belong to the
 * fixture. The poll route returns the fixture's pollAnswer, so a test chooses the outcome by
 * assigning it before the page polls. Opening the page fetches the authorization URL first;
 * opening the browser then starts the polling, and a linkRequired answer leads to the choice
 * between a new and an existing account.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_settings.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/services/app_lifecycle.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/root_localization.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/log_capture.h"
#include "support/local_http_server.h"
#include "support/recording_url_launcher.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/identity_revision.h"
#include "user_data/account/ui/identity_provider_button.h"
#include "user_data/account/ui/identity_sign_in_page.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using testing::LocalHttpServer;
using testing::RecordedRequest;
using AppState = platform::services::AppLifecycleState;

// The optional delay holds the answer back, which lets a test act while a request is still in
// flight.
LocalHttpServer::Response jsonReply(const json& body, int status = 200, milliseconds delay = milliseconds(0)) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = body.dump(), .delay = delay};
}

constexpr const char* kPoll = "/parse/functions/orvaneIdentityPoll";
constexpr const char* kComplete = "/parse/functions/orvaneIdentityComplete";

// The provider sign-in page against a stand-in backend on 127.0.0.1 and a
// launcher that records instead of opening a browser.
class IdentitySignInPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app");
    prefs.setString(common::kBackendRestKeyKey, "rest");
    answerBegin("https://appleid.apple.com/auth/authorize?flow=f1");
    // Returns the member as it is when the poll arrives, so assigning pollAnswer changes later
    // polls without a new route.
    server.route("POST", kPoll, [this](const RecordedRequest&) { return pollAnswer; });
    window = std::make_unique<QWidget>();
    window->resize(420, 720);
    root::provideRootLocalization(window.get());
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(420, 720);
    window->show();
  }
  void TearDown() override {
    window.reset();
    settle();
  }

  // Builds the answer at once, with expiresAt as it is now. A test that wants another URL must
  // call this before open(), because opening the page already sends the begin request.
  void answerBegin(const std::string& url) {
    server.route("POST", "/parse/functions/orvaneIdentityBegin",
                 jsonReply({{"result",
                             {{"authorizationUrl", url}, {"flowId", "f1"}, {"pollToken", "p1"}, {"expiresAt", expiresAt}}}}));
  }
  // Pushes the page and waits until its begin request has ended, so the authorization URL is there
  // when a test starts. The clock callback reads the now member on each call, so a test can move
  // time while the page is open.
  IdentitySignInPage* open(FederatedProvider provider = FederatedProvider::apple) {
    auto* page = new IdentitySignInPage(provider, service, [this](QWidget*) { ++passwordSignIns; },
                                        [this] { return now; });
    closed = std::make_shared<std::optional<json>>();
    auto result = closed;
    // Pointers and result go in as parameters because a coroutine copies those into its frame,
    // whereas captures would vanish with this lambda before the route closes.
    auto push = [](platform::ui::Navigator* navigator, IdentitySignInPage* page,
                   std::shared_ptr<std::optional<json>> result) -> QCoro::Task<> {
      *result = co_await navigator->push(std::make_unique<platform::ui::PageRoute>(page));
    };
    platform::runDetached(push(navigator, page, result));
    settle();
    EXPECT_TRUE(testing::runLoopUntil([&] { return !page->isBusy(); }));
    settle();
    return page;
  }
  // Runs three rounds because finished animations, microtasks and Qt events can each queue work
  // for the others. It does not wait for the server, so tests pair it with runLoopUntil.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
  template <typename T>
  T* child(IdentitySignInPage* page, const char* name) {
    return page->findChild<T*>(QString::fromLatin1(name));
  }
  // Asks for visibility relative to the page, so the state of the window around it plays no part.
  // A widget that does not exist counts as not shown.
  bool shown(IdentitySignInPage* page, const char* name) {
    QWidget* widget = child<QWidget>(page, name);
    return widget != nullptr && widget->isVisibleTo(page);
  }
  void snapshot(const char* name) {
    settle();
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // Reports inactive before resumed so that the page sees a real change of state, as when the user
  // comes back from the browser.
  void returnToForeground() {
    platform::services::AppLifecycle::instance().report(AppState::inactive);
    platform::services::AppLifecycle::instance().report(AppState::resumed);
  }

  LocalHttpServer server;
  testing::ScopedInMemorySecureStore keyring;
  testing::RecordingUrlLauncher launcher;
  AccountService service;
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  std::shared_ptr<std::optional<json>> closed;
  LocalHttpServer::Response pollAnswer = jsonReply({{"result", {{"status", "pending"}}}});
  // Milliseconds since the epoch, as in expiresAt. The two lie 600,000 ms apart, so an
  // authorization has ten minutes left unless a test moves now.
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(milliseconds(1'800'000'000'000));
  std::int64_t expiresAt = 1'800'000'600'000;
  int passwordSignIns = 0;
};

TEST_F(IdentitySignInPageTest, TheBrowserOpensOnTheProvidersPageAndPollingWaitsForTheAuthorization) {
  IdentitySignInPage* page = open();
  ASSERT_TRUE(shown(page, "providerButton"));
  EXPECT_NE(dynamic_cast<IdentityProviderButton*>(child<QWidget>(page, "providerButton")), nullptr);
  EXPECT_FALSE(shown(page, "returnHint"));
  snapshot("identity_sign_in_ready");

  QTest::mouseClick(child<QWidget>(page, "providerButton"), Qt::LeftButton);
  // Checked without running the loop: the URL was fetched during open(), so the launch has to
  // happen within the click itself.
  ASSERT_EQ(launcher.opened().size(), 1u);
  EXPECT_EQ(launcher.opened()[0], (testing::RecordingUrlLauncher::Opened{
                                      "https://appleid.apple.com/auth/authorize?flow=f1", "_blank"}));
  EXPECT_TRUE(page->pollTimer().isActive());
  EXPECT_EQ(page->pollTimer().interval(), 2000);
  ASSERT_TRUE(testing::runLoopUntil([&] { return server.requestCount(kPoll) == 1; })) << "one poll at once";
  settle();
  EXPECT_TRUE(shown(page, "returnHint"));
  EXPECT_FALSE(shown(page, "providerButton"));
  snapshot("identity_sign_in_awaiting_browser");

  // The timer's tick and a return from the browser each ask again.
  QMetaObject::invokeMethod(const_cast<QTimer*>(&page->pollTimer()), "timeout");
  // The count rises when the server receives the poll, but the page is done only after the answer.
  // Waiting for both keeps the next trigger from meeting a poll that is still open.
  ASSERT_TRUE(testing::runLoopUntil([&] { return server.requestCount(kPoll) == 2 && !page->isPolling(); }));
  settle();
  returnToForeground();
  ASSERT_TRUE(testing::runLoopUntil([&] { return server.requestCount(kPoll) == 3 && !page->isPolling(); }));
  settle();
  EXPECT_TRUE(page->pollTimer().isActive());
}

TEST_F(IdentitySignInPageTest, ANewIdentityIsTurnedIntoAnAccountOnceAndThePageClosesWithTrue) {
  IdentitySignInPage* page = open();
  pollAnswer = jsonReply({{"result", {{"status", "linkRequired"}, {"ticket", "t1"}}}});
  page->openBrowser();
  ASSERT_TRUE(testing::runLoopUntil([&] { return page->isChoosingAccount(); }));
  settle();
  EXPECT_FALSE(page->pollTimer().isActive());
  EXPECT_TRUE(shown(page, "createAccount"));
  EXPECT_EQ(child<QPushButton>(page, "createAccount")->text(), "Create Account With Apple");
  snapshot("identity_sign_in_choose_account");

  // Holding the answer for 200 ms keeps the page busy while the second click below arrives.
  server.route("POST", kComplete,
               jsonReply({{"result", {{"status", "signedIn"}, {"sessionToken", "r:new"}}}}, 200, milliseconds(200)));
  server.route("GET", "/parse/users/me", jsonReply({{"objectId", "u9"}, {"username", "newcomer"}}));
  // The trim the sign-in starts unawaited is refused, so that its end shows
  // in the log: the test waits for it before the service goes.
  server.route("POST", "/parse/functions/orvaneTrimSessions", jsonReply({{"code", 141}, {"error", "busy"}}, 400));
  testing::LogCapture log;
  // Taken before the click, so the later check concerns a step of exactly one and not an absolute
  // value left by earlier tests.
  const int revision = identityRevision().value();
  QTest::mouseClick(child<QPushButton>(page, "createAccount"), Qt::LeftButton);
  // The second tap comes through click() straight after the first, with no loop run by the test in
  // between. The request count of one below shows that it starts no second account.
  platform::runDetached([](IdentitySignInPage* page) -> QCoro::Task<> {
    page->findChild<QPushButton*>("createAccount")->click();
    co_return;
  }(page));
  ASSERT_TRUE(testing::runLoopUntil([&] { return closed->has_value(); }));
  EXPECT_EQ(**closed, true);
  EXPECT_EQ(server.requestCount(kComplete), 1u) << "a second tap while busy sends nothing";
  ASSERT_TRUE(service.currentUser());
  EXPECT_EQ(service.currentUser()->sessionToken, "r:new");
  EXPECT_EQ(identityRevision().value(), revision + 1);
  ASSERT_TRUE(testing::runLoopUntil([&] {
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), "Parse session trim failed: busy") != lines.end();
  }));
  EXPECT_EQ(service.currentUser()->sessionToken, "r:new") << "a failed trim leaves the sign-in standing";
}

TEST_F(IdentitySignInPageTest, TheLinkFormSendsTheExistingAccountAndKeepsTheDecisionAfterAFailure) {
  IdentitySignInPage* page = open();
  pollAnswer = jsonReply({{"result", {{"status", "linkRequired"}, {"ticket", "t1"}}}});
  page->openBrowser();
  ASSERT_TRUE(testing::runLoopUntil([&] { return page->isChoosingAccount(); }));
  settle();
  QTest::mouseClick(child<QPushButton>(page, "openLinkForm"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(shown(page, "createAccount"));
  EXPECT_TRUE(shown(page, "confirmLink"));

  json sent;
  server.route("POST", kComplete, [&](const RecordedRequest& request) {
    sent = json::parse(request.body);
    return jsonReply({{"code", 101}, {"error", "Invalid username/password."}}, 404);
  });
  // The fields are found by position: the identifier must come before the password in the page's
  // child order, or the two texts are swapped.
  auto* identifier = page->findChildren<QLineEdit*>().at(0);
  QTest::keyClicks(identifier, " ann ");
  auto* password = page->findChildren<QLineEdit*>().at(1);
  QTest::keyClicks(password, "pw");
  QTest::mouseClick(child<QPushButton>(page, "confirmLink"), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return !page->isBusy() && !page->errorText().isEmpty(); }));
  settle();
  // The identifier loses its surrounding spaces, from " ann " to "ann", and the ticket is the one
  // handed out by the poll answer.
  EXPECT_EQ(sent["identifier"], "ann");
  EXPECT_EQ(sent["password"], "pw");
  EXPECT_EQ(sent["ticket"], "t1");
  EXPECT_EQ(page->errorText(), "Incorrect username or password.");
  EXPECT_TRUE(shown(page, "confirmLink")) << "the decision stays for a retry";
  snapshot("identity_sign_in_link_failed");

  QTest::mouseClick(child<QPushButton>(page, "passwordSignIn"), Qt::LeftButton);
  // The callback runs while the page stays open: closed is still empty, so leaving the page is not
  // part of this button's work.
  EXPECT_EQ(passwordSignIns, 1);
  EXPECT_FALSE(closed->has_value());
}

TEST_F(IdentitySignInPageTest, WithoutABrowserTheFailureShowsAndOnlyAReturnPollsAgain) {
  IdentitySignInPage* page = open();
  // A failed launch still moves the page to its waiting state, but the timer does not start.
  // Coming back to the foreground is then what triggers a poll.
  launcher.setSucceeds(false);
  page->openBrowser();
  settle();
  EXPECT_EQ(page->errorText().toStdString(), "This sign-in service is unavailable. Try again or use Orvane sign-in.");
  EXPECT_TRUE(shown(page, "returnHint"));
  EXPECT_FALSE(shown(page, "providerButton"));
  EXPECT_FALSE(page->pollTimer().isActive());
  EXPECT_EQ(server.requestCount(kPoll), 0u);
  snapshot("identity_sign_in_no_browser");
  returnToForeground();
  ASSERT_TRUE(testing::runLoopUntil([&] { return server.requestCount(kPoll) == 1 && !page->isPolling(); }));
  settle();
}

TEST_F(IdentitySignInPageTest, AnExpiredAuthorizationStopsPollingWithoutAsking) {
  IdentitySignInPage* page = open();
  // One millisecond past the expiry. The clock moves after open(), so the flow was valid when it
  // was fetched and has run out by the time the browser is requested.
  now = std::chrono::system_clock::time_point(milliseconds(expiresAt + 1));
  page->openBrowser();
  settle();
  EXPECT_EQ(page->errorText(), "Authorization expired or your Orvane account changed. Authorize again.");
  EXPECT_FALSE(page->pollTimer().isActive());
  EXPECT_EQ(server.requestCount(kPoll), 0u);
}

TEST_F(IdentitySignInPageTest, AuthorizingAgainDropsTheOldFlowsLateAnswer) {
  IdentitySignInPage* page = open();
  // The old flow's answer is held for 300 ms so that the retry replaces the flow while this poll
  // is still in flight.
  pollAnswer = jsonReply({{"result", {{"status", "linkRequired"}, {"ticket", "old"}}}}, 200, milliseconds(300));
  page->openBrowser();
  ASSERT_TRUE(testing::runLoopUntil([&] { return server.requestCount(kPoll) == 1; }));
  QTest::mouseClick(child<QPushButton>(page, "retry"), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return !page->isBusy(); }));
  // Runs 100 ms longer than the poll's delay, so the late answer can arrive before the checks.
  // Without this wait they could pass merely because nothing had come yet.
  testing::runLoopFor(milliseconds(400));
  settle();
  EXPECT_FALSE(page->isChoosingAccount()) << "the replaced flow's answer changes nothing";
  EXPECT_FALSE(page->isAwaitingBrowser());
  EXPECT_TRUE(shown(page, "providerButton"));
  // One begin request comes from open() and one from the retry.
  EXPECT_EQ(server.requestCount("/parse/functions/orvaneIdentityBegin"), 2u);
}

TEST_F(IdentitySignInPageTest, WeChatShowsTheQrHintAndAPlainButton) {
  // Replaces the begin answer from SetUp before the page exists, so its first request already gets
  // the WeChat URL.
  answerBegin("https://open.weixin.qq.com/connect/qrconnect?flow=f1");
  IdentitySignInPage* page = open(FederatedProvider::wechat);
  EXPECT_EQ(child<QLabel>(page, "hint")->text(),
            "WeChat website sign-in uses a QR code. Scan it with WeChat on another device.");
  auto* button = child<QPushButton>(page, "providerButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Sign In With WeChat");
  snapshot("identity_sign_in_wechat");
}

}  // namespace
}  // namespace orvane::user_data
