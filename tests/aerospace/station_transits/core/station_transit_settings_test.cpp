/*
 * Pins down how stored transit settings are turned back into usable ones and which choices the
 * sheets offer. Stored values are treated as untrusted input: numbers must be on a fixed list,
 * target names must be known, and what fails falls back to a default. Targets pass through one
 * fixed order on the way in and out, so the order in which they were picked or saved has no
 * effect.
 */
#include "aerospace/station_transits/core/station_transit_settings.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(StationTransitSettings, TargetNamesRoundTripInTheEnumerationsOrder) {
  const std::vector<std::string> all{"sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune"};
  EXPECT_EQ(transitTargetNames({kAllTransitTargets.begin(), kAllTransitTargets.end()}), all);
  EXPECT_EQ(transitTargetsNamed(all), std::vector<TransitTarget>(kAllTransitTargets.begin(), kAllTransitTargets.end()));
  // Stored in any order, with repeats and unknown names: read in the fixed order, once each.
  EXPECT_EQ(transitTargetsNamed({"mars", "pluto", "sun", "mars"}),
            (std::vector<TransitTarget>{TransitTarget::sun, TransitTarget::mars}));
  // Unknown names alone give an empty list here; it is applyStoredTransitSettings that turns such
  // a list into the default targets.
  EXPECT_TRUE(transitTargetsNamed({"pluto"}).empty());
  EXPECT_EQ(inTargetOrder({TransitTarget::moon, TransitTarget::sun, TransitTarget::moon}),
            (std::vector<TransitTarget>{TransitTarget::sun, TransitTarget::moon}));
}

// The fallbacks are 7 days, 80 km and 60 minutes. A value between two allowed ones is not moved to
// the nearest: 60 km gives 80, not 50.
TEST(StationTransitSettings, EveryAllowedValueIsRestoredAndAnyOtherIgnored) {
  const TransitSettings defaults;
  for (int days : {3, 7, 14, 30}) {
    EXPECT_EQ(applyStoredTransitSettings(defaults, {.planningDays = days}).planningDays, days);
  }
  for (int days : {0, 1, 5, 31, -7}) {
    EXPECT_EQ(applyStoredTransitSettings(defaults, {.planningDays = days}).planningDays, 7) << days;
  }
  for (int km : {20, 50, 80, 100, 150, 200, 300, 500}) {
    EXPECT_EQ(applyStoredTransitSettings(defaults, {.distanceKm = km}).distanceKm, km);
  }
  for (int km : {-1, 0, 60, 1000}) {
    EXPECT_EQ(applyStoredTransitSettings(defaults, {.distanceKm = km}).distanceKm, 80) << km;
  }
  // Here -1 is an accepted window value, while the same number is refused as a distance above.
  // Zero is refused as a window although the window sheet lists it.
  for (int minutes : {-1, 5, 10, 15, 20, 30, 45, 60}) {
    EXPECT_EQ(applyStoredTransitSettings(defaults, {.simultaneousWindowMinutes = minutes}).simultaneousWindowMinutes,
              minutes);
  }
  for (int minutes : {0, 1, 25, 90}) {
    EXPECT_EQ(applyStoredTransitSettings(defaults, {.simultaneousWindowMinutes = minutes}).simultaneousWindowMinutes,
              60)
        << minutes;
  }
}

TEST(StationTransitSettings, SwitchesReadFalseWhenAbsentAndTargetsNeedOneMatch) {
  TransitSettings on;
  // All three switches start as true to show that an absent one is read as false and does not keep
  // the value passed in, unlike the numbers.
  on.useOem = on.simultaneous = on.unlimitedDistance = true;
  const TransitSettings restored = applyStoredTransitSettings(on, {});
  EXPECT_FALSE(restored.useOem);
  EXPECT_FALSE(restored.simultaneous);
  EXPECT_FALSE(restored.unlimitedDistance);
  const TransitSettings stored =
      applyStoredTransitSettings({}, {.useOem = true, .simultaneous = true, .unlimitedDistance = true});
  EXPECT_TRUE(stored.useOem && stored.simultaneous && stored.unlimitedDistance);

  EXPECT_EQ(applyStoredTransitSettings({}, {.targets = std::vector<std::string>{"venus", "moon"}}).targets,
            (std::vector<TransitTarget>{TransitTarget::moon, TransitTarget::venus}));
  // An empty list and a list without a known name both restore the default targets, so the
  // selection never ends up empty in these cases.
  EXPECT_EQ(applyStoredTransitSettings({}, {.targets = std::vector<std::string>{}}).targets, TransitSettings{}.targets);
  EXPECT_EQ(applyStoredTransitSettings({}, {.targets = std::vector<std::string>{"ceres"}}).targets,
            TransitSettings{}.targets);
}

// Stations are told apart by catalogue number alone, so differing names and groups do not add to
// the count.
TEST(StationTransitSettings, AnEmptySelectionCountsAsTheTwoCrewedStations) {
  EXPECT_EQ(selectedStationCount({}), 2);
  EXPECT_EQ(selectedStationCount({{25544, "ISS (ZARYA)", "stations"}}), 1);
  // The same satellite picked from two groups counts once.
  EXPECT_EQ(selectedStationCount({{25544, "ISS (ZARYA)", "stations"}, {25544, "ISS", "visual"}}), 1);
  EXPECT_EQ(selectedStationCount({{25544, "ISS", "stations"}, {48274, "CSS", "stations"}, {20580, "HST", "science"}}),
            3);
}

TEST(StationTransitSettings, SheetsOfferTheirOptionsInOrder) {
  EXPECT_EQ(transitDistanceSheetOptions(false), (std::vector<int>{20, 50, 80, 100, 150, 200, 300, 500}));
  EXPECT_EQ(transitDistanceSheetOptions(true), (std::vector<int>{20, 50, 80, 100, 150, 200, 300, 500, -1}));
  // The two special values 0 and -1 come before the minutes, whereas the distance sheet puts its
  // -1 last.
  EXPECT_EQ(simultaneousWindowSheetOptions(), (std::vector<int>{0, -1, 5, 10, 15, 20, 30, 45, 60}));
}

}  // namespace
}  // namespace orvane::aerospace
