/*
 * Checks when a plan may carry the name of a tide site and the description of a tide station,
 * judged by the distances between plan, site and station.
 */
#include "common/context/plan_tide_fields.h"

#include <gtest/gtest.h>

#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::common {
namespace {

const GeoPoint kPlan{50.0, -4.0};

// The point `km` north on the 12,742 km sphere the tide distances use.
GeoPoint kmNorthOf(const GeoPoint& from, double km) {
  // Arc length divided by the radius gives radians: 399 km is about 3.59 degrees, so 399 and 401
  // km fall either side of the 400 km limit.
  return {from.latitude + km / 6371.0 * 180.0 / std::numbers::pi, from.longitude};
}

TEST(PlanTideFields, TheSiteNameNeedsAPlanNearbyAndASiteAtTheStation) {
  const TideSite site{"Plymouth", kPlan};
  // 10 km east of the site, near enough to belong to it; the station at 16 km is not.
  const PlanTideStation station{"ukho", "0014", destinationPoint(kPlan, 10000, 90), "Devonport"};
  struct Case {
    const char* what;
    PlanTideState tides;
    GeoPoint plan;
    std::optional<std::string> name;
  };
  const PlanTideStation farStation{"ukho", "0020", destinationPoint(kPlan, 16000, 90), "Looe"};
  const PlanTideStation noCoordinates{"ukho", "0030", std::nullopt, "Unknown"};
  for (const Case& c : {
           // A site alone is enough for a name, but a station alone is not. If there is a station,
           // it must be shown to be near the site, so one without coordinates withholds the name.
           Case{"no site", {.station = station}, kPlan, std::nullopt},
           Case{"no station", {.site = site}, kPlan, "Plymouth"},
           Case{"station near the site", {site, station}, kPlan, "Plymouth"},
           Case{"station 16 km from the site", {site, farStation}, kPlan, std::nullopt},
           Case{"station without coordinates", {site, noCoordinates}, kPlan, std::nullopt},
           Case{"plan 399 km away", {site, station}, kmNorthOf(kPlan, 399), "Plymouth"},
           Case{"plan 401 km away", {site, station}, kmNorthOf(kPlan, 401), std::nullopt},
       }) {
    EXPECT_EQ(tideSiteNameNear(c.plan, c.tides), c.name) << c.what;
  }
}

TEST(PlanTideFields, TheStationObjectLeavesOutWhatIsUnknown) {
  const PlanTideStation station{"noaa", "8454000", GeoPoint{41.8071234567, -71.4012345678}, "Providence"};
  const auto json = tideStationJsonNear({41.8, -71.4}, {.station = station});
  ASSERT_TRUE(json);
  // Coordinates are rounded to 5 decimals: 41.8071234567 becomes 41.80712.
  EXPECT_EQ(*json, (nlohmann::json{{"provider", "noaa"}, {"id", "8454000"}, {"lat", 41.80712}, {"lng", -71.40123},
                                   {"name", "Providence"}}));

  // An empty name is left out, just like missing coordinates, and not written as an empty text.
  const auto bare = tideStationJsonNear({41.8, -71.4}, {.station = PlanTideStation{"noaa", "1", std::nullopt, ""}});
  EXPECT_EQ(bare, (nlohmann::json{{"provider", "noaa"}, {"id", "1"}})) << "no coordinates: kept at any distance";

  EXPECT_FALSE(tideStationJsonNear({41.8, -71.4}, {}));
  const GeoPoint far = kmNorthOf(*station.point, 401);
  EXPECT_FALSE(tideStationJsonNear(far, {.station = station}));
  // The site lies exactly at its station, so the distance to the plan alone rules the name out.
  EXPECT_FALSE(tideSiteNameNear(far, {TideSite{"Providence", *station.point}, station}));
}

}  // namespace
}  // namespace orvane::common
