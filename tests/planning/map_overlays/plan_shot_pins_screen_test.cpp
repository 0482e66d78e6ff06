// The plan-shot pins as the raster home map draws them: a lone shot, two
// shots sharing a pin with a count, and the selected shot's filled card.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <nlohmann/json.hpp>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/overlays/raster_home_map_fixture.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_items.h"
#include "planning/map_overlays/plan_shot_map_layer.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::planning {
namespace {

// Runs the layer over a map that is really drawn, so marker state and painted pixels can both be
// checked.
class PlanShotPinsScreenTest : public map::testing_support::RasterHomeMapTest {
 protected:
  // The layer is dropped before the state it was built on, and the base fixture tears down last.
  void TearDown() override {
    layer.reset();
    map::resetHomeSelectionForTesting();
    user_data::userDataSyncService().closeStoreForTesting();
    RasterHomeMapTest::TearDown();
  }
  // Uses the sid as the title, so a pin in a snapshot can be traced to its shot. The priority is
  // written even when it is 0.
  void saveShot(const std::string& sid, double days, common::GeoPoint camera, int priority = 0) {
    const std::int64_t now = base::DateTime::now().millisecondsSinceEpoch();
    const nlohmann::json plan = {{"parentSid", "folder"},
                                 {"title", sid},
                                 {"priority", priority},
                                 {"ephemeris", {{"currentTime", now + static_cast<std::int64_t>(days * 86'400'000)}}},
                                 {"tools", {{"lat1", camera.latitude}, {"lng1", camera.longitude}}}};
    orvane::testing::runTask(user_data::userDataSyncService().savePlanRecord(plan.dump(), sid));
  }
  // Counts by id prefix, since the map's items may hold other markers too.
  std::size_t pins() const {
    std::size_t count = 0;
    for (const auto& [id, marker] : map::homeMapItems().markers()) {
      if (id.starts_with("plan_shot:")) ++count;
    }
    return count;
  }
  std::unique_ptr<PlanShotMapLayerState> layer;
};

// Four shots make three pins: pair_a and pair_b lie 0.0002 degrees apart each way, under 30 m, and
// share one. Each change is awaited twice, first in the marker state and then in the pixels.
TEST_F(PlanShotPinsScreenTest, PinsOnTheMap) {
  map::HomeMapState& view = showMap();
  common::LocalizationScope::provide(&view, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  saveShot("alone", 0.5, {46.02, 7.49});
  saveShot("pair_a", 3, {46.00, 7.55}, 2);
  saveShot("pair_b", 4, {46.0002, 7.5502});
  saveShot("old", -40, {45.99, 7.50});
  // The map without any pins, taken before the layer exists, is what the first repaint is compared
  // with.
  QImage shown = view.grab().toImage();
  map::HomeMapController& controller = map::HomeMapController::instance();
  layer = std::make_unique<PlanShotMapLayerState>(controller.items(), controller.camera(), controller, &view);
  map::homeMapLayerFlags().plansScope.setValue(map::HomeMapPlansScope::all);
  map::homeMapLayerFlags().plans.setValue(true);
  ASSERT_TRUE(QTest::qWaitFor([this] { return pins() == 3; }, 10000));
  // The map repaints with the new markers.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.grab().toImage() != shown; }, 10000));
  snapshot("plan_shot_pins");
  // The comparison picture is renewed before selecting, or the pins already drawn would pass for
  // the change.
  shown = view.grab().toImage();
  map::selectedPlanShotSid().setValue(std::string("old"));
  // "old" has its pin to itself, so its marker id survives the selection and at() finds it.
  ASSERT_TRUE(QTest::qWaitFor(
      [] { return map::homeMapItems().markers().at("plan_shot:old").drawingOrder == 13; },
      10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.grab().toImage() != shown; }, 10000));
  snapshot("plan_shot_pins_selected");
}

}  // namespace
}  // namespace orvane::planning
