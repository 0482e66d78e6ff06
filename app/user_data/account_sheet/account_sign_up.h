#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "user_data/account/account_service.h"
#include "user_data/account/cloud_user.h"
#include "user_data/account_sheet/password_reset_target.h"

namespace orvane::user_data {

// What the sign-up form sends: the password exactly as typed.
struct SignUpDetails {
  std::string email{};
  std::string password{};
  std::string emailLanguage{};
  bool receiveAppNews = false;
  std::string username{};
};

// The email text of the sign-up form made plain: full-width and other
// look-alike characters of ASCII replaced by ASCII, surrounding blanks
// trimmed, and, when the text holds exactly one "@" with text on both sides,
// the part after it lower-cased (the mailbox part stays as typed).
QString normalizeSignUpEmail(const QString& typed);

// The user of a sign-up reply (its "result" object, else its "user" object,
// else the reply): objectId from "objectId" or "id" (fails with
// CloudRequestException "Parse did not return a valid user." when both are
// missing), "level" read leniently as an integer, "receiveAppNews" as a flag
// (a number other than 0; "true", "1", "yes" or "false", "0", "no"), the other
// fields from the reply with the sent values as fall-backs.
CloudUser buildSignedUpUser(const nlohmann::json& reply, const SignUpDetails& sent);

// Creates an account on the backend ("/users", no session). The username and
// email are sent trimmed and lower-cased; the username is remembered as the
// last username of this device. When the backend opened a session, the new
// user becomes the signed-in user (stored, listeners told, `afterSignIn` run
// when given, its failure only logged) and is answered; none when the account
// waits for its email to be verified. Fails with CloudRequestException.
QCoro::Task<std::optional<CloudUser>> signUp(AccountService& account, SignUpDetails details,
                                             std::function<QCoro::Task<>()> afterSignIn = {});

// Asks the backend to mail a password-reset link for `identifier` (username
// or email) in `emailLanguage` (a language tag; "_" is sent as "-", empty
// sends none). Answers the account the link went to when the reset function
// names it. A backend without the reset function (code 141 naming the
// function as missing) gets the plain reset request with the identifier
// lower-cased, which names no account. Fails with CloudRequestException.
QCoro::Task<std::optional<PasswordResetTarget>> requestPasswordReset(AccountService& account,
                                                                     std::string identifier,
                                                                     std::string emailLanguage);

}  // namespace orvane::user_data
