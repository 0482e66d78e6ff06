#include "user_data/plans/plan_shot_entries.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/text_trim.h"
#include "common/format/value_readers.h"
#include "user_data/plans/core/plan_summary.h"
#include "user_data/plans/working_session.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

constexpr std::int64_t kPlanReadLimit = 100000;

std::optional<std::int64_t> shotTime(const nlohmann::json& document) {
  const auto ephemeris = document.find("ephemeris");
  if (ephemeris == document.end() || !ephemeris->is_object()) return std::nullopt;
  const auto time = ephemeris->find("currentTime");
  if (time == ephemeris->end()) return std::nullopt;
  if (time->is_number_integer()) return time->get<std::int64_t>();
  if (time->is_number()) {
    const double value = time->get<double>();
    if (std::isfinite(value) && std::fabs(value) < 9.2e18) return static_cast<std::int64_t>(std::trunc(value));
    return std::nullopt;
  }
  if (time->is_string()) {
    const std::string_view text = base::trimmedText(time->get_ref<const std::string&>());
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
  }
  return std::nullopt;
}

}  // namespace

std::vector<PlanShotEntry> planShotEntries(const std::vector<UserDataItem>& items,
                                           std::optional<std::int64_t> earliestMs) {
  std::vector<PlanShotEntry> entries;
  for (const UserDataItem& item : items) {
    if (!shotParentSid(item)) continue;
    const nlohmann::json document = common::decodeJsonObjectOrEmpty(item.data);
    const std::int64_t time = shotTime(document).value_or(item.localUpdatedAt);
    if (earliestMs && time < *earliestMs) continue;
    PlanShotEntry entry{.item = item, .time = base::DateTime::fromMillisecondsSinceEpoch(time, false)};
    if (const auto title = document.find("title"); title != document.end() && title->is_string()) {
      entry.title = std::string(base::trimmedText(title->get_ref<const std::string&>()));
    }
    if (entry.title.empty() && item.title) entry.title = std::string(base::trimmedText(*item.title));
    entry.title = titleOrUntitled(entry.title);
    if (const auto priority = document.find("priority"); priority != document.end() && priority->is_number()) {
      const double value = priority->get<double>();
      if (std::isfinite(value)) entry.priority = static_cast<int>(std::clamp(std::trunc(value), 0.0, 3.0));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

QCoro::Task<std::vector<PlanShotEntry>> listPlanShots(bool inBackground, std::optional<std::int64_t> earliestMs) {
  (void)inBackground;
  UserDataStore* store = co_await userDataSyncService().getUserDataStore();
  co_return planShotEntries(queryUserDataItems(*store, OrvaneUserDataKind::plan, kPlanReadLimit), earliestMs);
}

}  // namespace orvane::user_data
