/*
 * Turns stored plan rows into the list of top-level plans, newest first, each with the number of
 * its sub-plans. A single pass either counts a row under its parent or keeps it as a folder.
 * Counts are attached only after that pass, so a sub-plan may come before or after its parent in
 * the input.
 */
#include "user_data/plans/plan_folder_listing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "common/format/value_readers.h"
#include "user_data/items/user_data_items.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {

namespace {

// The most plans one listing reads.
constexpr std::int64_t kPlanReadLimit = 100'000;
// A local change time further ahead than this counts as now.
constexpr std::int64_t kFutureSlackMs = 300'000;

// "modifiedAt" as whole milliseconds: a number or a numeric text.
std::optional<std::int64_t> modifiedAtOf(const nlohmann::json& document) {
  const auto found = document.find("modifiedAt");
  if (found == document.end()) return std::nullopt;
  const std::optional<double> value = common::parseJsonDouble(*found);
  // Beyond ±2^63 ms a time is no time at all.
  if (!value || !std::isfinite(*value) || std::abs(*value) >= 9.2e18) return std::nullopt;
  // The cast drops the fraction, so 1500.7 becomes 1500. The 9.2e18 bound lies just under 2^63,
  // about 9.223e18, which keeps the cast in range.
  return static_cast<std::int64_t>(*value);
}

// Carries the time needed for sorting, which the finished PlanFolderEntry is not given.
struct KeptPlan {
  std::int64_t time = 0;
  std::string sid;
  std::string title;
};

}  // namespace

std::vector<PlanFolderEntry> planFoldersOf(const std::vector<UserDataItem>& items, std::int64_t nowMs) {
  std::map<std::string, int, std::less<>> children;
  std::vector<KeptPlan> kept;
  for (const UserDataItem& item : items) {
    std::optional<nlohmann::json> document;
    std::optional<std::string> parent;
    // The row's own parent wins, and its data is then not parsed at all. A row that gets past the
    // `continue` below has always gone through the else branch, so `document` is set wherever it
    // is dereferenced.
    if (item.parentSid && !item.parentSid->empty()) {
      parent = item.parentSid;
    } else {
      document = common::decodeJsonObjectOrEmpty(item.data);
      if (const auto found = document->find("parentSid"); found != document->end()) {
        parent = common::trimmedTextOrNull(*found);
      }
    }
    if (parent) {
      ++children[*parent];  // a sub-plan is counted, not listed
      continue;
    }
    if (isSessionAutosaveSid(item.sid)) continue;
    // With nowMs at 1000000, a change time of 1300000 is kept and 1300001 becomes 1000000. A
    // readable "modifiedAt" then replaces either.
    std::int64_t time = item.localUpdatedAt > nowMs + kFutureSlackMs ? nowMs : item.localUpdatedAt;
    if (const std::optional<std::int64_t> modified = modifiedAtOf(*document)) time = *modified;
    std::string title;
    if (const auto found = document->find("title"); found != document->end() && found->is_string()) {
      title = common::trimmedTextOrNull(*found).value_or("");
    }
    if (title.empty()) title = item.title.value_or("Untitled plan");
    kept.push_back({.time = time, .sid = item.sid, .title = std::move(title)});
  }
  // Stable, so plans with equal times keep the order they came in.
  std::stable_sort(kept.begin(), kept.end(), [](const KeptPlan& a, const KeptPlan& b) { return a.time > b.time; });
  std::vector<PlanFolderEntry> folders;
  folders.reserve(kept.size());
  for (KeptPlan& plan : kept) {
    // Looked up before plan.sid is moved from on the next line.
    const auto count = children.find(plan.sid);
    folders.push_back({.sid = std::move(plan.sid),
                       .title = std::move(plan.title),
                       .childCount = count == children.end() ? 0 : count->second});
  }
  return folders;
}

QCoro::Task<std::vector<PlanFolderEntry>> listPlanFolders() {
  UserDataStore* store = co_await userDataSyncService().getUserDataStore();
  // Folders and counts come from this one read, so plans beyond the limit are neither listed nor
  // counted.
  co_return planFoldersOf(queryUserDataItems(*store, OrvaneUserDataKind::plan, kPlanReadLimit),
                          base::DateTime::now().millisecondsSinceEpoch());
}

}  // namespace orvane::user_data
