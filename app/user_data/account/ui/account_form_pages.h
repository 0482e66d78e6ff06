#pragma once

#include <QWidget>

namespace orvane::user_data {

// The sign-in form, the registration form and the QR sign-in as pages of
// their own (a title bar above the form, the form centred at most 640 wide),
// for the routes "account.sign_in", "account.register" and "account.qr_login".
// `embedded`: the bare form, for a page that shows it inside its own column
// (the account page asks the routes with {"embedded": true}). Each works on
// the application's account service.
QWidget* buildSignInPage(bool embedded = false);
QWidget* buildRegistrationPage(bool embedded = false);
QWidget* buildQrLoginPage();

// The route of the password reset sheet that "Forgot password?" opens.
inline constexpr const char* kPasswordResetRouteName = "account.password_reset";

}  // namespace orvane::user_data
