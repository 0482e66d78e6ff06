/*
 * Sorts the shots of a plan reply into landmark rows and supplies the filters, orders and search
 * boxes that go with them. groupServerPlans tests each plan as a whole first, then its shots, and
 * collects what passes under a landmark key in two parallel collections: shots that pass every
 * filter, and shots that pass all but the body event. Rows are built and sorted by time before
 * they are ordered among themselves, because serverPlanGroupBefore reads the front shot as the
 * earliest. Nothing is remembered between calls; the results follow from the arguments alone.
 */
#include "user_data/landmark_plans/core/server_plan_groups.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "user_data/lists/core/list_geometry.h"

namespace orvane::user_data {
namespace {

// Being 64-bit, it also makes the product with an int day count 64-bit; one day in microseconds is
// already too large for 32 bits.
constexpr std::int64_t kDayMicros = 86'400'000'000;
constexpr double kMetresPerDegree = 111'320;

// Keys in first-insertion order with their items.
class OrderedGroups {
 public:
  // The index stores positions, not pointers, since growing entries_ moves its elements. For the
  // same reason a returned reference holds only until another new key is added.
  std::vector<ServerPlanShotItem>& operator[](const std::string& key) {
    const auto [at, added] = index_.try_emplace(key, entries_.size());
    if (added) entries_.emplace_back(key, std::vector<ServerPlanShotItem>{});
    return entries_[at->second].second;
  }
  std::vector<std::pair<std::string, std::vector<ServerPlanShotItem>>>& entries() { return entries_; }

 private:
  std::map<std::string, std::size_t> index_;
  std::vector<std::pair<std::string, std::vector<ServerPlanShotItem>>> entries_;
};

// Ids and names share one key space: plans without an id fall into the same row when their names
// are equal, the empty name included.
std::string landmarkKey(const ServerPlan& plan) { return plan.landmarkId.value_or(plan.name); }

// Infinity lets the callers do without a special case: without a reference any positive radius
// drops the plan, and a sort by distance finds all rows equal.
double cameraDistance(const std::optional<common::GeoPoint>& reference, const ServerPlan& plan) {
  if (!reference) return std::numeric_limits<double>::infinity();
  return greatCircleMetres(reference->latitude, reference->longitude, plan.cameraLat, plan.cameraLng);
}

bool insideVisible(const PlanSearchBox& box, const ServerPlan& plan) {
  if (plan.cameraLat < box.south || plan.cameraLat > box.north) return false;
  if (box.east - box.west >= 360) return true;
  // The inner fmod keeps the sign of its operand, so 360 is added and the remainder taken again to
  // land in 0 to 360. With west 170, east 190 and a camera at -175, the difference -345 becomes
  // 15, the longitude 185, and the camera is inside.
  double longitude = plan.cameraLng;
  // The box's west edge may lie beyond ±180: bring the camera into its turn.
  longitude = box.west + std::fmod(std::fmod(longitude - box.west, 360) + 360, 360);
  // The west edge needs no test, as the wrapped longitude starts from it.
  return longitude <= box.east;
}

// Stable, so shots at the same instant stay in reply order.
void byTime(std::vector<ServerPlanShotItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const ServerPlanShotItem& a, const ServerPlanShotItem& b) {
    return a.shot.time < b.shot.time;
  });
}

double nearest(const ServerPlanGroup& group) {
  double best = std::numeric_limits<double>::infinity();
  for (const ServerPlanShotItem& item : group.shots) best = std::min(best, item.distance);
  return best;
}

double bestQuality(const ServerPlanGroup& group) {
  double best = -std::numeric_limits<double>::infinity();
  for (const ServerPlanShotItem& item : group.shots) best = std::max(best, item.shot.quality);
  return best;
}

}  // namespace

double planQualityMinimum(PlanQuality quality) {
  switch (quality) {
    case PlanQuality::any:
      return 0;
    case PlanQuality::good:
      return 0.5;
    case PlanQuality::best:
      return 0.8;
  }
  return 0;
}

bool matchesBodyEvent(PlanBodyEvent event, const ServerPlanShot& shot) {
  // An absent body or direction compares unequal to any value, so a shot lacking either passes for
  // no event but all.
  const auto is = [&](ServerPlanBody body, ServerPlanDirection direction) {
    return shot.body == body && shot.direction == direction;
  };
  switch (event) {
    case PlanBodyEvent::all:
      return true;
    case PlanBodyEvent::sunrise:
      return is(ServerPlanBody::sun, ServerPlanDirection::rise);
    case PlanBodyEvent::sunset:
      return is(ServerPlanBody::sun, ServerPlanDirection::set);
    case PlanBodyEvent::moonrise:
      return is(ServerPlanBody::moon, ServerPlanDirection::rise);
    case PlanBodyEvent::moonset:
      return is(ServerPlanBody::moon, ServerPlanDirection::set);
  }
  return false;
}

bool shotInDateRange(const ServerPlanShot& shot, const base::DateTime& now, int rangeDays) {
  const std::int64_t at = shot.time.microsecondsSinceEpoch();
  // The window includes now and excludes its far end. With one day, a shot exactly 86,400 s ahead
  // is already out; the limit counts from the present instant, not from midnight.
  if (at < now.microsecondsSinceEpoch()) return false;
  if (rangeDays <= 0) return true;
  return at < now.microsecondsSinceEpoch() + rangeDays * kDayMicros;
}

ServerPlanGrouping groupServerPlans(const std::vector<ServerPlan>& plans, const ServerPlanGroupFilters& filters) {
  OrderedGroups matching;
  OrderedGroups all;
  for (const ServerPlan& plan : plans) {
    if (filters.nameMatches && !filters.nameMatches(plan.name)) continue;
    if (filters.visible && !insideVisible(*filters.visible, plan)) continue;
    const double distance = cameraDistance(filters.reference, plan);
    if (filters.radiusMetres > 0 && distance > filters.radiusMetres) continue;
    const std::string key = landmarkKey(plan);
    for (const ServerPlanShot& shot : plan.shots) {
      if (!shotInDateRange(shot, filters.now, filters.dateRangeDays)) continue;
      // The item takes a copy of the whole plan, so the rows stay valid after the caller's plans
      // are gone.
      ServerPlanShotItem item{plan, shot, distance};
      // Copied here before the body test and moved only below. The order matters twice: the item
      // must still be whole for this copy, and each key in matching is then sure to exist in all.
      all[key].push_back(item);
      if (!matchesBodyEvent(filters.bodyEvent, shot)) continue;
      matching[key].push_back(std::move(item));
    }
  }

  ServerPlanGrouping result;
  // Counted from the unfiltered plans, so a search text or body choice does not change the number.
  // The set counts a landmark once however many of its plans are near.
  if (filters.reference) {
    std::set<std::string> nearby;
    for (const ServerPlan& plan : plans) {
      const bool upcoming = std::any_of(plan.shots.begin(), plan.shots.end(), [&](const ServerPlanShot& shot) {
        return shot.time >= filters.now;
      });
      if (upcoming && cameraDistance(filters.reference, plan) <= filters.nearbyRadiusMetres) {
        nearby.insert(landmarkKey(plan));
      }
    }
    result.nearbyCount = static_cast<int>(nearby.size());
  }

  // Rows come from matching alone: a landmark whose coming shots are all of another body or event
  // gets no row. A key is made only together with its first shot, so front() is valid.
  for (auto& [key, shots] : matching.entries()) {
    ServerPlanGroup group;
    // Must be read before the sort, while the front shot still belongs to the first plan in reply
    // order that contributed one. Afterwards it would be the name of the plan with the earliest
    // shot.
    group.title = shots.front().plan.name;
    byTime(shots);
    group.shots = std::move(shots);
    group.allShots = std::move(all[key]);
    byTime(group.allShots);
    result.groups.push_back(std::move(group));
  }
  // No tie-break is defined: equal rows keep the reply's order.
  std::stable_sort(result.groups.begin(), result.groups.end(),
                   [&](const ServerPlanGroup& a, const ServerPlanGroup& b) {
                     return serverPlanGroupBefore(a, b, filters.sort);
                   });
  return result;
}

bool serverPlanGroupBefore(const ServerPlanGroup& a, const ServerPlanGroup& b, ServerPlanSort sort) {
  switch (sort) {
    case ServerPlanSort::time:
      // Needs both groups non-empty and already sorted by time, as groupServerPlans leaves them.
      return a.shots.front().shot.time < b.shots.front().shot.time;
    case ServerPlanSort::distance:
      return nearest(a) < nearest(b);
    case ServerPlanSort::quality:
      // The operands are swapped to put the higher quality first while equal ones still count as
      // neither before the other, which the sort requires.
      return bestQuality(b) < bestQuality(a);
  }
  return false;
}

bool serverPlanShotBefore(const ServerPlanShotItem& a, const ServerPlanShotItem& b, ServerPlanSort sort) {
  switch (sort) {
    case ServerPlanSort::time:
      return a.shot.time < b.shot.time;
    case ServerPlanSort::distance:
      // This is the plan's own camera-to-subject length, unlike the item's distance from the
      // reference that nearest() uses for rows.
      return a.plan.distance < b.plan.distance;
    case ServerPlanSort::quality:
      return b.shot.quality < a.shot.quality;
  }
  return false;
}

PlanSearchBox serverPlanBoxAround(const common::GeoPoint& reference, double radiusMetres) {
  const double halfLat = radiusMetres / kMetresPerDegree;
  // The lower bound keeps the division finite at the poles. At latitude 60 the cosine is 0.5, so a
  // radius of 111,320 m reaches 1 degree north and south but 2 degrees east and west.
  const double c = std::clamp(std::abs(std::cos(reference.latitude * M_PI / 180)), 0.001, 1.0);
  const double halfLng = radiusMetres / (kMetresPerDegree * c);
  // The longitudes are not wrapped: around 179.5 with a half width of 1 the east edge is 180.5.
  // insideVisible accepts such edges.
  return {.south = reference.latitude - halfLat,
          .north = reference.latitude + halfLat,
          .west = reference.longitude - halfLng,
          .east = reference.longitude + halfLng};
}

// Compares plain numbers, so both boxes must express longitude in the same turn.
bool boxWithin(const PlanSearchBox& inner, const PlanSearchBox& outer) {
  return inner.south >= outer.south && inner.north <= outer.north && inner.west >= outer.west &&
         inner.east <= outer.east;
}

}  // namespace orvane::user_data
