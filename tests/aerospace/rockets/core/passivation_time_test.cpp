/*
 * Checks the default passivation time chosen from an orbit's name, and which minute chip counts as
 * selected for a time in seconds.
 */
#include "aerospace/rockets/core/passivation_time.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

// High orbits get 27 minutes, others 9, also when the name is unknown, empty or absent. Letter
// case does not matter, and "Synchronous" alone is not enough.
TEST(PassivationTime, HighOrbitsPassivateLater) {
  const struct {
    std::optional<std::string_view> orbit;
    double seconds;
  } cases[] = {
      {"Geostationary Transfer Orbit (GTO)", 1620}, {"GEO", 1620},   {"Low Zuzur Orbit", 540},
      {std::nullopt, 540},                          {"", 540},       {"Sun-Synchronous Orbit", 540},
      {"gto", 1620},                                {"Geosynchronous", 1620},
  };
  for (const auto& c : cases) EXPECT_EQ(defaultPassivationSeconds(c.orbit), c.seconds) << c.orbit.value_or("(none)");
}

TEST(PassivationTime, ChipsAreSelectedByRoundedMinutes) {
  EXPECT_EQ((std::vector<int>(std::begin(kPassivationChipMinutes), std::end(kPassivationChipMinutes))),
            (std::vector<int>{5, 9, 15, 30}));
  EXPECT_TRUE(passivationChipSelected(540, 9));
  // 569 s is 9.48 minutes and rounds to 9, while 570 s is 9.5 and rounds up to 10.
  EXPECT_TRUE(passivationChipSelected(569, 9));
  EXPECT_FALSE(passivationChipSelected(570, 9));
  EXPECT_TRUE(passivationChipSelected(570, 10));
  // The 27-minute default of a high orbit selects no chip.
  for (const int minutes : kPassivationChipMinutes) EXPECT_FALSE(passivationChipSelected(1620, minutes)) << minutes;
}

}  // namespace
}  // namespace orvane::aerospace
