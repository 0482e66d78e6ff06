/*
 * Checks the list of focal lengths offered by the picker, how a maximum cuts it, and the text
 * shown for a length.
 */
#include "planning/exposure/ui/focal_length_picker.h"

#include <gtest/gtest.h>

#include "common/settings/camera_sensor.h"

namespace orvane::planning {
namespace {

TEST(FocalLengthPicker, TheStandardLengthsWholeAndCutAtAMaximum) {
  const std::vector<double> standard{8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,   20,   21,   23,   24,
                                     25,  26,  27,  28,  30,  32,  33,  35,  38,  40,  45,   50,   55,   56,   58,
                                     60,  63,  64,  65,  70,  75,  80,  85,  90,  100, 105,  110,  120,  135,  140,
                                     150, 160, 180, 200, 210, 230, 240, 250, 280, 300, 350,  400,  420,  450,  500,
                                     560, 600, 700, 800, 840, 900, 1000, 1120, 1200, 1400, 1600, 1800, 2000, 3000};
  ASSERT_EQ(standard.size(), 74u);
  EXPECT_EQ(common::standardFocalLengths(), standard);
  EXPECT_EQ(focalLengthChoices(), standard);

  // The cut includes the maximum itself: 600 keeps the 62 lengths from 8 to 600, while 599.9 ends
  // at 560. A maximum below the smallest length, such as 7.9, gives an empty list, so callers
  // cannot count on a first entry.
  const std::vector<double> upTo600 = focalLengthChoices(600);
  EXPECT_EQ(upTo600.size(), 62u);
  EXPECT_EQ(upTo600.front(), 8);
  EXPECT_EQ(upTo600.back(), 600);
  EXPECT_EQ(focalLengthChoices(599.9).back(), 560);
  EXPECT_TRUE(focalLengthChoices(7.9).empty());
  EXPECT_EQ(focalLengthChoices(8), std::vector<double>{8});
}

TEST(FocalLengthPicker, EntryTextDropsTheDecimalNearAWholeNumber) {
  // The text has at most one decimal, and a zero decimal is dropped: 23.96 and 24.04 both read 24,
  // but 24.06 becomes 24.1.
  const std::pair<double, const char*> rows[] = {
      {23.96, "24"}, {23.5, "23.5"}, {24.04, "24"}, {24.06, "24.1"}, {50, "50"}, {0.5, "0.5"},
  };
  for (const auto& [mm, text] : rows) EXPECT_EQ(focalLengthEntryText(mm), QString::fromLatin1(text)) << mm;
}

}  // namespace
}  // namespace orvane::planning
