/*
 * Checks how fetched plans become list rows and how shots are picked for saving. Small helpers
 * build plans around one fixed moment and place, which then pass through groupServerPlans with a
 * filter set that the tests adjust. The predicates and the ordering behind the rows are also
 * called directly at their limits. The selection test drives one ServerShotSelection through a
 * sequence in which each step starts from the state the previous one left. The current time is
 * handed in with the filters, so the results do not depend on the day the tests run.
 */
#include "user_data/landmark_plans/core/server_plan_groups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "user_data/landmark_plans/core/server_shot_selection.h"
#include "user_data/lists/core/list_geometry.h"

namespace orvane::user_data {
namespace {

const base::DateTime kNow = base::DateTime::utc(2030, 1, 1, 10);
const common::GeoPoint kHere{46.5, 7.5};

ServerPlanShot shotAt(base::DateTime time, ServerPlanBody body = ServerPlanBody::sun,
                      ServerPlanDirection direction = ServerPlanDirection::rise, double quality = 0.5) {
  ServerPlanShot shot;
  shot.time = time;
  shot.body = body;
  shot.direction = direction;
  shot.quality = quality;
  return shot;
}

ServerPlan planAt(std::string id, std::string name, double latitude, double longitude,
                  std::vector<ServerPlanShot> shots, std::optional<std::string> landmark = std::nullopt) {
  ServerPlan plan;
  plan.objectId = std::move(id);
  plan.name = std::move(name);
  plan.cameraLat = latitude;
  plan.cameraLng = longitude;
  plan.shots = std::move(shots);
  plan.landmarkId = std::move(landmark);
  return plan;
}

// At 150 km the radius holds the plans of the tests that do not limit the distance; the farthest
// of them is about 100 km north. A test that needs a tighter or absent limit changes its own copy.
ServerPlanGroupFilters filtersAround() {
  ServerPlanGroupFilters filters;
  filters.reference = kHere;
  filters.radiusMetres = 150'000;
  filters.nearbyRadiusMetres = 150'000;
  filters.now = kNow;
  return filters;
}

std::vector<std::string> titles(const ServerPlanGrouping& grouping) {
  std::vector<std::string> result;
  for (const ServerPlanGroup& group : grouping.groups) result.push_back(group.title);
  return result;
}

// Goes through whole milliseconds, so fractions work in both directions: -0.001 becomes 3,600 ms
// before now, and 23.999 lands 3.6 s short of a full day. Rounding keeps floating point error from
// costing a millisecond, as a plain cast could.
base::DateTime hoursAfterNow(double hours) {
  return base::DateTime::fromMillisecondsSinceEpoch(kNow.millisecondsSinceEpoch() + std::llround(hours * 3.6e6), true);
}

TEST(ServerPlanGroups, RowsAreLandmarksWithShotsStillToCome) {
  // a2 and a1 share the landmark lm and together give shots at 2, 5 and 30 hours. n1 and n2 have
  // no landmark but share a name, giving shots at 1 and 3 hours. The row whose earliest shot is at
  // 1 hour comes first.
  const std::vector<ServerPlan> plans = {
      planAt("past", "Past only", 46.5, 7.5, {shotAt(base::DateTime::utc(2029, 12, 31))}),
      planAt("a2", "Second of the landmark", 46.6, 7.6, {shotAt(hoursAfterNow(2))}, "lm"),
      planAt("a1", "First of the landmark", 46.5, 7.5, {shotAt(hoursAfterNow(5)), shotAt(hoursAfterNow(30))}, "lm"),
      planAt("n1", "Same name", 46.4, 7.4, {shotAt(hoursAfterNow(1))}),
      planAt("n2", "Same name", 46.45, 7.45, {shotAt(hoursAfterNow(3))}),
  };
  const ServerPlanGrouping grouping = groupServerPlans(plans, filtersAround());
  EXPECT_EQ(titles(grouping), (std::vector<std::string>{"Same name", "Second of the landmark"}));
  EXPECT_EQ(grouping.nearbyCount, 2) << "the plan with past shots only counts for nothing";
  const ServerPlanGroup& landmark = grouping.groups[1];
  ASSERT_EQ(landmark.shots.size(), 3u) << "both plans' shots together";
  EXPECT_EQ(landmark.shots.front().plan.objectId, "a2") << "the row shows the plan of the earliest shot";
  EXPECT_EQ(landmark.title, "Second of the landmark") << "the name of the plan first in the reply";
  EXPECT_EQ(grouping.groups[0].shots.size(), 2u) << "plans without a landmark join by name";
}

TEST(ServerPlanGroups, ABodyEventHidesRowsButNotTheNearbyCount) {
  const std::vector<ServerPlan> plans = {
      planAt("m", "Moon only", 46.5, 7.5, {shotAt(hoursAfterNow(1), ServerPlanBody::moon, ServerPlanDirection::set)}),
      planAt("s", "Sunset", 46.5, 7.5,
             {shotAt(hoursAfterNow(2), ServerPlanBody::sun, ServerPlanDirection::set),
              shotAt(hoursAfterNow(3), ServerPlanBody::sun, ServerPlanDirection::rise)})};
  ServerPlanGroupFilters filters = filtersAround();
  // Sunset leaves the first plan, which has only a moonset, without a matching shot, and keeps one
  // of the two shots of the second. Both plans still count as nearby, so the count cannot be read
  // off the rows.
  filters.bodyEvent = PlanBodyEvent::sunset;
  const ServerPlanGrouping grouping = groupServerPlans(plans, filters);
  EXPECT_EQ(titles(grouping), (std::vector<std::string>{"Sunset"}));
  EXPECT_EQ(grouping.nearbyCount, 2);
  ASSERT_EQ(grouping.groups[0].shots.size(), 1u);
  EXPECT_EQ(grouping.groups[0].allShots.size(), 2u) << "the shots page starts from every body and event";

  struct Case {
    PlanBodyEvent event;
    ServerPlanBody body;
    ServerPlanDirection direction;
  };
  const Case cases[] = {{PlanBodyEvent::sunrise, ServerPlanBody::sun, ServerPlanDirection::rise},
                        {PlanBodyEvent::sunset, ServerPlanBody::sun, ServerPlanDirection::set},
                        {PlanBodyEvent::moonrise, ServerPlanBody::moon, ServerPlanDirection::rise},
                        {PlanBodyEvent::moonset, ServerPlanBody::moon, ServerPlanDirection::set}};
  for (const Case& c : cases) {
    // Runs all sixteen pairs: a filter accepts the shot built for its own event and refuses the
    // other three. Sun and moon share the two directions, so comparing the body or the direction
    // alone would let wrong pairs through.
    for (const Case& other : cases) {
      EXPECT_EQ(matchesBodyEvent(c.event, shotAt(kNow, other.body, other.direction)), c.event == other.event);
    }
    EXPECT_TRUE(matchesBodyEvent(PlanBodyEvent::all, shotAt(kNow, c.body, c.direction)));
  }
  // The direction stays at rise, so the absent body alone has to make sunrise refuse this shot.
  ServerPlanShot bodiless = shotAt(kNow);
  bodiless.body.reset();
  EXPECT_FALSE(matchesBodyEvent(PlanBodyEvent::sunrise, bodiless));
}

TEST(ServerPlanGroups, DistanceVisibleAreaAndDateRangeLimitTheRows) {
  // 25 km north of the reference, and just under.
  const double perKm = 1.0 / 111.19492664455873;
  const std::vector<ServerPlan> plans = {
      planAt("in", "Within", kHere.latitude + 24.99 * perKm, kHere.longitude, {shotAt(hoursAfterNow(1))}),
      planAt("out", "Beyond", kHere.latitude + 25.01 * perKm, kHere.longitude, {shotAt(hoursAfterNow(1))})};
  ServerPlanGroupFilters filters = filtersAround();
  filters.radiusMetres = 25'000;
  EXPECT_EQ(titles(groupServerPlans(plans, filters)), (std::vector<std::string>{"Within"}));

  // A visible box across the antimeridian keeps a camera at -179.5 once it
  // is brought into the box's turn.
  ServerPlanGroupFilters visible = filtersAround();
  // A radius of 0 switches the distance limit off. The visible box is then the only limit on the
  // area, and the reference can be absent.
  visible.radiusMetres = 0;
  visible.reference.reset();
  visible.visible = PlanSearchBox{.south = -10, .north = 10, .west = 170, .east = 185};
  // East is compared at -179.5 + 360 = 180.5, which lies between 170 and 185. West misses the
  // western edge by one degree, and North misses the northern edge by one.
  const std::vector<ServerPlan> pacific = {planAt("e", "East", 0, -179.5, {shotAt(hoursAfterNow(1))}),
                                           planAt("w", "West", 0, 169, {shotAt(hoursAfterNow(1))}),
                                           planAt("n", "North", 11, 175, {shotAt(hoursAfterNow(1))})};
  EXPECT_EQ(titles(groupServerPlans(pacific, visible)), (std::vector<std::string>{"East"}));

  // The range includes now and excludes its end, and 0 days means no end, so a shot 400 days ahead
  // passes. One day ends 24 hours on: 23.999 passes and 24 does not. Seven days end at 168 hours
  // in the same way.
  EXPECT_FALSE(shotInDateRange(shotAt(hoursAfterNow(-0.001)), kNow, 0));
  EXPECT_TRUE(shotInDateRange(shotAt(kNow), kNow, 0));
  EXPECT_TRUE(shotInDateRange(shotAt(hoursAfterNow(24 * 400)), kNow, 0));
  EXPECT_TRUE(shotInDateRange(shotAt(hoursAfterNow(23.999)), kNow, 1)) << "until 10:00 the next day";
  EXPECT_FALSE(shotInDateRange(shotAt(hoursAfterNow(24)), kNow, 1));
  EXPECT_TRUE(shotInDateRange(shotAt(hoursAfterNow(24 * 6.99)), kNow, 7));
  EXPECT_FALSE(shotInDateRange(shotAt(hoursAfterNow(24 * 7)), kNow, 7));
}

TEST(ServerPlanGroups, TheSortsOrderRowsAndShots) {
  // The shots are 1, 5 and 3 hours ahead, the cameras about 100, 1 and 44 km away, the qualities
  // 0.3, 0.9 and 0.6. The input order Far, Near, Middle equals none of the expected orders, so an
  // unsorted result cannot pass.
  std::vector<ServerPlan> plans = {
      planAt("far", "Far", 47.4, 7.5, {shotAt(hoursAfterNow(1), ServerPlanBody::sun, ServerPlanDirection::rise, 0.3)}),
      planAt("near", "Near", 46.51, 7.5,
             {shotAt(hoursAfterNow(5), ServerPlanBody::sun, ServerPlanDirection::rise, 0.9)}),
      planAt("mid", "Middle", 46.9, 7.5, {shotAt(hoursAfterNow(3), ServerPlanBody::sun, ServerPlanDirection::rise, 0.6)})};
  ServerPlanGroupFilters filters = filtersAround();
  filters.sort = ServerPlanSort::time;
  EXPECT_EQ(titles(groupServerPlans(plans, filters)), (std::vector<std::string>{"Far", "Middle", "Near"}));
  filters.sort = ServerPlanSort::distance;
  EXPECT_EQ(titles(groupServerPlans(plans, filters)), (std::vector<std::string>{"Near", "Middle", "Far"}));
  filters.sort = ServerPlanSort::quality;
  EXPECT_EQ(titles(groupServerPlans(plans, filters)), (std::vector<std::string>{"Near", "Middle", "Far"}));

  // Both items get the same trailing 0, so under the distance sort the plans' own 500 and 300 are
  // the only distances that tell them apart. By time a leads with 1 hour against 5; by quality b
  // leads with 0.9 against 0.3.
  ServerPlanShotItem a{plans[0], plans[0].shots[0], 0};
  ServerPlanShotItem b{plans[1], plans[1].shots[0], 0};
  a.plan.distance = 500;
  b.plan.distance = 300;
  EXPECT_TRUE(serverPlanShotBefore(a, b, ServerPlanSort::time));
  EXPECT_TRUE(serverPlanShotBefore(b, a, ServerPlanSort::distance));
  EXPECT_TRUE(serverPlanShotBefore(b, a, ServerPlanSort::quality)) << "best first";

  EXPECT_EQ(planQualityMinimum(PlanQuality::any), 0);
  EXPECT_EQ(planQualityMinimum(PlanQuality::good), 0.5);
  EXPECT_EQ(planQualityMinimum(PlanQuality::best), 0.8);
}

TEST(ServerPlanGroups, WithoutAReferenceNothingIsNearby) {
  const std::vector<ServerPlan> plans = {planAt("a", "A", 46.5, 7.5, {shotAt(hoursAfterNow(1))})};
  ServerPlanGroupFilters filters = filtersAround();
  // With no reference the distance is infinite. A radius of 0 sets no limit and lets the row
  // through, while a radius of 1,000 m is less than infinity and drops it.
  filters.reference.reset();
  filters.radiusMetres = 0;
  const ServerPlanGrouping grouping = groupServerPlans(plans, filters);
  EXPECT_EQ(grouping.nearbyCount, 0);
  ASSERT_EQ(grouping.groups.size(), 1u) << "without a radius the distance does not matter";
  EXPECT_TRUE(std::isinf(grouping.groups[0].shots[0].distance));
  filters.radiusMetres = 1000;
  EXPECT_TRUE(groupServerPlans(plans, filters).groups.empty());
}

TEST(ServerPlanGroups, TheQueryBoxAndItsContainment) {
  // Half the height is 150,000 / 111,320, about 1.35 degrees. Half the width is also divided by
  // the cosine of 45 degrees, giving about 1.91, because a degree of longitude gets shorter
  // towards the poles.
  const PlanSearchBox box = serverPlanBoxAround({45, 10}, 150'000);
  EXPECT_NEAR(box.north - 45, 150'000 / 111'320.0, 1e-12);
  EXPECT_NEAR(box.east - 10, 150'000 / (111'320.0 * std::cos(M_PI / 4)), 1e-9);
  // At the pole the cosine is almost 0 and the width would grow without bound. Held at 0.001 it
  // gives 111.32 / (111,320 * 0.001) = 1 degree.
  const PlanSearchBox pole = serverPlanBoxAround({90, 0}, 111.32);
  EXPECT_NEAR(pole.east, 1.0, 1e-9) << "the cosine is held at 0.001";
  // Shared edges count as inside, so a box lies within itself. Moving one edge by a degree is
  // enough to make the order of the arguments matter.
  EXPECT_TRUE(boxWithin(box, box));
  PlanSearchBox wider = box;
  wider.east += 1;
  EXPECT_TRUE(boxWithin(box, wider));
  EXPECT_FALSE(boxWithin(wider, box));
}

// The id doubles as the name. Items of one id differ only in their hour, and the time is part of
// an item's key, so the hour is what keeps them apart in a selection.
ServerPlanShotItem itemAt(const std::string& id, int hour) {
  const ServerPlan plan = planAt(id, id, 46.5, 7.5, {shotAt(base::DateTime::utc(2030, 1, 2, hour))});
  return {plan, plan.shots[0], 0};
}

TEST(ServerShotSelection, TogglesSelectAllOrNoneAndRefuseWhileBusy) {
  const std::vector<ServerPlanShotItem> group = {itemAt("a", 1), itemAt("a", 2), itemAt("a", 3)};
  ServerShotSelection selection;
  EXPECT_FALSE(selection.selecting());
  ASSERT_TRUE(selection.toggle(group));
  EXPECT_TRUE(selection.selecting()) << "a long press turns selection mode on";
  EXPECT_EQ(selection.size(), 3u);
  ASSERT_TRUE(selection.toggle(group));
  EXPECT_EQ(selection.size(), 0u);
  EXPECT_TRUE(selection.selecting()) << "a second one empties it and stays selecting";

  // Starting from one selected shot of three, the group toggle adds the missing two and leaves
  // group[1] in its place. That is why it stays first in items(), ahead of group[0].
  selection.toggle({group[1]});
  EXPECT_EQ(selection.checkOf(group), SelectionCheck::some);
  selection.toggle(group);
  EXPECT_EQ(selection.checkOf(group), SelectionCheck::all) << "a mixed box selects all";
  EXPECT_TRUE(selection.allSelected(group));
  EXPECT_FALSE(selection.allSelected({})) << "nothing shown is not all selected";
  EXPECT_EQ(selection.items()[0].key(), group[1].key()) << "in selection order";

  // All three are selected, so an accepted toggle would empty the selection. The unchanged size of
  // 3 shows that the refusal left it alone.
  selection.setBusy(true);
  EXPECT_FALSE(selection.toggle(group));
  EXPECT_EQ(selection.size(), 3u);
  selection.setBusy(false);

  // Saved items are dropped by key, and the mode ends when that takes the last one. Emptying by a
  // toggle, as above, keeps the mode, and so does an empty list of saved keys.
  selection.removeSaved({group[0].key()});
  EXPECT_EQ(selection.size(), 2u);
  EXPECT_TRUE(selection.selecting());
  selection.removeSaved({group[1].key(), group[2].key()});
  EXPECT_FALSE(selection.selecting()) << "saving the rest leaves selection mode";
  selection.toggle({group[0]});
  selection.removeSaved({});
  EXPECT_TRUE(selection.selecting()) << "a save that saved nothing keeps the mode";
  selection.cancel();
  EXPECT_FALSE(selection.selecting());
  EXPECT_EQ(selection.size(), 0u);
}

}  // namespace
}  // namespace orvane::user_data
