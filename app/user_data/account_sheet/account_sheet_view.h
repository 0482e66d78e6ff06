#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <string_view>

#include "user_data/account_sheet/password_reset_target.h"

namespace orvane::user_data {

// What the account actions need of the view that runs them (the account
// page): the busy flags they set while a request runs, the texts, the
// messages and the deletion's confirmation. The actions keep
// the view alive while they await and ask isShown() afterwards, so that a
// result that comes back after the view closed changes nothing.
class AccountActionView {
 public:
  virtual ~AccountActionView() = default;

  // The account's flags: sign-out and delete; the email preferences.
  bool accountBusy = false;
  bool preferencesBusy = false;

  virtual bool isShown() const = 0;
  // A message of the application's catalogue.
  virtual std::string message(std::string_view key) const = 0;
  // A transient message where the user is.
  virtual void showMessage(std::string text) = 0;
  // The busy flags or the user changed: show them.
  virtual void refresh() = 0;
  // The typed-"DELETE" dialog: true once confirmed.
  virtual QCoro::Task<bool> confirmAccountDeletion() = 0;
};

// A field sheet of the account page with one text field (password reset, change email,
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
