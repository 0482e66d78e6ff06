#include "user_data/account/account_service.h"

#include <exception>
#include <utility>

#include "common/backend/backend_settings.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/secure_key_store.h"
#include "user_data/account/account_reply.h"
#include "user_data/account/account_session_keys.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using platform::Preferences;

void setOrRemove(Preferences& prefs, const char* key, const std::optional<std::string>& value) {
  if (value && !value->empty()) {
    prefs.setString(key, *value);
  } else {
    prefs.remove(key);
  }
}

}  // namespace

AccountService::AccountService(platform::HttpClient http) : http_(http) {}

QCoro::Task<> AccountService::persistCurrentUser(CloudUser user, std::function<bool()> stillWanted) {
  const auto check = [&stillWanted] {
    if (stillWanted && !stillWanted()) throw CloudRequestException("Account changed.", kAccountChangedCode);
  };
  check();
  // The token first: a session whose token could not be kept must not look
  // stored at the next start.
  if (user.sessionToken.empty()) {
    co_await platform::secureKeyStore().remove(kSessionTokenKey);
  } else {
    co_await platform::secureKeyStore().write(kSessionTokenKey, user.sessionToken);
  }
  check();

  auto& prefs = Preferences::instance();
  prefs.setString(kUserObjectIdKey, user.objectId);
  prefs.setString(kUsernameKey, user.username);
  prefs.setString(kLastUsernameKey, user.username);
  setOrRemove(prefs, kEmailKey, user.email);
  prefs.setInt(kLevelKey, user.level);
  prefs.setBool(kReceiveAppNewsKey, user.receiveAppNews.value_or(false));
  setOrRemove(prefs, kPreferredLanguageKey, user.preferredLanguage);
  lastUsername_ = user.username;
  currentUser_ = std::move(user);
}

QCoro::Task<> AccountService::restoreSession() {
  if (restored_ || restoring_) co_return;
  restoring_ = true;
  lastUsername_ = Preferences::instance().getString(kLastUsernameKey);

  // The preference store is looked up again after each wait: a reference
  // kept across one would outlive a store reopened meanwhile.
  std::optional<std::string> token;
  try {
    // An older version kept the token in the plain preference file: it moves
    // into the secure key store, and leaves the file only once it is there.
    if (const auto plain = Preferences::instance().getString(kSessionTokenKey)) {
      co_await platform::secureKeyStore().write(kSessionTokenKey, *plain);
      Preferences::instance().remove(kSessionTokenKey);
      Preferences::instance().flush();
      platform::logLine("[account] moved the session token " + sessionTokenPrefix(*plain) +
                        " into the secure key store");
    }
    token = co_await platform::secureKeyStore().read(kSessionTokenKey);
  } catch (const platform::SecureKeyStoreError& error) {
    platform::logLine(std::string("[account] stored session not readable: ") + error.what());
  }

  const auto& prefs = Preferences::instance();
  const auto objectId = prefs.getString(kUserObjectIdKey);
  const auto username = prefs.getString(kUsernameKey);
  if (token && objectId && username) {
    currentUser_ = CloudUser{.objectId = *objectId,
                             .username = *username,
                             .email = prefs.getString(kEmailKey),
                             .sessionToken = *token,
                             .level = static_cast<int>(prefs.getInt(kLevelKey).value_or(0)),
                             .receiveAppNews = prefs.getBool(kReceiveAppNewsKey).value_or(false),
                             .preferredLanguage = prefs.getString(kPreferredLanguageKey)};
    platform::logLine("[account] restored the session " + sessionTokenPrefix(*token) + " of " + *username);
    listeners_.notifyChanged();
  }
  restoring_ = false;
  restored_ = true;
}

QCoro::Task<> AccountService::dropSession(bool endedByBackend) {
  const std::optional<CloudUser> user = std::exchange(currentUser_, std::nullopt);
  if (endedByBackend && user) ++droppedSessionCount_;
  co_await platform::secureKeyStore().remove(kSessionTokenKey);
  auto& prefs = Preferences::instance();
  for (const char* key : {kUserObjectIdKey, kUsernameKey, kEmailKey, kLevelKey, kReceiveAppNewsKey,
                          kPreferredLanguageKey}) {
    prefs.remove(key);
  }
  if (user) {
    platform::logLine(std::string("[account] session ") + sessionTokenPrefix(user->sessionToken) +
                      (endedByBackend ? " ended by the backend" : " signed out"));
  }
  listeners_.notifyChanged();
}

QCoro::Task<> AccountService::signOut() {
  if (currentUser_) {
    try {
      co_await backendRequest("POST", "/logout", std::nullopt, currentUser_->sessionToken);
    } catch (const std::exception& error) {
      // The session ends here either way; a backend that missed the logout
      // lets the token expire on its own.
      platform::logLine(std::string("Parse logout failed: ") + error.what());
    }
  }
  co_await dropSession();
}

QCoro::Task<LoginApproval> AccountService::approveLoginChannel(std::string channelId, std::string nonce) {
  if (!currentUser_) throw CloudRequestException("Sign in required.");
  const std::string token = currentUser_->sessionToken;
  // Protocol 4: the code is approved twice, the second time after its rotation.
  nlohmann::json body{{"channelId", std::move(channelId)}, {"nonce", std::move(nonce)}, {"scanProtocol", 4}};
  const nlohmann::json reply =
      co_await backendRequest("POST", "/functions/orvaneApproveLoginChannel", std::move(body), token);
  const auto result = reply.find("result");
  co_return parseLoginApproval(result != reply.end() && result->is_object() ? *result : nlohmann::json::object());
}

platform::HttpHeaders AccountService::buildBackendHeaders() const {
  platform::HttpHeaders headers = common::backendAuthHeaders();
  headers.emplace_back("Content-Type", "application/json");
  if (currentUser_ && !currentUser_->sessionToken.empty()) {
    headers.emplace_back("X-Parse-Session-Token", currentUser_->sessionToken);
  }
  return headers;
}

std::string AccountService::settingsSyncAppliedKey() const {
  return std::string(kSettingsSyncAppliedPrefix) + (currentUser_ ? currentUser_->objectId : std::string());
}

QCoro::Task<json> AccountService::backendRequest(std::string method, std::string path, std::optional<json> body,
                                                 std::optional<std::string> sessionToken) {
  if (method != "GET" && method != "POST" && method != "PUT") {
    throw CloudRequestException("Unsupported HTTP method: " + method);
  }
  platform::HttpHeaders headers = common::backendAuthHeaders();
  headers.emplace_back("Content-Type", "application/json");
  if (sessionToken) headers.emplace_back("X-Parse-Session-Token", *sessionToken);
  platform::HttpRequest request{.method = method, .url = common::backendBaseUrl() + path, .headers = headers};
  if (method != "GET") request.body = body.value_or(json::object()).dump();

  const platform::HttpResponse response = co_await http_.send(std::move(request));
  std::optional<CloudRequestException> refusal;
  try {
    co_return decodeAccountReply(response);
  } catch (const CloudRequestException& error) {
    const bool currentToken = sessionToken && currentUser_ && currentUser_->sessionToken == *sessionToken;
    if (error.code() != kBackendInvalidSession || !currentToken) throw;
    refusal = error;
  }
  // The backend no longer knows the session this device holds: it ends here
  // too, before the caller hears of the refusal.
  try {
    co_await dropSession(true);
  } catch (const platform::SecureKeyStoreError& error) {
    platform::logLine(std::string("[account] dropping the refused session failed: ") + error.what());
  }
  throw *refusal;
}

AccountService& accountService() {
  static AccountService service;
  return service;
}

}  // namespace orvane::user_data
