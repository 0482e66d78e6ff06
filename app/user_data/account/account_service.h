#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "common/state/coalesced_notifier.h"
#include "platform/core/completer.h"
#include "platform/core/http_client.h"
#include "user_data/account/account_request.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/cloud_user.h"
#include "user_data/account/login_channel.h"

namespace orvane::user_data {

// Fixed values of the account service, set once at start-up.
struct AccountServiceSettings {
  // The scope the session trim names.
  std::string sessionScope = "orvane_app";
  // Put in front of a newly made installation id.
  std::string installationIdPrefix = "orvane";
  bool operator==(const AccountServiceSettings&) const = default;
};

// The single owner of the signed-in session on the cloud backend, kept across
// launches: the session token in the secure key store, the other fields in
// the preference store (account_session_keys.h). Every account request goes
// through sendAccountRequest. Screens listen to it and rebuild when it
// notifies. Used on the UI loop.
class AccountService {
 public:
  explicit AccountService(platform::HttpClient http = {});
  ~AccountService();
  AccountService(const AccountService&) = delete;
  AccountService& operator=(const AccountService&) = delete;

  const std::optional<CloudUser>& currentUser() const { return currentUser_; }
  // The username last signed in with on this device, kept after a sign-out
  // so that the sign-in form can offer it.
  const std::optional<std::string>& lastUsername() const { return lastUsername_; }
  // Whether restoreStoredSession has read the stored session.
  bool restored() const { return restored_; }
  // Sessions ended during this run because the backend declared the token
  // invalid (code 209); the home page turns growth into a banner.
  int sessionExpiredCount() const { return sessionExpiredCount_; }
  const AccountServiceSettings& settings() const { return settings_; }
  void setSettings(AccountServiceSettings settings) { settings_ = std::move(settings); }
  // Told whenever the session changes.
  common::CoalescedNotifier& listeners() { return listeners_; }

  // The device identity sent with sign-ins (device_identity.h): the stored
  // installation id (made with the settings' prefix the first time), the
  // hardware id and the display name.
  std::string installationId() const;
  std::string hardwareId() const;
  std::string displayName() const;

  // Makes `user` the current user and stores the session: the token in the
  // secure key store, the other fields in the preference store (an empty
  // email or language removes its key), the username also as the last
  // username. When `guard` is given and answers false, before or after the
  // token is stored, fails with CloudRequestException "Account changed."
  // (4512) and leaves the current user as it was (the key store holding its
  // token again). Does not notify: its callers do.
  QCoro::Task<> adoptCloudUser(CloudUser user, std::function<bool()> guard = {});

  // Reads the stored session once and makes its user current when the token,
  // objectId and username are all stored, then refreshes it from the backend
  // without waiting; a token that an older version left in the preference
  // store is moved into the secure key store first. Always completes, sets
  // restored() and notifies: a store that cannot be read is logged and counts
  // as no session.
  QCoro::Task<> restoreStoredSession();
  // Completes once the refresh that restoreStoredSession started has ended,
  // at once when it started none (one waiter; only after the restore).
  QCoro::Task<> restoreRefreshEnded();

  // Reads "/users/me" with the current session and adopts the answer (the
  // current id and token fill in what it lacks), then notifies. Answers none
  // when nobody is signed in or the backend refused the session (which has
  // then ended); any other failure is logged and the unchanged user answered,
  // so an offline start keeps the session. A session that changed while the
  // reply was on its way is not replaced.
  QCoro::Task<std::optional<CloudUser>> refreshCurrentUser();

  // Signs in with a user name or e-mail address (trimmed) and a password,
  // sending this device's identity, then adopts the user and notifies. An
  // identifier with an "@" or capitals is first looked up among the users'
  // names (or addresses), in its own and in lower case; when the names found
  // do not hold the identifier itself, the first one is signed in with
  // instead (a failed lookup keeps the identifier). Trims this installation's
  // sessions afterwards without waiting. Wrong credentials fail with the
  // backend's code 101.
  QCoro::Task<CloudUser> signInWithPassword(std::string identifier, std::string password);

  // Makes the user a session token belongs to the current one: reads
  // "/users/me" with it, adopts the answer (the token fills in what it lacks)
  // and notifies, then trims this installation's sessions without waiting.
  // The adoption is guarded: `stillWanted`, when given, must answer true, and
  // with `requireSameSession` the current session's token (none when signed
  // out) must equal `expectedToken`; else it fails with "Account changed."
  // (4512) and stores nothing. Other failures as sendAccountRequest and
  // readCloudUser.
  QCoro::Task<CloudUser> signInWithSessionToken(std::string sessionToken,
                                                std::optional<std::string> expectedToken = std::nullopt,
                                                bool requireSameSession = false,
                                                std::function<bool()> stillWanted = {});

  // Lets the backend remove surplus sessions of this installation (the cloud
  // function "orvaneTrimSessions", sent with the current session). Answers
  // whether the trim completed: false, with nothing sent, when nobody is
  // signed in, and false after a failure, which is only logged (a 209 refusal
  // has ended the session when it was still the current one). Never fails.
  QCoro::Task<bool> trimSessions();
  // Whether a trim started by a sign-in is still waiting on the backend.
  bool sessionTrimRunning() const { return *trimsRunning_ > 0; }

  // Forgets the current user and the stored session (the last username and
  // the installation id stay), then notifies. `raiseExpiredCount`: the backend
  // refused the session, counted when a user was signed in. Never fails: a
  // token the key store could not remove is logged and no longer restored,
  // since the other stored fields are gone.
  QCoro::Task<> clearStoredSession(bool raiseExpiredCount = false);

  // Signs out on the backend ("/logout"; a failure is only logged) and here.
  // Never fails.
  QCoro::Task<> logout();

  // Changes the signed-in user's e-mail address (trimmed, lower-cased) and
  // keeps the address the backend answers. Fails with "Not signed in." when
  // nobody is, and with the backend's CloudRequestException (after ending a
  // session it refused with 209).
  QCoro::Task<CloudUser> changeEmail(std::string email);
  // Changes the user name (trimmed, lower-cased; fewer than 4 characters fail
  // with "Username must be at least 4 characters." before anything else).
  // Failures as changeEmail.
  QCoro::Task<CloudUser> changeUsername(std::string username);
  // Stores the e-mail language (none keeps the current one) and the news
  // consent. Failures as changeEmail.
  QCoro::Task<CloudUser> updatePreferences(std::optional<std::string> preferredLanguage, bool receiveAppNews);

  // Approves another device's sign-in with the scanned code of its login
  // channel (the backend's "orvaneApproveLoginChannel"), as the signed-in user.
  // Fails with CloudRequestException "Sign in required." when signed out, and
  // as sendAccountRequest otherwise. The session here is never changed by it.
  QCoro::Task<LoginApproval> approveLoginChannel(std::string channelId, std::string nonce);

  // Where the settings sync keeps the time stamp (ms since the epoch) of the
  // settings it last applied for the signed-in user: the prefix and the
  // user's objectId, or the bare prefix when signed out.
  std::string settingsSyncAppliedKey() const;

  // One request of the account features (account_request.h). Fails with
  // "Parse account service is not configured." without a backend endpoint and
  // with "Unsupported HTTP method: <method>" for a method other than GET, POST
  // and PUT, before anything is sent. Answers the reply's JSON object (an
  // empty body is an empty object). A reply outside 2xx fails with
  // CloudRequestException carrying the reply's "error" (else "message", else
  // "Parse request failed (<status>).") and its "code"; code 209 to a request
  // that carried the current user's token ends the session first. Network
  // failures pass on as HttpError.
  QCoro::Task<nlohmann::json> sendAccountRequest(AccountRequest request);

  // POSTs `params` to the cloud function `name` with the current session, if
  // any; answers the reply's "result" when it is an object, else {}.
  QCoro::Task<nlohmann::json> callCloudFunction(std::string name,
                                                nlohmann::json params = nlohmann::json::object());

  // For callers that catch a refused request themselves: a 209 refusal of
  // `sessionToken` while it is still the current user's ends the session
  // (counted). Never fails.
  QCoro::Task<> handleSessionError(CloudRequestException error, std::string sessionToken);

 private:
  QCoro::Task<> trimSessionsAfterSignIn();
  // Sends a profile change of the current user and adopts what `apply`
  // makes of the user and the reply.
  // The user name an identifier stands for (signInWithPassword).
  QCoro::Task<std::string> signInName(std::string identifier);
  // The refresh a restore starts, reported to restoreRefreshEnded.
  QCoro::Task<> refreshAfterRestore();
  QCoro::Task<CloudUser> updateProfile(nlohmann::json body,
                                       std::function<CloudUser(CloudUser, const nlohmann::json&)> apply);

  platform::HttpClient http_;
  AccountServiceSettings settings_;
  std::optional<CloudUser> currentUser_;
  std::optional<std::string> lastUsername_;
  bool restored_ = false;
  bool restoring_ = false;
  int sessionExpiredCount_ = 0;
  platform::Completer<void> restoreRefresh_;
  common::CoalescedNotifier listeners_;
  // Cleared by the destructor: the refresh a restore starts may still be
  // waiting for its reply when a test's service goes.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::shared_ptr<int> trimsRunning_ = std::make_shared<int>(0);
};

// The application's account service, made on first use.
AccountService& accountService();

}  // namespace orvane::user_data
