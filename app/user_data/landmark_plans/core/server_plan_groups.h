#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "user_data/landmark_plans/core/server_plan.h"
#include "user_data/lists/core/plan_search_box.h"

namespace orvane::user_data {

// The orders of the landmark lists; stored by index.
enum class ServerPlanSort { time, distance, quality };
inline constexpr std::array<ServerPlanSort, 3> kServerPlanSorts = {ServerPlanSort::time, ServerPlanSort::distance,
                                                                   ServerPlanSort::quality};

// The body and event a landmark list keeps; stored by index.
enum class PlanBodyEvent { all, sunrise, sunset, moonrise, moonset };
inline constexpr std::array<PlanBodyEvent, 5> kPlanBodyEvents = {PlanBodyEvent::all, PlanBodyEvent::sunrise,
                                                                 PlanBodyEvent::sunset, PlanBodyEvent::moonrise,
                                                                 PlanBodyEvent::moonset};

// The least quality of the landmark shots page; stored by index.
enum class PlanQuality { any, good, best };
inline constexpr std::array<PlanQuality, 3> kPlanQualities = {PlanQuality::any, PlanQuality::good, PlanQuality::best};

// 0, 0.5 and 0.8.
double planQualityMinimum(PlanQuality quality);

// Whether the shot is of the event's body and direction (every shot for all).
bool matchesBodyEvent(PlanBodyEvent event, const ServerPlanShot& shot);

// Whether the shot lies in the next `rangeDays` days (86,400 s each) from
// `now`: never before now; any later time when `rangeDays` is 0 or less.
bool shotInDateRange(const ServerPlanShot& shot, const base::DateTime& now, int rangeDays);

// One row of the landmark plan list: the plans of one landmark (by landmark
// id, else by name).
struct ServerPlanGroup {
  std::string title;                          // the name of the landmark's first plan in reply order
  std::vector<ServerPlanShotItem> shots;      // the shots that pass every filter, by time
  std::vector<ServerPlanShotItem> allShots;   // also those of another body or event, by time
};

// What the landmark plan list filters and orders by.
struct ServerPlanGroupFilters {
  // Whether a plan's name passes the search; empty: every name does.
  std::function<bool(const std::string& name)> nameMatches{};
  // The map's box when the distance choice is the visible area.
  std::optional<PlanSearchBox> visible{};
  // The distance limit from the reference point, metres; 0 for none.
  double radiusMetres = 0;
  // The point distances are measured from; none: every distance is infinite.
  std::optional<common::GeoPoint> reference{};
  PlanBodyEvent bodyEvent = PlanBodyEvent::all;
  int dateRangeDays = 0;
  // Landmarks within this distance of the reference count as nearby, metres.
  double nearbyRadiusMetres = 0;
  base::DateTime now = base::DateTime::fromMillisecondsSinceEpoch(0, true);
  ServerPlanSort sort = ServerPlanSort::time;
};

struct ServerPlanGrouping {
  std::vector<ServerPlanGroup> groups;  // sorted by the filters' sort
  // The landmarks near the reference with a shot still to come, whatever
  // the other filters say (0 without a reference).
  int nearbyCount = 0;
};

// The rows of the landmark plan list for `plans` (in reply order).
ServerPlanGrouping groupServerPlans(const std::vector<ServerPlan>& plans, const ServerPlanGroupFilters& filters);

// Whether `a` comes before `b`: by the first shot's time (earliest first),
// the nearest shot (nearest first) or the best shot's quality (best first).
bool serverPlanGroupBefore(const ServerPlanGroup& a, const ServerPlanGroup& b, ServerPlanSort sort);

// Whether `a` comes before `b` on the shots page: by time, by the plan's
// camera-to-subject distance, or by quality (best first).
bool serverPlanShotBefore(const ServerPlanShotItem& a, const ServerPlanShotItem& b, ServerPlanSort sort);

// The box of a landmark query `radiusMetres` around `reference`: 111,320 m
// to a degree of latitude, and of longitude times |cos latitude| (at least
// 0.001).
PlanSearchBox serverPlanBoxAround(const common::GeoPoint& reference, double radiusMetres);

// Whether `inner` lies within `outer`, edges included.
bool boxWithin(const PlanSearchBox& inner, const PlanSearchBox& outer);

}  // namespace orvane::user_data
