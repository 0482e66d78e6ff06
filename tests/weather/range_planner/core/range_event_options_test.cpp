#include "weather/range_planner/core/range_event_options.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::weather {
namespace {

using base::DateTime;

const DateTime kDay = DateTime::local(2026, 6, 15);

DateTime at(double fraction) { return kDay.add(base::Duration::milliseconds(std::llround(fraction * 86'400'000))); }

// Fraction i / 100 at index i, so each option names the index it came from.
std::vector<double> indexed(std::size_t count, double base) {
  std::vector<double> values;
  for (std::size_t i = 0; i < count; ++i) values.push_back(base + static_cast<double>(i) / 100);
  return values;
}

TEST(RangeEventOptionsTest, EveryOfferedEventComesFromItsSourceValueInTableOrder) {
  struct Row {
    EventType type;
    bool moon;
    std::size_t index;
  };
  const Row table[] = {
      {EventType::AstronomicalRise, false, 0}, {EventType::CivilRise, false, 3}, {EventType::BlueRise, false, 4},
      {EventType::Sunrise, false, 5},          {EventType::GoldenRise, false, 6}, {EventType::GoldenSet, false, 7},
      {EventType::Sunset, false, 8},           {EventType::BlueSet, false, 9},    {EventType::CivilSet, false, 10},
      {EventType::AstronomicalSet, false, 13}, {EventType::Moonrise, true, 0},    {EventType::Moonset, true, 1},
  };
  const std::vector<double> sun = indexed(14, 0.1);
  const std::vector<double> moon = indexed(2, 0.5);
  std::vector<RangeEventOption> options;
  addDayEvents(options, sun, moon, at);
  ASSERT_EQ(options.size(), std::size(table));
  for (std::size_t i = 0; i < std::size(table); ++i) {
    const Row& row = table[i];
    EXPECT_EQ(options[i].type, row.type) << i;
    EXPECT_EQ(options[i].time, at((row.moon ? moon : sun)[row.index])) << i;
  }
  // The nautical and lower blue-hour crossings (1, 2, 11, 12) are never offered.
  for (const RangeEventOption& option : options) {
    EXPECT_NE(option.type, EventType::NauticalRise);
    EXPECT_NE(option.type, EventType::NauticalSet);
  }
}

TEST(RangeEventOptionsTest, AnEventThatDoesNotHappenThatDayIsSkippedAndZeroIsKept) {
  // A polar summer day: the Sun never reaches -18 degrees (indexes 0 and 13
  // negative); the Moon does not rise but sets.
  std::vector<double> sun = indexed(14, 0.1);
  sun[0] = -1;
  sun[13] = -1;
  const std::vector<double> moon{-1, 0.0};
  std::vector<RangeEventOption> options;
  addDayEvents(options, sun, moon, at);
  ASSERT_EQ(options.size(), 9u);
  for (const RangeEventOption& option : options) {
    EXPECT_NE(option.type, EventType::AstronomicalRise);
    EXPECT_NE(option.type, EventType::AstronomicalSet);
    EXPECT_NE(option.type, EventType::Moonrise);
  }
  EXPECT_EQ(options.back().type, EventType::Moonset);
  EXPECT_EQ(options.back().time, kDay);  // a moonset at 00:00 sharp
  // A day without any crossing (the Sun stays up) and lists too short for an
  // index offer nothing; a failed search (not a number) neither.
  std::vector<RangeEventOption> none;
  addDayEvents(none, std::vector<double>(14, -1), {std::nan(""), -2}, at);
  addDayEvents(none, {0.2, 0.3}, {}, at);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].type, EventType::AstronomicalRise);
}

TEST(RangeEventOptionsTest, TheNextMorningKeepsEventsBeforeNoonAndAllComeOutInTimeOrder) {
  const std::vector<RangeEventOption> evening{
      {DateTime::local(2026, 6, 15, 21, 30), EventType::Sunset},
      {DateTime::local(2026, 6, 15, 5, 10), EventType::Sunrise},
      {DateTime::local(2026, 6, 15, 23, 5), EventType::Moonrise},
  };
  const std::vector<RangeEventOption> next{
      {DateTime::local(2026, 6, 16, 5, 12), EventType::Sunrise},
      {DateTime::local(2026, 6, 16, 11, 59), EventType::Moonset},
      {DateTime::local(2026, 6, 16, 12, 0), EventType::GoldenSet},
      {DateTime::local(2026, 6, 16, 21, 31), EventType::Sunset},
  };
  const std::vector<RangeEventOption> merged = mergeRangeEvents(evening, next);
  const std::vector<RangeEventOption> expected{
      evening[1], evening[0], evening[2], next[0], next[1],
  };
  EXPECT_EQ(merged, expected);
  // Without a next morning the day alone, sorted.
  EXPECT_EQ(mergeRangeEvents(evening, {}), (std::vector<RangeEventOption>{evening[1], evening[0], evening[2]}));
}

}  // namespace
}  // namespace orvane::weather
