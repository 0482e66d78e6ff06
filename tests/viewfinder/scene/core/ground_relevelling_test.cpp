/*
 * Checks how a ground height, an explicit elevation and the flatten flag combine into the level
 * the camera stands on.
 */
#include "viewfinder/scene/core/ground_relevelling.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(GroundRelevelling, TheStandingLevel) {
  const struct {
    const char* what;
    std::optional<double> ground, explicitElevation;
    bool flatten;
    std::optional<double> level;
  } cases[] = {
      {"ground only", 500, std::nullopt, false, 500},     {"above the ground", 500, 510, false, 510},
      {"under the ground, raised", 500, 498, false, 500}, {"under the ground, flattened", 500, 498, true, 498},
      {"no ground", std::nullopt, 498, false, 498},       {"neither", std::nullopt, std::nullopt, true, std::nullopt},
  };
  // Both sides are optionals, so the last row passes only if no level comes back, not for a level
  // of 0.
  for (const auto& c : cases)
    EXPECT_EQ(cameraStandingLevel(c.ground, c.explicitElevation, c.flatten), c.level) << c.what;
}

}  // namespace
}  // namespace orvane::viewfinder
