/*
 * Stores a plan record and then opens it in two ways, through an incoming link and through a home
 * search hit, and expects both to end in the same active plan notifier. The fixture empties the
 * process-wide ports, lets the registration functions fill them, and puts the earlier contents
 * back afterwards. Both tests depend on the record that SetUp saves under the sid portsplan001.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <nlohmann/json.hpp>

#include "home/search/search_registration.h"
#include "home/search/sheet/ports.h"
#include "map/overlays/controller/deep_link_apply.h"
#include "map/map_services_registration.h"
#include "map/overlays/controller/ports.h"
#include "platform/core/async.h"
#include "user_data/plans/plans_registration.h"
#include "support/task_runner.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/ports.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Plan links and plans picked in the home search, with the ports as start-up
// fills them.
class PlanLinkPortsTest : public ::testing::Test {
 protected:
  // The ports are emptied before the three register calls, so a port a test finds filled was
  // filled by them and not by an earlier test.
  void SetUp() override {
    links = map::deepLinkServicesPort.exchange(std::nullopt);
    plans = map::deepLinkPlansPort.exchange(std::nullopt);
    search = home::homeSearchSheetPort.exchange(std::nullopt);
    opening = user_data::planOpeningPort.exchange(std::nullopt);
    pins = user_data::planPinsPort.exchange(std::nullopt);
    tides = user_data::planTidesPort.exchange(std::nullopt);
    user_data::registerPlans();
    map::registerMapDataServices();
    home::registerSearch();
    map::resetDeepLinksForTesting();
    runTask(user_data::userDataSyncService().savePlanRecord(json{{"title", "Harbour"}}.dump(), "portsplan001"));
    // No plan may be active at the start. Otherwise the wait in the search test could end at once
    // on a plan left from before.
    runTask(user_data::clearActivePlan(user_data::currentPlanGeneration()));
  }
  void TearDown() override {
    runTask(user_data::userDataSyncService().deletePlanRecord("portsplan001"));
    runTask(user_data::clearActivePlan(user_data::currentPlanGeneration()));
    map::deepLinkServicesPort.exchange(links);
    map::deepLinkPlansPort.exchange(plans);
    home::homeSearchSheetPort.exchange(search);
    user_data::planOpeningPort.exchange(opening);
    user_data::planPinsPort.exchange(pins);
    user_data::planTidesPort.exchange(tides);
  }
  // A port that was empty is held here as nullopt, and handing that back in TearDown leaves it
  // empty again.
  std::optional<map::DeepLinkServicesPort> links;
  std::optional<map::DeepLinkPlansPort> plans;
  std::optional<home::HomeSearchSheetPort> search;
  std::optional<user_data::PlanOpeningPort> opening;
  std::optional<user_data::PlanPinsPort> pins;
  std::optional<user_data::PlanTidesPort> tides;
};

TEST_F(PlanLinkPortsTest, APlanLinkOpensItsPlan) {
  // runTask waits for the whole link to be applied, so the notifier can be read directly
  // afterwards.
  runTask(map::applyIncomingLink("orvane://plan?sid=portsplan001"));
  ASSERT_TRUE(user_data::activePlanNotifier().value());
  EXPECT_EQ(user_data::activePlanNotifier().value()->sid, "portsplan001");
  EXPECT_EQ(user_data::activePlanNotifier().value()->title, "Harbour");
}

TEST_F(PlanLinkPortsTest, APlanPickedInTheSearchOpensIt) {
  const auto& open = home::homeSearchSheetPort.get().openMarker;
  ASSERT_TRUE(open);
  user_data::MarkerSearchHit hit;
  hit.id = "portsplan001";
  hit.source = user_data::HomeMapMarkerSearchSource::plan;
  hit.name = "Harbour";
  QWidget home;
  open(&home, hit);
  // The callback gives back nothing to wait for, so the loop runs until a plan becomes active.
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return user_data::activePlanNotifier().value().has_value(); }));
  EXPECT_EQ(user_data::activePlanNotifier().value()->sid, "portsplan001");
}

}  // namespace
}  // namespace orvane::root
