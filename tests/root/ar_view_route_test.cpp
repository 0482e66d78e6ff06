#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <optional>

#include "common/context/device_attitude.h"
#include "common/context/planning_context.h"
#include "common/context/ports.h"
#include "common/widgets/view_test_support.h"
#include "home/menu/home_menu_actions.h"
#include "home/viewfinder_community_registration.h"
#include "home/menu/ports.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/device_location.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"
#include "root/startup/viewfinder_to_home.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "viewfinder/ar/ar_scene_store.h"
#include "viewfinder/ar/ports.h"
#include "viewfinder/ar/ui/ar_camera_preview.h"
#include "viewfinder/ar/ui/ar_view_page.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/viewfinder_module.h"

namespace orvane::root {
namespace {

// A device that knows where it is.
class PlacedDevice : public platform::services::DeviceLocation {
 public:
  QCoro::Task<platform::services::LocationPermission> requestPermission() override {
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<platform::services::LocationPermission> permissionStatus() override {
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<platform::services::DevicePosition> readPosition() override {
    platform::services::DevicePosition position;
    position.latitude = 46.55;
    position.longitude = 7.98;
    position.accuracy = 10;
    co_return position;
  }
  platform::Stream<platform::services::DevicePosition> positionUpdates() override { return updates; }
  platform::Stream<platform::services::DevicePosition> updates;
};

// The home menu's AR view, opened the way the menu opens it.
class ArViewRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDevice = platform::services::setDeviceLocation(std::make_shared<PlacedDevice>());
    // The safety notice would cover the page after its first frame, whenever
    // that frame comes; it has tests of its own.
    viewfinder::OverlayPreferences::instance().arSafetyNoticeAcknowledged = true;
    installL10nPorts();
    viewfinder::registerViewfinderModule();
    home::registerViewfinderAndCommunityServices();
    connectViewfinderToHome();
    window = std::make_unique<QWidget>();
    window->resize(420, 760);
    provideRootLocalization(window.get());
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    home = new QWidget;
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(home)));
    window->show();
    settle();
  }
  void TearDown() override {
    window.reset();
    settle();
    viewfinder::OverlayPreferences::instance().arSafetyNoticeAcknowledged = false;
    platform::services::setDeviceLocation(previousDevice);
  }
  void settle() {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  platform::ui::ManualAnimationClock clock;
  testing::ScopedPortFill<home::HomeMenuPort> menu{home::homeMenuPort, [](home::HomeMenuPort&) {}};
  testing::ScopedPortFill<common::LocationServiceHooks> locationHooks{
      common::locationServiceHooksPort, [](common::LocationServiceHooks& hooks) {
        hooks.hasPlacedPin = [] { return false; };
        hooks.resolveDevicePlaceName = [](common::LocationService&, const platform::services::DevicePosition&) {};
        hooks.defaultCityPosition = [] { return std::nullopt; };
      }};
  testing::ScopedPortFill<viewfinder::ArCapturePort> capture{viewfinder::arCapturePort, [](viewfinder::ArCapturePort&) {}};
  std::shared_ptr<platform::services::DeviceLocation> previousDevice;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
};

TEST_F(ArViewRouteTest, TheMenuOpensTheArPageAndItsCloseEmptiesTheScene) {
  viewfinder::ArSceneStore& scene = viewfinder::arSceneStore();
  scene.nodes["sun"] = viewfinder::ArSceneNode{.name = "sun"};
  scene.lastFrame = QByteArray("frame");
  viewfinder::viewfinderSettingValues().arActive.setValue(true);
  const int generation = scene.generation();

  bool closed = false;
  platform::runDetached([](const QWidget* context, bool* done) -> QCoro::Task<> {
    co_await home::openArView(context);
    *done = true;
  }(home, &closed));
  ASSERT_TRUE(testing::runLoopUntil(
      [&] {
        clock.settle();
        return navigator->currentRoute() != nullptr && navigator->currentRoute()->name() == "ArViewPage";
      },
      std::chrono::seconds(10)));
  settle();
  auto* page = dynamic_cast<viewfinder::ArViewPage*>(navigator->currentRoute()->page());
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(viewfinder::viewfinderSettingValues().arActive.value()) << "the page starts with the AR flag off";
  EXPECT_EQ(page->topBar()->height(), viewfinder::ArViewPage::kTopBarHeight);
  ASSERT_NE(page->layers(), nullptr);
  EXPECT_EQ(page->layers()->geometry(), page->rect()) << "the layers fill the page under the bar";
  ASSERT_NE(page->overlay(), nullptr);
  EXPECT_EQ(page->overlay()->geometry(), page->rect()) << "the sky overlay lies over the camera picture";
  EXPECT_TRUE(page->overlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
  ASSERT_TRUE(testing::runLoopUntil([&] { return page->layers()->messagePanel() != nullptr; }, std::chrono::seconds(10)));
  EXPECT_TRUE(page->grab().save(common::testing::snapshotDir() + "/ar_view_page_no_camera.png"));

  // Looking at the Sun, the overlay marks it over the picture.
  common::DeviceAttitude::instance().setAttitude(180, 10, 0);
  astro::sky::SkyBodyComputation sky;
  sky.numbers.sunAltitude = 10;
  sky.numbers.sunAzimuth = 180;
  sky.numbers.moonAltitude = 12;
  sky.numbers.moonAzimuth = 195;
  common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), sky, true);
  settle();
  EXPECT_FALSE(page->overlay()->lastError());
  EXPECT_FALSE(page->overlay()->lastSteps().empty());
  EXPECT_TRUE(page->grab().save(common::testing::snapshotDir() + "/ar_view_page_sky_overlay.png"));
  common::DeviceAttitude::instance().setAttitude(0, 0, 0);

  QTest::mouseClick(page->backButton(), Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil(
      [&] {
        clock.settle();
        return closed;
      },
      std::chrono::seconds(10)));
  EXPECT_EQ(scene.generation(), generation + 1);
  EXPECT_TRUE(scene.nodes.empty());
  EXPECT_FALSE(scene.lastFrame);
}

TEST(SlideInFromRightTest, ThePageMovesLinearlyFromOneWidthRight) {
  const platform::ui::PageRouteOptions options = platform::ui::slideInFromRight(std::chrono::milliseconds(200));
  EXPECT_EQ(options.enter.duration, std::chrono::milliseconds(200));
  EXPECT_EQ(options.exit.duration, std::chrono::milliseconds(200));
  for (const double t : {0.0, 0.25, 0.5, 1.0}) {
    EXPECT_NEAR(options.enter.curve.transform(t), t, 1e-9);
    EXPECT_NEAR(options.exit.curve.transform(t), t, 1e-9);
  }
}

}  // namespace
}  // namespace orvane::root
