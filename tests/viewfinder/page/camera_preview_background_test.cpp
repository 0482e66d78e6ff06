#include "viewfinder/page/ui/camera_preview_background.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>

#include "camera/connections/active_camera_driver.h"
#include "camera/drivers/virtual_camera.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"
#include "viewfinder/ar/ui/live_preview_view.h"
#include "viewfinder_page_sheet_fixture.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

// The virtual camera, whose frames the test can also send itself.
class PreviewBody : public camera::VirtualCamera {
 public:
  using CameraDriver::publishFrame;
  using VirtualCamera::VirtualCamera;
};

// The page with the virtual camera attached: its live view ticks on a clock
// the test moves.
class CameraPreviewBackgroundTest : public testing::ViewfinderPageSheetTest {
 protected:
  void SetUp() override {
    ViewfinderPageSheetTest::SetUp();
    orvane::testing::runTask(body->connect());
    camera::activeCameraDriverValue().setValue(body);
  }
  void TearDown() override {
    camera::activeCameraDriverValue().setValue(nullptr);
    ViewfinderPageSheetTest::TearDown();
    orvane::testing::runTask(body->close());
  }
  // Moves the body's clock to its next live-view frame and waits until the
  // background has decoded it.
  const QImage& nextFrame() {
    const LivePreviewController& controller = page->cameraBackground()->controller();
    clock.advance(camera::VirtualCamera::kLiveViewPeriod);
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return controller.image() && !controller.decoding(); }));
    return *controller.image();
  }

  orvane::testing::ManualCameraClock clock;
  std::shared_ptr<PreviewBody> body =
      std::make_shared<PreviewBody>(std::make_shared<camera::VirtualRig>(), "Virtual Camera", clock);
};

TEST_F(CameraPreviewBackgroundTest, TheAttachedCamerasLiveViewStandsBehindTheOverlaysUntilTheCameraGoes) {
  openPage(common::GeoPoint{46.5, 8.45});
  // Not settled: the view's progress ring turns until the first frame.
  page->requestBackground(ViewfinderBackground::camera);
  ASSERT_NE(page->cameraBackground(), nullptr);
  EXPECT_EQ(page->state().background, ViewfinderBackground::camera);
  EXPECT_EQ(page->state().scene, nullptr) << "no terrain behind the camera's picture";
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return body->liveViewRunning(); }));
  EXPECT_EQ(nextFrame().size(), QSize(480, 320));
  auto* view = dynamic_cast<LivePreviewView*>(page->cameraBackground()->view());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  // A landscape frame in a landscape view is drawn upright; in a portrait one, turned.
  EXPECT_EQ(view->fitTurn(), view->width() >= view->height() ? 0 : 1);
  relayout();
  snapshot("viewfinder_camera_background");

  // The camera goes: the terrain comes back.
  camera::activeCameraDriverValue().setValue(nullptr);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->cameraBackground() == nullptr; }));
  EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !body->liveViewRunning(); })) << "the live view is given back";
}

TEST_F(CameraPreviewBackgroundTest, AnotherBackgroundClosesThePreview) {
  openPage(common::GeoPoint{46.5, 8.45});
  // Not settled: the view's progress ring turns until the first frame.
  page->requestBackground(ViewfinderBackground::camera);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return body->liveViewRunning(); }));
  page->requestBackground(ViewfinderBackground::synthetic);
  relayout();
  EXPECT_EQ(page->cameraBackground(), nullptr);
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !body->liveViewRunning(); }));
}

TEST_F(CameraPreviewBackgroundTest, FramesThatAreNoImagesAreLoggedAndTheLastFrameStays) {
  openPage(common::GeoPoint{46.5, 8.45});
  // Not settled: the view's progress ring turns until the first frame.
  page->requestBackground(ViewfinderBackground::camera);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return body->liveViewRunning(); }));
  const QImage first = nextFrame();
  body->publishFrame({'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'});
  const LivePreviewController& controller = page->cameraBackground()->controller();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return controller.droppedFrames() == 1 && !controller.decoding(); }));
  EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
    return line.starts_with("ridizu[vr]: frame decode failed: ");
  }));
  ASSERT_TRUE(controller.image());
  EXPECT_EQ(*controller.image(), first);
}

}  // namespace
}  // namespace orvane::viewfinder
