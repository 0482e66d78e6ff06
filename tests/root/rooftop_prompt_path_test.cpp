// The started application's rooftop question: the camera pin placed from the
// rail at the map centre on a standable building marker asks whether to stand
// on its roof, and Apply puts the camera's ground at the roof.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <set>
#include <string>

#include "common/widgets/view_test_support.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "map/overlays/markers/user_marker_layer.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "map/surface/ui/rooftop_dialog.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/app_root.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start.h"
#include "support/task_runner.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

class RooftopPromptPathTest : public orvane::testing::StartedAppTest {
 protected:
  void SetUp() override {
    orvane::testing::StartedAppTest::SetUp();
    root = view.findChild<AppRoot*>();
    ASSERT_NE(root, nullptr);
    view.resize(480, 900);
    view.show();
  }
  void TearDown() override {
    map::placeHomeMapPin(common::HomeMapPinKind::camera, std::nullopt);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::StartedAppTest::TearDown();
  }
  void settle() {
    for (int i = 0; i < 5; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  home::HomePage* homePage() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(root->navigator().currentRoute()->page());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }
  void look(const char* name) { EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/" + name + ".png")); }

  AppRoot* root = nullptr;
};

TEST_F(RooftopPromptPathTest, TheCameraPinOnABuildingAsksToStandOnItsRoof) {
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  const common::GeoPoint centre{46.5385, 7.9790};
  map::homeMapCamera().moveCamera({.target = centre, .zoom = 17, .animate = false});
  settle();
  const auto target = map::homeMapCamera().currentCameraTarget();
  ASSERT_TRUE(target);
  const std::string sid = orvane::testing::runTask(user_data::saveNewMarker(
      user_data::userDataSyncService(),
      nlohmann::json{{"title", "Town hall"}, {"icon", 312}, {"height", 18}, {"width", 40}, {"bottomHeight", 566},
                     {"fromSeaLevel", true}, {"lat", target->latitude}, {"lng", target->longitude}}));
  map::UserMarkerLayer::instance().attach({});
  ASSERT_TRUE(QTest::qWaitFor([] { return !map::UserMarkerLayer::instance().entries().empty(); }, 20000));

  // The rail's camera pin action places the pin at the map centre.
  map::togglePinAtMapCenter(page, common::HomeMapPinKind::camera);
  map::RooftopDialog* dialog = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    settle();
    dialog = view.findChild<map::RooftopDialog*>("rooftop_dialog");
    return dialog != nullptr && dialog->isVisible();
  }, 20000));
  EXPECT_EQ(dialog->titleText(), "Camera on Town hall");
  look("rooftop_prompt_normal");

  auto* apply = dialog->findChild<QPushButton*>("rooftop_apply");
  ASSERT_NE(apply, nullptr);
  QTest::mouseClick(apply, Qt::LeftButton);
  settle();
  ASSERT_TRUE(QTest::qWaitFor([] { return map::cameraGroundElevationOverride().value() == 566 + 18; }, 5000));
  // The pin stands inside the building, so hiding it was offered switched on.
  EXPECT_EQ(map::homeMapPinSettings().cameraHostModelIds().value(), std::set<std::string>{sid});
  orvane::testing::runTask(user_data::deleteOwnMarker(user_data::userDataSyncService(), sid));
}

}  // namespace
}  // namespace orvane::root
