/*
 * Checks the functions that fetch aurora data: the frame lists, the forecast grid, the current Kp
 * and the backend's archive, and at the end the text and colour chosen for a chance. The NOAA
 * products come from a test server, and a second one constructed inside a test takes over from the
 * fixture's, which gives a case a clean start. The archive is reached through an endpoint and keys
 * that its fixture stores in the preferences. The fetches return either a value or an error, and
 * failureOf() reduces that to an optional outcome that a test can compare directly. Several tests
 * also read the network log, whose last entry tells how a request ended.
 */
#include "weather/aurora/aurora_data.h"

#include <gtest/gtest.h>

#include <QUrlQuery>
#include <nlohmann/json.hpp>

#include "common/backend/backend_settings.h"
#include "common/net/network_log.h"
#include "platform/core/preferences.h"
#include "common/settings/theme_state.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/aurora/core/aurora_verdict.h"
#include "weather/aurora/core/ovation_grid_writer.h"
#include "weather/space_weather/space_weather_test_server.h"

namespace orvane::weather {
namespace {

using common::FetchOutcome;
using nlohmann::json;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

// The outcome a failed answer gives the card; none for a value.
template <typename T>
std::optional<FetchOutcome> failureOf(const common::SourceResult<T>& result) {
  // A success gives nullopt, so a case that expects a failure but gets a value fails its
  // comparison, and error() is not touched on a result that has none.
  if (result) return std::nullopt;
  return result.error().outcome();
}

// The OVATION products and the K-index list served from the local server
// under a root of their own.
class AuroraDataTest : public ::testing::Test {
 protected:
  testing::SpaceWeatherTestServer noaa;
};

TEST_F(AuroraDataTest, TheFrameListOfEachHemisphere) {
  // Served newest first, yet n1 with the earlier time is expected at index 0: the frames come back
  // oldest first.
  const json north = json::array({{{"url", "/images/n2.jpg"}, {"time_tag", "2026-12-16T03:10:00Z"}},
                                  {{"url", "/images/n1.jpg"}, {"time_tag", "2026-12-16T03:00:00Z"}}});
  // An address that is already absolute is kept as it is, while the relative ones above get the
  // service root.
  const json south = json::array({{{"url", "https://cdn.test/s.jpg"}, {"time_tag", "2026-12-16T03:00:00Z"}}});
  noaa.route(kAuroraNorthFramesPath, Response{.body = north.dump()});
  noaa.route(kAuroraSouthFramesPath, Response{.body = south.dump()});

  const common::SourceResult<common::Fetched<std::vector<AuroraFrame>>> frames = runTask(fetchAuroraFrames(true));
  ASSERT_TRUE(frames.ok()) << frames.error().outcome();
  ASSERT_EQ(frames->value.size(), 2u);
  EXPECT_EQ(frames->value.at(0).imageUrl, noaa.url("/images/n1.jpg")) << "the service root goes in front";
  EXPECT_FALSE(frames->fromCache);
  EXPECT_TRUE(frames->fetchedAt);
  const auto southern = runTask(fetchAuroraFrames(false));
  ASSERT_TRUE(southern.ok());
  EXPECT_EQ(southern->value.at(0).imageUrl, "https://cdn.test/s.jpg");
  EXPECT_FALSE(common::networkLog().networkLogEntriesFor(std::set<std::string>{"aurora"}).empty())
      << "the requests are logged under the kind \"aurora\"";
}

TEST_F(AuroraDataTest, TheLatestFullGridAtThePlace) {
  // The grid counts longitude from 0 to 359, so -75.3 is 284.7, nearest to column 285, and 45.2 is
  // nearest to row 45. That one cell holds 33, and the rows from 50 up hold 8.
  const json grid = testing::fullOvationGrid([](int lon, int lat) { return lon == 285 && lat == 45 ? 33 : lat >= 50 ? 8 : 0; });
  noaa.route(kAuroraLatestGridPath, Response{.body = grid.dump()});
  const auto reading = runTask(fetchAuroraPointForecast(45.2, -75.3));
  ASSERT_TRUE(reading.ok()) << reading.error().outcome();
  EXPECT_EQ(reading->value.chance, 33);
  // The single cell at 45 sets the edge, not the wider band that begins at 50.
  EXPECT_EQ(reading->value.ovalEdgeLatitude, 45.0);
  EXPECT_EQ(reading->value.observedAt, base::DateTime::utc(2026, 12, 16, 3, 5));
  EXPECT_EQ(noaa.requestCount(kAuroraLatestGridPath), 1u);
}

TEST_F(AuroraDataTest, FailuresOfTheNoaaProducts) {
  struct Case {
    const char* name;
    orvane::testing::LocalHttpServer::Response response;
    FetchOutcome outcome;
  };
  // A 404 has an outcome of its own, while a 403 counts as a server failure. A body that arrives
  // but can't be used is bad data, whether it fails as JSON or lacks the coordinates.
  const Case cases[] = {
      {"404", {.status = 404, .body = "gone"}, FetchOutcome::notFound},
      {"403", {.status = 403, .body = "no"}, FetchOutcome::server},
      {"not JSON", {.body = "<html>"}, FetchOutcome::badData},
      {"a grid without coordinates", {.body = R"({"Observation Time": "2026-12-16T03:05:00Z"})"}, FetchOutcome::badData},
  };
  for (const Case& c : cases) {
    testing::SpaceWeatherTestServer fresh;  // a root of its own: no cached body stands in
    fresh.route(kAuroraLatestGridPath, c.response);
    fresh.route(kAuroraNorthFramesPath, c.response);
    EXPECT_EQ(failureOf(runTask(fetchAuroraPointForecast(60, 10))), c.outcome) << c.name;
    // A missing "coordinates" key concerns the grid alone. The matching fault for the frame list,
    // an object in place of an array, is tested after the loop.
    if (std::string(c.name) != "a grid without coordinates") {
      EXPECT_EQ(failureOf(runTask(fetchAuroraFrames(true))), c.outcome) << c.name;
    }
  }
  testing::SpaceWeatherTestServer frames;
  frames.route(kAuroraNorthFramesPath, Response{.body = R"({"frames": []})"});
  EXPECT_EQ(failureOf(runTask(fetchAuroraFrames(true))), FetchOutcome::badData) << "not a list";
}

TEST_F(AuroraDataTest, AFailedRequestFallsBackOnTheCachedBodyMarkedStale) {
  int calls = 0;
  const json grid = testing::fullOvationGrid([](int, int) { return 20; });
  // Captures calls and grid by reference, so both must outlive the requests; runTask() finishes
  // each fetch while they are in scope. The first request gets the grid and later ones a 503.
  const orvane::testing::LocalHttpServer::Handler firstThenBusy = [&](const orvane::testing::RecordedRequest&) {
    return ++calls == 1 ? Response{.body = grid.dump()} : Response{.status = 503, .body = "busy"};
  };
  noaa.route(kAuroraLatestGridPath, firstThenBusy);
  ASSERT_TRUE(runTask(fetchAuroraPointForecast(60, 10)).ok());
  // Asks for the same product again. The body kept from the first call answers it, so the result
  // is ok() despite the 503, and fromCache is what tells the caller.
  const auto stale = runTask(fetchAuroraPointForecast(60, 10));
  ASSERT_TRUE(stale.ok());
  EXPECT_TRUE(stale->fromCache);
  EXPECT_EQ(stale->value.chance, 20);
}

TEST_F(AuroraDataTest, TheCurrentKp) {
  // The fetch compares with the real current time, so the rows are dated far from it on both
  // sides. Of the two past rows the later one, 3.67, counts, and the 6.0 of 2099 is passed over
  // although it is marked as observed.
  const json list = json::array({{{"time_tag", "2020-01-01 00:00:00"}, {"kp", 2.33}, {"observed", "observed"}},
                                 {{"time_tag", "2020-01-01 03:00:00"}, {"kp", 3.67}, {"observed", "observed"}},
                                 {{"time_tag", "2099-01-01 00:00:00"}, {"kp", 6.0}, {"observed", "observed"}}});
  noaa.route("/products/noaa-planetary-k-index-forecast.json", Response{.body = list.dump()});
  const auto kp = runTask(fetchCurrentKp());
  ASSERT_TRUE(kp.ok());
  EXPECT_DOUBLE_EQ(*kp, 3.67) << "a row after now does not count";

  // An empty list is an answer without a usable row and so counts as bad data, not as a success
  // without a value.
  testing::SpaceWeatherTestServer empty;
  empty.route("/products/noaa-planetary-k-index-forecast.json", Response{.body = "[]"});
  EXPECT_EQ(failureOf(runTask(fetchCurrentKp())), FetchOutcome::badData);
  testing::SpaceWeatherTestServer missing;
  missing.route("/products/noaa-planetary-k-index-forecast.json", Response{.status = 404, .body = ""});
  EXPECT_EQ(failureOf(runTask(fetchCurrentKp())), FetchOutcome::notFound) << "the list's own outcome";
}

// The query parameters of a request, decoded, in their order.
std::vector<std::pair<std::string, std::string>> queryOf(const orvane::testing::RecordedRequest& request) {
  std::vector<std::pair<std::string, std::string>> parameters;
  // The query is split into pairs before the values are decoded, so an encoded "&" or "=" inside
  // the JSON condition doesn't break it apart.
  for (const auto& [name, value] : QUrlQuery(QString::fromStdString(request.query)).queryItems(QUrl::FullyDecoded)) {
    parameters.emplace_back(name.toStdString(), value.toStdString());
  }
  return parameters;
}

// The archive's request and the forms of its replies, from the local server
// standing in for the backend.
class AuroraArchiveRepliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    // Stored with a trailing slash here and without one where tests set the endpoint themselves;
    // both forms must lead to the same path.
    prefs.setString(common::kBackendEndpointKey, backend.url("/parse") + "/");
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
  }
  // Removes the keys so that later tests don't send requests to a server that no longer exists.
  void TearDown() override {
    for (const char* key : {common::kBackendEndpointKey, common::kBackendApplicationIdKey, common::kBackendRestKeyKey}) {
      platform::Preferences::instance().remove(key);
    }
  }
  // Answers the entry queries: `before` for "$lte", `after` for "$gte".
  void serveEntries(json before, json after) {
    // The handler runs after this function has returned, so it holds copies of both lists.
    backend.route("GET", "/parse/classes/Aurora", [before, after](const orvane::testing::RecordedRequest& request) {
      // Relies on the condition being the first query parameter. A range query contains "$gte" as
      // well as "$lte" and would be given the before list, so this handler suits the one-sided
      // snapshot queries.
      const bool atOrBefore = queryOf(request).at(0).second.find("$lte") != std::string::npos;
      return Response{.body = json{{"results", atOrBefore ? before : after}}.dump()};
    });
  }
  orvane::testing::LocalHttpServer backend;
};

TEST_F(AuroraArchiveRepliesTest, TheRangeQueryAndItsStatuses) {
  backend.route("GET", "/parse/classes/Aurora",
                Response{.body = json{{"results", {{{"updatedAt", "2026-12-15T11:00:00.000Z"}, {"south", "https://f.test/s.jpg"}}}}}
                                     .dump()});
  // The false selects the south, which is why the expected keys name the "south" column and the
  // reply carries one.
  const auto frames = runTask(queryAuroraArchiveRange(false, base::DateTime::utc(2026, 12, 15), base::DateTime::utc(2026, 12, 16)));
  ASSERT_TRUE(frames.ok());
  ASSERT_EQ(frames->value.size(), 1u);
  EXPECT_FALSE(frames->fromCache);
  const orvane::testing::RecordedRequest& request = backend.requests().back();
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(request.path, "/parse/classes/Aurora");
  // Compares the decoded parameters with their order and the exact JSON text, so a change in key
  // order or in the time format fails here too. The times are UTC with milliseconds.
  EXPECT_EQ(queryOf(request),
            (Parameters{{"where", R"({"updatedAt":{"$gte":{"__type":"Date","iso":"2026-12-15T00:00:00.000Z"},)"
                                  R"("$lte":{"__type":"Date","iso":"2026-12-16T00:00:00.000Z"}}})"},
                        {"order", "updatedAt"},
                        {"keys", "updatedAt,south"},
                        {"limit", "1000"}}));
  EXPECT_EQ(request.header("X-Parse-Application-Id"), "app-id");

  struct Case {
    int status;
    FetchOutcome outcome;
    const char* note;
  };
  // Each status gets a server of its own and a new endpoint. Besides the outcome, the newest
  // "aurora" entry in the network log must carry the status in its note.
  for (const Case& c : {Case{404, FetchOutcome::notFound, "archive HTTP 404"}, Case{500, FetchOutcome::server, "archive HTTP 500"}}) {
    orvane::testing::LocalHttpServer failing;
    failing.route("GET", "/parse/classes/Aurora", Response{.status = c.status, .body = "{}"});
    platform::Preferences::instance().setString(common::kBackendEndpointKey, failing.url("/parse"));
    EXPECT_EQ(failureOf(runTask(queryAuroraArchiveRange(true, base::DateTime::utc(2026), base::DateTime::utc(2027)))), c.outcome);
    EXPECT_EQ(common::networkLog().networkLogEntriesFor(std::set<std::string>{"aurora"}).back().note, c.note);
  }
  // A reply with the normal status but no JSON in it: the failure comes from reading the body, not
  // from the status.
  orvane::testing::LocalHttpServer garbled;
  garbled.route("GET", "/parse/classes/Aurora", Response{.body = "<html>"});
  platform::Preferences::instance().setString(common::kBackendEndpointKey, garbled.url("/parse"));
  EXPECT_EQ(failureOf(runTask(queryAuroraArchiveRange(true, base::DateTime::utc(2026), base::DateTime::utc(2027)))),
            FetchOutcome::badData);
}

TEST_F(AuroraArchiveRepliesTest, TheSnapshotsGridAsTextOrAsABackendFile) {
  // A coordinate row holds longitude, latitude and chance, so this is 44 at 10 E, 60 N. The
  // fetches below pass latitude first, as 60, 10.
  const json grid = {{"Forecast Time", "2026-12-16T03:50:00Z"}, {"coordinates", {{10, 60, 44}}}};
  backend.route("GET", "/files/grid.json", Response{.body = grid.dump()});
  // Nothing exists at or before the time asked for, 1 December, so the snapshot falls back on the
  // first entry after it. The picture is given as a file object here and as plain text further
  // down; both yield its URL.
  serveEntries(json::array(), json::array({{{"updatedAt", "2026-12-15T11:00:00.000Z"},
                                            {"north", {{"__type", "File"}, {"url", "https://f.test/n.jpg"}}},
                                            {"json", grid.dump()}}}));
  const auto text = runTask(fetchAuroraSnapshot(true, base::DateTime::utc(2026, 12, 1), 60, 10));
  ASSERT_TRUE(text.ok()) << text.error().outcome();
  EXPECT_EQ(text->frame, (AuroraFrame{base::DateTime::utc(2026, 12, 15, 11), "https://f.test/n.jpg"}));
  EXPECT_EQ(text->point.chance, 44);
  // The observation time is the entry's updatedAt, not the "Forecast Time" written inside the
  // grid.
  EXPECT_EQ(text->point.observedAt, base::DateTime::utc(2026, 12, 15, 11));

  backend.route("GET", "/parse/files/app/grid.json", Response{.body = grid.dump()});
  backend.route("GET", "/parse/files/app/missing.json", Response{.status = 403, .body = "no"});
  const std::string fileUrl = backend.url("/parse/files/app/grid.json");
  // This time the grid is a file on the backend, which takes a second request after the entry
  // query.
  serveEntries(json::array({{{"updatedAt", "not a time"},
                             {"north", "https://f.test/n2.jpg"},
                             {"json", {{"__type", "File"}, {"url", fileUrl}}}}}),
               json::array());
  const base::DateTime asked = base::DateTime::utc(2026, 12, 20);
  const auto file = runTask(fetchAuroraSnapshot(true, asked, 60, 10));
  ASSERT_TRUE(file.ok()) << file.error().outcome();
  EXPECT_EQ(file->frame.time, asked) << "an unreadable entry time is the time asked for";
  EXPECT_EQ(file->point.chance, 44);
  // The file request is the last one the backend saw. It goes out without the application id that
  // the class queries carry.
  EXPECT_TRUE(backend.requests().back().header("X-Parse-Application-Id") == std::nullopt) << "a plain GET";
  EXPECT_EQ(common::networkLog().networkLogEntriesFor(std::set<std::string>{"aurora"}).back().note, "archive file HTTP 200");

  // The entry itself is found, but its file answers 403. The outcome is then that of the file
  // request, and the log note names the file.
  serveEntries(json::array({{{"updatedAt", "2026-12-15T11:00:00.000Z"},
                             {"north", "https://f.test/n2.jpg"},
                             {"json", {{"__type", "File"}, {"url", backend.url("/parse/files/app/missing.json")}}}}}),
               json::array());
  EXPECT_EQ(failureOf(runTask(fetchAuroraSnapshot(true, asked, 60, 10))), FetchOutcome::server);
  EXPECT_EQ(common::networkLog().networkLogEntriesFor(std::set<std::string>{"aurora"}).back().note, "archive file HTTP 403");
  serveEntries(json::array({{{"north", "https://f.test/n2.jpg"}, {"json", {{"__type", "File"}, {"url", ""}}}}}), json::array());
  EXPECT_EQ(failureOf(runTask(fetchAuroraSnapshot(true, asked, 60, 10))), FetchOutcome::badData) << "a file without a URL";

  orvane::testing::LocalHttpServer elsewhere;  // not one of the backend's hosts
  elsewhere.route("GET", "/files/grid.json", Response{.body = grid.dump()});
  serveEntries(json::array({{{"north", "https://f.test/n2.jpg"},
                             {"json", {{"__type", "File"}, {"url", elsewhere.url("/files/grid.json")}}}}}),
               json::array());
  // The file there is a valid grid, so the failure comes from its host. The empty request list
  // shows that it was turned down before a request was sent.
  EXPECT_EQ(failureOf(runTask(fetchAuroraSnapshot(true, asked, 60, 10))), FetchOutcome::badData) << "a foreign file host";
  EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(AuroraArchiveRepliesTest, ATimeOutOfTheFirstQueryEndsTheSnapshot) {
  // The archive never answers; a short limit stands in for the 20 s one.
  backend.route("GET", "/parse/classes/Aurora", Response{.body = "{}", .delay = std::chrono::hours(1)});
  setAuroraArchiveTimeoutForTesting(std::chrono::milliseconds(1000));
  // The outcome is stored first so that the limit, which is shared by the process, is back to
  // normal before a check can fail.
  const auto outcome = failureOf(runTask(fetchAuroraSnapshot(true, base::DateTime::utc(2026, 12, 1), 60, 10)));
  setAuroraArchiveTimeoutForTesting(std::nullopt);
  EXPECT_EQ(outcome, FetchOutcome::timeout);
  // A snapshot normally asks for entries at or before the time and, if there are none, for later
  // ones. A timeout must not be taken for an empty reply, or the user would sit through the limit
  // twice.
  EXPECT_EQ(backend.requestCount("/parse/classes/Aurora"), 1u) << "the second query is not tried";
}

TEST(AuroraChance, VerdictTextAndColour) {
  // Returns the key in angle brackets in place of a translation, so the rows check which message
  // is chosen and not its wording.
  const base::MessageLookup messages = [](std::string_view key) { return "<" + std::string(key) + ">"; };
  struct Row {
    int chance;
    const char* text;
    std::optional<std::uint32_t> argb;  // none: the palette's dimText
  };
  // Pins both sides of the outer limits: 9 is unlikely and 10 possible, 59 is likely and 60 high.
  // The change from possible to likely lies somewhere between 10 and 59 and is not pinned here.
  const Row rows[] = {{9, "<aurora_verdict_unlikely>", std::nullopt},
                      {10, "<aurora_verdict_possible>", 0xFF4DB6AC},
                      {59, "<aurora_verdict_likely>", 0xFF66BB6A},
                      {60, "<aurora_verdict_high>", 0xFF00E676}};
  for (const Row& row : rows) {
    EXPECT_EQ(auroraVerdictText(messages, row.chance), row.text);
    // The lowest level has no fixed colour. It is compared with the dimText of the palette in use,
    // so the check holds in whichever theme is active.
    EXPECT_EQ(auroraChanceColour(row.chance).value, row.argb.value_or(common::currentPalette().dimText.value));
  }
}

}  // namespace
}  // namespace orvane::weather
