#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "user_data/plans/core/plan_shot_row.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

// One saved shot as the shot lists, the home-screen widget feed and the plan
// notices read it.
struct PlanShotEntry {
  UserDataItem item;
  int priority = 0;  // 0..3
  base::DateTime time = base::DateTime::fromMillisecondsSinceEpoch(0, true);  // device-local
  std::string title;
};

// The entries of the shots among `items` (plan items with a parent), in item
// order: the time is the ephemeris "currentTime" (an integer, a number
// truncated or a text holding an integer), else the item's change time; an
// entry earlier than `earliestMs` is left out. The title is the JSON "title"
// trimmed, else the title column, else "Untitled plan"; the priority the JSON
// "priority" when a number, truncated to 0..3, else 0.
std::vector<PlanShotEntry> planShotEntries(const std::vector<UserDataItem>& items,
                                           std::optional<std::int64_t> earliestMs = std::nullopt);

// The shot of a stored plan item: none for an item marked deleted, one
// without a parent plan (its parent column, else the document's "parentSid")
// or one whose document's "tools" hold no camera point ("lat1W"/"lng1W",
// else "lat1"/"lng1"). The title is the document's "title", else the item's,
// both trimmed, else ""; the time and priority as planShotEntries reads
// them; the scene point from "lat2W"/"lng2W", else "lat2"/"lng2".
std::optional<PlanShotRow> planShotRowFromItem(const UserDataItem& item);

// The entries of every stored shot (at most 100000 plan items read). The
// store keeps no connection of its own for a background reader, so the
// reading runs on the UI loop whatever `inBackground` asks.
QCoro::Task<std::vector<PlanShotEntry>> listPlanShots(bool inBackground = false,
                                                      std::optional<std::int64_t> earliestMs = std::nullopt);

// How many shots of the plan are stored and not marked deleted.
QCoro::Task<std::int64_t> countLivePlanShots(std::string parentSid);

}  // namespace orvane::user_data
