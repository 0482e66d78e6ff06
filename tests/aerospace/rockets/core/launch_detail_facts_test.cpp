/*
 * Checks three small helpers for launch details: whether the status means go, which message key
 * names a time precision, and the map search address of a pad. Each is a plain function of its
 * arguments, so the tests need no set-up.
 */
#include "aerospace/rockets/core/launch_detail_facts.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(LaunchDetailFacts, GoStatusInAnyCase) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"Go", true}, {"GO", true}, {"go", true}, {"Go for Launch", true},
      {"TBD", false}, {"TBC", false}, {"Hold", false}, {"Success", false}, {"", false},
  };
  for (const auto& [abbrev, go] : cases) {
    RocketLaunch launch;
    launch.statusAbbrev = abbrev;
    EXPECT_EQ(isLaunchGo(launch), go) << abbrev;
  }
}

TEST(LaunchDetailFacts, PrecisionKeysForEveryUnit) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Minute", "rocket_precision_minute"}, {"Hour", "rocket_precision_hour"},
      {"Day", "rocket_precision_day"},       {"WEEK", "rocket_precision_week"},
      {"month", "rocket_precision_month"},   {"Year", "rocket_precision_year"},
      {"Second", "rocket_precision_second"},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(launchPrecisionMessageKey(name), key) << name;
  // A unit without a key of its own yields no value. Case is ignored, but the whole name must
  // match.
  EXPECT_FALSE(launchPrecisionMessageKey("Quarter (Q1)"));
  EXPECT_FALSE(launchPrecisionMessageKey(" day")) << "compared exactly";
}

TEST(LaunchDetailFacts, MapSearchAddress) {
  EXPECT_EQ(padMapSearchUrl("https://maps.example.org/", 28.6, -80.6),
            "https://maps.example.org/maps/search/?api=1&query=28.6,-80.6");
  // Coordinates are written with the fewest digits that read back as the same double, so 12 has no
  // decimal point and 0.1 + 0.2 shows its binary rounding.
  EXPECT_EQ(padMapSearchUrl("http://127.0.0.1:9", 12, 0.1 + 0.2),
            "http://127.0.0.1:9/maps/search/?api=1&query=12,0.30000000000000004");
}

}  // namespace
}  // namespace orvane::aerospace
