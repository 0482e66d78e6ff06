#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

// One saved shot (a plan item inside a plan) as the home map's plan-shot
// layer shows it.
struct PlanShotRow {
  UserDataItem item{};  // its sid names the shot
  std::string title{};  // "" when neither the document nor the item has one
  int priority = 0;     // 0..3
  std::int64_t timeMs = 0;  // ms since the epoch: the ephemeris "currentTime", else the item's change time
  common::GeoPoint cameraPoint{};
  std::optional<common::GeoPoint> scenePoint{};

  const std::string& sid() const { return item.sid; }
};

// True when both lists have the same length and, index by index, the same
// sid, time, title, priority, camera point (exact) and scene point (both
// absent, or equal).
bool samePlanShotRows(const std::vector<PlanShotRow>& a, const std::vector<PlanShotRow>& b);

}  // namespace orvane::user_data
