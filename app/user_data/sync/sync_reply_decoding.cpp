#include "user_data/sync/sync_reply_decoding.h"

#include <charconv>
#include <cmath>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/store/document_values.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kSyncedAtToleranceMs = 3'600'000;

const Json& member(const Json& object, const char* key) {
  static const Json kNull;
  if (!object.is_object()) return kNull;
  const auto found = object.find(key);
  return found == object.end() ? kNull : *found;
}

std::optional<std::int64_t> decimalText(std::string_view text) {
  text = base::trimmedText(text);
  const auto integer = documentInteger(Json(std::string(text)));
  if (integer) return integer;
  const auto real = documentReal(Json(std::string(text)));
  if (!real || !std::isfinite(*real)) return std::nullopt;
  return documentInteger(Json(*real));
}

}  // namespace

Json decodeSyncReply(std::string_view body, std::string_view source) {
  try {
    return base::parseJson<Json>(body);
  } catch (const Json::parse_error& error) {
    throw SyncReplyError("The backend's reply to " + std::string(source) + " is no JSON (" + error.what() + ").");
  }
}

std::int64_t remoteNumber(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (value.is_number()) return documentInteger(value).value_or(0);
  if (value.is_string()) return decimalText(value.get_ref<const std::string&>()).value_or(0);
  return 0;
}

std::string remoteText(const Json& object, const char* key) {
  const Json& value = member(object, key);
  return value.is_string() ? value.get<std::string>() : std::string();
}

const Json& replyResults(const Json& reply, std::string_view source) {
  static const Json kEmpty = Json::array();
  if (!reply.is_object()) throw SyncReplyError("The backend's reply to " + std::string(source) + " is no object.");
  const auto results = reply.find("results");
  if (results == reply.end() || results->is_null()) return kEmpty;
  if (!results->is_array()) {
    throw SyncReplyError("The backend's reply to " + std::string(source) + " has no list of results.");
  }
  return *results;
}

std::optional<RemoteSyncState> readRemoteSyncState(const Json& answer) {
  const Json& result = member(answer, "result");
  if (!result.is_object()) return std::nullopt;
  const Json& states = member(result, "states");
  if (!states.is_array()) return std::nullopt;
  RemoteSyncState state;
  for (const Json& entry : states) {
    if (!entry.is_object()) continue;
    const auto code = documentInteger(member(entry, "type"));
    const auto kind = code ? kindFromCode(*code) : std::nullopt;
    if (!kind) continue;
    state.kinds[*kind] = RemoteKindState{.revision = remoteNumber(entry, "revision")};
  }
  const Json& feed = member(result, "changeFeed");
  if (feed.is_object()) {
    const Json& since = member(feed, "since");
    if (since.is_number()) {
      const auto value = documentInteger(since);
      if (value && *value >= 1) state.changeFeedSince = value;
    }
  }
  return state;
}

std::optional<int> replyErrorCode(std::string_view body) {
  const Json reply = base::parseJsonOrDiscarded<Json>(body);
  const Json& code = member(reply, "code");
  std::optional<std::int64_t> value;
  if (code.is_number_integer()) value = documentInteger(code);
  if (code.is_string()) value = documentInteger(code);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<int>(*value);
}

std::int64_t trustedSyncedAt(std::int64_t syncedAt, std::int64_t nowMs) {
  return syncedAt > nowMs + kSyncedAtToleranceMs ? 0 : syncedAt;
}

std::int64_t addToRemoteIndex(std::map<std::string, RemoteUserDataEntry>& index, const Json& objects, std::int64_t nowMs) {
  std::int64_t largestSyncedAt = 0;
  if (!objects.is_array()) return largestSyncedAt;
  for (const Json& object : objects) {
    largestSyncedAt = std::max(largestSyncedAt, trustedSyncedAt(remoteNumber(object, "syncedAt"), nowMs));
    const std::string sid = remoteText(object, "sid");
    if (sid.empty()) continue;
    const std::int64_t timestamp = remoteNumber(object, "timestamp");
    const auto known = index.find(sid);
    if (known != index.end() && known->second.serverTimestamp > timestamp) continue;
    index[sid] = RemoteUserDataEntry{.serverObjectId = remoteText(object, "objectId"), .serverTimestamp = timestamp};
  }
  return largestSyncedAt;
}

namespace {

// The element's "error" as the exception a single request would raise: its
// JSON text and its integer "code".
CloudRequestException refusalOf(const Json& element) {
  const Json& error = member(element, "error");
  const Json& code = member(error, "code");
  const auto value = code.is_number_integer() ? documentInteger(code) : std::nullopt;
  std::optional<int> errorCode;
  if (value && *value >= INT32_MIN && *value <= INT32_MAX) errorCode = static_cast<int>(*value);
  return CloudRequestException(error.dump(), errorCode);
}

void checkBatchLength(const Json& answer, std::size_t requestCount, const char* what) {
  if (!answer.is_array() || answer.size() != requestCount) {
    throw CloudRequestException(std::string("Unexpected batch ") + what + " response: " + answer.dump());
  }
}

}  // namespace

void checkBatchDeleteAnswer(const Json& answer, std::size_t requestCount) {
  checkBatchLength(answer, requestCount, "delete");
  for (const Json& element : answer) {
    if (!element.is_object()) throw CloudRequestException("Unexpected batch delete item: " + element.dump());
    if (element.contains("success")) continue;
    CloudRequestException refusal = refusalOf(element);
    if (refusal.hasCode(CloudErrorCode::objectNotFound)) continue;
    throw refusal;
  }
}

std::vector<BatchSaveResult> readBatchSaveAnswer(const Json& answer, std::size_t requestCount) {
  checkBatchLength(answer, requestCount, "save");
  std::vector<BatchSaveResult> results;
  for (const Json& element : answer) {
    if (!element.is_object() || (!element.contains("success") && !element.contains("error"))) {
      throw CloudRequestException("Unexpected batch save item: " + element.dump());
    }
    BatchSaveResult result;
    if (element.contains("success")) {
      const std::string id = remoteText(member(element, "success"), "objectId");
      if (!id.empty()) result.objectId = id;
    } else {
      result.refusal = refusalOf(element);
    }
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace orvane::user_data
