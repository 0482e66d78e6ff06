#include "user_data/account_sheet/ui/account_sheet_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_account_sheet.h"
#include "root/startup/install_l10n.h"
#include "root/startup/register_routes.h"
#include "user_data/account_sheet/recording_account_sheet.h"
#include "user_data/account_sheet/ui/account_sheet_dialogs.h"

namespace orvane::user_data {
namespace {

using user_data::AccountSheetPage;
using Strings = std::vector<std::string>;

// The account sheet in the root view with the English catalogues, over a
// recording account.
class AccountSheetPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root::installL10nPorts();
    root::installAccountSheetPorts();
    root = std::make_unique<root::AppRoot>();
    root->resize(460, 860);
    provideRootLocalization(root.get());
    root::registerRoutes(root->navigator().routeRegistry());
    root->show();
    root->navigator().push(std::make_unique<platform::ui::PageRoute>(new QWidget));
    settle();
  }
  void TearDown() override {
    root.reset();
    settle();
  }
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  AccountSheetPage* open() {
    auto* page = new AccountSheetPage(backend);
    platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(page)));
    settle();
    return page;
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // The button of the dialog on top whose text is `text`.
  QPushButton* dialogButton(const QString& text) {
    for (auto* button : root->findChildren<QPushButton*>()) {
      if (button->text() == text && button->isVisible() && button->window() == root->window()) {
        QWidget* dialog = button->parentWidget();
        while (dialog != nullptr && dialog->objectName() != QStringLiteral("accountDialog")) dialog = dialog->parentWidget();
        if (dialog != nullptr) return button;
      }
    }
    return nullptr;
  }
  void fill(AccountSheetPage* page, const QString& username, const QString& email, const QString& password,
            const QString& confirmation) {
    page->usernameField()->setText(username);
    page->emailField()->setText(email);
    page->passwordField()->setText(password);
    page->confirmPasswordField()->setText(confirmation);
  }

  platform::ui::ManualAnimationClock clock;
  user_data::testing::RecordingSheetBackend backend;
  std::unique_ptr<root::AppRoot> root;
};

TEST_F(AccountSheetPageTest, SignedOutItOffersTheSignUpFormAndChecksItBeforeAnyRequest) {
  AccountSheetPage* page = open();
  ASSERT_NE(page->signUpForm(), nullptr);
  EXPECT_TRUE(page->signUpForm()->isVisible());
  EXPECT_FALSE(page->accountDetails()->isVisible());
  snapshot("account_sheet_signed_out");

  fill(page, " abc ", "ann.example.org", "12345", "54321");
  QTest::mouseClick(page->registerButton(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(backend.calls.empty());
  EXPECT_EQ(dialogButton(QStringLiteral("Create Account")), nullptr) << "invalid entries ask nothing";
  std::vector<QString> errors;
  for (auto* label : page->signUpForm()->findChildren<QLabel*>()) {
    if (label->isVisible()) errors.push_back(label->text());
  }
  for (const char* expected : {"Use at least 4 characters for the username.", "Enter a valid email.",
                               "Use at least 6 characters.", "The two passwords don't match."}) {
    EXPECT_NE(std::find(errors.begin(), errors.end(), QString::fromUtf8(expected)), errors.end()) << expected;
  }
  snapshot("account_sheet_sign_up_errors");
}

TEST_F(AccountSheetPageTest, ASignUpIsConfirmedInADialogBeforeItIsSent) {
  AccountSheetPage* page = open();
  fill(page, "Ann_Lee", "Ann@EXAMPLE.org", "secret1", "secret1");
  QTest::mouseClick(page->registerButton(), Qt::LeftButton);
  settle();
  QPushButton* confirm = dialogButton(QStringLiteral("Create Account"));
  ASSERT_NE(confirm, nullptr);
  EXPECT_FALSE(page->registerButton()->isEnabled()) << "busy while asking";
  snapshot("account_sheet_confirm_details");
  QTest::mouseClick(confirm, Qt::LeftButton);
  settle();
  EXPECT_EQ(backend.calls, Strings{"signUp ann_lee Ann@example.org en"});
  EXPECT_EQ(page->emailField()->text(), QStringLiteral("Ann@example.org"));
  EXPECT_TRUE(page->registerButton()->isEnabled());
}

TEST_F(AccountSheetPageTest, SignedInItShowsTheAccountAndTheSyncFailure) {
  backend.user = user_data::CloudUser{.objectId = "u1", .username = "ann_lee", .email = "ann@example.org",
                                      .sessionToken = "r:1", .receiveAppNews = true, .preferredLanguage = "de"};
  AccountSheetPage* page = open();
  EXPECT_FALSE(page->signUpForm()->isVisible());
  ASSERT_TRUE(page->accountDetails()->isVisible());
  EXPECT_TRUE(page->newsSwitch()->isChecked());
  EXPECT_EQ(page->emailLanguagePicker()->currentData().toString(), QStringLiteral("de"));
  EXPECT_EQ(page->emailLanguagePicker()->currentText(), QStringLiteral("Deutsch"));
  EXPECT_EQ(page->emailLanguagePicker()->count(), 22);
  EXPECT_EQ(page->syncStatusLabel()->text(), QStringLiteral("Up to date"));
  EXPECT_FALSE(page->syncFailureButton()->isVisible());
  snapshot("account_sheet_signed_in");

  backend.snapshot.stage = user_data::OrvaneUserDataSyncStage::failed;
  backend.snapshot.message = "Network unreachable";
  page->view()->refresh();
  settle();
  EXPECT_EQ(page->syncStatusLabel()->text(), QStringLiteral("Sync failed"));
  ASSERT_TRUE(page->syncFailureButton()->isVisible());
  snapshot("account_sheet_sync_failed");

  QTest::mouseClick(page->syncFailureButton(), Qt::LeftButton);
  settle();
  QPushButton* copy = dialogButton(QStringLiteral("Copy"));
  ASSERT_NE(copy, nullptr);
  snapshot("account_sheet_why_sync_failed");
  QTest::mouseClick(copy, Qt::LeftButton);
  settle();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Network unreachable"));
  EXPECT_EQ(dialogButton(QStringLiteral("Copy")), nullptr) << "copying closes the dialog";
}

TEST_F(AccountSheetPageTest, SyncNowAsksWhichSyncAndCancelRunsNone) {
  backend.user = user_data::CloudUser{.objectId = "u1", .username = "ann_lee", .sessionToken = "r:1"};
  AccountSheetPage* page = open();
  QTest::mouseClick(page->syncNowButton(), Qt::LeftButton);
  settle();
  QPushButton* cancel = dialogButton(QStringLiteral("Cancel"));
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  settle();
  EXPECT_TRUE(backend.calls.empty());

  QTest::mouseClick(page->syncNowButton(), Qt::LeftButton);
  settle();
  QPushButton* changes = dialogButton(QStringLiteral("Sync Changes"));
  ASSERT_NE(changes, nullptr);
  QTest::mouseClick(changes, Qt::LeftButton);
  settle();
  EXPECT_EQ(backend.calls, Strings{"syncAll changes"});
}

TEST_F(AccountSheetPageTest, DeletionWaitsForTheTypedWord) {
  backend.user = user_data::CloudUser{.objectId = "u1", .username = "ann_lee", .sessionToken = "r:1"};
  AccountSheetPage* page = open();
  QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
  settle();
  QPushButton* remove = dialogButton(QStringLiteral("Delete account"));
  ASSERT_NE(remove, nullptr);
  EXPECT_FALSE(remove->isEnabled());
  auto* word = root->findChild<QLineEdit*>(QStringLiteral("deleteConfirmation"));
  ASSERT_NE(word, nullptr);
  word->setText(QStringLiteral("delete"));
  EXPECT_FALSE(remove->isEnabled());
  word->setText(QStringLiteral("DELETE"));
  EXPECT_TRUE(remove->isEnabled());
  snapshot("account_sheet_delete_dialog");
  QTest::mouseClick(remove, Qt::LeftButton);
  settle();
  EXPECT_EQ(backend.calls, (Strings{"orvaneIdentityRevoke", "orvaneDeleteAccount", "dropSession"}));
}

TEST_F(AccountSheetPageTest, ThePasswordResetDialogShowsTheAccountItsLinkWentTo) {
  backend.resetTarget = user_data::PasswordResetTarget{"ann_lee", "ann@example.org"};
  AccountSheetPage* page = open();
  page->usernameField()->setText(QStringLiteral("Ann_Lee"));
  QTest::mouseClick(page->forgotPasswordButton(), Qt::LeftButton);
  settle();
  auto* dialog = root->findChild<user_data::AccountFieldDialogPage*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->field()->text(), QStringLiteral("Ann_Lee"));
  QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(backend.calls, Strings{"requestPasswordReset Ann_Lee en"});
  EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Done"));
  snapshot("account_sheet_reset_sent");
}

TEST_F(AccountSheetPageTest, TheSheetOpensByItsRouteName) {
  platform::runDetached(root->navigator().pushNamed(user_data::kAccountSheetRouteName));
  settle();
  const platform::ui::Route* shown = root->navigator().currentRoute();
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(dynamic_cast<AccountSheetPage*>(shown->page()), nullptr);
}

}  // namespace
}  // namespace orvane::user_data
