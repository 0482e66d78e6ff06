#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "user_data/account/cloud_user.h"
#include "user_data/account_sheet/account_sheet_backend.h"
#include "user_data/account_sheet/account_sheet_view.h"

namespace orvane::user_data {

// What the account page runs when its controls are used. Each action sets
// its view's or dialog's busy flag while its request runs, shows the outcome
// as a message or as the dialog's error, and stops without touching anything
// once the view or dialog that started it has gone.

// The text of a failed account request, worded for the user: the backend's
// message when it has one, else the text of its kind (no account service set
// up, no connection, or the generic failure); the detail goes to the log.
std::string accountErrorText(const AccountActionView& view, const std::exception_ptr& error);

// The language the reset email is written in: the signed-in user's email
// language when set, else `localeTag` (the dialog's locale).
std::string emailLanguageForReset(const std::optional<CloudUser>& user, const std::string& localeTag);

// The reset dialog's send button: requests the reset link for the trimmed
// identifier. A named account switches the dialog to its sent view (and is
// kept as the last reset target); otherwise the dialog closes with
// "account_password_reset_sent".
QCoro::Task<> submitPasswordReset(std::shared_ptr<AccountFieldDialog> dialog, std::shared_ptr<AccountActionView> view,
                                  AccountSheetBackend& backend, std::string localeTag);

// The Change email and Change username dialogs' save buttons.
QCoro::Task<> submitEmailChange(std::shared_ptr<AccountFieldDialog> dialog, std::shared_ptr<AccountActionView> view,
                                AccountSheetBackend& backend);
QCoro::Task<> submitUsernameChange(std::shared_ptr<AccountFieldDialog> dialog,
                                   std::shared_ptr<AccountActionView> view, AccountSheetBackend& backend);

// The email-language picker and the news switch: saves both values; a
// failure is shown, a success only shows in the updated user.
QCoro::Task<> saveAccountPreferences(std::shared_ptr<AccountActionView> view, AccountSheetBackend& backend,
                                     std::string emailLanguage, bool receiveAppNews);

QCoro::Task<> signOutFromSheet(std::shared_ptr<AccountActionView> view, AccountSheetBackend& backend);

// After the typed confirmation: revokes the linked identities (a backend
// without that function is fine), deletes the account, then signs out here,
// and with `signOutOnBackend` also ends the session on the backend (a failure
// of that is only logged).
QCoro::Task<> deleteAccountFromSheet(std::shared_ptr<AccountActionView> view, AccountSheetBackend& backend,
                                     bool signOutOnBackend = false);

}  // namespace orvane::user_data
