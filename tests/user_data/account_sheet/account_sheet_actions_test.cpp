/*
 * Runs the account sheet's actions against a fake view, dialog and backend, then checks what those
 * recorded. The fake backend logs a call before it waits on its gate or throws a queued failure,
 * so a refused request still appears in the call list. The fake view returns text keys unchanged:
 * an "account_..." string means an interface text was chosen, while a plain sentence came from the
 * backend.
 */
#include "user_data/account_sheet/account_sheet_actions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "support/task_runner.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account_sheet/account_sheet_backend.h"
#include "user_data/account_sheet/password_reset_target.h"
#include "user_data/account_sheet/recording_account_sheet.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;
using testing::RecordingFieldDialog;
using testing::RecordingSheetBackend;
using testing::RecordingSheetView;
using Strings = std::vector<std::string>;

// Wraps an error in the form the fake backend's failure map stores and rethrows; without a code,
// the exception carries none.
std::exception_ptr refusal(const std::string& message, std::optional<int> code = std::nullopt) {
  return std::make_exception_ptr(CloudRequestException(message, code));
}

class AccountSheetActionsTest : public ::testing::Test {
 protected:
  // The last reset target lives outside the fixture and survives a test. Left in place, the one
  // stored by the named-target test would break the test that expects none.
  void SetUp() override { lastPasswordResetTarget().reset(); }

  std::shared_ptr<RecordingSheetView> view = std::make_shared<RecordingSheetView>();
  RecordingSheetBackend backend;
};

TEST_F(AccountSheetActionsTest, ErrorTextsPreferTheBackendsMessage) {
  EXPECT_EQ(accountErrorText(*view, refusal("Account already exists for this username.", 202)),
            "Account already exists for this username.");
  EXPECT_EQ(accountErrorText(*view, refusal("")), "account_generic_error");
  EXPECT_EQ(accountErrorText(*view, std::make_exception_ptr(std::logic_error("internal"))), "account_generic_error");
  EXPECT_EQ(accountErrorText(*view, std::make_exception_ptr(platform::HttpError(
                                        platform::HttpErrorKind::timeout, "http://127.0.0.1:9/parse/users", {}, "late"))),
            "account_no_connection")
      << "a network failure is told in the interface language";
  // The code outranks the message here: the exception carries a usable sentence, yet the
  // interface's own text is chosen.
  EXPECT_EQ(accountErrorText(*view, std::make_exception_ptr(CloudRequestException(
                                        "Parse account service is not configured.", CloudErrorCode::serviceNotSetUp))),
            "account_no_service");
}

// Password reset.

TEST_F(AccountSheetActionsTest, TheResetLanguageIsTheUsersEmailLanguageElseTheDialogs) {
  EXPECT_EQ(emailLanguageForReset(std::nullopt, "fr"), "fr");
  // A blank preference counts as none. A filled one is returned as stored, underscore included.
  EXPECT_EQ(emailLanguageForReset(CloudUser{.preferredLanguage = " "}, "fr"), "fr");
  EXPECT_EQ(emailLanguageForReset(CloudUser{.preferredLanguage = "zh_Hant"}, "fr"), "zh_Hant");
}

TEST_F(AccountSheetActionsTest, ANamedResetTargetSwitchesTheDialogAndIsRemembered) {
  backend.resetTarget = PasswordResetTarget{"ann_lee", "ann@example.org"};
  auto dialog = std::make_shared<RecordingFieldDialog>("  Ann_Lee ");
  runTask(submitPasswordReset(dialog, view, backend, "de"));
  EXPECT_EQ(backend.calls, Strings{"requestPasswordReset Ann_Lee de"});
  // A named target goes into the dialog, which stays open, and into the remembered target. Without
  // one, the dialog closes instead.
  EXPECT_EQ(dialog->target, backend.resetTarget);
  EXPECT_EQ(lastPasswordResetTarget(), backend.resetTarget);
  EXPECT_FALSE(dialog->closed);
  EXPECT_FALSE(dialog->busy);
  EXPECT_TRUE(view->messages.empty());
}

TEST_F(AccountSheetActionsTest, AResetWithoutTargetClosesTheDialogWithTheSentMessage) {
  auto dialog = std::make_shared<RecordingFieldDialog>("ann@example.org");
  runTask(submitPasswordReset(dialog, view, backend, "de"));
  EXPECT_TRUE(dialog->closed);
  EXPECT_EQ(view->messages, Strings{"account_password_reset_sent"});
  EXPECT_FALSE(lastPasswordResetTarget());
}

TEST_F(AccountSheetActionsTest, AFailedResetShowsItsErrorInTheDialogUntilTheNextSubmit) {
  // Failures are looked up by the call's first word and stay queued until the map is cleared, as
  // the second submit needs.
  backend.failures["requestPasswordReset"] = refusal("No account with this username or email.", 101);
  auto dialog = std::make_shared<RecordingFieldDialog>("nobody");
  runTask(submitPasswordReset(dialog, view, backend, "de"));
  EXPECT_EQ(dialog->error, "No account with this username or email.");
  EXPECT_FALSE(dialog->busy);

  backend.failures.clear();
  // The gate holds the request open so the running state can be inspected. The task is detached
  // because waiting for its end here would block before the gate is completed.
  backend.gate = std::make_shared<platform::Completer<void>>();
  platform::runDetached(submitPasswordReset(dialog, view, backend, "de"));
  EXPECT_FALSE(dialog->error) << "a new submit clears the error while it runs";
  EXPECT_TRUE(dialog->busy);
  backend.gate->complete();
  // Waiting for the busy flag to fall takes the task past its request before the local dialog and
  // the fixture's backend are destroyed.
  orvane::testing::runLoopUntil([&] { return !dialog->busy; });
}

TEST_F(AccountSheetActionsTest, AnEmptyResetIdentifierSendsNothing) {
  auto dialog = std::make_shared<RecordingFieldDialog>("   ");
  runTask(submitPasswordReset(dialog, view, backend, "de"));
  EXPECT_TRUE(backend.calls.empty());
}

// Profile changes.

TEST_F(AccountSheetActionsTest, TheProfileDialogsCheckLocallyBeforeAnyRequest) {
  // The email flag picks the action. An expected call doubles as the sign of success: only then
  // must the dialog close and a message appear.
  struct Case {
    const char* typed;
    bool email;
    std::optional<std::string> error;
    Strings calls;
  };
  // Blank input is neither an error nor a request. "  abc  " trims to three characters and is too
  // short, while "Ünïç" has four and passes. Inner spaces and capitals survive, so "Ab Cd" is sent
  // unchanged.
  const Case cases[] = {
      {"ann.example.org", true, "account_email_invalid", {}},
      {"   ", true, std::nullopt, {}},
      {" a@b ", true, std::nullopt, {"updateEmail a@b"}},
      {"  abc  ", false, "account_username_too_short", {}},
      {"Ab Cd", false, std::nullopt, {"updateUsername Ab Cd"}},
      {"Ünïç", false, std::nullopt, {"updateUsername Ünïç"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The rows share the view and backend, so their records are emptied; the dialog is made anew
    // because closing it also marks it as not shown.
    backend.calls.clear();
    view->messages.clear();
    auto dialog = std::make_shared<RecordingFieldDialog>(c.typed);
    runTask(c.email ? submitEmailChange(dialog, view, backend) : submitUsernameChange(dialog, view, backend));
    EXPECT_EQ(dialog->error, c.error);
    EXPECT_EQ(backend.calls, c.calls);
    EXPECT_EQ(dialog->closed, !c.calls.empty());
    if (!c.calls.empty()) {
      EXPECT_EQ(view->messages, Strings{c.email ? "account_email_changed" : "account_username_changed"});
    }
  }
}

TEST_F(AccountSheetActionsTest, ARefusedProfileChangeStaysInItsDialog) {
  backend.failures["updateUsername"] = refusal("Account already exists for this username.", 202);
  auto dialog = std::make_shared<RecordingFieldDialog>("taken_name");
  runTask(submitUsernameChange(dialog, view, backend));
  EXPECT_EQ(dialog->error, "Account already exists for this username.");
  EXPECT_FALSE(dialog->closed);
  EXPECT_FALSE(dialog->busy);
  EXPECT_TRUE(view->messages.empty());
}

TEST_F(AccountSheetActionsTest, AccountPreferencesShowOnlyAFailure) {
  runTask(saveAccountPreferences(view, backend, "fr", true));
  EXPECT_EQ(backend.calls, Strings{"updateAccountPreferences fr news"});
  EXPECT_TRUE(view->messages.empty());

  backend.failures["updateAccountPreferences"] = refusal("");
  // The first save left no message, so the single one expected here comes from the refusal.
  runTask(saveAccountPreferences(view, backend, "fr", false));
  EXPECT_EQ(view->messages, Strings{"account_generic_error"});
  EXPECT_FALSE(view->preferencesBusy);
}

// Sign-out and deletion.

TEST_F(AccountSheetActionsTest, SignOutReportsWhenTheSheetIsStillThere) {
  runTask(signOutFromSheet(view, backend));
  EXPECT_EQ(backend.calls, Strings{"signOut"});
  EXPECT_EQ(view->messages, Strings{"account_logout_success"});
  EXPECT_FALSE(view->accountBusy);
}

// Deletion is a fixed sequence: revoke the identities, delete the account, drop the local session.
// The call list shows at which step a queued failure stops it.
TEST_F(AccountSheetActionsTest, DeletionRevokesIdentitiesDeletesAndSignsOutHere) {
  struct Case {
    const char* name;
    std::map<std::string, std::exception_ptr> failures;
    Strings calls;
    std::string message;
  };
  // A missing function, code 141, is tolerated for the revocation but not for the deletion itself.
  // A revocation refused with code 209 stops before the account is deleted. In both refused rows
  // dropSession is absent, so the session here is kept.
  const Case cases[] = {
      {"all answer", {}, {"orvaneIdentityRevoke", "orvaneDeleteAccount", "dropSession"}, "account_delete_success"},
      {"no identity function",
       {{"orvaneIdentityRevoke", refusal("Invalid function: \"orvaneIdentityRevoke\"", 141)}},
       {"orvaneIdentityRevoke", "orvaneDeleteAccount", "dropSession"},
       "account_delete_success"},
      {"revocation refused",
       {{"orvaneIdentityRevoke", refusal("Sign in required.", 209)}},
       {"orvaneIdentityRevoke"},
       "account_delete_error"},
      {"deletion refused",
       {{"orvaneDeleteAccount", refusal("Invalid function: \"orvaneDeleteAccount\"", 141)}},
       {"orvaneIdentityRevoke", "orvaneDeleteAccount"},
       "account_delete_error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend.calls.clear();
    backend.failures = c.failures;
    view->messages.clear();
    runTask(deleteAccountFromSheet(view, backend));
    EXPECT_EQ(backend.calls, c.calls);
    EXPECT_EQ(view->messages, Strings{c.message});
    EXPECT_FALSE(view->accountBusy);
  }
}

TEST_F(AccountSheetActionsTest, AnUnconfirmedDeletionSendsNothing) {
  view->confirmAnswer = false;
  runTask(deleteAccountFromSheet(view, backend));
  view->confirmAnswer = true;
  // The hook runs before the dialog answers yes, so the view is already gone when the answer
  // arrives. The action has to check the view after the wait, not just before it.
  view->whileAsking = [this] { view->shown = false; };
  runTask(deleteAccountFromSheet(view, backend));
  EXPECT_TRUE(backend.calls.empty());
}

}  // namespace
}  // namespace orvane::user_data
