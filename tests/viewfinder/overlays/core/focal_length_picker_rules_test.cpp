/*
 * Holds the rules behind the focal length picker: which listed length it starts at, which rows
 * look selected or can be tapped, and when a typed value is taken over. The entry field can work
 * in millimetres or in angles of view, and its limits follow from the lens range in either case.
 * The functions depend on their arguments alone, so the tests are tables of inputs and results.
 */
#include "viewfinder/overlays/core/focal_length_picker_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::viewfinder {
namespace {

TEST(FocalLengthPickerRules, AnchorIsTheNearestListedLengthTheEarlierOnATie) {
  const std::vector<double> listed{8, 18, 20, 21, 23, 24, 3000};
  // 22 is equally far from 21 and 23 and takes 21, while 22.01 already tips to 23. Values beyond
  // the list take its first or last entry, and a value that is not a number has no anchor.
  const struct {
    double initial;
    std::optional<double> anchor;
  } cases[] = {{22, 21}, {22.01, 23}, {21.99, 21}, {19, 18}, {1, 8}, {5000, 3000}, {24, 24},
               {std::numeric_limits<double>::quiet_NaN(), std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(anchorFocalLength(listed, c.initial), c.anchor) << c.initial;
  EXPECT_EQ(anchorFocalLength({}, 50), std::nullopt);
}

TEST(FocalLengthPickerRules, RowsAreSelectedByTheWholeMillimetreAndTappableInRange) {
  // The current length is rounded to whole millimetres with halves going up: 49.5 and 50.4 become
  // 50, 50.5 becomes 51 and 49.4 becomes 49.
  EXPECT_TRUE(focalRowSelected(50, 50.4));
  EXPECT_TRUE(focalRowSelected(50, 49.5));
  EXPECT_FALSE(focalRowSelected(50, 50.5));
  EXPECT_FALSE(focalRowSelected(50, 49.4));
  // Both ends of the range can be tapped, and a disabled picker blocks even a value well inside
  // it.
  const struct {
    double value;
    bool enabled;
    bool tappable;
  } cases[] = {{8, true, true}, {7.99, true, false}, {3000, true, true}, {3000.1, true, false},
               {50, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(focalRowTappable(c.value, c.enabled, 8, 3000), c.tappable) << c.value << " enabled " << c.enabled;
  }
}

TEST(FocalLengthPickerRules, TypedValuesApplyOnlyWhenTheyAreNewAndInRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Infinite limits mean no limit on that side. Zero, negative and infinite values are still
  // refused then, so the range is not the only check.
  const struct {
    const char* name;
    std::optional<double> parsed;
    bool enabled;
    double minimum, maximum;
    std::optional<double> accepted;
  } cases[] = {
      {"a new value", 85, true, 8, 3000, 85},
      {"7 mm under a minimum of 8", 7, true, 8, 3000, std::nullopt},
      {"the minimum itself", 8, true, 8, 3000, 8},
      {"the maximum itself", 3000, true, 8, 3000, 3000},
      {"just over the maximum", 3000.5, true, 8, 3000, std::nullopt},
      {"the current value", 50, true, 8, 3000, std::nullopt},
      {"nothing read", std::nullopt, true, 8, 3000, std::nullopt},
      {"disabled", 85, false, 8, 3000, std::nullopt},
      {"zero with no minimum", 0, true, -inf, inf, std::nullopt},
      {"negative with no minimum", -5, true, -inf, inf, std::nullopt},
      {"infinite with no maximum", inf, true, 0, inf, std::nullopt},
      {"not a number", nan, true, 0, inf, std::nullopt},
  };
  for (const auto& c : cases) {
    // The last argument is the current length: typing 50 again gives nothing to apply.
    EXPECT_EQ(acceptedTypedFocalLength(c.parsed, c.enabled, c.minimum, c.maximum, 50), c.accepted) << c.name;
  }
}

TEST(FocalLengthPickerRules, TheEntryBoundsAreTheLensRangeOrItsAnglesRoundedInwards) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double diagonal = std::hypot(36.0, 24.0);
  // Without a dimension the bounds are the lens range in millimetres. With one they are angles,
  // 2·atan(dimension / 2f), so the longest length gives the lower bound. Rounding to tenths goes
  // inwards, 28.84° up to 28.9° and 73.74° down to 73.7°, so that a bound never lies outside what
  // the lens can do. Very long or infinite lengths end at 0.1° and a minimum of zero at 179.8°.
  struct Case {
    std::optional<double> dimension;
    double minimum;
    double maximum;
    FocalEntryBounds bounds;
  };
  // Angles over 36 mm: 70 mm sees 28.84°, 24 mm 73.74°; over 24 mm: 19.46° and 53.13°;
  // over the 43.27 mm diagonal: 34.35° and 84.06°.
  for (const Case& c :
       {Case{std::nullopt, 24, 70, {24, 70}}, Case{36.0, 24, 70, {28.9, 73.7}}, Case{24.0, 24, 70, {19.5, 53.1}},
        Case{diagonal, 24, 70, {34.4, 84.0}}, Case{36.0, 0, 3000, {0.7, 179.8}}, Case{36.0, 8, kInf, {0.1, 132.0}},
        Case{36.0, 0, kInf, {0.1, 179.8}}, Case{36.0, 8, 100000, {0.1, 132.0}}}) {
    const FocalEntryBounds b = focalEntryBounds(c.dimension, c.minimum, c.maximum);
    EXPECT_NEAR(b.lower, c.bounds.lower, 1e-9) << c.minimum << ".." << c.maximum;
    EXPECT_NEAR(b.upper, c.bounds.upper, 1e-9) << c.minimum << ".." << c.maximum;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
