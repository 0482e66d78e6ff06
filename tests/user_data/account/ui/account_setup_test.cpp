/*
 * Drives the account setup page and its card with a real AccountService, a local HTTP server for
 * the identity calls and a navigator whose animations run on a manual clock. The fixture signs in
 * one user and installs routes that read its profile and status members on each request, so a test
 * changes the backend's next answer by assigning to them. Requests finish asynchronously, so after
 * a click on one of the page's buttons a test runs the event loop until the page reports the end
 * of the step. The page's result lands in a shared optional that is empty while the route is open.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_settings.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/root_localization.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/identity_revision.h"
#include "user_data/account/ui/account_setup_card.h"
#include "user_data/account/ui/account_setup_page.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using testing::LocalHttpServer;
using testing::RecordedRequest;
using testing::runTask;

LocalHttpServer::Response jsonReply(const json& body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = body.dump()};
}

constexpr const char* kProfile = "/parse/functions/orvaneIdentityProfile";
constexpr const char* kPrepare = "/parse/functions/orvaneIdentityPrepareAccount";
constexpr const char* kFinish = "/parse/functions/orvaneIdentityFinishAccount";

const CloudUser kAnn{.objectId = "u1", .username = "apple_x", .sessionToken = "r:ann"};

// The account setup against a stand-in backend on 127.0.0.1.
class AccountSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app");
    prefs.setString(common::kBackendRestKeyKey, "rest");
    // Captures this, not a copy of the answer: profile is read when a request arrives, so a test
    // can flip emailVerified between two checks without registering the route again.
    server.route("POST", kProfile, [this](const RecordedRequest&) { return jsonReply({{"result", profile}}); });
    server.route("POST", "/parse/functions/orvaneIdentityStatus",
                 [this](const RecordedRequest&) { return jsonReply({{"result", status}}); });
    // Answers with user u1 whatever token is sent and echoes that token, so r:ann and the later
    // r:ready both resolve to the same user.
    server.route("GET", "/parse/users/me", [](const RecordedRequest& request) {
      return jsonReply({{"objectId", "u1"}, {"username", "anna"},
                        {"sessionToken", request.header("X-Parse-Session-Token").value_or("")}});
    });
    runTask(service.adoptCloudUser(kAnn));
    window = std::make_unique<QWidget>();
    window->resize(420, 760);
    root::provideRootLocalization(window.get());
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(420, 760);
    window->show();
    // A blank first route lies below the page under test, so closing that page uncovers another
    // route instead of emptying the navigator.
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
    settle();
  }
  // Destroys the widgets here and not with the other members, so that settle() can run the events
  // and deferred deletions this queues while the clock, service and server still exist.
  void TearDown() override {
    window.reset();
    settle();
  }
  // Pushes a setup page and returns it once loading has ended. The page is handed to its route and
  // not deleted by the test, so the pointer must not be used after the route is gone. Calling this
  // again replaces closed with a new empty optional.
  AccountSetupPage* open() {
    auto* page = new AccountSetupPage(service);
    closed = std::make_shared<std::optional<json>>();
    // The coroutine takes its values as parameters, which are copied into its frame. Captures
    // would live in this lambda object, which is gone when open() returns while the coroutine
    // still waits for the route to close.
    auto push = [](platform::ui::Navigator* navigator, AccountSetupPage* page,
                   std::shared_ptr<std::optional<json>> result) -> QCoro::Task<> {
      *result = co_await navigator->push(std::make_unique<platform::ui::PageRoute>(page));
    };
    platform::runDetached(push(navigator, page, closed));
    settle();
    EXPECT_TRUE(testing::runLoopUntil([&] { return !page->isLoading(); }));
    settle();
    return page;
  }
  // Moves the manual clock on by three steps of 600 ms, 1800 ms in total, without real waiting.
  // Microtasks and Qt events run after each step because a finished animation can queue more work.
  // Network answers may still be outstanding afterwards; runLoopUntil waits for those.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      // Long enough for any route transition; a spinner would never settle.
      clock.advance(milliseconds(600));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
    // processEvents() does not reliably deliver deleteLater() requests when called outside a
    // running event loop, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void snapshot(const char* name) {
    settle();
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  QPushButton* button(QWidget* page, const char* name) { return page->findChild<QPushButton*>(name); }
  void fillPasswords(AccountSetupPage* page, const QString& password, const QString& confirmation) {
    page->password().setText(password);
    page->confirmation().setText(confirmation);
  }

  LocalHttpServer server;
  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  // Shared with the coroutine in open(), which fills it when the route ends. An empty optional
  // means the page is still open; **closed reads the result.
  std::shared_ptr<std::optional<json>> closed;
  json profile = {{"needsSetup", true}, {"provider", "google"}, {"username", "anna"},
                  {"email", "anna@example.org"}, {"emailVerified", false}};
  json status = {{"apple", {{"available", true}, {"linked", false}}}};
};

TEST_F(AccountSetupTest, TheAddressIsVerifiedBeforeThePasswordIsSetAndTheNewSessionAdopted) {
  AccountSetupPage* page = open();
  EXPECT_EQ(page->username().text(), "anna");
  EXPECT_EQ(page->email().text(), "anna@example.org");
  EXPECT_EQ(button(page, "primary")->text(), "Verify Email");

  fillPasswords(page, "secret1", "secret1");
  json prepared;
  server.route("POST", kPrepare, [&](const RecordedRequest& request) {
    prepared = json::parse(request.body);
    return jsonReply({{"result", {{"emailVerified", false}}}});
  });
  page->username().setText(" anna ");
  QTest::mouseClick(button(page, "primary"), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return page->isPrepared() && !page->isBusy(); }));
  settle();
  // Compares the whole body: " anna " arrives trimmed as "anna", and an additional field such as
  // the password would fail the check.
  EXPECT_EQ(prepared, (json{{"username", "anna"}, {"email", "anna@example.org"}}));
  EXPECT_EQ(button(page, "primary")->text(), "Complete Setup");
  EXPECT_FALSE(button(page, "primary")->isEnabled()) << "nothing to do until the address is verified";
  EXPECT_TRUE(button(page, "checkEmail")->isVisibleTo(page));
  snapshot("account_setup_waiting_for_email");

  // Preparation belongs to one address. Changing example.org to example.net clears it, and the
  // test sends a second prepare request after restoring the old address.
  page->email().setText("anna@example.net");
  settle();
  EXPECT_FALSE(page->isPrepared()) << "another address must be prepared again";
  EXPECT_EQ(button(page, "primary")->text(), "Verify Email");
  page->email().setText("anna@example.org");
  QTest::mouseClick(button(page, "primary"), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return page->isPrepared() && !page->isBusy(); }));

  profile["emailVerified"] = true;
  QTest::mouseClick(button(page, "checkEmail"), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return page->isEmailVerified() && !page->isBusy(); }));
  settle();
  EXPECT_EQ(page->username().text(), " anna ") << "a check does not fill the fields again";
  EXPECT_TRUE(button(page, "primary")->isEnabled());

  json finished;
  server.route("POST", kFinish, [&](const RecordedRequest& request) {
    finished = json::parse(request.body);
    return jsonReply({{"result", {{"userId", "u1"}, {"sessionToken", "r:ready"}}}});
  });
  // Refusing the trim puts a message in the log, which gives the test a visible end for work that
  // can outlast the page.
  server.route("POST", "/parse/functions/orvaneTrimSessions", jsonReply({{"code", 141}, {"error", "busy"}}, 400));
  testing::LogCapture log;
  QTest::mouseClick(button(page, "primary"), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return closed->has_value(); }));
  EXPECT_EQ(**closed, true);
  EXPECT_EQ(finished["password"], "secret1");
  EXPECT_EQ(finished["platform"], "macos");
  EXPECT_EQ(finished["installationId"], service.installationId());
  EXPECT_EQ(service.currentUser()->sessionToken, "r:ready");
  // The page has already closed with true, but the trim may still be running. Waiting for its log
  // line keeps it from reaching into a fixture that is being destroyed.
  ASSERT_TRUE(testing::runLoopUntil([&] {
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), "Parse session trim failed: busy") != lines.end();
  }));
}

TEST_F(AccountSetupTest, RefusedStepsKeepThePageOpenWithTheirReason) {
  AccountSetupPage* page = open();
  // Five characters are refused inside the page, as the zero prepare count shows; the seven of
  // "secret1" pass below.
  fillPasswords(page, "five5", "five5");
  QTest::mouseClick(button(page, "primary"), Qt::LeftButton);
  settle();
  EXPECT_EQ(page->errorKey(), "account_password_too_short");
  EXPECT_EQ(server.requestCount(kPrepare), 0u);

  fillPasswords(page, "secret1", "secret1");
  server.route("POST", kPrepare, jsonReply({{"code", 202}, {"error", "Account already exists for this username."}}, 400));
  QTest::mouseClick(button(page, "primary"), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return page->errorKey().has_value() && !page->isBusy(); }));
  settle();
  EXPECT_EQ(page->errorKey(), "identity_setup_taken");
  EXPECT_FALSE(page->isPrepared());
  snapshot("account_setup_taken");

  // Verified, but the backend answers for another user: never adopted.
  server.route("POST", kPrepare, jsonReply({{"result", {{"emailVerified", true}}}}));
  // An answer that already reports the address as verified skips the waiting state, so the next
  // click on the same button goes on to the finish step.
  QTest::mouseClick(button(page, "primary"), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return page->isEmailVerified() && !page->isBusy(); }));
  server.route("POST", kFinish, jsonReply({{"result", {{"userId", "u2"}, {"sessionToken", "r:other"}}}}));
  QTest::mouseClick(button(page, "primary"), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return page->errorKey().has_value() && !page->isBusy(); }));
  EXPECT_EQ(page->errorKey(), "account_generic_error");
  EXPECT_EQ(service.currentUser()->sessionToken, "r:ann");

  // Another account signed in meanwhile: the step fails before anything is sent.
  runTask(service.adoptCloudUser(CloudUser{.objectId = "u3", .username = "bob", .sessionToken = "r:bob"}));
  // An earlier finish attempt has already been counted, so the test compares with this baseline
  // instead of zero to show that the click sends nothing.
  const std::size_t finishes = server.requestCount(kFinish);
  QTest::mouseClick(button(page, "primary"), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return !page->isBusy(); }));
  EXPECT_EQ(page->errorKey(), "huawei_expired");
  EXPECT_EQ(server.requestCount(kFinish), finishes);
  EXPECT_EQ(service.currentUser()->sessionToken, "r:bob");
  QTest::mouseClick(button(page, "notNow"), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return closed->has_value(); }));
  EXPECT_EQ(**closed, false);
}

// An offer needs needsSetup as the boolean true, a provider other than Apple and no linked Apple
// identity. The wechat case fails on the last condition alone, and the text "true" does not count
// as a flag.
TEST_F(AccountSetupTest, TheCardIsOfferedOnlyForAccountsThatNeedItAndNoAppleIdentity) {
  struct Case {
    const char* name;
    json profile;
    bool appleLinked;
    bool offered;
  };
  const Case cases[] = {
      {"google account", {{"needsSetup", true}, {"provider", "google"}}, false, true},
      {"apple account", {{"needsSetup", true}, {"provider", "apple"}}, false, false},
      {"apple linked too", {{"needsSetup", true}, {"provider", "wechat"}}, true, false},
      {"complete account", {{"needsSetup", false}, {"provider", "google"}}, false, false},
      {"text flag", {{"needsSetup", "true"}, {"provider", "google"}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile = c.profile;
    status = {{"apple", {{"available", true}, {"linked", c.appleLinked}}}};
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    auto* card = new AccountSetupCard(service, true);
    column->addWidget(card);
    column->addStretch(1);
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(holder)));
    if (c.offered) {
      EXPECT_TRUE(testing::runLoopUntil([&] { return card->isOffered(); }));
    } else {
      // A card that stays hidden gives no event to wait for, so the loop runs for 300 ms to let
      // the local answers arrive before the check.
      testing::runLoopFor(milliseconds(300));
      EXPECT_FALSE(card->isOffered());
    }
    settle();
    if (c.offered) snapshot("account_setup_card");
    navigator->pop();
    settle();
  }
}

}  // namespace
}  // namespace orvane::user_data
