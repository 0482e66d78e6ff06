#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "common/sky/sky_time_filters.h"
#include "user_data/landmark_plans/core/server_plan_groups.h"
#include "user_data/landmark_plans/core/server_shot_selection.h"
#include "user_data/lists/core/list_geometry.h"

namespace orvane::user_data {

// The preference keys of the landmark shots page.
inline constexpr const char* kServerPlanShotsQualityKey = "SERVER_PLAN_SHOTS_quality";
inline constexpr const char* kServerPlanShotsSortKey = "SERVER_PLAN_SHOTS_sort";
inline constexpr const char* kServerPlanShotsSubjectDistanceKey = "SERVER_PLAN_SHOTS_subjectDistance";
inline constexpr const char* kServerPlanShotsLightKey = "SERVER_PLAN_SHOTS_light";
inline constexpr const char* kServerPlanShotsPhaseKey = "SERVER_PLAN_SHOTS_phase";

// Writes `value` under "SERVER_PLAN_SHOTS_" + `name`: the shots page's
// "subjectDistance", "quality" and "sort" choices.
void saveServerPlanShotsChoice(std::string_view name, std::int64_t value);

// The moon phases the shots page offers (no supermoon: the shots carry no
// Moon distance).
inline constexpr std::array<common::SkyMoonPhaseFilter, 8> kLandmarkMoonPhases = {
    common::SkyMoonPhaseFilter::newMoon,       common::SkyMoonPhaseFilter::waxingCrescent,
    common::SkyMoonPhaseFilter::firstQuarter,  common::SkyMoonPhaseFilter::waxingGibbous,
    common::SkyMoonPhaseFilter::full,          common::SkyMoonPhaseFilter::waningGibbous,
    common::SkyMoonPhaseFilter::lastQuarter,   common::SkyMoonPhaseFilter::waningCrescent};

// The shots of one landmark with the shots page's filters: the body/event
// (shared with the list), the subject distance, the least quality, the
// light and the moon phase, and the sort. UI loop.
class ServerPlanShotListState {
 public:
  explicit ServerPlanShotListState(ServerPlanGroup group);

  std::function<void()> changed;

  const ServerPlanGroup& group() const { return group_; }
  DistanceFilter subjectDistance() const { return subjectDistance_; }
  PlanQuality quality() const { return quality_; }
  ServerPlanSort sort() const { return sort_; }
  const std::set<common::SkyTimeFilter>& light() const { return light_; }
  const std::set<common::SkyMoonPhaseFilter>& phases() const { return phases_; }
  ServerShotSelection& selection() { return selection_; }

  // The subject distances offered: all, then every radius (no visible area).
  static std::vector<DistanceFilter> subjectDistanceChoices();

  // Applies the stored quality, sort, subject distance, light and phases.
  void readPreferences();
  // The group's shots that pass, sorted.
  std::vector<ServerPlanShotItem> items() const;
  bool filtersActive() const;

  void chooseSort(ServerPlanSort sort);
  void chooseBodyEvent(PlanBodyEvent event);
  void chooseQuality(PlanQuality quality);
  void chooseSubjectDistance(DistanceFilter distance);
  void chooseLight(std::set<common::SkyTimeFilter> light);
  void choosePhases(std::set<common::SkyMoonPhaseFilter> phases);
  // Every filter back to its default, storing only the body/event.
  void clearFilters();

 private:
  void notify();

  ServerPlanGroup group_;
  DistanceFilter subjectDistance_ = DistanceFilter::all;
  PlanQuality quality_ = PlanQuality::any;
  ServerPlanSort sort_ = ServerPlanSort::time;
  std::set<common::SkyTimeFilter> light_;
  std::set<common::SkyMoonPhaseFilter> phases_;
  ServerShotSelection selection_;
};

}  // namespace orvane::user_data
