/*
 * Checks how a backend row becomes a peak with a display name, and how the box query is built and
 * its reply read. The row test passes its locale in directly, while the query tests run
 * fetchPeaksInBox against a local server and set the locale through a shared notifier. A row
 * without a place is merely left out, but a reply of the wrong shape or with a failed status gives
 * no peaks at all.
 */
#include "common/markers/backend_peak_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/backend/backend_test_support.h"
#include "common/l10n/chosen_locale.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using Json = nlohmann::json;
using orvane::testing::runTask;

// The display name is sought in the locale's entry, then in English, then in the local name.
TEST(BackendPeakRowTest, ReadsAPeakAndNamesItForTheLocale) {
  const Json row = {{"objectId", "p1"},
                    {"name", "Matterhorn"},
                    {"localName", "Cervino"},
                    {"localizedNames", {{"de", "Matterhorn"}, {"fr", "Mont Cervin"}, {"zh_Hant", "馬特洪峰"},
                                        {"zh", "马特洪峰"}, {"en", "The Matterhorn"}}},
                    {"location", {{"__type", "GeoPoint"}, {"latitude", 45.9763}, {"longitude", 7.6586}}},
                    {"elevationMeters", 4478},
                    {"viewScore", 0.9}};
  // A localized name equal to the plain name does not count as a translation, so German moves on
  // to the English entry. For Chinese either the script Hant or the region TW selects zh_Hant,
  // while Hans with CN reads zh.
  struct Case {
    LocaleParts locale;
    const char* displayName;
  } cases[] = {
      {{"fr", std::nullopt, std::nullopt}, "Mont Cervin"},
      {{"de", std::nullopt, std::nullopt}, "The Matterhorn"},  // the German name is the name itself
      {{"zh", "Hans", "CN"}, "马特洪峰"},
      {{"zh", std::nullopt, "TW"}, "馬特洪峰"},
      {{"zh", "Hant", std::nullopt}, "馬特洪峰"},
  };
  for (const Case& c : cases) {
    const auto peak = readBackendPeakRow(row, c.locale);
    ASSERT_TRUE(peak.has_value());
    EXPECT_EQ(peak->displayName, c.displayName) << c.locale.language;
  }
  // Italian has no entry among the localized names, which brings the fallback order into play.
  const auto peak = readBackendPeakRow(row, {"it", std::nullopt, std::nullopt});
  EXPECT_EQ(peak->objectId, "p1");
  EXPECT_EQ(peak->name, "Matterhorn");
  EXPECT_EQ(peak->latitude, 45.9763);
  EXPECT_EQ(peak->longitude, 7.6586);
  EXPECT_EQ(peak->elevation, 4478);
  EXPECT_EQ(peak->viewScore, 0.9);
  EXPECT_EQ(peak->displayName, "The Matterhorn") << "English comes before the local name";

  // Only an id and a place are required. A missing name reads as empty text and missing numbers as
  // 0, and a location without its __type is accepted.
  const Json plain = {{"objectId", "p2"}, {"localName", "Cervino"},
                      {"location", {{"latitude", 45.9}, {"longitude", 7.6}}}};
  const auto unnamed = readBackendPeakRow(plain, {"it", std::nullopt, std::nullopt});
  EXPECT_EQ(unnamed->name, "");
  EXPECT_EQ(unnamed->displayName, "Cervino");
  EXPECT_EQ(unnamed->elevation, 0);
  EXPECT_EQ(unnamed->viewScore, 0);

  // A numeric id, a missing location and a latitude given as text each reject the row; coordinates
  // are not converted from text here.
  for (const Json& bad : {Json{{"objectId", 7}, {"location", {{"latitude", 1}, {"longitude", 2}}}},
                          Json{{"objectId", "x"}}, Json{{"objectId", "x"}, {"location", {{"latitude", "1"}, {"longitude", 2}}}}}) {
    EXPECT_EQ(readBackendPeakRow(bad, {"en", std::nullopt, std::nullopt}), std::nullopt) << bad.dump();
  }
}

class BackendPeakQueryTest : public testing_support::BackendFixture {
 protected:
  void TearDown() override {
    // The notifier outlives the fixture, so a French locale left in it would change the names in
    // later tests.
    chosenLocaleNotifier().setValue(std::nullopt);
    BackendFixture::TearDown();
  }
};

TEST_F(BackendPeakQueryTest, AsksForTheNamedSubjectPeaksOfTheBoxBestFirst) {
  // The second row has no location and is dropped without costing the first one.
  server.route("GET", "/parse/classes/Peak",
               {.body = R"({"results":[{"objectId":"a","name":"Eiger","localizedNames":{"fr":"L'Eiger"},
                              "location":{"latitude":46.577,"longitude":8.005},"elevationMeters":3967},
                             {"objectId":"b","name":"no place"}]})"});
  // Set before the query runs, since the display name in the result depends on it.
  chosenLocaleNotifier().setValue(LocaleParts{"fr", std::nullopt, std::nullopt});
  // The order is south, west, north, east. It reaches the query as the southwest corner followed
  // by the northeast corner.
  const GeoBox box{46.5, 7.9, 46.7, 8.1};
  const std::vector<BackendPeak> peaks = runTask(fetchPeaksInBox(300, box));

  ASSERT_EQ(peaks.size(), 1u);
  EXPECT_EQ(peaks[0].objectId, "a");
  EXPECT_EQ(peaks[0].displayName, "L'Eiger");
  const auto& request = server.requests().at(0);
  const Json where = Json::parse(queryItem(request, "where"));
  // Comparing parsed JSON ignores key order and spacing, but the order of the conditions inside
  // $and still counts. The $ne condition also lets through rows that have no usableAsSubject
  // field.
  EXPECT_EQ(where, Json::parse(R"({"$and":[
      {"location":{"$within":{"$box":[{"__type":"GeoPoint","latitude":46.5,"longitude":7.9},
                                      {"__type":"GeoPoint","latitude":46.7,"longitude":8.1}]}}},
      {"name":{"$exists":true}},{"usableAsSubject":{"$ne":false}},
      {"status":{"$in":["pending","approved","needs_review"]}}]})"));
  EXPECT_EQ(queryItem(request, "keys"), "objectId,name,localName,localizedNames,location,elevationMeters,viewScore");
  // A leading minus sorts descending, so the elevation only orders peaks with equal view scores.
  EXPECT_EQ(queryItem(request, "order"), "-viewScore,-elevationMeters");
  EXPECT_EQ(queryItem(request, "limit"), "300");
  expectBackendHeaders();
}

TEST_F(BackendPeakQueryTest, FailuresGiveNoPeaks) {
  // The first body is readable, so its status alone must reject it. In the last one a single entry
  // that is not an object discards the good peak beside it.
  const std::vector<orvane::testing::LocalHttpServer::Response> replies = {
      {.status = 500, .body = R"({"results":[{"objectId":"a","location":{"latitude":1,"longitude":2}}]})"},
      {.body = "not json"},
      {.body = R"({"results":{"a":1}})"},
      {.body = R"({"results":[{"objectId":"a","location":{"latitude":1,"longitude":2}},3]})"},
  };
  for (const auto& reply : replies) {
    server.route("GET", "/parse/classes/Peak", reply);
    // A new capture for each reply keeps an earlier log line from satisfying the check.
    orvane::testing::LogCapture logs;
    // Failures do not throw. The caller sees the same empty list as for a box without peaks, and
    // the log line tells the two apart.
    EXPECT_TRUE(runTask(fetchPeaksInBox(10, {0, 0, 1, 1})).empty()) << reply.body;
    EXPECT_TRUE(logs.contains("[markers] peak query")) << reply.body;
  }
}

}  // namespace
}  // namespace orvane::common
