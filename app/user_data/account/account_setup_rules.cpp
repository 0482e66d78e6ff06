/*
 * Turns what can go wrong in an account setup into message keys: one function checks the entries
 * locally, the other sorts a caught failure by its backend code. Both share keys such as
 * "account_username_too_short", so a rule reads the same whichever side found it broken. The
 * returned views point at string literals and stay valid.
 */
#include "user_data/account/account_setup_rules.h"

#include <QRegularExpression>

#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {

std::optional<std::string_view> accountSetupValidationError(const QString& username, const QString& email,
                                                            const QString& password, const QString& confirmation) {
  constexpr int kMinUsername = 4;
  constexpr int kMinPassword = 6;
  // Code points, not UTF-16 units: two emoji outside the basic plane count as 2 here, but as 4 in
  // the password check below.
  if (username.trimmed().toUcs4().size() < kMinUsername) return "account_username_too_short";
  static const QRegularExpression kEmail(QStringLiteral(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)"));
  if (!kEmail.match(email.trimmed()).hasMatch()) return "account_email_invalid";
  if (password.size() < kMinPassword) return "account_password_too_short";
  if (confirmation != password) return "account_password_mismatch";
  return std::nullopt;
}

std::string_view accountSetupErrorKey(const std::exception_ptr& failure) {
  std::optional<int> code;
  try {
    // A null pointer is not rethrown, which would be undefined; it leaves `code` empty and gets
    // the generic key.
    if (failure) std::rethrow_exception(failure);
  } catch (const CloudRequestException& error) {
    code = error.code();
  } catch (...) {
    // Network and format failures have no code: the generic text.
  }
  if (!code) return "account_generic_error";
  switch (static_cast<CloudErrorCode>(*code)) {
    case CloudErrorCode::invalidEmail: return "account_email_invalid";
    case CloudErrorCode::usernameTaken:
    case CloudErrorCode::emailTaken: return "identity_setup_taken";
    case CloudErrorCode::invalidSession:
    case CloudErrorCode::accountChanged: return "huawei_expired";
    case CloudErrorCode::emailNotVerified: return "identity_setup_verify";
    case CloudErrorCode::usernameTooShort: return "account_username_too_short";
    case CloudErrorCode::passwordTooShort: return "account_password_too_short";
    default: return "account_generic_error";
  }
}

}  // namespace orvane::user_data
