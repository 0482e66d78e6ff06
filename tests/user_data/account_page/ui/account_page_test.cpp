/*
 * Takes the account page through its signed-out and signed-in panels, its sheets and its deletion
 * dialog, over a backend that records calls instead of sending them. A test steers that backend
 * through shared fields: user is the session, gate holds requests back until it is completed,
 * failures makes a named call throw, and calls lists what was asked in order. Changing user is not
 * enough for an open page; notify() has to follow. Helpers click and then settle, so ungated
 * requests have answered before the next check.
 */
#include "user_data/account_page/ui/account_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLayout>
#include <QScrollArea>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"
#include "root/startup/register_routes.h"
#include "support/scoped_port_fill.h"
#include "user_data/account_page/ports.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/ui/registration_form.h"
#include "user_data/account/ui/sign_in_form.h"
#include "user_data/account_page/ui/account_controls.h"
#include "user_data/account_page/ui/account_field_sheet.h"
#include "user_data/account_page/ui/account_text_field.h"
#include "user_data/account_page/ui/auth_mode_switch.h"
#include "user_data/account_page/ui/email_preferences_controls.h"
#include "user_data/account_page/ui/password_reset_sheet.h"
#include "user_data/account_sheet/recording_account_sheet.h"
#include "user_data/account/account_registration.h"

namespace orvane::user_data {
namespace {

using user_data::AccountFieldSheet;
using user_data::AccountPage;
using user_data::CloudUser;
using Strings = std::vector<std::string>;

// A form page as the forms' routes give it: one field named after it.
QWidget* fakeForm(const char* name) {
  // A line edit can hold typed text, so a test can tell a kept form from a new one. The object
  // name is what findChild() looks for, and the route built around the widget takes it over.
  auto* form = new QLineEdit;
  form->setObjectName(QString::fromLatin1(name));
  return form;
}

// The account page in the root view with the English catalogues, over a
// recording account.
class AccountPageTest : public ::testing::Test {
 protected:
  // Unlike a bare root view, this one also gets the application's routes, because some tests open
  // the page or the reset sheet by name. They are registered before the first push.
  void SetUp() override {
    root::installL10nPorts();
    user_data::registerAccount();
    root = std::make_unique<root::AppRoot>();
    root->resize(460, 900);
    provideRootLocalization(root.get());
    root::registerRoutes(root->navigator().routeRegistry());
    root->show();
    root->navigator().push(std::make_unique<platform::ui::PageRoute>(new QWidget));
    settle();
  }
  // The page uses the backend, which is a member, so the root view is destroyed here while the
  // backend still exists. Settling then carries out the deferred deletions.
  void TearDown() override {
    root.reset();
    settle();
  }
  // Moves time past every transition; a busy button's spinner keeps turning,
  // so time is moved rather than settled.
  void settle() {
    // Four rounds of 400 ms make 1.6 s of animation time. Work queued by one round runs in the
    // next, and deferred deletions are sent explicitly so that closed widgets are really gone for
    // findChild().
    for (int i = 0; i < 4; ++i) {
      clock.advance(std::chrono::milliseconds(400));
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  void registerForms() {
    auto& routes = root->navigator().routeRegistry();
    routes.add(user_data::kSignInRouteName, [](const nlohmann::json& arguments) {
      // The page must ask for the embedded variant of the sign-in form. A missing argument reads
      // as false and fails the check.
      EXPECT_EQ(arguments.value("embedded", false), true);
      return std::make_unique<platform::ui::PageRoute>(fakeForm("signInForm"));
    });
    routes.add(user_data::kRegisterRouteName, [](const nlohmann::json&) {
      return std::make_unique<platform::ui::PageRoute>(fakeForm("registerForm"));
    });
  }
  AccountPage* open() {
    auto* page = new AccountPage(backend);
    platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(page)));
    settle();
    return page;
  }
  // Sets the session without telling anyone: before open() that is enough, afterwards
  // backend.notify() must follow. News on and German are the values from which the preference
  // tests start. Passing nullopt gives a user without an email.
  void signIn(std::optional<std::string> email = "ann@example.org") {
    backend.signOutEndsSession = true;
    backend.user = CloudUser{.objectId = "u1", .username = "ann_lee", .email = std::move(email),
                             .sessionToken = "r:1", .receiveAppNews = true, .preferredLanguage = "de"};
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // Whether a transient message (snack bar, toast or notice) shows `text`.
  bool messageShown(const QString& text) {
    // A message need not be a child of the root view, so the widgets of the whole application are
    // searched.
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* label = qobject_cast<QLabel*>(widget);
      if (label != nullptr && label->isVisible() && label->text() == text) return true;
    }
    return false;
  }
  // Settles first, so it can be called right after a sheet was asked for or closed. Hidden sheets
  // count as closed.
  AccountFieldSheet* openSheet() {
    settle();
    auto* sheet = root->findChild<AccountFieldSheet*>();
    return sheet != nullptr && sheet->isVisible() ? sheet : nullptr;
  }
  // Finds a button by its visible text. It may return null, which click() reports as a failure.
  QPushButton* dialogButton(const QString& text) {
    for (auto* button : root->findChildren<QPushButton*>()) {
      if (button->text() == text && button->isVisible()) return button;
    }
    return nullptr;
  }
  // A null widget ends this helper but not the calling test, since a fatal assertion returns from
  // its own function only. After the click it settles, so the result can be checked at once.
  void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
    settle();
  }

  // The clock is declared first and so outlives the root view, whose animations it drives.
  platform::ui::ManualAnimationClock clock;
  user_data::testing::RecordingSheetBackend backend;
  std::unique_ptr<root::AppRoot> root;
};

TEST_F(AccountPageTest, SignedOutItOffersSignInFirstAndRegisterOnTheOtherSegment) {
  registerForms();
  AccountPage* page = open();
  EXPECT_EQ(backend.restores, 1) << "a page opened before the session was read reads it";
  ASSERT_NE(page->modeSwitch(), nullptr);
  EXPECT_TRUE(page->modeSwitch()->signInSegment()->isChecked());
  EXPECT_EQ(page->description()->text(),
            QStringLiteral("Sign in with your Orvane account to sync plans and markers."));
  // The text typed here serves as a mark: if the same form came back after switching to and fro,
  // it would still hold it.
  auto* signInForm = page->formSlot()->findChild<QLineEdit*>(QStringLiteral("signInForm"));
  ASSERT_NE(signInForm, nullptr);
  signInForm->setText(QStringLiteral("typed"));
  snapshot("account_page_signed_out");

  click(page->modeSwitch()->registerSegment());
  EXPECT_TRUE(page->registerMode());
  EXPECT_TRUE(page->modeSwitch()->registerSegment()->isChecked());
  EXPECT_EQ(page->description()->text(),
            QStringLiteral("Create a Orvane account with a username, email, and password."));
  // The old form has left the slot altogether and is not merely hidden behind the new one.
  EXPECT_EQ(page->formSlot()->findChild<QLineEdit*>(QStringLiteral("signInForm")), nullptr);
  EXPECT_NE(page->formSlot()->findChild<QLineEdit*>(QStringLiteral("registerForm")), nullptr);

  click(page->modeSwitch()->signInSegment());
  signInForm = page->formSlot()->findChild<QLineEdit*>(QStringLiteral("signInForm"));
  ASSERT_NE(signInForm, nullptr);
  EXPECT_TRUE(signInForm->text().isEmpty()) << "the form is made afresh";
}

// The page's frame: its title, then one scrolling column at most 640 wide
// with 18 px at the sides, 10 above and 28 below, whichever panel it holds.
TEST_F(AccountPageTest, TheFrameIsOneScrollingColumnAtMost640WideWithItsPadding) {
  registerForms();
  root->resize(1200, 800);
  AccountPage* page = open();
  // Two passes over the same page: the first sees it signed out, and the sign-in at the end of
  // that pass prepares the second. The sign-in after the second pass changes nothing that is still
  // checked.
  for (const bool signedIn : {false, true}) {
    SCOPED_TRACE(signedIn ? "signed in" : "signed out");
    // Looked up anew in each pass, because a pointer from the signed-out panel might not survive
    // the change.
    auto* column = page->findChild<QWidget*>(QStringLiteral("accountColumn"));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->maximumWidth(), 640);
    EXPECT_LE(column->width(), 640);
    EXPECT_EQ(column->layout()->contentsMargins(), QMargins(18, 10, 18, 28));
    // Climbs from the column towards the page until a scroll area turns up. The loop also ends at
    // the top of the tree, where null makes the assertion fail.
    QWidget* scroll = column->parentWidget();
    while (scroll != nullptr && qobject_cast<QScrollArea*>(scroll) == nullptr) scroll = scroll->parentWidget();
    ASSERT_NE(scroll, nullptr) << "the column scrolls";
    EXPECT_TRUE(page->isAncestorOf(scroll));
    EXPECT_GT(page->width(), 640) << "the column is narrower than a wide page";
    // Exactly one of the two panels stands at a time, so the two checks are opposites.
    EXPECT_EQ(page->profileCard() != nullptr, signedIn);
    EXPECT_EQ(page->modeSwitch() != nullptr, !signedIn);
    snapshot(signedIn ? "account_page_frame_signed_in" : "account_page_frame_signed_out");
    signIn();
    backend.notify();
    settle();
  }
}

TEST_F(AccountPageTest, SignedInItShowsTheProfileAndFollowsTheSession) {
  signIn();
  AccountPage* page = open();
  ASSERT_NE(page->profileCard(), nullptr);
  // Opening the page with a session starts the sync once.
  EXPECT_EQ(backend.syncStarts, 1);
  EXPECT_EQ(page->usernameLabel()->text(), QStringLiteral("ann_lee"));
  EXPECT_TRUE(page->emailLabel()->isVisible());
  EXPECT_TRUE(page->emailPreferences()->newsBox()->isChecked());
  QComboBox* languages = page->emailPreferences()->languagePicker();
  EXPECT_EQ(languages->count(), 22);
  // An entry carries the language tag as its data and the language's own name as its text. Code
  // should compare tags, as the texts are for display.
  EXPECT_EQ(languages->currentData().toString(), QStringLiteral("de"));
  EXPECT_EQ(languages->currentText(), QStringLiteral("Deutsch"));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(page->menuRow(i)->isEnabled());
  snapshot("account_page_signed_in");

  // The backend ended the session: the page follows without a word.
  backend.user.reset();
  // Without this call the page would keep showing the user that has just been removed.
  backend.notify();
  settle();
  EXPECT_EQ(page->profileCard(), nullptr);
  ASSERT_NE(page->modeSwitch(), nullptr);
  EXPECT_FALSE(messageShown(QStringLiteral("Signed out.")));

  // The same open page goes back to the profile, this time with a user whose email is missing.
  signIn(std::nullopt);
  backend.notify();
  settle();
  ASSERT_NE(page->profileCard(), nullptr);
  EXPECT_FALSE(page->emailLabel()->isVisible()) << "no email, no email line";
  snapshot("account_page_signed_in_no_email");
}

TEST_F(AccountPageTest, TheSyncCardShowsTheBackedUpKeysAsTheirCountChanges) {
  signIn();
  // The text "(no row)" tells a missing row from a row that shows the dash for an unknown count.
  const auto keysShown = [](AccountPage* page) {
    auto* value = page->findChild<QLabel*>(QStringLiteral("account_sync_credentials"));
    return value != nullptr ? value->text() : QStringLiteral("(no row)");
  };
  {
    // Without the keys' store the count is not available.
    orvane::testing::ScopedPortFill none(accountPageCredentialsPort, [](AccountPageCredentialsPort&) {});
    EXPECT_EQ(keysShown(open()), QStringLiteral("–"));
    root->navigator().pop();
    settle();
  }
  platform::ValueNotifier<int> keys{2};
  orvane::testing::ScopedPortFill filled(accountPageCredentialsPort, [&keys](AccountPageCredentialsPort& port) {
    port.syncedKeyCount = [&keys] { return &keys; };
  });
  AccountPage* page = open();
  EXPECT_EQ(keysShown(page), QStringLiteral("2"));
  // No backend notification follows, so the new count can only arrive through the notifier that
  // the port handed out.
  keys.setValue(5);
  settle();
  EXPECT_EQ(keysShown(page), QStringLiteral("5"));
  snapshot("account_page_sync_card_keys");
}

TEST_F(AccountPageTest, AnUnsupportedStoredLanguageShowsTheDeviceDefault) {
  signIn();
  backend.user->preferredLanguage = "nl";
  AccountPage* page = open();
  // The expected tag is asked from the page's own configuration with no stored language, so the
  // test does not depend on the locale of the machine it runs on.
  const std::string expected = page->config().resolveEmailLanguage(std::nullopt);
  EXPECT_NE(expected, "nl");
  EXPECT_EQ(page->emailPreferences()->languagePicker()->currentData().toString().toStdString(), expected);
}

TEST_F(AccountPageTest, PreferenceChangesAreSavedOneAtATimeAndShownOnlyOnceAccepted) {
  signIn();
  AccountPage* page = open();
  // From here on a request stays open until the gate is completed, which gives the test time to
  // look at the state in between.
  backend.gate = std::make_shared<platform::Completer<void>>();
  click(page->emailPreferences()->newsRow());
  // Both preferences go out together. Changing the news alone still sends "de", so the language is
  // not lost.
  EXPECT_EQ(backend.calls, Strings{"updateAccountPreferences de no-news"});
  EXPECT_TRUE(page->emailPreferences()->newsBox()->isChecked()) << "not before the backend accepted it";
  EXPECT_FALSE(page->emailPreferences()->newsBox()->isEnabled());
  click(page->emailPreferences()->newsBox());
  EXPECT_EQ(backend.calls.size(), 1u) << "a change while one is saved is ignored";

  backend.gate->complete();
  // The gate is removed after completing it, so the following request is not tied to it.
  backend.gate.reset();
  settle();
  EXPECT_FALSE(page->emailPreferences()->newsBox()->isChecked());
  EXPECT_TRUE(page->emailPreferences()->newsBox()->isEnabled());

  QComboBox* languages = page->emailPreferences()->languagePicker();
  const int french = languages->findData(QStringLiteral("fr"));
  ASSERT_GE(french, 0);
  // Failures are filed under the name of the call and thrown when that call is made.
  backend.failures["updateAccountPreferences"] =
      std::make_exception_ptr(user_data::CloudRequestException("Preference refused."));
  // Qt emits activated for a choice made by the user and not for an index set by code, so the
  // signal is sent by hand.
  emit languages->activated(french);
  settle();
  EXPECT_EQ(backend.calls.back(), "updateAccountPreferences fr no-news");
  // The refused call was recorded with "fr", yet the picker stands on "de" again, the value the
  // backend still holds.
  EXPECT_EQ(languages->currentData().toString(), QStringLiteral("de")) << "a refused change is not shown";
  EXPECT_TRUE(messageShown(QStringLiteral("Preference refused.")));
  EXPECT_TRUE(languages->isEnabled());
}

TEST_F(AccountPageTest, SigningOutDisablesTheRowsUntilItEnds) {
  signIn();
  AccountPage* page = open();
  backend.gate = std::make_shared<platform::Completer<void>>();
  click(page->menuRow(2));
  EXPECT_EQ(backend.calls, Strings{"signOut"});
  // The four rows are tried in turn, the sign-out row included, so neither a second sign-out nor a
  // sheet may come of it.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(page->menuRow(i)->isEnabled()) << i;
    QTest::mouseClick(page->menuRow(i), Qt::LeftButton);
  }
  settle();
  EXPECT_EQ(backend.calls, Strings{"signOut"}) << "busy rows ignore taps";
  EXPECT_EQ(root->findChild<AccountFieldSheet*>(), nullptr);

  backend.gate->complete();
  backend.gate.reset();
  settle();
  // The panel changes and the message appears only once the held request has been let through.
  EXPECT_NE(page->modeSwitch(), nullptr);
  EXPECT_TRUE(messageShown(QStringLiteral("Signed out.")));
}

TEST_F(AccountPageTest, TheUsernameSheetChecksTheLengthBeforeSending) {
  signIn();
  AccountPage* page = open();
  click(page->menuRow(0));
  AccountFieldSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->field()->text(), QStringLiteral("ann_lee"));
  // Six characters are typed, but three remain after trimming, which is below the minimum of four.
  // Counting the raw text would let this name through.
  sheet->field()->setText(QStringLiteral(" abc  "));
  click(sheet->actionButton());
  EXPECT_TRUE(backend.calls.empty());
  EXPECT_EQ(sheet->errorLabel()->text(), QStringLiteral("Use at least 4 characters for the username."));
  snapshot("account_page_username_sheet_error");

  backend.failures["updateUsername"] =
      std::make_exception_ptr(user_data::CloudRequestException("Account already exists for this username."));
  sheet->field()->setText(QStringLiteral(" Bob_Ray "));
  // Enter takes the same path as the button. The name is sent as "Bob_Ray": the page trims it but
  // leaves the capitals to the backend.
  QTest::keyClick(sheet->field()->input(), Qt::Key_Return);
  settle();
  EXPECT_EQ(backend.calls, Strings{"updateUsername Bob_Ray"});
  EXPECT_EQ(sheet->errorLabel()->text(), QStringLiteral("Account already exists for this username."));
  // After a refusal the sheet stays open with its text and a free button, so the next click sends
  // the same name again.
  EXPECT_FALSE(sheet->actionButton()->busy());

  backend.failures.clear();
  click(sheet->actionButton());
  EXPECT_EQ(openSheet(), nullptr) << "a saved name closes the sheet";
  EXPECT_TRUE(messageShown(QStringLiteral("Username updated.")));
  EXPECT_EQ(page->usernameLabel()->text(), QStringLiteral("Bob_Ray"));
}

TEST_F(AccountPageTest, TheEmailSheetOnlyChecksForTheAtSign) {
  signIn();
  AccountPage* page = open();
  click(page->menuRow(1));
  AccountFieldSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->field()->text(), QStringLiteral("ann@example.org"));
  // Blanks alone count as empty: nothing is sent and no message appears, unlike the text without
  // an at sign further down.
  sheet->field()->setText(QStringLiteral("   "));
  click(sheet->actionButton());
  EXPECT_TRUE(backend.calls.empty());
  EXPECT_FALSE(sheet->errorLabel()->isVisible()) << "an empty field does nothing";

  sheet->field()->setText(QStringLiteral("ann.example.org"));
  click(sheet->actionButton());
  EXPECT_TRUE(backend.calls.empty());
  EXPECT_EQ(sheet->errorLabel()->text(), QStringLiteral("Enter a valid email."));
  snapshot("account_page_email_sheet_error");

  // "ann@x" has no dot after the at sign and still passes, trimmed of its blanks.
  sheet->field()->setText(QStringLiteral(" ann@x "));
  click(sheet->actionButton());
  EXPECT_EQ(backend.calls, Strings{"updateEmail ann@x"}) << "the backend judges the rest";
  EXPECT_EQ(openSheet(), nullptr);
  EXPECT_TRUE(messageShown(QStringLiteral("Email updated. Check your inbox to verify it.")));
}

TEST_F(AccountPageTest, ASheetClosedWhileItsRequestRunsDropsTheAnswer) {
  signIn();
  AccountPage* page = open();
  click(page->menuRow(1));
  AccountFieldSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  // The gate keeps the request open, so that the sheet can be closed between sending and answer.
  backend.gate = std::make_shared<platform::Completer<void>>();
  sheet->field()->setText(QStringLiteral("bob@example.org"));
  click(sheet->actionButton());
  EXPECT_TRUE(sheet->actionButton()->busy());
  click(sheet->findChild<QAbstractButton*>(QStringLiteral("accountSheetClose")));
  EXPECT_EQ(openSheet(), nullptr);
  // The answer arrives after its sheet has gone. An answer that still closed "the top route" would
  // now take away the account page itself.
  backend.gate->complete();
  backend.gate.reset();
  settle();
  EXPECT_FALSE(messageShown(QStringLiteral("Email updated. Check your inbox to verify it.")));
  EXPECT_EQ(root->navigator().currentRoute()->page(), page) << "the answer closes nothing else";
}

TEST_F(AccountPageTest, DeletionNeedsTheTypedWordAndReportsTheOutcome) {
  signIn();
  AccountPage* page = open();
  click(page->menuRow(3));
  // A tap beside the dialog leaves it open.
  QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, QPoint(8, 880));
  settle();
  QPushButton* remove = dialogButton(QStringLiteral("Delete account"));
  ASSERT_NE(remove, nullptr);
  EXPECT_FALSE(remove->isEnabled());
  auto* word = root->findChild<QLineEdit*>(QStringLiteral("deleteConfirmation"));
  ASSERT_NE(word, nullptr);
  EXPECT_TRUE(word->hasFocus());
  // Typed keys are turned into capitals, so the user need not hold Shift.
  QTest::keyClicks(word, QStringLiteral("delete"));
  EXPECT_EQ(word->text(), QStringLiteral("DELETE")) << "typed in capitals";
  EXPECT_TRUE(remove->isEnabled());
  // Setting the text from code skips that conversion, so the comparison sees small letters and
  // must refuse them. Blanks around the capital word are allowed.
  word->setText(QStringLiteral("delete"));
  EXPECT_FALSE(remove->isEnabled());
  word->setText(QStringLiteral(" DELETE "));
  EXPECT_TRUE(remove->isEnabled());
  snapshot("account_page_delete_dialog");

  // Only the second of the two calls fails. The identity is revoked first, then the deletion is
  // tried, and no sign-out follows a failed deletion, so the profile stays and the user can try
  // again.
  backend.failures["orvaneDeleteAccount"] =
      std::make_exception_ptr(user_data::CloudRequestException("Server error.", 1));
  click(remove);
  EXPECT_EQ(backend.calls, (Strings{"orvaneIdentityRevoke", "orvaneDeleteAccount"}));
  EXPECT_TRUE(messageShown(QStringLiteral("Couldn't delete your account. Please try again or contact support.")));
  ASSERT_NE(page->profileCard(), nullptr);
  EXPECT_TRUE(page->menuRow(3)->isEnabled());
  snapshot("account_page_delete_failed");

  backend.failures.clear();
  // Emptied so that the lists compared below start from nothing.
  backend.calls.clear();
  click(page->menuRow(3));
  click(dialogButton(QStringLiteral("Cancel")));
  EXPECT_TRUE(backend.calls.empty()) << "cancel sends nothing";

  click(page->menuRow(3));
  root->findChild<QLineEdit*>(QStringLiteral("deleteConfirmation"))->setText(QStringLiteral("DELETE"));
  click(dialogButton(QStringLiteral("Delete account")));
  // The sign-out comes last, once the deletion has gone through. Signing out earlier would leave
  // no session for the deletion to use.
  EXPECT_EQ(backend.calls, (Strings{"orvaneIdentityRevoke", "orvaneDeleteAccount", "signOut"}));
  EXPECT_TRUE(messageShown(QStringLiteral("Your account has been deleted.")));
  EXPECT_NE(page->modeSwitch(), nullptr);
}

TEST_F(AccountPageTest, ThePasswordResetSheetNamesTheAccountOrClosesWithTheSentMessage) {
  // The target decides how the sheet ends: with one, it stays and names the account; without one,
  // it closes and leaves a message.
  backend.resetTarget = user_data::PasswordResetTarget{"ann_lee", "ann@example.org"};
  AccountPage* page = open();
  platform::runDetached(user_data::openPasswordResetSheet(page, backend));
  AccountFieldSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  click(sheet->actionButton());
  EXPECT_TRUE(backend.calls.empty()) << "an empty identifier sends nothing";

  backend.failures["requestPasswordReset"] =
      std::make_exception_ptr(user_data::CloudRequestException("No account with this username or email."));
  sheet->field()->setText(QStringLiteral(" nobody "));
  click(sheet->actionButton());
  // The identifier is sent trimmed, together with the language for the email, here "en".
  EXPECT_EQ(backend.calls, Strings{"requestPasswordReset nobody en"});
  EXPECT_EQ(sheet->errorLabel()->text(), QStringLiteral("No account with this username or email."));
  snapshot("account_page_reset_error");

  backend.failures.clear();
  sheet->field()->setText(QStringLiteral("Ann@Example.org"));
  click(sheet->actionButton());
  ASSERT_TRUE(sheet->sentView()->isVisible());
  bool named = false;
  for (QLabel* label : sheet->sentView()->findChildren<QLabel*>()) {
    named = named || label->text() == QStringLiteral("Reset link sent to ann@example.org for the account ann_lee.");
  }
  EXPECT_TRUE(named);
  snapshot("account_page_reset_sent");
  click(sheet->doneButton());
  EXPECT_EQ(openSheet(), nullptr);

  // Second ending: the backend names no account, so there is nothing to show in the sheet and it
  // closes by itself.
  backend.resetTarget.reset();
  platform::runDetached(user_data::openPasswordResetSheet(page, backend));
  sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->field()->text().isEmpty()) << "each opening starts afresh";
  sheet->field()->setText(QStringLiteral("ann_lee"));
  click(sheet->actionButton());
  EXPECT_EQ(openSheet(), nullptr);
  EXPECT_TRUE(messageShown(QStringLiteral("Password reset email sent.")));
}

TEST_F(AccountPageTest, ThePasswordResetSheetOpensByItsRouteName) {
  // No account page is open beneath, so the route must be able to build the sheet on its own.
  platform::runDetached(root->navigator().pushNamed(user_data::kPasswordResetSheetRouteName));
  AccountFieldSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->actionButton()->text(), QStringLiteral("Send reset email"));
}

TEST_F(AccountPageTest, SignedOutTheExtraSectionHoldsOnlyTheIdentitiesAndTheNestedPageHasNone) {
  registerForms();
  AccountPage* page = open();
  ASSERT_NE(page->extraSection(), nullptr);
  EXPECT_NE(page->extraSection()->findChild<QWidget*>(QStringLiteral("linkedIdentities")), nullptr);
  EXPECT_EQ(page->extraSection()->findChild<QWidget*>(QStringLiteral("accountSetupCard")), nullptr)
      << "no profile while signed out";

  // The page a view of the section opens does not nest the section again.
  platform::runDetached(root->navigator().push(buildAccountPageRoute(backend)));
  settle();
  auto* nested = dynamic_cast<AccountPage*>(root->navigator().currentRoute()->page());
  ASSERT_NE(nested, nullptr);
  // The form slot shows that the nested page was really built, so the missing section below is not
  // just an empty page.
  ASSERT_NE(nested->formSlot(), nullptr);
  EXPECT_EQ(nested->extraSection(), nullptr);
  EXPECT_EQ(nested->findChild<QWidget*>(QStringLiteral("linkedIdentities")), nullptr);
  EXPECT_FALSE(nested->config().extraSection);
  snapshot("account_page_nested");
}

TEST_F(AccountPageTest, TheLanguagesAreTheApplicationLocalesByTheirOwnNames) {
  AccountPage* page = open();
  const AccountPageConfig& config = page->config();
  Strings tags;
  for (const EmailLanguage& language : config.emailLanguages) tags.push_back(language.tag);
  // The whole list is compared, order included, because the default for an unsupported device
  // language is taken from its head.
  EXPECT_EQ(tags, (Strings{"ar", "cs", "de", "el", "en", "es", "fr", "he", "hu", "it", "ja", "ko", "nb", "pl", "pt",
                           "ru", "sk", "sv", "th", "tr", "zh", "zh_Hant"}))
      << "Chinese twice: simplified and traditional";
  EXPECT_EQ(config.languageName("zh"), QStringLiteral("简体中文"));
  EXPECT_EQ(config.languageName("zh_Hant"), QStringLiteral("繁體中文"));
  // A legacy code or a regional form finds its language's entry.
  EXPECT_EQ(config.languageName("iw"), config.languageName("he"));
  // The regional tag "de_AT" is not in the list and falls back to its language. A tag with no
  // match at all, such as "xx", is returned unchanged, so a name is still shown.
  EXPECT_EQ(config.languageName("de_AT"), QStringLiteral("Deutsch"));
  EXPECT_EQ(config.languageName("xx"), QStringLiteral("xx"));
}

TEST_F(AccountPageTest, ThePageOpensByItsRouteName) {
  platform::runDetached(root->navigator().pushNamed(user_data::kAccountPageRouteName));
  settle();
  const platform::ui::Route* shown = root->navigator().currentRoute();
  ASSERT_NE(shown, nullptr);
  // The cast checks the kind of page, as another page under the same name would also give a
  // current route.
  EXPECT_NE(dynamic_cast<AccountPage*>(shown->page()), nullptr);
  // The account page is the one account screen: the name of the sheet it replaced is not offered any more.
  EXPECT_FALSE(root->navigator().routeRegistry().contains("user_data.account"));
}

}  // namespace
}  // namespace orvane::user_data
