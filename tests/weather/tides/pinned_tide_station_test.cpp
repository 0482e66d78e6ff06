/*
 * Follows the pinned tide station through its three ways of changing: set by hand, picked as the
 * nearest, and restored from the preferences. Each is checked against both the value in memory and
 * the stored keys, and the revision tells listeners when the station became another one. The
 * pinned station and the fetched lists outlive a single test, so the fixture resets both before
 * and after.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/core/preferences.h"
#include "support/task_runner.h"
#include "tide_test_server.h"
#include "weather/tides/pinned_tide_station.h"
#include "weather/tides/tide_station_lists.h"

namespace orvane::weather {
namespace {

using orvane::testing::runTask;
using testing::jsonAnswer;
using testing::TideTestServer;

platform::Preferences& prefs() { return platform::Preferences::instance(); }

// The resets must also bring the revision back to its start, because a test counts it from the
// first set on.
class PinnedTideStationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetPinnedTideStationForTesting();
    resetTideStationListsForTesting();
  }
  void TearDown() override {
    resetPinnedTideStationForTesting();
    resetTideStationListsForTesting();
  }
  TideTestServer server;  // every fetched list answers 404 unless routed
};

TEST_F(PinnedTideStationTest, SettingStoresFiveKeysAndNotifiesOnAnotherStation) {
  runTask(setPinnedTideStation(TideStationChoice{.id = "8443970", .latitude = 42.35, .longitude = -71.05,
                                                 .name = "Boston", .provider = TideProvider::noaa}));
  // From no station to one counts as a change.
  EXPECT_EQ(tideStationRevision().value(), 1);
  EXPECT_EQ(prefs().getString("noaa_tide_station_id"), "8443970");
  EXPECT_EQ(prefs().getString("tide_station_provider"), "noaa");
  EXPECT_EQ(prefs().getDouble("tide_station_lat"), 42.35);
  EXPECT_EQ(prefs().getDouble("tide_station_lng"), -71.05);
  EXPECT_EQ(prefs().getString("tide_station_name"), "Boston");

  // The same station again without a name keeps the name and stays quiet.
  runTask(setPinnedTideStation(TideStationChoice{.id = "8443970", .provider = TideProvider::noaa}));
  EXPECT_EQ(tideStationRevision().value(), 1);
  EXPECT_EQ(pinnedTideStation()->name, "Boston");
  EXPECT_EQ(prefs().getString("tide_station_name"), "Boston");
  // No position: both position keys go.
  EXPECT_EQ(prefs().getDouble("tide_station_lat"), std::nullopt);

  // The same id at another provider is another station.
  runTask(setPinnedTideStation(TideStationChoice{.id = "8443970", .latitude = 1.0, .provider = TideProvider::dfo}));
  // The provider is part of what makes a station the same; comparing ids alone would leave the
  // revision at 1.
  EXPECT_EQ(tideStationRevision().value(), 2);
  EXPECT_EQ(prefs().getString("tide_station_provider"), "dfo");
  // A latitude came without a longitude. Half a position is stored as none, so neither key is
  // written.
  EXPECT_EQ(prefs().getDouble("tide_station_lat"), std::nullopt);
  EXPECT_EQ(prefs().getDouble("tide_station_lng"), std::nullopt);
  // Boston's name is not carried over: a missing name is filled in only for the same station.
  EXPECT_EQ(prefs().getString("tide_station_name"), std::nullopt);

  runTask(setPinnedTideStation(std::nullopt));
  // Unpinning is a change too, and takes all five keys with it.
  EXPECT_EQ(tideStationRevision().value(), 3);
  EXPECT_FALSE(pinnedTideStation().has_value());
  for (const char* key : {"noaa_tide_station_id", "tide_station_provider", "tide_station_lat", "tide_station_lng",
                          "tide_station_name"}) {
    EXPECT_FALSE(prefs().containsKey(key)) << key;
  }
}

// The point `km` north of a place on the 6371 km sphere.
double northBy(double latitude, double km) { return latitude + km / (6371.0 * std::numbers::pi / 180.0); }

TEST_F(PinnedTideStationTest, NearestStationWithin15Km) {
  // Wellington's port, from the built-in LINZ list; no other service is near.
  const double lat = -41.2833;
  const double lng = 174.7833;
  // Due north the distance is pure latitude: 15 km is about 0.1349 degrees, at about 111.19 km to
  // the degree. The limit itself still counts as near, and 10 m more does not.
  runTask(pickNearestTideStation(northBy(lat, 15.0), lng));
  ASSERT_TRUE(pinnedTideStation().has_value());
  EXPECT_EQ(pinnedTideStation()->id, "Wellington");
  EXPECT_EQ(pinnedTideStation()->provider, TideProvider::linz);
  EXPECT_EQ(prefs().getString("tide_station_provider"), "linz");

  runTask(pickNearestTideStation(northBy(lat, 15.01), lng));
  // A search that finds nothing clears the station pinned before; it does not leave Wellington in
  // place.
  EXPECT_FALSE(pinnedTideStation().has_value());
  EXPECT_FALSE(prefs().containsKey("noaa_tide_station_id"));
}

TEST_F(PinnedTideStationTest, OfTwoStationsAtOneDistanceTheLaterProviderWins) {
  // A NOAA station at Oslo's very place: Kartverket comes later in the order.
  server.route("/mdapi/prod/webapi/stations.json",
               jsonAnswer(R"({"stations": [{"id": "999", "name": "Twin", "lat": 59.91, "lng": 10.75}]})"));
  runTask(pickNearestTideStation(northBy(59.91, 3), 10.75));
  ASSERT_TRUE(pinnedTideStation().has_value());
  // Both stations are 3 km away, so a later find has to replace an earlier one at equal distance.
  // Taking only strictly nearer stations would pin "Twin" instead.
  EXPECT_EQ(pinnedTideStation()->provider, TideProvider::kartverket);
  EXPECT_EQ(pinnedTideStation()->name, "Oslo");
}

TEST_F(PinnedTideStationTest, ALaterSetWinsOverASearchStillLoading) {
  server.route("/mdapi/prod/webapi/stations.json",
               orvane::testing::LocalHttpServer::Response{
                   .body = R"({"stations": [{"id": "999", "name": "Near", "lat": 10, "lng": 10}]})",
                   .delay = std::chrono::milliseconds(100)});
  // The search is begun before the set and awaited after it, with the list held back for 100 ms.
  // Station 999 lies exactly at the searched place, so the search has a result to pin and must
  // drop it, because a newer choice was made meanwhile.
  auto search = pickNearestTideStation(10, 10);
  runTask(setPinnedTideStation(TideStationChoice{.id = "CLK", .provider = TideProvider::hko}));
  runTask(std::move(search));
  ASSERT_TRUE(pinnedTideStation().has_value());
  EXPECT_EQ(pinnedTideStation()->id, "CLK");
}

TEST_F(PinnedTideStationTest, RestoreNeedsTheIdAndAKnownProvider) {
  // The keys are written directly, as an earlier run would have left them.
  prefs().setString("noaa_tide_station_id", "Galway_Port");
  prefs().setString("tide_station_provider", "marineInstitute");
  prefs().setDouble("tide_station_lat", 53.27);
  runTask(restorePinnedTideStation());
  ASSERT_TRUE(pinnedTideStation().has_value());
  // Restoring takes each position key as it is found: the latitude comes back although no
  // longitude is stored.
  EXPECT_EQ(*pinnedTideStation(), (TideStationChoice{.id = "Galway_Port", .latitude = 53.27, .longitude = std::nullopt,
                                                     .name = std::nullopt, .provider = TideProvider::marineInstitute}));
  // Later calls return at once.
  prefs().setString("noaa_tide_station_id", "other");
  runTask(restorePinnedTideStation());
  EXPECT_EQ(pinnedTideStation()->id, "Galway_Port");

  // Provider names are matched to the letter: "NOAA" is not "noaa", and a name that matches no
  // provider restores nothing.
  for (const char* provider : {"NOAA", ""}) {
    // Without this reset the restore would return at once and the loop would test nothing, since
    // it reads the preferences only once.
    resetPinnedTideStationForTesting();
    prefs().setString("tide_station_provider", provider);
    runTask(restorePinnedTideStation());
    EXPECT_FALSE(pinnedTideStation().has_value()) << provider;
  }
  resetPinnedTideStationForTesting();
  // Now the provider is a known one and the id is gone, which alone is enough to restore nothing.
  prefs().remove("noaa_tide_station_id");
  prefs().setString("tide_station_provider", "noaa");
  runTask(restorePinnedTideStation());
  EXPECT_FALSE(pinnedTideStation().has_value());
}

}  // namespace
}  // namespace orvane::weather
