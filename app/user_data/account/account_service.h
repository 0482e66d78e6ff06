#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/state/coalesced_notifier.h"
#include "platform/core/http_client.h"
#include "user_data/account/cloud_user.h"
#include "user_data/account/login_channel.h"

namespace orvane::user_data {

// The signed-in session on the cloud backend, kept across launches: the
// session token in the secure key store, the other fields in the preference
// store (account_session_keys.h). Requests go to the backend settings'
// address with its application id and REST key. Used on the UI loop.
class AccountService {
 public:
  // Who the backend requests present themselves as.
  struct AppIdentity {
    std::string scope;
    std::string installationIdPrefix;
  };

  explicit AccountService(platform::HttpClient http = {});
  AccountService(const AccountService&) = delete;
  AccountService& operator=(const AccountService&) = delete;

  const std::optional<CloudUser>& currentUser() const { return currentUser_; }
  // The username last used on this device, kept after a sign-out so that the
  // sign-in form can offer it.
  const std::optional<std::string>& lastUsername() const { return lastUsername_; }
  // Whether restoreSession has read the stored session.
  bool restored() const { return restored_; }
  // Sessions ended during this run because the backend said so (code 209).
  int droppedSessionCount() const { return droppedSessionCount_; }
  const AppIdentity& appIdentity() const { return appIdentity_; }
  // Told whenever the session changes.
  common::CoalescedNotifier& listeners() { return listeners_; }

  // Makes `user` the current user and stores the session: the token in the
  // secure key store, the other fields in the preference store (an empty
  // email or language removes its key). When `stillWanted` is given and
  // answers false, before or after the token is stored, fails with
  // CloudRequestException "Account changed." (code 4512) and leaves the
  // current user as it was. Does not notify.
  QCoro::Task<> persistCurrentUser(CloudUser user, std::function<bool()> stillWanted = {});

  // Reads the stored session once and makes its user current when the token,
  // objectId and username are all stored; a token that an older version left
  // in the preference store is moved into the secure key store first. Always
  // completes and sets restored(): a store that cannot be read is logged and
  // counts as no session.
  QCoro::Task<> restoreSession();

  // Forgets the current user and the stored session (the last username
  // stays), then notifies. `endedByBackend`: the backend refused the session
  // (counted in droppedSessionCount). A store failure ends it after the user
  // is already forgotten, without notifying, and is thrown.
  QCoro::Task<> dropSession(bool endedByBackend = false);

  // Signs out: tells the backend ("/logout"; a failure is only logged), then
  // drops the session here.
  QCoro::Task<> signOut();

  // The headers of a backend request for the signed-in user: application id,
  // REST key, "Content-Type": "application/json" and, when a user is signed in
  // with a token, "X-Parse-Session-Token".
  platform::HttpHeaders buildBackendHeaders() const;

  // Where the settings sync keeps the time stamp (ms since the epoch) of the
  // settings it last applied for the signed-in user: the prefix and the
  // user's objectId, or the bare prefix when signed out.
  std::string settingsSyncAppliedKey() const;

  // Approves another device's sign-in with the scanned code of its login
  // channel (the backend's "orvaneApproveLoginChannel"), as the signed-in user.
  // Fails with CloudRequestException "Sign in required." when signed out, and
  // as backendRequest otherwise. The session here is never changed by it.
  QCoro::Task<LoginApproval> approveLoginChannel(std::string channelId, std::string nonce);

  // One request to the backend: method "GET", "POST" or "PUT" (another fails
  // with "Unsupported HTTP method: <method>"), `path` below the backend's base
  // address, a JSON body (POST and PUT send {} without one) and the session
  // token to present, if any. Answers the reply's JSON object (an empty body
  // is an empty object). A reply outside 2xx fails with CloudRequestException
  // carrying the reply's "error" text (else "Parse request failed (<status>).")
  // and its "code"; code 209 to a request that carried the current user's
  // token drops the session first. Network failures pass on as HttpError.
  QCoro::Task<nlohmann::json> backendRequest(std::string method, std::string path,
                                             std::optional<nlohmann::json> body = std::nullopt,
                                             std::optional<std::string> sessionToken = std::nullopt);

 private:
  platform::HttpClient http_;
  AppIdentity appIdentity_{"orvane_app", "orvane"};
  std::optional<CloudUser> currentUser_;
  std::optional<std::string> lastUsername_;
  bool restored_ = false;
  bool restoring_ = false;
  int droppedSessionCount_ = 0;
  common::CoalescedNotifier listeners_;
};

// The application's account service, made on first use.
AccountService& accountService();

}  // namespace orvane::user_data
