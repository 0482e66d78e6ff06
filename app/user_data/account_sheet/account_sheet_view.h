#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "user_data/account_sheet/account_sign_up.h"
#include "user_data/account_sheet/password_reset_target.h"

namespace orvane::user_data {

// What the account sheet's actions need of its views: the busy flags they
// set while a request runs, the texts, the messages and the confirmation
// dialogs. The sheet widget implements it; the actions keep the view alive
// while they await and ask isShown() afterwards, so that a result that comes
// back after the sheet closed changes nothing.
class AccountSheetView {
 public:
  virtual ~AccountSheetView() = default;

  // The sign-up form's busy flag, the account details' flags (sign-out and
  // delete; the preference switches) and the sync section's.
  bool signUpBusy = false;
  bool accountBusy = false;
  bool preferencesBusy = false;
  bool syncBusy = false;

  virtual bool isShown() const = 0;
  // A message of the application's catalogue; a plural one for `count`.
  virtual std::string message(std::string_view key) const = 0;
  virtual std::string pluralMessage(std::string_view key, std::int64_t count) const = 0;
  // A transient message where the user is.
  virtual void showMessage(std::string text) = 0;
  // The busy flags or the user changed: show them.
  virtual void refresh() = 0;

  // The sign-up form: its entries, the email written back (caret at the end,
  // validators not run) and its validators (true when all pass).
  virtual SignUpDetails signUpEntries() const = 0;
  virtual void setSignUpEmail(std::string email) = 0;
  virtual bool validateSignUp() = 0;

  // Confirm Account Details: true only for the confirm button.
  virtual QCoro::Task<bool> confirmSignUpDetails(std::string username, std::string email) = 0;
  // Sync Now: none for cancel, false for Sync Changes, true for Full Sync.
  virtual QCoro::Task<std::optional<bool>> askSyncChoice() = 0;
  // Reset Markers From Server: true for the reset button.
  virtual QCoro::Task<bool> confirmMarkerReset() = 0;
  // The typed-"DELETE" dialog: true once confirmed.
  virtual QCoro::Task<bool> confirmAccountDeletion() = 0;
};

// A dialog of the sheet with one text field (password reset, change email,
// change username): its busy flag and error text, which the actions set.
class AccountFieldDialog {
 public:
  virtual ~AccountFieldDialog() = default;

  bool busy = false;
  std::optional<std::string> error;
  // The password-reset dialog's account once the backend named it.
  std::optional<PasswordResetTarget> target;

  virtual bool isShown() const = 0;
  virtual std::string fieldText() const = 0;
  virtual void close() = 0;
  // The flags, the error or the target changed: show them.
  virtual void refresh() = 0;
};

}  // namespace orvane::user_data
