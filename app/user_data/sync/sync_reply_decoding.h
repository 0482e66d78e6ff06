#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/account/cloud_request_exception.h"

#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/server_item_writes.h"

namespace orvane::user_data {

// The readers of the backend's replies to the user-data sync. Replies are
// outside bytes: nothing here crashes on a value of another shape, and a
// reply that cannot be read fails with an error that names its source.

// A reply that is no JSON, nests too deep or has not the expected shape.
class SyncReplyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The reply body as JSON; `source` names the request in the error
// ("UserData page"). Throws SyncReplyError for a text that is no JSON or
// nests deeper than base::kMaxJsonNesting.
nlohmann::json decodeSyncReply(std::string_view body, std::string_view source);

// A number field of a remote object: an integer, a real truncated, or a
// decimal text; 0 for anything else or when absent.
std::int64_t remoteNumber(const nlohmann::json& object, const char* key);
// A text field of a remote object; "" when absent or no text.
std::string remoteText(const nlohmann::json& object, const char* key);

// The objects of a query reply's "results"; an empty list when absent.
// Throws SyncReplyError when the reply is no object or "results" no list.
const nlohmann::json& replyResults(const nlohmann::json& reply, std::string_view source);

// The per-kind revision of the backend.
struct RemoteKindState {
  std::int64_t revision = 0;
  friend bool operator==(const RemoteKindState&, const RemoteKindState&) = default;
};

// What the backend tells of the user's data: a revision per kind and since
// when its deletion feed reaches back (ms; none when it does not say).
struct RemoteSyncState {
  std::map<OrvaneUserDataKind, RemoteKindState> kinds{};
  std::optional<std::int64_t> changeFeedSince{};
  friend bool operator==(const RemoteSyncState&, const RemoteSyncState&) = default;
};

// The state in the answer of the cloud function "orvaneUserDataSyncState";
// none when "result" is no object or its "states" no list. Entries that are
// no objects or name no known kind are skipped.
std::optional<RemoteSyncState> readRemoteSyncState(const nlohmann::json& answer);

// The backend's error code in an error reply's body: its "code" as an
// integer or a decimal text; none when the body has none.
std::optional<int> replyErrorCode(std::string_view body);

// The remote index of a listing page: each object with a non-empty "sid"
// becomes an entry (object id, timestamp) unless the index holds a newer
// one for that id. Answers the largest trusted "syncedAt" of the page.
std::int64_t addToRemoteIndex(std::map<std::string, RemoteUserDataEntry>& index, const nlohmann::json& objects,
                              std::int64_t nowMs);

// A "syncedAt" of the backend's clock: 0 when it lies more than an hour
// ahead of `nowMs`.
std::int64_t trustedSyncedAt(std::int64_t syncedAt, std::int64_t nowMs);

// Checks the answer of a batch of `requestCount` deletions: every element a
// success or a "not found" error. Throws CloudRequestException for another
// error, an element that is no object, or an answer that is no list of that
// length.
void checkBatchDeleteAnswer(const nlohmann::json& answer, std::size_t requestCount);

// One element of the answer to a batch of saves: the object id its success
// names (a created object's; none for an update), or its refusal as the
// exception the single request would have raised (error JSON, its "code").
struct BatchSaveResult {
  std::optional<std::string> objectId;
  std::optional<CloudRequestException> refusal;
};

// The results of a batch of `requestCount` saves, in request order. Throws
// CloudRequestException for an answer that is no list of that length, or an
// element that is neither a success nor an error.
std::vector<BatchSaveResult> readBatchSaveAnswer(const nlohmann::json& answer, std::size_t requestCount);

}  // namespace orvane::user_data
