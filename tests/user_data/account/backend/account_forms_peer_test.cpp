/*
 * Drives the sign-in and registration forms as a user would, by filling fields and clicking
 * buttons, and checks the texts on screen and the account that results. Each test opens a form on
 * the navigator, starts the request and runs the event loop until the form is no longer busy.
 * Animations follow a manual clock, so a test decides when they advance: settle() finishes them,
 * pump() leaves them where they are. Captured log lines are searched for passwords.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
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
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/log_capture.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/ui/form_text_field.h"
#include "user_data/account/ui/registration_form.h"
#include "user_data/account/ui/sign_in_form.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// The sign-in and registration forms in the root view with the English
// catalogues, over an account service on the backend peer.
class AccountFormsPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    root::installL10nPorts();
    root = std::make_unique<root::AppRoot>();
    root->resize(460, 900);
    root::provideRootLocalization(root.get());
    root->show();
    // An empty page forms the bottom of the navigator's stack; the forms are pushed above it.
    root->navigator().push(std::make_unique<platform::ui::PageRoute>(new QWidget));
    settle();
    // The reset target is shared by all forms in the process, so it is emptied before and after
    // each test to keep one test's reminder out of the next.
    lastPasswordResetTarget().reset();
  }
  void TearDown() override {
    lastPasswordResetTarget().reset();
    // The widgets go while the clock and the account service still exist, and the settling that
    // follows runs whatever their removal has queued.
    root.reset();
    settle();
  }
  void settle() {
    // Work that pump() runs may start another animation, and a finished animation may queue more
    // work, so the two alternate for several rounds.
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      pump();
    }
  }
  // Runs what is queued without finishing animations (a busy button's
  // spinner turns for as long as it is busy).
  void pump() {
    // A microtask may post events and an event handler may queue microtasks, so one pass over the
    // three would not be enough.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  // The push is started without waiting for it. The form is handed to the route, and the returned
  // pointer serves the test while that page is open.
  template <typename Form>
  Form* open(Form* form) {
    platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(form)));
    settle();
    return form;
  }
  // Whether a visible label anywhere in the window shows exactly `text`.
  bool showsText(const QString& text) {
    for (auto* label : root->findChildren<QLabel*>()) {
      if (label->isVisible() && label->text() == text) return true;
    }
    return false;
  }
  // Only creates the account on the backend. The reply is not adopted, so the service stays signed
  // out.
  void makeUser(const std::string& username, const std::string& email) {
    runTask(account.sendAccountRequest(
        {.method = "POST",
         .path = "/users",
         .body = json{{"username", username}, {"email", email}, {"password", orvane::testing::peerPassword(username)}}}));
  }
  // Answers nullptr when no visible button has the text, which callers must check before clicking.
  QPushButton* buttonWithText(const QString& text) {
    for (auto* button : root->findChildren<QPushButton*>()) {
      if (button->isVisible() && button->text() == text) return button;
    }
    return nullptr;
  }

  // Members are destroyed in reverse order, so the root view goes first and the service, the key
  // store and the clock outlive it.
  platform::ui::ManualAnimationClock clock;
  orvane::testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  std::unique_ptr<root::AppRoot> root;
};

TEST_F(AccountFormsPeerTest, SigningInWithAnotherSpellingNamesTheUsername) {
  makeUser("skywatcher", "sky@example.org");
  orvane::testing::LogCapture log;
  SignInForm* form = open(new SignInForm(account, {}));
  // Spaces and capitals differ from the stored name, yet the sign-in finds the account and the
  // message names it as the backend spells it.
  form->identifierField()->setText(QStringLiteral(" SkyWatcher "));
  form->passwordField()->setText(QString::fromStdString(orvane::testing::peerPassword("skywatcher")));
  QTest::mouseClick(form->signInButton(), Qt::LeftButton);
  // Busy directly after the click, before the event loop has run, which is what lets the second
  // click be ignored.
  EXPECT_TRUE(form->isBusy());
  QTest::mouseClick(form->signInButton(), Qt::LeftButton);  // ignored while busy
  ASSERT_TRUE(runLoopUntil([&] { return !form->isBusy(); }, 10s));
  settle();
  ASSERT_TRUE(account.currentUser());
  EXPECT_EQ(account.currentUser()->username, "skywatcher");
  EXPECT_TRUE(showsText(QStringLiteral("Signed in. Account: skywatcher")));
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.find(orvane::testing::peerPassword("skywatcher")), std::string::npos) << line;
    EXPECT_EQ(line.find(account.currentUser()->sessionToken), std::string::npos) << line;
  }
}

TEST_F(AccountFormsPeerTest, WrongCredentialsRemindOfTheAccountWhosePasswordWasReset) {
  makeUser("alpha", "alpha@example.org");
  lastPasswordResetTarget() = PasswordResetTarget{.username = "alpha", .email = "alpha@example.org"};
  orvane::testing::LogCapture log;
  SignInForm* form = open(new SignInForm(account, {}));
  struct Case {
    QString identifier;
    bool reminder;
  };
  for (const Case& c : {Case{"beta", true}, Case{"alpha", false}, Case{"ALPHA@example.org", false}}) {
    form->identifierField()->setText(c.identifier);
    form->passwordField()->setText(QStringLiteral("wrong password"));
    // Started without waiting; the end of the attempt is read from isBusy() below.
    platform::runDetached(form->signIn());
    ASSERT_TRUE(runLoopUntil([&] { return !form->isBusy(); }, 10s));
    settle();
    const QString expected = c.reminder ? QStringLiteral(
                                              "Incorrect username or password.\nYou just reset the password for the "
                                              "account alpha, sign in with that username.")
                                        : QStringLiteral("Incorrect username or password.");
    EXPECT_TRUE(showsText(expected)) << c.identifier.toStdString();
    EXPECT_FALSE(account.currentUser());
  }
  EXPECT_FALSE(log.contains("wrong password"));
}

TEST_F(AccountFormsPeerTest, EmptyFieldsSayRequiredAndSendNothing) {
  SignInForm* form = open(new SignInForm(account, {}));
  form->identifierField()->setText(QString());
  // A password of nothing but spaces counts as empty.
  form->passwordField()->setText(QStringLiteral("   "));
  QTest::mouseClick(form->signInButton(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(form->isBusy());
  EXPECT_EQ(form->identifierField()->error(), QStringLiteral("Required"));
  EXPECT_EQ(form->passwordField()->error(), QStringLiteral("Required"));
  // Saving an image does not create missing folders, so the folder is made first.
  QDir().mkpath(common::testing::snapshotDir());
  EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/account_sign_in_required.png"));
}

TEST_F(AccountFormsPeerTest, ARegistrationTypedInFullWidthCreatesTheAccountAfterTheConfirmation) {
  orvane::testing::LogCapture log;
  RegistrationForm* form = open(new RegistrationForm(account));
  QTest::keyClicks(form->usernameField()->input(), QStringLiteral("StarGazer"));
  common::testing::typeText(form->emailField()->input(), QStringLiteral("ｓｔａｒ ＠ ｅｘａｍｐｌｅ．ｏｒｇ"));
  EXPECT_EQ(form->emailField()->text(), QStringLiteral("star @ example.org"));
  settle();
  EXPECT_TRUE(form->normalisedNotice()->isVisible());
  QTest::keyClicks(form->passwordField()->input(), QStringLiteral("night sky 1"));
  QTest::keyClicks(form->confirmationField()->input(), QStringLiteral("night sky 1"));
  platform::runDetached(form->submit());
  // The submit is now waiting for the confirmation with the form busy, so settle(), which finishes
  // animations, is not used until the request has ended.
  pump();
  EXPECT_EQ(form->emailField()->text(), QStringLiteral("star@example.org"));
  EXPECT_TRUE(form->isBusy());
  QPushButton* create = buttonWithText(QStringLiteral("Create Account"));
  ASSERT_NE(create, nullptr);
  clock.advance(std::chrono::milliseconds(600));  // the dialog's entrance
  pump();
  QDir().mkpath(common::testing::snapshotDir());
  EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/account_register_confirm.png"));
  QTest::mouseClick(create, Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return !form->isBusy(); }, 10s));
  settle();
  ASSERT_TRUE(account.currentUser());
  // Typed as StarGazer, the name is registered in small letters.
  EXPECT_EQ(account.currentUser()->username, "stargazer");
  EXPECT_EQ(account.currentUser()->email, "star@example.org");
  EXPECT_TRUE(showsText(QStringLiteral("Account created.")));
  EXPECT_FALSE(log.contains("night sky 1"));
}

TEST_F(AccountFormsPeerTest, ATakenUsernameLeavesTheFormFilledWithTheBackendsText) {
  makeUser("taken", "taken@example.org");
  RegistrationForm* form = open(new RegistrationForm(account));
  // The entries pass the form's own rules, so the confirmation appears and the refusal can only
  // come from the backend.
  form->usernameField()->setText(QStringLiteral("taken"));
  form->emailField()->setText(QStringLiteral("other@example.org"));
  form->passwordField()->setText(QStringLiteral("secret1"));
  form->confirmationField()->setText(QStringLiteral("secret1"));
  platform::runDetached(form->submit());
  pump();
  QPushButton* create = buttonWithText(QStringLiteral("Create Account"));
  ASSERT_NE(create, nullptr);
  QTest::mouseClick(create, Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return !form->isBusy(); }, 10s));
  settle();
  EXPECT_FALSE(account.currentUser());
  EXPECT_TRUE(showsText(QStringLiteral("Account already exists for this username.")));
  EXPECT_EQ(form->usernameField()->text(), QStringLiteral("taken"));
}

}  // namespace
}  // namespace orvane::user_data
