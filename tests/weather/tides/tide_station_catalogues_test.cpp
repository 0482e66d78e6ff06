// The station catalogues of the Taiwanese, Japanese and Irish services,
// fetched from the local server that answers with whole service-shaped
// fixtures: the CWA tide forecast dataset, the JMA station page and the
// Marine Institute ERDDAP table.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/preferences.h"
#include "source_answers.h"
#include "support/task_runner.h"
#include "tide_test_server.h"
#include "weather/tides/tide_services.h"
#include "weather/tides/tide_station_sources.h"

namespace orvane::weather {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using testing::TideTestServer;
using tidetest::outcomeOf;

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(ORVANE_TIDE_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

LocalHttpServer::Response answer(const std::string& fixtureName, const std::string& contentType) {
  return {.headers = {{"Content-Type", contentType}}, .body = fixture(fixtureName)};
}

struct Catalogue {
  const char* name;
  const char* path;
  const char* fixture;
  const char* contentType;
  std::function<TideStationFetch()> load;
  std::vector<TideStation> expected;
};

std::vector<Catalogue> catalogues() {
  const TideProvider cwa = TideProvider::cwa;
  const TideProvider jma = TideProvider::jma;
  const TideProvider mi = TideProvider::marineInstitute;
  return {
      // The first entry of an id wins even without coordinates; a missing name
      // is the id; an id without text, a missing id, a location that is no
      // object and an entry without "Location" are skipped.
      {"CWA",
       "/api/v1/rest/datastore/F-A0021-001",
       "cwa_tide_forecasts.json",
       "application/json",
       loadCwaTideStations,
       {{"1000100", "Keelung Harbour", 25.1553, 121.7522, "", cwa},
        {"1000200", "1000200", 24.5877, 121.8686, "", cwa},
        {"1000400", "Text latitude", 22.6, 120.27, "", cwa},
        {"1000600", "Penghu Magong", 23.5611, 119.5636, "", cwa},
        {"1000700", "Numeric id", 22.0464, 121.5486, "", cwa}}},
      // Rows of class "mtx" with ten cells or more, a code and two readable
      // coordinates; the first row of a code wins; cell texts lose their tags
      // and entities.
      {"JMA",
       "/kaiyou/db/tide/suisan/station.php",
       "jma_tide_stations.html",
       "text/html; charset=UTF-8",
       loadJmaTideStations,
       {{"WN", "稚内", 45 + 24.0 / 60, 141 + 41.0 / 60, "", jma},
        {"HN", "花咲", 43 + 17.0 / 60, 145 + 34.0 / 60, "", jma},
        {"TK", "東京 (晴海)", 35 + 39.0 / 60, 139 + 46.0 / 60, "", jma},
        {"KG", "鹿児島 & 桜島", 31 + 36.0 / 60, 130 + 34.0 / 60, "", jma},
        {"NH", "那覇", 26 + 13.0 / 60, 127 + 40.0 / 60, "", jma}}},
      // Rows of three elements or more with an id and two numbers; repeated
      // ids stay (the request asks for distinct rows).
      {"Marine Institute",
       "/erddap/tabledap/IMI-TidePrediction.json",
       "marine_institute_tide_stations.json",
       "application/json",
       fetchMarineInstituteStations,
       {{"Dublin_Port", "Dublin Port", 53.3457, -6.2217, "", mi},
        {"Ballycotton_Bay_MODELLED", "Ballycotton Bay", 51.8271, -8.0053, "Modelled", mi},
        {"Cobh", "Cobh", 51.85, -8.2967, "", mi},
        {"Inis_Mor_Kilronan_MODELLED", "Inis Mor Kilronan", 53.1167, -9.6667, "Modelled", mi},
        {"Galway_Port", "Galway Port", 53.269, -9.048, "", mi},
        {"Galway_Port", "Galway Port", 53.269, -9.048, "", mi},
        {"Killybegs", "Killybegs", 54.6364, -8.395, "", mi}}},
  };
}

TEST(TideStationCatalogues, EachServiceAnswerGivesItsStationsInOrder) {
  TideTestServer server;
  platform::Preferences::instance().setString(kCwaAccessKeyKey, "abcd-0123-efgh-4567-ijkl-89mn");
  for (const Catalogue& c : catalogues()) {
    SCOPED_TRACE(c.name);
    server.route(c.path, answer(c.fixture, c.contentType));
    const auto result = runTask(c.load());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(outcomeOf(result), std::nullopt);
    EXPECT_FALSE(result->fromCache);
    ASSERT_EQ(result->value.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      SCOPED_TRACE(c.expected[i].id);
      const TideStation& got = result->value[i];
      EXPECT_EQ(got.id, c.expected[i].id);
      EXPECT_EQ(got.name, c.expected[i].name);
      EXPECT_NEAR(got.latitude, c.expected[i].latitude, 1e-9);
      EXPECT_NEAR(got.longitude, c.expected[i].longitude, 1e-9);
      EXPECT_EQ(got.region, c.expected[i].region);
      EXPECT_EQ(got.provider, c.expected[i].provider);
    }
    EXPECT_EQ(server.requestCount(c.path), 1u);
  }
  for (const auto& request : server.server().requests()) {
    if (request.path.ends_with("F-A0021-001")) EXPECT_EQ(request.query, "Authorization=abcd-0123-efgh-4567-ijkl-89mn");
    if (request.path.ends_with("station.php")) EXPECT_EQ(request.query, "");
    if (request.path.ends_with("IMI-TidePrediction.json")) {
      EXPECT_EQ(request.query, "stationID,longitude,latitude&distinct()");
    }
  }
  platform::Preferences::instance().remove(kCwaAccessKeyKey);
}

TEST(TideStationCatalogues, AListYoungerThanItsAgeIsTakenFromTheCache) {
  TideTestServer server;
  for (const Catalogue& c : catalogues()) {
    SCOPED_TRACE(c.name);
    server.route(c.path, answer(c.fixture, c.contentType));
    const auto first = runTask(c.load());
    ASSERT_TRUE(first.ok());
    const auto again = runTask(c.load());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->value, first->value);
    EXPECT_EQ(server.requestCount(c.path), 1u) << "no second request";
  }
}

TEST(TideStationCatalogues, FailedAnswersAreNamedByTheirOutcome) {
  TideTestServer server;
  const struct {
    const char* path;
    LocalHttpServer::Response response;
    std::function<TideStationFetch()> load;
    common::net::FetchOutcome outcome;
  } cases[] = {
      {"/api/v1/rest/datastore/F-A0021-001", {.status = 404, .body = "{}"}, loadCwaTideStations,
       common::net::FetchOutcome::notFound},
      {"/kaiyou/db/tide/suisan/station.php", {.status = 503, .body = "busy"}, loadJmaTideStations,
       common::net::FetchOutcome::server},
      {"/erddap/tabledap/IMI-TidePrediction.json",
       {.headers = {{"Content-Type", "application/json"}}, .body = R"({"table": {"rows": 7}})"},
       fetchMarineInstituteStations, common::net::FetchOutcome::badData},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    server.route(c.path, c.response);
    const auto result = runTask(c.load());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(outcomeOf(result), c.outcome);
  }
}

}  // namespace
}  // namespace orvane::weather
