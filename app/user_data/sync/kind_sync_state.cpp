#include "user_data/sync/kind_sync_state.h"

#include <string>

namespace orvane::user_data {
namespace {

constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kFeedOverlapMs = 300'000;
constexpr std::int64_t kLongestIncrementalGapMs = 5'184'000'000;  // 60 days

std::int64_t nowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::int64_t remotePageSize(OrvaneUserDataKind kind) {
  switch (kind) {
    case OrvaneUserDataKind::marker: return 200;
    case OrvaneUserDataKind::track: return 10;
    default: return 1000;
  }
}

std::int64_t remoteBatchSize(OrvaneUserDataKind kind) { return kind == OrvaneUserDataKind::track ? 10 : 50; }

std::chrono::milliseconds itemDownloadTimeout(OrvaneUserDataKind kind) {
  const bool large = kind == OrvaneUserDataKind::marker || kind == OrvaneUserDataKind::track;
  return std::chrono::milliseconds(large ? 40000 : 20000);
}

UserDataKindSyncState loadKindSyncState(UserDataStore& store, OrvaneUserDataKind kind, std::string_view userObjectId) {
  const UserDataResultSet rows = queryUserData(store,
                                               "SELECT last_server_timestamp, last_full_sync_ms, last_remote_revision,\n"
                                               "  last_feed_synced_at\n"
                                               "FROM user_data_sync_state\n"
                                               "WHERE user_object_id = ? AND kind = ?\n",
                                               {std::string(userObjectId), kindCode(kind)});
  if (rows.rows.empty()) return {};
  const UserDataRow& row = rows.rows.front();
  return UserDataKindSyncState{.lastServerTimestamp = row.integer("last_server_timestamp"),
                               .lastFullSyncMs = row.integer("last_full_sync_ms"),
                               .lastRemoteRevision = row.integer("last_remote_revision"),
                               .lastFeedSyncedAt = row.integer("last_feed_synced_at")};
}

void saveKindSyncState(UserDataStore& store, OrvaneUserDataKind kind, std::int64_t lastServerTimestamp,
                       std::string_view userObjectId, std::optional<std::int64_t> remoteRevision, bool full,
                       std::optional<std::int64_t> feedTime, bool overwriteFeed) {
  const std::int64_t now = nowMilliseconds();
  executeUserData(store,
                  "INSERT INTO user_data_sync_state (\n"
                  "  user_object_id, kind, last_server_timestamp, last_full_sync_ms,\n"
                  "  last_remote_revision, last_feed_synced_at, updated_at_ms\n"
                  ") VALUES (?, ?, ?, ?, ?, ?, ?)\n"
                  "ON CONFLICT(user_object_id, kind) DO UPDATE SET\n"
                  "  last_server_timestamp = max(last_server_timestamp, excluded.last_server_timestamp),\n"
                  "  last_full_sync_ms = CASE\n"
                  "    WHEN excluded.last_full_sync_ms > 0\n"
                  "    THEN excluded.last_full_sync_ms\n"
                  "    ELSE last_full_sync_ms\n"
                  "  END,\n"
                  "  last_remote_revision = max(last_remote_revision, excluded.last_remote_revision),\n"
                  "  last_feed_synced_at = CASE\n"
                  "    WHEN ? THEN excluded.last_feed_synced_at\n"
                  "    ELSE max(last_feed_synced_at, excluded.last_feed_synced_at)\n"
                  "  END,\n"
                  "  updated_at_ms = excluded.updated_at_ms\n",
                  {std::string(userObjectId), kindCode(kind), lastServerTimestamp, full ? now : std::int64_t{0},
                   remoteRevision.value_or(0), feedTime.value_or(0), now,
                   std::int64_t{overwriteFeed && feedTime.has_value() ? 1 : 0}});
}

std::optional<std::int64_t> incrementalSince(const RemoteSyncState& remote, const UserDataKindSyncState& state,
                                             std::int64_t nowMs) {
  if (!remote.changeFeedSince) return std::nullopt;
  const std::int64_t feed = state.lastFeedSyncedAt;
  if (feed <= 0 || feed < *remote.changeFeedSince) return std::nullopt;
  if (nowMs + kHourMs >= feed && nowMs - feed <= kLongestIncrementalGapMs) {
    return std::max<std::int64_t>(feed - kFeedOverlapMs, 0);
  }
  return std::nullopt;
}

bool needsFeedCheck(const std::optional<RemoteSyncState>& remote, const UserDataKindSyncState& state,
                    std::int64_t nowMs) {
  if (!remote || !remote->changeFeedSince) return false;
  if (state.lastFeedSyncedAt > 0 && state.lastFeedSyncedAt <= nowMs + kHourMs) return false;
  return true;
}

}  // namespace orvane::user_data
