#include "viewfinder/scene_loading/core/aircraft_transit_filter.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

LiveAircraftSkyEntry entry(std::string icao, double azimuth, double elevation,
                           std::vector<AircraftSkyPoint> path = {}) {
  LiveAircraftSkyEntry e;
  e.icao = std::move(icao);
  e.azimuth = azimuth;
  e.elevation = elevation;
  e.skyPath = std::move(path);
  return e;
}

TEST(AircraftTransitFilterTest, NearTheSunOrMoonNowOrAlongThePath) {
  const TransitSkyBody sun{.azimuth = 120, .altitude = 30, .up = true};
  const TransitSkyBody moon{.azimuth = 300, .altitude = 20, .up = true};
  const std::vector<LiveAircraftSkyEntry> entries = {
      entry("a1", 134, 30),                          // 12.1 degrees from the Sun: near now
      entry("a2", 138, 30),                          // 15.6 degrees: not now
      entry("a3", 310, 25),                          // 10.5 degrees from the Moon
      entry("a4", 200, 10, {{200, 10}, {125, 22}}),  // its path passes 9.2 degrees from the Sun
      entry("a5", 200, 10, {{200, 10}, {126, 20}}),  // 11.4 degrees: not near enough
      entry("a1", 135, 31),                          // the same aircraft again
  };
  EXPECT_EQ(transitAircraftIds(entries, sun, moon), (std::set<std::string>{"a1", "a3", "a4"}));
  // A body below the horizon is left out: with the Moon down only the Sun's remain.
  EXPECT_EQ(transitAircraftIds(entries, sun, {.azimuth = 300, .altitude = 20, .up = false}),
            (std::set<std::string>{"a1", "a4"}));
  EXPECT_TRUE(transitAircraftIds(entries, {.up = false}, {.up = false}).empty());
}

}  // namespace
}  // namespace orvane::viewfinder
