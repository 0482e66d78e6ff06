/*
 * Covers the page with the rendered panorama and carries gestures on it back to the page. follow()
 * is the single refresh path: it hides the layer, or places it between the two insets and hands
 * the scene panel a config built afresh from page state, plan, canvas and render status. The
 * panel's callbacks lead to the free functions below, which write the coverage through
 * viewfinderPanoramaPort or the selection into the page state. followPanoramaCentre then turns the
 * live pose to match. Coverage and canvas angles are in degrees, the page's pose in radians.
 */
#include "viewfinder/page/ui/panorama_result_overlay.h"

#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/frame_scheduler.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/ui/panorama_floating_panels.h"
#include "viewfinder/page/ui/viewfinder_bottom_occupancy.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_panorama_mode.h"
#include "viewfinder/panorama/ui/panorama_scene_panel.h"

namespace orvane::viewfinder {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

bool resultLayerShown(const ViewfinderPageState& state) {
  return state.panoramaMode && state.panorama.resultShown && !state.fullscreen;
}

// Writes through the port and does nothing while the port or its setCoverage is empty. A drag in
// progress passes save as false, the release passes true.
void storeCoverage(const PanoramaCoverage& coverage, bool save) {
  if (viewfinderPanoramaPort.filled() && viewfinderPanoramaPort.get().setCoverage) {
    viewfinderPanoramaPort.get().setCoverage(coverage, save);
  }
}

// Without a filled port a default view comes back, so callers need no check of their own.
PanoramaCanvasView canvasOf(const ViewfinderPage& page, const PanoramaPlanView& plan) {
  if (!viewfinderPanoramaPort.filled() || !viewfinderPanoramaPort.get().canvas) return {};
  return viewfinderPanoramaPort.get().canvas(currentPanoramaCoverage(), effectiveCanvasProjection(page, plan),
                                             page.state().panorama.canvasTilt);
}

// The shots (indices into the plan) of the selected and of the hovered row;
// a row the plan no longer has marks nothing.
PanoramaPhotoAreas photoAreasOf(const PanoramaPageState& panorama, const PanoramaPlanView& plan) {
  // Rows and shot numbers count from 1, the returned indices from 0: row 2 holding shots 4, 5 and
  // 6 gives 3, 4 and 5.
  const auto shotsOf = [&](std::optional<int> row) {
    std::vector<int> shots;
    if (!row || *row < 1 || *row > static_cast<int>(plan.rows.size())) return shots;
    for (const PanoramaPlanShot& shot : plan.rows[static_cast<std::size_t>(*row - 1)].shots) {
      shots.push_back(shot.number - 1);
    }
    return shots;
  };
  return {.shown = panorama.photoAreasShown,
          .selectedShots = shotsOf(panorama.selectedRow),
          .hoveredShots = shotsOf(panorama.hoveredRow),
          .accent = {}};
}

}  // namespace

// Starts hidden; only follow() shows the layer. The three listeners cover changes of the insets
// and the panel revision, while page rebuilds reach follow() through the callback given to
// addOverlay.
PanoramaResultOverlay::PanoramaResultOverlay(ViewfinderPage& page) : page_(&page) {
  setObjectName(QStringLiteral("panoramaResultOverlay"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  view_ = new PanoramaScenePanel({}, this);
  column->addWidget(view_);
  PanoramaSimulation& simulation = PanoramaSimulation::of(page);
  QPointer<PanoramaResultOverlay> self(this);
  const auto refresh = [self] {
    if (self) self->follow();
  };
  listening_.push_back(simulation.resultBottomInset.addListener(refresh));
  listening_.push_back(simulation.resultTopInset.addListener(refresh));
  listening_.push_back(simulation.panelRevision.addListener(refresh));
  hide();
}

// Only repaints. follow() sets this widget's palette itself, which raises PaletteChange, so
// calling it from here would re-enter it.
void PanoramaResultOverlay::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) update();
}

void PanoramaResultOverlay::follow() {
  if (!page_) return;
  ViewfinderPage& page = *page_;
  // A page being hidden (or closed) keeps the layer as it stands.
  if (!page.isVisible()) return;
  const ViewfinderPageState& state = page.state();
  if (!resultLayerShown(state)) {
    if (!isHidden()) hide();
    return;
  }
  // The measurement runs after the frame, so this pass still uses the last published inset. A
  // changed value comes back through the resultTopInset listener and runs follow() again.
  measureResultTopInset(page);
  PanoramaSimulation& simulation = PanoramaSimulation::of(page);
  const PanoramaPlanView plan = currentPanoramaPlan();
  const PanoramaSceneStatus status = panoramaSceneStatusOf(page);
  // A missing or outdated render is asked for again only when a renderer exists and no automatic
  // render is already waiting. The request is put off until after the frame, so the page state is
  // not changed in the middle of this refresh.
  if ((status == PanoramaSceneStatus::none || status == PanoramaSceneStatus::stale) &&
      !simulation.autoRender->isActive() && simulation.renderer) {
    QPointer<ViewfinderPage> target(&page);
    platform::FrameScheduler& frames = platform::FrameScheduler::instance();
    frames.addPostFrameCallback([target] {
      // Checked a second time because the timer may have been started between the request and the
      // end of the frame.
      if (target && !PanoramaSimulation::of(*target).autoRender->isActive()) schedulePanoramaRecheck(*target);
    });
    frames.scheduleFrame();
  }
  // The top bar stays above the layer, the bottom inset below it.
  const int top = static_cast<int>(std::lround(simulation.resultTopInset.value()));
  // The larger of the two insets counts, not their sum. With a page 800 high, a top of 56 and a
  // bottom of 120 the layer is 624 high; the height stops at 0 when the insets exceed the page.
  const int bottom =
      static_cast<int>(std::lround(std::max(simulation.resultBottomInset.value(), bottomOccupancy(page))));
  const QRect box(0, top, page.width(), std::max(0, page.height() - top - bottom));
  if (geometry() != box) setGeometry(box);
  // The automatic background fill paints with the palette's Window colour, so the theme's
  // background has to be put there.
  QPalette colours = palette();
  colours.setColor(QPalette::Window, platform::ui::Theme::of(this).colors().background);
  setPalette(colours);

  const PanoramaCanvasView canvas = canvasOf(page, plan);
  const std::optional<common::GeoPoint> place = viewfinderCameraPoint(state.params);
  QPointer<ViewfinderPage> target(&page);
  PanoramaScenePanelConfig config;
  config.plan = plan.footprints;
  config.zoom = &simulation.adjust;
  // The sky and the terrain apart: only the sky turns with the time since the render.
  if (state.panorama.scene && state.panorama.scene->skyImage) {
    config.snapshot = state.panorama.scene->skyImage;
    config.terrain = state.panorama.scene->terrainImage;
  }
  config.skyRotationDeg = panoramaSkyTurnDeg(page);
  // The sky turns about the celestial pole, as high as the latitude the sky
  // was rendered for.
  config.rotationAxisAltitude = state.panorama.scene ? state.panorama.scene->latitude : (place ? place->latitude : 0);
  config.status = status;
  config.canvas = canvas.shape;
  config.projection = canvas.direction;
  config.canvasAspect = canvas.aspect;
  // The page counts shots from 1 and the panel from 0; onShotTapped adds the 1 back.
  config.selection = state.panorama.selectedShot - 1;
  config.photoAreas = photoAreasOf(state.panorama, plan);
  // The callbacks stay with the panel after this call, so they hold guarded pointers and do
  // nothing once the page is gone.
  config.onShotTapped = [target](int index) {
    if (target) pickPanoramaShot(*target, index + 1);
  };
  // Copied into the drag callback, so a drag is scaled by the canvas of the latest config.
  const double spanAcross = canvas.shape.horizontalSpan;
  const double spanUp = canvas.shape.verticalSpan;
  QPointer<PanoramaScenePanel> view = view_;
  config.onDragUpdate = [target, view, spanAcross, spanUp](double dx, double dy) {
    if (!target || !view) return;
    // A drag across the whole canvas turns the centre by the canvas's span.
    const PreviewSize fitted = view->preview()->fitted();
    // Moving right lowers the yaw, so the picture follows the pointer; moving down raises the
    // pitch. With a fitted width of 600 and a span of 360 degrees, 50 pixels to the right turn the
    // centre by -30 degrees.
    dragPanoramaCentre(*target, -dx / fitted.width * spanAcross, dy / fitted.height * spanUp);
  };
  config.onDragEnd = [target] {
    if (target) roundPanoramaCentre(*target);
  };
  config.onRetry = [target] {
    if (target) startPanoramaRender(*target, false);
  };
  view_->setConfig(std::move(config));
  if (isHidden()) {
    show();
    raise();
  }
}

// The overload called here computes the new coverage and canvas tilt from the current ones without
// touching the page. The coverage has to be stored before followPanoramaCentre, which reads it
// back through currentPanoramaCoverage.
void dragPanoramaCentre(ViewfinderPage& page, double yawChange, double pitchChange) {
  const PanoramaPlanView plan = currentPanoramaPlan();
  const PanoramaCentreDrag drag = dragPanoramaCentre(currentPanoramaCoverage(), page.state().panorama.canvasTilt,
                                                     effectiveCanvasProjection(page, plan), yawChange, pitchChange);
  if (drag.canvasTilt != page.state().panorama.canvasTilt) {
    page.update([&](ViewfinderPageState& state) { state.panorama.canvasTilt = drag.canvasTilt; });
  }
  storeCoverage(drag.coverage, false);
  followPanoramaCentre(page);
}

// Ends a drag: the rounded centre is the one that is saved, and the lens is synced last, once the
// pose has taken that centre.
void roundPanoramaCentre(ViewfinderPage& page) {
  storeCoverage(roundPanoramaCentre(currentPanoramaCoverage()), true);
  followPanoramaCentre(page);
  syncLensToApp(page, false);
}

void followPanoramaCentre(ViewfinderPage& page) {
  const PanoramaCoverage coverage = currentPanoramaCoverage();
  const bool elevation = followsCentreElevation(coverage);
  // The elevation is taken from the plan, not from the coverage, and the pitch stays as it is when
  // the coverage does not follow it.
  const double centreElevation = elevation ? currentPanoramaPlan().centreElevation : 0;
  page.update([&](ViewfinderPageState& state) {
    state.pose.yaw = coverage.centreAzimuth * kRadians;
    if (elevation) state.pose.pitch = centreElevation * kRadians;
  });
}

// The shot and the openedFromResult mark are set before the result is switched off, so whatever
// setResultShown sets going already finds them. The shot's view is applied directly only when the
// result was not showing.
void pickPanoramaShot(ViewfinderPage& page, int shotNumber) {
  page.update([&](ViewfinderPageState& state) {
    state.panorama.selectedShot = shotNumber;
    state.panorama.openedFromResult = true;
  });
  PanoramaSimulation::of(page).bumpPanelRevision();
  if (!page.state().panorama.resultShown) applyPanoramaShotView(page);
  setResultShown(page, false);
}

void measureResultTopInset(ViewfinderPage& page) {
  QPointer<ViewfinderPage> target(&page);
  platform::FrameScheduler::instance().addPostFrameCallback([target] {
    if (!target) return;
    // With the bar missing or hidden the last published inset stays in force.
    const QWidget* bar = target->findChild<QWidget*>(QStringLiteral("viewfinderBack"));
    if (bar == nullptr || !bar->isVisible()) return;
    // The layer's own box is the page's: its top is the page's top.
    const double measured = bar->mapToGlobal(QPoint(0, bar->height())).y() - target->mapToGlobal(QPoint(0, 0)).y();
    PanoramaSimulation& simulation = PanoramaSimulation::of(*target);
    // Publishing only a real change ends the cycle in which follow() measures and the listener
    // calls follow() again.
    if (topInsetChanged(simulation.resultTopInset.value(), measured)) simulation.resultTopInset.setValue(measured);
  });
}

void installPanoramaResultOverlay(ViewfinderPage& page) {
  auto* overlay = new PanoramaResultOverlay(page);
  QPointer<PanoramaResultOverlay> held(overlay);
  page.addOverlay(overlay, [held] {
    if (held) held->follow();
  });
  overlay->hide();
}

}  // namespace orvane::viewfinder
