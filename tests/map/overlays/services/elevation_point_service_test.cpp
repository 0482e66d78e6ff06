/*
 * Runs the online elevation services against a local HTTP server and checks what they send, what
 * they return and what they count as usage. The fixture's access object supplies switches, keys,
 * usage counting and hosts, and a service built from it turns a list of points into heights or a
 * typed error. A manual clock replaces real waiting for the spaced requests. The last tests go one
 * level up, where a service's answer becomes a single reading with source and label.
 */
#include "map/overlays/services/elevation_point_service.h"

#include <gtest/gtest.h>

#include <QUrlQuery>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using common::ElevationSource;
using common::GeoPoint;
using common::SourceErrorKind;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

const std::vector<GeoPoint> kTwoPoints{{45.5, 6.25}, {45.75, 6.5}};

// The kind of the error of a failed answer; an answer fails the check.
SourceErrorKind failureOf(const ElevationPointService::Answer& answer) {
  // The streamed text is evaluated only when the check fails, which is when there is an answer
  // whose size can be read.
  EXPECT_FALSE(answer.ok()) << "an answer of " << answer->size() << " values";
  // For an unexpected answer the unknown kind is returned, which none of the callers expect, so
  // their comparison fails too.
  return answer ? SourceErrorKind::unknown : answer.error().kind;
}

std::string queryValue(const std::string& query, const char* name) {
  // Undoes the percent encoding, so the result can be compared with the plain text that was meant
  // to be sent.
  return QUrlQuery(QString::fromStdString(query)).queryItemValue(name, QUrl::FullyDecoded).toStdString();
}

// A slot whose clock only moves when a caller waits, recording each start.
struct ManualSlot {
  std::chrono::microseconds now{0};
  // The two functions hold a pointer to this struct, so it must stay where it was built. Starts
  // are to be 1.1 seconds apart.
  RequestSlot slot{std::chrono::microseconds(1'100'000), [this] { return now; },
                   [this](std::chrono::microseconds wait) -> QCoro::Task<> {
                     // Moves the clock by the requested time and finishes at once, so no test
                     // really sleeps.
                     now += wait;
                     co_return;
                   }};
};

class ElevationPointServices : public ::testing::Test {
 protected:
  // The functions read the fixture's maps when they are called, so a test sets switches and keys
  // through those maps. An id without an entry reads as switched off, or as an empty key. The four
  // hosts are the same server, so the services differ here by path.
  ElevationServiceAccess access() {
    return {.loadProviderCredentials = [this]() -> QCoro::Task<> {
              ++credentialLoads;
              co_return;
            },
            .providerEnabled = [this](std::string_view id) { return enabled[std::string(id)]; },
            .providerKey = [this](std::string_view id) { return keys[std::string(id)]; },
            .recordProviderUsage = [this](std::string_view id, int count) { usage[std::string(id)] += count; },
            .googleHost = server.baseUrl(),
            .gpxzHost = server.baseUrl(),
            .openTopoDataHost = server.baseUrl(),
            .ignHost = server.baseUrl()};
  }
  // Tests call this again for the same path to replace the earlier reply.
  void answer(const std::string& path, int status, std::string body) {
    server.route("GET", path, LocalHttpServer::Response{.status = status, .body = std::move(body)});
  }

  LocalHttpServer server;
  ManualSlot slot;
  std::map<std::string, bool> enabled{{"google_elevation", true}};
  // The ampersand and plus sign would split or change a query that was not escaped.
  std::map<std::string, std::string> keys{{"google_elevation", "key&part+1"}};
  std::map<std::string, int> usage;
  int credentialLoads = 0;
};

TEST_F(ElevationPointServices, GoogleAsksOnlyWhenSwitchedOnWithAKey) {
  struct Case {
    bool on;
    std::string key;
    const char* why;
  };
  // Each case breaks one condition and leaves the other met, so the error text has to name the
  // right one.
  for (const Case& c : {Case{false, "abc", "switched off"}, Case{true, "", "no key"}}) {
    enabled["google_elevation"] = c.on;
    keys["google_elevation"] = c.key;
    GoogleElevationService google(access());
    const auto answer = runTask(google.elevations(kTwoPoints));
    EXPECT_EQ(failureOf(answer), SourceErrorKind::notConfigured);
    EXPECT_EQ(answer.error().text(), std::string("Google elevation: ") + c.why);
  }
  EXPECT_TRUE(server.requests().empty());
  // The credentials are loaded once for each request for heights, even when it ends in a refusal.
  EXPECT_EQ(credentialLoads, 2);
}

TEST_F(ElevationPointServices, GoogleAnswersPerPointAndCountsTheUse) {
  // The second result has no height, so the second point gets an empty value while the answer as a
  // whole succeeds.
  answer("/maps/api/elevation/json", 200, R"({"status":"OK","results":[{"elevation":12.5},{}]})");
  GoogleElevationService google(access());
  EXPECT_EQ(runTask(google.elevations(kTwoPoints)).value(), (PointElevations{12.5, std::nullopt}));
  ASSERT_EQ(server.requests().size(), 1u);
  const auto& request = server.requests().front();
  EXPECT_EQ(queryValue(request.query, "locations"), "45.5000000,6.2500000|45.7500000,6.5000000");
  // The key travels whole, whatever characters it holds.
  EXPECT_EQ(queryValue(request.query, "key"), "key&part+1");
  // Use is counted per request: two points in one request count as one.
  EXPECT_EQ(usage["google_elevation"], 1);
}

TEST_F(ElevationPointServices, FailedAnswersAreEmptyAndNotCounted) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    SourceErrorKind kind;
  };
  // The server error carries a body that would read well, so only its status can make it fail. The
  // exceeded limit arrives with status 200 and is found in the body.
  for (const Case& c :
       {Case{"over the limit", 200, R"({"status":"OVER_QUERY_LIMIT"})", SourceErrorKind::badReply},
        Case{"server error", 500, R"({"status":"OK","results":[{"elevation":1}]})", SourceErrorKind::httpStatus},
        Case{"not JSON", 200, "<html></html>", SourceErrorKind::badReply}}) {
    SCOPED_TRACE(c.name);
    answer("/maps/api/elevation/json", c.status, c.body);
    GoogleElevationService google(access());
    const auto failed = runTask(google.elevations(kTwoPoints));
    EXPECT_EQ(failureOf(failed), c.kind);
    EXPECT_EQ(failed.error().source, "Google elevation");
  }
  // A refused connection too.
  ElevationServiceAccess refused = access();
  // Nothing listens on this port, so the failure comes from the connection and not from a reply.
  refused.googleHost = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort());
  GoogleElevationService google(refused);
  EXPECT_EQ(failureOf(runTask(google.elevations(kTwoPoints))), SourceErrorKind::unreachable);
  // Neither the three failed replies nor the refused connection adds to the usage.
  EXPECT_EQ(usage["google_elevation"], 0);
}

TEST_F(ElevationPointServices, AnEmptyListOrNoHostAsksNobody) {
  GoogleElevationService google(access());
  OpenTopoDataService topo("eudem25m", access(), &slot.slot);
  IgnAltimetryService ign(access());
  // No points is a success with no heights, unlike a missing host below, which is an error.
  EXPECT_TRUE(runTask(google.elevations({}))->empty());
  EXPECT_TRUE(runTask(topo.elevations({}))->empty());
  EXPECT_TRUE(runTask(ign.elevations({}))->empty());
  // Nor does a service without a host.
  ElevationServiceAccess hostless = access();
  hostless.googleHost = hostless.openTopoDataHost = hostless.ignHost = "";
  GoogleElevationService noGoogle(hostless);
  OpenTopoDataService noTopo("eudem25m", hostless, &slot.slot);
  IgnAltimetryService noIgn(hostless);
  EXPECT_EQ(failureOf(runTask(noGoogle.elevations(kTwoPoints))), SourceErrorKind::notConfigured);
  EXPECT_EQ(failureOf(runTask(noTopo.elevations(kTwoPoints))), SourceErrorKind::notConfigured);
  EXPECT_EQ(failureOf(runTask(noIgn.elevations(kTwoPoints))), SourceErrorKind::notConfigured);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(ElevationPointServices, OpenTopoDataTakesTheCoveringDatasetsForSrtm) {
  std::string covering;
  // Builds the expected path from the datasets that cover the first point, joined by commas in
  // table order, so the test follows the table when it changes.
  for (const auto& dataset : common::openTopoDatasetsAt(kTwoPoints.front())) {
    covering += (covering.empty() ? "" : ",") + std::string(dataset.id);
  }
  // With no covering dataset the path would be just "/v1/" and the rest would prove nothing.
  ASSERT_FALSE(covering.empty());
  answer("/v1/" + covering, 200, R"({"status":"OK","results":[{"elevation":800.25},{"elevation":900}]})");
  OpenTopoDataService topo("srtm90m", access(), &slot.slot);
  EXPECT_EQ(runTask(topo.elevations(kTwoPoints)).value(), (PointElevations{800.25, 900.0}));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(queryValue(server.requests().front().query, "locations"), "45.5000000,6.2500000|45.7500000,6.5000000");
  // No key of its own: none is sent.
  EXPECT_FALSE(QUrlQuery(QString::fromStdString(server.requests().front().query)).hasQueryItem("key"));
  // This source has neither a switch nor a key in the fixture, and is still asked and counted.
  EXPECT_EQ(usage["opentopodata"], 1);

  // Without a dataset nothing is asked.
  OpenTopoDataService none("", access(), &slot.slot);
  EXPECT_EQ(failureOf(runTask(none.elevations(kTwoPoints))), SourceErrorKind::notConfigured);
  // Still the one request from above.
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(ElevationPointServices, OpenTopoDataWithAKeyAndABadStatus) {
  keys["opentopodata"] = "topo-key";
  // The body is a valid answer, so the 429 alone makes this fail. The status is kept in the error
  // and the request is not counted.
  answer("/v1/eudem25m", 429, R"({"status":"OK","results":[{"elevation":1}]})");
  OpenTopoDataService topo("eudem25m", access(), &slot.slot);
  const auto limited = runTask(topo.elevations(kTwoPoints));
  EXPECT_EQ(failureOf(limited), SourceErrorKind::httpStatus);
  EXPECT_EQ(limited.error().status, 429);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(queryValue(server.requests().front().query, "key"), "topo-key");
  EXPECT_EQ(usage["opentopodata"], 0);
}

TEST_F(ElevationPointServices, RequestStartsAreSpacedInCallOrder) {
  std::vector<std::chrono::microseconds> starts;
  // The coroutine reads its captures from this lambda object, so the object has to outlive the
  // tasks made from it.
  auto take = [&]() -> QCoro::Task<> {
    co_await slot.slot.acquire();
    starts.push_back(slot.now);
  };
  // QCoro tasks start when they are called, so the three ask for the slot in this order, before
  // any is run to its end.
  auto a = take();
  auto b = take();
  auto c = take();
  runTask(std::move(a));
  runTask(std::move(b));
  runTask(std::move(c));
  // The first starts without waiting and the others follow at 1.1 and 2.2 seconds on the manual
  // clock.
  EXPECT_EQ(starts, (std::vector<std::chrono::microseconds>{std::chrono::microseconds(0),
                                                            std::chrono::microseconds(1'100'000),
                                                            std::chrono::microseconds(2'200'000)}));
  // Once the spacing has passed, the next one starts at once.
  slot.now += std::chrono::seconds(5);
  // The clock now reads 7.2 seconds, past the 3.3 at which the next start was due, so no wait may
  // move it.
  const auto before = slot.now;
  runTask(take());
  EXPECT_EQ(starts.back(), before);
}

TEST_F(ElevationPointServices, IgnAsksWithItsFixedQueryAndDropsVoidValues) {
  answer("/altimetrie/1.0/calcul/alti/rest/elevation.json", 200,
         R"({"elevations":[{"lat":45.5,"lon":6.25,"z":1502.3},{"lat":45.75,"lon":6.5,"z":-99999}]})");
  IgnAltimetryService ign(access());
  EXPECT_EQ(runTask(ign.elevations(kTwoPoints)).value(), (PointElevations{1502.3, std::nullopt}));
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string query = server.requests().front().query;
  // Latitudes and longitudes travel as two separate lists, split by the same character that the
  // delimiter parameter names.
  const std::map<std::string, std::string> expected{
      {"lat", "45.5000000|45.7500000"}, {"lon", "6.2500000|6.5000000"}, {"resource", "ign_rge_alti_wld"},
      {"delimiter", "|"},          {"indent", "false"},              {"measures", "false"},
      {"zonly", "false"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(queryValue(query, name.c_str()), value) << name;
  EXPECT_EQ(usage["ign"], 1);

  answer("/altimetrie/1.0/calcul/alti/rest/elevation.json", 200, R"({"elevations":[{"z":1}]})");
  // One height for two points cannot be matched up, so the reply is refused and the usage stays at
  // 1.
  EXPECT_EQ(failureOf(runTask(ign.elevations(kTwoPoints))), SourceErrorKind::badReply);
  EXPECT_EQ(usage["ign"], 1);
}

class ThrowingService : public ElevationPointService {
 public:
  QCoro::Task<Answer> elevations(std::vector<GeoPoint>) override {
    throw std::runtime_error("broken");
    // Never reached, but it makes this function a coroutine, so the exception travels inside the
    // task and does not leave the call directly.
    co_return PointElevations{};
  }
};

// Gives the same stored answer whatever points are asked for, so a test can choose a success, an
// empty list or an error.
class FixedService : public ElevationPointService {
 public:
  explicit FixedService(Answer answer) : answer_(std::move(answer)) {}
  QCoro::Task<Answer> elevations(std::vector<GeoPoint>) override { co_return answer_; }

 private:
  Answer answer_;
};

TEST_F(ElevationPointServices, AReadingTakesTheFirstAnswerOrNone) {
  // Holds two heights although one point is asked for, which shows that the first is taken.
  FixedService answered(PointElevations{321.5, 12.0});
  FixedService empty(PointElevations{});
  FixedService failing(common::sourceErrorOfStatus("IGN altimetry", 503));
  ThrowingService broken;
  const auto reading = runTask(elevationReadingFor(kTwoPoints[0], ElevationSource::opentopodata, answered, "EU-DEM"));
  EXPECT_EQ(reading.height, 321.5);
  EXPECT_EQ(reading.source, ElevationSource::opentopodata);
  EXPECT_EQ(reading.label, "EU-DEM");
  EXPECT_EQ(runTask(elevationReadingFor(kTwoPoints[0], ElevationSource::ign, empty)).height, std::nullopt);
  // The reading carries no error, so the log is where the reason for the missing height can be
  // seen.
  orvane::testing::LogCapture logs;
  EXPECT_EQ(runTask(elevationReadingFor(kTwoPoints[0], ElevationSource::ign, failing)).height, std::nullopt);
  EXPECT_TRUE(logs.contains("IGN altimetry: answered 503")) << "the reason is logged";
  // An exception from the service ends as a reading without a height that still names its source,
  // and does not reach the caller.
  const auto failed = runTask(elevationReadingFor(kTwoPoints[0], ElevationSource::googleElevation, broken));
  EXPECT_EQ(failed.height, std::nullopt);
  EXPECT_EQ(failed.source, ElevationSource::googleElevation);
}

TEST_F(ElevationPointServices, GpxzAsksItsGoogleCompatibleEndpointWithTheUsersKey) {
  keys["gpxz"] = "gp#key";
  // The first round has a key but is switched off, the second is switched on without a key;
  // neither may send a request.
  for (const bool on : {false, true}) {
    enabled["gpxz"] = on;
    keys["gpxz"] = on ? "" : "gp#key";
    GpxzElevationService gpxz(access());
    EXPECT_EQ(failureOf(runTask(gpxz.elevations(kTwoPoints))), SourceErrorKind::notConfigured);
  }
  EXPECT_TRUE(server.requests().empty());
  keys["gpxz"] = "gp#key";
  answer("/v1/elevation/gmaps-compat/json", 200, R"({"status":"OK","results":[{"elevation":401.25},{"elevation":3}]})");
  GpxzElevationService gpxz(access());
  EXPECT_EQ(runTask(gpxz.elevations(kTwoPoints)).value(), (PointElevations{401.25, 3.0}));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(queryValue(server.requests().front().query, "locations"), "45.5000000,6.2500000|45.7500000,6.5000000");
  EXPECT_EQ(queryValue(server.requests().front().query, "key"), "gp#key");
  EXPECT_EQ(usage["gpxz"], 1);
  answer("/v1/elevation/gmaps-compat/json", 200, R"({"status":"INVALID_REQUEST","error_message":"bad key"})");
  const auto refused = runTask(gpxz.elevations(kTwoPoints));
  // The reply came with status 200, but its own status field is not "OK", so it is a bad reply and
  // the usage stays at 1.
  EXPECT_EQ(failureOf(refused), SourceErrorKind::badReply);
  EXPECT_EQ(refused.error().source, "GPXZ elevation");
  EXPECT_EQ(usage["gpxz"], 1);
}

TEST_F(ElevationPointServices, EachOnlineSourceReadsFromItsOwnService) {
  enabled["gpxz"] = true;
  keys["gpxz"] = "gp";
  // Each path answers with a different height, so a source sent to the wrong service would show up
  // as a wrong number.
  answer("/maps/api/elevation/json", 200, R"({"status":"OK","results":[{"elevation":1.5}]})");
  answer("/v1/elevation/gmaps-compat/json", 200, R"({"status":"OK","results":[{"elevation":2.5}]})");
  answer("/v1/eudem25m", 200, R"({"status":"OK","results":[{"elevation":3.5}]})");
  answer("/altimetrie/1.0/calcul/alti/rest/elevation.json", 200, R"({"elevations":[{"z":4.5}]})");
  const struct {
    ElevationSource source;
    const char* kind;
    double height;
  } rows[] = {{ElevationSource::googleElevation, "", 1.5},
              {ElevationSource::gpxz, "", 2.5},
              {ElevationSource::opentopodata, "eudem25m", 3.5},
              {ElevationSource::ign, "", 4.5}};
  for (const auto& row : rows) {
    // The kind matters for OpenTopoData, where it becomes the last part of the path; the other
    // rows leave it empty.
    const auto reading = runTask(requestServiceElevation(kTwoPoints[0], row.source, row.kind, "label", access()));
    EXPECT_EQ(reading.source, row.source);
    EXPECT_EQ(reading.height, row.height) << common::elevationSourceId(row.source);
    EXPECT_EQ(reading.label, "label");
  }
  EXPECT_EQ(server.requests().size(), 4u);
  // This source has no online service here, so the reading comes back without a height and the
  // request count stays at 4.
  const auto local =
      runTask(requestServiceElevation(kTwoPoints[0], ElevationSource::srtm90, "", std::nullopt, access()));
  EXPECT_EQ(local.height, std::nullopt);
  EXPECT_EQ(server.requests().size(), 4u);
}

}  // namespace
}  // namespace orvane::map
