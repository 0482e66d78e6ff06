/*
 * Turns stored plan items into what shot lists show, reading time, priority, title and points from
 * each item's JSON document and falling back to the row's columns for time and title.
 * planShotRowFromItem is strict and answers none for an item without a camera point, while
 * planShotEntries needs only a parent. The two coroutines at the end fetch the store from the sync
 * service and then list or count shots.
 */
#include "user_data/plans/plan_shot_entries.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/text_trim.h"
#include "common/format/value_readers.h"
#include "user_data/plans/core/plan_summary.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/working_session.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

// The most plan items listPlanShots asks the store for in one query.
constexpr std::int64_t kPlanReadLimit = 100000;

// Accepts the time as an integer, a fractional number or a decimal string. Anything else gives
// none, and the callers then use the item's local update time.
std::optional<std::int64_t> shotTime(const nlohmann::json& document) {
  const auto ephemeris = document.find("ephemeris");
  if (ephemeris == document.end() || !ephemeris->is_object()) return std::nullopt;
  const auto time = ephemeris->find("currentTime");
  if (time == ephemeris->end()) return std::nullopt;
  if (time->is_number_integer()) return time->get<std::int64_t>();
  if (time->is_number()) {
    const double value = time->get<double>();
    // int64 ends near 9.22e18 and casting a larger double is undefined, so the bound stays just
    // below it. 1700000000000.7 becomes 1700000000000.
    if (std::isfinite(value) && std::fabs(value) < 9.2e18) return static_cast<std::int64_t>(std::trunc(value));
    return std::nullopt;
  }
  if (time->is_string()) {
    // get_ref refers to the string inside the document, so the view stays valid; a copy made here
    // would be gone after this statement.
    const std::string_view text = base::trimmedText(time->get_ref<const std::string&>());
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the whole text must be consumed: "
    // 1500 " is read as 1500 after trimming, "1500ms" is refused.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
  }
  return std::nullopt;
}

int shotPriority(const nlohmann::json& document) {
  const auto priority = document.find("priority");
  if (priority == document.end() || !priority->is_number()) return 0;
  const double value = priority->get<double>();
  if (!std::isfinite(value)) return 0;
  // Clamped while still a double, so the cast cannot overflow: 2.9 gives 2, 12 gives 3 and -4
  // gives 0.
  return static_cast<int>(std::clamp(std::trunc(value), 0.0, 3.0));
}

// A blank title in the document counts as missing and gives way to the column. The result can be
// empty; planShotRowFromItem passes it on like that.
std::string trimmedTitle(const nlohmann::json& document, const std::optional<std::string>& column) {
  if (const auto title = document.find("title"); title != document.end() && title->is_string()) {
    std::string text(base::trimmedText(title->get_ref<const std::string&>()));
    if (!text.empty()) return text;
  }
  return column ? std::string(base::trimmedText(*column)) : std::string();
}

// The point of a pair of keys of the plan's tools: the WGS-84 pair first.
std::optional<common::GeoPoint> toolsPoint(const nlohmann::json& tools, const char* latW, const char* lngW,
                                           const char* lat, const char* lng) {
  // Both coordinates must come from the same pair. With "lat1W" present but "lng1W" missing, the
  // point is read wholly from "lat1" and "lng1" and not mixed.
  const auto read = [&tools](const char* latKey, const char* lngKey) -> std::optional<common::GeoPoint> {
    const auto a = tools.find(latKey);
    const auto b = tools.find(lngKey);
    if (a == tools.end() || b == tools.end()) return std::nullopt;
    const std::optional<double> latitude = common::asDoubleOrNull(*a);
    const std::optional<double> longitude = common::asDoubleOrNull(*b);
    if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude)) return std::nullopt;
    return common::GeoPoint{*latitude, *longitude};
  };
  if (auto point = read(latW, lngW)) return point;
  return read(lat, lng);
}

}  // namespace

std::optional<PlanShotRow> planShotRowFromItem(const UserDataItem& item) {
  if (item.deleted || !shotParentSid(item)) return std::nullopt;
  const nlohmann::json document = common::decodeJsonObjectOrEmpty(item.data);
  const auto tools = document.find("tools");
  if (tools == document.end() || !tools->is_object()) return std::nullopt;
  const std::optional<common::GeoPoint> camera = toolsPoint(*tools, "lat1W", "lng1W", "lat1", "lng1");
  // The camera point is required, whereas the scene point may be absent and simply stays empty in
  // the row.
  if (!camera) return std::nullopt;
  return PlanShotRow{.item = item,
                     .title = trimmedTitle(document, item.title),
                     .priority = shotPriority(document),
                     .timeMs = shotTime(document).value_or(item.localUpdatedAt),
                     .cameraPoint = *camera,
                     .scenePoint = toolsPoint(*tools, "lat2W", "lng2W", "lat2", "lng2")};
}

// Keeps the order of `items`. Unlike planShotRowFromItem it does not look at the deleted flag or
// at the tools, so a shot without a camera point is listed too.
std::vector<PlanShotEntry> planShotEntries(const std::vector<UserDataItem>& items,
                                           std::optional<std::int64_t> earliestMs) {
  std::vector<PlanShotEntry> entries;
  for (const UserDataItem& item : items) {
    if (!shotParentSid(item)) continue;
    const nlohmann::json document = common::decodeJsonObjectOrEmpty(item.data);
    const std::int64_t time = shotTime(document).value_or(item.localUpdatedAt);
    // The bound is inclusive: with 1000, a shot at 1000 stays and one at 999 is dropped. Shots
    // without a plan time are judged by their local update time.
    if (earliestMs && time < *earliestMs) continue;
    PlanShotEntry entry{.item = item, .time = base::DateTime::fromMillisecondsSinceEpoch(time, false)};
    if (const auto title = document.find("title"); title != document.end() && title->is_string()) {
      entry.title = std::string(base::trimmedText(title->get_ref<const std::string&>()));
    }
    // The column is used only when the document's title is missing or blank; if both are, the
    // entry gets the untitled name.
    if (entry.title.empty() && item.title) entry.title = std::string(base::trimmedText(*item.title));
    entry.title = titleOrUntitled(entry.title);
    entry.priority = shotPriority(document);
    entries.push_back(std::move(entry));
  }
  return entries;
}

QCoro::Task<std::vector<PlanShotEntry>> listPlanShots(bool inBackground, std::optional<std::int64_t> earliestMs) {
  (void)inBackground;
  UserDataStore* store = co_await userDataSyncService().getUserDataStore();
  co_return planShotEntries(queryUserDataItems(*store, OrvaneUserDataKind::plan, kPlanReadLimit), earliestMs);
}

QCoro::Task<std::int64_t> countLivePlanShots(std::string parentSid) {
  UserDataStore* store = co_await userDataSyncService().getUserDataStore();
  std::int64_t live = 0;
  // Called with a store and a sid, this is a different listPlanShots from the one above; it yields
  // plan summaries, of which the deleted ones are not counted.
  for (const PlanSummary& shot : listPlanShots(*store, parentSid)) {
    if (!shot.item.deleted) ++live;
  }
  co_return live;
}

}  // namespace orvane::user_data
