#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <optional>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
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
#include "root/startup/register_routes.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/scripted_channel_client.h"
#include "user_data/account/ui/desktop_qr_login_dialog.h"
#include "user_data/account/ui/email_field_controller.h"
#include "user_data/account/ui/form_text_field.h"
#include "user_data/account/ui/qr_code_view.h"
#include "user_data/account/ui/registration_form.h"
#include "user_data/account/ui/sign_in_form.h"

namespace orvane::user_data {
namespace {

using user_data::DesktopQrLoginDialog;
using user_data::DesktopQrState;
using user_data::RegistrationForm;
using user_data::SignInForm;
using orvane::testing::runLoopUntil;

// The account forms and the QR sign-in dialog in the root view with the
// English catalogues; nothing here reaches a backend.
class AccountFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root::installL10nPorts();
    root = std::make_unique<root::AppRoot>();
    root->resize(460, 900);
    provideRootLocalization(root.get());
    root::registerRoutes(root->navigator().routeRegistry());
    root->show();
    root->navigator().push(std::make_unique<platform::ui::PageRoute>(new QWidget));
    settle();
    QDir().mkpath(common::testing::snapshotDir());
  }
  void TearDown() override {
    root.reset();
    settle();
  }
  // Runs what is queued and a second of animation time (a spinner turns on
  // for as long as it shows, so animations are not waited out).
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.advance(std::chrono::milliseconds(250));
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  template <typename Page>
  Page* open(Page* page) {
    platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(page)));
    settle();
    return page;
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  platform::ui::ManualAnimationClock clock;
  orvane::testing::ScopedInMemorySecureStore keyring;
  user_data::AccountService account;
  std::unique_ptr<root::AppRoot> root;
};

TEST_F(AccountFormsTest, TheSignInFormStartsWithTheLastUsernameAndOpensItsAlternatives) {
  int resets = 0;
  int qrLogins = 0;
  SignInForm* form = open(new SignInForm(
      account, {.forgotPassword = [&](const QWidget*) { ++resets; }, .qrLogin = [&](const QWidget*) { ++qrLogins; }}));
  EXPECT_TRUE(form->identifierField()->text().isEmpty());
  snapshot("account_sign_in_empty");
  form->identifierField()->setText(QStringLiteral("skywatcher"));
  form->passwordField()->setText(QStringLiteral("secret"));
  snapshot("account_sign_in_filled");
  QTest::mouseClick(form->forgotPasswordButton(), Qt::LeftButton);
  QTest::mouseClick(form->qrLoginButton(), Qt::LeftButton);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(qrLogins, 1);
}

TEST_F(AccountFormsTest, ThePasswordFieldHidesItsTextUntilRevealedAndKeepsThatWhenCleared) {
  SignInForm* form = open(new SignInForm(account, {}));
  user_data::FormTextField* password = form->passwordField();
  EXPECT_FALSE(password->isRevealed());
  password->input()->setText(QStringLiteral("secret"));
  auto* reveal = password->input()->findChild<QAction*>(QStringLiteral("revealField"));
  auto* clear = password->input()->findChild<QAction*>(QStringLiteral("clearField"));
  ASSERT_NE(reveal, nullptr);
  ASSERT_NE(clear, nullptr);
  EXPECT_TRUE(clear->isVisible());
  reveal->trigger();
  EXPECT_TRUE(password->isRevealed());
  QString edited = QStringLiteral("unset");
  QObject::connect(password, &user_data::FormTextField::edited, [&](const QString& text) { edited = text; });
  clear->trigger();
  EXPECT_EQ(edited, QString());
  EXPECT_TRUE(password->isRevealed());
  EXPECT_FALSE(clear->isVisible());
}

TEST_F(AccountFormsTest, RegistrationChecksEveryFieldOnlyWhenSubmitted) {
  RegistrationForm* form = open(new RegistrationForm(account));
  snapshot("account_register_empty");
  form->usernameField()->setText(QStringLiteral(" abc "));
  form->emailField()->setText(QStringLiteral("ann@example"));
  form->passwordField()->setText(QStringLiteral(" pw1 "));
  form->confirmationField()->setText(QStringLiteral("pw1"));
  EXPECT_TRUE(form->usernameField()->error().isEmpty()) << "nothing is checked while typing";
  platform::runDetached(form->submit());
  settle();
  EXPECT_FALSE(form->isBusy());
  EXPECT_EQ(form->usernameField()->error(), QStringLiteral("Use at least 4 characters for the username."));
  EXPECT_EQ(form->emailField()->error(), QStringLiteral("Enter a valid email."));
  EXPECT_EQ(form->passwordField()->error(), QStringLiteral("Use at least 6 characters."));
  // The confirmation is compared trimmed with the password as typed.
  EXPECT_EQ(form->confirmationField()->error(), QStringLiteral("The two passwords don't match."));
  snapshot("account_register_errors");
}

TEST_F(AccountFormsTest, ATypoIsOfferedAndUnderlinedAndTappingItPutsTheCorrectionIn) {
  RegistrationForm* form = open(new RegistrationForm(account));
  QTest::keyClicks(form->emailField()->input(), QStringLiteral("ann@gmial.com"));
  settle();
  ASSERT_TRUE(form->typoChip()->isVisible());
  EXPECT_EQ(form->typoChip()->text(), QStringLiteral("Did you mean ann@gmail.com?"));
  EXPECT_TRUE(static_cast<user_data::EmailFieldController*>(form->emailField()->input())->showsTypo());
  EXPECT_TRUE(form->domainChips().empty());
  snapshot("account_register_typo");
  QTest::mouseClick(form->typoChip(), Qt::LeftButton);
  settle();
  EXPECT_EQ(form->emailField()->text(), QStringLiteral("ann@gmail.com"));
  EXPECT_EQ(form->emailField()->input()->cursorPosition(), 13);
  EXPECT_FALSE(form->typoChip()->isVisible());
  // The tap validated the whole form.
  EXPECT_EQ(form->usernameField()->error(), QStringLiteral("Use at least 4 characters for the username."));
  EXPECT_EQ(form->confirmationField()->error(), QStringLiteral("Required"));
}

TEST_F(AccountFormsTest, AnAtSignListsTheProviderDomainsAndAChipCompletesTheAddress) {
  RegistrationForm* form = open(new RegistrationForm(account));
  QTest::keyClicks(form->emailField()->input(), QStringLiteral("ann@"));
  settle();
  auto chips = form->domainChips();
  ASSERT_EQ(chips.size(), 31u);
  EXPECT_EQ(chips.front()->text(), QStringLiteral("@gmail.com"));
  QTest::keyClicks(form->emailField()->input(), QStringLiteral("yah"));
  settle();
  chips = form->domainChips();
  ASSERT_EQ(chips.size(), 2u);
  EXPECT_EQ(chips[0]->text(), QStringLiteral("@yahoo.com"));
  EXPECT_EQ(chips[1]->text(), QStringLiteral("@yahoo.co.jp"));
  snapshot("account_register_domains");
  QTest::mouseClick(chips[1], Qt::LeftButton);
  settle();
  EXPECT_EQ(form->emailField()->text(), QStringLiteral("ann@yahoo.co.jp"));
  EXPECT_TRUE(form->domainChips().empty());
  EXPECT_EQ(form->usernameField()->error(), QStringLiteral("Use at least 4 characters for the username."));
}

TEST_F(AccountFormsTest, FullWidthTypingIsMadePlainWithANoticeForThreeSeconds) {
  RegistrationForm* form = open(new RegistrationForm(account));
  common::testing::typeText(form->emailField()->input(), QStringLiteral("ａｎｎ＠ｅｘａｍｐｌｅ．ｏｒｇ"));
  settle();
  EXPECT_EQ(form->emailField()->text(), QStringLiteral("ann@example.org"));
  EXPECT_TRUE(form->normalisedNotice()->isVisible());
  EXPECT_TRUE(form->noticeTimer().isActive());
  EXPECT_EQ(form->noticeTimer().interval(), 3000);
  snapshot("account_register_normalised");
  QTest::keyClicks(form->emailField()->input(), QStringLiteral("x"));
  settle();
  EXPECT_TRUE(form->normalisedNotice()->isVisible()) << "plain typing leaves the notice";
}

TEST_F(AccountFormsTest, TheQrDialogShowsTheLiveCodeAndEachOutcome) {
  user_data::testing::ScriptedChannelClient client;
  int passwordRuns = 0;
  auto* dialog = open(new DesktopQrLoginDialog(client, account, [&]() -> QCoro::Task<> {
    ++passwordRuns;
    co_return;
  }));
  EXPECT_EQ(dialog->state().state(), DesktopQrState::loading);
  snapshot("account_qr_loading");
  ASSERT_EQ(client.creations.size(), 1u);
  client.creations.back().complete(user_data::LoginChannel{.channelId = "k3Jd82mQ", .claimKey = "c", .nonce = "5f0c9a"});
  settle();
  EXPECT_EQ(dialog->qrCode()->text(), "orvanelogin:k3Jd82mQ:5f0c9a");
  EXPECT_EQ(dialog->statusLine()->text(), QStringLiteral("Waiting for your other device…"));
  ASSERT_NE(dialog->usePasswordButton(), nullptr);
  snapshot("account_qr_waiting");
  // The password way out runs; nobody signed in there, so the dialog stays.
  QTest::mouseClick(dialog->usePasswordButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(passwordRuns, 1);
  EXPECT_TRUE(dialog->state().isOpen());

  platform::runDetached(dialog->state().pollTick());
  client.polls.back().complete(user_data::LoginChannelStatus{.status = "scanned", .nonce = "77aa"});
  settle();
  EXPECT_EQ(dialog->statusLine()->text(), QStringLiteral("Scanned — hold your phone steady…"));
  EXPECT_EQ(dialog->qrCode()->text(), "orvanelogin:k3Jd82mQ:77aa");
  snapshot("account_qr_confirming");

  platform::runDetached(dialog->state().rotationTick());
  client.rotations.back().complete(user_data::LoginChannelRotation{.status = "expired"});
  settle();
  EXPECT_EQ(dialog->message()->text(), QStringLiteral("This code expired."));
  EXPECT_TRUE(dialog->refreshButton()->isVisible());
  snapshot("account_qr_expired");

  QTest::mouseClick(dialog->refreshButton(), Qt::LeftButton);
  settle();
  ASSERT_EQ(client.creations.size(), 2u);
  client.creations.back().completeError(std::make_exception_ptr(std::runtime_error("offline")));
  settle();
  EXPECT_EQ(dialog->message()->text(),
            QStringLiteral("Couldn't start login. Check your connection and try again."));
  snapshot("account_qr_error");
}

TEST_F(AccountFormsTest, ClosingTheQrDialogWhileAPollWaitsStopsEverything) {
  user_data::testing::ScriptedChannelClient client;
  auto* dialog = open(new DesktopQrLoginDialog(client, account));
  client.creations.back().complete(user_data::LoginChannel{.channelId = "ch", .claimKey = "c", .nonce = "n"});
  settle();
  EXPECT_EQ(dialog->usePasswordButton(), nullptr);
  auto state = dialog->state().shared_from_this();
  platform::runDetached(state->pollTick());
  root->navigator().pop();
  settle();
  EXPECT_FALSE(state->isOpen());
  EXPECT_FALSE(state->pollTimer().isActive());
  EXPECT_FALSE(state->rotationTimer().isActive());
  client.polls.back().complete(user_data::LoginChannelStatus{.status = "approved"});
  settle();
  EXPECT_EQ(state->state(), DesktopQrState::waiting);
}

TEST_F(AccountFormsTest, AFieldOfSpacesIsRequiredUnlessItBringsItsOwnValidator) {
  auto* page = new QWidget;
  root->navigator().push(std::make_unique<platform::ui::PageRoute>(page));
  settle();
  auto* field = new user_data::FormTextField("E-mail", false, nullptr, page);
  field->show();
  settle();
  field->setText("   ");
  EXPECT_FALSE(field->validate());
  EXPECT_EQ(field->error(), "Required");
  std::optional<QString> seen;
  field->setValidator([&](const QString& trimmed) -> std::optional<QString> {
    seen = trimmed;
    return std::nullopt;
  });
  EXPECT_TRUE(field->validate()) << "its own validator answers";
  EXPECT_EQ(seen, QString()) << "given the trimmed text";
  field->setText(" ann ");
  EXPECT_TRUE(field->validate());
  EXPECT_EQ(seen, "ann");
}

TEST_F(AccountFormsTest, TheFormsAreReachableByTheirRouteNames) {
  for (const char* name : {"account.sign_in", "account.register", "account.qr_login"}) {
    EXPECT_TRUE(root->navigator().routeRegistry().contains(name)) << name;
  }
  platform::runDetached(root->navigator().pushNamed("account.sign_in"));
  settle();
  EXPECT_NE(root->findChild<SignInForm*>(), nullptr);
  snapshot("account_sign_in_page");
  // The QR sign-in of the application's account service, which has no
  // backend here: the channel cannot be opened.
  platform::runDetached(root->navigator().pushNamed("account.qr_login"));
  settle();
  auto* dialog = root->findChild<DesktopQrLoginDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(runLoopUntil([&] { return dialog->state().state() == DesktopQrState::error; }, std::chrono::seconds(30)));
  settle();
  snapshot("account_qr_login_page_without_backend");
  // A page that shows a form in its own column asks for the bare form.
  for (const char* name : {"account.sign_in", "account.register"}) {
    auto route = root->navigator().routeRegistry().create(name, nlohmann::json{{"embedded", true}});
    QWidget* form = route->page();
    EXPECT_TRUE(qobject_cast<SignInForm*>(form) != nullptr || qobject_cast<RegistrationForm*>(form) != nullptr)
        << name;
  }
}

}  // namespace
}  // namespace orvane::user_data
