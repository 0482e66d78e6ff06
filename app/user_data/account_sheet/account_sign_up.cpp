/*
 * Creates accounts and requests password resets through the account service, and cleans up the
 * text typed for them. signUp checks and normalises the form's values, posts them, and has
 * buildSignedUpUser turn the reply into a user, with the sent values filling gaps. Whether that
 * user carries a session token decides if it becomes the signed-in user or the account is left
 * waiting. requestPasswordReset tries the backend's own function first and falls back to the plain
 * endpoint when that function is missing.
 */
#include "user_data/account_sheet/account_sign_up.h"

#include <exception>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/account/account_request.h"
#include "user_data/account/account_request_errors.h"
#include "user_data/account/account_session_keys.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

// Counted in code points after trimming, see signUp.
constexpr int kMinUsernameLength = 4;

QString trimmedLower(const std::string& text) { return QString::fromStdString(text).trimmed().toLower(); }

// A member of another type counts as missing, so get() cannot throw here. On JSON that is no
// object, find() answers end(), which gives none as well.
std::optional<std::string> textMember(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// A character that looks like an ASCII one in an email address: the
// full-width forms, the ideographic space and full stop, and the small and
// full-width commercial at.
char32_t plainCharacter(char32_t c) {
  // The full-width forms run in the order of ASCII 0x21 to 0x7E, so one offset maps them all:
  // U+FF21 is 0x20 past U+FF01, and 0x20 + 0x21 = 0x41, "A".
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFF01 + 0x21;
  switch (c) {
    case 0x3000:
      return U' ';
    case 0x3002:
    case 0xFF61:
      return U'.';
    case 0xFE6B:
      return U'@';
    default:
      return c;
  }
}

}  // namespace

QString normalizeSignUpEmail(const QString& typed) {
  std::u32string plain;
  // Replacing comes before the search for "@", so that a full-width one is found too. The loop
  // takes whole code points, which keeps characters outside the 16-bit range intact.
  for (const char32_t c : typed.toStdU32String()) plain.push_back(plainCharacter(c));
  QString email = QString::fromStdU32String(plain).trimmed();
  const auto at = email.indexOf('@');
  if (email.count('@') == 1 && at > 0 && at < email.size() - 1) {
    email = email.left(at + 1) + email.mid(at + 1).toLower();
  }
  return email;
}

CloudUser buildSignedUpUser(const json& reply, const SignUpDetails& sent) {
  // The user record: the reply's "result" or "user" object, else the reply.
  const json* record = &reply;
  // "result" wins over "user". A member that is present but no object is passed over, so a reply
  // with a text "result" can still be read from its "user".
  for (const char* key : {"result", "user"}) {
    if (const auto found = reply.find(key); found != reply.end() && found->is_object()) {
      record = &*found;
      break;
    }
  }
  const json& user = *record;
  auto objectId = textMember(user, "objectId");
  if (!objectId) {
    // An id that is not text is kept in its JSON form.
    if (const auto id = user.find("id"); id != user.end() && !id->is_null()) {
      // dump() turns a numeric id such as 42 into the text "42".
      objectId = id->is_string() ? id->get<std::string>() : id->dump();
    }
  }
  if (!objectId) throw CloudRequestException("Parse did not return a valid user.");
  CloudUser built{.objectId = *objectId};
  built.username = textMember(user, "username").value_or(textMember(user, "name").value_or(sent.username));
  built.email = textMember(user, "email").value_or(sent.email);
  // An empty token is how signUp recognises that the backend opened no session.
  built.sessionToken = textMember(user, "sessionToken").value_or("");
  const auto level = user.find("level");
  built.level = level != user.end() ? lenientJsonInt(*level).value_or(0) : 0;
  built.receiveAppNews = sent.receiveAppNews;
  // The sent choice stands unless the reply holds a value that can be read as a flag; null or a
  // text such as "maybe" leaves it unchanged.
  if (const auto news = user.find("receiveAppNews"); news != user.end()) {
    if (news->is_boolean()) {
      built.receiveAppNews = news->get<bool>();
    } else if (news->is_number()) {
      built.receiveAppNews = news->get<double>() != 0;
    } else if (news->is_string()) {
      const QString text = QString::fromStdString(news->get<std::string>()).trimmed().toLower();
      if (text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes")) {
        built.receiveAppNews = true;
      } else if (text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("no")) {
        built.receiveAppNews = false;
      }
    }
  }
  built.preferredLanguage = textMember(user, "preferredLanguage").value_or(sent.emailLanguage);
  return built;
}

QCoro::Task<std::optional<CloudUser>> signUp(AccountService& account, SignUpDetails details,
                                             std::function<QCoro::Task<>()> afterSignIn) {
  const QString username = trimmedLower(details.username);
  // The length is taken before lower-casing, which can change the number of characters. UTF-32
  // counts a character outside the 16-bit range once, where QString::size() would count two. " abc
  // " trims to 3 and is refused before any request is sent.
  if (QString::fromStdString(details.username).trimmed().toStdU32String().size() < kMinUsernameLength) {
    throw CloudRequestException("Username must be at least 4 characters.");
  }
  details.username = username.toStdString();
  details.email = trimmedLower(details.email).toStdString();
  // The details are copied, not moved, into the body because buildSignedUpUser needs them
  // afterwards as fall-backs.
  json body{{"username", details.username},
            {"email", details.email},
            {"password", details.password},
            {"receiveAppNews", details.receiveAppNews},
            {"preferredLanguage", details.emailLanguage}};
  QCoro::Task<json> request =
      account.sendAccountRequest(AccountRequest{.method = "POST", .path = "/users", .body = std::move(body)});
  const json reply = co_await std::move(request);
  CloudUser user = buildSignedUpUser(reply, details);

  // Stored before the session check, so an account still waiting for verification also has its
  // username remembered.
  platform::Preferences::instance().setString(kLastUsernameKey, details.username);
  if (user.sessionToken.empty()) co_return std::nullopt;

  // Adopting the user is awaited before the listeners are told, so that they find the new session
  // when they read it.
  co_await account.adoptCloudUser(user);
  account.listeners().notifyChanged();
  if (afterSignIn) {
    try {
      co_await afterSignIn();
    } catch (const std::exception& error) {
      // The account exists and is signed in; the follow-up requests retry on
      // their own schedule.
      platform::logLine(std::string("[account] post-sign-in work failed: ") + error.what());
    }
  }
  co_return user;
}

QCoro::Task<std::optional<PasswordResetTarget>> requestPasswordReset(AccountService& account,
                                                                     std::string identifier,
                                                                     std::string emailLanguage) {
  json body{{"email", identifier}};
  const QString language = QString::fromStdString(emailLanguage).trimmed();
  // "zh_Hant" is sent as "zh-Hant". A text of blanks alone counts as empty and adds no "locale".
  if (!language.isEmpty()) body["locale"] = QString::fromStdString(emailLanguage).replace('_', '-').toStdString();
  try {
    // The body is copied into the request because the fallback below reuses it, including its
    // "locale".
    QCoro::Task<json> request = account.sendAccountRequest(
        AccountRequest{.method = "POST", .path = "/functions/orvaneRequestPasswordReset", .body = body});
    const json reply = co_await std::move(request);
    const auto result = reply.find("result");
    if (result == reply.end()) co_return std::nullopt;
    co_return passwordResetTargetFrom(*result);
  } catch (const CloudRequestException& error) {
    // Other failures go on to the caller. A missing function leaves the handler normally, and the
    // second request follows after it, since co_await is not allowed inside a catch block.
    if (!isPasswordResetFunctionMissing(error)) throw;
  }
  // Backends without the function take the plain request, which answers no
  // account name.
  body["email"] = trimmedLower(identifier).toStdString();
  QCoro::Task<json> fallback = account.sendAccountRequest(
      AccountRequest{.method = "POST", .path = "/requestPasswordReset", .body = std::move(body)});
  co_await std::move(fallback);
  co_return std::nullopt;
}

}  // namespace orvane::user_data
