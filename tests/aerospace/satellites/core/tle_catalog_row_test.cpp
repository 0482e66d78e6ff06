/*
 * Turns one JSON row into a TleCatalogRow, or into nothing when a required field is absent or
 * malformed.
 */
#include "aerospace/satellites/core/tle_catalog_row.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(TleCatalogRowTest, ARowNeedsItsIdCatalogueFileAndTime) {
  const nlohmann::json good = nlohmann::json::parse(R"({
    "objectId": "a1", "createdAt": "2024-05-01T12:00:00.000Z",
    "active": {"__type": "File", "name": "c.txt", "url": "https://f.example/c.txt"},
    "issOem": {"__type": "File", "name": "i.txt", "url": "https://f.example/i.txt"},
    "cssOem": {"__type": "File", "name": "s.txt"}})");
  const auto row = tleCatalogRowFromJson(good);
  ASSERT_TRUE(row);
  // The cssOem file has no url, so that address stays empty and the row is still accepted: station
  // files are optional, the active catalogue is not.
  EXPECT_EQ(*row, (TleCatalogRow{"a1", "https://f.example/c.txt", "https://f.example/i.txt", std::nullopt,
                                 base::DateTime::utc(2024, 5, 1, 12)}));
  for (const char* missing : {"objectId", "createdAt", "active"}) {
    // Each pass erases from a fresh copy, so one missing field alone causes the refusal.
    nlohmann::json without = good;
    without.erase(missing);
    EXPECT_FALSE(tleCatalogRowFromJson(without)) << missing;
  }
  nlohmann::json badTime = good;
  badTime["createdAt"] = "yesterday";
  EXPECT_FALSE(tleCatalogRowFromJson(badTime));
  nlohmann::json plainText = good;
  plainText["active"] = "https://f.example/c.txt";
  EXPECT_FALSE(tleCatalogRowFromJson(plainText)) << "a file field is an object";
  // A JSON value that is no object gives no row instead of throwing.
  EXPECT_FALSE(tleCatalogRowFromJson(nlohmann::json::array()));
}

}  // namespace
}  // namespace orvane::aerospace
