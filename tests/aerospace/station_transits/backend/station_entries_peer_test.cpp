/*
 * Checks that station entries are built from the files named by the backend's station data row,
 * and that the public element-set service is then left alone. One local HTTP server plays both the
 * file host and the public service, and its request counter tells the two apart by path. The
 * fixture points the preferences at that server, routes two element-set files and resets the
 * shared ephemeris catalogue before and after each test. The row is added by the test itself, so
 * that it can load once without it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "aerospace/satellites/catalogue_sources.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/satellites/station_ephemeris_catalogue.h"
#include "aerospace/station_transits/station_entries.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::runTask;

// Builds a three-line element set. The format has fixed columns, so the number is padded to five
// digits and the epoch must keep its 14 characters: two-digit year, three-digit day and fraction,
// where 24122.5 is noon on day 122 of 2024.
std::string elementSet(const std::string& name, int number, const std::string& epoch = "24122.50000000") {
  char number5[6];
  std::snprintf(number5, sizeof number5, "%05d", number);
  return name + "\n1 " + number5 + "U 24001A   " + epoch + "  .00001000  00000-0  10000-3 0  9991\n2 " + number5 +
         "  53.0000 100.0000 0001000  90.0000 270.0000 15.06000000 12345\n";
}

// The backend's newest station data row names files on the local server;
// the public element-set service points at the same server but serves
// nothing, so any entry must come from the row.
class StationEntriesPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    // The catalogue is a singleton, so data kept from an earlier test would otherwise answer in
    // place of the server.
    StationEphemerisCatalogue::instance().resetForTesting();
    platform::Preferences::instance().setString(kCelestrakBaseUrlKey, server.baseUrl());
    // The same server stands in for the backend's file host.
    platform::Preferences::instance().setString(common::kBackendFileHostKey,
                                                server.baseUrl().substr(std::string("http://").size()));
    server.route("GET", "/rows/active.txt",
                 {.body = elementSet("ISS (ZARYA)", 25544) + elementSet("CSS (TIANHE)", 48274)});
    // Two sets of the same station with epochs one day apart; both belong to the single ISS (OEM)
    // entry.
    server.route("GET", "/rows/iss_oem.txt",
                 {.body = elementSet("ISS OEM A", 25544, "24120.00000000") + elementSet("ISS OEM B", 25544, "24121.00000000")});
  }
  void TearDown() override {
    StationEphemerisCatalogue::instance().resetForTesting();
    platform::Preferences::instance().remove(kCelestrakBaseUrlKey);
  }
  // Stores a row with links to the two routed files. Loads find these files only after this call.
  void addRow() {
    const common::BackendRestClient client;
    const common::BackendJson body = {{"active", {{"name", "active.txt"}, {"url", server.url("/rows/active.txt")}}},
                                      {"issOem", {{"name", "iss_oem.txt"}, {"url", server.url("/rows/iss_oem.txt")}}}};
    runTask(client.createBackendObject("TLE", body));
  }
  orvane::testing::LocalHttpServer server;
};

TEST_F(StationEntriesPeerTest, TheStationDataRowsEntriesComeFirst) {
  EXPECT_ANY_THROW(runTask(loadStationEntries({}, true, SatelliteCatalogue())))
      << "without a row the public service is asked, and it has nothing";
  addRow();
  // Taken after the failed first load, which did go to the public service, so only requests made
  // by the second load can change the count.
  const std::size_t publicRequests = server.requestCount("/NORAD/elements/gp.php");
  const StationEntriesLoad load = runTask(loadStationEntries({}, true, SatelliteCatalogue()));
  std::vector<std::string> names;
  for (const StationEntry& entry : load.entries) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ISS (TLE)", "ISS (OEM)", "CSS"}));
  EXPECT_FALSE(load.oemPartlyUnavailable);
  ASSERT_TRUE(load.entries[1].elementSets);
  EXPECT_EQ(load.entries[1].elementSets->size(), 2u);
  EXPECT_EQ(server.requestCount("/NORAD/elements/gp.php"), publicRequests) << "the row's entries need no public request";
}

}  // namespace
}  // namespace orvane::aerospace
