/*
 * Checks how archived element sets are chosen: which catalogue numbers a selection stands for,
 * what instant an epoch field means, which set lies nearest a wanted time, and which sets of an
 * archive text are kept. The line builders vary only the number and the epoch, so a test can
 * rebuild an expected line by calling them again. The nearest-set choice depends on readable
 * epochs, so bad epoch fields are tried both alone and inside a list.
 */
#include "aerospace/satellites/core/archived_element_sets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace orvane::aerospace {
namespace {

using namespace std::chrono;

// A line 1 with the given catalogue number and epoch field; the rest of the
// line is the usual padding of the format.
std::string line1(int number, const std::string& epoch) {
  std::string digits = std::to_string(number);
  // The number field is five digits wide, so 5 becomes 00005. Pass at most five digits: with six
  // the unsigned count wraps round and insert throws.
  digits.insert(0, 5 - digits.size(), '0');
  return "1 " + digits + "U 98067A   " + epoch + " -.00002182  00000-0 -11606-4 0  2927";
}

std::string line2(int number) {
  std::string digits = std::to_string(number);
  digits.insert(0, 5 - digits.size(), '0');
  return "2 " + digits + "  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
}

ElementSetTime at(sys_days day, hours h = hours(0)) { return ElementSetTime(day) + h; }

TEST(ArchivedElementSets, SelectionKeyAndNumbers) {
  // An empty selection has a key of its own, while the numbers behind it are the two stations. A
  // filled selection gives its numbers in ascending order, however they were listed.
  EXPECT_EQ(satelliteSelectionKey({}), "default");
  EXPECT_EQ(selectedSatelliteNumbers({}), (std::set<int>{25544, 48274}));
  EXPECT_EQ(satelliteSelectionKey({48274, 25544, 20580}), "20580,25544,48274");
  EXPECT_EQ(selectedSatelliteNumbers({20580}), std::set<int>{20580});
}

// The century turns between 57 (2057) and 58 (1958). Days count from 1, so 24366.75 is the last
// day of a leap year plus 0.75 * 24 = 18 hours.
TEST(ArchivedElementSets, EpochCenturyAndDayFraction) {
  struct Case {
    std::string field;
    ElementSetTime expected;
  };
  const Case cases[] = {
      {"57001.50000000", at(sys_days{2057y / January / 1}, hours(12))},
      {"58001.00000000", at(sys_days{1958y / January / 1})},
      {"00001.00000000", at(sys_days{2000y / January / 1})},
      {"24366.75000000", at(sys_days{2024y / December / 31}, hours(18))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(elementSetEpoch({"X", line1(25544, c.field), line2(25544)}), c.expected) << c.field;
  }
  EXPECT_THROW(elementSetEpoch({"X", line1(25544, "24abc.0000000x"), line2(25544)}), std::invalid_argument);
  EXPECT_THROW(elementSetEpoch({"X", "1 25544U", line2(25544)}), std::invalid_argument);
}

TEST(ArchivedElementSets, NearestEpochPrefersTheEarlierSetOnATie) {
  const std::vector<ElementSet> sets{
      {"bad", line1(25544, "xxxxx.xxxxxxxx"), line2(25544)},
      {"a", line1(25544, "24100.00000000"), line2(25544)},
      {"b", line1(25544, "24102.00000000"), line2(25544)},
      {"c", line1(25544, "24104.00000000"), line2(25544)},
  };
  const sys_days day101{2024y / April / 10};  // day 101 of 2024
  // Day 101 is 24 hours from both a and b, so the earlier wins. Thirteen hours later a is 37 hours
  // away and b only 11.
  EXPECT_EQ(nearestEpochElementSet(sets, at(day101)).name, "a");
  EXPECT_EQ(nearestEpochElementSet(sets, at(day101, hours(13))).name, "b");
  EXPECT_EQ(nearestEpochElementSet(sets, at(sys_days{2030y / January / 1})).name, "c");
  EXPECT_THROW(nearestEpochElementSet({}, at(day101)), std::invalid_argument);
  // An unreadable set is passed over while others remain, but alone it leaves nothing to choose.
  EXPECT_THROW(nearestEpochElementSet({sets[0]}, at(day101)), std::invalid_argument);
}

TEST(ArchivedElementSets, SelectingKeepsArchiveOrderAndSkipsStrayLines) {
  const std::string archive = "ISS (ZARYA)\r\n" + line1(25544, "24100.00000000") + "\r\n" + line2(25544) +
                              "\r\n" + "HST\n" + line1(20580, "24100.00000000") + "\n" + line2(20580) + "\n" +
                              "\n" + "BROKEN\n" + line1(99999, "24100.00000000") + "\n" + "CSS (TIANHE)\n" +
                              line1(48274, "24100.00000000") + "\n" + line2(48274) + "\n" +
                              line1(25544, "24101.00000000") + "\n" + line2(25544);
  const auto kept = selectArchivedElementLines(archive, {48274, 25544});
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0][0], "ISS (ZARYA)");
  EXPECT_EQ(kept[0][1], line1(25544, "24100.00000000"));
  EXPECT_EQ(kept[1][0], "CSS (TIANHE)");
  EXPECT_EQ(kept[2][0], "");  // an unnamed set
  EXPECT_EQ(kept[2][2], line2(25544));
  EXPECT_TRUE(selectArchivedElementLines("", {25544}).empty());
  EXPECT_TRUE(selectArchivedElementLines(archive, {}).empty());
}

}  // namespace
}  // namespace orvane::aerospace
