/*
 * Runs the viewfinder's panorama mode: turning it on and off, showing or hiding the rendered
 * panorama, and renewing that render as scene and sky change. Flags, progress and the held result
 * live in the page's state; the timer, the renderer and the values that views listen to live in a
 * child object of the page. A recheck starts the timer, which picks no render, a sky-only one or a
 * full one, and startPanoramaRender hands the request to a detached coroutine. The coroutine
 * writes its result back only while renderGeneration still has the number the render started with.
 */
#include "viewfinder/page/ui/viewfinder_panorama_mode.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>
#include <utility>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/state/background_work_centre.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/core/viewport_look.h"
#include "viewfinder/page/ui/aerial_mode.h"
#include "viewfinder/page/ui/panorama_floating_panels.h"
#include "viewfinder/page/ui/panorama_host_views.h"
#include "viewfinder/page/ui/panorama_result_overlay.h"
#include "viewfinder/page/ui/panorama_shot_painter.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_actions.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/panorama/core/panorama_recheck.h"
#include "viewfinder/panorama/core/panorama_scene_keys.h"
#include "viewfinder/panorama/core/panorama_scene_status.h"
#include "viewfinder/panorama/panorama_scene_render.h"

namespace orvane::viewfinder {
namespace {

constexpr double kRadians = std::numbers::pi / 180;
constexpr int kAutoRenderDelayMs = 700;

// The name by which the simulation is found among the page's direct children.
const QString kObjectName = QStringLiteral("viewfinderPanoramaSimulation");

// The callback alone would wait for whatever draws next, so a frame is asked for as well.
void afterNextFrame(std::function<void()> callback) {
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback(std::move(callback));
  frames.scheduleFrame();
}

// Without a planner, or with one that takes no coverage, the new coverage is dropped silently and
// later reads still give the old one or the defaults.
void storeCoverage(const PanoramaCoverage& coverage, bool save) {
  if (viewfinderPanoramaPort.filled() && viewfinderPanoramaPort.get().setCoverage) {
    viewfinderPanoramaPort.get().setCoverage(coverage, save);
  }
}

PanoramaViewShown viewShown(const ViewfinderPageState& state) {
  return {
      .panoramaMode = state.panoramaMode, .resultShown = state.panorama.resultShown, .fullScreen = state.fullscreen};
}

void onAutoRender(ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  const std::optional<PanoramaSceneResult>& scene = state.panorama.scene;
  // The inputs are gathered when the timer fires, not when it was started, so a page hidden or a
  // mode left in the meantime is seen here. Without a held panorama the terrain and sky fields are
  // both false.
  const PanoramaRecheck action =
      panoramaRecheckAction({.mounted = state.mounted && page.isVisible(),
                             .shown = viewShown(state),
                             .rendering = state.panorama.rendering,
                             .status = panoramaSceneStatusOf(page),
                             .panoramaHeld = scene.has_value(),
                             .panoramaHasTerrain = scene && scene->terrainImage,
                             .skyKeyChanged = scene && scene->skyKey != currentPanoramaSkyKey(page)});
  if (action != PanoramaRecheck::nothing) startPanoramaRender(page, action == PanoramaRecheck::skyOnlyRender);
}

// The id of the background activity of the render of `generation`.
std::string renderActivityId(int generation) { return "vr.panorama.scene." + std::to_string(generation); }

// Without its messages (a page made outside the app's screens) the render
// has no title and no detail.
std::string renderActivityTitle(const ViewfinderPage& page) {
  if (common::LocalizationScope::nearest(&page) == nullptr) return {};
  return l10n::viviz::Messages(*common::appMessagesOf(&page)).textVr();
}
std::optional<std::string> renderActivityDetail(const ViewfinderPage& page, int done, int total) {
  if (common::LocalizationScope::nearest(&page) == nullptr) return std::nullopt;
  return l10n::viviz::Messages(*common::appMessagesOf(&page)).vrPanoSceneRendering(done, total);
}

// Outside the panorama mode the view goes back to the saved lens, unless a
// render still samples with the page (its end comes back here).
void restoreSavedProjection(ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  const ViewfinderProjection saved = viewfinderSettingValues().projection.value();
  // A render that was called off still counts as rendering until its coroutine ends, so leaving
  // the mode may stop here and the coroutine's own call restores the lens later.
  if (state.panoramaMode || state.panorama.rendering || state.skyOnly() || state.pose.projection == saved) return;
  const ViewfinderFrameInputs frame = page.frameInputs();
  const double fieldOfView = viewfinderSettingValues().fovY.value();
  // The field of view and the pitch are clamped for the saved projection, because the limits
  // depend on the lens and values valid for the panorama's lens may lie outside them.
  page.update([&](ViewfinderPageState& s) {
    s.pose.projection = saved;
    s.pose.fieldOfView = clampFieldOfView(fieldOfView, frame, saved);
    s.pose.pitch = std::clamp(s.pose.pitch, minimumPitch(s.aerialMode, saved), std::numbers::pi / 2);
  });
}

QCoro::Task<> runPanoramaRender(QPointer<ViewfinderPage> page, PanoramaSceneRenderer renderer,
                                PanoramaRenderRequest request, int generation) {
  // Read before the request is moved into the renderer; it is needed again after the render.
  const bool skyOnly = request.skyOnly;
  std::optional<PanoramaSceneResult> rendered;
  bool failed = false;
  try {
    // The first callback tells the renderer to stop once the page is gone or the generation has
    // moved on. The second reports progress and checks the same two things itself, so a late
    // report cannot touch the state of a newer generation.
    rendered = co_await renderer(
        std::move(request),
        [page, generation] { return !page || page->state().panorama.renderGeneration != generation; },
        [page, generation](int done, int total) {
          if (!page || page->state().panorama.renderGeneration != generation) return;
          page->update([&](ViewfinderPageState& state) { state.panorama.progress = std::pair(done, total); });
          // The fraction is done over total, so 3 of 12 samples give 0.25, and a total of 0 gives
          // 0 rather than a division by zero.
          common::updateActivity(common::BackgroundWorkCentre::instance(), renderActivityId(generation), false,
                                 renderActivityDetail(*page, done, total),
                                 total > 0 ? static_cast<double>(done) / total : 0.0);
          PanoramaSimulation::of(*page).bumpPanelRevision();
        });
  } catch (const std::exception& error) {
    platform::logLine(std::string("panorama scene render failed: ") + error.what());
    failed = true;
  }
  // The page may have closed or the render been called off during the wait, so a result counts
  // only when the page exists and the generation is unchanged.
  const bool current = page && page->state().panorama.renderGeneration == generation;
  const bool succeeded = rendered.has_value() && current;
  // The activity ends with the render, also when the page went first.
  common::BackgroundWorkCentre& centre = common::BackgroundWorkCentre::instance();
  if (succeeded) {
    common::markActivityComplete(centre, renderActivityId(generation));
  } else {
    common::cancelActivity(centre, renderActivityId(generation));
  }
  if (!page) co_return;
  // The rendering flags are cleared for a cancelled render too. Cancelling only raises the
  // generation, and until this update runs startPanoramaRender refuses to start another render,
  // which keeps two from overlapping on one page.
  page->update([&](ViewfinderPageState& state) {
    PanoramaPageState& panorama = state.panorama;
    panorama.rendering = false;
    panorama.skyOnlyRerender = false;
    panorama.progress.reset();
    if (succeeded) {
      // The panorama it replaces lets go of its images with it.
      panorama.scene = std::move(rendered);
      panorama.lastRenderFailed = false;
    } else if (current) {
      // A render that was called off leaves no failure behind.
      panorama.lastRenderFailed = true;
    }
  });
  // Must follow the update above, since it does nothing while the state still says rendering.
  restoreSavedProjection(*page);
  PanoramaSimulation::of(*page).bumpPanelRevision();
  // After a new result the check looks again: the minute may have moved on
  // while the samples were taken.
  if (succeeded || (current && (failed || !page->state().panorama.scene) && !skyOnly)) {
    schedulePanoramaRecheck(*page);
  }
}

}  // namespace

// The page owns the simulation as its Qt parent. The default renderer is copied here, so changing
// the default later leaves this page's renderer as it is.
PanoramaSimulation::PanoramaSimulation(ViewfinderPage& page) : QObject(&page) {
  setObjectName(kObjectName);
  renderer = defaultPanoramaSceneRenderer();
  autoRender = new QTimer(this);
  autoRender->setSingleShot(true);
  autoRender->setInterval(kAutoRenderDelayMs);
  QPointer<ViewfinderPage> self(&page);
  connect(autoRender, &QTimer::timeout, this, [self] {
    if (self) onAutoRender(*self);
  });
  // The sky moved on: a result on show may need a new sky.
  skyListening = common::context::PlanningContext::instance().skyBodyPositions().addListener([self] {
    if (self) schedulePanoramaRecheck(*self);
  });
}

// Makes the simulation on first use, so callers need no set-up order; find() only looks and may
// return null. The search stays with direct children, so a simulation deeper in the widget tree is
// not taken for this page's.
PanoramaSimulation& PanoramaSimulation::of(ViewfinderPage& page) {
  auto* found = page.findChild<PanoramaSimulation*>(kObjectName, Qt::FindDirectChildrenOnly);
  return found != nullptr ? *found : *new PanoramaSimulation(page);
}

const PanoramaSimulation* PanoramaSimulation::find(const ViewfinderPage& page) {
  return page.findChild<PanoramaSimulation*>(kObjectName, Qt::FindDirectChildrenOnly);
}

// Returns a reference to one static object, so assigning through it changes the renderer for pages
// whose simulation is made afterwards.
PanoramaSceneRenderer& defaultPanoramaSceneRenderer() {
  static PanoramaSceneRenderer renderer = renderPanoramaScene;
  return renderer;
}

void setPanoramaSceneRenderer(ViewfinderPage& page, PanoramaSceneRenderer renderer) {
  PanoramaSimulation::of(page).renderer = std::move(renderer);
}

PanoramaPlanView currentPanoramaPlan() {
  if (!viewfinderPanoramaPort.filled() || !viewfinderPanoramaPort.get().plan) return {};
  return viewfinderPanoramaPort.get().plan();
}

PanoramaCoverage currentPanoramaCoverage() {
  if (!viewfinderPanoramaPort.filled() || !viewfinderPanoramaPort.get().coverage) return {};
  return viewfinderPanoramaPort.get().coverage();
}

// The port can be filled while this function in it is empty, so both are tested before the call.
double panoramaLensFocalMm() {
  if (!viewfinderPanoramaPort.filled() || !viewfinderPanoramaPort.get().lensFocalMm) return 50;
  return viewfinderPanoramaPort.get().lensFocalMm();
}

PanoramaCanvasProjection effectiveCanvasProjection(const ViewfinderPage& page, const PanoramaPlanView& plan) {
  return effectiveCanvasProjection(page.state().panorama.canvasChoice,
                                   PanoramaPlanShape{plan.horizontalSpan, plan.fisheyeLens});
}

void togglePanoramaSimulation(ViewfinderPage& page) {
  if (page.state().panoramaMode) return leavePanorama(page, true);
  enterPanorama(page);
}

void enterPanorama(ViewfinderPage& page) {
  // Aerial mode is left before the pose is read, so the coverage is centred on the view the page
  // has after leaving it.
  if (page.state().aerialMode) leaveAerialSimulation(page);
  const ViewfinderCameraPose& pose = page.state().pose;
  // The pose is in radians and the coverage in degrees: a yaw of pi / 2 is handed over as 90. The
  // new centre is stored before the mode goes on, so the plan behind the first render can already
  // use it.
  storeCoverage(centreOnView(currentPanoramaCoverage(), pose.yaw / kRadians, pose.pitch / kRadians), true);
  page.update([](ViewfinderPageState& state) {
    // Cleared so that hiding the result later returns to the panorama's centre and not to a
    // selected shot.
    state.panorama.openedFromResult = false;
    state.panoramaMode = true;
  });
  QPointer<ViewfinderPage> self(&page);
  // A frame passes before this runs, and in that time the page may have closed, been hidden or
  // left the mode, so all three are checked again.
  afterNextFrame([self] {
    if (self && self->isVisible() && self->state().panoramaMode) setResultShown(*self, true);
  });
  publishPanoramaHost(page);
}

void withdrawPanoramaHost(ViewfinderPage& page) {
  PanoramaSimulation& simulation = PanoramaSimulation::of(page);
  // The builders are passed so that the host can tell whether its slots still hold this page's
  // views; they must be reset only after this call.
  if (viewfinderPanoramaHostPort.filled() && viewfinderPanoramaHostPort.get().withdraw) {
    viewfinderPanoramaHostPort.get().withdraw(simulation.toolbar, simulation.panel);
  }
  simulation.toolbar.reset();
  simulation.panel.reset();
  simulation.resultBottomInset.setValue(0);
}

void leavePanorama(ViewfinderPage& page, bool resetHost) {
  PanoramaSimulation& simulation = PanoramaSimulation::of(page);
  if (resetHost) withdrawPanoramaHost(page);
  closeFloatingPanel(page);
  // Comes before the visibility check, so a hidden page also stops its timer and disowns its
  // render. The mode flags of a hidden page stay as they are.
  cancelPanoramaRender(page);
  if (!page.isVisible()) return;
  page.update([&](ViewfinderPageState& state) {
    state.panoramaMode = false;
    state.panorama.resultShown = false;
    state.panorama.canvasChoice.reset();
  });
  restoreSavedProjection(page);
  reportPanoramaFullscreen(page);
  // Repeated here because withdrawPanoramaHost, which also sets it to 0, runs only with resetHost.
  simulation.resultBottomInset.setValue(0);
}

void setResultShown(ViewfinderPage& page, bool shown) {
  // Without a change nothing is reported and no render starts, so callers may repeat the call
  // freely.
  if (page.state().panorama.resultShown == shown) return;
  page.update([&](ViewfinderPageState& state) { state.panorama.resultShown = shown; });
  reportPanoramaFullscreen(page);
  PanoramaSimulation::of(page).bumpPanelRevision();
  if (!shown) {
    if (page.state().panorama.openedFromResult) {
      applyPanoramaShotView(page);
    } else {
      returnToLiveView(page);
    }
    return;
  }
  // Only a missing or stale panorama is rendered at once; a current one is shown as it is, and the
  // recheck below decides whether its sky needs renewing.
  const PanoramaSceneStatus status = panoramaSceneStatusOf(page);
  if (status == PanoramaSceneStatus::none || status == PanoramaSceneStatus::stale) startPanoramaRender(page, false);
  // A panorama kept while the result was hidden may need the sky of a new minute.
  schedulePanoramaRecheck(page);
}

void returnToLiveView(ViewfinderPage& page) {
  const PanoramaPlanView plan = currentPanoramaPlan();
  const PanoramaCoverage coverage = currentPanoramaCoverage();
  // The aim animation is stopped before the pose is written, so it cannot go on moving the view
  // away from the new aim.
  stopAimAnimation(page);
  page.update([&](ViewfinderPageState& state) {
    state.panorama.openedFromResult = false;
    state.pose.yaw = coverage.centreAzimuth * kRadians;
    // A full-circle coverage keeps the pitch the user had; otherwise the view goes to the
    // elevation of the plan's centre.
    if (!coverage.full360) state.pose.pitch = plan.centreElevation * kRadians;
    state.pose.roll = 0;
  });
  PanoramaSimulation::of(page).bumpPanelRevision();
  page.scheduleSceneRefresh();
  syncLensToApp(page, false);
}

void applyPanoramaShotView(ViewfinderPage& page, const std::optional<PanoramaPlanView>& given) {
  // A local copy of the plan, because shot points into its rows until the end of the function.
  const PanoramaPlanView plan = given ? *given : currentPanoramaPlan();
  // The selected number may come from a plan with more shots, so it is clamped to this plan's
  // count before the search.
  const int number = clampedShotNumber(page.state().panorama.selectedShot, plan.shotCount());
  const PanoramaPlanShot* shot = nullptr;
  for (const PanoramaPlanRow& row : plan.rows) {
    for (const PanoramaPlanShot& candidate : row.shots) {
      if (candidate.number == number) shot = &candidate;
    }
  }
  // When no shot carries the clamped number, the first shot of the first row that has one is used.
  if (shot == nullptr) {
    for (const PanoramaPlanRow& row : plan.rows) {
      if (!row.shots.empty()) {
        shot = &row.shots.front();
        break;
      }
    }
  }
  if (shot == nullptr) return;
  const ViewfinderFrameInputs frame = page.frameInputs();
  const FrameBodySides body = cameraBodyOrFullFrame(frame.cameraBody);
  const double equivalent = equivalentFocalMm(panoramaLensFocalMm(), body.widthMm);
  const ViewfinderProjection projection =
      shot->fisheyeCircle ? ViewfinderProjection::fisheye : ViewfinderProjection::rectilinear;
  // The fisheye circle brings its own vertical angle in degrees. Other shots use 2 * atan(width /
  // (2 * focal)): a frame 36 mm wide with an equivalent focal length of 50 mm gives 2 *
  // atan(0.36), about 39.6 degrees.
  const double fieldOfView =
      shot->fisheyeCircle ? shot->view.verticalFov * kRadians : 2 * std::atan(frameWidthMm(frame) / (2 * equivalent));
  stopAimAnimation(page);
  page.update([&](ViewfinderPageState& state) {
    state.pose.projection = projection;
    state.pose.yaw = shot->view.yaw * kRadians;
    state.pose.pitch = shot->view.pitch * kRadians;
    state.pose.roll = 0;
    state.pose.fieldOfView = clampFieldOfView(fieldOfView, frame, projection);
    // Aiming through a shot also turns the mode on, so this can be called from outside it.
    state.panoramaMode = true;
  });
  page.scheduleSceneRefresh();
  syncLensToApp(page, false);
}

void chooseCanvasProjection(ViewfinderPage& page, PanoramaCanvasProjection projection) {
  const PanoramaCoverage coverage = currentPanoramaCoverage();
  const PanoramaCoverage widened = coverageForCanvas(coverage, projection);
  // Stored only when the canvas really widened it, so an unchanged coverage causes no write.
  if (widened != coverage) storeCoverage(widened, true);
  PanoramaSimulation& simulation = PanoramaSimulation::of(page);
  // The pan and zoom belonged to the previous canvas, so the result view starts again from its
  // default.
  simulation.adjust.setValue(PreviewZoom{});
  page.update([&](ViewfinderPageState& state) {
    state.panorama.openedFromResult = false;
    state.panorama.canvasChoice = projection;
  });
  simulation.bumpPanelRevision();
  if (!page.state().panorama.resultShown) setResultShown(page, true);
}

PanoramaSceneKey currentPanoramaSceneKey(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  // Without a camera point a default one stands in, so keys can still be made and compared.
  const std::optional<common::GeoPoint> camera = viewfinderCameraPoint(state.params);
  return panoramaSceneKey(common::context::PlanningContext::instance().place().value(),
                          camera.value_or(common::GeoPoint{}), state.scene.get(), state.background, state.skyOnly());
}

PanoramaSkyKey currentPanoramaSkyKey(const ViewfinderPage& page) {
  const std::optional<common::GeoPoint> camera = viewfinderCameraPoint(page.state().params);
  common::context::PlanningContext& planning = common::context::PlanningContext::instance();
  return panoramaSkyKey(planning.currentPlanningTime(), planning.place().value(), camera.value_or(common::GeoPoint{}));
}

PanoramaSceneStatus panoramaSceneStatusOf(const ViewfinderPage& page) {
  const PanoramaPageState& panorama = page.state().panorama;
  // Worked out anew on each call: the held panorama's key is compared with the key of the present
  // place, camera and scene, so a change in one of them shows without anyone marking the panorama.
  // A street view rules the synthetic background out.
  return panoramaSceneStatus(
      {.syntheticBackground =
           page.state().background == ViewfinderBackground::synthetic && page.streetView() == nullptr,
       .rendering = panorama.rendering,
       .skyOnlyRerender = panorama.skyOnlyRerender,
       .panoramaHeld = panorama.scene.has_value(),
       .sceneKeyCurrent = panorama.scene && panorama.scene->sceneKey == currentPanoramaSceneKey(page),
       .lastRenderFailed = panorama.lastRenderFailed});
}

double panoramaSkyTurnDeg(const ViewfinderPage& page) {
  const std::optional<PanoramaSceneResult>& scene = page.state().panorama.scene;
  if (!scene) return 0;
  return panoramaSkyTurnDeg(scene->renderedAt, common::context::PlanningContext::instance().currentPlanningTime());
}

void schedulePanoramaRecheck(ViewfinderPage& page) {
  if (!shouldSchedulePanoramaRecheck(viewShown(page.state()))) return;
  PanoramaSimulation& simulation = PanoramaSimulation::of(page);
  // Changes nothing in the state; the update is made for the rebuild it brings.
  page.update([](ViewfinderPageState&) {});
  simulation.bumpPanelRevision();
  // Starting a running timer restarts it, so a burst of changes ends in one check: calls at 0 and
  // 500 ms fire once, at 1200 ms.
  simulation.autoRender->start();
}

void startPanoramaRender(ViewfinderPage& page, bool skyOnly) {
  PanoramaSimulation& simulation = PanoramaSimulation::of(page);
  const ViewfinderPageState& state = page.state();
  // The rendering test also holds for a render that was called off but has not ended yet.
  if (state.panorama.rendering || panoramaSceneStatusOf(page) == PanoramaSceneStatus::unsupported ||
      !simulation.renderer) {
    return;
  }
  const std::optional<TerrainSceneInputs> inputs = page.sceneCanvas()->sceneInputs();
  // Without a loaded scene there is nothing to sample yet; the scene's
  // arrival makes the panorama stale and the recheck renders then.
  if (!inputs && !state.skyOnly()) return;
  // A sky-only render builds on the terrain image of the held panorama; without one it becomes a
  // full render.
  if (skyOnly && !(state.panorama.scene && state.panorama.scene->terrainImage)) skyOnly = false;
  PanoramaRenderRequest request;
  if (inputs) request.scene = *inputs;
  // Each side is at least 1, so a page not laid out yet gives no empty sample size.
  const QSize sample(std::max(1, state.viewportWidth), std::max(1, state.viewportHeight));
  request.sampleSize = sample;
  request.scale = panoramaRenderScale(sample.height(), page.devicePixelRatioF());
  request.skyOnly = skyOnly;
  if (skyOnly) request.previous = state.panorama.scene;
  request.skyKey = currentPanoramaSkyKey(page);
  request.sceneKey = currentPanoramaSceneKey(page);
  request.planningTime = common::context::PlanningContext::instance().currentPlanningTime();
  // The sky layer is drawn as the page's own sky overlay draws it.
  if (page.skyOverlay() != nullptr) request.skyOverlayFlags = page.skyOverlay()->flags();
  request.skyHost = &page;
  // The render belongs to the generation found here; cancelling raises the number, and with that
  // the render is disowned.
  const int generation = state.panorama.renderGeneration;
  const int samples = static_cast<int>(planPanoramaSamples(sample.width(), sample.height()).size());
  // Marked as rendering before the coroutine starts, so a second call in the meantime returns
  // early.
  page.update([&](ViewfinderPageState& s) {
    s.panorama.rendering = true;
    s.panorama.skyOnlyRerender = skyOnly;
    s.panorama.lastRenderFailed = false;
    s.panorama.progress = std::pair(0, samples);
  });
  // Cancelling from the activity list stops the render at its next check.
  QPointer<ViewfinderPage> self(&page);
  // The activity is started before the coroutine, which reports progress and completion under the
  // same id.
  common::startActivity(common::BackgroundWorkCentre::instance(), common::BackgroundWorkGroup::viewfinder,
                        renderActivityId(generation), common::BackgroundWorkPriority::foreground,
                        renderActivityTitle(page), renderActivityDetail(page, 0, samples), 0.0, [self, generation] {
                          // An activity left from an earlier generation must not cancel the render
                          // of the present one.
                          if (!self || self->state().panorama.renderGeneration != generation) return;
                          self->update([](ViewfinderPageState& s) { ++s.panorama.renderGeneration; });
                        });
  simulation.bumpPanelRevision();
  platform::runDetached(
      runPanoramaRender(QPointer<ViewfinderPage>(&page), simulation.renderer, std::move(request), generation));
}

void cancelPanoramaRender(ViewfinderPage& page) {
  PanoramaSimulation& simulation = PanoramaSimulation::of(page);
  simulation.autoRender->stop();
  page.update([](ViewfinderPageState& state) { ++state.panorama.renderGeneration; });
}

void reportPanoramaFullscreen(ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  const bool fullscreen = state.fullscreen;
  if (state.panorama.reportedFullscreen == fullscreen) return;
  // Recorded before the callback, so a call that comes back here from the opener does not report
  // the same state twice.
  page.update([&](ViewfinderPageState& s) { s.panorama.reportedFullscreen = fullscreen; });
  if (page.state().params.callbacks.fullscreenChanged) page.state().params.callbacks.fullscreenChanged(fullscreen);
}

void installPanoramaSimulation(ViewfinderPage& page) {
  // Called for its effect: it makes the simulation now, so the page listens for sky changes from
  // the start.
  PanoramaSimulation::of(page);
  installPanoramaShotPainter(page);
  installPanoramaResultOverlay(page);
}

}  // namespace orvane::viewfinder
