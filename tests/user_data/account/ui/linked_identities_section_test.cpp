/*
 * Covers the row of provider buttons on the account page: which providers a status answer makes
 * visible, how the buttons change with the signed-in user, and how linking and unlinking proceed.
 * The status route returns the fixture's statusAnswer and records the session token of each
 * request, so tests can swap answers and see for whom they were asked. The provider page is
 * replaced by an empty widget through the route registry, while unlinking uses the real dialog
 * inside the window. After a page closes, an unlink succeeds or the account changes, the section
 * asks for the status again, and the tests wait for that answer to show.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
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
#include "platform/ui/route_registry.h"
#include "root/locales/root_localization.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/identity_revision.h"
#include "user_data/account/ui/account_extra_section.h"
#include "user_data/account/ui/identity_provider_button.h"
#include "user_data/account/ui/identity_sign_in_page.h"
#include "user_data/account/ui/identity_unlink_dialog.h"
#include "user_data/account/ui/linked_identities_section.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using testing::LocalHttpServer;
using testing::RecordedRequest;
using testing::runTask;

LocalHttpServer::Response jsonReply(const json& body, int status = 200, milliseconds delay = milliseconds(0)) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = body.dump(), .delay = delay};
}

constexpr const char* kStatus = "/parse/functions/orvaneIdentityStatus";
constexpr const char* kUnlink = "/parse/functions/orvaneIdentityUnlink";

TEST(ShownProvidersTest, GoogleAndWeChatOnlyBesideApple) {
  const json available = {{"available", true}};
  struct Case {
    json status;
    std::vector<FederatedProvider> shown;
  };
  // Apple is the gate: without it, an available Google or WeChat yields an empty list.
  // Availability has to be the boolean true inside an object, so the text "true" or a bare true
  // for Apple hides Google as well. A status that is an array counts as empty.
  const Case cases[] = {
      {json::object(), {}},
      {{{"google", available}}, {}},
      {{{"wechat", available}, {"google", available}, {"apple", available}},
       {FederatedProvider::apple, FederatedProvider::google, FederatedProvider::wechat}},
      {{{"apple", available}, {"google", {{"available", false}}}}, {FederatedProvider::apple}},
      {{{"apple", {{"available", "true"}}}, {"google", available}}, {}},
      {{{"apple", true}, {"google", available}}, {}},
      {json::array(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status.dump());
    EXPECT_EQ(shownProviders(c.status), c.shown);
  }
  EXPECT_TRUE(providerLinked({{"apple", {{"linked", true}}}}, FederatedProvider::apple));
  // The number 1 is not accepted as linked; the flag has to be a boolean.
  EXPECT_FALSE(providerLinked({{"apple", {{"linked", 1}}}}, FederatedProvider::apple));
}

class LinkedIdentitiesSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app");
    prefs.setString(common::kBackendRestKeyKey, "rest");
    // The token is stored before the answer goes out, so the last entry tells which session asked
    // most recently, and an empty string marks a request without one.
    server.route("POST", kStatus, [this](const RecordedRequest& request) {
      statusTokens.push_back(request.header("X-Parse-Session-Token").value_or(""));
      return statusAnswer;
    });
    window = std::make_unique<QWidget>();
    window->resize(420, 640);
    root::provideRootLocalization(window.get());
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(420, 640);
    // Stands in for the real provider page: it keeps the route's arguments for the test and shows
    // an empty widget, so no sign-in flow starts.
    navigator->routeRegistry().add(kIdentitySignInRouteName, [this](const json& arguments) {
      openedPages.push_back(arguments);
      auto* page = new QWidget;
      page->setObjectName(QStringLiteral("providerPage"));
      return std::make_unique<platform::ui::PageRoute>(page);
    });
    window->show();
  }
  void TearDown() override {
    window.reset();
    settle();
  }
  // Shows the section on a page of its own and waits until a provider is visible, not merely until
  // the request is sent. statusAnswer must therefore make Apple available before this is called,
  // or the wait fails.
  LinkedIdentitiesSection* open() {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(page);
    auto* section = new LinkedIdentitiesSection(service, true);
    column->addWidget(section);
    column->addStretch(1);
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(page)));
    settle();
    EXPECT_TRUE(testing::runLoopUntil([&] { return server.requestCount(kStatus) >= 1 && !shownProviders(section->status()).empty(); }));
    settle();
    return section;
  }
  // Three rounds let animations, microtasks and Qt events feed each other. The final call delivers
  // deleteLater() requests, without which a closed page or dialog could still be found in the
  // window.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void snapshot(const char* name) {
    settle();
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // Looks the dialog up anew on each call, because a pointer kept by a test would dangle after the
  // dialog closes. Null means that none is open.
  IdentityUnlinkDialog* dialog() {
    return dynamic_cast<IdentityUnlinkDialog*>(window->findChild<QWidget*>(QStringLiteral("identityUnlinkDialog")));
  }

  LocalHttpServer server;
  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  std::vector<json> openedPages;
  std::vector<std::string> statusTokens;
  LocalHttpServer::Response statusAnswer = jsonReply(
      {{"result",
        {{"apple", {{"available", true}, {"linked", false}}},
         {"google", {{"available", true}, {"linked", false}}},
         {"wechat", {{"available", true}, {"linked", false}}}}}});
};

TEST_F(LinkedIdentitiesSectionTest, SignedOutTheButtonsOfferASignInAndOpenTheProviderPage) {
  LinkedIdentitiesSection* section = open();
  auto* apple = dynamic_cast<IdentityProviderButton*>(section->providerButton(FederatedProvider::apple));
  ASSERT_NE(apple, nullptr);
  EXPECT_TRUE(apple->isCompact());
  EXPECT_EQ(apple->toolTip(), "Sign in with Apple");
  EXPECT_EQ(section->providerButton(FederatedProvider::google)->toolTip(), "Sign In With Google");
  auto* wechat = dynamic_cast<QPushButton*>(section->providerButton(FederatedProvider::wechat));
  ASSERT_NE(wechat, nullptr);
  EXPECT_EQ(wechat->text(), "Sign In With WeChat");
  EXPECT_EQ(section->findChild<QLabel*>()->text(), "Sign in with:");
  snapshot("linked_identities_signed_out");

  QTest::mouseClick(section->providerButton(FederatedProvider::google), Qt::LeftButton);
  settle();
  ASSERT_EQ(openedPages.size(), 1u);
  EXPECT_EQ(openedPages[0], (json{{"provider", "google"}}));
  EXPECT_TRUE(section->isBusy());
  // The section stays busy while the first provider page is open, so this click must not push a
  // second one on top of it.
  QTest::mouseClick(section->providerButton(FederatedProvider::apple), Qt::LeftButton);
  settle();
  EXPECT_EQ(openedPages.size(), 1u) << "one provider page at a time";
  // A changed answer shows when the status asked again after the page has arrived.
  statusAnswer = jsonReply({{"result", {{"google", {{"available", true}, {"linked", false}}}}}});
  navigator->pop();
  // The count of two stands for the first load and the one after the return. It rises before the
  // answer is processed, so the missing apple entry is awaited too; that entry was there in the
  // first status.
  ASSERT_TRUE(testing::runLoopUntil([&] {
    return !section->isBusy() && server.requestCount(kStatus) == 2 && !section->status().contains("apple");
  }));
  settle();
}

TEST_F(LinkedIdentitiesSectionTest, ALinkedIdentityIsUnlinkedAfterTheConfirmationWhichExplainsARefusal) {
  // The account is adopted before the section is built, so the first status request already
  // carries its session and the buttons start with their signed-in texts.
  runTask(service.adoptCloudUser(CloudUser{.objectId = "u1", .username = "ann", .sessionToken = "r:ann"}));
  statusAnswer = jsonReply({{"result",
                             {{"apple", {{"available", true}, {"linked", true}}},
                              {"google", {{"available", true}, {"linked", false}}}}}});
  LinkedIdentitiesSection* section = open();
  auto* apple = dynamic_cast<IdentityProviderButton*>(section->providerButton(FederatedProvider::apple));
  ASSERT_NE(apple, nullptr);
  EXPECT_TRUE(apple->isLinked());
  EXPECT_EQ(apple->toolTip(), "Apple Sign-In, Enabled");
  EXPECT_EQ(section->providerButton(FederatedProvider::google)->toolTip(), "Link Google");
  snapshot("linked_identities_signed_in");

  int unlinkCalls = 0;
  json unlinkBody;
  // Refuses the first call with code 4523 and accepts the second, so one dialog can be taken
  // through failure and retry without changing the route.
  server.route("POST", kUnlink, [&](const RecordedRequest& request) {
    unlinkBody = json::parse(request.body);
    return ++unlinkCalls == 1 ? jsonReply({{"code", 4523}, {"error", "last method"}}, 400)
                              : jsonReply({{"result", {{"unlinked", true}}}});
  });
  QTest::mouseClick(apple, Qt::LeftButton);
  settle();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(dialog()->content()->text().startsWith("Apple sign-in is enabled."));
  QTest::mouseClick(dialog()->unlinkButton(), Qt::LeftButton);
  // A refusal leaves the dialog open with its reason and an unlink button that works again, which
  // the second click below relies on.
  ASSERT_TRUE(testing::runLoopUntil([&] { return dialog() != nullptr && dialog()->hasFailed(); }));
  EXPECT_EQ(unlinkBody, (json{{"provider", "apple"}}));
  EXPECT_EQ(dialog()->content()->text(),
            "First enable another sign-in method or set up your Orvane username and password, then unlink this method.");
  snapshot("identity_unlink_refused");

  // Read after the refusal, so the step of one checked below belongs to the successful unlink.
  const int revision = identityRevision().value();
  // Swapped before the second click because a successful unlink makes the section ask for the
  // status again. Changed later, it could miss that request and Apple would still show as linked.
  statusAnswer = jsonReply({{"result", {{"apple", {{"available", true}, {"linked", false}}}}}});
  QTest::mouseClick(dialog()->unlinkButton(), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return !section->isBusy(); }));
  ASSERT_TRUE(testing::runLoopUntil([&] { return !providerLinked(section->status(), FederatedProvider::apple); }));
  settle();
  EXPECT_EQ(identityRevision().value(), revision + 1);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(section->providerButton(FederatedProvider::apple)->toolTip(), "Continue with Apple");
}

TEST_F(LinkedIdentitiesSectionTest, AnotherAccountEmptiesTheStatusBeforeItsOwnAnswerComes) {
  runTask(service.adoptCloudUser(CloudUser{.objectId = "u1", .username = "ann", .sessionToken = "r:ann"}));
  LinkedIdentitiesSection* section = open();
  // Makes sure that the button exists for the first account; otherwise its absence further down
  // would prove nothing.
  ASSERT_NE(section->providerButton(FederatedProvider::apple), nullptr);
  // The 300 ms delay opens a gap between the change of account and the new answer, in which the
  // old account's providers must already be gone.
  statusAnswer = jsonReply({{"result", {{"apple", {{"available", true}, {"linked", true}}}}}}, 200, milliseconds(300));
  runTask(service.adoptCloudUser(CloudUser{.objectId = "u2", .username = "bob", .sessionToken = "r:bob"}));
  service.listeners().notifyChanged();
  settle();
  // Checked while the delayed answer is still outstanding: the section has dropped the old status
  // instead of showing it under the new account.
  EXPECT_EQ(section->status(), json::object());
  EXPECT_EQ(section->providerButton(FederatedProvider::apple), nullptr);
  ASSERT_TRUE(testing::runLoopUntil([&] { return section->providerButton(FederatedProvider::apple) != nullptr; }));
  // The status now shown was requested with the second account's token, not with the first one's.
  EXPECT_EQ(statusTokens.back(), "r:bob");
}

}  // namespace
}  // namespace orvane::user_data

namespace orvane::user_data {
namespace {

// Builds the section twice, before and after signing in. The linked identities appear both times,
// the setup card only in the second. The sections are never shown or pushed on the navigator, so
// the test covers what is put in them at creation.
TEST_F(LinkedIdentitiesSectionTest, TheAccountPagesExtraSectionAddsTheProfileOnlyWhileSignedIn) {
  // The function returns a bare pointer to a widget without a parent, so the test owns it and
  // deletes it with its children.
  std::unique_ptr<QWidget> signedOut(accountExtraSection(service, true));
  EXPECT_NE(signedOut->findChild<QWidget*>(QStringLiteral("linkedIdentities")), nullptr);
  EXPECT_EQ(signedOut->findChild<QWidget*>(QStringLiteral("accountSetupCard")), nullptr);

  runTask(service.adoptCloudUser(CloudUser{.objectId = "u1", .username = "ann_lee", .sessionToken = "r:1"}));
  // A new section is built after the sign-in; the test does not ask whether the first one would
  // gain the card by itself.
  std::unique_ptr<QWidget> signedIn(accountExtraSection(service, true));
  EXPECT_NE(signedIn->findChild<QWidget*>(QStringLiteral("linkedIdentities")), nullptr);
  EXPECT_NE(signedIn->findChild<QWidget*>(QStringLiteral("accountSetupCard")), nullptr);
}

}  // namespace
}  // namespace orvane::user_data
