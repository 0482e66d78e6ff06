/*
 * Checks how Starlink launches become entries for satellite trains. The launch list is fetched
 * first, and each suitable launch is then looked up in the supplemental element sets, by group
 * file or by launch designator, with a statistics page as the source of missing designators. The
 * fixture serves all of these from one local server, and the order of the recorded requests shows
 * which way was taken. Failures are treated differently by stage: a failed launch list ends the
 * listing, a failed train only leaves it empty.
 */
#include "aerospace/satellites/starlink_trains.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "catalogue_test_fixture.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;
using orvane::testing::runTask;
using testing::CatalogueTest;
using testing::elementSet;

// The launch list as The Space Devs serves it, one page.
std::string launchPage(const nlohmann::json& results, const std::optional<std::string>& next = std::nullopt) {
  nlohmann::json page = {{"count", results.size()}, {"results", results}};
  // The last page carries an explicit JSON null for next, not a missing member.
  page["next"] = next ? nlohmann::json(*next) : nlohmann::json(nullptr);
  return page.dump();
}

// Without a designator the member is JSON null. That differs from the text "null", which a test
// below passes on purpose.
nlohmann::json launch(const std::string& name, const base::DateTime& windowStart, const char* designator = nullptr) {
  nlohmann::json item = {{"name", name}, {"window_start", windowStart.toIso8601String()}};
  item["launch_designator"] = designator ? nlohmann::json(designator) : nlohmann::json(nullptr);
  return item;
}

class StarlinkTrainsTest : public CatalogueTest {
 protected:
  void serveLaunches(std::string body) { server.route("GET", "/2.3.0/launches/", {.body = std::move(body)}); }
  // Supplemental answers by query.
  void serveSupplementalBy(std::map<std::string, std::string> byQuery) {
    // The map is captured by value because the handler is called long after this function has
    // returned. A query that is not listed gets a 404, so a wrong lookup shows up as a missing
    // train.
    server.route("GET", "/NORAD/elements/supplemental/sup-gp.php", [byQuery](const RecordedRequest& request) {
      const auto it = byQuery.find(request.query);
      return it == byQuery.end() ? LocalHttpServer::Response{.status = 404}
                                 : LocalHttpServer::Response{.body = it->second};
    });
  }
  std::vector<std::string> supplementalQueries() const {
    std::vector<std::string> queries;
    // The launch list and the statistics page are recorded by the same server and are left out
    // here, so that only the lookups are compared.
    for (const auto& request : server.requests()) {
      if (request.path == "/NORAD/elements/supplemental/sup-gp.php") queries.push_back(request.query);
    }
    return queries;
  }
  std::vector<SatelliteEntry> trains() { return runTask(catalogue().fetchCatalogueGroup(catalogueGroupByKey("starlink-trains"))); }
};

TEST_F(StarlinkTrainsTest, NoStarlinkLaunchInTheWindowMeansNoCatalogueRequest) {
  // The server returns this launch in spite of the search term, so the empty result shows that
  // names are checked again after the reply.
  serveLaunches(launchPage(nlohmann::json::array({launch("Falcon 9 | Transporter-11", now)})));
  EXPECT_TRUE(trains().empty());
  ASSERT_EQ(server.requests().size(), 1u);
  const RecordedRequest& request = server.requests()[0];
  EXPECT_EQ(request.path, "/2.3.0/launches/");
  // With now at 1 May the window runs from ten days before, 21 April at 00:00:00, to five days
  // after, 6 May at 23:59:59. Whole days are used, so the hour of the call does not change the
  // address.
  EXPECT_EQ(request.query,
            "limit=100&window_start__gte=2024-04-21T00:00:00Z&window_start__lte=2024-05-06T23:59:59Z"
            "&search=Starlink&lsp__name=SpaceX");
  // Only the fixed first 19 characters of the label are compared.
  EXPECT_EQ(catalogueRequestLog().entries().at(0).label.substr(0, 19), "spacedevs_launches_");
}

TEST_F(StarlinkTrainsTest, ARecentLaunchIsReadByGroupAndEachNamedSatelliteIsAMember) {
  serveLaunches(launchPage(nlohmann::json::array(
      {launch("Falcon 9 | Starlink Group 10-12", now.subtract(base::Duration::days(3)), "2024-80")})));
  std::string file;
  // The numbers run from 59000 to 59023, which is why the entry at index 3 is expected to be
  // 59003.
  for (int i = 0; i < 24; ++i) file += elementSet("STARLINK-" + std::to_string(31000 + i), 59000 + i);
  serveSupplementalBy({{"FILE=starlink-g10-12&FORMAT=TLE", file}});
  const auto entries = trains();
  ASSERT_EQ(entries.size(), 24u);
  EXPECT_EQ(supplementalQueries(), std::vector<std::string>{"FILE=starlink-g10-12&FORMAT=TLE"})
      << "no designator is consulted for a recent launch";
  for (const SatelliteEntry& entry : entries) {
    EXPECT_EQ(entry.trainLabel, "G10-12 STACK");
    EXPECT_EQ(entry.source, "starlink-trains");
    EXPECT_FALSE(entry.isTrainRepresentative);
    ASSERT_TRUE(entry.trainDispersion);
    EXPECT_EQ(entry.trainDispersion->pointCount, 24);
    // The dispersion describes the whole train, so its members must all report the same
    // separation.
    EXPECT_EQ(entry.trainDispersion->totalSeparation, entries[0].trainDispersion->totalSeparation);
  }
  EXPECT_EQ(entries[3].catalogueId, 59003);
  EXPECT_EQ(entries[3].fetchedAt, now);
}

TEST_F(StarlinkTrainsTest, AStackFileGivesOneRepresentativeOrNothing) {
  serveLaunches(launchPage(nlohmann::json::array({
      launch("Starlink Group 6-66", now.subtract(base::Duration::days(1))),
      launch("Starlink Group 6-67", now.add(base::Duration::days(2))),
  })));
  // The first file has a SINGLE and a STACK set, and SINGLE is the one taken. The second has only
  // a STACK set and adds no entry.
  serveSupplementalBy({
      {"FILE=starlink-g6-66&FORMAT=TLE", elementSet("STARLINK G6-66 SINGLE", 99001) + elementSet("STARLINK G6-66 STACK", 99002)},
      {"FILE=starlink-g6-67&FORMAT=TLE", elementSet("STARLINK G6-67 STACK", 99003)},
  });
  const auto entries = trains();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "STARLINK G6-66 SINGLE");
  // The number is built from the group and not taken from the file: 6-66 gives -(600000 + 66), or
  // -600066. Being negative, it cannot meet a real catalogue number.
  EXPECT_EQ(entries[0].catalogueId, -(6 * 100000 + 66));
  EXPECT_TRUE(entries[0].isTrainRepresentative);
  EXPECT_FALSE(entries[0].trainDispersion);
  EXPECT_EQ(entries[0].trainLabel, "G6-66 STACK");
}

TEST_F(StarlinkTrainsTest, OlderLaunchesAreReadByDesignatorFallingBackToTheGroupFile) {
  serveLaunches(launchPage(nlohmann::json::array({
      launch("Starlink Group 6-1", now.subtract(base::Duration::days(60)), "2024-5"),
      launch("Starlink Group 6-2", now.subtract(base::Duration::days(56)), "2024-6"),
  })));
  // Designators are padded to three digits, so 2024-5 is asked for as 2024-005. The reply for
  // 2024-006 arrives with 200 but holds only a sentence, and that is what sends the second launch
  // to its group file.
  serveSupplementalBy({
      {"INTDES=2024-005&FORMAT=TLE", elementSet("STARLINK-1", 58001) + elementSet("STARLINK-2", 58002)},
      {"INTDES=2024-006&FORMAT=TLE", "No SupGP data found for INTDES=2024-006"},
      {"FILE=starlink-g6-2&FORMAT=TLE", elementSet("STARLINK-3", 58003)},
  });
  const auto entries = trains();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].trainLabel, "G6-1 STACK");
  EXPECT_EQ(entries[0].trainDispersion->pointCount, 2);
  EXPECT_EQ(entries[2].name, "STARLINK-3");
  // A train with a single known satellite still gets a dispersion, with a count of 1.
  EXPECT_EQ(entries[2].trainDispersion->pointCount, 1);
  EXPECT_EQ(supplementalQueries(), (std::vector<std::string>{"INTDES=2024-005&FORMAT=TLE", "INTDES=2024-006&FORMAT=TLE",
                                                             "FILE=starlink-g6-2&FORMAT=TLE"}));
  // Entry 0 is the launch list, so the first lookup is at index 1.
  EXPECT_EQ(catalogueRequestLog().entries().at(1).label, "group:int-2024-005");
}

TEST_F(StarlinkTrainsTest, LaunchesWithoutADesignatorLoadTheStatisticsPageOnce) {
  // One launch has no designator and the other has the text "null"; both must be treated as having
  // none.
  serveLaunches(launchPage(nlohmann::json::array({
      launch("Starlink Group 6-1", now.subtract(base::Duration::days(70))),
      launch("Starlink Group 6-2", now.subtract(base::Duration::days(65)), "null"),
  })));
  server.route("GET", "/space/con/star/stats.html",
               {.body = "<p>Starlink Group 6-1 (Launch 120, 2024-7)</p><p>Starlink Group 6-2 (Launch 121, 2024-010)</p>"});
  serveSupplementalBy({
      {"INTDES=2024-007&FORMAT=TLE", elementSet("STARLINK-7", 58007)},
      {"INTDES=2024-010&FORMAT=TLE", elementSet("STARLINK-10", 58010)},
  });
  const auto entries = trains();
  ASSERT_EQ(entries.size(), 2u);
  // Two launches need the table, yet one load serves both. The designators read from it are padded
  // like any other, 2024-7 to 2024-007.
  EXPECT_EQ(server.requestCount("/space/con/star/stats.html"), 1u);
  EXPECT_EQ(entries[1].catalogueId, 58010);
}

TEST_F(StarlinkTrainsTest, PagesFollowTheirNextAddressOnTheSameServiceOnly) {
  const std::string second = server.url("/2.3.0/launches/?offset=100");
  // Both pages have the same path, so the handler tells them apart by query. The second page
  // points to another host, and that address must not be followed.
  server.route("GET", "/2.3.0/launches/", [&](const RecordedRequest& request) {
    if (request.query == "offset=100") {
      return LocalHttpServer::Response{
          .body = launchPage(nlohmann::json::array({launch("Starlink Group 6-9", now)}), "http://elsewhere.test/x")};
    }
    return LocalHttpServer::Response{.body = launchPage(nlohmann::json::array({launch("Starlink Group 6-8", now)}), second)};
  });
  const auto launches = runTask(fetchStarlinkLaunches(catalogue(), -10));
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_EQ(launches[1].name, "Starlink Group 6-9");
  // Two requests for two launches: the foreign address ended the paging without an error and
  // without losing the launches already read.
  EXPECT_EQ(server.requestCount("/2.3.0/launches/"), 2u);
}

TEST_F(StarlinkTrainsTest, AFailedLaunchListFailsTheListingWhileAFailedTrainIsEmpty) {
  server.route("GET", "/2.3.0/launches/", {.status = 503});
  EXPECT_THROW(trains(), CatalogueFetchError);
  // Seven hours later anything kept from the step before has expired, so the list is requested
  // again and the new reply is the one that counts.
  now = now.add(base::Duration::hours(7));
  serveLaunches("<html>maintenance</html>");
  // The maintenance page comes with 200, so it passes as a download and fails only when it is
  // parsed as JSON.
  EXPECT_THROW(trains(), nlohmann::json::parse_error);

  now = now.add(base::Duration::hours(7));
  serveLaunches(launchPage(nlohmann::json::array({launch("Starlink Group 6-3", now)})));
  // With an empty map every supplemental lookup gets a 404, while the launch list itself is good.
  serveSupplementalBy({});
  EXPECT_TRUE(trains().empty());
  const CatalogueGroupRecords none = runTask(fetchCatalogueGroupRecords(catalogue(), "sup-starlink-g6-4"));
  EXPECT_TRUE(none.records.empty());
  // A group that could not be fetched is reported by no records and a time of zero, in UTC,
  // instead of an exception.
  EXPECT_EQ(none.fetchedAt, base::DateTime::fromMillisecondsSinceEpoch(0, true));
}

TEST_F(StarlinkTrainsTest, ALaunchDesignatorIsItsOwnOrTheTables) {
  int loads = 0;
  // The coroutine reaches the counter through its closure, so the loader is kept in a variable
  // that outlives the tasks it makes.
  const DesignatorTableLoader table = [&loads]() -> QCoro::Task<std::map<std::string, std::string>> {
    ++loads;
    co_return std::map<std::string, std::string>{{"Starlink Group 6-66", "2024-9"}};
  };
  struct Case {
    StarlinkLaunch launch;
    std::optional<std::string> designator;
    int loads;
  };
  // A designator of the launch itself wins and leaves the table unloaded; " 2024-5 " is trimmed
  // and padded to 2024-005. Group 7-1 loads the table and is not in it. A name without a group
  // number has nothing to look up, so the table is not loaded at all.
  const std::vector<Case> cases = {
      {{.name = "Starlink Group 6-66", .launchDesignator = " 2024-5 "}, "2024-005", 0},
      {{.name = "Starlink Group 6-66", .launchDesignator = "null"}, "2024-009", 1},
      {{.name = "Starlink Group 6-66"}, "2024-009", 1},
      {{.name = "Starlink Group 7-1"}, std::nullopt, 1},
      {{.name = "Starlink mission"}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    // The counter is cleared for each case because the loader and its counter are shared by all of
    // them.
    loads = 0;
    EXPECT_EQ(runTask(resolveLaunchDesignator(c.launch, table)), c.designator) << c.launch.name;
    EXPECT_EQ(loads, c.loads) << c.launch.name;
  }
}

}  // namespace
}  // namespace orvane::aerospace
