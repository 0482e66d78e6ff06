// What the transit windows page and the site finder share: the corridor
// observer's time zone, the windows cache and the goal labels.
#include <gtest/gtest.h>

#include "aerospace/corridors/corridor_identity_number.h"
#include "aerospace/corridors/corridor_time_zone.h"
#include "aerospace/corridors/transit_site_goal_label.h"
#include "aerospace/corridors/transit_windows_cache.h"
#include "astronomy/time_zones/time_zone_name_lookup.h"
#include "l10n/generated/viviz_locales.h"

namespace orvane::aerospace {
namespace {

TEST(CorridorTimeZone, TheZoneOfTheStoredObserverOrUtc) {
  EXPECT_EQ(corridorTimeZone(std::nullopt), nullptr);
  const auto zurich = corridorTimeZone(common::GeoPoint{47.37, 8.54});
  ASSERT_NE(zurich, nullptr);
  EXPECT_EQ(zurich->name(), "Europe/Zurich");
  // Far out at sea: whatever the offline map names there, a fixed-offset zone among them.
  const auto ocean = corridorTimeZone(common::GeoPoint{-50.0, -120.0});
  ASSERT_NE(ocean, nullptr);
  EXPECT_EQ(ocean->name(), astro::timeZoneNameAt(-50.0, -120.0));
}

TEST(TransitWindowsCache, KeepsEightKeysDroppingTheOldest) {
  TransitWindowsCache cache;
  for (int i = 0; i < 8; ++i) cache.store("k" + std::to_string(i), std::vector<CorridorTransitWindow>(i));
  EXPECT_EQ(cache.size(), 8u);
  ASSERT_NE(cache.find("k0"), nullptr);
  cache.store("k8", {});
  EXPECT_EQ(cache.size(), 8u);
  EXPECT_EQ(cache.find("k0"), nullptr);
  ASSERT_NE(cache.find("k3"), nullptr);
  EXPECT_EQ(cache.find("k3")->size(), 3u);
  // Storing a key again replaces it and makes it the newest.
  cache.store("k1", std::vector<CorridorTransitWindow>(5));
  cache.store("k9", {});
  EXPECT_EQ(cache.find("k2"), nullptr);
  ASSERT_NE(cache.find("k1"), nullptr);
  EXPECT_EQ(cache.find("k1")->size(), 5u);
}

TEST(TransitSiteGoalLabel, EveryGoalHasItsLabel) {
  const auto en = l10n::viviz::makeLocaleMessages("en");
  const std::pair<TransitSiteGoal, const char*> rows[] = {
      {TransitSiteGoal::moreTransits, "More Sun/Moon Transits"},
      {TransitSiteGoal::headOn, "Head-On Transit"},
      {TransitSiteGoal::turning, "Turning Transit"},
      {TransitSiteGoal::doubleAircraft, "Two Aircraft in One Frame"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(kTransitSiteGoals[i], rows[i].first);
    EXPECT_EQ(static_cast<std::size_t>(rows[i].first), i);
    EXPECT_EQ(transitSiteGoalLabel(*en, rows[i].first), rows[i].second);
  }
}

}  // namespace
}  // namespace orvane::aerospace

namespace orvane::aerospace {
namespace {

TEST(CorridorIdentityNumber, StaysWhileTheObjectLivesAndIsNeverGivenToALaterOne) {
  auto first = std::make_shared<const int>(1);
  const std::uint64_t number = corridorIdentityNumber(first);
  EXPECT_NE(number, 0u);
  EXPECT_EQ(corridorIdentityNumber(first), number);
  auto other = std::make_shared<const int>(2);
  EXPECT_NE(corridorIdentityNumber(other), number);
  // A later object, possibly at the freed one's address, gets a number of its own.
  first.reset();
  std::vector<std::shared_ptr<const int>> later;
  for (int i = 0; i < 16; ++i) {
    later.push_back(std::make_shared<const int>(i));
    EXPECT_NE(corridorIdentityNumber(later.back()), number);
  }
  EXPECT_EQ(corridorIdentityNumber(nullptr), 0u);
}

}  // namespace
}  // namespace orvane::aerospace
