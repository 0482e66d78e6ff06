#include "planning/comets_meteors/comet_elements_fetch.h"

#include <gtest/gtest.h>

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
    cometServiceSettings().smallBodyQueryUrl = server_.url("/sbdb_query.api");
  }
  void TearDown() override { cometServiceSettings() = saved_; }

  orvane::testing::LocalHttpServer server_;
  CometServiceSettings saved_;
};

TEST_F(CometElementsFetch, AsksForTheCometColumnsAndKeepsTheAnswerSixHours) {
  server_.route("GET", "/sbdb_query.api", {.body = kTable});
  const CometElementsTable table = orvane::testing::runTask(fetchCometElementsTable());
  EXPECT_EQ(table.size(), 2u);  // 12P and P/12P
  EXPECT_EQ(table.at("12P").fullName, "12P/Pons-Brooks");
  ASSERT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(server_.requests()[0].query, "fields=full_name,pdes,prefix,name,tp,e,q,i,om,w,M1,K1&sb-kind=c&full-prec=true");

  EXPECT_EQ(orvane::testing::runTask(fetchCometElementsTable()).size(), 2u);
  EXPECT_EQ(server_.requests().size(), 1u);  // from the cache
  orvane::testing::runTask(fetchCometElementsTable(true));
  EXPECT_EQ(server_.requests().size(), 2u);
}

TEST_F(CometElementsFetch, NoAnswerGivesAnEmptyTableAndAnUnreadableOneAnError) {
  server_.route("GET", "/sbdb_query.api", {.status = 503});
  EXPECT_TRUE(orvane::testing::runTask(fetchCometElementsTable()).empty());
  server_.route("GET", "/sbdb_query.api", {.body = "<html>down</html>"});
  EXPECT_THROW(orvane::testing::runTask(fetchCometElementsTable(true)), CometDataError);
}

}  // namespace
}  // namespace orvane::planning
