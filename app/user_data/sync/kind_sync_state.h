#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/user_data_store.h"
#include "user_data/sync/sync_reply_decoding.h"

namespace orvane::user_data {

// How far the sync of one kind has come for one user (a row of
// user_data_sync_state; all 0 when there is none). Times are ms since the
// epoch; the feed time is on the backend's "syncedAt" clock.
struct UserDataKindSyncState {
  std::int64_t lastServerTimestamp = 0;  // the largest "timestamp" pulled
  std::int64_t lastFullSyncMs = 0;       // local time of the last completed full pull
  std::int64_t lastRemoteRevision = 0;   // the largest remote revision applied
  std::int64_t lastFeedSyncedAt = 0;     // deletions and changes are read up to here

  friend bool operator==(const UserDataKindSyncState&, const UserDataKindSyncState&) = default;
};

// Page size of the paged pull: markers 200, tracks 10, others 1000.
std::int64_t remotePageSize(OrvaneUserDataKind kind);
// Ids per "$in" request: tracks 10, others 50.
std::int64_t remoteBatchSize(OrvaneUserDataKind kind);
// Time limit of requests that download item data: markers and tracks 40 s, others 20 s.
std::chrono::milliseconds itemDownloadTimeout(OrvaneUserDataKind kind);

UserDataKindSyncState loadKindSyncState(UserDataStore& store, OrvaneUserDataKind kind, std::string_view userObjectId);

// Records progress: the server timestamp and the revision only grow, a full
// pull stamps the local time, and the feed time grows, or is replaced when
// `overwriteFeed` is set and a feed time is given.
void saveKindSyncState(UserDataStore& store, OrvaneUserDataKind kind, std::int64_t lastServerTimestamp,
                       std::string_view userObjectId, std::optional<std::int64_t> remoteRevision = std::nullopt,
                       bool full = false, std::optional<std::int64_t> feedTime = std::nullopt,
                       bool overwriteFeed = false);

// Where an incremental pull may start (five minutes before the last feed
// time), or none when a full pull is needed: the backend tells no feed start,
// the feed time is unset, older than the feed start, more than an hour ahead
// of `nowMs` or more than 60 days old.
std::optional<std::int64_t> incrementalSince(const RemoteSyncState& remote, const UserDataKindSyncState& state,
                                             std::int64_t nowMs);

// Whether deletions must be looked for although the revision is current:
// the backend keeps a feed and the local feed time is unset or more than an
// hour ahead of `nowMs`.
bool needsFeedCheck(const std::optional<RemoteSyncState>& remote, const UserDataKindSyncState& state,
                    std::int64_t nowMs);

}  // namespace orvane::user_data
