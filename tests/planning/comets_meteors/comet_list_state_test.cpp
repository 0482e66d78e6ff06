/*
 * Runs the comet list loaders against a local HTTP server and checks what they leave in a shared
 * CometListState: the list, the busy flags, the age of a cached copy and the issue log. The
 * fixture points the service addresses at that server, so a test picks an outcome by setting the
 * list route and then running a load or a refresh to its end. The order of these steps matters,
 * because a list stored by one successful load changes what a later failure gives. The last test
 * uses no fixture and moves the shared online flag through a replaced offline check.
 */
#include "planning/comets_meteors/comet_list_state.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/net/back_online_signal.h"
#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "planning/comets_meteors/comet_service_settings.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

// The observation service's comet list with one comet bright now and one
// peaking in a hundred days, and the small-body table with the first one.
std::string cometList() {
  // The peak is counted from the present day, so it lies ahead whenever the test runs. Only the
  // first ten characters of the ISO text, the date without the time, go into the answer.
  const base::DateTime peak = base::DateTime::now().toUtc() + base::Duration::days(100);
  return std::string(R"j({"objects":[)j"
                     R"j({"name":"12P","fullname":"12P/Pons-Brooks","mpc_name":"12P","is_active":true,"current_mag":6.4},)j"
                     R"j({"name":"C/2025 K1","fullname":"C/2025 K1 (ATLAS)","is_active":true,"peak_mag":"9.5",)j"
                     R"j("peak_mag_date":")j") +
         peak.toIso8601String().substr(0, 10) + R"j("}]})j";
}
// Each row is matched to the names in "fields" by position, so a column added to one needs its
// partner at the same place in the other. The second comet of the list has no row here.
constexpr const char* kTable =
    R"j({"fields":["full_name","pdes","prefix","name","tp","e","q","i","om","w","M1","K1"],)j"
    R"j("data":[["12P/Pons-Brooks","12P","P","Pons-Brooks","2460421.62","0.9546","0.7808","74.19","255.86","198.99","4.9","14.8"]]})j";

class CometListLoading : public ::testing::Test {
 protected:
  // The settings are one shared object, so they are copied before the addresses are changed. The
  // list route is left to each test, while the small-body table is the same for all.
  void SetUp() override {
    saved_ = cometServiceSettings();
    cometServiceSettings().cobsBaseUrl = server_.baseUrl();
    cometServiceSettings().smallBodyBaseUrl = server_.baseUrl();
    cometServiceSettings().mpcBaseUrl = server_.baseUrl();
    server_.route("GET", "/sbdb_query.api", {.body = kTable});
    // This text lookup returns the key itself, so the tests can compare issue messages with keys
    // instead of translated wording.
    state_ = std::make_shared<CometListState>([](std::string_view key) { return std::string(key); });
  }
  // Without this, later tests in the same process would keep the address of a server that ends
  // with the fixture.
  void TearDown() override { cometServiceSettings() = saved_; }

  orvane::testing::LocalHttpServer server_;
  CometServiceSettings saved_;
  std::shared_ptr<CometListState> state_;
};

TEST_F(CometListLoading, ALoadedListIsAppliedWithItsElements) {
  server_.route("GET", "/api/comet_list.api", {.body = cometList()});
  orvane::testing::runTask(loadCometList(state_));
  ASSERT_TRUE(state_->comets);
  ASSERT_EQ(state_->comets->size(), 2u);
  EXPECT_TRUE((*state_->comets)[0].elements);
  EXPECT_FALSE(state_->loading);
  EXPECT_FALSE(state_->cachedAt);
  EXPECT_TRUE(state_->issues.issueLogEntries().empty());
}

TEST_F(CometListLoading, AFailureKeepsTheListAndLogsItsKind) {
  // Before any list is stored, each failure says its kind.
  const struct {
    orvane::testing::LocalHttpServer::Response answer;
    const char* message;
  } failures[] = {
      {{.status = 404}, "sun_err_not_found"},
      {{.body = R"j({"count":3})j"}, "sun_err_server"},
      {{.body = "<html>"}, "sun_err_bad_data"},
  };
  // Valid JSON without an "objects" list counts as a server error, while text that is no JSON at
  // all counts as bad data.
  for (const auto& failure : failures) {
    server_.route("GET", "/api/comet_list.api", failure.answer);
    orvane::testing::runTask(refreshCometList(state_));
    EXPECT_FALSE(state_->refreshing);
    EXPECT_EQ(state_->issues.issueLogEntries().back().message, failure.message);
  }

  server_.route("GET", "/api/comet_list.api", {.body = cometList()});
  orvane::testing::runTask(loadCometList(state_));
  server_.route("GET", "/api/comet_list.api", {.status = 404});
  orvane::testing::runTask(refreshCometList(state_));
  // A 404 leaves the list as it was and sets no age. The log holds one entry, so those of the loop
  // above were cleared on the way.
  EXPECT_EQ(state_->comets->size(), 2u);
  EXPECT_FALSE(state_->refreshing);
  EXPECT_FALSE(state_->cachedAt);
  ASSERT_EQ(state_->issues.issueLogEntries().size(), 1u);
  EXPECT_EQ(state_->issues.issueLogEntries()[0].message, "sun_err_not_found");

  // Once a list is stored, an answer that does not read gives the stored list
  // with its age instead, as a failed request does.
  server_.route("GET", "/api/comet_list.api", {.body = "<html>"});
  orvane::testing::runTask(refreshCometList(state_));
  EXPECT_EQ(state_->comets->size(), 2u);
  EXPECT_TRUE(state_->cachedAt);
  ASSERT_EQ(state_->issues.issueLogEntries().size(), 1u);
  EXPECT_EQ(state_->issues.issueLogEntries()[0].message, "sun_err_offline");
}

TEST_F(CometListLoading, AStaleCopyFromTheCacheIsShownWithAnOfflineWarning) {
  server_.route("GET", "/api/comet_list.api", {.body = cometList()});
  orvane::testing::runTask(loadCometList(state_));
  // Unlike the 404 in the test above, a 503 makes the refresh fall back to the stored list, which
  // sets cachedAt.
  server_.route("GET", "/api/comet_list.api", {.status = 503});
  orvane::testing::runTask(refreshCometList(state_));
  EXPECT_TRUE(state_->cachedAt);
  ASSERT_EQ(state_->issues.issueLogEntries().size(), 1u);
  EXPECT_EQ(state_->issues.issueLogEntries()[0].message, "sun_err_offline");
  // A fresh list clears it again.
  server_.route("GET", "/api/comet_list.api", {.body = cometList()});
  orvane::testing::runTask(refreshCometList(state_));
  EXPECT_FALSE(state_->cachedAt);
  EXPECT_TRUE(state_->issues.issueLogEntries().empty());
}

TEST_F(CometListLoading, TheSameLimitDoesNotReloadAndAClosedCardDropsItsResult) {
  server_.route("GET", "/api/comet_list.api", {.body = cometList()});
  orvane::testing::runTask(loadCometList(state_));
  const std::size_t before = server_.requests().size();
  // No request may go out here, so 12 has to be the limit that a fresh state already has.
  changeCometMagnitudeLimit(state_, 12);
  EXPECT_EQ(server_.requests().size(), before);
  EXPECT_FALSE(state_->loading);

  changeCometMagnitudeLimit(state_, 8);
  // The reload runs in the background with the flag already set on return, so the test turns the
  // event loop until the flag falls.
  EXPECT_TRUE(state_->loading);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state_->loading; }, 10000));
  EXPECT_EQ(state_->comets->size(), 1u);  // only 12P at 6.4 is brighter than 8

  // A QCoro task starts at once, so the load is already under way when reset() drops the last
  // owner. It holds only a weak pointer and must finish without a state to write to.
  std::weak_ptr<CometListState> weak = state_;
  QCoro::Task<> load = loadCometList(weak, true);
  state_.reset();
  orvane::testing::runTask(std::move(load));
  EXPECT_TRUE(weak.expired());
}

TEST(BackOnlineSignal, GrowsOncePerReturnOfTheNetwork) {
  bool offline = false;
  // The check reads a local variable by reference, so the previous one has to be put back before
  // this test returns.
  const auto previous = common::setDeviceOfflineTest([&] { return offline; });
  common::refreshOnlineFlag();
  // The starting value is read after a refresh, since that refresh may itself count as a return of
  // the network.
  const int start = common::backOnlineSignal().value();
  offline = true;
  common::refreshOnlineFlag();
  EXPECT_EQ(common::backOnlineSignal().value(), start);
  offline = false;
  common::refreshOnlineFlag();
  // The second refresh finds no change from offline to online, so the two together add 1, not 2.
  common::refreshOnlineFlag();
  EXPECT_EQ(common::backOnlineSignal().value(), start + 1);
  common::setDeviceOfflineTest(previous);
  // Brings the shared flag back in line with the restored check.
  common::refreshOnlineFlag();
}

}  // namespace
}  // namespace orvane::planning
