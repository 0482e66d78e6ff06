/*
 * Checks the conversions between stored numbers and the text fields for coordinates, rotation and
 * lengths, including when a field's text is left as the user typed it.
 */
#include "user_data/marker_editor/core/marker_field_texts.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

// Six decimals at most. Unlike trimDecimals, a tiny negative keeps its sign and shows as "-0".
TEST(MarkerFieldTexts, CoordinateInputDropsTrailingZeros) {
  EXPECT_EQ(formatCoordinateInput(12.0), "12");
  EXPECT_EQ(formatCoordinateInput(47.25), "47.25");
  EXPECT_EQ(formatCoordinateInput(-0.0000004), "-0");
  EXPECT_EQ(formatCoordinateInput(8.1234567), "8.123457");
}

// Rounding for display can reach 360, which must wrap again: 359.6 is stored unchanged but shown
// as "0".
TEST(MarkerFieldTexts, RotationIsStoredInRangeAndShownWhole) {
  struct Case {
    double degrees;
    double stored;
    const char* shown;
  };
  for (const Case& c : {Case{-90, 270, "270"}, Case{359.6, 359.6, "0"}, Case{720.5, 0.5, "1"}, Case{0, 0, "0"},
                        Case{-0.5, 359.5, "0"}, Case{180.5, 180.5, "181"}}) {
    SCOPED_TRACE(c.degrees);
    EXPECT_NEAR(normalizedModelRotation(c.degrees), c.stored, 1e-9);
    EXPECT_EQ(formatRotation(normalizedModelRotation(c.degrees)), c.shown);
  }
  EXPECT_EQ(formatRotation(-90), "270");
  // Adding 360 to -1e-15 gives exactly 360.0 in double precision, so a plain addition would leave
  // the range.
  EXPECT_LT(normalizedModelRotation(-1e-15), 360.0);
}

TEST(MarkerFieldTexts, LengthsInMetresAndFeet) {
  EXPECT_EQ(formatLengthInput(std::nullopt, false), "");
  EXPECT_EQ(formatLengthInput(12.0, false), "12");
  EXPECT_EQ(formatLengthInput(12.345, false), "12.35");
  EXPECT_EQ(formatLengthInput(3.048, true), "10");
  ASSERT_TRUE(parseLengthField(" 10 ", true));
  EXPECT_NEAR(*parseLengthField("10", true), 3.048, 1e-9);
  EXPECT_EQ(parseLengthField("12.5", false), 12.5);
  EXPECT_FALSE(parseLengthField("", false));
  EXPECT_FALSE(parseLengthField("12 m", false));
  EXPECT_FALSE(parseLengthField("abc", false));
}

// No result means the field is left alone. "12.004" is 4 mm from 12.0 and stays; against 12.02 it
// is 16 mm off and is replaced. Unreadable text is replaced as well.
TEST(MarkerFieldTexts, SyncKeepsTheUsersSpellingWithinACentimetre) {
  EXPECT_EQ(syncedLengthFieldText("12.004", 12.0, false), std::nullopt);
  EXPECT_EQ(syncedLengthFieldText("12.004", 12.02, false), "12.02");
  EXPECT_EQ(syncedLengthFieldText("", std::nullopt, false), std::nullopt);
  EXPECT_EQ(syncedLengthFieldText("5", std::nullopt, false), "");
  EXPECT_EQ(syncedLengthFieldText("x", 4.0, false), "4");
  EXPECT_EQ(syncedLengthFieldText("", 3.048, true), "10");
}

}  // namespace
}  // namespace orvane::user_data
