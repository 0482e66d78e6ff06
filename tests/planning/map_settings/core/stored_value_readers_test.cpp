/*
 * Checks how loosely typed JSON values become integers, doubles, dates, points, enum members,
 * heights in metres and text keys. Apart from the key helper, the readers answer with an optional,
 * so unusable input shows up as an empty result and not as an exception or a zero. Each test
 * passes literal values straight to a reader and shares no state with the others.
 */
#include "planning/map_settings/core/stored_value_readers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

using nlohmann::json;

// Numbers lose their fraction towards zero, so -12.9 gives -12 and not -13. Text is stricter:
// blanks around it and a sign are accepted, but the whole remainder must be an integer, so "12.9"
// fails where the number 12.9 reads.
TEST(StoredValueReadersTest, LenientIntegersTruncateNumbersAndParseOnlyIntegerTexts) {
  EXPECT_EQ(readLenientInt(json(12.9)), 12);
  EXPECT_EQ(readLenientInt(json(-12.9)), -12);
  EXPECT_EQ(readLenientInt(json(42)), 42);
  EXPECT_EQ(readLenientInt(json(" +42 ")), 42);
  EXPECT_EQ(readLenientInt(json("-7")), -7);
  EXPECT_FALSE(readLenientInt(json("12.9")));
  EXPECT_FALSE(readLenientInt(json("12a")));
  EXPECT_FALSE(readLenientInt(json("")));
  EXPECT_FALSE(readLenientInt(json("99999999999999999999")));
  EXPECT_FALSE(readLenientInt(json(1e300)));
  // This is the largest unsigned 64-bit value; it must be refused, not wrapped round to -1.
  EXPECT_FALSE(readLenientInt(json(18446744073709551615ULL)));
  EXPECT_FALSE(readLenientInt(json(nullptr)));
  EXPECT_FALSE(readLenientInt(json(true)));
  EXPECT_FALSE(readLenientInt(json::array()));
}

TEST(StoredValueReadersTest, LenientDoublesDatesAndPoints) {
  EXPECT_EQ(readLenientDouble(json(2.5)), 2.5);
  EXPECT_EQ(readLenientDouble(json(3)), 3);
  EXPECT_EQ(readLenientDouble(json(" 46.25 ")), 46.25);
  EXPECT_FALSE(readLenientDouble(json("46,25")));
  EXPECT_FALSE(readLenientDouble(json(nullptr)));

  const std::optional<base::DateTime> date = readMillisecondsDate(json("1718388900000"));
  ASSERT_TRUE(date);
  EXPECT_EQ(date->millisecondsSinceEpoch(), 1718388900000);
  EXPECT_FALSE(date->isUtc()) << "a local date-time";
  EXPECT_EQ(readMillisecondsDate(json(1718388900000.7))->millisecondsSinceEpoch(), 1718388900000);
  // A valid integer can still be no date: the value reads as a number but lies beyond what a
  // date-time can hold.
  EXPECT_FALSE(readMillisecondsDate(json(std::numeric_limits<std::int64_t>::max())));
  EXPECT_FALSE(readMillisecondsDate(json("soon")));

  // Latitude is text and longitude a number, so one point exercises both forms that the double
  // reader accepts.
  const json object{{"lat", "46.5"}, {"lng", 7.9}, {"bad", "x"}};
  EXPECT_EQ(readPointFromKeys(&object, "lat", "lng"), (common::GeoPoint{46.5, 7.9}));
  EXPECT_FALSE(readPointFromKeys(&object, "lat", "bad"));
  EXPECT_FALSE(readPointFromKeys(&object, "lat", "missing"));
  EXPECT_FALSE(readPointFromKeys(nullptr, "lat", "lng"));
  // Looking up a key in a JSON array would be a type error, so the reader has to check for an
  // object first.
  const json list = json::array({1, 2});
  EXPECT_FALSE(readPointFromKeys(&list, "lat", "lng"));
}

enum class Mode { byDate, byCamera };

TEST(StoredValueReadersTest, EnumsAreReadByMemberName) {
  constexpr std::array<std::pair<std::string_view, Mode>, 2> kModes{{{"byDate", Mode::byDate},
                                                                    {"byCamera", Mode::byCamera}}};
  EXPECT_EQ(readEnumByName<Mode>(kModes, json("byCamera")), Mode::byCamera);
  // Names match case-sensitively, and an ordinal such as 1 is not taken as a position in the
  // table.
  EXPECT_FALSE(readEnumByName<Mode>(kModes, json("ByCamera")));
  EXPECT_FALSE(readEnumByName<Mode>(kModes, json(1)));
  // A plan reader keeps its initial value for a name that does not read.
  EXPECT_EQ(readEnumByName<Mode>(kModes, json("sideways")).value_or(Mode::byDate), Mode::byDate);
}

// The first run of digits decides the value, and a foot mark after it converts to metres: 120 *
// 0.3048 = 36.576. A sign counts only directly before a digit and a leading dot is skipped, so
// "x-.5" gives 5.
TEST(StoredValueReadersTest, HeightTextsReadTheirFirstNumberAndFeet) {
  const std::pair<json, std::optional<double>> cases[] = {
      {json("120 ft"), 36.576},  {json("120 feet"), 36.576}, {json("120'"), 36.576},
      {json("120 FT"), 36.576},  {json("1500 m"), 1500},     {json("about -5"), -5},
      {json("12.5.3"), 12.5},    {json("+7 m"), 7},          {json("-"), std::nullopt},
      {json("high"), std::nullopt}, {json(""), std::nullopt}, {json(88.5), 88.5},
      {json(nullptr), std::nullopt}, {json("1."), 1},        {json("x-.5"), 5},
  };
  for (const auto& [value, metres] : cases) {
    const std::optional<double> read = readHeightText(value);
    // Presence is asserted first because the next line dereferences the result whenever a height
    // is expected.
    ASSERT_EQ(read.has_value(), metres.has_value()) << value.dump();
    if (metres) EXPECT_NEAR(*read, *metres, 1e-9) << value.dump();
  }
}

TEST(StoredValueReadersTest, EntriesGetTextKeys) {
  EXPECT_EQ(stringKeyedEntry(json("a"), json(1)), (std::pair<std::string, json>{"a", json(1)}));
  EXPECT_EQ(stringKeyedEntry(json(12), json("x")).first, "12");
}

}  // namespace
}  // namespace orvane::planning
