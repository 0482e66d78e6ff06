/*
 * Turns a loaded or generated terrain scene into a picture and keeps that picture current while
 * the pose, lens, selection and size change. Such changes go through rebuild(), which puts the
 * inputs into a fresh painter, queues it under a new generation number and starts it if no render
 * is running. The worker's snapshot comes back through finishRender(), which shows it only while
 * its generation is current and then starts what was queued meanwhile. The page around the canvas
 * loads the scene, supplies the texts and adds the date panel.
 */
#include "viewfinder/painter/ui/scene_preview_page.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "viewfinder/overlays/ui/viewfinder_lens_sheet.h"
#include "viewfinder/overlays/ui/viewfinder_readout_strips.h"
#include "viewfinder/overlays/viewfinder_panel_height.h"
#include "viewfinder/painter/core/depth_of_field_blur.h"
#include "viewfinder/painter/viewfinder_render_stats_slot.h"
#include "viewfinder/painter/scene_blur.h"
#include "viewfinder/painter/ports.h"
#include "viewfinder/page/ui/viewfinder_gesture_surface.h"
#include "viewfinder/page/ui/viewfinder_sheets.h"
#include "viewfinder/sky/sky_painter.h"

namespace orvane::viewfinder {

// Each key is checked for presence and type before it is read, so a number under "buildings" keeps
// the default instead of making get() throw.
ScenePreviewOptions scenePreviewOptionsFrom(const nlohmann::json& arguments) {
  ScenePreviewOptions options;
  if (!arguments.is_object()) return options;
  if (const auto it = arguments.find("buildings"); it != arguments.end() && it->is_boolean()) {
    options.showBuildings = it->get<bool>();
  }
  if (const auto it = arguments.find("labels"); it != arguments.end() && it->is_boolean()) {
    options.showLabels = it->get<bool>();
  }
  if (const auto it = arguments.find("renderMode"); it != arguments.end() && it->is_string()) {
    // A mode missing from this list cannot be chosen by name.
    for (auto mode : {ViewfinderBuildingRenderMode::simpleClips, ViewfinderBuildingRenderMode::batchedClips,
                      ViewfinderBuildingRenderMode::orderedClips, ViewfinderBuildingRenderMode::accurateClips}) {
      if (buildingRenderModeName(mode) == it->get<std::string>()) options.renderMode = mode;
    }
  }
  return options;
}

namespace {

// The scene renders over nothing: the canvas puts it over its sky and the
// meteors.
void clearBackdrop(QPainter& p, QSize size) {
  // Source mode makes the transparent fill overwrite the pixels. Under SourceOver it would change
  // nothing, and a reused picture would keep its old scene.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace

ScenePreviewCanvas::ScenePreviewCanvas(ScenePreviewOptions options, QWidget* parent)
    : QWidget(parent), options_(options) {
  setMinimumSize(200, 150);
  // The status line stays above the date-time panel when one is shown.
  panelHeightListening_ = viewfinderPanelHeight().addListener([this] { update(); });
  // The sky under the scene follows the planning Sun.
  skyListening_ = common::PlanningContext::instance().skyBodyPositions().addListener([this] { update(); });
  meteorChip_ = new MeteorSimulationChip(meteors_, this);
  showMeteorChip();
}

void ScenePreviewCanvas::showMeteorChip() {
  // The streak layer gets this method as a callback when the members are built, before the
  // constructor body has made the chip.
  if (meteorChip_ == nullptr) return;
  meteorChip_->refresh();
  meteorChip_->move(12, 12);
  meteorChip_->raise();
}

namespace {

// The frame the lens readout and the lens sheet measure focal lengths on (mm).
constexpr double kFrameWidthMm = 36;
constexpr double kFrameHeightMm = 24;

// The horizontal field of view of a rectilinear view of vertical field
// `vertical` (radians) on a canvas of `size`.
double horizontalFieldOf(double vertical, QSize size) {
  return 2 * std::atan(std::tan(vertical / 2) * size.width() / size.height());
}

}  // namespace

// A view from setView() wins over the fisheye, which wins over the chosen focal length, which wins
// over the scene's own lens. The focal length stays stored while the fisheye is on and takes
// effect again once that is switched off.
ViewCameraPose ScenePreviewCanvas::shownPose() const {
  ViewCameraPose pose = scene_ ? scene_->inputs.cameraPose : ViewCameraPose{};
  if (view_) {
    ViewCameraPose shown = *view_;
    if (viewWithEye_) return shown;
    shown.x = pose.x;
    shown.y = pose.y;
    shown.z = pose.z;
    return shown;
  }
  if (fisheye_) {
    pose.projection = ViewProjectionKind::fisheye;
  } else if (chosenFocalMm_ && !size().isEmpty()) {
    // The focal length fills the frame's width: the canvas's height takes the
    // matching share of it.
    const double horizontal = 2 * std::atan(kFrameWidthMm / (2 * *chosenFocalMm_));
    pose.projection = ViewProjectionKind::rectilinear;
    // At 36 mm the horizontal field is 2 * atan(0.5), 53.1 degrees; on a 400 by 300 canvas the
    // vertical one becomes 2 * atan(0.5 * 0.75), 41.1 degrees. Multiplying first keeps the
    // arithmetic in double, where height() / width() alone would divide integers.
    pose.fieldOfView = 2 * std::atan(std::tan(horizontal / 2) * height() / width());
  }
  return pose;
}

// The lens sheet's choices stay stored beneath the view, so clearing the view brings back the lens
// chosen before.
void ScenePreviewCanvas::setView(std::optional<ViewCameraPose> view, std::optional<double> readoutFocalMm,
                                 bool withEye) {
  view_ = view;
  viewWithEye_ = withEye;
  viewFocalMm_ = readoutFocalMm;
  rebuild();
}

void ScenePreviewCanvas::chooseFocalLength(double mm) {
  chosenFocalMm_ = mm;
  rebuild();
}

void ScenePreviewCanvas::chooseFisheye(bool fisheye) {
  fisheye_ = fisheye;
  rebuild();
}

// The strip takes its values when it is constructed, so a changed camera means a new widget. The
// old one goes before the conditions are tested, so switching the readouts off leaves none behind.
void ScenePreviewCanvas::refreshReadouts() {
  if (readouts_ != nullptr) {
    // The strip may be the one whose lens chip is being tapped.
    readouts_->hide();
    // The deletion waits until control returns to the event loop, so a tap handler still on the
    // stack does not continue inside a destroyed widget.
    readouts_->deleteLater();
    readouts_ = nullptr;
  }
  if (!readoutsShown_ || !scene_ || common::LocalizationScope::nearest(this) == nullptr || size().isEmpty()) return;
  const ViewCameraPose pose = shownPose();
  ViewfinderProjection projection = ViewfinderProjection::rectilinear;
  if (pose.projection == ViewProjectionKind::fisheye) projection = ViewfinderProjection::fisheye;
  if (pose.projection == ViewProjectionKind::sphere360) projection = ViewfinderProjection::sphere360;
  QPointer<ScenePreviewCanvas> canvas(this);
  readouts_ = new GroundReadoutStrip(
      {.heading = pose.heading,
       .pitch = pose.pitch,
       .horizontalFieldOfView = horizontalFieldOf(pose.fieldOfView, size()),
       .projection = projection,
       .sensorWidthMm = kFrameWidthMm,
       .focalOverrideMm = view_ ? viewFocalMm_ : fisheye_ ? std::nullopt : chosenFocalMm_,
       .onLensTap = [canvas] {
         if (!canvas) return;
         if (canvas->lensTap_) return canvas->lensTap_();
         platform::runDetached(canvas->openLensChoice());
       }},
      this);
  // The strip is fitted before it is placed, because the move right-aligns it by its resulting
  // width. The 12 keeps a margin on the left.
  readouts_->fitWidth(width() - 12 - readoutRight_);
  readouts_->move(width() - readouts_->width() - readoutRight_, readoutTop_);
  // A child widget created after its parent became visible stays hidden until it is shown
  // explicitly.
  readouts_->show();
}

QCoro::Task<> ScenePreviewCanvas::openLensChoice() {
  const ViewCameraPose pose = shownPose();
  // Without a chosen length, the one matching the shown field is worked out: a horizontal field of
  // 90 degrees gives 36 / (2 * tan 45), or 18 mm.
  const double focal = chosenFocalMm_.value_or(kFrameWidthMm / (2 * std::tan(horizontalFieldOf(pose.fieldOfView, size()) / 2)));
  // The callbacks reach the canvas through this pointer, which turns null if the canvas is
  // destroyed while they are still held.
  QPointer<ScenePreviewCanvas> canvas(this);
  co_await openViewfinderLensSheet(this, {.focalLengthMm = focal,
                                          .fisheye = fisheye_,
                                          .sensorHeightMm = kFrameHeightMm,
                                          .sensorWidthMm = kFrameWidthMm,
                                          .onFocalLength =
                                              [canvas](double mm) {
                                                if (canvas) canvas->chooseFocalLength(mm);
                                              },
                                          .onProjection =
                                              [canvas](bool chosen) {
                                                if (canvas) canvas->chooseFisheye(chosen);
                                              }});
}

void ScenePreviewCanvas::setScene(std::shared_ptr<ScenePreview> scene) {
  scene_ = std::move(scene);
  // The selection names a label of the previous scene, so it does not carry over.
  selected_.reset();
  rebuild();
}

std::optional<TerrainSceneInputs> ScenePreviewCanvas::sceneInputs() const {
  if (!scene_) return std::nullopt;
  TerrainSceneInputs inputs = scene_->inputs;
  inputs.cameraPose = shownPose();
  inputs.showModels = options_.showBuildings;
  inputs.showOsmBuildings = options_.showBuildings;
  inputs.showLabels = options_.showLabels;
  inputs.showPeaks = options_.showLabels;
  // The adjuster runs after the pose and the layer switches, so it can override them, and before
  // the selection and the caches, which it therefore cannot replace.
  if (adjuster_) adjuster_(inputs);
  inputs.selectedLabelId = selected_;
  inputs.projectionCache = projectionCache_;
  inputs.terrainProjectionCache = terrainProjectionCache_;
  return inputs;
}

void ScenePreviewCanvas::rebuild() {
  // The number goes up before the early returns below. Otherwise a render started for a scene that
  // has since been removed would still count as current and put its picture back.
  ++generation_;
  // A render that is still waiting is superseded by this build, so at most one waits at a time.
  queued_.reset();
  if (!scene_) {
    snapshot_.reset();
    update();
    return;
  }
  // Nothing to draw on yet: the first resize builds again.
  if (size().isEmpty()) return;
  refreshReadouts();
  // The streaks are painted straight onto the widget, outside the snapshot, so they need the
  // scene's projection separately.
  meteors_.setView(buildViewProjection(shownPose(), {double(width()), double(height())}));
  // Dereferencing is allowed here: sceneInputs() returns none only without a scene, which was
  // ruled out above.
  TerrainSceneInputs inputs = *sceneInputs();
  // sceneInputs() leaves these layers out, so inputs handed to its other callers do not share what
  // a running render is drawing with.
  inputs.rasterLayers = rasterLayers_;
  BuildingRenderModeInputs page;
  page.automatic = !options_.renderMode.has_value();
  page.storedMode = options_.renderMode.value_or(kDefaultBuildingRenderMode);
  // Projection and field are read from the adjusted inputs, so a camera changed by the adjuster
  // counts in the choice of mode.
  page.rectilinear = inputs.cameraPose.projection == ViewProjectionKind::rectilinear;
  page.verticalFieldOfView = inputs.cameraPose.fieldOfView;
  inputs.renderMode = autoBuildingRenderMode(page, latestViewfinderRenderStats().value());
  // A depth of field blurs the whole picture by its far background as well.
  double blurRadius = 0;
  // The cast gives null both without a depth of field and for one of another type, and the radius
  // then stays 0, which skips the blur pass. This has to happen before the inputs are moved into
  // the painter.
  if (auto* blur = dynamic_cast<DepthOfFieldBlur*>(inputs.depthOfField.get())) {
    blurRadius = sceneBlurRadius({.blur = blur, .viewportWidth = double(width()), .viewportHeight = double(height())});
  }
  // Size and pixel ratio are captured here, so the worker does not have to read the widget.
  queued_ = QueuedRender{.painter = std::make_shared<TerrainScenePainter>(std::move(inputs)),
                         .size = size(),
                         .devicePixelRatio = devicePixelRatioF(),
                         .generation = generation_,
                         .blurRadius = blurRadius};
  // If a render is running, finishRender() starts this one when that ends.
  if (!rendering_) startQueuedRender();
}

// The caller makes sure that queued_ holds a render; it is dereferenced without a test.
void ScenePreviewCanvas::startQueuedRender() {
  rendering_ = true;
  QueuedRender render = std::move(*queued_);
  // Moving the value out leaves the optional engaged, so without the reset renderPending() would
  // go on reporting a waiting render.
  queued_.reset();
  // The exchange gives up the canvas's own reference. QImage shares its pixels, and drawing on an
  // image with a second holder would first copy them.
  render.reusedPicture = std::exchange(sparePicture_, QImage());
  platform::runDetached(renderOffThread(QPointer<ScenePreviewCanvas>(this), std::move(render)));
}

// Static and with its parameters by value, so the coroutine frame owns what it needs even if the
// canvas is destroyed while the worker runs.
QCoro::Task<> ScenePreviewCanvas::renderOffThread(QPointer<ScenePreviewCanvas> canvas, QueuedRender render) {
  const std::int64_t generation = render.generation;
  auto work = [painter = std::move(render.painter), size = render.size, ratio = render.devicePixelRatio,
               blur = render.blurRadius, reused = std::move(render.reusedPicture)]() mutable {
    SceneRenderSnapshot snapshot = renderSceneSnapshot(painter, size, ratio, &clearBackdrop, std::move(reused));
    if (blur > 0) {
      // Blurred in device pixels, then shown at the picture's own ratio again.
      QImage raw = snapshot.picture;
      raw.setDevicePixelRatio(1);
      // A radius of 4 logical px at a ratio of 2 blurs by 8 device pixels, so the blur looks
      // equally wide at either ratio.
      snapshot.picture = applySceneBlur(raw, blur * ratio);
      snapshot.picture.setDevicePixelRatio(ratio);
      snapshot.blurRadius = blur;
    }
    return std::make_shared<const SceneRenderSnapshot>(std::move(snapshot));
  };
  std::shared_ptr<const SceneRenderSnapshot> snapshot;
  try {
    snapshot = co_await platform::runInBackground(std::move(work));
  } catch (const std::exception& error) {
    // A render that could not even be set up (no memory for the picture)
    // ends like a failed paint, so the canvas goes on with the next one.
    platform::logLine(std::string("Viewfinder scene render failed: ") + error.what());
  }
  // A null snapshot is passed on too: without this call rendering_ would stay set and no later
  // render would start.
  if (canvas) canvas->finishRender(generation, std::move(snapshot));
}

void ScenePreviewCanvas::finishRender(std::int64_t generation, std::shared_ptr<const SceneRenderSnapshot> snapshot) {
  rendering_ = false;
  if (snapshot == nullptr) {
    if (queued_) startQueuedRender();
    return;
  }
  // Every finished paint is a measurement for the next render-mode choice,
  // also one that a newer build overtook.
  publishViewfinderRenderStats(snapshot->frame.elapsedMicros, snapshot->frame.counters);
  if (!snapshot->failure.empty()) platform::logLine("Viewfinder scene paint failed: " + snapshot->failure);
  // If a tap raises the generation from 3 to 4 during a render, the result numbered 3 is not
  // shown, and the queued render 4 starts below.
  if (generation == generation_) {
    std::shared_ptr<const SceneRenderSnapshot> replaced = std::exchange(snapshot_, std::move(snapshot));
    // A count of 1 means that nobody else holds the old snapshot, so its picture may be drawn
    // over; after the first render the count is 0 and there is nothing to keep. The old snapshot
    // is released at the end of this block, which leaves the spare as the picture's holder before
    // the next render takes it.
    if (replaced.use_count() == 1) sparePicture_ = replaced->picture;
    update();
  }
  if (queued_) startQueuedRender();
}

void ScenePreviewCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rebuild();
}

// The hit test uses the painter of the picture on screen, so a tap matches the labels the user
// sees even while a newer render is pending.
bool ScenePreviewCanvas::tapAt(QPointF point) {
  if (!painter()) return false;
  const auto id = labelAtPoint(painter()->hitRegions(), {point.x(), point.y()});
  if (!id) return false;
  if (selected_ == *id) {
    selected_.reset();
  } else {
    selected_ = *id;
  }
  rebuild();
  return true;
}

void ScenePreviewCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Until the render of a new size ends, the older picture shows over the sky.
  SkyPainter::paintBackdrop(p, QRectF(rect()), height(), planningSunAltitude());
  meteors_.paint(p);
  // The picture carries its device pixel ratio, so it is drawn at its logical size without scaling
  // by hand.
  if (snapshot_) p.drawImage(QPointF(0, 0), snapshot_->picture);
  if (!status_.isEmpty()) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);
    const QRectF text = p.fontMetrics().boundingRect(QRect(0, 0, width() - 40, 200), Qt::TextWordWrap, status_);
    const double panel = viewfinderPanelHeight().value();
    // The bottom edge lies 14 px above the panel, since 28 is taken off and 14 added back. Text
    // wrapped at 360 px on a 400 px canvas gives a box from 12 to at most 392. The extra 20 and 14
    // are the padding that the text rectangle takes off again below.
    const QRectF box(12, height() - panel - text.height() - 28, text.width() + 20, text.height() + 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRoundedRect(box, 8, 8);
    p.setPen(Qt::white);
    p.drawText(box.adjusted(10, 7, -10, -7), Qt::TextWordWrap, status_);
  }
}

namespace {

QString sourceText(const QObject* context, ScenePreviewSource source) {
  switch (source) {
    case ScenePreviewSource::loading:
      // An empty status makes paintEvent() leave out the box altogether.
      return {};
    case ScenePreviewSource::elevation:
      return common::viewMessage(context, "vf_scene_preview_elevation");
    case ScenePreviewSource::generatedNoPlace:
      return common::viewMessage(context, "vf_scene_preview_no_place");
    case ScenePreviewSource::generatedNoData:
      return common::viewMessage(context, "vf_scene_preview_no_data");
    case ScenePreviewSource::generatedLoadFailed:
      return common::viewMessage(context, "vf_scene_preview_load_failed");
  }
  return {};
}

// The page may be closed while the scene loads; the result is then dropped.
QCoro::Task<> loadPlanningPlaceScene(QPointer<ScenePreviewPage> page, common::GeoPoint place) {
  LoadedScenePreview loaded = co_await loadScenePreviewAt(place);
  if (page) page->showScene(std::move(loaded.scene), loaded.source);
}

}  // namespace

ScenePreviewPage::ScenePreviewPage(ScenePreviewOptions options, QWidget* parent) : QWidget(parent) {
  canvas_ = new ScenePreviewCanvas(std::move(options));
  // Taps on the scene select its labels, through the viewfinder's gesture surface.
  auto* surface = new ViewfinderGestureSurface(
      HitBehavior::opaque, {.onTapUp = [this](QPointF at) { canvas_->tapAt(at); }}, canvas_);
  scaffold_ = new common::ToolPageScaffold({.body = surface}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold_);
  // Last, because without a planning place this calls showScene() at once, which needs the canvas
  // and the scaffold.
  loadTerrain();
}

void ScenePreviewPage::loadTerrain() {
  // The place is read once, while the page is constructed; a later change of place does not load
  // another scene.
  const std::optional<common::GeoPoint> place = common::context::PlanningContext::instance().place().value();
  if (!place) {
    showScene(std::make_shared<ScenePreview>(buildGeneratedScenePreview()), ScenePreviewSource::generatedNoPlace);
    return;
  }
  platform::runDetached(loadPlanningPlaceScene(QPointer<ScenePreviewPage>(this), *place));
}

void ScenePreviewPage::showScene(std::shared_ptr<ScenePreview> scene, ScenePreviewSource source) {
  // Stored before the texts are applied, which read it. If no localisation is above the page yet,
  // showEvent() applies them later from this value.
  source_ = source;
  applyTexts();
  canvas_->setScene(std::move(scene));
}

void ScenePreviewPage::applyTexts() {
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  scaffold_->setTitle(common::viewMessage(this, "vf_scene_preview_title"));
  canvas_->setStatus(sourceText(this, source_));
  canvas_->refreshReadouts();
}

void ScenePreviewPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyTexts();
  addDatePanel();
}

void ScenePreviewPage::addDatePanel() {
  // Once shown: the panel's sections read the messages above the page.
  if (datePanelAsked_) return;
  // Set before the port is looked at, so the panel is asked for once per page even when none is
  // available.
  datePanelAsked_ = true;
  const auto& overlays = sceneOverlaysPort.get();
  if (!sceneOverlaysPort.filled() || !overlays.dateTimePanel) return;
  datePanel_ = overlays.dateTimePanel(canvas_);
  if (datePanel_ != nullptr) datePanel_->show();
}

void ScenePreviewPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A change of parent can place the page under a localisation for the first time, so it counts
  // like a change of language.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) applyTexts();
}

}  // namespace orvane::viewfinder
