/*
 * Runs the panorama mode of the viewfinder page from entering to leaving, with a planner, a host
 * and a scene renderer that belong to the tests. The page reads its coverage and shot plan through
 * one port, hands its toolbar and panel to the host through another, and gets its pictures from a
 * renderer that answers at once, fails or is held as the test needs. Rendered scenes carry the
 * keys of their request, and the page compares these with its current ones to tell a ready
 * panorama from a stale one. Frames are pumped by hand, so a test has to run them before it can
 * expect the result or a render.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/state/background_work_centre.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_port_fill.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/overlays/ui/panorama_settings_sheet.h"
#include "viewfinder/page/ui/panorama_floating_panels.h"
#include "viewfinder/page/ui/panorama_host_views.h"
#include "viewfinder/page/ui/panorama_result_overlay.h"
#include "viewfinder/page/ui/panorama_shot_painter.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page_actions.h"
#include "viewfinder/page/ui/viewfinder_panorama_mode.h"
#include "viewfinder/page/viewfinder_page_sheet_fixture.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/panorama/core/panorama_sphere_sampling.h"
#include "viewfinder/panorama/ui/panorama_scene_panel.h"
#include "viewfinder/panorama/ui/panorama_status_chip.h"

namespace orvane::viewfinder {
namespace {

// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr double kDegrees = 180 / std::numbers::pi;
const common::GeoPoint kPlace{46.5, 8.45};

// A planner of its own: the coverage it holds, a plan of two rows (four
// shots on the horizon, two at 60 degrees up) and an equirectangular canvas.
struct FakePlanner {
  PanoramaCoverage coverage{.centreAzimuth = 0, .centreElevation = 0, .horizontalSpan = 200, .verticalSpan = 120};
  bool lastSaved = false;
  int stores = 0;
  bool fisheye = false;
  bool noShots = false;
  // Raised by each store of the coverage and also directly by tests. What is built from the
  // settings listens to it to know when to build again.
  platform::ValueNotifier<int> revision{0};

  // Built afresh from the fields at each call, so a test that changes the coverage or the lens
  // sees it in the next plan without any further step.
  PanoramaPlanView plan() const {
    PanoramaPlanView view;
    view.horizontalSpan = coverage.full360 ? 360 : coverage.horizontalSpan;
    view.centreElevation = coverage.centreElevation;
    view.fisheyeLens = fisheye;
    // An empty plan still has its spans but neither rows nor footprints.
    if (noShots) return view;
    auto footprints = std::make_shared<PanoramaShotFootprints>();
    // The number runs on from row to row, starting at 1: shots 1 to 4 are on the horizon, 5 and 6
    // in the upper row.
    int number = 1;
    for (const auto& [pitch, yaws] :
         std::vector<std::pair<double, std::vector<double>>>{{0, {0, 90, 180, 270}}, {60, {0, 180}}}) {
      // The shots of a row share the full circle evenly: 360 / 4 = 90 degrees apart on the
      // horizon, 360 / 2 = 180 in the upper row.
      PanoramaPlanRow row{.pitch = pitch, .yawStep = 360.0 / yaws.size(), .shots = {}};
      for (double yaw : yaws) {
        // A field of 100 by 70 degrees, the same for every shot. The 70 comes back in the test
        // that aims with a fisheye.
        PanoramaPlanShot shot{.number = number++, .view = {100, 70, yaw, pitch}, .fisheyeCircle = {}, .outline = {}};
        if (fisheye) shot.fisheyeCircle = 180;
        // A square of 20 degrees round the shot's centre.
        for (double t : {-10.0, 0.0, 10.0}) shot.outline.push_back({yaw + t, pitch + 10});
        // Three points for each side, going round from the top left through the right and the
        // bottom. The corners come twice, once for each side they end, which makes 12 points.
        for (double t : {10.0, 0.0, -10.0}) shot.outline.push_back({yaw + 10, pitch + t});
        for (double t : {10.0, 0.0, -10.0}) shot.outline.push_back({yaw + t, pitch - 10});
        for (double t : {-10.0, 0.0, 10.0}) shot.outline.push_back({yaw - 10, pitch + t});
        row.shots.push_back(shot);
        // A unit vector with x to the east, y to the north and z up. Azimuth 90 on the horizon
        // gives (1, 0, 0), and the upper row has a z of about 0.87.
        const double az = yaw / kDegrees, el = pitch / kDegrees;
        const std::array<double, 3> centre{std::sin(az) * std::cos(el), std::cos(az) * std::cos(el), std::sin(el)};
        // The dot product of two unit vectors is the cosine of the angle between them, so a
        // direction is in the frame within 0.4 rad, about 23 degrees, of its centre. The centre is
        // captured by value because the function outlives this loop.
        footprints->push_back({.frameContains =
                                   [centre](const std::array<double, 3>& d) {
                                     return d[0] * centre[0] + d[1] * centre[1] + d[2] * centre[2] > std::cos(0.4);
                                   },
                               .colour = QColor(255, 200, 80)});
      }
      view.rows.push_back(std::move(row));
    }
    view.footprints = std::move(footprints);
    return view;
  }
};

// Takes over the projection it is asked for but keeps the same geometry for each of them, so that
// tests can follow the choice without depending on the mathematics of a canvas.
PanoramaCanvasView equirectangular(const PanoramaCoverage&, PanoramaCanvasProjection projection, double) {
  return {.shape = {.projection = projection, .horizontalSpan = 360, .verticalSpan = 180},
          .direction = [](double u, double v) -> std::optional<common::SkyDirection> {
            // u runs from left to right and v from top to bottom, both from 0 to 1. The point
            // (0.25, 0.5) is azimuth 90 on the horizon, and v = 0 is straight up.
            return common::SkyDirection{u * 360, 90 - v * 180};
          },
          .aspect = 2};
}

// A rendered panorama of 128 x 64: a blue sky over brown ground.
PanoramaSceneResult syntheticScene(const PanoramaRenderRequest& request) {
  // Sky and terrain are separate pictures of the same size, as the page expects them, with the
  // horizon halfway down at row 32.
  QImage sky(128, 64, QImage::Format_ARGB32_Premultiplied);
  QPainter paint(&sky);
  QLinearGradient gradient(0, 0, 0, 64);
  gradient.setColorAt(0, QColor(20, 40, 120));
  gradient.setColorAt(0.5, QColor(140, 180, 230));
  paint.fillRect(sky.rect(), gradient);
  // A painter has to be finished before its picture is moved away below.
  paint.end();
  QImage terrain(128, 64, QImage::Format_ARGB32_Premultiplied);
  terrain.fill(Qt::transparent);
  QPainter ground(&terrain);
  // The rows above 34 stay transparent, so that the sky shows through when the terrain is laid
  // over it.
  ground.fillRect(QRect(0, 34, 128, 30), QColor(110, 80, 50));
  ground.end();
  PanoramaSceneResult scene;
  scene.skyImage = std::make_shared<const QImage>(std::move(sky));
  scene.terrainImage = std::make_shared<const QImage>(std::move(terrain));
  // The keys are taken over from the request, so the page sees this scene as current for as long
  // as its own keys are the same.
  scene.skyKey = request.skyKey;
  scene.sceneKey = request.sceneKey;
  scene.renderedAt = request.planningTime;
  scene.latitude = request.sceneKey.latitude;
  scene.scale = request.scale;
  return scene;
}

// Fills both ports and the default renderer before a test opens its page, and keeps what passes
// through them in plain fields for the tests to read or to change.
class PanoramaSimulationTest : public testing::ViewfinderPageSheetTest {
 protected:
  void SetUp() override {
    ViewfinderPageSheetTest::SetUp();
    orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 8, 6);
    planner_.emplace(viewfinderPanoramaPort, [this](ViewfinderPanoramaPort& port) {
      port.coverage = [this] { return fake.coverage; };
      // Stands for the planner storing its settings: besides taking the coverage it notes whether
      // the page asked for a lasting save, which separates a drag in progress from a finished
      // choice, and raises the revision.
      port.setCoverage = [this](const PanoramaCoverage& coverage, bool save) {
        fake.coverage = coverage;
        fake.lastSaved = save;
        ++fake.stores;
        fake.revision.setValue(fake.revision.value() + 1);
      };
      port.settingsRevision = [this] { return &fake.revision; };
      port.plan = [this] { return fake.plan(); };
      port.canvas = equirectangular;
      port.lensFocalMm = [] { return 24.0; };
      port.fisheyeLens = [this] { return fake.fisheye; };
      port.coverageForm = [](QWidget* parent) -> QWidget* {
        auto* form = new QLabel(QStringLiteral("coverage"), parent);
        form->setObjectName(QStringLiteral("coverageForm"));
        return form;
      };
      // Tests set this to act as if the user were typing in a field of the coverage form.
      port.settingsBeingEdited = [this] { return editing; };
    });
    host_.emplace(viewfinderPanoramaHostPort, [this](ViewfinderPanoramaHostPort& port) {
      // The host keeps the latest views it was given and the action that leaves the mode. Tests
      // take empty fields as the sign that the tool was given back.
      port.publish = [this](PanoramaHostViewBuilder toolbar, PanoramaHostViewBuilder panel,
                            std::function<void()> leave) {
        hostToolbar = std::move(toolbar);
        hostPanel = std::move(panel);
        hostLeave = std::move(leave);
      };
      // A withdrawal counts just for the views it names, so one that refers to earlier views
      // leaves newer ones in place. The leave action goes together with the toolbar.
      port.withdraw = [this](const PanoramaHostViewBuilder& toolbar, const PanoramaHostViewBuilder& panel) {
        if (toolbar == hostToolbar) {
          hostToolbar.reset();
          hostLeave = nullptr;
        }
        if (panel == hostPanel) hostPanel.reset();
      };
    });
    // Answers without suspending, so a render started with it is over as soon as its first step
    // has run.
    defaultPanoramaSceneRenderer() =
        [this](PanoramaRenderRequest request, std::function<bool()> cancelled,
               std::function<void(int, int)> progress) -> QCoro::Task<std::optional<PanoramaSceneResult>> {
      ++renders;
      lastRequest = request;
      progress(1, 1);
      // Nothing is returned both for a failure and for a render that was called off. The page
      // tells them apart, and the tests expect the status "failed" just for the first.
      if (failRenders || cancelled()) co_return std::nullopt;
      co_return syntheticScene(request);
    };
  }
  void TearDown() override {
    // The renderer and the port functions capture this fixture, so they have to be taken away
    // before it is destroyed.
    defaultPanoramaSceneRenderer() = nullptr;
    host_.reset();
    planner_.reset();
    ViewfinderPageSheetTest::TearDown();
  }

  // A render needs the scene's mesh, so the page is handed out once its scene is there and not
  // right after it has opened.
  ViewfinderPage& openPanoramaPage() {
    openPage(kPlace);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->state().scene != nullptr; }, orvane::testing::kSceneLoadWaitMs));
    settle();
    return *page;
  }
  // Runs the frames and the loop until the page's render ended.
  void runFrames() {
    // The result is shown in a frame after the one that asked for it, and showing it may start a
    // render. The rounds of frame, tasks and events carry such a chain along before the wait looks
    // at the rendering flag. With a held renderer this wait would not end, so those tests pump a
    // single frame instead.
    for (int i = 0; i < 3; ++i) {
      platform::FrameScheduler::instance().pumpFrame();
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->state().panorama.rendering; }, orvane::testing::kSceneLoadWaitMs));
    settle();
  }
  // Null while no result is on show.
  PanoramaResultOverlay* overlay() const { return shown<PanoramaResultOverlay>(); }

  FakePlanner fake;
  PanoramaHostViewBuilder hostToolbar;
  PanoramaHostViewBuilder hostPanel;
  std::function<void()> hostLeave;
  // Counts the starts of renders, finished or not. Some tests set it back to 0 after the opening
  // render so that they count from there.
  int renders = 0;
  bool failRenders = false;
  bool editing = false;
  std::optional<PanoramaRenderRequest> lastRequest;

 private:
  // Optional, because the ports are filled in SetUp() and given back in TearDown(), inside the
  // lifetime of the fixture.
  std::optional<orvane::testing::ScopedPortFill<ViewfinderPanoramaPort>> planner_;
  std::optional<orvane::testing::ScopedPortFill<ViewfinderPanoramaHostPort>> host_;
};

// The basic round trip. The same control enters the mode and leaves it, and the page must end with
// the projection it had before.
TEST_F(PanoramaSimulationTest, TheControlEntersRendersAndLeavesAgain) {
  ViewfinderPage& page = openPanoramaPage();
  page.update([](ViewfinderPageState& state) {
    // Values with more digits than the settings keep, so that the rounding shows.
    state.pose.yaw = 123.456 / kDegrees;
    state.pose.pitch = -7.25 / kDegrees;
  });
  const ViewfinderProjection before = page.state().pose.projection;

  applyControl(page, "panoramaSimulation", {});
  EXPECT_TRUE(page.state().panoramaMode);
  // The settings are centred on the view, to 0.1 degree, and saved.
  EXPECT_DOUBLE_EQ(fake.coverage.centreAzimuth, 123.5);
  // -7.25 lies exactly between two steps and is rounded away from zero, to -7.3 and not to -7.2.
  EXPECT_DOUBLE_EQ(fake.coverage.centreElevation, -7.3);
  EXPECT_TRUE(fake.lastSaved);
  ASSERT_TRUE(hostToolbar && hostPanel && hostLeave);
  // The result shows after the next frame, and with nothing rendered yet a render starts.
  EXPECT_FALSE(page.state().panorama.resultShown);
  runFrames();
  EXPECT_TRUE(page.state().panorama.resultShown);
  EXPECT_EQ(renders, 1);
  ASSERT_TRUE(lastRequest);
  // There is no terrain from an earlier render to keep, so the first one has to make the whole
  // scene.
  EXPECT_FALSE(lastRequest->skyOnly);
  EXPECT_EQ(lastRequest->sampleSize, QSize(page.width(), page.height()));
  // The key holds the mesh by its address. A new scene object therefore counts as another mesh,
  // even with the same content.
  EXPECT_EQ(lastRequest->sceneKey.mesh, page.state().scene.get());
  EXPECT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::ready);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->resultView()->statusChip(), nullptr);
  // The sky and the terrain reach the result apart, so that only the sky turns.
  const PanoramaScenePanelConfig& shownConfig = overlay()->resultView()->config();
  // The pointers are compared, which shows that the panel is given the rendered pictures
  // themselves.
  EXPECT_EQ(shownConfig.snapshot, page.state().panorama.scene->skyImage);
  EXPECT_EQ(shownConfig.terrain, page.state().panorama.scene->terrainImage);
  snapshot("panorama_result_ready");

  // A second control run leaves: the host is given back, the lens comes back.
  applyControl(page, "panoramaSimulation", {});
  EXPECT_FALSE(page.state().panoramaMode);
  EXPECT_FALSE(page.state().panorama.resultShown);
  EXPECT_FALSE(hostToolbar || hostPanel || hostLeave);
  EXPECT_EQ(page.state().pose.projection, before);
  settle();
  EXPECT_EQ(overlay(), nullptr);
  // Leaving must not start another render.
  EXPECT_EQ(renders, 1);
}

// The scene's sky is keyed by the minute, its terrain by the mesh. Moving the planning time must
// therefore cost nothing within a minute and just a new sky beyond it.
TEST_F(PanoramaSimulationTest, ANewMinuteRendersTheSkyAloneAndKeepsTheResultReady) {
  common::context::PlanningContext& planning = common::context::PlanningContext::instance();
  const base::DateTime start = base::DateTime::fromMillisecondsSinceEpoch(1767261600000, true);  // a whole minute
  // Set before the page is opened, so the first render already belongs to this minute.
  planning.applyPlanningTime(start);
  ViewfinderPage& page = openPanoramaPage();
  enterPanorama(page);
  // The new view loads the scene again shortly after: the minutes below are
  // counted over that scene, not over one that may still arrive between them.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const auto* refresh = page.findChild<QTimer*>(QStringLiteral("viewfinderSceneRefresh"));
        return (refresh == nullptr || !refresh->isActive()) && !page.sceneLoading();
      },
      orvane::testing::kSceneLoadWaitMs));
  runFrames();
  ASSERT_GE(renders, 1);
  ASSERT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::ready);
  // The scene may have been loaded again on entering, and that can have led to more than one
  // render, so the count starts afresh here.
  renders = 0;
  QTimer* timer = PanoramaSimulation::of(page).autoRender;
  // Waits for the timer to start and then for it to run out with no render left. Waiting for the
  // end alone could succeed before the change of time had been noticed at all.
  const auto recheck = [&](std::int64_t offsetMs) {
    planning.applyPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(1767261600000 + offsetMs, true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer->isActive(); }, orvane::testing::kSceneLoadWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive() && !page.state().panorama.rendering; },
                                orvane::testing::kSceneLoadWaitMs));
    settle();
  };
  // 30 s on: the same minute, nothing to render.
  recheck(30000);
  EXPECT_EQ(renders, 0);
  EXPECT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::ready);
  // Into the next minute: the sky alone, over the kept terrain.
  recheck(90000);
  EXPECT_EQ(renders, 1);
  ASSERT_TRUE(lastRequest);
  EXPECT_TRUE(lastRequest->skyOnly);
  // The earlier scene travels with the request, since its terrain is what the new sky is joined
  // to.
  ASSERT_TRUE(lastRequest->previous);
  EXPECT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::ready);
  EXPECT_EQ(page.state().panorama.scene->skyKey.minutesSinceEpoch, 1767261600000 / 60000 + 1);

  // The minute moves on while the result is hidden: showing it again brings the new sky.
  setResultShown(page, false);
  // 150 seconds is two and a half minutes, so the key moves on to start + 2. While the result is
  // hidden this must not render anything.
  planning.applyPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(1767261600000 + 150000, true));
  settle();
  EXPECT_EQ(renders, 1);
  setResultShown(page, true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return renders == 2 && !page.state().panorama.rendering; },
                              orvane::testing::kSceneLoadWaitMs));
  EXPECT_TRUE(lastRequest->skyOnly);
  EXPECT_EQ(page.state().panorama.scene->skyKey.minutesSinceEpoch, 1767261600000 / 60000 + 2);
  // The planning time is shared by the whole process and would otherwise stay fixed for later
  // tests.
  planning.clearPlanningTime();
}

// A renderer that keeps sampling until it is released or called off.
// Holds the render until `released`; `progressOut`, when given, receives the
// render's progress report.
PanoramaSceneRenderer heldRenderer(bool& released, int& renders, std::function<void(int, int)>* progressOut = nullptr) {
  // The flag and the counter are held by reference, so they have to outlive the render. The wait
  // gives the event loop a turn every 5 ms, which is what lets the test release or cancel it
  // meanwhile.
  return [&released, &renders, progressOut](
             PanoramaRenderRequest request, std::function<bool()> cancelled,
             std::function<void(int, int)> progress) -> QCoro::Task<std::optional<PanoramaSceneResult>> {
    // Counted before the wait, so a render that is being held is already in the count.
    ++renders;
    if (progressOut != nullptr) *progressOut = progress;
    while (!released && !cancelled()) co_await platform::delay(std::chrono::milliseconds(5));
    // Cancelling wins: a render that is released and called off at the same time returns nothing.
    if (cancelled()) co_return std::nullopt;
    co_return syntheticScene(request);
  };
}

// Covers time moving on under a running render. The page must not start a second one beside it,
// nor take the late result for current.
TEST_F(PanoramaSimulationTest, AMinuteThatPassesDuringARenderBringsTheSkyAloneAfterIt) {
  common::context::PlanningContext& planning = common::context::PlanningContext::instance();
  const std::int64_t start = 1767261600000;  // a whole minute
  planning.applyPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(start, true));
  ViewfinderPage& page = openPanoramaPage();
  enterPanorama(page);
  // Everything the opening set off has to be finished first, so that the one render counted below
  // is the held one.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const auto* refresh = page.findChild<QTimer*>(QStringLiteral("viewfinderSceneRefresh"));
        return (refresh == nullptr || !refresh->isActive()) && !page.sceneLoading();
      },
      orvane::testing::kSceneLoadWaitMs));
  runFrames();
  QTimer* timer = PanoramaSimulation::of(page).autoRender;
  EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive() && !page.state().panorama.rendering; },
                              orvane::testing::kSceneLoadWaitMs));
  settle();
  ASSERT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::ready);

  // A render of the first minute is held while the planning time moves on.
  bool released = false;
  renders = 0;
  setPanoramaSceneRenderer(page, heldRenderer(released, renders));
  startPanoramaRender(page);
  settle();
  ASSERT_TRUE(page.state().panorama.rendering);
  // One and a half minutes after the start, so the held render is now one minute behind.
  planning.applyPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(start + 90000, true));
  settle();
  // The recheck comes due while the render is still running, and the count below shows that it
  // left things alone.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, orvane::testing::kSceneLoadWaitMs));
  settle();
  EXPECT_EQ(renders, 1) << "no second render while one runs";

  // Its result is of the first minute; the check after it renders the sky alone.
  lastRequest.reset();
  released = true;
  // Exchanged before the event loop runs again, so the follow-up render uses the default renderer
  // while the held one finishes with the first minute's sky.
  setPanoramaSceneRenderer(page, defaultPanoramaSceneRenderer());
  EXPECT_TRUE(QTest::qWaitFor([&] { return renders == 2 && !page.state().panorama.rendering; },
                              orvane::testing::kSceneLoadWaitMs));
  settle();
  ASSERT_TRUE(lastRequest);
  EXPECT_TRUE(lastRequest->skyOnly);
  EXPECT_EQ(page.state().panorama.scene->skyKey.minutesSinceEpoch, start / 60000 + 1);
  EXPECT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::ready);
  planning.clearPlanningTime();
}

// Follows one render through the list of background work: its entry, its progress and its
// cancelling, and then a second render under an id of its own.
TEST_F(PanoramaSimulationTest, ARenderIsAViewfinderActivityThatTheUserCanCancel) {
  ViewfinderPage& page = openPanoramaPage();
  bool released = false;
  std::function<void(int, int)> reportProgress;
  setPanoramaSceneRenderer(page, heldRenderer(released, renders, &reportProgress));
  common::BackgroundWorkCentre& centre = common::BackgroundWorkCentre::instance();
  // The id is made from the generation, which has to be read before the render starts because it
  // moves on afterwards.
  const std::string id = "vr.panorama.scene." + std::to_string(page.state().panorama.renderGeneration);
  enterPanorama(page);
  // One frame is enough to start the render. runFrames() would wait for an end that does not come
  // while the render is held.
  platform::FrameScheduler::instance().pumpFrame();
  settle();
  ASSERT_TRUE(page.state().panorama.rendering);
  const common::BackgroundWorkEntry* entry = centre.entryOf(id);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->group, common::BackgroundWorkGroup::viewfinder);
  EXPECT_EQ(entry->priority, common::BackgroundWorkPriority::foreground);
  EXPECT_EQ(entry->title, "VR");
  EXPECT_TRUE(entry->cancellable);
  // Nothing sampled yet of all the sample views.
  const auto samples = static_cast<int>(planPanoramaSamples(page.width(), page.height()).size());
  ASSERT_GT(samples, 1);
  EXPECT_EQ(page.state().panorama.progress, std::pair(0, samples));
  EXPECT_EQ(entry->message, "Rendering scene 0/" + std::to_string(samples));
  EXPECT_EQ(entry->progress, 0.0);
  // Each sample done counts on, up to all of them.
  ASSERT_TRUE(reportProgress);
  for (const int done : {1, samples}) {
    reportProgress(done, samples);
    // Looked up again after each report rather than relying on the pointer from before the change.
    entry = centre.entryOf(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->message, "Rendering scene " + std::to_string(done) + "/" + std::to_string(samples));
    // An entry without progress would give -1 and fail the comparison.
    EXPECT_DOUBLE_EQ(entry->progress.value_or(-1), static_cast<double>(done) / samples);
    EXPECT_TRUE(entry->cancellable);
    EXPECT_EQ(page.state().panorama.progress, std::pair(done, samples));
  }
  EXPECT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::rendering);

  // Cancelled from the activity list before anything was rendered: no
  // panorama and no failure either.
  common::cancelCallbackOf(centre, id)();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.state().panorama.rendering; }, orvane::testing::kSceneLoadWaitMs));
  settle();
  EXPECT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::none);
  EXPECT_FALSE(page.state().panorama.lastRenderFailed);
  EXPECT_FALSE(page.state().panorama.progress);
  // The entry stays in the list after the render is gone, now marked as canceled.
  ASSERT_NE(centre.entryOf(id), nullptr);
  EXPECT_EQ(centre.entryOf(id)->state, common::BackgroundWorkState::canceled);

  // The next render runs under the next generation and completes.
  released = true;
  const std::string next = "vr.panorama.scene." + std::to_string(page.state().panorama.renderGeneration);
  ASSERT_NE(next, id);
  startPanoramaRender(page);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.state().panorama.rendering; }, orvane::testing::kSceneLoadWaitMs));
  settle();
  EXPECT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::ready);
  ASSERT_NE(centre.entryOf(next), nullptr);
  EXPECT_EQ(centre.entryOf(next)->state, common::BackgroundWorkState::complete);
}

// A failure must not lead to a loop of automatic attempts, while a changed scene must be rendered
// without being asked. Both go through the same recheck timer.
TEST_F(PanoramaSimulationTest, AFailedRenderWaitsForARetryAndANewSceneIsRenderedWhole) {
  failRenders = true;
  ViewfinderPage& page = openPanoramaPage();
  const std::string id = "vr.panorama.scene." + std::to_string(page.state().panorama.renderGeneration);
  enterPanorama(page);
  runFrames();
  ASSERT_EQ(renders, 1);
  EXPECT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::failed);
  ASSERT_NE(common::BackgroundWorkCentre::instance().entryOf(id), nullptr);
  // For the activity list a failed render ends like a cancelled one. The failure itself is shown
  // by the panorama's status.
  EXPECT_EQ(common::BackgroundWorkCentre::instance().entryOf(id)->state, common::BackgroundWorkState::canceled);
  // The failure schedules a recheck, which leaves a failed render to the
  // status chip's retry.
  QTimer* timer = PanoramaSimulation::of(page).autoRender;
  EXPECT_TRUE(timer->isActive());
  // Once the timer has run out the recheck has had its chance, so the unchanged count below means
  // that it declined.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, orvane::testing::kSceneLoadWaitMs));
  settle();
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::failed);

  failRenders = false;
  // The count has to grow as well, because a ready status left from an earlier render would
  // otherwise satisfy the wait at once.
  const auto renderedAfter = [&](int before) {
    return QTest::qWaitFor(
        [&] {
          return renders > before && !page.state().panorama.rendering &&
                 panoramaSceneStatusOf(page) == PanoramaSceneStatus::ready;
        },
        orvane::testing::kSceneLoadWaitMs);
  };
  startPanoramaRender(page);
  EXPECT_TRUE(renderedAfter(1));
  settle();

  // A new scene mesh: the panorama is stale and the recheck renders it whole.
  page.update([](ViewfinderPageState& state) { state.scene = std::make_shared<ScenePreview>(*state.scene); });
  // The copy has the same content at another address, and that alone makes the rendered panorama
  // stale.
  EXPECT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::stale);
  const int before = renders;
  schedulePanoramaRecheck(page);
  EXPECT_TRUE(renderedAfter(before));
  settle();
  ASSERT_TRUE(lastRequest);
  // With another mesh the kept terrain no longer fits, so the sky alone would not do.
  EXPECT_FALSE(lastRequest->skyOnly);
  EXPECT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::ready);
}

// The live view is changed behind the running render, and leaving has to bring back the saved lens
// without touching the pitch.
TEST_F(PanoramaSimulationTest, LeavingDuringARenderBringsTheSavedLensBackAtItsEnd) {
  ViewfinderPage& page = openPanoramaPage();
  bool released = false;
  setPanoramaSceneRenderer(page, heldRenderer(released, renders));
  enterPanorama(page);
  platform::FrameScheduler::instance().pumpFrame();
  settle();
  ASSERT_TRUE(page.state().panorama.rendering);
  const ViewfinderProjection saved = viewfinderSettingValues().projection.value();
  // Chosen to differ from the saved lens, whichever that is, so that its return can be seen.
  const ViewfinderProjection other =
      saved == ViewfinderProjection::fisheye ? ViewfinderProjection::rectilinear : ViewfinderProjection::fisheye;
  // A drone looking down keeps its pitch under the saved lens.
  page.update([&](ViewfinderPageState& state) {
    state.pose.projection = other;
    state.aerialMode = true;
    // About 69 degrees below the horizon, in radians.
    state.pose.pitch = -1.2;
  });

  leavePanorama(page, true);
  EXPECT_FALSE(page.state().panoramaMode);
  // The held render is not released in this test, so it can end just because leaving has called it
  // off.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.state().panorama.rendering; }, orvane::testing::kSceneLoadWaitMs));
  settle();
  EXPECT_EQ(page.state().pose.projection, saved);
  EXPECT_DOUBLE_EQ(page.state().pose.pitch, -1.2);
  EXPECT_EQ(panoramaSceneStatusOf(page), PanoramaSceneStatus::none) << "a render called off leaves no failure";
}

// Two ways for the host to lose the tool. Its own action leaves the mode, while full screen takes
// back the views and keeps the mode on.
TEST_F(PanoramaSimulationTest, TheHostsLeaveActionAndFullScreenGiveTheToolBack) {
  ViewfinderPage& page = openPanoramaPage();
  enterPanorama(page);
  runFrames();
  ASSERT_TRUE(hostLeave);
  hostLeave();
  EXPECT_FALSE(page.state().panoramaMode);
  EXPECT_FALSE(hostToolbar);

  enterPanorama(page);
  runFrames();
  ASSERT_TRUE(hostToolbar);
  enterFullscreen(page);
  EXPECT_FALSE(hostToolbar || hostPanel || hostLeave);
  EXPECT_TRUE(page.state().panoramaMode);
  settle();
  // The result gives way to the full screen.
  EXPECT_EQ(overlay(), nullptr);
}

// The selected number comes from the page's state and may not fit the plan, for instance after the
// plan has shrunk. It is brought into 1 to 6 here, so 0 and -3 give the first shot and 99 gives
// the last.
TEST_F(PanoramaSimulationTest, AimingAtAShotClampsTheNumberAndKeepsAPlanWithoutShots) {
  ViewfinderPage& page = openPanoramaPage();
  struct Case {
    int selected;
    double yaw, pitch;
  };
  // Shots 1..6: yaw 0, 90, 180, 270 on the horizon, then 0 and 180 at 60 up.
  for (const Case& c : {Case{0, 0, 0}, Case{-3, 0, 0}, Case{3, 180, 0}, Case{6, 180, 60}, Case{99, 180, 60}}) {
    page.update([&](ViewfinderPageState& state) { state.panorama.selectedShot = c.selected; });
    applyPanoramaShotView(page);
    EXPECT_NEAR(page.state().pose.yaw * kDegrees, c.yaw, 1e-9) << c.selected;
    EXPECT_NEAR(page.state().pose.pitch * kDegrees, c.pitch, 1e-9) << c.selected;
    EXPECT_TRUE(page.state().panoramaMode);
    EXPECT_EQ(page.state().pose.projection, ViewfinderProjection::rectilinear);
  }
  // 24 mm on the full frame: the field over the frame's side at that focal length.
  const double side = frameWidthMm(page.frameInputs());
  EXPECT_NEAR(page.state().pose.fieldOfView,
              clampFieldOfView(2 * std::atan(side / 48), page.frameInputs(), ViewfinderProjection::rectilinear), 1e-9);

  fake.fisheye = true;
  // With a fisheye the field is taken from the shot's own 70 degrees instead of the focal length.
  applyPanoramaShotView(page);
  EXPECT_EQ(page.state().pose.projection, ViewfinderProjection::fisheye);
  EXPECT_NEAR(page.state().pose.fieldOfView,
              clampFieldOfView(70 / kDegrees, page.frameInputs(), ViewfinderProjection::fisheye), 1e-9);

  // With no shot to aim at, the view stays where the last one left it.
  fake.noShots = true;
  const ViewfinderCameraPose before = page.state().pose;
  applyPanoramaShotView(page);
  EXPECT_EQ(page.state().pose.yaw, before.yaw);
  EXPECT_EQ(page.state().pose.pitch, before.pitch);
}

// Some canvases make sense just for a full circle or sphere, so choosing one can change the
// coverage. Choosing one also resets the zoom and brings the result to the front.
TEST_F(PanoramaSimulationTest, AFullSphereCanvasWidensTheCoverageAndShowsTheResult) {
  ViewfinderPage& page = openPanoramaPage();
  struct Case {
    double horizontal, vertical;
    PanoramaCanvasProjection choice;
    PanoramaCoverage expected;
  };
  using P = PanoramaCanvasProjection;
  // The little planet widens the 200 degrees to a full 360. With 180 degrees from top to bottom
  // the fisheye sets the full-sphere flag and leaves the stored width of 200. The Mercator canvas
  // needs neither and changes nothing.
  const std::vector<Case> cases = {
      {200, 120, P::littlePlanet, {.horizontalSpan = 360, .verticalSpan = 120, .full360 = false}},
      {200, 180, P::fisheye, {.horizontalSpan = 200, .verticalSpan = 180, .full360 = true}},
      {200, 120, P::mercator, {.horizontalSpan = 200, .verticalSpan = 120, .full360 = false}},
  };
  enterPanorama(page);
  for (const Case& c : cases) {
    fake.coverage = {.horizontalSpan = c.horizontal, .verticalSpan = c.vertical};
    // A zoom and flags different from the expected outcome, so that each case shows them being
    // reset.
    PanoramaSimulation::of(page).adjust.setValue({.scale = 3, .tx = -10, .ty = -5});
    page.update([](ViewfinderPageState& state) {
      state.panorama.resultShown = false;
      state.panorama.openedFromResult = true;
    });
    chooseCanvasProjection(page, c.choice);
    EXPECT_EQ(fake.coverage, c.expected) << static_cast<int>(c.choice);
    EXPECT_EQ(page.state().panorama.canvasChoice, c.choice);
    EXPECT_EQ(PanoramaSimulation::of(page).adjust.value(), PreviewZoom{});
    EXPECT_FALSE(page.state().panorama.openedFromResult);
    EXPECT_TRUE(page.state().panorama.resultShown);
  }
  // Lets a render started by the choices come to its end before the fixture is taken down.
  runFrames();
}

// One floating panel at a time: the same button closes its panel, another one replaces it, and the
// settings sheet clears it. The kind changes at once, while the widgets follow after settling.
TEST_F(PanoramaSimulationTest, FloatingPanelsAreTogglesThatReplaceEachOther) {
  ViewfinderPage& page = openPanoramaPage();
  enterPanorama(page);
  runFrames();
  openPhotoAreasPanel(page);
  EXPECT_EQ(openFloatingPanelKind(page), "rows");
  settle();
  PhotoAreasPanel* areas = shown<PhotoAreasPanel>();
  ASSERT_NE(areas, nullptr);
  ASSERT_EQ(areas->rows().size(), 2u);
  EXPECT_EQ(areas->rows()[0].shotCount, 4);
  EXPECT_EQ(areas->rows()[1].elevation, 60);
  // Without a horizon profile the 0 degree line divides land from sky: the row at 60 looks at the sky.
  EXPECT_EQ(areas->rows()[1].kind, PanoramaRowClass::sky);
  // Rows are numbered from 1 here, as in the page's state, while rows() and the shot lists below
  // count from 0.
  areas->selectRow(2);
  EXPECT_TRUE(page.state().panorama.photoAreasShown);
  EXPECT_EQ(page.state().panorama.selectedRow, 2);
  settle();
  // The result marks the row's two shots (the fifth and sixth of the plan), then also the hovered row's.
  ASSERT_NE(overlay(), nullptr);
  // Reads the settings anew at each call, since the result is given new ones whenever the
  // selection changes.
  const auto areasShown = [&] { return overlay()->resultView()->config().photoAreas; };
  EXPECT_TRUE(areasShown().shown);
  EXPECT_EQ(areasShown().selectedShots, (std::vector<int>{4, 5}));
  EXPECT_TRUE(areasShown().hoveredShots.empty());
  snapshot("panorama_photo_areas_panel");
  shown<PhotoAreasPanel>()->hoverRow(1);
  settle();
  EXPECT_EQ(areasShown().hoveredShots, (std::vector<int>{0, 1, 2, 3}));
  snapshot("panorama_photo_areas_hovered");
  // A row the plan no longer has marks nothing.
  page.update([](ViewfinderPageState& state) { state.panorama.selectedRow = 3; });
  settle();
  EXPECT_TRUE(areasShown().selectedShots.empty());
  shown<PhotoAreasPanel>()->selectRow(2);
  settle();
  openPhotoAreasPanel(page);
  EXPECT_EQ(openFloatingPanelKind(page), std::nullopt);
  settle();
  EXPECT_EQ(shown<PhotoAreasPanel>(), nullptr);

  openPhotoAreasPanel(page);
  openAdjustViewPanel(page);
  EXPECT_EQ(openFloatingPanelKind(page), "adjust");
  settle();
  EXPECT_EQ(shown<PhotoAreasPanel>(), nullptr);
  QLabel* form = shown<QLabel>("coverageForm");
  ASSERT_NE(form, nullptr);
  // A change of the settings makes the form again, but not while a field of it is being edited.
  editing = true;
  fake.revision.setValue(fake.revision.value() + 1);
  settle();
  EXPECT_EQ(shown<QLabel>("coverageForm"), form);
  editing = false;
  fake.revision.setValue(fake.revision.value() + 1);
  settle();
  EXPECT_NE(shown<QLabel>("coverageForm"), nullptr);
  EXPECT_NE(shown<QLabel>("coverageForm"), form);
  // The settings sheet closes any floating panel first.
  platform::runDetached(openPanoramaSettingsSheet(page));
  settle();
  EXPECT_EQ(openFloatingPanelKind(page), std::nullopt);
  EXPECT_NE(shown<PanoramaSettingsSheet>(), nullptr);
}

TEST_F(PanoramaSimulationTest, AFloatingPanelFlungDownClosesAndThePageForgetsIt) {
  ViewfinderPage& page = openPanoramaPage();
  enterPanorama(page);
  runFrames();
  // Opened from the planner's toolbar.
  auto* toolbar = new PanoramaToolbar(&page, window.get());
  toolbar->setGeometry(0, 0, 360, 40);
  toolbar->show();
  settle();
  ASSERT_NE(toolbar->button(PanoramaToolbarAction::adjustView), nullptr);
  toolbar->button(PanoramaToolbarAction::adjustView)->click();
  settle();
  FloatingSheet* sheet = shown<FloatingSheet>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(shown<QLabel>("coverageForm"), nullptr) << "the panel's view is the sheet's content";
  EXPECT_DOUBLE_EQ(sheet->openValue(), 1);
  snapshot("panorama_adjust_view_sheet");
  // Let go while moving down at 1200, fast enough to close the sheet although it stands fully
  // open.
  sheet->release(1200);
  EXPECT_EQ(openFloatingPanelKind(page), "adjust") << "open until it has slid away";
  settle();
  EXPECT_EQ(openFloatingPanelKind(page), std::nullopt);
  EXPECT_EQ(shown<FloatingSheet>(), nullptr);
  // The same kind opens again rather than closing a sheet the page no longer has.
  openAdjustViewPanel(page);
  EXPECT_EQ(openFloatingPanelKind(page), "adjust");
  settle();
  EXPECT_NE(shown<FloatingSheet>(), nullptr);
}

// The azimuth goes round, the elevation stops where the picture would reach past straight up or
// down, and nothing is saved until the centre is rounded at the end.
TEST_F(PanoramaSimulationTest, DraggingTheResultMovesTheCentreWithinTheSphere) {
  ViewfinderPage& page = openPanoramaPage();
  enterPanorama(page);
  runFrames();
  fake.coverage = {.centreAzimuth = 10, .centreElevation = 0, .horizontalSpan = 200, .verticalSpan = 60};
  // 10 + 370 = 380, which is 20 after a full turn. With a height of 60 degrees the centre can rise
  // to 90 - 30 = 60, so the 100 are cut to that.
  dragPanoramaCentre(page, 370, 100);
  EXPECT_DOUBLE_EQ(fake.coverage.centreAzimuth, 20);
  EXPECT_DOUBLE_EQ(fake.coverage.centreElevation, 60);
  EXPECT_FALSE(fake.lastSaved);
  // The live view follows the centre, its elevation too below 180 degrees up and down.
  EXPECT_NEAR(page.state().pose.yaw * kDegrees, 20, 1e-9);
  EXPECT_NEAR(page.state().pose.pitch * kDegrees, 60, 1e-9);
  dragPanoramaCentre(page, 0, -200);
  // From 60 down by 200 would be -140. The lower limit mirrors the upper one, so the centre stops
  // at -60.
  EXPECT_DOUBLE_EQ(fake.coverage.centreElevation, -60);

  fake.coverage = {
      .centreAzimuth = 123.456, .centreElevation = -7.25, .horizontalSpan = 360, .verticalSpan = 180, .full360 = true};
  page.update([](ViewfinderPageState& state) { state.pose.pitch = 0.1; });
  // The end of a drag: the centre is brought to 0.1 degree and saved for good.
  roundPanoramaCentre(page);
  EXPECT_DOUBLE_EQ(fake.coverage.centreAzimuth, 123.5);
  EXPECT_DOUBLE_EQ(fake.coverage.centreElevation, -7.3);
  EXPECT_TRUE(fake.lastSaved);
  // A full sphere leaves the view's pitch alone.
  EXPECT_DOUBLE_EQ(page.state().pose.pitch, 0.1);
}

// Picking a shot in the result hides the result and turns the live view to the shot. The page
// remembers where it came from, so that the toolbar can offer the way back.
TEST_F(PanoramaSimulationTest, APickedShotOpensInTheLiveViewAndTheToolbarLeadsBack) {
  ViewfinderPage& page = openPanoramaPage();
  enterPanorama(page);
  runFrames();
  pickPanoramaShot(page, 4);
  EXPECT_FALSE(page.state().panorama.resultShown);
  EXPECT_TRUE(page.state().panorama.openedFromResult);
  // Shot 4 is the last one on the horizon, at 270 degrees.
  EXPECT_NEAR(page.state().pose.yaw * kDegrees, 270, 1e-9);
  settle();
  // The shot frames over the live scene, the picked one in the accent colour.
  // By name and type: the painter declares no meta-object of its own.
  auto* frames = dynamic_cast<PanoramaShotPainter*>(page.sceneCanvas()->findChild<QWidget*>("panoramaShotFrames"));
  ASSERT_NE(frames, nullptr);
  EXPECT_TRUE(frames->isVisible());
  snapshot("panorama_shot_frames");

  auto* toolbar = new PanoramaToolbar(&page, window.get());
  toolbar->setGeometry(0, 0, 360, 40);
  toolbar->show();
  settle();
  ASSERT_NE(toolbar->button(PanoramaToolbarAction::backToResult), nullptr);
  // Five with the way back among them. That button goes away once the result is on show again.
  EXPECT_EQ(toolbar->buttons().size(), 5u);
  EXPECT_TRUE(toolbar->grab().save(common::testing::snapshotDir() + "/panorama_toolbar.png"));
  toolbar->button(PanoramaToolbarAction::backToResult)->click();
  EXPECT_TRUE(page.state().panorama.resultShown);
  EXPECT_FALSE(page.state().panorama.openedFromResult);
  EXPECT_FALSE(frames->isVisible());
  settle();
  EXPECT_EQ(toolbar->button(PanoramaToolbarAction::backToResult), nullptr);
  // Made for this page, so it is deleted here while the page is still alive.
  delete toolbar;
}

// The panel marks the canvas that the result is drawn with, whether chosen by the user or
// following from the lens.
TEST_F(PanoramaSimulationTest, TheHostPanelOffersEveryCanvasWithTheOneInForce) {
  ViewfinderPage& page = openPanoramaPage();
  enterPanorama(page);
  runFrames();
  auto* panel = new PanoramaProjectionPanel(&page, window.get());
  panel->show();
  settle();
  // Sized after settling, when the tiles have been laid out and the hint covers them.
  panel->resize(panel->sizeHint());
  settle();
  ASSERT_EQ(panel->tiles().size(), 12u);
  // No choice and a rectilinear lens: the rectangular canvas.
  EXPECT_EQ(panel->selected(), PanoramaCanvasProjection::rectangular);
  EXPECT_TRUE(panel->grab().save(common::testing::snapshotDir() + "/panorama_host_panel.png"));
  // The last tile is the little planet: the coverage goes round.
  QTest::mouseClick(panel->tiles().back(), Qt::LeftButton, {}, panel->tiles().back()->rect().center());
  settle();
  EXPECT_EQ(page.state().panorama.canvasChoice, PanoramaCanvasProjection::littlePlanet);
  // The coverage of 120 degrees in height is no full sphere, so choosing the little planet widens
  // it to 360.
  EXPECT_EQ(fake.coverage.horizontalSpan, 360);
  EXPECT_EQ(panel->selected(), PanoramaCanvasProjection::littlePlanet);
  // A shot opened from the result, which is hidden: nothing is selected.
  pickPanoramaShot(page, 2);
  settle();
  EXPECT_EQ(panel->selected(), std::nullopt);
  delete panel;
}

// The cases build on each other on one page, so their order counts: the failure is there from the
// opening, the second case clears it, the third adds a scene, and the last changes the background
// over it.
TEST_F(PanoramaSimulationTest, TheResultSaysWhyNoPanoramaShows) {
  failRenders = true;
  ViewfinderPage& page = openPanoramaPage();
  enterPanorama(page);
  runFrames();
  struct Case {
    const char* name;
    std::function<void()> arrange;
    PanoramaSceneStatus status;
    QString message;
  };
  const std::vector<Case> cases = {
      {"failed", [] {}, PanoramaSceneStatus::failed, "Couldn't render the scene"},
      {"none", [&] { page.update([](ViewfinderPageState& state) { state.panorama.lastRenderFailed = false; }); },
       PanoramaSceneStatus::none, "Scene not rendered yet"},
      {"stale",
       [&] {
         PanoramaRenderRequest request;
         request.sceneKey = currentPanoramaSceneKey(page);
         // The mesh in the key is just an identity to compare, so the address of any other object
         // makes this scene belong to a different mesh.
         request.sceneKey.mesh = &request;  // another scene mesh
         page.update([&](ViewfinderPageState& state) { state.panorama.scene = syntheticScene(request); });
       },
       PanoramaSceneStatus::stale, "Scene is out of date. Tap Render to update."},
      {"unsupported",
       [&] { page.update([](ViewfinderPageState& state) { state.background = ViewfinderBackground::streetView; }); },
       PanoramaSceneStatus::unsupported, "Rendering the scene needs the Terrain background"},
  };
  for (const Case& c : cases) {
    c.arrange();
    settle();
    EXPECT_EQ(panoramaSceneStatusOf(page), c.status) << c.name;
    ASSERT_NE(overlay(), nullptr) << c.name;
    PanoramaStatusChip* chip = overlay()->resultView()->statusChip();
    ASSERT_NE(chip, nullptr) << c.name;
    EXPECT_EQ(chip->message(), c.message) << c.name;
    // A tap is a retry, and it is offered just after a failure. The other messages are there to be
    // read.
    EXPECT_EQ(chip->isTappable(), c.status == PanoramaSceneStatus::failed) << c.name;
    snapshot((std::string("panorama_banner_") + c.name).c_str());
  }
  page.update([](ViewfinderPageState& state) { state.background = ViewfinderBackground::synthetic; });
}

// The planner's lens decides where the readout leads: with a fisheye it opens the panorama
// settings in place of the page's own lens sheet.
TEST_F(PanoramaSimulationTest, TheLensReadoutOpensThePanoramaSettingsForAFisheye) {
  ViewfinderPage& page = openPanoramaPage();
  enterPanorama(page);
  runFrames();
  // Changed after entering, which works because the port asks this field at each call.
  fake.fisheye = true;
  platform::runDetached(onLensReadoutTap(page));
  settle();
  EXPECT_NE(shown<PanoramaSettingsSheet>(), nullptr);
  EXPECT_FALSE(page.state().lensSheetOpen);
}

}  // namespace
}  // namespace orvane::viewfinder
