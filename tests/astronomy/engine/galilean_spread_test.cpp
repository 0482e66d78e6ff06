#include <gtest/gtest.h>

#include <vector>

#include "astronomy/engine/galilean_spread.h"

namespace orvane::astro {
namespace {

PlanetNightSample sampleAt(int hour, int minute, double sunAltitude, double jupiterAltitude, double tag = 0) {
  return PlanetNightSample{base::ZonedDateTime::utc(2026, 1, 10, hour, minute), {180.0, jupiterAltitude},
                           {0.0, sunAltitude}, tag};
}

TEST(GalileanSpread, OnlyDarkSkySamplesWithJupiterHighEnoughCount) {
  EXPECT_FALSE(widestGalileanSpread({}));
  // Jupiter never reaches 8° while the Sun is at −2° or lower.
  EXPECT_FALSE(widestGalileanSpread({sampleAt(20, 0, -1.99, 40.0), sampleAt(22, 0, -20.0, 7.99),
                                     sampleAt(23, 0, 5.0, 60.0)}));
  // Both limits themselves qualify.
  const auto atLimits = widestGalileanSpread({sampleAt(20, 0, -1.99, 40.0), sampleAt(21, 0, -2.0, 8.0, 7)});
  ASSERT_TRUE(atLimits);
  EXPECT_EQ(atLimits->sample.moonSeparation, 7);
  EXPECT_GT(atLimits->jupiterRadii, 0.0);
  EXPECT_LT(atLimits->jupiterRadii, 2 * 26.4) << "Callisto stays within about 26.3 radii";
}

TEST(GalileanSpread, TheWidestSampleWinsAndTheEarlierOnEqualSpreads) {
  std::vector<PlanetNightSample> night;
  for (int i = 0; i < 10; ++i) night.push_back(sampleAt(18 + i / 2, (i % 2) * 30, -18.0, 30.0, i));
  const auto widest = widestGalileanSpread(night);
  ASSERT_TRUE(widest);
  for (const PlanetNightSample& sample : night) {
    EXPECT_LE(widestGalileanSpread({sample})->jupiterRadii, widest->jupiterRadii) << sample.moonSeparation;
  }
  EXPECT_EQ(widestGalileanSpread({night[widest->sample.moonSeparation]})->jupiterRadii, widest->jupiterRadii);

  const PlanetNightSample twice = sampleAt(22, 0, -18.0, 30.0, 1);
  PlanetNightSample again = twice;
  again.moonSeparation = 2;
  EXPECT_EQ(widestGalileanSpread({twice, again})->sample.moonSeparation, 1);
}

}  // namespace
}  // namespace orvane::astro
