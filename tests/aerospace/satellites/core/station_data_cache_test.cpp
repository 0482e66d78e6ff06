/*
 * Checks how a JSON row becomes a cache record holding file addresses and a creation time, and how
 * the record's age is measured against a given instant. A row lacking something essential yields
 * no record at all, while a missing optional file only leaves its own field empty.
 */
#include "aerospace/satellites/core/station_data_cache.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(StationDataCacheTest, ARowNeedsItsIdCatalogueFileAndTime) {
  const nlohmann::json good = nlohmann::json::parse(R"({
    "objectId": "a1", "createdAt": "2024-05-01T12:00:00.000Z",
    "active": {"__type": "File", "name": "c.txt", "url": "https://f.example/c.txt"},
    "issOem": {"__type": "File", "name": "i.txt", "url": "https://f.example/i.txt"},
    "cssOem": {"__type": "File", "name": "s.txt"}})");
  const auto row = stationDataCacheFromJson(good);
  ASSERT_TRUE(row);
  // The cssOem object has no url, so that field is nullopt and the row still counts.
  EXPECT_EQ(*row, (StationDataCache{"a1", "https://f.example/c.txt", "https://f.example/i.txt", std::nullopt,
                                 base::DateTime::utc(2024, 5, 1, 12)}));
  for (const char* missing : {"objectId", "createdAt", "active"}) {
    // Each round starts from a new copy of the good row, so exactly one field is missing and the
    // rejection can be pinned on it.
    nlohmann::json without = good;
    without.erase(missing);
    EXPECT_FALSE(stationDataCacheFromJson(without)) << missing;
  }
  nlohmann::json badTime = good;
  badTime["createdAt"] = "yesterday";
  EXPECT_FALSE(stationDataCacheFromJson(badTime));
  nlohmann::json plainText = good;
  plainText["active"] = "https://f.example/c.txt";
  EXPECT_FALSE(stationDataCacheFromJson(plainText)) << "a file field is an object";
  EXPECT_FALSE(stationDataCacheFromJson(nlohmann::json::array()));
}

TEST(StationDataCacheTest, TheAgeCountsEitherWayFromTheRowsCreation) {
  const StationDataCache row{"a1", "https://f.example/c.txt", std::nullopt, std::nullopt,
                             base::DateTime::utc(2024, 5, 10, 12)};
  // The instant lies three days before the row's creation, yet the age is positive: it is the
  // absolute difference, so a clock running behind gives no negative age.
  const base::Duration before = ageAt(row, base::DateTime::utc(2024, 5, 7, 12));
  EXPECT_EQ(before, base::Duration::days(3));
  EXPECT_EQ(ageAt(row, base::DateTime::utc(2024, 5, 13, 12)), before);
  EXPECT_EQ(ageAt(row, row.createdAt), base::Duration());
}

}  // namespace
}  // namespace orvane::aerospace
