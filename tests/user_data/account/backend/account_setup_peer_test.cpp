/*
 * Takes an account from a federated sign-in through the setup page to a password sign-in, clicking
 * the real widgets and letting them talk to a backend peer. The primary button is pressed twice:
 * the first press prepares the account, the second closes the page with true once the address
 * counts as verified. In between, the test verifies the address at the peer and has the page look
 * again. Network answers are awaited with runLoopUntil, while settle() moves the manual clock and
 * drains queued work.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "identity_peer.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/root_localization.h"
#include "support/async_test_helpers.h"
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/account_session.h"
#include "user_data/account/ui/account_setup_page.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// An account made through Apple gets a name, a verified address and a
// password on the setup page, against the backend peer; afterwards the
// password sign-in reaches the same account.
class AccountSetupPeerTest : public testing::BackendPeerTest {
 protected:
  void TearDown() override {
    // The window goes before the service, because the setup page inside it was constructed with a
    // reference to that service. Resetting it here also lets settle() run whatever the destruction
    // queued.
    window.reset();
    settle();
    if (service.currentUser()) runTask(service.trimSessions());
    testing::runLoopFor(std::chrono::milliseconds(200));
  }
  void settle() {
    // One round may queue work that only the next can finish, so the clock, microtasks and Qt
    // events take turns three times, 1800 ms of clock time in total.
    for (int i = 0; i < 3; ++i) {
      clock.advance(std::chrono::milliseconds(600));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
  // A new account through the browser sign-in with a WeChat identity.
  std::string providerAccount(const std::string& subject) {
    AccountSession flow(service, FederatedProvider::wechat);
    runTask(flow.begin());
    // The flow id travels in the query: a URI ending in "?flow=abc" yields "abc". A missing URI
    // becomes an empty flow id instead of throwing here.
    const QUrl url(QString::fromStdString(flow.authorizationUri().value_or("")));
    testing::callAsProvider(peer(), "orvaneTestAuthorizeIdentity",
                            {{"flowId", QUrlQuery(url).queryItemValue("flow").toStdString()}, {"subject", subject}});
    // The poll has to follow the provider's authorization, since that is what moves the flow on to
    // chooseAccount.
    EXPECT_EQ(runTask(flow.poll()), FederatedStep::chooseAccount);
    runTask(flow.createAccount());
    // value() throws when nobody is signed in, so a failed creation ends the test here.
    return service.currentUser().value().objectId;
  }

  // Declared before the service, so the in-memory store is in place when the service is
  // constructed and outlives it.
  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
};

TEST_F(AccountSetupPeerTest, AProviderAccountGetsANameAVerifiedAddressAndAPassword) {
  const std::string userId = providerAccount("wechat-setup-1");
  // The fallback is the opposite of the expected value, so a reply without the field fails. The
  // check after the setup uses true for the same reason.
  EXPECT_EQ(runTask(service.callCloudFunction("orvaneIdentityProfile")).value("needsSetup", false), true);

  window = std::make_unique<QWidget>();
  window->resize(420, 760);
  root::provideRootLocalization(window.get());
  auto* navigator = new platform::ui::Navigator(window.get());
  navigator->resize(420, 760);
  window->show();
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
  auto* page = new AccountSetupPage(service);
  auto closed = std::make_shared<std::optional<json>>();
  // The lambda captures nothing: captures would live in the closure, while parameters are copied
  // into the coroutine frame. With the shared pointer, the result stays valid even if an assertion
  // leaves the test before the page closes.
  auto push = [](platform::ui::Navigator* navigator, AccountSetupPage* page,
                 std::shared_ptr<std::optional<json>> result) -> QCoro::Task<> {
    *result = co_await navigator->push(std::make_unique<platform::ui::PageRoute>(page));
  };
  platform::runDetached(push(navigator, page, closed));
  ASSERT_TRUE(testing::runLoopUntil([&] { return !page->isLoading(); }));
  settle();
  auto* primary = page->findChild<QPushButton*>("primary");

  page->username().setText("setupuser");
  page->email().setText("setup@example.org");
  page->password().setText("secret12");
  page->confirmation().setText("secret12");
  QTest::mouseClick(primary, Qt::LeftButton);
  // Being prepared is not enough; the page must also be idle before the next button is clicked.
  ASSERT_TRUE(testing::runLoopUntil([&] { return page->isPrepared() && !page->isBusy(); }));
  EXPECT_FALSE(page->isEmailVerified());
  EXPECT_FALSE(page->errorKey().has_value());

  testing::callAsProvider(peer(), "orvaneTestVerifyEmail", {{"email", "setup@example.org"}});
  QTest::mouseClick(page->findChild<QPushButton*>("checkEmail"), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return page->isEmailVerified() && !page->isBusy(); }));
  settle();
  QTest::mouseClick(primary, Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return closed->has_value(); })) << page->errorKey().value_or("");
  EXPECT_EQ(**closed, true);
  ASSERT_TRUE(service.currentUser());
  // The same id shows that the setup completed the provider's account and did not create a second
  // one.
  EXPECT_EQ(service.currentUser()->objectId, userId);
  EXPECT_EQ(runTask(service.callCloudFunction("orvaneIdentityProfile")).value("needsSetup", true), false);

  // Signing out first makes the password the only way back to the account.
  runTask(service.logout());
  const CloudUser byPassword = runTask(service.signInWithPassword("setup@example.org", "secret12"));
  EXPECT_EQ(byPassword.objectId, userId);
}

}  // namespace
}  // namespace orvane::user_data
