#include "camera/drivers/core/nearest_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>

namespace orvane::camera {
namespace {

using Code = std::int64_t;

// Codes that stand for values through a lookup, as camera choice lists do.
std::function<std::optional<double>(const Code&)> valuesFrom(std::map<Code, double> table) {
  return [table](const Code& code) -> std::optional<double> {
    const auto it = table.find(code);
    if (it == table.end()) return std::nullopt;
    return it->second;
  };
}

TEST(NearestChoice, FindsTheNearestInStops) {
  const auto value = valuesFrom({{1, 100}, {2, 200}, {3, 400}, {4, 800}});
  const std::vector<Code> choices{1, 2, 3, 4};
  EXPECT_EQ(nearestChoiceWithinStops<Code>(choices, value, 380), 3);
  EXPECT_EQ(nearestChoiceWithinStops<Code>(choices, value, 100), 1);
  // Nearness is in stops, not units: 290 is 0.54 stop above 200 and 0.46 below 400.
  EXPECT_EQ(nearestChoiceWithinStops<Code>(choices, value, 290), 3);
  EXPECT_EQ(nearestChoiceWithinStops<Code>(choices, value, 280), 2);
}

TEST(NearestChoice, TiesGoToTheEarlierChoice) {
  // Powers of two, so both distances are exactly one stop.
  const auto value = valuesFrom({{1, 0.5}, {2, 2}});
  EXPECT_EQ(nearestChoiceWithinStops<Code>({1, 2}, value, 1), 1);
  EXPECT_EQ(nearestChoiceWithinStops<Code>({2, 1}, value, 1), 2);
}

TEST(NearestChoice, TheLimitIsInclusive) {
  const auto value = valuesFrom({{1, 0.125}});
  EXPECT_EQ(nearestChoiceWithinStops<Code>({1}, value, 0.25), 1);  // exactly one stop above
  EXPECT_EQ(nearestChoiceWithinStops<Code>({1}, value, 0.0625), 1);  // and below
  EXPECT_EQ(nearestChoiceWithinStops<Code>({1}, value, 0.125 * std::pow(2.0, 1.01)), std::nullopt);
  EXPECT_EQ(nearestChoiceWithinStops<Code>({1}, value, 0.125 * std::pow(2.0, -1.01)), std::nullopt);
  EXPECT_EQ(nearestChoiceWithinStops<Code>({1}, value, 4, 99), 1);
  EXPECT_EQ(nearestChoiceWithinStops<Code>({1}, value, 0.5, 2), 1);
}

TEST(NearestChoice, UnusableValuesAndTargetsGiveNone) {
  const auto value = valuesFrom({{1, 0}, {2, -50}, {3, 100}});
  EXPECT_EQ(nearestChoiceWithinStops<Code>({1, 2, 9}, value, 100), std::nullopt);  // 9 has no value
  EXPECT_EQ(nearestChoiceWithinStops<Code>({1, 2, 3}, value, 100), 3);
  EXPECT_EQ(nearestChoiceWithinStops<Code>({3}, value, 0), std::nullopt);
  EXPECT_EQ(nearestChoiceWithinStops<Code>({3}, value, -100), std::nullopt);
  EXPECT_EQ(nearestChoiceWithinStops<Code>({}, value, 100), std::nullopt);
}

}  // namespace
}  // namespace orvane::camera
