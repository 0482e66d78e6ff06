// The objects of the passes page from the satellite catalogue, over the
// local server standing in for the element-set service.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "aerospace/satellites/catalogue_test_fixture.h"
#include "aerospace/station_transits/station_pass_list_state.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using testing::kCssTle;
using testing::kIssTle;

// Adds to the catalogue fixture an empty store at the start of each test and, on request, a server
// that knows the two stations.
class PassObjectsTest : public testing::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // No body kept from an earlier test stands in for a failed download.
    for (const char* key : {"tle_iss", "omm_iss", "tle_css", "omm_css", "group_stations"}) {
      // A body and its fetch time are stored as separate entries, such as "tle_iss.body" and
      // "tle_iss.fetched_at_ms", so both are removed for each of the five keys.
      for (const char* part : {".body", ".fetched_at_ms"}) {
        platform::Preferences::instance().remove(std::string("celestrak_station_data_v1.") + key + part);
      }
    }
  }
  // The answer depends on how the query starts: a group gets both stations, number 25544 the ISS,
  // and any other query the CSS.
  void serveStations() {
    server.route("GET", "/NORAD/elements/gp.php", [](const orvane::testing::RecordedRequest& request) {
      if (request.query.starts_with("GROUP=")) return LocalHttpServer::Response{.body = std::string(kIssTle) + kCssTle};
      return LocalHttpServer::Response{.body = request.query.starts_with("CATNR=25544") ? kIssTle : kCssTle};
    });
    server.route("GET", "/NORAD/elements/supplemental/sup-gp.php", [](const orvane::testing::RecordedRequest& request) {
      const bool iss = request.query.starts_with("CATNR=25544");
      // A single record whose number matches the station asked for, with the same epoch for both.
      return LocalHttpServer::Response{
          .body = nlohmann::json::array({{{"NORAD_CAT_ID", iss ? 25544 : 48274}, {"EPOCH", "2024-05-01T12:00:00"}}})
                      .dump()};
    });
  }
};

TEST_F(PassObjectsTest, WithoutASelectionTheTwoStationsByTheirCodes) {
  serveStations();
  // The empty selection stands for the default pair, the ISS first.
  const std::vector<PassObject> objects = runTask(fetchPassObjects(catalogue(), {}));
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].name, "ISS");
  EXPECT_EQ(objects[0].stationKind, SpaceStation::iss);
  EXPECT_EQ(objects[0].elementSet.name, "ISS (ZARYA)");
  EXPECT_EQ(objects[0].fetchedAt, now);
  EXPECT_EQ(objects[1].name, "CSS");
  EXPECT_EQ(objects[1].stationKind, SpaceStation::css);
}

TEST_F(PassObjectsTest, TheSelectionInItsOrderWithStationNamesShortened) {
  serveStations();
  // The CSS is put first, the reverse of the default order, so the result shows that the
  // selection's order is kept.
  const std::vector<PassObject> objects = runTask(fetchPassObjects(
      catalogue(), {{48274, "CSS (TIANHE)", "stations"}, {25544, "ISS (ZARYA)", "stations"}}));
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].name, "CSS");
  EXPECT_EQ(objects[0].stationKind, SpaceStation::css);
  EXPECT_EQ(objects[1].name, "ISS");
}

TEST_F(PassObjectsTest, AFailedDownloadFailsTheLoad) {
  // With the stored bodies removed in SetUp there is nothing to fall back on, so the 503 reaches
  // the caller as an exception.
  serveGp("", 503);
  EXPECT_TRUE(orvane::testing::failureOf<CatalogueFetchError>(fetchPassObjects(catalogue(), {})));
}

}  // namespace
}  // namespace orvane::aerospace
