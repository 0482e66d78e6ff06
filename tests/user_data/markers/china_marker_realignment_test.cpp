/*
 * Checks the repair of markers in mainland China whose display coordinates were stored equal to
 * their WGS-84 pair instead of being offset to GCJ-02. The first tests call realignedMarkerJson on
 * single records, where an empty result means there is nothing to repair. The fixture test runs
 * realignChinaMarkers over a store holding a repairable marker beside foreign, unparsable, deleted
 * and non-marker items. A repaired record no longer meets the condition for repair, so a second
 * pass finds nothing, and this is checked at both levels.
 */
#include "user_data/markers/china_marker_realignment.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/geo/china_datums.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

TEST(RealignedMarkerJson, DisplayCoordinatesEqualToWgsInChinaAreOffset) {
  const json record{{"name", "Temple"}, {"lat", 39.9}, {"lng", 116.4}, {"latW", 39.9}, {"lngW", 116.4}};
  // The last two arguments are a fall-back display pair, not needed here because the record has
  // its own lat and lng.
  const auto repaired = realignedMarkerJson(record, std::nullopt, std::nullopt);
  ASSERT_TRUE(repaired);
  const common::LatLng gcj = common::wgs84ToGcj02LatLng(39.9, 116.4);
  // The repair stores six decimals, so the full-precision conversion has to be rounded the same
  // way before comparing.
  EXPECT_DOUBLE_EQ((*repaired)["lat"].get<double>(), std::round(gcj.latitude * 1e6) / 1e6);
  EXPECT_DOUBLE_EQ((*repaired)["lng"].get<double>(), std::round(gcj.longitude * 1e6) / 1e6);
  // The WGS-84 pair is the reference the offset is computed from and must come through unchanged.
  EXPECT_EQ((*repaired)["latW"], 39.9);
  EXPECT_EQ((*repaired)["name"], "Temple");
  // Repairing again finds nothing: the display pair now differs.
  EXPECT_FALSE(realignedMarkerJson(*repaired, std::nullopt, std::nullopt));
}

TEST(RealignedMarkerJson, RecordsLeftAlone) {
  struct Case {
    const char* name;
    json record;
  };
  // The Paris and Hong Kong rows have equal pairs, yet GCJ-02 is not applied there. A boolean is
  // not read as the number 1, and the text "NaN" is refused although it names a floating-point
  // value.
  const Case cases[] = {
      {"both WGS coordinates 0", {{"lat", 0}, {"lng", 0}, {"latW", 0}, {"lngW", 0}}},
      {"already offset", {{"lat", 39.901}, {"lng", 116.406}, {"latW", 39.9}, {"lngW", 116.4}}},
      {"outside China", {{"lat", 48.85}, {"lng", 2.35}, {"latW", 48.85}, {"lngW", 2.35}}},
      {"in Hong Kong", {{"lat", 22.3}, {"lng", 114.17}, {"latW", 22.3}, {"lngW", 114.17}}},
      {"no WGS longitude", {{"lat", 39.9}, {"lng", 116.4}, {"latW", 39.9}}},
      {"WGS latitude not a number", {{"lat", 39.9}, {"lng", 116.4}, {"latW", true}, {"lngW", 116.4}}},
      {"WGS latitude a text of no number", {{"lat", 39.9}, {"lng", 116.4}, {"latW", "north"}, {"lngW", 116.4}}},
      {"not-a-number text", {{"lat", "NaN"}, {"lng", 116.4}, {"latW", "NaN"}, {"lngW", 116.4}}},
      {"no display pair and no fall-back", {{"latW", 39.9}, {"lngW", 116.4}}},
      {"not an object", json::array({39.9, 116.4})},
  };
  for (const Case& c : cases) EXPECT_FALSE(realignedMarkerJson(c.record, std::nullopt, std::nullopt)) << c.name;
}

TEST(RealignedMarkerJson, TextsAndFallbacksAreRead) {
  // Texts are trimmed and parsed before comparing: " 39.9 " and "39.9" are the same latitude, so
  // the pairs are equal and a repair is due.
  EXPECT_TRUE(realignedMarkerJson(json{{"lat", " 39.9 "}, {"lng", "116.4"}, {"latW", "39.9"}, {"lngW", 116.4}},
                                             std::nullopt, std::nullopt));
  // Without lat and lng in the record the two arguments stand in for them; 39.9 and 116.4 equal
  // the WGS-84 pair. The same record without a fall-back is left alone in the test above.
  EXPECT_TRUE(realignedMarkerJson(json{{"latW", 39.9}, {"lngW", 116.4}}, 39.9, 116.4));
  // A difference below the sixth decimal still counts as equal.
  EXPECT_TRUE(realignedMarkerJson(json{{"lat", 39.9000001}, {"lng", 116.4}, {"latW", 39.9}, {"lngW", 116.4}},
                                             std::nullopt, std::nullopt));
  // The record's own display pair wins over the fall-back.
  EXPECT_FALSE(realignedMarkerJson(json{{"lat", 39.91}, {"lng", 116.41}, {"latW", 39.9}, {"lngW", 116.4}},
                                              39.9, 116.4));
}

class RealignChinaMarkersTest : public ::testing::Test {
 protected:
  // Runs while the fixture's members still exist, so the service is disposed before it and the
  // account are destroyed.
  void TearDown() override { service.disposeSyncService(); }

  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  // Takes the account declared above it: members are built in this order and destroyed in reverse,
  // so moving this line up would pass an account that is not yet built.
  UserDataSyncService service{account};
};

TEST_F(RealignChinaMarkersTest, StoredMarkersAreRewrittenAndAnnouncedOnce) {
  UserDataStore& store = *runTask(service.getUserDataStore());
  const json unshifted{{"name", "Gate"}, {"lat", 39.9}, {"lng", 116.4}, {"latW", 39.9}, {"lngW", 116.4}};
  const json paris{{"name", "Paris"}, {"lat", 48.85}, {"lng", 2.35}, {"latW", 48.85}, {"lngW", 2.35}};
  // The last argument becomes localUpdatedAt. A value as small as 1000 lets the checks below tell
  // a rewritten item from an untouched one.
  writeUserDataItem(store, unshifted.dump(), OrvaneUserDataKind::marker, "m1", 1000);
  writeUserDataItem(store, paris.dump(), OrvaneUserDataKind::marker, "m2", 1000);
  // An unparsable document must be passed over without ending the run or being replaced.
  writeUserDataItem(store, "not json", OrvaneUserDataKind::marker, "m3", 1000);
  writeUserDataItem(store, unshifted.dump(), OrvaneUserDataKind::marker, "gone", 1000);
  // This item holds repairable data, but its deletion at 2000 is later than its write, so the run
  // must neither rewrite nor count it.
  markUserDataItemDeleted(store, OrvaneUserDataKind::marker, "gone", 2000);
  // A plan with the same document is not a marker.
  writeUserDataItem(store, unshifted.dump(), OrvaneUserDataKind::plan, "p1", 1000);

  // The notifiers are not part of the fixture, so the counter may already have moved; only its
  // change is compared.
  const int before = markerChangeNotifiers().markersChanged.value();
  // The result counts rewritten markers: m1 alone among four markers and one plan.
  EXPECT_EQ(runTask(realignChinaMarkers(service)), 1);
  EXPECT_EQ(markerChangeNotifiers().markersChanged.value(), before + 1);
  EXPECT_EQ(markerChangeNotifiers().changedMarker.value(), "m1");

  const auto m1 = readStoredItem(store, OrvaneUserDataKind::marker, "m1");
  ASSERT_TRUE(m1);
  // A rewrite is stored like a new local edit, with a later time and the dirty flag set.
  EXPECT_GT(m1->localUpdatedAt, 1000);
  EXPECT_TRUE(m1->dirty);
  const json data = json::parse(m1->data);
  EXPECT_NE(data["lat"], 39.9);
  EXPECT_EQ(data["name"], "Gate");
  EXPECT_EQ(readStoredItem(store, OrvaneUserDataKind::marker, "m2")->localUpdatedAt, 1000);
  EXPECT_EQ(json::parse(readStoredItem(store, OrvaneUserDataKind::plan, "p1")->data), unshifted);
  EXPECT_EQ(json::parse(readStoredItem(store, OrvaneUserDataKind::marker, "gone")->data), unshifted);

  EXPECT_EQ(json::parse(readStoredItem(store, OrvaneUserDataKind::marker, "m2")->data), paris) << "outside China";
  EXPECT_EQ(readStoredItem(store, OrvaneUserDataKind::marker, "m3")->data, "not json");

  // The rewritten marker now differs from its WGS-84 pair: a second run changes nothing.
  EXPECT_EQ(runTask(realignChinaMarkers(service)), 0);
  // A run that rewrites nothing must not announce a change, so the counter stays one step above
  // its start.
  EXPECT_EQ(markerChangeNotifiers().markersChanged.value(), before + 1);
}

}  // namespace
}  // namespace orvane::user_data
