#pragma once

#include <qcoro/qcorotask.h>

#include <QPushButton>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "user_data/account/account_error_text.h"
#include "user_data/account_sheet/password_reset_target.h"

namespace orvane::user_data {

class AccountService;
class FormTextField;

// The route name of the sign-in form for pages that open it by name.
inline constexpr const char* kSignInRouteName = "account.sign_in";

// The texts describeLoginError chooses from.
struct LoginErrorTexts {
  AccountErrorTexts account;
  std::string invalidLogin;  // "account_invalid_login"
  // "account_login_other_account_hint" for a username.
  std::function<std::string(const std::string& username)> otherAccountHint;
};

// The text of a failed sign-in as `identifier`: for wrong credentials (code
// 101) "Incorrect username or password.", followed on a new line by the
// reminder of the account whose password was reset in this run when the
// identifier names another account; any other failure as describeAccountError.
std::string describeLoginError(const std::exception_ptr& error, std::string_view identifier,
                               const std::optional<PasswordResetTarget>& lastReset, const LoginErrorTexts& texts);

// What the sign-in form opens beyond itself.
struct SignInFormHooks {
  // "Forgot password?": the password reset sheet above the form.
  std::function<void(const QWidget* context)> forgotPassword{};
  // "Sign in with a QR code instead": the desktop QR login dialog.
  std::function<void(const QWidget* context)> qrLogin{};
  // The section of other ways to sign in under a divider, built with whether
  // it is enabled; none without it.
  std::function<QWidget*(bool enabled)> extraSection{};
};

// The signed-out account page's sign-in form: username or e-mail and
// password, the reset link, the sign-in button and the QR alternative. The
// identifier starts with the last username (else the current user's). A
// successful sign-in makes the account service notify; the page follows it.
class SignInForm : public QWidget {
  Q_OBJECT

 public:
  SignInForm(AccountService& account, SignInFormHooks hooks, QWidget* parent = nullptr);

  FormTextField* identifierField() const { return identifier_; }
  FormTextField* passwordField() const { return password_; }
  QPushButton* signInButton() const { return signIn_; }
  QPushButton* forgotPasswordButton() const { return forgot_; }
  QPushButton* qrLoginButton() const { return qr_; }
  bool isBusy() const { return busy_; }

  // Validates and signs in; completes when the attempt ended.
  QCoro::Task<> signIn();

 protected:
  bool event(QEvent* event) override;

 private:
  void build();
  void setBusy(bool busy);

  AccountService& account_;
  SignInFormHooks hooks_;
  bool busy_ = false;
  FormTextField* identifier_ = nullptr;
  FormTextField* password_ = nullptr;
  QPushButton* forgot_ = nullptr;
  QPushButton* signIn_ = nullptr;
  QWidget* signInSpinner_ = nullptr;
  QPushButton* qr_ = nullptr;
  QWidget* extra_ = nullptr;
};

}  // namespace orvane::user_data
