/*
 * Checks the tally parser, the search for the block nearest a solar longitude and the short texts
 * for TAP values. Text passes through parseMeteorTally into blocks, whose categories hold rows in
 * file order, and the assertions read that tree back. Lines that fit no pattern are dropped
 * quietly, while a line that fits but holds a number that cannot be converted throws
 * MeteorTallyFormatError. The search and the formatting are fed values built by hand, so they do
 * not depend on the parser.
 */
#include "planning/meteors/core/meteor_tally.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::planning {
namespace {

// Two blocks in the network's layout, with the noise lines its files carry.
constexpr const char* kTally =
    "GMN camera tally for PER 2024\r\n"
    "KR0001, 9 meteors, TAP = 10.0 km^2 h, lm_m = +5.0 M, rad elev = 40.0 deg, rad dist = 50.0 deg, ang vel = 30.0 deg/s\r\n"
    "Sol = 139.500 deg\r\n"
    "Top 5 by meteor number:\r\n"
    "  US000A, 120 meteors, TAP = 34567.8 km^2 h, lm_m = +5.1 M, rad elev = 55.2 deg, rad dist = 60.4 deg, ang vel = 32.5 deg/s\r\n"
    "HR0003,   98 meteors, TAP = 21000 km^2 h, lm_m = -0.5 M, rad elev = 12 deg, rad dist = 70 deg, ang vel = 25.1 deg/s\r\n"
    "Top 5 by TAP:   \r\n"
    "US000A, 120 meteors, TAP = 34567.8 km^2 h, lm_m = 5.1 M, rad elev = 55.2 deg, rad dist = 60.4 deg, ang vel = 32.5 deg/s\r\n"
    "Top 5 by meteor number:\r\n"
    "GB0001, 77 meteors, TAP = 900 km^2 h, lm_m = 4.9 M, rad elev = 30 deg, rad dist = 40 deg, ang vel = 20 deg/s\r\n"
    "DE0002, 60 meteors, TAP = 800 km^2 h, lm_m = \xE2\x88\x92" "1.0 M, rad elev = 30 deg, rad dist = 40 deg, ang vel = 20 deg/s\r\n"
    "\r\n"
    "Sol = 140.5 deg\r"
    "CA0004, 5 meteors, TAP = 1 km^2 h, lm_m = 5 M, rad elev = 5 deg, rad dist = 5 deg, ang vel = 5 deg/s\r"
    "Top 5 by highest radiant elevation:\r"
    "CA0004, 5 meteors, TAP = 1 km^2 h, lm_m = 5 M, rad elev = 85 deg, rad dist = 5 deg, ang vel = 5 deg/s\n";

TEST(MeteorTallyTest, ReadsBlocksCategoriesAndRowsInFileOrder) {
  // The text mixes CRLF, a lone CR and LF as line ends, so all three must split lines. The KR0001
  // row comes before the first "Sol" line and has no block to go to, which is why two blocks and
  // no stray row are expected.
  const MeteorTally tally = parseMeteorTally(kTally);
  ASSERT_EQ(tally.blocks.size(), 2u);

  const TallyBlock& first = tally.blocks[0];
  EXPECT_DOUBLE_EQ(first.solarLongitude, 139.5);
  ASSERT_EQ(first.categories.size(), 2u);
  EXPECT_EQ(first.categories[0].first, "meteor number");
  // The header in the text has spaces after its colon, and the name must come back without the
  // colon or the spaces.
  EXPECT_EQ(first.categories[1].first, "TAP");
  // The second "meteor number" header shares the first one's list; the row
  // with a Unicode minus sign matches no pattern.
  const std::vector<TallyRow>* byNumber = first.rows("meteor number");
  ASSERT_NE(byNumber, nullptr);
  ASSERT_EQ(byNumber->size(), 3u);
  // The source line is indented and writes the magnitude as +5.1, so leading blanks and a plus
  // sign must both be accepted.
  EXPECT_EQ((*byNumber)[0], (TallyRow{"US000A", 120, 34567.8, 5.1, 55.2, 60.4, 32.5}));
  EXPECT_EQ((*byNumber)[1], (TallyRow{"HR0003", 98, 21000, -0.5, 12, 70, 25.1}));
  EXPECT_EQ((*byNumber)[2].station, "GB0001");
  ASSERT_EQ(first.rows("TAP")->size(), 1u);

  // In the second block the row before any category header is skipped.
  const TallyBlock& second = tally.blocks[1];
  EXPECT_DOUBLE_EQ(second.solarLongitude, 140.5);
  ASSERT_EQ(second.categories.size(), 1u);
  ASSERT_EQ(second.rows("highest radiant elevation")->size(), 1u);
  EXPECT_DOUBLE_EQ(second.rows("highest radiant elevation")->front().radiantElevation, 85);
  EXPECT_EQ(second.rows("TAP"), nullptr);
}

TEST(MeteorTallyTest, SkipsRowsWithoutABlockOrCategoryAndTextThatMatchesNothing) {
  // The last case still yields one block: its "Sol" line and its category are valid, and just the
  // row is dropped because "km^2" lacks the "h".
  const struct {
    const char* name;
    const char* text;
    std::size_t blocks;
  } cases[] = {
      {"empty", "", 0},
      {"rows before any block",
       "Top 5 by TAP:\nUS0001, 1 meteors, TAP = 1 km^2 h, lm_m = 5 M, rad elev = 5 deg, rad dist = 5 deg, ang vel = 5 deg/s\n",
       0},
      {"lower-case header", "sol = 140 deg\n", 0},
      {"header without a number", "Sol = deg\n", 0},
      {"row with a missing unit",
       "Sol = 1 deg\nTop 5 by TAP:\nUS0001, 1 meteors, TAP = 1 km^2, lm_m = 5 M, rad elev = 5 deg, rad dist = 5 deg, ang vel = 5 deg/s\n",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MeteorTally tally = parseMeteorTally(c.text);
    ASSERT_EQ(tally.blocks.size(), c.blocks);
    for (const TallyBlock& block : tally.blocks) {
      // An existing category must hold an empty list here, and cases with no blocks pass this loop
      // without a check, so the block count above carries them.
      for (const TallyCategory& category : block.categories) EXPECT_TRUE(category.second.empty());
    }
  }
}

TEST(MeteorTallyTest, AMalformedNumberFailsTheWholeParseNamingTheSource) {
  // These texts have the right shape, so the pattern accepts them and the conversion then fails.
  // "Sol = . deg" therefore throws, while "Sol = deg" in the test above is skipped. Line numbers
  // in the messages start at 1.
  const struct {
    const char* name;
    const char* text;
    const char* message;
  } cases[] = {
      {"block header", "Sol = 1.2.3 deg\n", "tally.txt: Invalid double \"1.2.3\" on line 1"},
      {"point alone", "Sol = 1 deg\nSol = . deg\n", "tally.txt: Invalid double \".\" on line 2"},
      {"row field",
       "Sol = 1 deg\nTop 5 by TAP:\nUS0001, 1 meteors, TAP = 1..5 km^2 h, lm_m = 5 M, rad elev = 5 deg, rad dist = 5 deg, "
       "ang vel = 5 deg/s\n",
       "tally.txt: Invalid double \"1..5\" on line 3"},
      {"meteor count past the integer range",
       "Sol = 1 deg\nTop 5 by TAP:\nUS0001, 99999999999 meteors, TAP = 1 km^2 h, lm_m = 5 M, rad elev = 5 deg, "
       "rad dist = 5 deg, ang vel = 5 deg/s\n",
       "tally.txt: Invalid integer \"99999999999\" on line 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parseMeteorTally(c.text, "tally.txt");
      // Reached when the parser returns normally; without it a missing exception would let the
      // case pass.
      ADD_FAILURE() << "no error";
    } catch (const MeteorTallyFormatError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(MeteorTallyTest, NearestBlockKeepsTheEarlierOnTiesAndDoesNotWrap) {
  MeteorTally tally;
  // With no blocks there is nothing to choose, so the result is empty and must be checked before
  // it is dereferenced.
  EXPECT_FALSE(nearestTallyBlock(tally, 140).has_value());
  tally.blocks = {{139.0, {}}, {140.0, {}}, {359.0, {}}};
  // 139.5 is 0.5 from both neighbours and keeps 139. 250 is 111, 110 and 109 away from the three
  // blocks, so it takes 359. 0.5 is 138.5 from 139 and 358.5 from 359, so it takes 139, although
  // around the circle 359 would be just 1.5 away.
  const struct {
    double asked;
    double expected;
  } cases[] = {{139.5, 139.0}, {139.6, 140.0}, {100, 139.0}, {250, 359.0}, {0.5, 139.0}, {360.0, 359.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_DOUBLE_EQ(nearestTallyBlock(tally, c.asked)->solarLongitude, c.expected);
  }
}

TEST(MeteorTallyTest, TapTextsChangeUnitAtEachLimit) {
  // The unit follows the value before rounding. 999.6 is below 1000 and prints as "1000" rather
  // than "1.0k", 9999 keeps its decimal as "10.0k", and 999999 stays in thousands as "1000k".
  const struct {
    double value;
    const char* text;
  } cases[] = {{0, "0"},          {999.4, "999"},      {999.6, "1000"}, {1000, "1.0k"},    {1234, "1.2k"},
               {9999, "10.0k"},   {10000, "10k"},      {34567.8, "35k"}, {999999, "1000k"}, {1000000, "1.0M"},
               {2560000, "2.6M"}};
  for (const auto& c : cases) EXPECT_EQ(formatTap(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace orvane::planning
