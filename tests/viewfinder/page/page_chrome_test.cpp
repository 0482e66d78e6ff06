// The viewfinder page's chrome around its scene: the lens readout that
// flashes in fullscreen after a zoom change, the back button that fullscreen
// hides, the control column's rectangle the page keeps, the depth-of-field
// blur of the scene and the deferred close of a sheet opened in the same frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <numbers>

#include "common/l10n/message_lookup.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/controls/styled_label.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/overlays/ui/viewfinder_readout_strips.h"
#include "viewfinder/page/ui/aerial_mode.h"
#include "viewfinder/page/ui/drone_sheet.h"
#include "viewfinder/page/ui/focus_target_actions.h"
#include "viewfinder/page/ui/lens_readout_flash.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder/page/ui/viewfinder_control_rail.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_actions.h"
#include "viewfinder/page/ui/viewfinder_page_body.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/core/depth_of_field_blur.h"
#include "viewfinder/painter/terrain_scene_painter.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

class PageChromeTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    map::cameraPinLocation().setValue(std::nullopt);
    geodata::clearHgtMemoryCaches();
    resetViewfinderSettingValuesForTesting();
    openMessengerWindow({960, 600}, new common::testing::SizedPage({960, 600}));
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(home);
    home->layout()->setContentsMargins(0, 0, 0, 0);
  }
  void TearDown() override {
    delete page;
    MessengerViewTest::TearDown();
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    common::exposureAperture().setValue(8.0);
    geodata::clearHgtMemoryCaches();
    resetViewfinderSettingValuesForTesting();
  }

  // The page at the mountain north-east of (46.5, 8.45), looking at it.
  void open(ViewfinderConfiguration params = {.key = "vr"}) {
    orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 8);
    map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
    map::homeMapCameraState().cameraDirectionDeg.setValue(42);
    page = new ViewfinderPage(std::move(params), home);
    home->layout()->addWidget(page);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    rendered();
  }
  void rendered() {
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
  }
  void snapshot(const char* name) {
    rendered();
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  QWidget* backButton() const { return page->body()->findChild<QWidget*>("viewfinderBack"); }

  ViewfinderPage* page = nullptr;
};

TEST_F(PageChromeTest, InFullscreenTheLensReadoutShowsUntilTwoSecondsAfterTheLastZoom) {
  open();
  LensReadoutFlash* flash = lensReadoutFlashOf(*page);
  ASSERT_NE(flash, nullptr);
  applyLensFocalMm(*page, 35);
  EXPECT_FALSE(page->state().lensReadoutFlash) << "outside fullscreen the corner readout is the page's";
  EXPECT_FALSE(flash->isVisible());

  ASSERT_NE(page->sceneCanvas()->readouts(), nullptr);
  enterFullscreen(*page);
  EXPECT_EQ(page->sceneCanvas()->readouts(), nullptr) << "the corner readout gives way";
  applyLensFocalMm(*page, 50);
  EXPECT_TRUE(page->state().lensReadoutFlash);
  clock.advance(LensReadoutFlash::kFade);
  EXPECT_TRUE(flash->isVisible());
  EXPECT_DOUBLE_EQ(flash->shownOpacity(), 1);
  // Centred below the top bar, reading the new lens.
  EXPECT_EQ(flash->y(), 56);
  EXPECT_NEAR(flash->geometry().center().x(), page->width() / 2.0, 1);
  ASSERT_NE(flash->readout(), nullptr);
  EXPECT_FALSE(flash->readout()->isVertical());
  ASSERT_EQ(flash->readout()->chips().size(), 3u);
  EXPECT_EQ(flash->readout()->chips()[2]->valueLabel()->text(), "50mm");
  snapshot("viewfinder_fullscreen_lens_flash");

  // A second zoom 1.5 s later: shown until 2 s after it, then it fades out.
  clock.advance(1500ms - LensReadoutFlash::kFade);
  applyLensFocalMm(*page, 85);
  EXPECT_EQ(flash->readout()->chips()[2]->valueLabel()->text(), "85mm");
  clock.advance(1999ms);
  EXPECT_TRUE(page->state().lensReadoutFlash) << "3.5 s after the first zoom, 2 s after the second not yet";
  clock.advance(1ms);
  EXPECT_FALSE(page->state().lensReadoutFlash);
  EXPECT_TRUE(flash->isVisible()) << "fading";
  clock.advance(LensReadoutFlash::kFade);
  EXPECT_FALSE(flash->isVisible());

  // While the time plays its clock stands there instead.
  page->update([](ViewfinderPageState& state) { state.playbackRunning = true; });
  applyLensFocalMm(*page, 50);
  clock.advance(LensReadoutFlash::kFade);
  EXPECT_TRUE(page->state().lensReadoutFlash);
  EXPECT_FALSE(flash->isVisible());
  page->update([](ViewfinderPageState& state) { state.playbackRunning = false; });

  // Leaving fullscreen ends it; a zoom there flashes nothing.
  exitFullscreen(*page);
  clock.advance(2s);
  applyLensFocalMm(*page, 35);
  EXPECT_FALSE(page->state().lensReadoutFlash);
  EXPECT_FALSE(flash->isVisible());
  EXPECT_NE(page->sceneCanvas()->readouts(), nullptr);
}

TEST_F(PageChromeTest, FullscreenHidesTheBackButtonAndTheColumnsRectangleIsKeptClear) {
  open();
  ASSERT_NE(backButton(), nullptr);
  EXPECT_TRUE(backButton()->isVisible());
  enterFullscreen(*page);
  settle();
  EXPECT_EQ(backButton(), nullptr);
  // A tap on the view is the way out, once it is not the first of a double tap.
  QTest::mouseClick(page->sceneCanvas(), Qt::LeftButton, {}, page->sceneCanvas()->rect().center());
  clock.advance(1s);
  settle();
  EXPECT_FALSE(page->state().fullscreen);
  ASSERT_NE(backButton(), nullptr);
  QTest::mouseClick(page->sceneCanvas(), Qt::LeftButton, {}, page->sceneCanvas()->rect().center());
  EXPECT_FALSE(page->state().fullscreen) << "outside fullscreen a tap does not enter it";

  // The column's rectangle is the rail's place on the page, kept on the
  // page and in the body, and it follows the rail when the controls fold.
  const auto kept = [&] {
    const BodyRect r = page->state().panels.controlColumnRect;
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
  };
  const auto column = [&] {
    for (QWidget* child : page->findChildren<QWidget*>()) {
      if (auto* rail = dynamic_cast<ViewfinderControlRail*>(child)) return QRectF(rail->parentWidget()->geometry());
    }
    return QRectF();
  };
  const QRectF open = kept();
  EXPECT_EQ(open, column());
  EXPECT_EQ(open.right(), page->width() - 10);
  EXPECT_GT(open.height(), 100);
  const BodyRect body = page->body()->state().keepClear;
  EXPECT_EQ(QRectF(QPointF(body.left, body.top), QPointF(body.right, body.bottom)), open);
  page->update([](ViewfinderPageState& state) { state.controlsCollapsed = true; });
  settle();
  EXPECT_EQ(kept(), column());
  EXPECT_LT(kept().height(), open.height());
  EXPECT_EQ(page->body()->state().keepClear.bottom, kept().bottom());
}

// The blur of a subject at distance S (mm) by the thin-lens circle of
// confusion, c = f² / N · |S − F| / (S · (F − f)), in pixels of a frame of
// `frameMm` across `widthPx`, times the simulation's factor 1.5.
double thinLensBlurPx(double f, double n, double focusMm, double subjectMm, double frameMm, double widthPx) {
  const double c = f * f / n * std::abs(subjectMm - focusMm) / (subjectMm * (focusMm - f));
  return c * 1.5 * widthPx / frameMm;
}

TEST_F(PageChromeTest, TheSceneIsBlurredByTheFocusOnlyWhileTheBokehIsOn) {
  common::exposureAperture().setValue(2.8);
  open();
  applyLensFocalMm(*page, 50);
  rendered();
  ASSERT_NE(page->sceneCanvas()->painter(), nullptr);
  EXPECT_EQ(page->sceneCanvas()->painter()->depthOfField(), nullptr);
  EXPECT_EQ(page->sceneCanvas()->shownSceneBlur(), 0);

  toggleDofBokeh(*page);
  ASSERT_TRUE(page->state().focusTarget);
  // Focused on a subject 20 m away.
  applyFocusTarget(*page, copyFocusTarget(*page->state().focusTarget, {.distance = 20, .isInfinity = false}), false,
                   false);
  rendered();
  const auto* blur = dynamic_cast<const DepthOfFieldBlur*>(page->sceneCanvas()->painter()->depthOfField());
  ASSERT_NE(blur, nullptr);
  EXPECT_DOUBLE_EQ(blur->focusDistanceMm(), 20000);
  EXPECT_FALSE(blur->focusAtInfinity());
  EXPECT_NEAR(blur->focalLengthMm(), 50, 1e-6);
  EXPECT_DOUBLE_EQ(blur->fNumber(), 2.8);
  // The full frame's 24 mm side spans the 600 px height: 25 px per mm, so
  // 38.4 mm across the 960 px width.
  EXPECT_DOUBLE_EQ(blur->sensorWidthMm(), 38.4);
  // The whole picture takes the blur of the far background (1000 km):
  // 2500 / 2.8 × (1e9 − 2e4) / (1e9 × 19950) mm = 0.04475 mm, × 1.5 × 25 px.
  const double far = thinLensBlurPx(50, 2.8, 20000, 1e9, 24, page->sceneCanvas()->height());
  EXPECT_NEAR(far, 1.678, 0.005);
  EXPECT_NEAR(page->sceneCanvas()->shownSceneBlur(), far, 1e-3);
  snapshot("viewfinder_bokeh_blur");

  // A fisheye lens has no depth-of-field simulation.
  applyViewProjection(*page, ViewfinderProjection::fisheye);
  rendered();
  EXPECT_EQ(page->sceneCanvas()->painter()->depthOfField(), nullptr);
  applyViewProjection(*page, ViewfinderProjection::rectilinear);
  applyLensFocalMm(*page, 50);
  rendered();
  EXPECT_NE(page->sceneCanvas()->painter()->depthOfField(), nullptr);

  // Bokeh off: sharp again.
  toggleDofBokeh(*page);
  rendered();
  EXPECT_FALSE(page->state().dofBokehOn);
  EXPECT_EQ(page->sceneCanvas()->painter()->depthOfField(), nullptr);
  EXPECT_EQ(page->sceneCanvas()->shownSceneBlur(), 0);
}

TEST_F(PageChromeTest, ASheetClosedInTheFrameItOpenedInGoesAfterThatFrame) {
  std::vector<bool> told;
  ViewfinderConfiguration params{.key = "vr"};
  params.callbacks.bottomPanelOpen = [&told](bool open) { told.push_back(open); };
  open(std::move(params));
  auto& frames = platform::FrameScheduler::instance();
  frames.pumpFrame();

  DroneSheet* sheet = &openDroneSheet(*page);
  EXPECT_EQ(told, std::vector<bool>{true}) << "the drone sheet counts as a bottom panel";
  closeDroneSheet(*page);
  EXPECT_FALSE(page->state().aerial.droneSheetOpen);
  EXPECT_EQ(droneSheetOf(*page), nullptr) << "no longer the page's sheet";
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  QPointer<QWidget> closing(sheet);
  EXPECT_EQ(closing->parentWidget(), page) << "still shown in its opening frame";
  frames.pumpFrame();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closing.isNull());
  EXPECT_TRUE(page->state().aerial.sheetsOpenedThisFrame.empty());

  // Opened in an earlier frame: closed at once.
  sheet = &openDroneSheet(*page);
  frames.pumpFrame();
  EXPECT_TRUE(page->state().aerial.sheetsOpenedThisFrame.empty());
  closing = sheet;
  closeDroneSheet(*page);
  EXPECT_NE(closing->parentWidget(), page);
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));

  // Fullscreen in the aerial simulation puts the drone sheet away until it ends.
  toggleAerialSimulation(*page);
  openDroneSheet(*page);
  frames.pumpFrame();
  enterFullscreen(*page);
  EXPECT_FALSE(page->state().aerial.droneSheetOpen);
  EXPECT_EQ(droneSheetOf(*page), nullptr);
  exitFullscreen(*page);
  EXPECT_TRUE(page->state().aerial.droneSheetOpen);
  EXPECT_NE(droneSheetOf(*page), nullptr);
  // Closing tells the opener once more that no panel is open.
  const std::size_t toldBefore = told.size();
  delete page;
  page = nullptr;
  EXPECT_EQ(told.size(), toldBefore + 1);
  EXPECT_FALSE(told.back());
}

}  // namespace
}  // namespace orvane::viewfinder
