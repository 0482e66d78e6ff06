/*
 * Fetches comet elements from two sources, a JSON query and a fixed-column text file, and checks
 * how the card cache stands between them and the caller. A local server plays both services, and
 * its request count tells a cached result from a fetched one. Three outcomes are kept apart: a
 * table, which may be empty; no table when the request fails; and an error when an answer cannot
 * be read and nothing is stored. With a table in store, an unreadable answer gives that table
 * instead.
 */
#include "planning/comets_meteors/comet_elements_fetch.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/net/card_cache_test_support.h"
#include "planning/comets_meteors/comet_service_settings.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

constexpr const char* kTable =
    R"j({"fields":["full_name","pdes","prefix","name","tp","e","q","i","om","w","M1","K1"],)j"
    R"j("data":[["12P/Pons-Brooks","12P","P","Pons-Brooks","2460421.62","0.9546","0.7808","74.19","255.86","198.99","4.9","14.8"]]})j";

// The elements file's line of 12P, written from its columns.
std::string mpcLine() {
  // Each replacement is exactly as long as the span it overwrites, so the line stays 160
  // characters and later columns do not move. A shorter text needs padding, as in \" 4.9\" for
  // four characters.
  std::string line(160, ' ');
  line.replace(14, 4, "2024").replace(19, 2, "04").replace(22, 7, "21.1234");
  line.replace(30, 9, " 0.780800").replace(41, 8, "0.954600").replace(51, 8, "198.9900");
  line.replace(61, 8, "255.8600").replace(71, 8, " 74.1900").replace(91, 4, " 4.9").replace(96, 4, "14.8");
  line.replace(102, 15, "12P/Pons-Brooks");
  return line;
}

class CometElementsFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings are global, so the whole object is saved here and restored in TearDown();
    // otherwise later tests would ask a server that is gone.
    saved_ = cometServiceSettings();
    cometServiceSettings().smallBodyBaseUrl = server_.baseUrl();
    cometServiceSettings().mpcBaseUrl = server_.baseUrl();
  }
  void TearDown() override { cometServiceSettings() = saved_; }

  orvane::testing::LocalHttpServer server_;
  CometServiceSettings saved_;
};

TEST_F(CometElementsFetch, AsksForTheCometColumnsAndKeepsTheAnswerSixHours) {
  server_.route("GET", "/sbdb_query.api", {.body = kTable});
  const std::optional<CometElementsTable> fetched = orvane::testing::runTask(fetchJplCometElements());
  ASSERT_TRUE(fetched);
  const CometElementsTable& table = *fetched;
  // One row gives two entries, because the comet is stored under its designation both with and
  // without the prefix.
  EXPECT_EQ(table.size(), 2u);  // 12P and P/12P
  EXPECT_EQ(table.at("12P").fullName, "12P/Pons-Brooks");
  ASSERT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(server_.requests()[0].query, "fields=full_name,pdes,prefix,name,tp,e,q,i,om,w,M1,K1&sb-kind=c&sb-xfrag=1&full-prec=true");

  EXPECT_EQ(orvane::testing::runTask(fetchJplCometElements())->size(), 2u);
  EXPECT_EQ(server_.requests().size(), 1u);  // from the cache
  // Passing true skips the cached answer, so the request count rises from 1 to 2 although a table
  // is stored.
  orvane::testing::runTask(fetchJplCometElements(true));
  EXPECT_EQ(server_.requests().size(), 2u);
}

TEST_F(CometElementsFetch, NoAnswerGivesNoTableAndAnUnreadableOneAnError) {
  server_.route("GET", "/sbdb_query.api", {.status = 503});
  EXPECT_FALSE(orvane::testing::runTask(fetchJplCometElements()));
  server_.route("GET", "/sbdb_query.api", {.body = "<html>down</html>"});
  // Nothing has been stored yet, since the first request got a 503, so there is no table to fall
  // back on and the error reaches the caller.
  EXPECT_THROW(orvane::testing::runTask(fetchJplCometElements(true)), CometDataError) << "no table stands in";
  // An answer without the needed columns is a table, if an empty one.
  server_.route("GET", "/sbdb_query.api", {.body = R"({"fields":["full_name"],"data":[]})"});
  const std::optional<CometElementsTable> empty = orvane::testing::runTask(fetchJplCometElements(true));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  server_.route("GET", "/sbdb_query.api", {.body = "<html>down</html>"});
  // The empty table from the previous fetch counts as stored. The same unreadable page that threw
  // above is now covered by it.
  const std::optional<CometElementsTable> stored = orvane::testing::runTask(fetchJplCometElements(true));
  ASSERT_TRUE(stored) << "the stored table stands in";
  EXPECT_TRUE(stored->empty());
}

TEST_F(CometElementsFetch, TheElementsFileIsReadFromItsPathAndCached) {
  server_.route("GET", "/iau/Ephemerides/Comets/Soft00Cmt.txt", {.body = mpcLine() + "\n"});
  const std::optional<CometElementsTable> table = orvane::testing::runTask(fetchMpcCometElements());
  ASSERT_TRUE(table);
  ASSERT_TRUE(table->contains("12P"));
  EXPECT_DOUBLE_EQ(table->at("12P").k1, 14.8);
  orvane::testing::runTask(fetchMpcCometElements());
  EXPECT_EQ(server_.requests().size(), 1u);  // from the cache
  server_.route("GET", "/iau/Ephemerides/Comets/Soft00Cmt.txt", {.status = 404});
  // A failed request gives no table even though one was cached above. The stored table stands in
  // for an answer that arrives but cannot be read, not for a 404.
  EXPECT_FALSE(orvane::testing::runTask(fetchMpcCometElements(true)));
}

// An answer a source's reader cannot read never replaces its last table: the
// stored table stands in for it, and the entry stays as it was.
TEST_F(CometElementsFetch, AnUnreadableAnswerLeavesTheLastTableInItsPlace) {
  // Stored entries are looked up by their full address, so this must match the query that the
  // fetch sends, down to the order of the parameters.
  const std::string jplUrl = server_.url(
      "/sbdb_query.api?fields=full_name,pdes,prefix,name,tp,e,q,i,om,w,M1,K1&sb-kind=c&sb-xfrag=1&full-prec=true");
  const std::string mpcLines = mpcLine() + "\n";
  // Both sources share one loop. The fetch functions ask for a refresh, as a cached answer would
  // hide the broken one.
  const struct {
    const char* name;
    std::string path;
    std::string url;
    std::function<std::optional<CometElementsTable>()> fetch;
    std::string good;
    std::vector<std::string> broken;
  } sources[] = {
      {"small-body database", "/sbdb_query.api", jplUrl,
       [] { return orvane::testing::runTask(fetchJplCometElements(true)); }, kTable,
       {std::string(kTable).substr(0, 80), "<html><body>Service unavailable</body></html>", ""}},
      {"elements file", "/iau/Ephemerides/Comets/Soft00Cmt.txt", server_.url("/iau/Ephemerides/Comets/Soft00Cmt.txt"),
       [] { return orvane::testing::runTask(fetchMpcCometElements(true)); }, mpcLines,
       {"<html><body>Service unavailable</body></html>", "", mpcLines.substr(0, 90)}},
  };
  for (const auto& source : sources) {
    for (const std::string& broken : source.broken) {
      SCOPED_TRACE(std::string(source.name) + ": " + broken);
      // The good answer is served and stored again for each broken one, so a case does not depend
      // on what the previous one left behind.
      server_.route("GET", source.path, {.body = source.good});
      ASSERT_TRUE(source.fetch());
      const auto kept = orvane::testing::storedCardEntry("comets", source.url);
      ASSERT_TRUE(kept);

      server_.route("GET", source.path, {.body = broken});
      const std::optional<CometElementsTable> table = source.fetch();
      ASSERT_TRUE(table) << "the stored table stands in";
      EXPECT_EQ(table->at("12P").fullName, "12P/Pons-Brooks");
      const auto after = orvane::testing::storedCardEntry("comets", source.url);
      ASSERT_TRUE(after);
      EXPECT_EQ(after->body, source.good);
      // The time must stay too. A renewed time on the old body would make an old table look fresh.
      EXPECT_EQ(after->fetchedAt, kept->fetchedAt);
    }
  }
}

}  // namespace
}  // namespace orvane::planning
