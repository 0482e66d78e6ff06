/*
 * Reads the server's answers about launches into tables keyed by launch id and merges them into
 * the trajectory tables. Each reader decodes the body, picks the usable result rows and parses
 * them one by one, skipping entries that do not parse. A reader returns none for an unreadable
 * answer but an empty table for a readable one without entries, and the merge depends on that
 * difference: the first leaves the stored values alone, the second removes them for the requested
 * ids.
 */
#include "aerospace/rockets/core/server_launch_records.h"

#include "base/json_parse.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

// The "results" entries that are objects with a text "launchId".
std::optional<std::vector<std::pair<std::string, const json*>>> resultRows(const json& document) {
  if (!document.is_object()) return std::nullopt;
  const auto results = document.find("results");
  if (results == document.end() || !results->is_array()) return std::nullopt;
  std::vector<std::pair<std::string, const json*>> rows;
  for (const json& entry : *results) {
    if (!entry.is_object()) continue;
    const auto id = entry.find("launchId");
    if (id == entry.end() || !id->is_string()) continue;
    // The pointer refers into the document, so the caller must keep the document alive while it
    // uses the rows.
    rows.emplace_back(id->get<std::string>(), &entry);
  }
  return rows;
}

json decoded(const std::optional<std::string>& body) {
  // A missing body becomes a discarded value, which is not an object, so it ends as none just like
  // text that cannot be parsed.
  if (!body) return json(json::value_t::discarded);
  return base::parseJsonOrDiscarded(*body);
}

// A launch met in more than one entry has none.
template <typename T, typename Read>
std::optional<std::map<std::string, T>> readUnique(const std::optional<std::string>& body, Read read) {
  const json document = decoded(body);
  const auto rows = resultRows(document);
  if (!rows) return std::nullopt;
  std::map<std::string, T> table;
  std::set<std::string> seen, repeated;
  for (const auto& [id, entry] : *rows) {
    // An id counts as repeated even when one of its entries fails to parse.
    if (!seen.insert(id).second) repeated.insert(id);
    if (auto value = read(*entry)) table.insert_or_assign(id, std::move(*value));
  }
  // Erasing waits until all rows are read; done inside the loop, a third entry could put the
  // launch back.
  for (const std::string& id : repeated) table.erase(id);
  return table;
}

template <typename Table>
void putOrRemove(Table& target, const std::optional<Table>& read, const std::string& id) {
  if (!read) return;
  if (const auto found = read->find(id); found != read->end()) {
    target.insert_or_assign(id, found->second);
  } else {
    // The answer was readable but does not hold this launch, so the stored value is out of date
    // and goes.
    target.erase(id);
  }
}

}  // namespace

std::optional<std::map<std::string, RocketLaunchParams>> readLaunchParamsResults(const std::optional<std::string>& body) {
  const json document = decoded(body);
  const auto rows = resultRows(document);
  if (!rows) return std::nullopt;
  std::map<std::string, RocketLaunchParams> table;
  // Rows come oldest "updatedAt" first, so a later entry replaces an earlier one.
  for (const auto& [id, entry] : *rows) {
    // A later entry that does not parse leaves the earlier record in place.
    if (auto record = parseRocketLaunchParams(*entry)) table.insert_or_assign(id, std::move(*record));
  }
  return table;
}

std::optional<NotamZoneTable> readNotamZoneResults(const std::optional<std::string>& body) {
  const json document = decoded(body);
  const auto rows = resultRows(document);
  if (!rows) return std::nullopt;
  NotamZoneTable table;
  for (const auto& [id, entry] : *rows) {
    // A launch may have several zones, kept in row order. Its list is created on the first zone
    // that parses, so no empty list is stored.
    if (auto zone = parseNotamZone(*entry)) table[id].push_back(std::move(*zone));
  }
  return table;
}

std::optional<NotamSnapshotTable> readNotamSnapshotResults(const std::optional<std::string>& body,
                                                           const base::DateTime& now) {
  return readUnique<RocketNotamAutoSnapshot>(body, [&](const json& entry) { return parseNotamAutoSnapshot(entry, now); });
}

std::optional<std::map<std::string, RocketProvisionalProfile>> readProvisionalProfileResults(
    const std::optional<std::string>& body, const LicenceRegistration& registerLicence) {
  return readUnique<RocketProvisionalProfile>(
      body, [&](const json& entry) { return parseProvisionalProfile(entry, registerLicence); });
}

RocketTrajectoryTables mergeServerBatch(const RocketTrajectoryTables& tables,
                                        std::map<std::string, base::DateTime>& lastServerRefresh,
                                        const std::set<std::string>& ids, const ServerLaunchBatch& batch) {
  // The tables are copied and returned changed, while lastServerRefresh is updated in place.
  RocketTrajectoryTables next = tables;
  const bool complete = batch.params && batch.zones && batch.snapshots && batch.profiles;
  // Launches in the batch that are not among the requested ids are ignored.
  for (const std::string& id : ids) {
    // A batch older than the launch's last complete refresh is skipped, so a late answer cannot
    // undo newer data; one with the same time is applied.
    if (const auto last = lastServerRefresh.find(id); last != lastServerRefresh.end() &&
                                                      last->second.isAfter(batch.batchTime))
      continue;
    // A batch with an unreadable part still updates the tables it has, but is not recorded as a
    // refresh.
    if (complete) lastServerRefresh[id] = batch.batchTime;
    putOrRemove(next.provisionalLaunchProfiles, batch.profiles, id);
    putOrRemove(next.notamSnapshots, batch.snapshots, id);
    putOrRemove(next.serverLaunchParams, batch.params, id);
    putOrRemove(next.notamZonesByLaunch, batch.zones, id);
  }
  return next;
}

}  // namespace orvane::aerospace
