/*
 * Fetches the comet list together with orbital elements from two competing sources, and checks
 * which elements a comet ends up with. One local server plays the three services, and its delays
 * decide the race: the first source to deliver a table wins, within two seconds of the list.
 * Missing elements are tolerated, whereas a missing list is an error unless a stored one can stand
 * in. The two element sources name the same comet differently, which lets the tests see who won.
 */
#include "planning/comets_meteors/comet_list_fetch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/net/card_cache_test_support.h"
#include "planning/comets_meteors/comet_service_settings.h"
#include "platform/core/http_error.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using std::chrono::milliseconds;

constexpr const char* kList =
    R"j({"objects":[{"name":"12P","fullname":"12P/Pons-Brooks","mpc_name":"12P","is_active":true,"current_mag":6.4}]})j";
// The suffix in the name marks the source. The elements are otherwise nearly the same in both, so
// the name is what the tests compare.
constexpr const char* kJplTable =
    R"j({"fields":["full_name","pdes","prefix","name","tp","e","q","i","om","w","M1","K1"],)j"
    R"j("data":[["12P/Pons-Brooks (JPL)","12P","P","Pons-Brooks","2460421.62","0.9546","0.7808","74.19","255.86","198.99","4.9","14.8"]]})j";

// The elements file's line of 12P, written from its columns.
std::string mpcFile() {
  std::string line(160, ' ');
  line.replace(14, 4, "2024").replace(19, 2, "04").replace(22, 7, "21.1234");
  line.replace(30, 9, " 0.780800").replace(41, 8, "0.954600").replace(51, 8, "198.9900");
  line.replace(61, 8, "255.8600").replace(71, 8, " 74.1900").replace(91, 4, " 4.9").replace(96, 4, "14.8");
  // The name fills 21 characters with its suffix, and the span has the same length so that the
  // line stays 160 long.
  line.replace(102, 21, "12P/Pons-Brooks (MPC)");
  return line + "\n";
}

constexpr const char* kMpcPath = "/iau/Ephemerides/Comets/Soft00Cmt.txt";
constexpr const char* kJplPath = "/sbdb_query.api";

class CometListFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = cometServiceSettings();
    // Three base addresses point at one server, so the services are told apart by path alone.
    cometServiceSettings().cobsBaseUrl = server_.baseUrl();
    cometServiceSettings().smallBodyBaseUrl = server_.baseUrl();
    cometServiceSettings().mpcBaseUrl = server_.baseUrl();
    server_.route("GET", "/api/comet_list.api", {.body = kList});
  }
  void TearDown() override { cometServiceSettings() = saved_; }

  // The designation of the elements the one comet carries, or "" without.
  std::string elementsSource() {
    // The refresh flag is set so that a second call within a test sees the newly set routes and
    // not the cached answers.
    const CometListFetch fetch = orvane::testing::runTask(fetchCometList(12, true));
    EXPECT_EQ(fetch.comets.size(), 1u);
    if (fetch.comets.empty() || !fetch.comets[0].elements) return "";
    return fetch.comets[0].elements->fullName;
  }

  orvane::testing::LocalHttpServer server_;
  CometServiceSettings saved_;
};

TEST_F(CometListFetchTest, AsksEachServiceAtItsPath) {
  server_.route("GET", kMpcPath, {.body = mpcFile()});
  // The delay of 300 ms lets the elements file win for certain, while the slower request is still
  // made and counted.
  server_.route("GET", kJplPath, {.body = kJplTable, .delay = milliseconds(300)});
  EXPECT_EQ(elementsSource(), "12P/Pons-Brooks (MPC)");
  std::vector<std::string> paths;
  for (const auto& request : server_.requests()) paths.push_back(request.path);
  // The requests can arrive in varying order, so the paths are sorted before they are compared.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"/api/comet_list.api", kMpcPath, kJplPath}));
}

TEST_F(CometListFetchTest, TheFirstSourceWithATableWins) {
  // The elements file answers nothing at once; the query's table 1.5 s later still serves.
  server_.route("GET", kMpcPath, {.status = 404});
  // At 1500 ms this is still inside the two-second wait. The 404 that came first is no table and
  // so does not end the race.
  server_.route("GET", kJplPath, {.body = kJplTable, .delay = milliseconds(1500)});
  EXPECT_EQ(elementsSource(), "12P/Pons-Brooks (JPL)");
  // An empty table is a table: answering first, it leaves the comet without elements.
  server_.route("GET", kJplPath, {.body = R"({"fields":["full_name"],"data":[]})"});
  // This usable file comes 500 ms after the empty table and is ignored, because the race is
  // already decided.
  server_.route("GET", kMpcPath, {.body = mpcFile(), .delay = milliseconds(500)});
  EXPECT_EQ(elementsSource(), "");
}

TEST_F(CometListFetchTest, SlowOrBrokenSourcesLeaveTheCometsWithoutElements) {
  // Both tables would arrive after 3 s, beyond the two-second limit.
  server_.route("GET", kMpcPath, {.body = mpcFile(), .delay = milliseconds(3000)});
  server_.route("GET", kJplPath, {.body = kJplTable, .delay = milliseconds(3000)});
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(elementsSource(), "");
  // The wait for the elements ends 2 s after the list.
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_GE(waited, milliseconds(2000));
  // The lower bound shows that the fetch did wait for elements; the upper one shows that it gave
  // up before the answers due at 3 s.
  EXPECT_LT(waited, milliseconds(2900));

  server_.route("GET", kMpcPath, {.status = 500});
  server_.route("GET", kJplPath, {.body = "<html>busy</html>"});
  const CometListFetch fetch = orvane::testing::runTask(fetchCometList(12, true));
  ASSERT_EQ(fetch.comets.size(), 1u);
  EXPECT_FALSE(fetch.comets[0].elements);
  // The comet stays in the list without elements and carries 8 and 10 as its brightness values.
  EXPECT_EQ(fetch.comets[0].absoluteMagnitude, 8);
  EXPECT_EQ(fetch.comets[0].slope, 10);
}

TEST_F(CometListFetchTest, AListWithoutBodyFailsWithTheKindOfItsStatus) {
  server_.route("GET", kMpcPath, {.status = 404});
  server_.route("GET", kJplPath, {.status = 404});
  // Gives the kind of the error thrown for a status, or nothing if the fetch succeeds, so a
  // missing error fails the comparison. The return type is spelled out because the two returns
  // differ in type.
  const auto kindOf = [&](int status) -> std::optional<platform::HttpErrorKind> {
    server_.route("GET", "/api/comet_list.api", {.status = status});
    try {
      orvane::testing::runTask(fetchCometList(12, true));
    } catch (const platform::HttpError& error) {
      return error.kind();
    }
    return std::nullopt;
  };
  EXPECT_EQ(kindOf(404), platform::HttpErrorKind::notFound);
  EXPECT_EQ(kindOf(400), platform::HttpErrorKind::server);
  server_.route("GET", "/api/comet_list.api", {.body = R"({"objects":"none"})"});
  // The status is 200 here, but the objects are not a list and no earlier list is stored, so the
  // fetch fails all the same.
  EXPECT_THROW(orvane::testing::runTask(fetchCometList(12, true)), platform::HttpError);
}

// A list that does not read never replaces the stored one: the card gets the
// stored list with its age, and the entry stays as it was.
TEST_F(CometListFetchTest, AnUnreadableListGivesTheStoredListWithItsAge) {
  // With no elements from either source, the lists compared below cannot differ by who won the
  // race.
  server_.route("GET", kMpcPath, {.status = 404});
  server_.route("GET", kJplPath, {.status = 404});
  const std::string url = server_.url("/api/comet_list.api");
  const std::string list = kList;
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"cut short", list.substr(0, list.size() / 2)},
      {"an error page served with 200", "<html><body>Maintenance</body></html>"},
      {"an empty body", ""},
      {"objects of another shape", R"({"objects":"none"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts by storing a readable list, so that the broken answer has an entry to
    // spoil.
    server_.route("GET", "/api/comet_list.api", {.body = list});
    const CometListFetch fresh = orvane::testing::runTask(fetchCometList(12, true));
    // Makes sure that the list came from the server. Otherwise the entry read next would not
    // belong to this round.
    ASSERT_FALSE(fresh.fromCache);
    const auto kept = orvane::testing::storedCardEntry("comets", url);
    ASSERT_TRUE(kept);

    server_.route("GET", "/api/comet_list.api", {.body = c.body});
    const CometListFetch stored = orvane::testing::runTask(fetchCometList(12, true));
    EXPECT_TRUE(stored.fromCache);
    ASSERT_TRUE(stored.fetchedAt);
    // The caller gets the time of the original fetch, so the card can show the list's true age and
    // not that of the failed refresh.
    EXPECT_EQ(stored.fetchedAt->millisecondsSinceEpoch(), kept->fetchedAt.millisecondsSinceEpoch());
    ASSERT_EQ(stored.comets.size(), 1u);
    EXPECT_EQ(stored.comets, fresh.comets);
    const auto after = orvane::testing::storedCardEntry("comets", url);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->body, list);
    // Body and time are both unchanged, so the broken answer neither replaced the entry nor
    // renewed it.
    EXPECT_EQ(after->fetchedAt, kept->fetchedAt);
  }
}

}  // namespace
}  // namespace orvane::planning
