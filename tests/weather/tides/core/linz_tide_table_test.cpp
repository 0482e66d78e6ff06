/*
 * Feeds small hand-written tables to the LINZ reader and checks the waters that come back, along
 * with the New Zealand daylight-saving rule behind their UTC times. A helper puts three heading
 * lines before the day lines, and the caller's time window decides which waters are kept. Text
 * without a readable day line must throw TideReadError, while readable days outside the window
 * give an empty list.
 */
#include "weather/tides/core/linz_tide_table.h"

#include <gtest/gtest.h>

#include <string>

#include "weather/tides/core/tide_read_error.h"

namespace orvane::weather {
namespace {

using base::DateTime;

const DateTime kFarPast = DateTime::utc(1900, 1, 1);
const DateTime kFarFuture = DateTime::utc(2200, 1, 1);

// The literal is split after \xBF because the A of Auckland is a hex digit and would otherwise be
// taken into the escape.
std::string table(const std::string& dayLines) {
  return "\xEF\xBB\xBF" "Auckland,New Zealand\r\nLat,36.85S\r\nDay,Wkd,Month,Year,Time,m,Time,m,Time,m,Time,m\r\n" +
         dayLines;
}

TEST(NzDaylightSaving, SundaysOfTheRule) {
  EXPECT_EQ(lastSundayOfMonth(2024, 9), 29);
  EXPECT_EQ(lastSundayOfMonth(2025, 9), 28);
  EXPECT_EQ(lastSundayOfMonth(2024, 2), 25);  // leap February
  EXPECT_EQ(firstSundayOfApril(2024), 7);
  EXPECT_EQ(firstSundayOfApril(2025), 6);
  EXPECT_EQ(firstSundayOfApril(2029), 1);  // 1 April 2029 is a Sunday
  EXPECT_EQ(nzDaylightSavingStart(2024), (NzLocalDateTime{2024, 9, 29, 2, 0}));
  EXPECT_EQ(nzDaylightSavingEnd(2025), (NzLocalDateTime{2025, 4, 6, 3, 0}));
}

TEST(NzDaylightSaving, BothSidesOfEachChange) {
  struct Case {
    int year, month, day, hour, minute;
    bool daylight;
  };
  // Clocks skip 02:30 on 29 September, yet it counts as daylight time. 02:59 on 6 April occurs
  // twice and counts as the first, daylight pass.
  const Case cases[] = {
      {2024, 9, 29, 2, 30, true},  {2024, 9, 29, 1, 59, false}, {2024, 9, 28, 23, 0, false},
      {2025, 4, 6, 2, 59, true},   {2025, 4, 6, 3, 0, false},   {2025, 4, 5, 12, 0, true},
      {2025, 1, 15, 12, 0, true},  {2025, 3, 31, 23, 59, true}, {2025, 6, 1, 12, 0, false},
      {2025, 8, 31, 23, 59, false}, {2025, 12, 31, 23, 59, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nzDaylightSavingInEffect(c.year, c.month, c.day, c.hour, c.minute), c.daylight)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
  }
}

TEST(LinzTideTable, ReadsDayLinesIntoUtcWatersMarkedByNeighbours) {
  // 2 January is daylight time (UTC+13); 2 July standard time (UTC+12).
  const std::string text = table(
      "2,Thu,1,2025,01:30,2.9,7:45,0.6,13:58,3.0,20:10,0.5\n"
      "2,Wed,7,2025,9:05,2.7,15:20,0.4\n");
  const auto waters = readLinzTideTable(text, kFarPast, kFarFuture);
  ASSERT_EQ(waters.size(), 6u);
  EXPECT_EQ(waters[0].time, DateTime::utc(2025, 1, 1, 12, 30));
  EXPECT_DOUBLE_EQ(waters[0].height, 2.9);
  EXPECT_TRUE(waters[0].isHigh);
  EXPECT_EQ(waters[1].time, DateTime::utc(2025, 1, 1, 18, 45));
  EXPECT_FALSE(waters[1].isHigh);
  EXPECT_TRUE(waters[2].isHigh);
  // The neighbours of this 0.5 are 3.0 before it and 2.7 on the July line after it, both higher.
  EXPECT_FALSE(waters[3].isHigh);
  EXPECT_EQ(waters[4].time, DateTime::utc(2025, 7, 1, 21, 5));  // 09:05 at UTC+12
  EXPECT_TRUE(waters[4].isHigh);
  EXPECT_FALSE(waters[5].isHigh);
}

TEST(LinzTideTable, SkipsWhatCannotBeReadAndKeepsTheWindow) {
  const std::string text = table(
      "3,Fri,1,2025,0130,2.9,7:45,0.6,13:58,x,20:10,0.5\n"  // no colon; bad height
      "4,Sat,1,2025,1:2:3,2.9\n"                              // two colons
      "x,Sun,1,2025,1:00,2.0,7:00,0.5\n"                      // unreadable day
      "6,Mon,1,2025,1:00\n"                                   // too few fields
      "5,Sun,1,2025,01:00,2.0,07:00,0.5,13:00,2.1,19:00,0.4\n");
  const auto all = readLinzTideTable(text, kFarPast, kFarFuture);
  // Two waters come from the 3rd (07:45 and 20:10) and four from the 5th. A bad time or height
  // loses its own pair, not the rest of the line.
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[0].time, DateTime::utc(2025, 1, 2, 18, 45));  // 07:45 local on the 3rd
  EXPECT_EQ(all[1].time, DateTime::utc(2025, 1, 3, 7, 10));
  // The window's bounds are inside it: 07:00 and 13:00 local on the 5th.
  const auto window = readLinzTideTable(text, DateTime::utc(2025, 1, 4, 18), DateTime::utc(2025, 1, 5, 0));
  ASSERT_EQ(window.size(), 2u);
  EXPECT_EQ(window[0].time, DateTime::utc(2025, 1, 4, 18));
  EXPECT_EQ(window[1].time, DateTime::utc(2025, 1, 5, 0));
  // Marked within the kept waters: the first is higher than the second.
  EXPECT_FALSE(window[0].isHigh);
  // With just 0.5 at 07:00 and 2.1 at 13:00 kept, the earlier water is the low one and the later
  // the high one.
  EXPECT_TRUE(window[1].isHigh);
}

TEST(LinzTideTable, AnEmptyOrForeignAnswerNamesTheTable) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The error page has blank lines in it so that some text still lies beyond the three heading
  // lines.
  const Case cases[] = {
      {"empty", ""},
      {"headings only", table("")},
      {"an error page", "<html><body>Not found</body></html>\n\n\n\n<p>gone</p>"},
  };
  for (const Case& c : cases) {
    try {
      readLinzTideTable(c.text, kFarPast, kFarFuture);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const TideReadError& error) {
      EXPECT_NE(std::string(error.what()).find("LINZ tide table"), std::string::npos) << c.what;
    }
  }
  // Day lines outside the window are no error: the window holds no waters.
  EXPECT_TRUE(readLinzTideTable(table("2,Thu,1,2025,01:30,2.9,7:45,0.6\n"), kFarFuture, kFarFuture).empty());
}

// The UTF-8 mark EF BB BF, read as Latin-1 and encoded again, becomes C3 AF C2 BB C2 BF. Its
// second copy stands right before the day number, which has to read as 2 for the line to count.
TEST(LinzTideTable, ByteOrderMarkDecodedTwiceIsRemovedToo) {
  const std::string text = "\xC3\xAF\xC2\xBB\xC2\xBF" "a\nb\nc\n\xC3\xAF\xC2\xBB\xC2\xBF" "2,Thu,1,2025,01:30,2.9,7:45,0.6\n";
  EXPECT_EQ(readLinzTideTable(text, kFarPast, kFarFuture).size(), 2u);
}

}  // namespace
}  // namespace orvane::weather
