/*
 * Runs the satellite catalogue against a local HTTP server and checks what it requests, stores,
 * returns and logs. A typical test routes a reply, runs a fetch to its end, then compares the
 * result with the recorded requests, the stored body and the log lines. The clock, the
 * preferences, the request log and the request slot are shared state, so a step that moves `now`,
 * drops a stored body or resets the log decides what the next fetch does. The last test needs no
 * server and works on the body store directly.
 */
#include "aerospace/satellites/satellite_catalogue.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "aerospace/satellites/catalogue_body_store.h"
#include "aerospace/satellites/core/tle_text.h"
#include "catalogue_test_fixture.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::failureOf;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using testing::CatalogueTest;
using testing::kCssTle;
using testing::kIssTle;

// The reply puts kCssTle first, so 48274 standing before 25544 shows that the listing keeps the
// order of the body and does not sort by number.
TEST_F(CatalogueTest, AGroupIsDownloadedWithTheTwoHeadersStoredAndListedInBodyOrder) {
  serveGp(std::string(kCssTle) + kIssTle);
  const std::vector<SatelliteEntry> entries = runTask(catalogue().fetchCatalogueGroup(catalogueGroupByKey("visual")));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "CSS (TIANHE)");
  EXPECT_EQ(entries[0].catalogueId, 48274);
  EXPECT_EQ(entries[1].catalogueId, 25544);
  EXPECT_EQ(entries[1].source, "visual");
  EXPECT_EQ(entries[1].fetchedAt, now);
  EXPECT_FALSE(entries[1].trainLabel);

  ASSERT_EQ(server.requests().size(), 1u);
  const auto& request = server.requests()[0];
  EXPECT_EQ(request.path, "/NORAD/elements/gp.php");
  EXPECT_EQ(request.query, "GROUP=visual&FORMAT=TLE");
  EXPECT_EQ(request.header("User-Agent"), "OrvaneViviz (satellite pass planning)");
  EXPECT_EQ(request.header("Accept"), "text/plain, text/html, application/json");

  // The store key joins kind and name with an underscore, group_visual, while the log label for
  // the same fetch uses a colon, group:visual.
  const auto stored = readCachedCatalogueBody(platform::Preferences::instance(), "group_visual");
  ASSERT_TRUE(stored);
  // Compared in milliseconds because the time is kept as a whole number of them under the
  // fetched_at_ms key.
  EXPECT_EQ(stored->fetchedAt.millisecondsSinceEpoch(), now.millisecondsSinceEpoch());
  // back() needs a body that is not empty; the check above covers that, since an empty stored text
  // reads as nothing stored.
  EXPECT_NE(stored->body.back(), '\n') << "stored trimmed";
  EXPECT_EQ(platform::Preferences::instance().getInt("celestrak_station_data_v1.group_visual.fetched_at_ms"),
            now.millisecondsSinceEpoch());
  EXPECT_EQ(logLines(), std::vector<std::string>{"group:visual HTTP 200"});
  EXPECT_EQ(catalogueRequestLog().successCount(), 1);
}

// The store holds the CSS set and the server offers the ISS set, so the number of the one entry
// tells which of the two answered.
TEST_F(CatalogueTest, AStoredBodyIsServedForSixHoursAndFetchedAgainAtSix) {
  serveGp(kIssTle);
  auto& store = platform::Preferences::instance();
  struct Case {
    base::Duration age;
    bool requested;
  };
  const std::vector<Case> cases = {
      // Stored to the millisecond: the youngest age that is refetched is 6 h.
      {base::Duration::hours(6) - base::Duration::milliseconds(1), false},
      {base::Duration::hours(-3), false},  // fetched "in the future": fresh
      {base::Duration::hours(6), true},
  };
  for (const Case& c : cases) {
    // The age is turned into a fetch time. With now at 12:00, an age of 6 h gives 06:00 and is
    // fetched again, while -3 h gives 15:00 and is served as stored.
    writeCachedCatalogueBody(store, "group_stations", {kCssTle, now.subtract(c.age)});
    // The server keeps its requests from case to case, so the difference is checked, not the
    // total. The log is reset for the same reason.
    const std::size_t before = server.requests().size();
    catalogueRequestLog().resetForTesting();
    const auto entries = runTask(catalogue().fetchCatalogueGroup(catalogueGroupByKey("stations")));
    ASSERT_EQ(entries.size(), 1u);
    // The age is printed in microseconds so that the two cases a millisecond apart can be told
    // from each other: 21599999000 against 21600000000.
    EXPECT_EQ(server.requests().size() - before, c.requested ? 1u : 0u) << c.age.inMicroseconds();
    EXPECT_EQ(entries[0].catalogueId, c.requested ? 25544 : 48274);
    EXPECT_EQ(logLines(), std::vector<std::string>{c.requested ? "group:stations HTTP 200" : "group:stations cache"});
    // An answer from the store counts as a skipped request, one from the server does not.
    EXPECT_EQ(catalogueRequestLog().skippedCount(), c.requested ? 0 : 1);
  }
}

// The callers use two separate catalogue objects, so the request they share cannot be held by
// either object alone.
TEST_F(CatalogueTest, TwoCallersOfOneKeyShareOneRequest) {
  // The 50 ms delay keeps the first download open while the second caller arrives.
  server.route("GET", "/NORAD/elements/gp.php",
               {.body = kIssTle, .delay = std::chrono::milliseconds(50)});
  const SatelliteCatalogue first = catalogue();
  const SatelliteCatalogue second = catalogue();
  // Both fetches are started before either is run to its end. Finishing the first one earlier
  // would store its body, and the second would then be a cache answer instead of a shared
  // download.
  auto a = first.cachedCatalogueFetch(catalogueGroupUrl("visual"), "group_visual");
  auto b = second.cachedCatalogueFetch(catalogueGroupUrl("visual"), "group_visual");
  const CachedCatalogueBody bodyA = runTask(std::move(a));
  const CachedCatalogueBody bodyB = runTask(std::move(b));
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(bodyA.body, bodyB.body);
  // The in-flight line comes first because the second caller logs when it joins, and the first
  // caller logs only when the reply has arrived.
  EXPECT_EQ(logLines(), (std::vector<std::string>{"group:visual in-flight", "group:visual HTTP 200"}));
  // Once it ended the key is free: a later expired body asks again.
  now = now.add(base::Duration::hours(7));
  // Seven hours is past the six for which a stored body is served, so this call has to reach the
  // server or find a download still registered under the key.
  runTask(first.cachedCatalogueFetch(catalogueGroupUrl("visual"), "group_visual"));
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(CatalogueTest, RequestsForDifferentKeysStartTwoSecondsApartInTheOrderAsked) {
  serveGp(kIssTle);
  // Read before the first call, as the zero from which the expected start times are counted.
  const base::DateTime asked = slotClock.now();
  // All three are started before any is awaited, so they compete for the slot. Awaited one at a
  // time, they would not show that waiting callers keep their order.
  auto a = catalogue().fetchCatalogueGroup(catalogueGroupByKey("weather"));
  auto b = catalogue().fetchCatalogueGroup(catalogueGroupByKey("noaa"));
  auto c = catalogue().fetchCatalogueGroup(catalogueGroupByKey("goes"));
  runTask(std::move(a));
  runTask(std::move(b));
  runTask(std::move(c));
  std::vector<std::string> queries;
  for (const auto& request : server.requests()) queries.push_back(request.query);
  EXPECT_EQ(queries, (std::vector<std::string>{"GROUP=weather&FORMAT=TLE", "GROUP=noaa&FORMAT=TLE",
                                               "GROUP=goes&FORMAT=TLE"}));
  // The first starts at once, the next two wait 2 s each: starts at 0, 2, 4 s.
  EXPECT_EQ(slotClock.sleeps, (std::vector<base::Duration>{base::Duration::seconds(2), base::Duration::seconds(2)}));
  // The waits follow one another. The third caller begins its 2 s when the second has finished,
  // which gives sleeps of 2 and 2 ending at 2 and 4; two waits counted from the same moment would
  // have given sleeps of 2 and 4.
  EXPECT_EQ(slotClock.sleepEnds, (std::vector<base::DateTime>{asked.add(base::Duration::seconds(2)),
                                                              asked.add(base::Duration::seconds(4))}));
  // The third request starts at 4 s and reserves the 2 s after it, so the next free start is at 6
  // s.
  EXPECT_EQ(nextCatalogueRequestAt(), asked.add(base::Duration::seconds(6)));
  // The wait for the slot counts in the elapsed time of the log.
  std::int64_t longest = 0;
  // The maximum is taken so that the check does not depend on which log entry belongs to the
  // caller that waited longest. That caller waited for 4 s of slot time, hence at least 4000 ms.
  for (const auto& entry : catalogueRequestLog().entries()) longest = std::max(longest, entry.elapsedMs);
  EXPECT_GE(longest, 4000);

  // Answers from the store take no slot.
  slotClock.sleeps.clear();
  // The first download of this test stored the weather body and it is still fresh, so the next
  // free start must stay at 6 s.
  runTask(catalogue().fetchCatalogueGroup(catalogueGroupByKey("weather")));
  EXPECT_TRUE(slotClock.sleeps.empty());
  EXPECT_EQ(nextCatalogueRequestAt(), asked.add(base::Duration::seconds(6)));
}

// Four kinds of failure are each run without and with a stored body, eight runs in all. The stored
// body is a day old, so it is too old to be served at once and can only come back as the fallback.
TEST_F(CatalogueTest, FailedDownloadsGiveTheStoredBodyOfAnyAgeOrTheirError) {
  struct Case {
    const char* name;
    LocalHttpServer::Response response;
    bool refused;
    std::string message;
    std::optional<int> status;
    std::string detail;
  };
  // The error text is the trimmed body when a failed reply has one, so "  Service busy \n" becomes
  // "Service busy", and a fixed sentence otherwise. Blanks sent with 200 are an error without a
  // status, because the status itself was a success.
  const std::vector<Case> cases = {
      {"404 without a body", {.status = 404}, false, "CelesTrak returned a non-success status", 404, "HTTP 404"},
      {"503 with a text", {.status = 503, .body = "  Service busy \n"}, false, "Service busy", 503, "HTTP 503"},
      {"200 of blanks", {.body = " \n\t "}, false, "CelesTrak returned an empty body", std::nullopt, "empty"},
      {"refused", {}, true, "Unable to fetch CelesTrak data: ", std::nullopt, "HttpError"},
  };
  for (const Case& c : cases) {
    for (const bool stored : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (stored ? ", stored" : ""));
      auto& store = platform::Preferences::instance();
      // Removing the text is enough to clear the entry, since a stored time without its body does
      // not read.
      store.remove("celestrak_station_data_v1.group_active.body");
      if (stored) writeCachedCatalogueBody(store, "group_active", {kCssTle, now.subtract(base::Duration::days(1))});
      serveGp("", 200);
      server.route("GET", "/NORAD/elements/gp.php", c.response);
      if (c.refused) {
        // Nothing listens on an unused port, so the connection itself fails and no HTTP status
        // exists. The address is read from the preferences, which is why it can be switched here
        // for a single run.
        store.setString(kCelestrakBaseUrlKey, "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
      }
      catalogueRequestLog().resetForTesting();
      auto fetch = catalogue().cachedCatalogueFetch(catalogueGroupUrl("active"), "group_active");
      if (stored) {
        const CachedCatalogueBody body = runTask(std::move(fetch));
        EXPECT_EQ(body.body, kCssTle);
        // The fallback keeps its old fetch time, so a caller can see that the data is a day old
        // and was not renewed by the failed attempt.
        EXPECT_EQ(body.fetchedAt, now.subtract(base::Duration::days(1)));
        // The stored body is left as it was.
        EXPECT_EQ(readCachedCatalogueBody(store, "group_active")->body, kCssTle);
      } else {
        const auto error = failureOf<CatalogueFetchError>(std::move(fetch));
        ASSERT_TRUE(error);
        // Only the beginning is compared, because the refused connection appends its own error
        // text after "Unable to fetch CelesTrak data: ".
        EXPECT_EQ(std::string(error->what()).substr(0, c.message.size()), c.message);
        EXPECT_EQ(error->statusCode(), c.status);
      }
      // A failed download leaves one entry that is not ok, even when the caller received a stored
      // body and saw no error.
      ASSERT_EQ(catalogueRequestLog().entries().size(), 1u);
      EXPECT_EQ(catalogueRequestLog().entries()[0].detail, c.detail);
      EXPECT_FALSE(catalogueRequestLog().entries()[0].ok);
      // Puts the local server back, or the run after a refused one would also go to the dead port.
      store.setString(kCelestrakBaseUrlKey, server.baseUrl());
    }
  }
}

// The reply needs 3000 ms and the limit is 200 ms, so the limit always ends first. No body is
// written under group_geo here, so the timeout reaches the caller as an error.
TEST_F(CatalogueTest, NoAnswerWithinTheTimeLimitTimesOut) {
  server.route("GET", "/NORAD/elements/gp.php", {.body = kIssTle, .delay = std::chrono::milliseconds(3000)});
  const auto error = failureOf<CatalogueFetchError>(
      catalogue(std::chrono::milliseconds(200)).cachedCatalogueFetch(catalogueGroupUrl("geo"), "group_geo"));
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "Timed out contacting CelesTrak");
  EXPECT_EQ(logLines(), std::vector<std::string>{"group:geo timeout"});
}

// A notice sent with 200 instead of element sets is not stored: the last sets
// that read stay and are listed; with none stored the listing fails.
TEST_F(CatalogueTest, ABodyThatDoesNotReadIsNotStoredAndTheLastOneThatReadIsListed) {
  auto& store = platform::Preferences::instance();
  for (const char* body : {"ISS\n1 25544U 98067A   24122.50000000\n",
                           "GP data has not updated since your last successful download"}) {
    for (const bool stored : {false, true}) {
      SCOPED_TRACE(std::string(body) + (stored ? ", stored" : ""));
      store.remove("celestrak_station_data_v1.group_amateur.body");
      // Two days is beyond the six hours, so the server is asked in both passes and its unreadable
      // reply is really received.
      const base::DateTime storedAt = now.subtract(base::Duration::days(2));
      if (stored) writeCachedCatalogueBody(store, "group_amateur", {kIssTle, storedAt});
      serveGp(body);
      catalogueRequestLog().resetForTesting();
      auto listing = catalogue().fetchCatalogueGroup(catalogueGroupByKey("amateur"));
      if (stored) {
        const std::vector<SatelliteEntry> entries = runTask(std::move(listing));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].catalogueId, 25544);
        EXPECT_EQ(entries[0].fetchedAt, storedAt);
        EXPECT_EQ(readCachedCatalogueBody(store, "group_amateur")->body, kIssTle) << "the stored sets are kept";
      } else {
        // The parse error is held in the task and comes out when the task is run, so creating the
        // listing outside this check is fine.
        EXPECT_THROW(runTask(std::move(listing)), TleFormatError) << "the listing says why the body does not read";
        EXPECT_FALSE(readCachedCatalogueBody(store, "group_amateur"));
      }
      // The label is the same with and without a stored body: the log describes the reply and not
      // what the caller was given in its place.
      EXPECT_EQ(logLines(), std::vector<std::string>{"group:amateur unreadable"});
    }
  }
}

// A station needs an element set and OMM records. Both replies are unusable here, and each falls
// back to its own stored body.
TEST_F(CatalogueTest, AStationSetThatDoesNotReadLeavesTheStoredOne) {
  auto& store = platform::Preferences::instance();
  const base::DateTime storedAt = now.subtract(base::Duration::days(1));
  writeCachedCatalogueBody(store, "tle_iss", {kIssTle, storedAt});
  // The nested braces make an array holding one object with two members, the least this test needs
  // for a record of station 25544.
  const std::string omm =
      nlohmann::json::array({{{"NORAD_CAT_ID", 25544}, {"EPOCH", "2024-05-01T12:00:00"}}}).dump();
  writeCachedCatalogueBody(store, "omm_iss", {omm, storedAt});
  server.route("GET", "/NORAD/elements/gp.php", {.body = "<html>Service notice</html>"});
  // An empty array is valid JSON, so this reply is turned down for its content and not for its
  // syntax.
  server.route("GET", "/NORAD/elements/supplemental/sup-gp.php", {.body = "[]"});
  const StationElementSet set = runTask(catalogue().fetchStationElementSet(SpaceStation::iss));
  EXPECT_EQ(set.tle.name, "ISS (ZARYA)");
  EXPECT_EQ(set.tleFetchedAt, storedAt);
  EXPECT_EQ(readCachedCatalogueBody(store, "tle_iss")->body, kIssTle);
  EXPECT_EQ(readCachedCatalogueBody(store, "omm_iss")->body, omm) << "no OMM record of the station: not stored";
}

TEST_F(CatalogueTest, GroupKeysChooseTheirQuery) {
  serveSupplemental(kIssTle);
  serveGp(kIssTle);
  // The prefix is cut off and picks the parameter: sup-starlink asks for FILE=starlink and
  // int-2024-005 for INTDES=2024-005. The three keys differ, so no call is answered from the body
  // of another.
  for (const char* key : {"sup-starlink", "int-2024-005", "odd&key=1"}) {
    runTask(catalogue().fetchCatalogueGroup(catalogueGroupByKey(key)));
  }
  ASSERT_EQ(server.requests().size(), 3u);
  EXPECT_EQ(server.requests()[0].path, "/NORAD/elements/supplemental/sup-gp.php");
  EXPECT_EQ(server.requests()[0].query, "FILE=starlink&FORMAT=TLE");
  EXPECT_EQ(server.requests()[1].query, "INTDES=2024-005&FORMAT=TLE");
  // A key that is not in the list is fetched as a group of that name, kept
  // as one query value.
  EXPECT_EQ(server.requests()[2].path, "/NORAD/elements/gp.php");
  // Without the escapes the ampersand would end the GROUP value, and key=1 would be sent as a
  // parameter of its own.
  EXPECT_EQ(server.requests()[2].query, "GROUP=odd%26key%3D1&FORMAT=TLE");
}

TEST_F(CatalogueTest, StoredCustomSetsAreReadOneByOne) {
  // A null pointer leaves the member out of the object altogether, which is how the incomplete
  // items below are made.
  const auto item = [](const char* name, const char* line1, const char* line2) {
    nlohmann::json object = nlohmann::json::object();
    if (name) object["name"] = name;
    if (line1) object["line1"] = line1;
    if (line2) object["line2"] = line2;
    return object.dump();
  };
  const std::string l1 = "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990";
  const std::string l2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671";
  platform::Preferences::instance().setStringList(
      kCustomSatelliteTlesKey, {item("My ISS", l1.c_str(), l2.c_str()), item(nullptr, l1.c_str(), l2.c_str()),
                                item("No line 1", nullptr, l2.c_str()), "not json", "[1,2]",
                                item("Swapped", l2.c_str(), l1.c_str())});
  const std::vector<CustomTle> custom = runTask(catalogue().loadCustomTles());
  ASSERT_EQ(custom.size(), 2u);
  EXPECT_EQ(custom[0].tle.name, "My ISS");
  // A set without a name is kept under the literal text "null".
  EXPECT_EQ(custom[1].tle.name, "null");
  EXPECT_EQ(custom[0].tle.line2, l2);

  const auto entries = runTask(catalogue().fetchCatalogueGroup(catalogueGroupByKey("custom")));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].source, "custom");
  EXPECT_EQ(entries[0].catalogueId, 25544);
  // Custom sets come from the preferences and have no download time, so their entries carry the
  // current time.
  EXPECT_EQ(entries[0].fetchedAt, now);
  EXPECT_TRUE(server.requests().empty());

  platform::Preferences::instance().remove(kCustomSatelliteTlesKey);
  EXPECT_TRUE(runTask(catalogue().loadCustomTles()).empty());
}

TEST_F(CatalogueTest, StationElementSetsNeedTheirOmmRecords) {
  // Both stations use the same path, so the handler has to choose by query. CATNR is the first
  // parameter, which makes a test of the beginning sufficient.
  server.route("GET", "/NORAD/elements/gp.php", [](const orvane::testing::RecordedRequest& request) {
    return LocalHttpServer::Response{.body = request.query.starts_with("CATNR=25544") ? kIssTle : kCssTle};
  });
  server.route("GET", "/NORAD/elements/supplemental/sup-gp.php", [](const orvane::testing::RecordedRequest& request) {
    const bool iss = request.query.starts_with("CATNR=25544");
    return LocalHttpServer::Response{
        .body = nlohmann::json::array({{{"NORAD_CAT_ID", iss ? 25544 : 48274}, {"EPOCH", "2024-05-01T12:00:00"}}})
                    .dump()};
  });
  const auto sets = runTask(catalogue().fetchStationEphemerides());
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets.at(SpaceStation::iss).tle.name, "ISS (ZARYA)");
  EXPECT_EQ(sets.at(SpaceStation::css).tle.name, "CSS (TIANHE)");
  EXPECT_EQ(sets.at(SpaceStation::css).ommFetchedAt, now);
  std::vector<std::string> queries;
  for (const auto& request : server.requests()) queries.push_back(request.query);
  // The stations are fetched one after the other, each with its element set before its OMM
  // records.
  EXPECT_EQ(queries, (std::vector<std::string>{"CATNR=25544&FORMAT=TLE", "CATNR=25544&FORMAT=JSON",
                                               "CATNR=48274&FORMAT=TLE", "CATNR=48274&FORMAT=JSON"}));
  EXPECT_EQ(logLines(),
            (std::vector<std::string>{"tle_iss HTTP 200", "omm_iss HTTP 200", "tle_css HTTP 200", "omm_css HTTP 200"}));

  // OMM records of another satellite only, and none stored: the station fails.
  now = now.add(base::Duration::hours(7));
  // With the stored records gone there is nothing to fall back on. The element set is still served
  // properly, so the failure can only come from the OMM part.
  platform::Preferences::instance().remove("celestrak_station_data_v1.omm_iss.body");
  server.route("GET", "/NORAD/elements/supplemental/sup-gp.php",
               {.body = R"([{"NORAD_CAT_ID": 20580, "EPOCH": "2024-05-01T12:00:00"}])"});
  try {
    runTask(catalogue().fetchStationElementSet(SpaceStation::iss));
    // Reached only when nothing was thrown. The exception is caught by hand because its text is
    // checked as well as its type.
    ADD_FAILURE() << "expected a format error";
  } catch (const TleFormatError& error) {
    EXPECT_STREQ(error.what(), "No CelesTrak OMM records found for ISS");
  }
}

// Set B, at 121.5, has the last epoch before 122.5. Set A is older, and C lies 2.5 days ahead
// although it is the newest in the file.
TEST_F(CatalogueTest, TheSupplementalEntryIsTheSetValidNow) {
  using testing::elementSet;
  // Epochs 2024 day 120, 121.5 and 125: now is 2024-05-01 12:00, day 122.5.
  const std::string file = elementSet("ISS (A)", 25544, "24120.00000000") + elementSet("ISS (B)", 25544, "24121.50000000") +
                           elementSet("ISS (C)", 25544, "24125.00000000");
  serveSupplemental(file);
  const SatelliteEntry entry = runTask(catalogue().fetchStationSupplementalEntry(SpaceStation::iss));
  // The entry carries the short station name, while the element set inside it keeps the name from
  // the file.
  EXPECT_EQ(entry.name, "ISS");
  EXPECT_EQ(entry.catalogueId, 25544);
  EXPECT_EQ(entry.source, "stations");
  EXPECT_EQ(entry.tle.name, "ISS (B)");
  EXPECT_EQ(server.requests().at(0).query, "FILE=iss&FORMAT=TLE");
  // The list shares the same stored body.
  EXPECT_EQ(runTask(catalogue().fetchStationSupplementalTles(SpaceStation::iss)).size(), 3u);
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(logLines(), (std::vector<std::string>{"sup_tle_iss HTTP 200", "sup_tle_iss cache"}));
}

TEST_F(CatalogueTest, StateVectorsComeFromEachStationsOwnSource) {
  const std::string oem =
      "CCSDS_OEM_VERS = 2.0\nSTART_TIME = 2024-05-01T12:00:00.000\nSTOP_TIME = 2024-05-01T12:08:00.000\n"
      "2024-05-01T12:00:00.000 1000.0 2000.0 6000.0 -7.0 1.0 0.5\n"
      "2024-05-01T12:04:00.000 -500.0 2500.0 6100.0 -7.1 0.9 0.4\n";
  server.route("GET", "/iss-coords/current/ISS_OEM/ISS.OEM_J2K_EPH.txt", {.body = oem});
  const OemEphemeris ephemeris = runTask(catalogue().fetchStationOem(SpaceStation::iss));
  EXPECT_EQ(ephemeris.vectors->size(), 2u);
  EXPECT_EQ(logLines(), std::vector<std::string>{"raw_oem_iss HTTP 200"});

  // The Chinese station's page carries the same lines inside HTML.
  server.route("GET", "/news/202107/t20210722_48418.html",
               {.body = "<html><body><p>2024-05-01T20:00:00.000+08:00&nbsp;1000.0 2000.0 6000.0 &minus;7.0 1.0 0.5</p>"
                        "<p>2024-05-01T20:04:00.000+08:00 &#160;-500.0 2500.0 6100.0 -7.1 0.9 0.4</p></body></html>"});
  const OemEphemeris css = runTask(catalogue().fetchStationOem(SpaceStation::css));
  ASSERT_EQ(css.vectors->size(), 2u);
  // The page gives 20:00 with an offset of +08:00, which is 12:00 UTC.
  EXPECT_EQ(css.startTime, base::DateTime::utc(2024, 5, 1, 12));
  // The sign is written as &minus; in the page, so a velocity of -7.0 shows that the entity was
  // turned into a minus before the number was read.
  EXPECT_EQ(css.vectors->front().vx, -7.0);

  now = now.add(base::Duration::hours(7));
  // The body is both expired and removed, so the blank reply cannot be hidden by the vectors
  // fetched above.
  platform::Preferences::instance().remove("celestrak_station_data_v1.raw_oem_css.body");
  server.route("GET", "/news/202107/t20210722_48418.html", {.status = 200, .body = "  "});
  const auto error = failureOf<CatalogueFetchError>(catalogue().fetchStationOem(SpaceStation::css));
  ASSERT_TRUE(error);
  // The message names the source that was asked, CMS here and CelesTrak for the element sets.
  EXPECT_STREQ(error->what(), "CMS returned an empty body");
}

}  // namespace
}  // namespace orvane::aerospace

namespace orvane::aerospace {
namespace {

// Each refusal starts from an entry with just one part wrong, so the cause is clear. The body is
// therefore written again before the time is removed.
TEST(CatalogueBodyStoreTest, AStoredBodyNeedsItsTextAndTime) {
  auto& store = platform::Preferences::instance();
  const std::string body = "celestrak_station_data_v1.tle_iss.body";
  const std::string time = "celestrak_station_data_v1.tle_iss.fetched_at_ms";
  store.setString(body, "ISS");
  // The time is stored as a number with a fraction: .6 of a millisecond rounds up, from ...800000
  // to ...800001, where cutting it off would leave ...800000.
  store.setDouble(time, 1714564800000.6);
  const auto read = readCachedCatalogueBody(store, "tle_iss");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->fetchedAt.millisecondsSinceEpoch(), 1714564800001) << "to the nearest millisecond";
  EXPECT_TRUE(read->fetchedAt.isUtc());
  store.setString(body, "");
  EXPECT_FALSE(readCachedCatalogueBody(store, "tle_iss")) << "an empty body";
  store.setString(body, "ISS");
  store.remove(time);
  EXPECT_FALSE(readCachedCatalogueBody(store, "tle_iss")) << "no time";
  store.setString(time, "yesterday");
  EXPECT_FALSE(readCachedCatalogueBody(store, "tle_iss")) << "a time that is not a number";
}

}  // namespace
}  // namespace orvane::aerospace
