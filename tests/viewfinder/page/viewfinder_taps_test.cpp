// Taps on a real viewfinder page, with mouse clicks on its scene: what they
// select, the callout of the selected marker or model and its actions, the
// scene pin's handle, fullscreen and the focus pick.
#include "viewfinder/page/ui/viewfinder_taps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_camera_state.h"
#include "map/surface/home_map_selection.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/beep_player.h"
#include "viewfinder/models/model_instance.h"
#include "viewfinder/page/ui/selected_item_callout.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {
namespace {

constexpr double kTimeout = 30000;

// The made-up scene (origin 0°, 0°) seen from its eye to the north, level,
// with its own items replaced by a peak up to the right, a marker pill below
// the view's centre to the right and a named box to the left.
class ViewfinderTapsTest : public ::testing::Test {
 protected:
  ViewfinderTapsTest() {
    window.resize(960, 600);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    common::context::PlanningContext::instance().place().setValue(std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    map::scenePinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraFocalMm.setValue(35);
    platform::services::clearBeepClipCache();
    platform::services::setBeepSynthesizer([](int, std::optional<double>, int) { return QByteArray("RIFF....WAVE"); });
    platform::services::setAudioPlayer(std::make_shared<SilentPlayer>());
    ViewfinderConfiguration params{.key = "vr"};
    params.callbacks.close = [this] { ++closeRequests; };
    page = new ViewfinderPage(std::move(params), &window);
    window.layout()->addWidget(page);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();

    auto scene = std::make_shared<ScenePreview>(buildGeneratedScenePreview());
    TerrainSceneInputs& in = scene->inputs;
    eye = in.cameraPose.z;
    in.peaks = {VisiblePeak{
        .id = "p1", .name = "Dent", .elevation = 2500, .east = 600, .north = 6000, .up = eye + 700, .distance = 6000}};
    SceneLabelPoint chapel;
    chapel.east = 150;
    chapel.north = 1000;
    // On the ground, where a scene pin on it stands.
    chapelUp = *in.baseMesh.heightSampler(1000 / 111320.0, 150 / in.baseMesh.metresPerDegreeLongitude);
    chapel.up = chapelUp;
    chapel.text = "Chapel";
    chapel.pill = true;
    chapel.id = "m1";
    in.labelPoints = {chapel};
    in.models.clear();
    in.modelLabels.clear();
    ModelInstance box;
    const auto quad = [&](ScenePoint a, ScenePoint b, ScenePoint c, ScenePoint d) {
      for (const ScenePoint& p : {a, b, c, a, c, d}) box.vertices.insert(box.vertices.end(), {p.east, p.north, p.up});
    };
    const double w0 = -60, w1 = -20, n0 = 300, n1 = 340, low = eye - 50, high = eye + 10;
    quad({w0, n0, low}, {w1, n0, low}, {w1, n0, high}, {w0, n0, high});
    quad({w0, n1, low}, {w0, n1, high}, {w1, n1, high}, {w1, n1, low});
    box.colours.assign(box.vertices.size() / 3, 0xFF8899AAu);
    in.models.push_back(finishModel(std::move(box)));
    in.modelLabels.push_back({.anchor = {-40, 320, high}, .direction = std::nullopt, .text = "Tower"});
    page->update([&](ViewfinderPageState& s) {
      s.scene = scene;
      s.showPeaks = true;
      s.pose.eyeOffsetX = s.pose.eyeOffsetY = 0;
      s.pose.eyeHeight = eye;
      s.pose.yaw = 0;
      s.pose.pitch = 0;
    });
    waitForRender();
  }
  ~ViewfinderTapsTest() override {
    delete page;
    settle();
    platform::services::setAudioPlayer(nullptr);
    platform::services::setBeepSynthesizer({});
    platform::services::clearBeepClipCache();
    map::scenePinLocation().setValue(std::nullopt);
    map::saveSceneHeight(std::nullopt);
    map::setSceneGroundElevation(std::nullopt);
    map::resetHomeSelectionForTesting();
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
  }

  class SilentPlayer : public platform::services::AudioPlayer {
   public:
    void stop() override {}
    void play(const QString&, double) override {}
  };

  void settle() {
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
  }
  void waitForRender() {
    settle();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !canvas()->renderPending() && canvas()->painter() != nullptr; }, kTimeout));
  }
  ScenePreviewCanvas* canvas() const { return page->sceneCanvas(); }
  // Where a scene point shows on the canvas.
  QPoint screenOf(double east, double north, double up) const {
    const ViewProjection projection =
        buildViewProjection(canvas()->shownPose(), {double(canvas()->width()), double(canvas()->height())});
    const std::optional<common::PlanePoint> p = projectWorldPoint(projection, east, north, up);
    EXPECT_TRUE(p);
    return p ? QPoint(int(std::lround(p->x)), int(std::lround(p->y))) : QPoint();
  }
  QPoint chapelPoint() const { return screenOf(150, 1000, chapelUp); }
  QPoint boxPoint() const { return screenOf(-40, 300, eye - 20); }
  QPoint emptySky() const { return {canvas()->width() / 4, 30}; }
  // The centre of the drawn label of `id`, and the region itself.
  const LabelHitRegion* region(const std::string& id) const {
    for (const LabelHitRegion& r : canvas()->painter()->hitRegions()) {
      if (r.id == id) return &r;
    }
    return nullptr;
  }
  QPoint labelCentre(const std::string& id) const {
    const LabelHitRegion* r = region(id);
    EXPECT_NE(r, nullptr) << id;
    if (r == nullptr) return {};
    const double c = std::cos(r->angle), s = std::sin(r->angle);
    const double u = r->width / 2, v = r->height / 2;
    return {int(std::lround(r->origin.x + u * c - v * s)), int(std::lround(r->origin.y + u * s + v * c))};
  }
  // A click on the view; the tap comes once the wait for a second one is over.
  template <typename Done>
  void tap(QPoint at, Done done) {
    QTest::mouseClick(canvas(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(QTest::qWaitFor(done, kTimeout)) << at.x() << "," << at.y();
    settle();
  }
  SelectedItemCallout* callout() const {
    for (QObject* child : page->children()) {
      if (auto* view = dynamic_cast<SelectedItemCallout*>(child)) return view;
    }
    return nullptr;
  }
  void selectChapel() {
    tap(chapelPoint() + QPoint(3, 2), [&] { return page->state().selectedItem.has_value(); });
    ASSERT_TRUE(page->state().selectedItem->isMarker);
  }
  void selectDent() {
    tap(labelCentre("peak:p1"), [&] { return page->state().selectedItem.has_value(); });
    ASSERT_TRUE(page->state().selectedItem->isPeak);
    waitForRender();
  }

  QWidget window;
  ViewfinderPage* page = nullptr;
  double eye = 0;
  double chapelUp = 0;
  int closeRequests = 0;
};

TEST_F(ViewfinderTapsTest, AMarkerTapShowsItsCalloutAndTapsOnEmptySkyClearItThenToggleFullscreen) {
  selectChapel();
  const ViewfinderSelection& chapel = *page->state().selectedItem;
  EXPECT_EQ(chapel.title, "Chapel");
  EXPECT_EQ(chapel.labelId, "marker:m1");
  EXPECT_NEAR(chapel.eyeDistance, std::hypot(150, 1000), 1e-9);
  EXPECT_EQ(canvas()->selectedLabelId(), "marker:m1");
  SelectedItemCallout* view = callout();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->isVisible());
  EXPECT_EQ(view->textLabel()->text().simplified().toStdString(),
            "Chapel \u00B7 " + common::formatDistanceMeters(std::hypot(150, 1000)));
  EXPECT_TRUE(view->mapButton()->isVisible());
  EXPECT_TRUE(view->sceneButton()->isVisible());
  EXPECT_FALSE(view->editButton()->isVisible());  // a scene label has no marker id to edit by
  // Over the marker, inside the page.
  const QPoint anchor = canvas()->mapTo(page, chapelPoint());
  EXPECT_LT(view->geometry().bottom(), anchor.y());
  EXPECT_TRUE(QRect(8, 0, page->width() - 16, page->height()).contains(view->geometry()));
  waitForRender();
  window.grab().save(common::testing::snapshotDir() + "/viewfinder_marker_callout.png");

  tap(emptySky(), [&] { return !page->state().selectedItem; });
  EXPECT_FALSE(view->isVisible());
  EXPECT_FALSE(page->state().fullscreen);
  tap(emptySky(), [&] { return page->state().fullscreen; });
  tap(emptySky(), [&] { return !page->state().fullscreen; });
  // The map-link mode keeps the page out of fullscreen.
  page->update([](ViewfinderPageState& s) { s.mapLinkMode = true; });
  QTest::mouseClick(canvas(), Qt::LeftButton, Qt::NoModifier, emptySky());
  selectChapel();  // the next tap is taken: the empty one was over
  EXPECT_FALSE(page->state().fullscreen);

  // Where taps may not select (the sky search open) they are dropped outside
  // fullscreen, and taken in it.
  page->update([](ViewfinderPageState& s) {
    s.selectedItem.reset();
    s.skySearchOpen = true;
  });
  resolveViewfinderTap(*page, chapelPoint());
  EXPECT_FALSE(page->state().selectedItem);
  EXPECT_FALSE(page->state().fullscreen);
  page->update([](ViewfinderPageState& s) { s.fullscreen = true; });
  resolveViewfinderTap(*page, chapelPoint());
  EXPECT_TRUE(page->state().selectedItem);
}

TEST_F(ViewfinderTapsTest, APeakLabelSelectsThePeakWithoutACalloutAndItsAnchorMakesItTheScene) {
  selectDent();
  const ViewfinderSelection dent = *page->state().selectedItem;
  EXPECT_EQ(dent.title, "Dent");
  EXPECT_EQ(dent.elevation, 2500);
  EXPECT_EQ(canvas()->selectedLabelId(), "peak:p1");
  ASSERT_NE(callout(), nullptr);
  EXPECT_FALSE(callout()->isVisible());
  // The selected label carries its mark, which puts the scene there.
  const LabelHitRegion* selected = region("peak:p1");
  ASSERT_TRUE(selected && selected->glyphCentre);
  const QPoint mark(int(std::lround(selected->glyphCentre->x)), int(std::lround(selected->glyphCentre->y)));
  tap(mark + QPoint(10, 5), [&] { return map::scenePinLocation().value().has_value(); });
  const common::GeoPoint pin = *map::scenePinLocation().value();
  EXPECT_NEAR(pin.latitude, 6000 / 111320.0, 1e-12);
  EXPECT_NEAR(pin.longitude, 600 / page->state().scene->inputs.baseMesh.metresPerDegreeLongitude, 1e-12);
  EXPECT_EQ(map::sceneHeight().value(), 0.0);
  EXPECT_EQ(map::sceneGroundElevation().value(), 2500.0);
  EXPECT_FALSE(page->state().selectedItem);
  EXPECT_TRUE(page->state().sceneHandleOpen);

  // With the handle open a tap elsewhere, even on a marker, only closes it.
  tap(chapelPoint(), [&] { return !page->state().sceneHandleOpen; });
  EXPECT_FALSE(page->state().selectedItem);
  // 30 px from the handle the tap opens it again.
  const std::optional<common::PlanePoint> handle = scenePinHandleAnchor(*page);
  ASSERT_TRUE(handle);
  tap(QPoint(int(std::lround(handle->x + 30)), int(std::lround(handle->y))),
      [&] { return page->state().sceneHandleOpen; });
}

TEST_F(ViewfinderTapsTest, TheCalloutAndTheSelectedPeakLabelLeadToTheMapAndTheScene) {
  // The scene label knows no source: its map action clears the selection.
  selectChapel();
  QTest::mouseClick(callout()->mapButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->state().selectedItem; }, kTimeout));
  EXPECT_EQ(closeRequests, 0);
  // Its scene action puts the scene pin there and clears both overrides.
  map::saveSceneHeight(12.0);
  map::setSceneGroundElevation(800.0);
  selectChapel();
  QTest::mouseClick(callout()->sceneButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return map::scenePinLocation().value().has_value(); }, kTimeout));
  EXPECT_NEAR(map::scenePinLocation().value()->latitude, 1000 / 111320.0, 1e-12);
  EXPECT_FALSE(map::sceneHeight().value());
  EXPECT_FALSE(map::sceneGroundElevation().value());
  EXPECT_TRUE(page->state().sceneHandleOpen);
  tap(emptySky(), [&] { return !page->state().sceneHandleOpen; });
  // The handle now stands on the marker: a tap 20 px off, near enough to pick
  // the marker, works the handle instead.
  const std::optional<common::PlanePoint> handle = scenePinHandleAnchor(*page);
  ASSERT_TRUE(handle);
  ASSERT_LE(std::hypot(handle->x - chapelPoint().x(), handle->y - chapelPoint().y()), 2);
  tap(chapelPoint() + QPoint(0, 20), [&] { return page->state().sceneHandleOpen; });
  EXPECT_FALSE(page->state().selectedItem);
  tap(emptySky(), [&] { return !page->state().sceneHandleOpen; });

  // A tap in the selected peak's label leaves the page for the map, where
  // the peak becomes the selected location after the next frame.
  selectDent();
  tap(labelCentre("peak:p1"), [&] { return closeRequests == 1; });
  platform::FrameScheduler::instance().scheduleFrame();
  ASSERT_TRUE(QTest::qWaitFor([] { return map::selectedMapLocation().value().has_value(); }, kTimeout));
  const map::SelectedMapLocation& shown = *map::selectedMapLocation().value();
  EXPECT_EQ(shown.title, "Dent");
  EXPECT_NEAR(shown.point.latitude, 6000 / 111320.0, 1e-12);
}

TEST_F(ViewfinderTapsTest, AModelTapSelectsTheModelWithItsCallout) {
  tap(boxPoint(), [&] { return page->state().selectedItem.has_value(); });
  const ViewfinderSelection& model = *page->state().selectedItem;
  EXPECT_FALSE(model.isPeak || model.isMarker);
  EXPECT_EQ(model.title, "Tower");
  EXPECT_NEAR(*model.latitude, 320 / 111320.0, 1e-9);
  ASSERT_TRUE(callout()->isVisible());
  EXPECT_EQ(callout()->textLabel()->text().simplified().toStdString().rfind("Tower \u00B7 ", 0), 0u);
  waitForRender();
  window.grab().save(common::testing::snapshotDir() + "/viewfinder_model_callout.png");
}

TEST_F(ViewfinderTapsTest, WithFocusPickOnATapFocusesOnWhatLiesUnderIt) {
  page->update([](ViewfinderPageState& s) { s.focusPickMode = true; });
  tap(emptySky(), [&] { return page->state().focusTarget.has_value(); });
  EXPECT_EQ(page->state().focusTarget->label, "Sky");
  EXPECT_TRUE(page->state().focusTarget->isInfinity);
  EXPECT_EQ(page->state().focusTarget->distance, 100000);
  // The marker's distance from the scene's origin.
  tap(chapelPoint(), [&] { return page->state().focusTarget->label == "Chapel"; });
  EXPECT_NEAR(page->state().focusTarget->distance, std::hypot(150, 1000), 1e-9);
  EXPECT_FALSE(page->state().focusTarget->isInfinity);
  // The labelled model at its depth ahead of the level eye.
  tap(screenOf(-40, 320, eye + 10), [&] { return page->state().focusTarget->label == "Tower"; });
  EXPECT_NEAR(page->state().focusTarget->distance, 320, 1e-6);
  // The pick selects nothing.
  EXPECT_FALSE(page->state().selectedItem);
}

}  // namespace
}  // namespace orvane::viewfinder
