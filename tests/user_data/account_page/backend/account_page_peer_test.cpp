/*
 * Drives the account page with clicks and typed text while the real account and sync services talk
 * to the backend peer, then compares the page with the record read back from the backend. A test
 * first signs up through the service, then opens the page, so the page starts from a live session.
 * Requests finish on the event loop, so their outcome is polled with waitFor(), which also moves
 * the manual animation clock. The fixture's services are shared by the page, the helpers and the
 * checks. At the end the widgets go first, then the sync run is awaited, then its service is
 * disposed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"
#include "support/async_test_helpers.h"
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_request.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account_page/ui/account_controls.h"
#include "user_data/account_page/ui/account_field_sheet.h"
#include "user_data/account_page/ui/account_page.h"
#include "user_data/account_page/ui/account_text_field.h"
#include "user_data/account_page/ui/email_preferences_controls.h"
#include "user_data/account_page/ui/password_reset_sheet.h"
#include "user_data/account_sheet/account_sheet_backend.h"
#include "user_data/account_sheet/account_sign_up.h"
#include "user_data/account/ui/sync_info_card.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/account/account_registration.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// The account page over the application's own account and sync services,
// against the backend peer: what the user does on the page reaches the
// backend, and what the backend decides reaches the page.
class AccountPagePeerTest : public orvane::testing::BackendPeerTest {
 protected:
  // The base class sets up first, and the localization ports and the account registration are in
  // place before the root view is built. The empty page pushed last gives the account page
  // something to lie over.
  void SetUp() override {
    BackendPeerTest::SetUp();
    root::installL10nPorts();
    user_data::registerAccount();
    root = std::make_unique<root::AppRoot>();
    root->resize(460, 900);
    root::provideRootLocalization(root.get());
    root->show();
    root->navigator().push(std::make_unique<platform::ui::PageRoute>(new QWidget));
    settle();
  }
  // The root view goes first, because its page still works with the services below. The settle()
  // after it carries out the deletions that the widgets deferred.
  void TearDown() override {
    root.reset();
    settle();
    // The page started the sync service; its run ends before the service goes.
    runTask(sync.waitForSyncIdle(std::chrono::seconds(60)), std::chrono::seconds(70));
    sync.disposeSyncService();
  }
  // Moves 4 times 400 ms, so 1.6 s of animation time pass without real waiting. Several rounds are
  // needed because a microtask or event of one round can queue work for the next. Deferred
  // deletions are sent by name, since processEvents() alone does not carry them out here, and a
  // closed sheet would otherwise still be found.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.advance(std::chrono::milliseconds(400));
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Runs the loop (and the animations) until `condition` holds.
  bool waitFor(const std::function<bool()>& condition) {
    // Settling comes before the check, so the condition sees the state after the latest answers
    // and transitions. Without it the manual clock would stand still while the loop waits.
    return runLoopUntil([&] {
      settle();
      return condition();
    });
  }
  CloudUser signUpHere(const std::string& username) {
    const auto user = runTask(signUp(account, SignUpDetails{.email = username + "@example.org",
                                                            .password = "pass " + username,
                                                            .emailLanguage = "de",
                                                            .receiveAppNews = false,
                                                            .username = username}));
    EXPECT_TRUE(user);
    return *user;
  }
  // Asks the backend directly with the current session, so the answer does not depend on what the
  // page shows. A user must be signed in, because currentUser() is dereferenced.
  json userRecord() {
    return runTask(account.sendAccountRequest(AccountRequest{.method = "GET",
                                                             .path = "/users/" + account.currentUser()->objectId,
                                                             .sessionToken = account.currentUser()->sessionToken}));
  }
  // The route takes over the page, so the returned pointer is for looking only and ends with the
  // route. The push is left running on its own, and settle() brings its transition to an end.
  AccountPage* open() {
    auto* page = new AccountPage(backend);
    platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(page)));
    settle();
    return page;
  }
  // Searches the widgets of the whole application, not just the children of the root view, and
  // needs the exact text on a visible label.
  bool messageShown(const QString& text) {
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* label = qobject_cast<QLabel*>(widget);
      if (label != nullptr && label->isVisible() && label->text() == text) return true;
    }
    return false;
  }
  // A sheet that is hidden counts as closed, so null means both "never opened" and "gone again".
  // It does not settle by itself; callers do that first.
  AccountFieldSheet* openSheet() {
    auto* sheet = root->findChild<AccountFieldSheet*>();
    return sheet != nullptr && sheet->isVisible() ? sheet : nullptr;
  }

  // The order matters: sync is built on account, and backend on both, so they follow one another.
  // Members are destroyed in reverse, which puts the root view before the services.
  platform::ui::ManualAnimationClock clock;
  orvane::testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService sync{account};
  ServiceAccountSheetBackend backend{account, sync};
  std::unique_ptr<root::AppRoot> root;
};

TEST_F(AccountPagePeerTest, ProfileChangesMadeOnThePageReachTheBackend) {
  signUpHere("page_user");
  AccountPage* page = open();
  ASSERT_NE(page->profileCard(), nullptr);
  EXPECT_EQ(page->usernameLabel()->text(), QStringLiteral("page_user"));

  // Rows are reached by index: 0 opens the username sheet, 1 the email sheet, and 3 the deletion
  // dialog.
  QTest::mouseClick(page->menuRow(0), Qt::LeftButton);
  settle();
  AccountFieldSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  // Blanks and capitals are typed on purpose: "  Renamed_User " has to come back as "renamed_user"
  // both on the page and in the backend's record.
  sheet->field()->setText(QStringLiteral("  Renamed_User "));
  QTest::mouseClick(sheet->actionButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return openSheet() == nullptr; }));
  EXPECT_TRUE(messageShown(QStringLiteral("Username updated.")));
  EXPECT_EQ(page->usernameLabel()->text(), QStringLiteral("renamed_user"));
  EXPECT_EQ(userRecord().at("username"), "renamed_user");

  // Sign-up left the news off, so one click on the row turns them on. The box is polled because it
  // changes after the backend has answered.
  QTest::mouseClick(page->emailPreferences()->newsRow(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return page->emailPreferences()->newsBox()->isChecked(); }));
  const json record = userRecord();
  EXPECT_EQ(record.at("receiveAppNews"), true);
  EXPECT_EQ(record.at("preferredLanguage"), "de") << "the news change keeps the language";
}

// The address is taken because the first user stays registered after logging out. Logging out
// merely frees the fixture's account service for the second sign-up.
TEST_F(AccountPagePeerTest, ARefusedEmailChangeShowsTheBackendsTextInTheSheet) {
  signUpHere("first_user");
  runTask(account.logout());
  signUpHere("second_user");
  AccountPage* page = open();
  QTest::mouseClick(page->menuRow(1), Qt::LeftButton);
  settle();
  AccountFieldSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  // The sheet opens with the current address filled in, which also shows that the second user is
  // the one signed in.
  EXPECT_EQ(sheet->field()->text(), QStringLiteral("second_user@example.org"));
  sheet->field()->setText(QStringLiteral("first_user@example.org"));
  QTest::mouseClick(sheet->actionButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return !sheet->errorLabel()->text().isEmpty(); }));
  // Just one word is looked for, as the sentence itself is the backend's and not the page's.
  EXPECT_NE(sheet->errorLabel()->text().indexOf(QStringLiteral("already")), -1) << sheet->errorLabel()->text().toStdString();
  // The button has to be free again so that the user can correct the address and retry; the stored
  // address is unchanged.
  EXPECT_FALSE(sheet->actionButton()->busy());
  EXPECT_EQ(userRecord().at("email"), "second_user@example.org");
}

TEST_F(AccountPagePeerTest, ASessionTheBackendEndedTurnsThePageToSignedOut) {
  const CloudUser user = signUpHere("expiring_user");
  AccountPage* page = open();
  ASSERT_NE(page->profileCard(), nullptr);
  // Signed out elsewhere: the backend no longer knows the session.
  AccountService elsewhere;
  // The request carries the first session's token but goes through a second service, so the
  // fixture's account still holds its user and learns of the end with its next request.
  runTask(elsewhere.sendAccountRequest(
      AccountRequest{.method = "POST", .path = "/logout", .sessionToken = user.sessionToken}));

  QTest::mouseClick(page->menuRow(1), Qt::LeftButton);
  settle();
  AccountFieldSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  sheet->field()->setText(QStringLiteral("new@example.org"));
  QTest::mouseClick(sheet->actionButton(), Qt::LeftButton);
  // The mode switch exists just on the signed-out panel, so its appearance shows that the failed
  // request turned the page over.
  ASSERT_TRUE(waitFor([&] { return page->modeSwitch() != nullptr; }));
  EXPECT_FALSE(account.currentUser());
  EXPECT_EQ(account.sessionExpiredCount(), 1);
  EXPECT_FALSE(messageShown(QStringLiteral("Signed out."))) << "the page itself says nothing";
}

TEST_F(AccountPagePeerTest, DeletingTheAccountFromThePageRemovesItAndSignsOutWithoutAnExpiryNotice) {
  signUpHere("doomed_user");
  AccountPage* page = open();
  QTest::mouseClick(page->menuRow(3), Qt::LeftButton);
  settle();
  auto* word = root->findChild<QLineEdit*>(QStringLiteral("deleteConfirmation"));
  ASSERT_NE(word, nullptr);
  // Small letters are enough here, because the field turns typed keys into capitals before they
  // are compared.
  QTest::keyClicks(word, QStringLiteral("delete"));
  auto* remove = root->findChild<QPushButton*>(QStringLiteral("deleteAccountConfirm"));
  ASSERT_NE(remove, nullptr);
  ASSERT_TRUE(remove->isEnabled());
  QTest::mouseClick(remove, Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return page->modeSwitch() != nullptr; }));
  EXPECT_TRUE(messageShown(QStringLiteral("Your account has been deleted.")));
  EXPECT_FALSE(account.currentUser());
  EXPECT_EQ(account.sessionExpiredCount(), 0) << "a deliberate deletion is no expired session";

  // Logging in with the credentials made by signUpHere() tells a removed account from a mere
  // sign-out: after a sign-out this login would succeed, after a deletion the user is not found.
  const auto gone = orvane::testing::failureOf<CloudRequestException>(account.sendAccountRequest(AccountRequest{
      .method = "POST", .path = "/login", .body = json{{"username", "doomed_user"}, {"password", "pass doomed_user"}}}));
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->code(), static_cast<int>(CloudErrorCode::objectNotFound));
}

TEST_F(AccountPagePeerTest, AMarkerResetFromThePageReAlignsTheMarkersSavedWithWgsCoordinatesInChina) {
  signUpHere("china_user");
  // Saved by an older edition: display coordinates equal to the WGS-84 ones.
  const json beijing{{"name", "Gate"}, {"lat", 39.9}, {"lng", 116.4}, {"latW", 39.9}, {"lngW", 116.4}};
  // The counterexample outside China: its equal pairs of coordinates are right as they are, so the
  // message must count one marker and not two.
  const json paris{{"name", "Paris"}, {"lat", 48.85}, {"lng", 2.35}, {"latW", 48.85}, {"lngW", 2.35}};
  runTask(sync.saveUserDataItem(beijing.dump(), OrvaneUserDataKind::marker, std::string("m-beijing")));
  runTask(sync.saveUserDataItem(paris.dump(), OrvaneUserDataKind::marker, std::string("m-paris")));
  AccountPage* page = open();
  auto* card = page->findChild<SyncInfoCard*>();
  ASSERT_NE(card, nullptr);
  // The press needs a visible, enabled button, so the test waits for that state before holding it.
  ASSERT_TRUE(waitFor([&] { return card->syncButton()->isVisible() && card->syncButton()->isEnabled(); }));
  // A long press on the sync button asks to reset the markers from the server.
  QTest::mousePress(card->syncButton(), Qt::LeftButton);
  QPushButton* reset = nullptr;
  // The button stays pressed while the loop turns, which is what makes it a long press. It is
  // released after the dialog's button has been found.
  ASSERT_TRUE(waitFor([&] {
    for (auto* button : root->findChildren<QPushButton*>()) {
      if (button->isVisible() && button->text() == QStringLiteral("Reset")) reset = button;
    }
    return reset != nullptr;
  }));
  QTest::mouseRelease(card->syncButton(), Qt::LeftButton);
  settle();
  QTest::mouseClick(reset, Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return messageShown(QStringLiteral("Markers reset from server · 1 marker re-aligned")); }));
  EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/account_page_markers_realigned.png"));

  // The check reads the stored items, not the page. The Gate marker's display latitude has moved
  // away from 39.9 while latW keeps it, and the Paris marker is equal in every member.
  UserDataStore& store = *runTask(sync.getUserDataStore());
  const json realigned = json::parse(readStoredItem(store, OrvaneUserDataKind::marker, "m-beijing")->data);
  EXPECT_NE(realigned.at("lat"), 39.9);
  EXPECT_EQ(realigned.at("latW"), 39.9);
  EXPECT_EQ(json::parse(readStoredItem(store, OrvaneUserDataKind::marker, "m-paris")->data), paris);
}

TEST_F(AccountPagePeerTest, ThePasswordResetSheetNamesTheAccountFoundByItsEmail) {
  signUpHere("forgetful_user");
  runTask(account.logout());
  AccountPage* page = open();
  // The sheet is opened directly over the signed-out page, without going through the sign-in form.
  platform::runDetached(openPasswordResetSheet(page, backend));
  settle();
  AccountFieldSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  // Blanks and capitals in the typed address must not hinder the search, and the confirmation
  // shows the address in small letters.
  sheet->field()->setText(QStringLiteral(" Forgetful_User@Example.org "));
  QTest::mouseClick(sheet->actionButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return sheet->sentView()->isVisible(); }));
  bool named = false;
  for (QLabel* label : sheet->sentView()->findChildren<QLabel*>()) {
    named = named || label->text() ==
                         QStringLiteral("Reset link sent to forgetful_user@example.org for the account forgetful_user.");
  }
  EXPECT_TRUE(named);
  EXPECT_EQ(lastPasswordResetTarget(), (PasswordResetTarget{"forgetful_user", "forgetful_user@example.org"}));
}

}  // namespace
}  // namespace orvane::user_data
