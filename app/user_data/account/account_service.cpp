#include "user_data/account/account_service.h"

#include <QString>
#include <QUrl>
#include <climits>
#include <cmath>
#include <exception>
#include <algorithm>
#include <vector>
#include <utility>

#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/secure_key_store.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/package_info.h"
#include "user_data/account/account_reply.h"
#include "user_data/account/account_session_keys.h"
#include "user_data/account/device_identity.h"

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

// A stored level: an integer, or a real number rounded to the nearest one;
// anything else is 0.
int storedLevel(const Preferences& prefs) {
  if (const auto level = prefs.getInt(kLevelKey)) {
    return *level < INT_MIN || *level > INT_MAX ? 0 : static_cast<int>(*level);
  }
  const auto real = prefs.getDouble(kLevelKey);
  if (!real || !std::isfinite(*real) || *real < INT_MIN || *real > INT_MAX) return 0;
  return static_cast<int>(std::lround(*real));
}

std::string encoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

std::string trimmedLower(const std::string& text) {
  return QString::fromStdString(text).trimmed().toLower().toStdString();
}

// A reply's member as text (a text as it is, another value as JSON), or
// `fallback` when the reply has none.
std::string answeredOr(const json& reply, const char* key, const std::string& fallback) {
  const auto found = reply.find(key);
  if (found == reply.end() || found->is_null()) return fallback;
  return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

AccountService::AccountService(platform::HttpClient http) : http_(http) {}

AccountService::~AccountService() { *alive_ = false; }

std::string AccountService::installationId() const { return user_data::installationId(settings_.installationIdPrefix); }

std::string AccountService::hardwareId() const { return user_data::hardwareId(); }

std::string AccountService::displayName() const { return user_data::displayName(); }

QCoro::Task<> AccountService::adoptCloudUser(CloudUser user, std::function<bool()> guard) {
  if (guard && !guard()) throw CloudRequestException("Account changed.", CloudErrorCode::accountChanged);
  const auto alive = alive_;
  // The token first: a session whose token could not be kept must not look
  // stored at the next start.
  if (user.sessionToken.empty()) {
    co_await platform::secureKeyStore().remove(kSessionTokenKey);
  } else {
    co_await platform::secureKeyStore().write(kSessionTokenKey, user.sessionToken);
  }
  if (!*alive) co_return;
  if (guard && !guard()) {
    // The key store goes back to the session that stays, so that a relaunch
    // does not pair the refused token with the current user's fields.
    if (currentUser_ && !currentUser_->sessionToken.empty()) {
      co_await platform::secureKeyStore().write(kSessionTokenKey, currentUser_->sessionToken);
    } else {
      co_await platform::secureKeyStore().remove(kSessionTokenKey);
    }
    throw CloudRequestException("Account changed.", CloudErrorCode::accountChanged);
  }

  auto& prefs = Preferences::instance();
  prefs.setString(kUserObjectIdKey, user.objectId);
  prefs.setString(kUsernameKey, user.username);
  prefs.setString(kLastUsernameKey, user.username);
  setOrRemove(prefs, kEmailKey, user.email);
  prefs.setInt(kLevelKey, user.level);
  prefs.setBool(kReceiveAppNewsKey, user.receiveAppNews);
  setOrRemove(prefs, kPreferredLanguageKey, user.preferredLanguage);
  lastUsername_ = user.username;
  currentUser_ = std::move(user);
}

QCoro::Task<> AccountService::restoreStoredSession() {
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
                             .level = storedLevel(prefs),
                             .receiveAppNews = prefs.getBool(kReceiveAppNewsKey).value_or(false),
                             .preferredLanguage = prefs.getString(kPreferredLanguageKey)};
    platform::logLine("[account] restored the session " + sessionTokenPrefix(*token) + " of " + *username);
  }
  restoring_ = false;
  restored_ = true;
  listeners_.notifyChanged();
  if (currentUser_) {
    // Start-up goes on meanwhile; an offline start keeps the stored user.
    platform::runDetached(refreshAfterRestore());
  } else {
    restoreRefresh_.complete();
  }
}

QCoro::Task<> AccountService::refreshAfterRestore() {
  const platform::Completer<void> ended = restoreRefresh_;
  try {
    co_await refreshCurrentUser();
  } catch (...) {
    ended.complete();
    throw;
  }
  ended.complete();
}

QCoro::Task<> AccountService::restoreRefreshEnded() {
  const platform::Completer<void> ended = restoreRefresh_;
  co_await ended;
}

QCoro::Task<std::optional<CloudUser>> AccountService::refreshCurrentUser() {
  if (!currentUser_) co_return std::nullopt;
  const CloudUser started = *currentUser_;
  const auto alive = alive_;
  std::optional<CloudUser> refreshed;
  std::exception_ptr failure;
  try {
    AccountRequest request{.method = "GET", .path = "/users/me", .sessionToken = started.sessionToken};
    const json reply = co_await sendAccountRequest(std::move(request));
    refreshed = readCloudUser(reply, started.objectId, started.sessionToken);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!*alive) co_return std::nullopt;
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const CloudRequestException& error) {
      // The request has already ended the refused session.
      if (error.hasCode(CloudErrorCode::invalidSession)) co_return std::nullopt;
    } catch (...) {
      // Logged below, as every other failure.
    }
    platform::logLine("Parse current user refresh failed: " + platform::describeError(failure));
    std::optional<CloudUser> unchanged = currentUser_;
    co_return unchanged;
  }
  // A sign-out or another sign-in happened meanwhile: this reply speaks of a
  // session that is no longer the current one.
  if (!currentUser_ || currentUser_->sessionToken != started.sessionToken) {
    std::optional<CloudUser> current = currentUser_;
    co_return current;
  }
  bool stored = true;
  try {
    CloudUser adopted = *refreshed;
    co_await adoptCloudUser(std::move(adopted));
  } catch (const platform::SecureKeyStoreError& error) {
    platform::logLine(std::string("Parse current user refresh failed: ") + error.what());
    stored = false;
  }
  if (!*alive) co_return std::nullopt;
  if (!stored) {
    std::optional<CloudUser> unchanged = currentUser_;
    co_return unchanged;
  }
  listeners_.notifyChanged();
  co_return refreshed;
}

QCoro::Task<std::string> AccountService::signInName(std::string identifier) {
  const std::string lower = QString::fromStdString(identifier).toLower().toStdString();
  const bool isEmail = identifier.find('@') != std::string::npos;
  if (!isEmail && identifier == lower) co_return identifier;
  // The distinct spellings only: an address already in lower case is asked once.
  json spellings = json::array({identifier});
  if (lower != identifier) spellings.push_back(lower);
  const json where{{isEmail ? "email" : "username", {{"$in", std::move(spellings)}}}};
  // In the backend's order: the first account found is the one signed in to.
  std::vector<std::string> names;
  try {
    AccountRequest request{.method = "GET",
                           .path = "/users",
                           .query = {{{"where", where.dump()}, {"keys", "username"}, {"limit", "5"}}}};
    const json reply = co_await sendAccountRequest(std::move(request));
    const auto results = reply.find("results");
    if (results != reply.end() && results->is_array()) {
      for (const json& found : *results) {
        const auto name = found.is_object() ? found.find("username") : found.end();
        if (found.is_object() && name != found.end() && name->is_string()) names.push_back(name->get<std::string>());
      }
    }
  } catch (const std::exception&) {
    // Signing in with the identifier as typed still has its chance. The
    // failure's text would name the address looked up; the line does not.
    platform::logLine("[account] user name lookup failed; signing in with the name as typed");
    co_return identifier;
  }
  if (!names.empty() && std::find(names.begin(), names.end(), identifier) == names.end()) co_return names.front();
  co_return identifier;
}

QCoro::Task<CloudUser> AccountService::signInWithPassword(std::string identifier, std::string password) {
  std::string trimmed = QString::fromStdString(identifier).trimmed().toStdString();
  const std::string username = co_await signInName(std::move(trimmed));
  AccountRequest request{.method = "POST",
                         .path = "/login",
                         .body = json{{"username", username}, {"password", std::move(password)}},
                         .installationId = installationId(),
                         .hardwareId = hardwareId(),
                         .platform = std::string(kDevicePlatformName),
                         .deviceName = displayName()};
  const json reply = co_await sendAccountRequest(std::move(request));
  CloudUser user = readCloudUser(reply);
  CloudUser adopted = user;
  co_await adoptCloudUser(std::move(adopted));
  listeners_.notifyChanged();
  platform::runDetached(trimSessionsAfterSignIn());
  co_return user;
}

QCoro::Task<CloudUser> AccountService::signInWithSessionToken(std::string sessionToken,
                                                              std::optional<std::string> expectedToken,
                                                              bool requireSameSession,
                                                              std::function<bool()> stillWanted) {
  AccountRequest request{.method = "GET", .path = "/users/me", .sessionToken = sessionToken};
  const json reply = co_await sendAccountRequest(std::move(request));
  CloudUser user = readCloudUser(reply, std::nullopt, sessionToken);
  const auto alive = alive_;
  // Checked before and after the token is stored: the user may sign out, sign
  // in elsewhere or close the flow while either wait runs.
  std::function<bool()> guard = [this, alive, expectedToken = std::move(expectedToken), requireSameSession,
                                 stillWanted = std::move(stillWanted)] {
    if (!*alive) return false;
    if (stillWanted && !stillWanted()) return false;
    if (!requireSameSession) return true;
    const std::optional<std::string> current =
        currentUser_ ? std::optional<std::string>(currentUser_->sessionToken) : std::nullopt;
    return current == expectedToken;
  };
  CloudUser adopted = user;
  co_await adoptCloudUser(std::move(adopted), std::move(guard));
  if (!*alive) co_return user;
  listeners_.notifyChanged();
  platform::runDetached(trimSessionsAfterSignIn());
  co_return user;
}

QCoro::Task<> AccountService::trimSessionsAfterSignIn() {
  // The count outlives the service, which may go while the trim still waits.
  const std::shared_ptr<int> running = trimsRunning_;
  ++*running;
  co_await trimSessions();
  --*running;
}

QCoro::Task<bool> AccountService::trimSessions() {
  if (!currentUser_) co_return false;
  const auto& package = platform::services::appPackageInfo();
  json body{{"scope", settings_.sessionScope},
            {"installationId", installationId()},
            {"platform", std::string(kDevicePlatformName)},
            {"appVersion", package.versionName},
            {"buildNumber", package.buildNumber}};
  AccountRequest request{.method = "POST",
                         .path = "/functions/orvaneTrimSessions",
                         .body = std::move(body),
                         .sessionToken = currentUser_->sessionToken};
  try {
    // The counts of the reply ("maxAllowed", "removed", "remaining") are the
    // backend's business; only the completion matters here.
    co_await sendAccountRequest(std::move(request));
  } catch (...) {
    // sendAccountRequest has already ended a session the backend refused
    // (209) while it was still the current one; the sign-in itself stands.
    platform::logLine("Parse session trim failed: " + platform::describeError(std::current_exception()));
    co_return false;
  }
  co_return true;
}

QCoro::Task<> AccountService::clearStoredSession(bool raiseExpiredCount) {
  const std::optional<CloudUser> user = std::exchange(currentUser_, std::nullopt);
  if (raiseExpiredCount && user) ++sessionExpiredCount_;
  // The fields first: without them a token left in the key store is never
  // restored.
  auto& prefs = Preferences::instance();
  for (const char* key : {kUserObjectIdKey, kUsernameKey, kEmailKey, kLevelKey, kReceiveAppNewsKey,
                          kPreferredLanguageKey}) {
    prefs.remove(key);
  }
  const auto alive = alive_;
  try {
    co_await platform::secureKeyStore().remove(kSessionTokenKey);
  } catch (const platform::SecureKeyStoreError& error) {
    platform::logLine(std::string("[account] the session token stays in the key store: ") + error.what());
  }
  if (!*alive) co_return;
  if (user) {
    platform::logLine(std::string("[account] session ") + sessionTokenPrefix(user->sessionToken) +
                      (raiseExpiredCount ? " ended by the backend" : " signed out"));
  }
  listeners_.notifyChanged();
}

QCoro::Task<> AccountService::logout() {
  if (currentUser_) {
    try {
      AccountRequest request{.method = "POST", .path = "/logout", .sessionToken = currentUser_->sessionToken};
      co_await sendAccountRequest(std::move(request));
    } catch (const std::exception& error) {
      // The session ends here either way; a backend that missed the logout
      // lets the token expire on its own.
      platform::logLine(std::string("Parse logout failed: ") + error.what());
    }
  }
  co_await clearStoredSession();
}

QCoro::Task<CloudUser> AccountService::updateProfile(json body,
                                                     std::function<CloudUser(CloudUser, const json&)> apply) {
  if (!currentUser_) throw CloudRequestException("Not signed in.");
  const CloudUser started = *currentUser_;
  // A refusal passes on; one of the session (209) has already ended it, as
  // the request carried the current token.
  AccountRequest request{.method = "PUT",
                         .path = "/users/" + encoded(started.objectId),
                         .body = std::move(body),
                         .sessionToken = started.sessionToken};
  const json reply = co_await sendAccountRequest(std::move(request));
  // Made from the user the change started with: of two overlapping changes
  // the later one wins.
  CloudUser updated = apply(started, reply);
  CloudUser adopted = updated;
  co_await adoptCloudUser(std::move(adopted));
  listeners_.notifyChanged();
  co_return updated;
}

QCoro::Task<CloudUser> AccountService::changeEmail(std::string email) {
  const std::string address = trimmedLower(email);
  json body{{"email", address}};
  std::function<CloudUser(CloudUser, const json&)> apply = [address](CloudUser user, const json& reply) {
    user.email = answeredOr(reply, "email", address);
    return user;
  };
  CloudUser updated = co_await updateProfile(std::move(body), std::move(apply));
  co_return updated;
}

QCoro::Task<CloudUser> AccountService::changeUsername(std::string username) {
  const QString trimmed = QString::fromStdString(username).trimmed();
  if (trimmed.toUcs4().size() < 4) throw CloudRequestException("Username must be at least 4 characters.");
  if (!currentUser_) throw CloudRequestException("Not signed in.");
  const std::string sent = trimmed.toLower().toStdString();
  json body{{"username", sent}};
  std::function<CloudUser(CloudUser, const json&)> apply = [sent](CloudUser user, const json& reply) {
    // Without the backend's word, the name it was sent is the name it keeps.
    user.username = answeredOr(reply, "username", sent);
    return user;
  };
  CloudUser updated = co_await updateProfile(std::move(body), std::move(apply));
  co_return updated;
}

QCoro::Task<CloudUser> AccountService::updatePreferences(std::optional<std::string> preferredLanguage,
                                                         bool receiveAppNews) {
  json body{{"receiveAppNews", receiveAppNews}};
  // Without a language the backend keeps its own, as the stored user does.
  if (preferredLanguage) body["preferredLanguage"] = *preferredLanguage;
  std::function<CloudUser(CloudUser, const json&)> apply = [preferredLanguage, receiveAppNews](CloudUser user,
                                                                                             const json&) {
    if (preferredLanguage) user.preferredLanguage = preferredLanguage;
    user.receiveAppNews = receiveAppNews;
    return user;
  };
  CloudUser updated = co_await updateProfile(std::move(body), std::move(apply));
  co_return updated;
}

QCoro::Task<LoginApproval> AccountService::approveLoginChannel(std::string channelId, std::string nonce) {
  if (!currentUser_) throw CloudRequestException("Sign in required.");
  // Protocol 4: the code is approved twice, the second time after its rotation.
  json params{{"channelId", std::move(channelId)}, {"nonce", std::move(nonce)}, {"scanProtocol", 4}};
  std::string function = "orvaneApproveLoginChannel";
  const json result = co_await callCloudFunction(std::move(function), std::move(params));
  co_return parseLoginApproval(result);
}

std::string AccountService::settingsSyncAppliedKey() const {
  return std::string(kSettingsSyncAppliedPrefix) + (currentUser_ ? currentUser_->objectId : std::string());
}

QCoro::Task<json> AccountService::sendAccountRequest(AccountRequest request) {
  const std::string endpoint = common::backendBaseUrl();
  if (endpoint.empty()) {
    throw CloudRequestException("Parse account service is not configured.", CloudErrorCode::serviceNotSetUp);
  }
  if (request.method != "GET" && request.method != "POST" && request.method != "PUT") {
    throw CloudRequestException("Unsupported HTTP method: " + request.method);
  }
  std::string body = request.method == "GET" ? std::string() : request.body.value_or(json::object()).dump();
  const common::BackendRestClient backend(http_, accountRequestHeaders(request));
  // The alive flag is copied: the service may go while the reply is on its way.
  const auto alive = alive_;
  const platform::HttpResponse response =
      co_await backend.sendBackendRequest(request.method, accountRequestUrl(endpoint, request), std::move(body));
  std::optional<CloudRequestException> refusal;
  try {
    co_return decodeAccountReply(response);
  } catch (const CloudRequestException& error) {
    if (!*alive || !request.sessionToken) throw;
    refusal = error;
  }
  // The backend no longer knows the session this device holds: it ends here
  // too, before the caller hears of the refusal.
  CloudRequestException error = *refusal;
  std::string token = *request.sessionToken;
  co_await handleSessionError(std::move(error), std::move(token));
  throw *refusal;
}

QCoro::Task<json> AccountService::callCloudFunction(std::string name, json params) {
  std::optional<std::string> token;
  if (currentUser_) token = currentUser_->sessionToken;
  AccountRequest request{
      .method = "POST", .path = "/functions/" + name, .body = std::move(params), .sessionToken = std::move(token)};
  const json reply = co_await sendAccountRequest(std::move(request));
  const auto result = reply.find("result");
  co_return result != reply.end() && result->is_object() ? *result : json::object();
}

QCoro::Task<> AccountService::handleSessionError(CloudRequestException error, std::string sessionToken) {
  const bool current = !sessionToken.empty() && currentUser_ && currentUser_->sessionToken == sessionToken;
  if (!error.hasCode(CloudErrorCode::invalidSession) || !current) co_return;
  co_await clearStoredSession(true);
}

AccountService& accountService() {
  static AccountService service;
  return service;
}

}  // namespace orvane::user_data
