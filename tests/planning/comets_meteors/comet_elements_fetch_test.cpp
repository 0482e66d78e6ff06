#include "planning/comets_meteors/comet_elements_fetch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "planning/comets_meteors/comet_service_settings.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

constexpr const char* kTable =
    R"j({"fields":["full_name","pdes","prefix","name","tp","e","q","i","om","w","M1","K1"],)j"
    R"j("data":[["12P/Pons-Brooks","12P","P","Pons-Brooks","2460421.62","0.9546","0.7808","74.19","255.86","198.99","4.9","14.8"]]})j";

class CometElementsFetch : public ::testing::Test {
 protected:
  void SetUp() override {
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
  EXPECT_EQ(table.size(), 2u);  // 12P and P/12P
  EXPECT_EQ(table.at("12P").fullName, "12P/Pons-Brooks");
  ASSERT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(server_.requests()[0].query, "fields=full_name,pdes,prefix,name,tp,e,q,i,om,w,M1,K1&sb-kind=c&sb-xfrag=1&full-prec=true");

  EXPECT_EQ(orvane::testing::runTask(fetchJplCometElements())->size(), 2u);
  EXPECT_EQ(server_.requests().size(), 1u);  // from the cache
  orvane::testing::runTask(fetchJplCometElements(true));
  EXPECT_EQ(server_.requests().size(), 2u);
}

TEST_F(CometElementsFetch, NoAnswerGivesNoTableAndAnUnreadableOneAnError) {
  server_.route("GET", "/sbdb_query.api", {.status = 503});
  EXPECT_FALSE(orvane::testing::runTask(fetchJplCometElements()));
  // An answer without the needed columns is a table, if an empty one.
  server_.route("GET", "/sbdb_query.api", {.body = R"({"fields":["full_name"],"data":[]})"});
  const std::optional<CometElementsTable> empty = orvane::testing::runTask(fetchJplCometElements(true));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  server_.route("GET", "/sbdb_query.api", {.body = "<html>down</html>"});
  EXPECT_THROW(orvane::testing::runTask(fetchJplCometElements(true)), CometDataError);
}

TEST_F(CometElementsFetch, TheElementsFileIsReadFromItsPathAndCached) {
  std::string line(160, ' ');
  line.replace(14, 4, "2024").replace(19, 2, "04").replace(22, 7, "21.1234");
  line.replace(30, 9, " 0.780800").replace(41, 8, "0.954600").replace(51, 8, "198.9900");
  line.replace(61, 8, "255.8600").replace(71, 8, " 74.1900").replace(91, 4, " 4.9").replace(96, 4, "14.8");
  line.replace(102, 15, "12P/Pons-Brooks");
  server_.route("GET", "/iau/Ephemerides/Comets/Soft00Cmt.txt", {.body = line + "\n"});
  const std::optional<CometElementsTable> table = orvane::testing::runTask(fetchMpcCometElements());
  ASSERT_TRUE(table);
  ASSERT_TRUE(table->contains("12P"));
  EXPECT_DOUBLE_EQ(table->at("12P").k1, 14.8);
  orvane::testing::runTask(fetchMpcCometElements());
  EXPECT_EQ(server_.requests().size(), 1u);  // from the cache
  server_.route("GET", "/iau/Ephemerides/Comets/Soft00Cmt.txt", {.status = 404});
  EXPECT_FALSE(orvane::testing::runTask(fetchMpcCometElements(true)));
}

}  // namespace
}  // namespace orvane::planning
