#include "user_data/store/user_data_queries.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "user_data/store/core/user_data_query.h"
#include "user_data/store/core/user_data_search_text.h"
#include "user_data/store/user_data_live_counts.h"
#include "user_data/store/user_data_lookup_indexes.h"

namespace orvane::user_data {
namespace {

std::vector<UserDataItem> itemsOf(UserDataResultSet rows) {
  std::vector<UserDataItem> items;
  items.reserve(rows.rows.size());
  for (UserDataRow& row : rows.rows) items.push_back(userDataItemFromRow(std::move(row)));
  return items;
}

// The columns an item is read from, in the order userDataItemFromRow reads
// them, for the queries that answer many rows.
const std::string kItemColumns =
    "kind, sid, data, local_updated_at, server_object_id, server_timestamp, title, tags, lat, lng, icon_id, "
    "parent_sid, dirty, deleted, conflict";

std::int64_t countOf(const UserDataResultSet& rows) { return rows.rows.empty() ? 0 : rows.rows.front().integer("c"); }

// The list columns, with the JSON stripped of its two heavy members and their
// sizes computed in SQL, so list rows stay small for thousands of items.
constexpr const char* kSummarySelectList =
    "kind, sid, server_object_id, server_timestamp, local_updated_at, title, tags, "
    "lat, lng, icon_id, parent_sid, dirty, deleted, conflict, "
    "CASE WHEN json_valid(data) "
    "THEN json_remove(data, '$.model', '$.pictures') ELSE data END AS data, "
    "CASE WHEN json_valid(data) "
    "THEN coalesce(length(json_extract(data, '$.model')), 0) ELSE 0 "
    "END AS model_bytes, "
    "CASE WHEN json_valid(data) AND json_type(data, '$.pictures') = 'array' "
    "THEN json_array_length(data, '$.pictures') ELSE 0 END AS picture_count";

// Above this many rows of the text index, a search walks the list's index
// instead: reading that many rows by rowid and sorting them costs more than
// the walk, which meets matches that common early.
constexpr std::int64_t kMostIndexedCandidates = 1000;

UserDataTextLookup textLookupFor(UserDataStore& store, std::optional<std::string_view> search) {
  const std::optional<UserDataSearchText> text = userDataSearchText(search);
  if (!text || !text->indexPhrase || !hasUserDataTextIndex(store)) return UserDataTextLookup::scan;
  const std::int64_t candidates = countOf(queryUserData(
      store,
      std::string("SELECT count(*) AS c FROM (SELECT 1 FROM ") + kUserDataTextTable + " WHERE " + kUserDataTextTable +
          " MATCH ? LIMIT ?)",
      {*text->indexPhrase, kMostIndexedCandidates + 1}));
  return candidates > kMostIndexedCandidates ? UserDataTextLookup::scan : UserDataTextLookup::textIndex;
}

}  // namespace

std::vector<UserDataItem> queryUserDataItems(UserDataStore& store, OrvaneUserDataKind kind, std::int64_t limit,
                                             std::optional<std::string> cursorSid,
                                             std::optional<std::string_view> search) {
  const UserDataTextLookup lookup = textLookupFor(store, search);
  const UserDataQuery query(std::move(cursorSid), "*", kind, limit, search, lookup);
  return itemsOf(queryUserData(store, query.sql(), query.arguments()));
}

std::int64_t countLiveChildPlans(UserDataStore& store, std::string_view parentSid) {
  return countOf(queryUserData(store,
                               "SELECT count(*) AS c FROM user_data_items "
                               "WHERE kind = ? AND deleted = 0 AND parent_sid = ?",
                               {kindCode(OrvaneUserDataKind::plan), std::string(parentSid)}));
}

std::int64_t countUserDataItems(UserDataStore& store, OrvaneUserDataKind kind) {
  if (const std::optional<std::int64_t> kept = keptLiveItemCount(store, kind)) return *kept;
  return countOf(
      queryUserData(store, "SELECT count(*) AS c FROM user_data_items WHERE kind = ? AND deleted = 0", {kindCode(kind)}));
}

std::vector<UserDataItem> queryUserDataItemsInBox(UserDataStore& store, std::int64_t limit, double north, double east,
                                                  double south, double west) {
  // One seek of the longitude range in each latitude band from the south
  // bound's to the north bound's (at most 1801), the exact bounds tested and
  // the newest picked on the index alone; then the rows of those picked. The
  // kind is written out for the partial index to apply; INDEXED BY keeps
  // SQLite from walking an index of the kind's items instead. Sorting the
  // whole rows in SQL cost three times reading them.
  const std::string marker = std::to_string(kindCode(OrvaneUserDataKind::marker));
  UserDataResultSet rows = queryUserData(
      store,
      "WITH RECURSIVE bands(band) AS (SELECT " + markerLatitudeBand("?1") + " UNION ALL SELECT band + 1 FROM bands " +
          "WHERE band < " + markerLatitudeBand("?2") +
          ") SELECT " + kItemColumns + " FROM user_data_items WHERE rowid IN (SELECT rowid FROM user_data_items INDEXED BY " +
          kUserDataMarkerAreaIndex + " WHERE kind = " + marker + " AND deleted = 0 AND " + markerLatitudeBand("lat") +
          " IN bands AND lat BETWEEN ?1 AND ?2 AND lng BETWEEN ?3 AND ?4 ORDER BY local_updated_at DESC LIMIT ?5)",
      {south, north, west, east, limit});
  // The rows by their keys, newest first: moving whole items while sorting
  // cost as much as reading them.
  std::vector<std::pair<std::int64_t, std::size_t>> order;
  order.reserve(rows.rows.size());
  for (std::size_t i = 0; i < rows.rows.size(); ++i) order.emplace_back(rows.rows[i].integer("local_updated_at"), i);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<UserDataItem> items;
  items.reserve(order.size());
  for (const auto& [time, row] : order) items.push_back(userDataItemFromRow(std::move(rows.rows[row])));
  return items;
}

std::set<std::string> readItemSids(UserDataStore& store, OrvaneUserDataKind kind, bool includeDeleted) {
  const UserDataResultSet rows =
      queryUserData(store,
                    includeDeleted ? "SELECT sid FROM user_data_items WHERE kind = ?"
                                   : "SELECT sid FROM user_data_items WHERE kind = ? AND deleted = 0",
                    {kindCode(kind)});
  std::set<std::string> sids;
  for (const UserDataRow& row : rows.rows) sids.insert(row.text("sid"));
  return sids;
}

std::vector<std::string> childItemSids(UserDataStore& store, OrvaneUserDataKind kind, std::string_view parentSid) {
  const UserDataResultSet rows =
      queryUserData(store, "SELECT sid FROM user_data_items WHERE kind = ? AND deleted = 0 AND parent_sid = ?",
                    {kindCode(kind), std::string(parentSid)});
  std::vector<std::string> sids;
  for (const UserDataRow& row : rows.rows) sids.push_back(row.text("sid"));
  return sids;
}

std::vector<UserDataItem> childItems(UserDataStore& store, OrvaneUserDataKind kind, std::string_view parentSid) {
  return itemsOf(queryUserData(store, "SELECT * FROM user_data_items WHERE kind = ? AND deleted = 0 AND parent_sid = ?",
                               {kindCode(kind), std::string(parentSid)}));
}

std::vector<UserDataItemSummary> queryUserDataItemSummaries(UserDataStore& store, const std::string& cursorSid,
                                                            OrvaneUserDataKind kind) {
  const UserDataQuery query(cursorSid, kSummarySelectList, kind, kSummaryPageSize, std::nullopt);
  std::vector<UserDataItemSummary> summaries;
  UserDataResultSet rows;
  try {
    rows = queryUserData(store, query.sql(), query.arguments());
  } catch (const SQLite::Exception& error) {
    // A database without the JSON functions: full rows serve the list too.
    platform::logLine(std::string("user-data list: trimmed rows unavailable, reading full rows: ") + error.what());
    for (UserDataItem& item : queryUserDataItems(store, kind, kSummaryPageSize, cursorSid)) {
      summaries.push_back({.item = std::move(item)});
    }
    return summaries;
  }
  summaries.reserve(rows.rows.size());
  for (const UserDataRow& row : rows.rows) {
    summaries.push_back({.item = userDataItemFromRow(row),
                         .trimmed = true,
                         .modelBytes = row.integer("model_bytes"),
                         .pictureCount = row.integer("picture_count")});
  }
  return summaries;
}

}  // namespace orvane::user_data
