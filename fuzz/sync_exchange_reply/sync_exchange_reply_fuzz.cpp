// Fuzzes the readers of the backend's replies to the user-data sync: the
// decoding with its nesting limit, the results of a query page, the remote
// index of a listing, the per-kind sync state, the error code of a refusal and
// the answer of a batch of deletions. The only failures allowed are
// SyncReplyError for a reply that is no JSON or has no list of results, and
// CloudRequestException from the batch answer check.
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/finding.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/sync/sync_reply_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  using orvane::fuzz::finding;

  const std::string body(reinterpret_cast<const char*>(data), size);
  replyErrorCode(body);
  nlohmann::json reply;
  try {
    reply = decodeSyncReply(body, "fuzz");
  } catch (const SyncReplyError&) {
    return 0;
  }
  if (const auto state = readRemoteSyncState(reply); state && state->changeFeedSince && *state->changeFeedSince < 1) {
    finding("a change-feed start below 1 was kept");
  }
  try {
    const nlohmann::json& results = replyResults(reply, "fuzz");
    std::map<std::string, RemoteUserDataEntry> index;
    addToRemoteIndex(index, results, 1'700'000'000'000);
    for (const auto& object : results) {
      remoteNumber(object, "timestamp");
      remoteNumber(object, "syncedAt");
      remoteText(object, "sid");
    }
    if (index.contains("")) finding("an object without a sid entered the index");
  } catch (const SyncReplyError&) {
  }
  try {
    checkBatchDeleteAnswer(reply, reply.is_array() ? reply.size() : 1);
  } catch (const CloudRequestException&) {
  }
  return 0;
}
