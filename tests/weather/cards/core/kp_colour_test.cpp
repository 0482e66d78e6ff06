/*
 * Pins the step table that turns a Kp value into a colour and the piecewise linear conversion from
 * ap to Kp. Bounds are tested from both sides, because an off-by-one comparison would show just
 * there. One check chains the two functions, feeding a converted ap into the colour table.
 */
#include "weather/cards/core/kp_colour.h"

#include <gtest/gtest.h>

#include <iterator>

namespace orvane::weather {
namespace {

TEST(KpColour, EachBandEndsAtItsUpperBound) {
  struct Case {
    double kp;
    std::uint32_t colour;
  };
  // A bound is inclusive: 4.33 still has the first colour and 4.34 has the second. Values above 9
  // get a colour of their own.
  const Case cases[] = {{0, 0xFF92D050u},    {4.33, 0xFF92D050u}, {4.34, 0xFFF6EB14u}, {5.33, 0xFFF6EB14u},
                        {6.33, 0xFFFFC800u}, {7.0, 0xFFFF9600u},  {8.67, 0xFFFF0000u}, {8.7, 0xFFC80000u},
                        {9, 0xFFC80000u},    {10, 0xFFF2F2F2u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kp);
    EXPECT_EQ(kpColour(c.kp), c.colour);
  }
}

TEST(KpColour, EveryRowOfTheLadderOnBothSidesOfItsBound) {
  struct Row {
    double upTo;
    std::uint32_t colour;
  };
  const Row rows[] = {{4.33, 0xFF92D050u}, {5.33, 0xFFF6EB14u}, {6.33, 0xFFFFC800u},
                      {7.33, 0xFFFF9600u}, {8.67, 0xFFFF0000u}, {9.0, 0xFFC80000u}};
  const std::uint32_t above9 = 0xFFF2F2F2u;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].upTo);
    EXPECT_EQ(kpColour(rows[i].upTo), rows[i].colour) << "a bound belongs to its own row";
    EXPECT_EQ(kpColour(rows[i].upTo - 0.01), rows[i].colour);
    // Just past a bound the next row's colour applies; the last row has no successor and falls to
    // the colour above 9.
    const std::uint32_t next = i + 1 < std::size(rows) ? rows[i + 1].colour : above9;
    EXPECT_EQ(kpColour(rows[i].upTo + 0.01), next);
  }
  // There is no lower limit: negative input takes the first row.
  EXPECT_EQ(kpColour(-1), 0xFF92D050u);
}

TEST(ApToKp, EveryBandFromItsLowestToItsHighestAp) {
  // (Kp, lowest ap, highest ap) of the standard bands; the next band's lowest
  // ap (400 after the last) is where the band's Kp would reach one more.
  struct Band {
    int kp;
    int lowest;
    int highest;
  };
  const Band bands[] = {{0, 0, 2},     {1, 3, 5},     {2, 6, 9},     {3, 10, 20},   {4, 21, 40},
                        {5, 41, 70},   {6, 71, 120},  {7, 121, 200}, {8, 201, 330}, {9, 331, 400}};
  for (std::size_t i = 0; i < std::size(bands); ++i) {
    const Band& band = bands[i];
    SCOPED_TRACE(band.kp);
    const int next = i + 1 < std::size(bands) ? bands[i + 1].lowest : 400;
    EXPECT_DOUBLE_EQ(apToKp(band.lowest), band.kp);
    // Inside a band Kp grows linearly towards the next band's lowest ap. For ap 20 that is 3 + (20
    // - 10) / (21 - 10), about 3.91. The cast prevents integer division, which would drop the
    // fraction.
    EXPECT_DOUBLE_EQ(apToKp(band.highest),
                     band.kp + static_cast<double>(band.highest - band.lowest) / (next - band.lowest));
  }
  EXPECT_DOUBLE_EQ(apToKp(-1), 0);
  // 30 lies in the band from 21, whose successor starts at 41: 4 + (30 - 21) / 20 = 4.45.
  EXPECT_DOUBLE_EQ(apToKp(30), 4 + 9.0 / 20);
  EXPECT_DOUBLE_EQ(apToKp(400), 10) << "the end of the last band";
  EXPECT_EQ(kpColour(apToKp(400)), 0xFFF2F2F2u);
  // Beyond the table the result is a flat 9, below the 10 reached at exactly 400.
  EXPECT_DOUBLE_EQ(apToKp(401), 9);
  EXPECT_DOUBLE_EQ(apToKp(5000), 9);
}

}  // namespace
}  // namespace orvane::weather
