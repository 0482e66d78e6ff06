/*
 * Checks how the station list is put together from downloaded element sets, with the supplemental
 * series added on request. A local server answers the real request paths, so the loading code runs
 * from the request to the finished entries. The general sets are required and their failure fails
 * the load, while a missing series costs just its own entry and raises a flag. The last test
 * covers the age at which loaded data counts as stale.
 */
#include "aerospace/station_transits/station_entries.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "aerospace/satellites/catalogue_test_fixture.h"
#include "aerospace/satellites/station_ephemeris_catalogue.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;
using orvane::testing::runTask;
using testing::elementSet;

// The public element-set service on the local server: general sets by
// catalogue number, OMM records and each station's supplemental series, a
// group "visual" holding the telescope. No backend is set up, so the ready
// list of the station data row gives nothing.
class StationEntriesTest : public testing::CatalogueTest {
 protected:
  // The catalogue object and the stored downloads both outlive a test, so both are cleared;
  // otherwise a later test could be served from an earlier one and never reach its own routes.
  void SetUp() override {
    CatalogueTest::SetUp();
    StationEphemerisCatalogue::instance().resetForTesting();
    // Each test downloads afresh: no body stored by an earlier one.
    for (const char* key : {"tle_iss", "omm_iss", "tle_css", "omm_css", "sup_tle_iss", "sup_tle_css", "group_visual",
                            "group_stations"}) {
      // The body and its fetch time are stored under separate keys and have to go together.
      platform::Preferences::instance().remove(std::string(kCatalogueStoreKey) + "." + key + ".body");
      platform::Preferences::instance().remove(std::string(kCatalogueStoreKey) + "." + key + ".fetched_at_ms");
    }
    // The route matches the path alone, so the query decides the answer: the two groups first,
    // then the station by number, with anything other than 25544 answered as the second station.
    server.route("GET", "/NORAD/elements/gp.php", [](const RecordedRequest& request) {
      if (request.query.starts_with("GROUP=visual")) {
        return LocalHttpServer::Response{.body = elementSet("HST", 20580) + elementSet("NOAA 19", 33591)};
      }
      if (request.query.starts_with("GROUP=stations")) {
        return LocalHttpServer::Response{.body = elementSet("ISS (ZARYA)", 25544) + elementSet("CSS (TIANHE)", 48274)};
      }
      return LocalHttpServer::Response{.body = request.query.starts_with("CATNR=25544") ? testing::kIssTle
                                                                                       : testing::kCssTle};
    });
    // One path serves two formats: FILE= gives a series of element sets, anything else a JSON
    // record. The handler reads the flags through `this` at each request, so a test can set them
    // after SetUp.
    server.route("GET", "/NORAD/elements/supplemental/sup-gp.php", [this](const RecordedRequest& request) {
      if (request.query.starts_with("FILE=")) {
        const bool iss = request.query.starts_with("FILE=iss");
        if (!iss && cssSeriesMissing) return LocalHttpServer::Response{.status = 404};
        if (!iss && cssSeriesShort) return LocalHttpServer::Response{.body = "CSS\n1 48274U\n2 48274\n"};
        // The first station gets two sets with different epochs, so a test can tell which of them
        // was chosen.
        return LocalHttpServer::Response{
            .body = iss ? elementSet("ISS (A)", 25544, "24120.00000000") + elementSet("ISS (B)", 25544, "24121.50000000")
                        : elementSet("CSS (A)", 48274, "24121.00000000")};
      }
      const bool iss = request.query.starts_with("CATNR=25544");
      return LocalHttpServer::Response{
          .body = nlohmann::json::array({{{"NORAD_CAT_ID", iss ? 25544 : 48274}, {"EPOCH", "2024-05-01T12:00:00"}}})
                      .dump()};
    });
  }
  // Keeps the order of the entries, since the tests check the order as well as the names.
  static std::vector<std::string> names(const StationEntriesLoad& load) {
    std::vector<std::string> list;
    for (const StationEntry& entry : load.entries) list.push_back(entry.name);
    return list;
  }
  bool cssSeriesMissing = false;
  // Unlike the missing series, this one arrives with a normal status but with lines too short to
  // parse, so the failure comes while reading it.
  bool cssSeriesShort = false;
};

TEST_F(StationEntriesTest, WithoutOemTheDefaultSelectionGivesTheTwoStationsUnsuffixed) {
  // An empty selection means the default pair of stations, not an empty list.
  const StationEntriesLoad load = runTask(loadStationEntries({}, false, catalogue()));
  EXPECT_EQ(names(load), (std::vector<std::string>{"ISS", "CSS"}));
  EXPECT_FALSE(load.oemPartlyUnavailable);
  EXPECT_EQ(load.entries[0].sizeKm, 0.109);
  EXPECT_EQ(load.entries[1].sizeKm, 0.055);
  EXPECT_EQ(load.entries[0].elements.name, "ISS (ZARYA)");
  EXPECT_EQ(load.entries[0].fetchedAt, now);
  EXPECT_FALSE(load.entries[0].elementSets);
}

TEST_F(StationEntriesTest, WithOemEachStationFollowsWithItsSeriesWhereItLoaded) {
  const StationEntriesLoad load = runTask(loadStationEntries({}, true, catalogue()));
  // The suffixes appear only when the series are asked for, since each station is then listed
  // twice and needs telling apart.
  EXPECT_EQ(names(load), (std::vector<std::string>{"ISS (TLE)", "CSS (TLE)", "ISS (OEM)", "CSS (OEM)"}));
  EXPECT_FALSE(load.oemPartlyUnavailable);
  const StationEntry& issOem = load.entries[2];
  // Both epochs, day 120.0 and day 121.5, lie before now; the later one is taken.
  EXPECT_EQ(issOem.elements.name, "ISS (B)") << "the set in force now (day 122.5)";
  ASSERT_TRUE(issOem.elementSets);
  EXPECT_EQ(issOem.elementSets->size(), 2u);
  EXPECT_EQ(issOem.sizeKm, 0.109);
}

TEST_F(StationEntriesTest, ASeriesThatDoesNotLoadDropsOnlyItsEntry) {
  cssSeriesMissing = true;
  const StationEntriesLoad partial = runTask(loadStationEntries({}, true, catalogue()));
  EXPECT_EQ(names(partial), (std::vector<std::string>{"ISS (TLE)", "CSS (TLE)", "ISS (OEM)"}));
  // The flag tells the caller that the list is shorter than asked for, which the entries alone
  // would not show.
  EXPECT_TRUE(partial.oemPartlyUnavailable);
}

TEST_F(StationEntriesTest, ASeriesWithLinesTooShortDropsOnlyItsEntry) {
  cssSeriesShort = true;
  const StationEntriesLoad partial = runTask(loadStationEntries({}, true, catalogue()));
  EXPECT_EQ(names(partial), (std::vector<std::string>{"ISS (TLE)", "CSS (TLE)", "ISS (OEM)"}));
  EXPECT_TRUE(partial.oemPartlyUnavailable);
}

TEST_F(StationEntriesTest, ASelectionListsStationsThenTheirSeriesThenTheOtherSatellites) {
  // The telescope is put first and the second station ahead of the first, so the result shows that
  // entries are grouped by kind and keep the selection order inside each group.
  const std::vector<SatelliteCatalogEntry> selection{{20580, "HST", "visual"},
                                                     {48274, "CSS (TIANHE)", "stations"},
                                                     {25544, "ISS (ZARYA)", "stations"}};
  const StationEntriesLoad load = runTask(loadStationEntries(selection, true, catalogue()));
  EXPECT_EQ(names(load), (std::vector<std::string>{"CSS (TLE)", "ISS (TLE)", "CSS (OEM)", "ISS (OEM)", "HST"}))
      << "selection order within each kind";
  EXPECT_EQ(load.entries[4].sizeKm, 0.01);
  EXPECT_FALSE(load.entries[4].elementSets) << "other satellites never get an OEM entry";

  const StationEntriesLoad plain = runTask(loadStationEntries(selection, false, catalogue()));
  EXPECT_EQ(names(plain), (std::vector<std::string>{"CSS", "ISS", "HST"}));
}

TEST_F(StationEntriesTest, AFailedTleLoadFailsTheWholeLoad) {
  // Replaces the general route, so every request for a set or a group now fails; both a default
  // load and a chosen satellite have to pass the error on.
  server.route("GET", "/NORAD/elements/gp.php", {.status = 503});
  EXPECT_THROW(runTask(loadStationEntries({}, false, catalogue())), CatalogueFetchError);
  EXPECT_THROW(runTask(loadStationEntries({{20580, "HST", "visual"}}, false, catalogue())), CatalogueFetchError);
  // An OEM entry of a satellite that is no crewed station is a caller's
  // mistake, not a missing series.
  bool flag = false;
  EXPECT_THROW(runTask(tryLoadOemEntry(catalogue(), flag, {20580, "HST", "visual"})), std::invalid_argument);
  // Stays false because the flag reports a series that could not be loaded, and a wrong argument
  // must not look like one.
  EXPECT_FALSE(flag);
}

TEST_F(StationEntriesTest, DataFetchedExactlySixHoursAgoIsNotStale) {
  const StationEntriesLoad load = runTask(loadStationEntries({}, false, catalogue()));
  EXPECT_FALSE(staleDataSince(load.entries, now.add(base::Duration::hours(6))));
  // The limit itself still counts as fresh; one second later the result is the time the data was
  // fetched, not the time it went stale.
  EXPECT_EQ(staleDataSince(load.entries, now.add(base::Duration::hours(6)).add(base::Duration::seconds(1))), now);
  // Without entries there is nothing that could be stale, so no time is given.
  EXPECT_FALSE(staleDataSince(std::vector<StationEntry>{}, now));
}

}  // namespace
}  // namespace orvane::aerospace
