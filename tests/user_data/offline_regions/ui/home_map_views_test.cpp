#include <QTest>

#include "map/overlays/camera_fan/ui/camera_fan_handles.h"
#include "map/overlays/map_chrome/ui/home_map_chrome.h"
#include "map/overlays/markers/ui/draggable_marker_layer_view.h"
#include "map/state/home_map_controller.h"
#include "map/surface/home_map_host.h"
#include "offline_flow_fixture.h"
#include "user_data/offline_regions/ui/area_frame_overlay.h"
#include "user_data/offline_regions/ui/offline_download_chip_host.h"

namespace orvane::user_data {
namespace {

// The home page's map, its engine a plain widget projected as a grid of 100
// pixels a degree from 50° N, 10° E.
class HomeMapViewsTest : public testing::OfflineFlowTest {
 protected:
  void SetUp() override {
    OfflineFlowTest::SetUp();
    controller().obstructions().bottomInset().setValue(0);
    host = new map::HomeMapHost(
        {.buildEngine = [](map::HomeMapProvider, QWidget* parent) { return new QWidget(parent); },
         .layerHosts = true,
         .overlayLayers = false},
        home);
    host->setGeometry(0, 0, 800, 600);
    host->show();
    view = std::make_unique<testing::GridMapView>(host, 50, 10, 100);
    controller().camera().attachMapView(*view);
    pump();
  }
  void TearDown() override {
    delete host;
    controller().camera().detachMapView(*view);
    OfflineFlowTest::TearDown();
  }
  static map::HomeMapController& controller() { return map::HomeMapController::instance(); }

  // The first child of the host of type T; the views declare no meta-object.
  template <typename T>
  T* viewOf() const {
    for (QObject* child : host->children()) {
      if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
  }
  // The place of a child among the host's children, bottom first.
  int stackPlace(const QObject* child) const { return static_cast<int>(host->children().indexOf(child)); }

  map::HomeMapHost* host = nullptr;
  std::unique_ptr<testing::GridMapView> view;
};

// The registered views stand over the home page's engine: the area frame's
// dimming under the map's corner controls and the markers' layer, which keep
// drawing over it, and a press on a frame handle reaches the handle.
TEST_F(HomeMapViewsTest, TheAreaFrameStandsUnderTheCornerControlsAndItsHandlesTakeThePress) {
  auto* frame = viewOf<AreaFrameOverlay>();
  auto* chrome = viewOf<map::HomeMapChrome>();
  auto* markers = viewOf<map::DraggableMarkerLayerView>();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(chrome, nullptr);
  ASSERT_NE(markers, nullptr);
  EXPECT_NE(viewOf<map::CameraFanHandles>(), nullptr);
  EXPECT_NE(viewOf<OfflineDownloadChipHost>(), nullptr);

  flow.offlineFlowStep.setValue(OfflineFlowStep::selectRegion);
  pump();
  pump();
  host->resize(820, 600);
  pump();
  ASSERT_TRUE(frame->isVisible());
  EXPECT_GT(stackPlace(chrome), stackPlace(frame));
  EXPECT_GT(stackPlace(markers), stackPlace(frame));

  QWidget* east = frame->handleTarget(FrameHandle::e);
  const QPoint centre = east->geometry().center();
  QWidget* pressed = host->childAt(centre);
  ASSERT_NE(pressed, nullptr);
  EXPECT_TRUE(pressed == east || east->isAncestorOf(pressed)) << pressed->metaObject()->className();
}

}  // namespace
}  // namespace orvane::user_data
