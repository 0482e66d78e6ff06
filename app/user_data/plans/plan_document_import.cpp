/*
 * Turns plan documents from an import into store rows and writes them together with their markers.
 * folderPlanEntries prepares the entries of a folder document; storeImportedPlans then compares
 * entries with the live stored plans by planImportKey, picks a parent and writes what is new. The
 * order matters: stored plans are read before anything is written, sids are chosen before the
 * write, and rows are loaded back by those sids after it. When no entry is new, the destination is
 * not looked at and no folder is made.
 */
#include "user_data/plans/plan_document_import.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "base/json_parse.h"
#include "user_data/store/user_data_queries.h"

#include "base/date_time.h"
#include "base/text_trim.h"
#include "common/format/value_readers.h"
#include "user_data/plans/core/plan_import_document.h"
#include "user_data/plans/core/plan_summary.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/working_session.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using Ordered = nlohmann::ordered_json;

// Compact text for storage. The replace handler swaps invalid UTF-8 for the replacement character,
// where the default handler would make dump throw and end the import.
std::string jsonText(const Ordered& document) {
  return document.dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

// A new plan folder made from the record: no parent, no sub-plans.
UserDataBatchEntry newFolderEntry(Ordered record, const std::string& title, const std::string& sid,
                                  std::int64_t nowMs) {
  // Erasing or setting a key on a string, number or array throws in nlohmann::json, so any other
  // kind of record starts again as an empty object.
  if (!record.is_object()) record = Ordered::object();
  record.erase("parentSid");
  record.erase("plans");
  record["title"] = title;
  record["modifiedAt"] = nowMs;
  return {.json = jsonText(record), .sid = sid};
}

// Far above any real plan library; keeps a damaged store from being read without end.
constexpr std::int64_t kPlanKeyReadLimit = 100000;

// The live stored plans by their duplicate keys.
std::unordered_map<std::string, UserDataItem> storedPlansByKey(UserDataStore& store) {
  std::unordered_map<std::string, UserDataItem> plans;
  for (UserDataItem& item : queryUserDataItems(store, OrvaneUserDataKind::plan, kPlanKeyReadLimit)) {
    if (item.deleted) continue;
    const Ordered document = base::parseJsonOrDiscarded<Ordered>(item.data);
    if (!document.is_object()) continue;
    // emplace keeps the first entry, so when several live plans share a key, the one the query
    // gave first stands for all of them.
    plans.emplace(planImportKey(document), std::move(item));
  }
  return plans;
}

}  // namespace

// Goes through text because the two JSON types order their keys differently:
// {"title":"A","priority":2,"parentSid":"x"} and {"priority":2,"title":"A"} both give
// {"priority":2,"title":"A"}. Array order still counts, and so does each remaining value, title
// and priority included. Stored and incoming plans must both be keyed by this function, or
// duplicates go unnoticed.
std::string planImportKey(const Ordered& plan) {
  // The unordered form keeps its keys sorted at every level.
  nlohmann::json sorted = base::parseJsonOrDiscarded<nlohmann::json>(jsonText(plan));
  // Only the top level loses these two keys; the same names deeper in the plan stay part of the
  // comparison.
  if (sorted.is_object()) {
    sorted.erase("parentSid");
    sorted.erase("modifiedAt");
  }
  return sorted.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<ImportedPlanEntry> folderPlanEntries(const std::vector<Ordered>& plans, const std::string& stem) {
  std::vector<ImportedPlanEntry> entries;
  entries.reserve(plans.size());
  for (std::size_t j = 0; j < plans.size(); ++j) {
    Ordered plan = plans[j];
    std::string title;
    if (const auto name = plan.find("name"); name != plan.end() && name->is_string()) {
      title = std::string(base::trimmedText(name->get_ref<const std::string&>()));
    }
    // With the stem "Trip", a second plan whose name is missing, blank or not a string is titled
    // "Trip 2".
    if (title.empty()) title = stem + " " + std::to_string(j + 1);
    int priority = 0;
    if (const auto given = plan.find("priority"); given != plan.end()) {
      if (const std::optional<double> number = readImportNumber(*given)) {
        // Clamped before the cast, since converting a double outside the range of int is
        // undefined. 2.6 becomes 3 and 1e9 becomes 1000000; the limit of 3 is applied later, in
        // storeImportedPlans.
        priority = static_cast<int>(std::clamp(std::round(*number), -1e6, 1e6));
      }
    }
    // Both values now travel beside the plan in the entry; storeImportedPlans writes them back as
    // "title" and "priority".
    plan.erase("name");
    plan.erase("priority");
    entries.push_back({.plan = normalizePlanDocument(plan), .title = std::move(title), .priority = priority});
  }
  return entries;
}

// Works in four steps: match entries against stored plans, settle the parent, collect the batches,
// then write and read back. `documents`, `already` and `planSids` run parallel to `plans`, one
// element per entry, so an index means the same plan in each of them.
QCoro::Task<StoredPlanImport> storeImportedPlans(PlanImportDestination destination, Ordered folderRecord,
                                                 std::string folderTitle, std::vector<ImportedPlanEntry> plans,
                                                 std::vector<Ordered> markerItems, PlanFileEmbedder embedder) {
  UserDataSyncService& service = userDataSyncService();
  UserDataStore* store = co_await service.getUserDataStore();
  const std::int64_t nowMs = base::DateTime::now().millisecondsSinceEpoch();
  StoredPlanImport result;
  // Each entry's stored document, and the stored plan that already holds it.
  const std::unordered_map<std::string, UserDataItem> stored = storedPlansByKey(*store);
  std::vector<Ordered> documents;
  std::vector<std::optional<UserDataItem>> already;
  for (ImportedPlanEntry& entry : plans) {
    Ordered plan = entry.plan.is_object() ? std::move(entry.plan) : Ordered::object();
    // Title and priority must be set before the key is taken, because stored plans carry them in
    // their data. The same plan under another title therefore counts as new.
    plan["title"] = entry.title;
    // A priority of 7 is stored as 3; 0 or -2 removes the key, so "no priority" has one form and
    // compares equal.
    if (entry.priority > 0) {
      plan["priority"] = std::min(entry.priority, 3);
    } else {
      plan.erase("priority");
    }
    const auto found = stored.find(planImportKey(plan));
    // The row is copied, not moved, as several entries may match the same stored plan. `stored` is
    // not updated in this loop, so matches are only with plans stored before the import.
    already.push_back(found == stored.end() ? std::nullopt : std::optional<UserDataItem>(found->second));
    result.newPlanCount += found == stored.end() ? 1 : 0;
    documents.push_back(std::move(plan));
  }

  std::vector<UserDataBatchEntry> planEntries;
  std::optional<std::string> createdFolderSid;
  // Chooses the folder's sid now, so the plans below can name it as parent before it is stored.
  // Its entry is queued ahead of theirs in the same batch.
  const auto makeFolder = [&](const std::string& title) {
    createdFolderSid = common::randomShortId();
    result.folderSid = *createdFolderSid;
    result.folderTitle = titleOrUntitled(title);
    planEntries.push_back(newFolderEntry(folderRecord, result.folderTitle, result.folderSid, nowMs));
  };
  if (result.newPlanCount > 0) {
    switch (destination.kind) {
      case ShotParentKind::active:
        if (const std::optional<ActivePlan> active = readActivePlan()) {
          result.folderSid = active->sid;
          result.folderTitle = active->title;
        } else {
          makeFolder(folderTitle);
        }
        break;
      case ShotParentKind::newPlan:
        // A blank destination title counts as none and gives way to folderTitle; makeFolder passes
        // either through titleOrUntitled.
        makeFolder(std::string(base::trimmedText(destination.title.value_or(""))).empty() ? folderTitle
                                                                                           : *destination.title);
        break;
      case ShotParentKind::existing: {
        result.folderSid = destination.sid;
        std::string title(base::trimmedText(destination.title.value_or("")));
        // The stored title is looked up only when the destination brings none.
        result.folderTitle = title.empty() ? titleOrUntitled(planTitleBySid(*store, destination.sid)) : title;
        break;
      }
    }
  }

  std::vector<std::optional<std::string>> planSids;
  for (std::size_t j = 0; j < documents.size(); ++j) {
    if (already[j]) {
      // The empty slot keeps the indexes aligned and tells the last loop to answer with the stored
      // row.
      planSids.push_back(std::nullopt);
      continue;
    }
    Ordered& plan = documents[j];
    // These two are set after the comparison; planImportKey leaves them out, so they cannot affect
    // a later import's match.
    plan["parentSid"] = result.folderSid;
    plan["modifiedAt"] = nowMs;
    planSids.push_back(common::randomShortId());
    planEntries.push_back({.json = jsonText(plan), .sid = planSids.back()});
  }

  PreparedMarkerItems markers;
  if (!markerItems.empty()) {
    auto preparing = prepareMarkerItems(std::move(markerItems), existingMarkerKeys(*store), std::move(embedder));
    markers = co_await std::move(preparing);
  }
  result.markerCounts = markers.counts;

  // The order of the batches fixes the order of the answer: index 0 holds the plans, index 1 the
  // markers. Both go into a single call so that they are written together.
  std::vector<std::pair<OrvaneUserDataKind, std::vector<UserDataBatchEntry>>> batches;
  batches.emplace_back(OrvaneUserDataKind::plan, std::move(planEntries));
  batches.emplace_back(OrvaneUserDataKind::marker, std::move(markers.entries));
  auto writing = service.importUserDataItemBatches(std::move(batches));
  const std::vector<std::vector<std::string>> written = co_await std::move(writing);
  // Announced only after the write has succeeded; a throwing write leaves this function before
  // this point.
  announceImportedMarkers(written.at(1));

  if (createdFolderSid) result.createdFolder = loadPlanRow(*store, *createdFolderSid);
  for (std::size_t j = 0; j < planSids.size(); ++j) {
    // New plans are read back from the store, matched ones use the row found earlier. A row that
    // does not load is left out of the result.
    std::optional<UserDataItem> row = planSids[j] ? loadPlanRow(*store, *planSids[j]) : already[j];
    if (row) result.plans.push_back(std::move(*row));
  }
  co_return result;
}

}  // namespace orvane::user_data
