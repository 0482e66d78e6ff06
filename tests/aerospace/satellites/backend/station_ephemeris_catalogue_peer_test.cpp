/*
 * Tests how StationEphemerisCatalogue picks an archive row for a time, downloads its files and
 * turns them into trackers, transit candidates or ready entries. Rows live on the backend peer,
 * while the element-set files they point to come from a local HTTP server whose request counts
 * show when a load was reused. A test first stores a row, then sets the clock and the planning
 * time relative to the creation time the backend gave it. The catalogue, the propagator slots and
 * the selection are shared by the whole process, so each is reset before and after every test.
 */
#include "aerospace/satellites/station_ephemeris_catalogue.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "aerospace/satellites/satellite_propagator_slots.h"
#include "aerospace/satellites/selected_satellites.h"
#include "base/json_parse.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

// Builds a name line and the two element lines, which are read by column. The number is padded to
// five digits and the epoch must keep its 14 characters, or the fields after it shift. The epoch
// is a two-digit year and a day of the year: 24122.50000000 is noon on 1 May 2024.
std::string elementSet(const std::string& name, int number, const std::string& epoch = "24122.50000000") {
  // Five digits and the closing null.
  char number5[6];
  std::snprintf(number5, sizeof number5, "%05d", number);
  return name + "\n1 " + number5 + "U 24001A   " + epoch + "  .00001000  00000-0  10000-3 0  9991\n2 " + number5 +
         "  53.0000 100.0000 0001000  90.0000 270.0000 15.06000000 12345\n";
}

// The archive as the backend keeps it: rows of the class "TLE" whose file
// fields carry the download address of files the local server serves. The
// rows are made now; the catalogue's clock runs days ahead of them, so that
// they lie in its past.
class StationEphemerisCataloguePeerTest : public orvane::testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    // The local server stands in for the backend's file host.
    platform::Preferences::instance().setString(common::kBackendFileHostKey,
                                                server.baseUrl().substr(std::string("http://").size()));
    catalogue().resetForTesting();
    SatellitePropagatorSlots::instance().resetForTesting();
    SelectedSatellites::instance().resetForTesting();
    // The clock reads the fixture's now on each call, so a test moves time just by assigning to
    // it.
    catalogue().setClockForTesting([this] { return now; });
    server.route("GET", "/archive/catalog.txt",
                 {.body = elementSet("ISS (ZARYA)", 25544) + elementSet("HST", 20580) + elementSet("CSS (TIANHE)", 48274)});
    // Two sets of the same station, five days apart, so that a test can tell which one was chosen
    // for a time.
    server.route("GET", "/archive/iss_oem.txt",
                 {.body = elementSet("ISS OEM A", 25544, "24120.00000000") + elementSet("ISS OEM B", 25544, "24125.00000000")});
    server.route("GET", "/archive/css_oem.txt", {.body = elementSet("CSS OEM", 48274)});
  }
  void TearDown() override {
    catalogue().resetForTesting();
    SatellitePropagatorSlots::instance().resetForTesting();
    SelectedSatellites::instance().resetForTesting();
  }
  static StationEphemerisCatalogue& catalogue() { return StationEphemerisCatalogue::instance(); }

  // Stores a row and answers its id and creation time.
  std::pair<std::string, base::DateTime> addRow(const std::string& catalogPath, bool withOem) {
    // True gives the row both station series and false gives it neither; a test that needs just
    // one calls the other overload.
    return addRow(catalogPath, withOem ? std::optional<std::string>("/archive/iss_oem.txt") : std::nullopt,
                  withOem ? std::optional<std::string>("/archive/css_oem.txt") : std::nullopt);
  }
  std::pair<std::string, base::DateTime> addRow(const std::string& catalogPath, std::optional<std::string> issOem,
                                                std::optional<std::string> cssOem) {
    const common::BackendRestClient client;
    common::BackendJson body = {{"active", {{"name", "catalog.txt"}, {"url", server.url(catalogPath)}}}};
    // Without a path the field is left out of the row altogether, which is how a row without that
    // station's series looks.
    if (issOem) body["issOem"] = {{"name", "iss_oem.txt"}, {"url", server.url(*issOem)}};
    if (cssOem) body["cssOem"] = {{"name", "css_oem.txt"}, {"url", server.url(*cssOem)}};
    const std::string id = runTask(client.createBackendObject("TLE", body));
    // Creating the object answers only its id, so the row is read back for the creation time on
    // which the tests base their clock.
    const auto reply = runTask(client.sendBackendRequest("GET", common::backendObjectUrl("TLE", id)));
    const nlohmann::json row = base::parseJson(reply.body);
    return {id, base::DateTime::parse(row.at("createdAt").get<std::string>()).toUtc()};
  }

  LocalHttpServer server;
  // Holds the real time only until the test has a row; each test then sets it to a moment after
  // the row's creation.
  base::DateTime now = base::DateTime::now().toUtc();
};

TEST_F(StationEphemerisCataloguePeerTest, APastPlanningTimeInstallsTheArchivedStationsAndReusesTheLoad) {
  const auto [rowId, created] = addRow("/archive/catalog.txt", false);
  now = created.add(base::Duration::days(2));
  // One minute after the row's creation, so the row lies before the planning time, and almost two
  // days before the clock, so the time counts as historical.
  const base::DateTime planning = created.add(base::Duration::minutes(1));
  auto& propagators = SatellitePropagatorSlots::instance();

  runTask(catalogue().syncHistoricalElementSets(planning));
  ASSERT_TRUE(propagators.historicalTrackers());
  std::vector<std::string> keys;
  for (const auto& [key, tracker] : *propagators.historicalTrackers()) keys.push_back(key);
  // The file also lists HST, but the default selection installs the two stations alone.
  EXPECT_EQ(keys, (std::vector<std::string>{"CSS", "ISS"}));
  EXPECT_TRUE(catalogue().historicalInstalled());
  EXPECT_EQ(catalogue().loadedRowId(), rowId);
  EXPECT_EQ(catalogue().loadedSelectionKey(), "default");
  // The revision counts installs. It must still be 1 after the later syncs that reuse the load.
  EXPECT_EQ(propagators.revision().value(), 1);

  // 10 minutes later: nothing to do.
  runTask(catalogue().syncHistoricalElementSets(planning.add(base::Duration::minutes(10))));
  // The loaded time stays at the first planning time, so a shift of 10 minutes is not even noted.
  EXPECT_EQ(catalogue().loadedForTime(), planning);
  // 40 minutes later: the same row and selection only move the time.
  runTask(catalogue().syncHistoricalElementSets(planning.add(base::Duration::minutes(40))));
  EXPECT_EQ(catalogue().loadedForTime(), planning.add(base::Duration::minutes(40)));
  EXPECT_EQ(propagators.revision().value(), 1);
  EXPECT_EQ(server.requestCount("/archive/catalog.txt"), 1u);

  // The live layer's catalogue of a moment is the row's text, kept.
  const auto forTime = runTask(catalogue().catalogueForTime(planning));
  // The pair is the row's id and the whole catalogue text, so HST is found here although no
  // tracker was installed for it.
  ASSERT_TRUE(forTime);
  EXPECT_EQ(forTime->first, rowId);
  EXPECT_NE(forTime->second.find("HST"), std::string::npos);
  EXPECT_EQ(server.requestCount("/archive/catalog.txt"), 1u);

  // 5 hours ago: the historical trackers go.
  runTask(catalogue().syncHistoricalElementSets(now.subtract(base::Duration::hours(5))));
  // Five hours before the clock is too recent to count as historical, unlike the planning time two
  // days back, so the sync removes what the earlier one installed.
  EXPECT_FALSE(propagators.historicalTrackers());
  EXPECT_FALSE(catalogue().historicalInstalled());
  EXPECT_FALSE(catalogue().loadedRowId());
  EXPECT_FALSE(runTask(catalogue().historicalTransitCandidates(true, {}, now.subtract(base::Duration::hours(5)))));
}

TEST_F(StationEphemerisCataloguePeerTest, TransitCandidatesPairEachStationWithItsOemBasedSet) {
  const auto [rowId, created] = addRow("/archive/catalog.txt", true);
  now = created.add(base::Duration::days(3));
  const base::DateTime planning = created.add(base::Duration::minutes(1));

  const auto four = runTask(catalogue().historicalTransitCandidates(true, {}, planning));
  ASSERT_TRUE(four);
  std::vector<std::string> labels;
  std::vector<double> sizes;
  for (const auto& candidate : *four) {
    labels.push_back(candidate.name);
    sizes.push_back(candidate.sizeKm);
    // The time given is the row's creation, not the moment of the download.
    EXPECT_EQ(candidate.fetchedAt, created);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"ISS (TLE)", "ISS (OEM)", "CSS (TLE)", "CSS (OEM)"}));
  EXPECT_EQ(sizes, (std::vector<double>{0.109, 0.109, 0.055, 0.055}));
  // The OEM candidate carries both sets of iss_oem.txt, while the TLE candidate beside it has no
  // list of its own.
  ASSERT_TRUE((*four)[1].elementSets);
  EXPECT_EQ((*four)[1].elementSets->size(), 2u);
  EXPECT_FALSE((*four)[0].elementSets);

  // Without the OEM-based sets there is one candidate per station, and the names drop the suffix
  // that told the two apart.
  const auto two = runTask(catalogue().historicalTransitCandidates(false, {}, planning));
  ASSERT_TRUE(two);
  ASSERT_EQ(two->size(), 2u);
  EXPECT_EQ((*two)[0].name, "ISS");
  EXPECT_EQ((*two)[1].name, "CSS");

  // The answer follows the order of the selection and takes the repeated HST once. HST has no
  // OEM-based set and gives one candidate, ISS gives two, which makes three.
  const auto other = runTask(catalogue().historicalTransitCandidates(
      true, {{20580, "HST", "visual"}, {25544, "ISS (ZARYA)", "stations"}, {20580, "HST", "visual"}}, planning));
  ASSERT_TRUE(other);
  ASSERT_EQ(other->size(), 3u);
  EXPECT_EQ((*other)[0].name, "HST");
  EXPECT_EQ((*other)[0].sizeKm, 0.01);
  EXPECT_EQ((*other)[1].name, "ISS (TLE)");
  EXPECT_EQ((*other)[2].name, "ISS (OEM)");

  // A selection the snapshot lacks gives none.
  EXPECT_FALSE(runTask(catalogue().historicalTransitCandidates(true, {{99999, "Gone", "visual"}}, planning)));
}

TEST_F(StationEphemerisCataloguePeerTest, ReadyEntriesStandForTheCurrentTimeAndSkipAMissingOrBrokenSeries) {
  server.route("GET", "/archive/broken_oem.txt", {.body = "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"});
  const auto [rowId, created] = addRow("/archive/catalog.txt", "/archive/iss_oem.txt", std::nullopt);
  now = created.add(base::Duration::minutes(1));

  // The current time is served too (the historical candidates are not).
  EXPECT_FALSE(runTask(catalogue().historicalTransitCandidates(true, {}, now)));
  // The same time that gave no historical candidates gives entries here, taken from the row made a
  // minute earlier.
  const auto ready = runTask(catalogue().stationReadyEntries(true, {}, now));
  ASSERT_TRUE(ready);
  std::vector<std::string> names;
  for (const StationEntry& entry : *ready) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ISS (TLE)", "ISS (OEM)", "CSS"})) << "the row has no CSS series";
  // Both epochs, days 120 and 125 of 2024, lie before the row's creation, so the later set is the
  // nearer one.
  EXPECT_EQ((*ready)[1].elements.name, "ISS OEM B") << "the set nearest to the time";

  // A row without the station's file gives none; the ISS series still loads.
  const StationDataCache row{rowId, server.url("/archive/catalog.txt"), server.url("/archive/iss_oem.txt"),
                             std::nullopt, created};
  // The row has no address for the CSS file, so there is nothing to download and the answer is
  // empty rather than an error.
  EXPECT_FALSE(runTask(catalogue().loadOemElementSets(row, SpaceStation::css)));
  const auto series = runTask(catalogue().loadOemElementSets(row, SpaceStation::iss));
  ASSERT_TRUE(series);
  EXPECT_EQ(series->size(), 2u);
  // A file that is not an element-set list raises the reader's error; a
  // missing file gives none.
  StationDataCache broken = row;
  broken.issOemUrl = server.url("/archive/broken_oem.txt");
  try {
    runTask(catalogue().loadOemElementSets(broken, SpaceStation::iss));
    // Reached only if nothing was thrown; without it a load that wrongly succeeds would pass
    // unnoticed.
    ADD_FAILURE() << "a line 1 alone does not read";
  } catch (const TleFormatError& error) {
    EXPECT_STREQ(error.what(), "TLE line 1 missing matching line 2");
  }
  server.route("GET", "/archive/short_oem.txt", {.body = "ISS\n1 25544U\n2 25544\n"});
  broken.issOemUrl = server.url("/archive/short_oem.txt");
  try {
    runTask(catalogue().loadOemElementSets(broken, SpaceStation::iss));
    ADD_FAILURE() << "short lines do not read";
  } catch (const TleFormatError& error) {
    EXPECT_STREQ(error.what(), "OEM-based element sets of ISS: a line is too short");
  }
  // No route serves this path.
  broken.issOemUrl = server.url("/archive/none.txt");
  EXPECT_FALSE(runTask(catalogue().loadOemElementSets(broken, SpaceStation::iss)));

  // A broken series leaves the station with its catalogue set.
  const auto [brokenId, brokenCreated] = addRow("/archive/catalog.txt", "/archive/broken_oem.txt", std::nullopt);
  now = brokenCreated.add(base::Duration::minutes(1));
  // Both rows now lie before the clock and the newer one is used: the first row would give three
  // entries, with ISS in its two forms.
  const auto fallback = runTask(catalogue().stationReadyEntries(true, {}, now));
  ASSERT_TRUE(fallback);
  ASSERT_EQ(fallback->size(), 2u);
  EXPECT_EQ((*fallback)[0].name, "ISS");
}

TEST_F(StationEphemerisCataloguePeerTest, AFailedDownloadWaitsTwoMinutesAndAnOldRowCountsAsNone) {
  server.route("GET", "/archive/broken.txt", {.status = 500});
  const auto [rowId, created] = addRow("/archive/broken.txt", false);
  now = created.add(base::Duration::days(2));
  const base::DateTime planning = created.add(base::Duration::minutes(1));

  runTask(catalogue().syncHistoricalElementSets(planning));
  // The sync does not throw on the 500. It notes the time of the failure by the catalogue's clock
  // and ends the loading state.
  EXPECT_EQ(catalogue().lastFailureAt(), now);
  EXPECT_FALSE(catalogue().loading());
  EXPECT_FALSE(catalogue().historicalInstalled());
  now = now.add(base::Duration::seconds(90));
  runTask(catalogue().syncHistoricalElementSets(planning));
  EXPECT_EQ(server.requestCount("/archive/broken.txt"), 1u) << "within 2 minutes of the failure";
  // 90 and 31 seconds make 121, just past the two minutes, so the next sync asks the server again.
  now = now.add(base::Duration::seconds(31));
  runTask(catalogue().syncHistoricalElementSets(planning));
  EXPECT_EQ(server.requestCount("/archive/broken.txt"), 2u);
  // Asked for the text directly, the catalogue throws, where the sync only noted the failure.
  EXPECT_THROW(runTask(catalogue().catalogueForTime(planning)), std::logic_error);
  EXPECT_TRUE(catalogue().textCacheKeys().empty()) << "a failed download is not kept";

  // A row more than 7 days before the time counts as none: nothing is
  // installed and the time is noted as loaded without a row.
  now = created.add(base::Duration::days(10));
  // The time is 8 days after the row, past the limit of 7, and 2 days before the clock, so it is
  // still historical. The clock has also moved far beyond the two-minute wait, which therefore
  // cannot be the reason that nothing loads.
  runTask(catalogue().syncHistoricalElementSets(created.add(base::Duration::days(8))));
  EXPECT_FALSE(catalogue().loadedRowId());
  EXPECT_EQ(catalogue().loadedForTime(), created.add(base::Duration::days(8)));
  // With no row that counts there is no download to fail, so the answer is empty instead of the
  // error above.
  EXPECT_FALSE(runTask(catalogue().catalogueForTime(created.add(base::Duration::days(8)))));
}

}  // namespace
}  // namespace orvane::aerospace
