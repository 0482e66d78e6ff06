/*
 * Checks the region type and what is built on it: validity, comparison, the stored history, the
 * framing zoom and the pack file names. A region is given as north, south, east, west in degrees.
 * History goes from entries to JSON text and back, and the reader is lenient about some odd values
 * and strict about others. Comparison and removal share a small tolerance, so edges that moved
 * slightly in storage or arithmetic still match.
 */
#include "user_data/offline_regions/core/offline_region.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

// North must lie strictly above south, both within 90 degrees of the equator, and east must differ
// from west. The poles themselves are allowed.
TEST(OfflineRegionTest, ValidityOnBothSidesOfEachLimit) {
  const struct {
    OfflineRegion region;
    bool valid;
  } cases[] = {
      {{10.5, 10, 20, 19}, true},
      {{10, 10, 20, 19}, false},      // no latitude span
      {{90, 80, 20, 19}, true},
      {{91, 80, 20, 19}, false},
      {{-80, -90, 20, 19}, true},
      {{-80, -90.5, 20, 19}, false},
      {{10, 11, 20, 19}, false},      // north below south
      {{10.5, 10, 20, 20}, false},    // east = west
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isValidOfflineRegion(c.region), c.valid) << c.region.north << " " << c.region.south;
  }
  // The tolerance lies at about a millionth of a degree for each edge: 9e-7 still matches, 1.1e-6
  // does not.
  EXPECT_TRUE(sameOfflineRegion({1, 0, 1, 0}, {1 + 9e-7, 0, 1, -9e-7}));
  EXPECT_FALSE(sameOfflineRegion({1, 0, 1, 0}, {1 + 1.1e-6, 0, 1, 0}));
}

TEST(OfflineRegionTest, HistoryEntriesKeepTheirKeyOrderAndDefaults) {
  // Stored times are milliseconds, too large for 32 bits, so they must pass through JSON as 64-bit
  // integers.
  const OfflineRegionHistoryEntry entry{.region = {60.5, 59.5, 11, 10}, .savedAt = 1767225600123};
  // The whole text is compared, so the order of the keys counts too. A plain nlohmann::json object
  // would sort them by name.
  EXPECT_EQ(entry.toJson().dump(),
            R"({"n":60.5,"s":59.5,"e":11.0,"w":10.0,"t":1767225600123,"ov":true,"dt":true,"mo":false,"el":true,"mk":true})");
  const auto read = OfflineRegionHistoryEntry::fromJson(
      nlohmann::json::parse(R"({"n":1,"s":0,"e":1,"w":0,"t":12.9,"ov":"yes","mo":true,"el":false})"));
  ASSERT_TRUE(read);
  // A fractional time is cut to a whole number, 12.9 to 12.
  EXPECT_EQ(read->savedAt, 12);
  EXPECT_TRUE(read->overviewMaps) << "a flag that is not a boolean takes its default";
  EXPECT_TRUE(read->detailMaps);
  EXPECT_TRUE(read->detailMarkersOnly);
  EXPECT_FALSE(read->elevation);
  EXPECT_TRUE(read->markers);
  // The west edge is missing. Flags and time have fallbacks, but without all four edges there is
  // no entry.
  EXPECT_FALSE(OfflineRegionHistoryEntry::fromJson(nlohmann::json::parse(R"({"n":1,"s":0,"e":1})")));
}

TEST(OfflineRegionTest, StoredHistorySkipsStrangersAndDropsWhollyOnAMalformedValue) {
  // The number 5 and the object with one edge are skipped, which leaves the first and the last
  // element.
  const std::string good = R"([{"n":2,"s":1,"e":2,"w":1},5,{"n":3},{"n":4,"s":3,"e":4,"w":3,"t":7}])";
  const auto entries = readOfflineRegionHistory(good);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].savedAt, 7);
  // An edge or a time of the wrong type empties the whole list, even the good entry before it.
  // Compare the flag "yes" above, which just takes its default.
  EXPECT_TRUE(readOfflineRegionHistory(R"([{"n":2,"s":1,"e":2,"w":1},{"n":"4","s":3,"e":4,"w":3}])").empty());
  EXPECT_TRUE(readOfflineRegionHistory(R"([{"n":2,"s":1,"e":2,"w":1,"t":"now"}])").empty());
  EXPECT_TRUE(readOfflineRegionHistory(R"({"n":2})").empty());
  EXPECT_TRUE(readOfflineRegionHistory("not json").empty());
  EXPECT_EQ(readOfflineRegionHistory(writeOfflineRegionHistory(entries)).size(), 2u);
  // North is off by 1e-7, inside the tolerance, so the first entry still matches and is removed.
  const auto kept = withoutOfflineRegion(entries, {2 + 1e-7, 1, 2, 1});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].region.north, 4);
}

TEST(OfflineRegionTest, FramingZoomAndMaintainedPackFiles) {
  // The zoom is held between 2 and 16. One degree gives log2(360 / 1) - 1, about 7.49; a
  // hundred-thousandth of a degree would give about 24 and stops at 16.
  EXPECT_EQ(offlineRegionZoom({0.00001, 0, 0.00001, 0}), 16);
  EXPECT_EQ(offlineRegionZoom({90, -90, 10, 0}), 2);
  EXPECT_NEAR(offlineRegionZoom({1, 0, 1, 0}), std::log2(360.0) - 1, 1e-12);
  EXPECT_EQ(maintainedPackName("0712AB00340.mbtiles"), "0712AB00340");
  // SQLite keeps -wal and -shm files beside a database, so these count as part of the pack and
  // give the same name. Other endings give no name.
  EXPECT_EQ(maintainedPackName("07001A002B.mbtiles-wal"), "07001A002B");
  EXPECT_EQ(maintainedPackName("07001A002B.mbtiles-shm"), "07001A002B");
  EXPECT_FALSE(maintainedPackName("07001A002B.mbtiles-journal"));
  EXPECT_FALSE(maintainedPackName("07001A002B.sqlite"));
}

}  // namespace
}  // namespace orvane::user_data
