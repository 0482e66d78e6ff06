#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/backend/backend_rest_client.h"
#include "platform/core/http_client.h"
#include "user_data/account/cloud_user.h"
#include "user_data/store/core/user_data_item.h"
#include "user_data/store/server_item_writes.h"
#include "user_data/sync/sync_reply_decoding.h"
#include "user_data/sync/user_data_sync_run.h"

namespace orvane::user_data {

// The requests of the user-data sync to the cloud backend, for one signed-in
// user and one run. Every request goes to the backend settings' address with
// the application id, REST key and the user's session token; the run's
// generation is checked before and after each request and after each decoded
// reply (SyncCancelled). Error replies raise CloudRequestException with the
// reply body as message; transport failures raise HttpError. Used on the UI
// loop; the client must outlive its calls.
// One save of an upload batch: the body PUT to its object, or POSTed as a
// new object without one.
struct UserDataSave {
  std::optional<std::string> objectId;
  nlohmann::json body;
};

class UserDataSyncClient {
 public:
  // Told of a refused POST, PUT or DELETE (its code) before the error is
  // raised; the account drops the session on 209 for its current token.
  using FailureListener = std::function<QCoro::Task<>(int code, std::string sessionToken)>;

  UserDataSyncClient(platform::HttpClient http, CloudUser user, UserDataSyncRun run,
                     FailureListener onFailure = {});

  const CloudUser& user() const { return user_; }
  const UserDataSyncRun& run() const { return run_; }

  // A GET below the base address with query parameters, up to 3 attempts:
  // replies of 500 or more and transport failures are retried after 500 ms,
  // then 1000 ms. Answers the last reply, whatever its status.
  QCoro::Task<platform::HttpResponse> sendUserDataQuery(std::string path,
                                                   std::vector<std::pair<std::string, std::string>> query,
                                                   std::chrono::milliseconds timeout);
  // A GET whose non-2xx reply raises CloudRequestException (body, status);
  // answers the decoded reply. `source` names it in errors.
  QCoro::Task<nlohmann::json> getJson(std::string path, std::vector<std::pair<std::string, std::string>> query,
                                      std::chrono::milliseconds timeout, std::string source);
  // One POST, PUT or DELETE (20 s; another method is an invalid_argument);
  // answers the decoded 2xx reply. Another status raises CloudRequestException (body, the body's "code" else the
  // status) after the failure listener has run.
  QCoro::Task<nlohmann::json> sendUserDataWrite(std::string method, std::string path,
                                              std::optional<nlohmann::json> body = std::nullopt);
  // sendUserDataWrite whose answer must be a JSON object.
  QCoro::Task<nlohmann::json> postBackendJson(std::string method, std::string path, nlohmann::json body);

  // The backend's per-kind revisions; none on any failure but SyncCancelled.
  QCoro::Task<std::optional<RemoteSyncState>> fetchRemoteSyncState();
  // The number of the kind's objects (stored since `since`); none on failure.
  QCoro::Task<std::optional<std::int64_t>> countRemoteUserData(OrvaneUserDataKind kind,
                                                            std::optional<std::int64_t> since);
  // Every object of the kind as sid -> (object id, timestamp), and the largest
  // trusted "syncedAt" seen.
  QCoro::Task<std::pair<std::map<std::string, RemoteUserDataEntry>, std::int64_t>> listRemoteUserData(
      OrvaneUserDataKind kind);
  // The objects of the kind with these sids (only sid and timestamp with `keysOnly`).
  QCoro::Task<nlohmann::json> fetchRemoteUserDataBySids(OrvaneUserDataKind kind, std::vector<std::string> ids, bool keysOnly);
  // When the objects of the kind with these sids were deleted: sid -> the
  // latest trusted "syncedAt" of their tombstones (the backend's clock when
  // the deletion reached it); sids without a tombstone are left out.
  QCoro::Task<std::map<std::string, std::int64_t>> fetchDeletionTimes(OrvaneUserDataKind kind,
                                                                      std::vector<std::string> ids);
  // The object id of the newest object of (kind, sid); none without one.
  QCoro::Task<std::optional<std::string>> findLatestRemoteObjectId(OrvaneUserDataKind kind, std::string sid);
  // Stores the body in the object; a vanished object falls back to the one
  // found by kind and sid, then to a new object. Answers the reply.
  QCoro::Task<nlohmann::json> putUserDataItem(std::string objectId, nlohmann::json body, OrvaneUserDataKind kind,
                                              std::string sid);
  // After a PUT found its object gone (code 101): stores the body in the
  // object found by kind and sid when that is another, else in a new object.
  QCoro::Task<nlohmann::json> replaceVanishedUserDataItem(std::string objectId, nlohmann::json body,
                                                          OrvaneUserDataKind kind, std::string sid);
  // Sends the saves as one POST "/batch" (each a PUT to its object, or a
  // POST of a new one) and answers each save's own result, in order. A
  // refusal of the whole batch raises as sendUserDataWrite does; the refusal
  // of one save is only answered (reportRefusal tells the account). The
  // generation is checked before the request only: what the backend stored
  // is answered, and the caller checks after recording it.
  QCoro::Task<std::vector<BatchSaveResult>> saveUserDataItems(std::vector<UserDataSave> saves);
  // Tells the failure listener of a refused write (its code), as a refused
  // single request does before it raises.
  QCoro::Task<> reportRefusal(int code);
  // Deletes the items' server objects; objects already gone count as deleted.
  QCoro::Task<> deleteRemoteUserData(std::vector<UserDataItem> items);

  // {"user": pointer, "type": code} and the given conditions, as a "where" text.
  std::string whereOf(OrvaneUserDataKind kind, nlohmann::json conditions = nlohmann::json::object()) const;

 private:
  QCoro::Task<nlohmann::json> decodeReply(std::string body, std::string source);
  // decodeReply without the generation check after it.
  QCoro::Task<nlohmann::json> decodeText(std::string body, std::string source);
  // sendUserDataWrite without the generation check after the decoded reply,
  // and without the one after the answer unless `checkAfterAnswer`.
  QCoro::Task<nlohmann::json> sendWrite(std::string method, std::string path, std::optional<nlohmann::json> body,
                                        bool checkAfterAnswer);
  // The backend client of the user's session.
  common::BackendRestClient backend() const;

  platform::HttpClient http_;
  CloudUser user_;
  UserDataSyncRun run_;
  FailureListener onFailure_;
};

class AccountService;

// The failure listener of a run for the signed-in account: a refusal with
// code 209 (invalid session) of the token the account still uses ends that
// session, as the backend no longer honours it.
UserDataSyncClient::FailureListener dropRefusedSession(AccountService& account);

// Milliseconds since the epoch by the device clock.
std::int64_t syncNowMs();

}  // namespace orvane::user_data
