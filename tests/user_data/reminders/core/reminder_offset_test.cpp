/*
 * Checks that a reminder offset is accepted from a total of 5 seconds upwards: 4 seconds fail and
 * 5 pass, and a full minute with its seconds at 0 passes too, because the units count together.
 */
#include "user_data/reminders/core/reminder_offset.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(ReminderOffsetTest, AcceptsOffsetsOfFiveSecondsAndMore) {
  struct Case {
    std::int64_t days, hours, minutes, seconds;
    bool accepted;
  };
  const Case cases[] = {
      {0, 0, 0, 0, false}, {0, 0, 0, 4, false}, {0, 0, 0, 5, true},  {0, 0, 1, 0, true},
      {0, 1, 0, 0, true},  {1, 0, 0, 0, true},  {0, 0, 0, 59, true}, {1, 23, 59, 59, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reminderOffsetIsLongEnough(c.days, c.hours, c.minutes, c.seconds), c.accepted)
        << c.days << "d " << c.hours << "h " << c.minutes << "m " << c.seconds << "s";
  }
}

}  // namespace
}  // namespace orvane::user_data
