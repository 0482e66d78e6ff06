/*
 * Checks a measured value with optional lower and upper bounds: the tolerance and range texts
 * derived from them, and building such a value from two estimates. The texts take a formatter as
 * argument, so the wording of lengths is left to the caller.
 */
#include "planning/measure/core/measured_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

std::string metres(double m) {
  // NaN is not finite either, so a NaN bound also prints as "∞".
  if (!std::isfinite(m)) return "∞";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f m", m);
  return text;
}

TEST(MeasuredValue, ToleranceAndRangeTexts) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    MeasuredValue value;
    std::optional<std::string> tolerance;
    std::optional<std::string> range;
  } cases[] = {
      {{10, std::nullopt, std::nullopt}, std::nullopt, std::nullopt},
      {{10, 10, 10}, std::nullopt, std::nullopt},
      {{10, 9.998, 10.002}, "± 0.002 m", std::nullopt},
      {{10, 9.997, 10.003}, "± 0.003 m", "9.997 m – 10.003 m"},
      {{10, 9, 10.5}, "± 1.000 m", "9.000 m – 10.500 m"},
      // Bounds on the wrong side still measure by distance.
      {{10, 11, 12}, "± 2.000 m", "11.000 m – 12.000 m"},
      {{10, 9, kInf}, "± ∞", "9.000 m – ∞"},
      {{10, std::nan(""), 11}, "± ∞", "∞ – 11.000 m"},
  };
  // The tolerance is the larger distance to a bound: 10 with 9 and 10.5 gives 1, not 0.5. Zero
  // gives no text, and the range appears at 0.003 but not yet at 0.002.
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.toleranceText(metres), c.tolerance) << c.value.value;
    EXPECT_EQ(c.value.rangeText(metres), c.range) << c.value.value;
  }
  // With one bound missing there is no tolerance.
  EXPECT_FALSE((MeasuredValue{10, 9, std::nullopt}.tolerance()));
}

TEST(MeasuredValue, FromTwoEstimates) {
  // The value is the mean, (5 + 3) / 2 = 4, and the bounds are sorted, so the order of the
  // estimates doesn't matter.
  const auto both = MeasuredValue::fromTwoEstimates(5, 3);
  ASSERT_TRUE(both);
  EXPECT_DOUBLE_EQ(both->value, 4);
  EXPECT_EQ(both->low, 3);
  EXPECT_EQ(both->high, 5);
  EXPECT_EQ(both->tolerance(), 1);

  for (const auto& one : {MeasuredValue::fromTwoEstimates(7, std::nullopt),
                          MeasuredValue::fromTwoEstimates(std::nullopt, 7)}) {
    ASSERT_TRUE(one);
    EXPECT_EQ(one->value, 7);
    EXPECT_FALSE(one->low || one->high);
    EXPECT_FALSE(one->toleranceText(metres));
  }
  EXPECT_FALSE(MeasuredValue::fromTwoEstimates(std::nullopt, std::nullopt));

  // A NaN estimate counts as present and spoils both bounds; the other estimate, 3, is not used
  // alone.
  const auto nan = MeasuredValue::fromTwoEstimates(std::nan(""), 3);
  ASSERT_TRUE(nan && nan->low && nan->high);
  EXPECT_TRUE(std::isnan(*nan->low) && std::isnan(*nan->high));
}

TEST(MeasureQuality, ColourRoles) {
  EXPECT_EQ(measureQualityColourRole(MeasureQuality::good), MeasureQualityColourRole::accent);
  EXPECT_EQ(measureQualityColourRole(MeasureQuality::fair), MeasureQualityColourRole::statusCaution);
  EXPECT_EQ(measureQualityColourRole(MeasureQuality::poor), MeasureQualityColourRole::statusBad);
}

}  // namespace
}  // namespace orvane::planning
