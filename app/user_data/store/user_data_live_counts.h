#pragma once

#include <cstdint>
#include <optional>

#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/user_data_store.h"

namespace orvane::user_data {

// The number of live (not soft-deleted) items of each kind, kept beside
// user_data_items in user_data_live_counts by triggers on every insert,
// delete and change of an item's kind or deleted flag, whoever writes, in
// the write's own transaction: a count reads one row instead of walking every
// item of the kind.
inline constexpr const char* kUserDataLiveCountsTable = "user_data_live_counts";

// Creates the table and its triggers and counts the rows already stored, in
// one transaction, when the file lacks the table (a file of an earlier
// version); an up-to-date file is left as it is.
void ensureUserDataLiveCounts(UserDataStore& store);

// The kept number of live items of the kind; none when the file has no such
// table (a file that no store of this version has prepared yet).
std::optional<std::int64_t> keptLiveItemCount(UserDataStore& store, OrvaneUserDataKind kind);

}  // namespace orvane::user_data
