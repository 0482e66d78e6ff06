// The slider range of a block parameter, rule by rule and on both sides of
// each switch.
#include "user_data/model_builder/core/block_parameter_range.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

// Both numbers count from zero, so ("cy", 1, 2) is the third parameter of the second form. An
// index out of range throws from at(), but the result of findBlockKind is dereferenced unchecked,
// so the command must exist.
const BlockParameter& parameterOf(const char* command, int form, int index) {
  return findBlockKind(command)->forms.at(static_cast<std::size_t>(form)).parameters.at(static_cast<std::size_t>(index));
}

TEST(BlockParameterRange, EachRuleAsWritten) {
  constexpr auto metre = ModelBuilderUnit::metre;
  constexpr auto foot = ModelBuilderUnit::foot;
  const auto& degree = parameterOf("r", 0, 0);
  const auto& sides = parameterOf("cy", 1, 2);
  const auto& levels = parameterOf("pgd", 0, 0);
  const auto& length = parameterOf("cu", 0, 0);
  const auto& tip = parameterOf("pgd", 1, 3);
  const auto& offset = parameterOf("cu", 3, 3);
  const auto& moveX = parameterOf("mx", 0, 0);
  // The expected range lists bounded, dragSpan, lower, upper and step in that order. The parameter
  // is held by pointer into the block kinds' own data, so nothing is copied per case.
  struct Case {
    std::string name;
    const BlockParameter* parameter;
    ModelBuilderUnit unit;
    double value, extent;
    BlockParameterRange expected;
  };
  // Levels run from 1 to 12, so their span is (12 - 1) / 2 = 5.5; a value of 20 becomes the upper
  // bound and gives (20 - 1) / 2 = 9.5. Sides would give (128 - 3) / 2 = 62.5 and stop at 40. A
  // length spans 1.5 times its value, with 0.1 as the least value counted. Moves and offsets span
  // two thirds of the extent: 6.3 gives 4.2. The fine step of 0.01 appears only with values below
  // 2 and spans up to 4.
  const std::vector<Case> cases = {
      {"rotation inside", &degree, metre, 45, 0, {true, 60, -360, 360, 1}},
      {"rotation of 400 widens", &degree, metre, 400, 0, {true, 60, -360, 400, 1}},
      {"rotation below widens", &degree, foot, -500, 0, {true, 60, -500, 360, 1}},
      {"sides at 24: span capped at 40", &sides, metre, 24, 0, {true, 40, 3, 128, 1}},
      {"levels at 3: half the range", &levels, metre, 3, 0, {true, 5.5, 1, 12, 1}},
      {"levels of 20 widen", &levels, metre, 20, 0, {true, 9.5, 1, 20, 1}},
      {"length of 0.5 m", &length, metre, 0.5, 0, {false, 0.75, 0.01, 1000000, 0.01}},
      {"length of 20 m", &length, metre, 20, 0, {false, 30, 0.01, 1000000, 0.1}},
      {"length just below 2", &length, metre, 1.99, 0, {false, 1.5 * 1.99, 0.01, 1000000, 0.01}},
      {"length at 2", &length, metre, 2, 0, {false, 3, 0.01, 1000000, 0.1}},
      {"length of 0.05: span of 0.1", &length, metre, 0.05, 0, {false, 0.15000000000000002, 0.01, 1000000, 0.01}},
      {"length below its lower bound", &length, metre, 0.001, 0, {false, 0.15000000000000002, 0.001, 1000000, 0.01}},
      {"tip height from 0", &tip, metre, 12, 0, {false, 18, 0, 1000000, 0.1}},
      {"offset on an empty model", &offset, metre, 0, 0, {false, 40, -1000000, 1000000, 0.1}},
      {"offset on a 90 m model", &offset, metre, 0, 90, {false, 60, -1000000, 1000000, 0.1}},
      {"offset in feet on an empty model", &offset, foot, 0, 0, {false, 130, -1000000, 1000000, 0.1}},
      {"small move on a small model", &moveX, metre, 1, 6, {false, 4, -1000000, 1000000, 0.01}},
      {"small move, model a little larger", &moveX, metre, 1, 6.3, {false, 4.2, -1000000, 1000000, 0.1}},
      {"move of 2 on a small model", &moveX, metre, 2, 3, {false, 2, -1000000, 1000000, 0.1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BlockParameterRange range = blockParameterRange(*c.parameter, c.unit, c.value, c.extent);
    EXPECT_EQ(range.bounded, c.expected.bounded);
    // Spans such as 1.5 * 0.1 are not exact in binary, so these comparisons allow a few units in
    // the last place.
    EXPECT_DOUBLE_EQ(range.dragSpan, c.expected.dragSpan);
    EXPECT_DOUBLE_EQ(range.lower, c.expected.lower);
    EXPECT_DOUBLE_EQ(range.upper, c.expected.upper);
    EXPECT_DOUBLE_EQ(range.step, c.expected.step);
  }
  // Feet: a length's lower bound is a centimetre in feet.
  EXPECT_DOUBLE_EQ(blockParameterRange(length, foot, 65, 0).lower, 0.03280839895013123);
}

}  // namespace
}  // namespace orvane::user_data
