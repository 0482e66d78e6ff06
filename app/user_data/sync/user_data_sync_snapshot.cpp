/*
 * Counts what the user data store holds and turns the state of a sync into progress values and
 * label texts. The counts come from small queries, all but one through countOf; the settings
 * entries are counted by parsing the stored JSON instead. A snapshot is a plain value: copyWith
 * returns a changed copy and leaves its source alone. The progress functions both ask
 * isRunningStage first, so done and total are ignored outside a running stage.
 */
#include "user_data/sync/user_data_sync_snapshot.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::user_data {
namespace {

// The query must name its result column "c", the name read back here. A result without rows counts
// as 0.
std::int64_t countOf(UserDataStore& store, std::string_view sql, const std::vector<UserDataValue>& arguments = {}) {
  const UserDataResultSet result = queryUserData(store, sql, arguments);
  return result.rows.empty() ? 0 : result.rows.front().integer("c");
}

std::int64_t liveCount(UserDataStore& store, OrvaneUserDataKind kind) {
  return countOf(store, "SELECT count(*) AS c FROM user_data_items WHERE kind = ? AND deleted = 0", {kindCode(kind)});
}

// Entries of the object under "p" of the settings item "app"; 0 when that is
// missing or not JSON.
std::int64_t settingsEntryCount(UserDataStore& store) {
  const UserDataResultSet result = queryUserData(store,
                                                 "SELECT data FROM user_data_items\n"
                                                 "WHERE kind = ? AND sid = ? AND deleted = 0\n"
                                                 "LIMIT 1\n",
                                                 {kindCode(OrvaneUserDataKind::settings), std::string("app")});
  if (result.rows.empty()) return 0;
  const auto data = result.rows.front().optionalText("data");
  // A null and an empty data column both count as no settings and never reach the parser.
  if (!data || data->empty()) return 0;
  const nlohmann::json decoded = base::parseJsonOrDiscarded(*data);
  // A discarded value is not an object either, so this one test covers unreadable text as well as
  // JSON of another shape.
  if (!decoded.is_object()) return 0;
  const auto preferences = decoded.find("p");
  if (preferences == decoded.end() || !preferences->is_object()) return 0;
  // Counts top-level entries only: {"p":{"a":1,"b":{"c":2}}} gives 2.
  return static_cast<std::int64_t>(preferences->size());
}

bool isRunningStage(OrvaneUserDataSyncStage stage) {
  switch (stage) {
    case OrvaneUserDataSyncStage::uploading:
    case OrvaneUserDataSyncStage::downloadingPlans:
    case OrvaneUserDataSyncStage::downloadingMarkers:
    case OrvaneUserDataSyncStage::downloadingUserData:
      return true;
    case OrvaneUserDataSyncStage::idle:
    case OrvaneUserDataSyncStage::failed:
      return false;
  }
  // Reached only by a value outside the enumerators, which then counts as not running.
  return false;
}

}  // namespace

UserDataCounts readUserDataCounts(UserDataStore& store) {
  UserDataCounts counts;
  counts.settingsCount = settingsEntryCount(store);
  // NULL and '' both mean "no parent". The next query tests the exact opposite, so a live plan
  // falls under one of the two counts and never both; change the conditions together.
  counts.planCount = countOf(store,
                             "SELECT count(*) AS c FROM user_data_items WHERE kind = ? AND deleted = 0\n"
                             "  AND (parent_sid IS NULL OR parent_sid = '')\n",
                             {kindCode(OrvaneUserDataKind::plan)});
  counts.planChildCount = countOf(store,
                                  "SELECT count(*) AS c FROM user_data_items WHERE kind = ? AND deleted = 0\n"
                                  "  AND parent_sid IS NOT NULL AND parent_sid != ''\n",
                                  {kindCode(OrvaneUserDataKind::plan)});
  counts.markerCount = liveCount(store, OrvaneUserDataKind::marker);
  counts.trackCount = liveCount(store, OrvaneUserDataKind::track);
  counts.markerOverrideCount = liveCount(store, OrvaneUserDataKind::markerOverride);
  counts.cameraElevationCount = liveCount(store, OrvaneUserDataKind::cameraElevation);
  // Looks at settings items of any sid, while settingsCount reads only "app", so this can be true
  // with a settingsCount of 0.
  counts.hasSettings = liveCount(store, OrvaneUserDataKind::settings) > 0;
  counts.hasCredentials = liveCount(store, OrvaneUserDataKind::credentials) > 0;
  // Deleted rows, left out of the live counts above, are included here. A row both dirty and
  // deleted counts once.
  counts.pendingCount = countOf(store, "SELECT count(*) AS c FROM user_data_items WHERE dirty = 1 OR deleted = 1");
  // There is no filter on deleted, so a deleted row in conflict counts too.
  counts.conflictCount = countOf(store, "SELECT count(*) AS c FROM user_data_items WHERE conflict = 1");
  return counts;
}

UserDataSyncSnapshot UserDataSyncSnapshot::copyWith(const Changes& changes) const {
  UserDataSyncSnapshot next = *this;
  if (changes.stage) next.stage = *changes.stage;
  if (changes.counts) next.counts = *changes.counts;
  if (changes.done) next.done = *changes.done;
  if (changes.total) next.total = changes.total;
  // An absent total means "keep", so emptying it takes a flag of its own. It runs after the
  // assignment and wins when both are given.
  if (changes.clearTotal) next.total.reset();
  if (changes.lastRunAt) next.lastRunAt = changes.lastRunAt;
  if (changes.fullDownload) next.fullDownload = *changes.fullDownload;
  if (changes.message) next.message = changes.message;
  if (changes.offline) next.offline = *changes.offline;
  // Comes after message and offline for the same reason: with clearFailure set, new values for
  // them in the same changes are lost.
  if (changes.clearFailure) {
    next.message.reset();
    next.offline = false;
  }
  return next;
}

std::optional<double> syncProgressFraction(const UserDataSyncSnapshot& snapshot) {
  // Ruling out a total of 0 or less also keeps the division below from dividing by zero.
  if (!isRunningStage(snapshot.stage) || !snapshot.total || *snapshot.total <= 0) return std::nullopt;
  // The casts avoid integer division: 5 of 20 gives 0.25 rather than 0. A done beyond the total,
  // such as 25 of 20, gives 1.0.
  return std::clamp(static_cast<double>(snapshot.done) / static_cast<double>(*snapshot.total), 0.0, 1.0);
}

std::string syncStatusWithProgress(const std::string& text, const UserDataSyncSnapshot& snapshot) {
  if (!isRunningStage(snapshot.stage)) return text;
  std::string label = text + " " + std::to_string(snapshot.done);
  // Any known total is printed, even 0: "Uploading" with done 3 and total 12 gives "Uploading
  // 3/12".
  if (snapshot.total) label += "/" + std::to_string(*snapshot.total);
  return label;
}

std::string lastSyncLabel(const std::string& label, const std::string& never,
                          const std::optional<base::DateTime>& lastRunAt) {
  if (!lastRunAt) return label + ": " + never;
  const base::DateTime local = lastRunAt->toLocal();
  char text[48];
  // The year is cast to match "%lld" whatever its integer type. Other fields are padded to two
  // digits, so 5 March, 7:04 ends in "-03-05 07:04".
  std::snprintf(text, sizeof text, "%lld-%02d-%02d %02d:%02d", static_cast<long long>(local.year()), local.month(),
                local.day(), local.hour(), local.minute());
  return label + ": " + text;
}

bool syncCompletedSince(const std::optional<base::DateTime>& previous, const UserDataSyncSnapshot& snapshot) {
  if (snapshot.stage != OrvaneUserDataSyncStage::idle || !snapshot.lastRunAt) return false;
  // Without a previous time any recorded run counts. Otherwise the test is for a different moment,
  // not a later one.
  return !previous || !previous->isAtSameMomentAs(*snapshot.lastRunAt);
}

}  // namespace orvane::user_data
