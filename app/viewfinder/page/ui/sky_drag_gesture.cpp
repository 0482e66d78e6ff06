/*
 * Lets a drag turn the sky over the preview and then finds the camera spot, and where possible the
 * time, at which the scene really looks that way. beginSkyDrag fixes an anchor direction,
 * updateSkyDrag turns and snaps the sky from it, and finishSkyDrag solves once more and asks the
 * user to confirm. While dragging, a throttled live solve keeps a preview result in the page's
 * state. A confirmed search ends in applyCameraSpot, which moves pose, pin and time and offers an
 * undo. Code that resumes after a wait checks the page again first.
 */
#include "viewfinder/page/ui/sky_drag_gesture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/angle_math.h"
#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/format/date_formatters.h"
#include "common/format/length_formatters.h"
#include "common/format/view_format_context.h"
#include "common/geo/geodesy.h"
#include "common/l10n/message_lookup.h"
#include "common/sky/sky_drag_terrain.h"
#include "common/widgets/messages/overlay_notice.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/async.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/theme.h"
#include "viewfinder/overlays/camera_spot_search_run.h"
#include "viewfinder/overlays/ui/sky_drag_prompts.h"
#include "viewfinder/page/core/sky_drag_request.h"
#include "viewfinder/page/core/sky_drag_snap.h"
#include "viewfinder/page/core/viewport_look.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_actions.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/sky/core/view_unprojection.h"

namespace orvane::viewfinder {
namespace {

// The least pause between two live solves during a drag, counted from the end of the first.
constexpr int kLiveSolveIntervalMs = 120;
// Degrees in one radian: the pose is in radians, while sky directions and changes are in degrees.
constexpr double kDegrees = 180 / std::numbers::pi;
// A total turn smaller than this counts as none, and finishSkyDrag then asks nothing.
constexpr double kLeastTurnDegrees = 0.01;
constexpr std::chrono::milliseconds kUndoDuration{8000};

// The dialog over the page: a barrier (black at 138/255) that takes the
// page's pointers, the dialog centred on a rounded card of the surface colour.
class SkyDragConfirmHost : public QWidget {
 public:
  SkyDragConfirmHost(std::function<void(SkyDragChoice)> onChoice, QWidget* page) : QWidget(page) {
    setObjectName(QStringLiteral("viewfinderSkyDragConfirm"));
    // Keeps mouse events that the dialog or the barrier leave unhandled from passing up to the
    // page, which would take them for a drag.
    setAttribute(Qt::WA_NoMousePropagation);
    // Created before the geometry is set, because resizeEvent uses the dialog without a check.
    dialog_ = new SkyDragConfirmDialog(std::move(onChoice), std::nullopt, this);
    setGeometry(page->rect());
  }
  SkyDragConfirmDialog* dialog() const { return dialog_; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // The host's size has the last word: a hint of 300 x 200 in a host of 280 x 400 becomes 280 x
    // 200, placed at (0, 100).
    const QSize size = dialog_->sizeHint().expandedTo(dialog_->minimumSize()).boundedTo(this->size());
    dialog_->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::Theme::of(this).colors().surface);
    painter.drawRoundedRect(QRectF(dialog_->geometry()), 20, 20);
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

 private:
  SkyDragConfirmDialog* dialog_ = nullptr;
};

// The page's live-solve throttle and its "Move the Camera?" dialog.
class SkyDragRun : public QObject {
 public:
  // Made on first use and found again by its object name, so the name set in the constructor must
  // match. As a child of the page it is deleted with it.
  static SkyDragRun& of(ViewfinderPage& page) {
    auto* run = page.findChild<SkyDragRun*>(QStringLiteral("viewfinderSkyDragRun"), Qt::FindDirectChildrenOnly);
    return run != nullptr ? *run : *new SkyDragRun(page);
  }

  // While active, the pause after the last solve is still running and new requests are only marked
  // as pending.
  QTimer resolveTimer;
  // Becomes null by itself if the host is deleted, for example along with the page.
  QPointer<SkyDragConfirmHost> dialog;
  // The gesture starts where it was claimed, a few pixels on from the
  // touch: its first update carries that movement, and the anchor goes
  // back to the touch.
  bool anchorAtClaim = false;

 private:
  explicit SkyDragRun(ViewfinderPage& page) : QObject(&page) {
    setObjectName(QStringLiteral("viewfinderSkyDragRun"));
    resolveTimer.setSingleShot(true);
    resolveTimer.setInterval(kLiveSolveIntervalMs);
    const QPointer<ViewfinderPage> self(&page);
    // Runs at the end of a pause. A pending move is solved now, which starts another pause; with
    // nothing pending the timer stays off until the next drag move. The flag is lowered first, or
    // the timer would go on solving with no new movement.
    QObject::connect(&resolveTimer, &QTimer::timeout, this, [self] {
      if (!self || !self->state().skyDragResolvePending) return;
      self->update([](ViewfinderPageState& state) { state.skyDragResolvePending = false; });
      scheduleLiveSolve(*self);
    });
  }
};

bool pageShown(const QPointer<ViewfinderPage>& page) { return page && page->state().mounted && page->isVisible(); }

// Asked again after a wait: the user may have left the sky drag, or the page may have closed, in
// the meantime.
bool inSkyDrag(const QPointer<ViewfinderPage>& page) { return pageShown(page) && page->state().skyDragOn; }

l10n::viviz::Messages messagesOf(const ViewfinderPage& page) {
  return l10n::viviz::Messages(*common::appMessagesOf(&page));
}

std::int64_t planningTimeMicros() {
  return common::PlanningContext::instance().skyBodyPositions().time().microsecondsSinceEpoch();
}

// The positions are those of the current planning time, while the radii were measured once when
// the gesture began.
SkyDragBodies skyBodies(const ViewfinderPageState& state) {
  const astro::sky::SkyBodyNumbers& sky = common::PlanningContext::instance().skyBodyPositions().numbers();
  return {.sun = {sky.sunAzimuth, sky.sunAltitude},
          .moon = {sky.moonAzimuth, sky.moonAltitude},
          .sunRadius = state.skyDragSunRadius,
          .moonRadius = state.skyDragMoonRadius};
}

TargetDirection bodyDirection(map::AlignmentTarget body, const common::GeoPoint& point, std::int64_t timeMicros) {
  // The target lookup takes milliseconds, so 1500000 microseconds are passed as 1500; a remainder
  // below one millisecond is dropped.
  return map::targetDirectionAt({.kind = body}, point, timeMicros / 1000);
}

// The sky direction under a viewport point for the pose on screen.
std::optional<SkyDirection> screenPointDirection(const ViewfinderPage& page, GestureOffset point) {
  const ViewfinderPageState& state = page.state();
  const ViewportSize viewport{double(state.viewportWidth), double(state.viewportHeight)};
  // A viewport without an area has no projection, so there is no direction under any of its
  // points.
  if (viewport.width <= 0 || viewport.height <= 0) return std::nullopt;
  const std::optional<AzAlt> direction =
      unprojectToAzAlt(buildViewProjection(renderCameraPose(state.pose), viewport), {point.x, point.y});
  if (!direction) return std::nullopt;
  return SkyDirection{.azimuth = direction->azimuth, .altitude = direction->altitude};
}

// Degrees per screen pixel at the view's field of view.
double degreesPerPixel(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  // `k` is pixels per radian: at 1000 one pixel covers about 0.057 degrees. A value that is not
  // positive yields 0 and avoids the division.
  const double k = pixelsPerRadian(state.pose.projection, page.frameInputs().viewport,
                                   scaledFieldOfView(state.pose.fieldOfView, state.pose.fieldOfViewScale));
  return k > 0 ? kDegrees / k : 0;
}

// The loaded scene's elevation at a point, or none.
std::function<std::optional<double>(const GeoPoint&)> sceneElevation(const ViewfinderPage& page) {
  // The sampler shares ownership of the scene, so a search that waits can go on reading it after
  // the page has loaded another or closed.
  const std::shared_ptr<ScenePreview> scene = page.state().scene;
  return [scene](const GeoPoint& point) -> std::optional<double> {
    if (!scene || !scene->inputs.baseMesh.heightSampler) return std::nullopt;
    return scene->inputs.baseMesh.heightSampler(point.latitude, point.longitude);
  };
}

// The subject's top: its ground (the user's, else the scene's there, else
// the scene's own) plus its height.
double subjectGround(const ViewfinderPage& page, const GeoPoint& pin) {
  // What comes back is the ground alone; findGroundSpot passes the height on separately. With
  // neither a user's ground nor a scene it is 0.
  const std::shared_ptr<ScenePreview>& scene = page.state().scene;
  if (const std::optional<double> override = map::sceneGroundElevation().value()) return *override;
  if (!scene) return 0;
  return sceneElevation(page)(pin).value_or(scene->inputs.baseMesh.baseGroundHeight);
}

// Gathers the map pins, the page's state and the planning time into one request. Without a subject
// direction it stops at once, because the candidate below dereferences it. An empty result is not
// an error: findCameraSpot then turns to the ground-only search.
std::optional<CameraSpotRequest> currentRequest(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  if (!state.skyDragSubject) return std::nullopt;
  const std::optional<GeoPoint> pin = map::scenePinLocation().value();
  SkyDragRequestInput input{.scenePin = pin,
                            .camera = viewfinderCameraPoint(state.params),
                            .sceneLoaded = state.scene != nullptr,
                            .groundOverride = map::sceneGroundElevation().value(),
                            .sceneElevationAtPin = pin ? sceneElevation(page)(*pin) : std::nullopt,
                            .sceneGround = state.scene ? state.scene->inputs.baseMesh.baseGroundHeight : 0,
                            .sceneHeight = map::sceneHeight().value(),
                            .eyeAltitude = state.scene ? state.scene->eyeAltitude : 0,
                            .eyeElevation = map::cameraEyeElevation(),
                            .subject = state.skyDragSubject,
                            .candidate = nearestSkyCandidate(state.skyDragRotation, skyBodies(state),
                                                             state.skyDragTargetBody, *state.skyDragSubject),
                            .snappedBody = state.skyDragTargetBody,
                            .snappedLimb = state.skyDragLimb,
                            .timeMicros = planningTimeMicros(),
                            .directionAt = {}};
  // The body whose path is followed is the nearest candidate's; without a candidate the sun stands
  // in.
  const map::AlignmentTarget body = input.candidate && input.candidate->body == SkyDragBody::moon
                                        ? map::AlignmentTarget::moon
                                        : map::AlignmentTarget::sun;
  // Filled in after the rest, since it depends on the candidate found there. It holds the body by
  // value and so stays valid once this method returns.
  input.directionAt = [body](const GeoPoint& point, std::int64_t timeMicros) {
    return bodyDirection(body, point, timeMicros);
  };
  return buildCameraSpotRequest(input);
}

SkyDragBody bodyOf(const CameraSpotRequest& request) {
  return request.body == "moon" ? SkyDragBody::moon : SkyDragBody::sun;
}

std::optional<std::string> failureText(const ViewfinderPage& page, SkyDragTimeFailure failure, SkyDragBody body) {
  const l10n::viviz::Messages messages = messagesOf(page);
  switch (failure) {
    case SkyDragTimeFailure::noTerrain:
      return messages.vrSkyDragNoTerrain();
    case SkyDragTimeFailure::bodyNeverReaches:
      return body == SkyDragBody::moon ? messages.vrSkyDragMoonNeverReaches() : messages.vrSkyDragSunNeverReaches();
    case SkyDragTimeFailure::noConvergence:
      // A search that did not converge has no wording of its own, so the caller receives no text.
      break;
  }
  return std::nullopt;
}

std::string spotTimeText(const ViewfinderPage& page, std::int64_t micros) {
  const common::FormatContext format = common::formatContextOf(&page);
  const base::DateTime shown = common::planningWallClock(base::DateTime::fromMicrosecondsSinceEpoch(micros, true));
  return common::formatMonthDay(format, shown) + " " + common::formatTimeWithSeconds(format, shown);
}

void showNote(const ViewfinderPage& page, const std::string& text) {
  common::showSnackMessage(&page, QString::fromStdString(text));
}

void dismissNotes(const ViewfinderPage& page) {
  common::hideOverlayNotice();
  // The page may have no messenger above it, so the pointer is checked.
  if (common::SnackBarMessenger* messenger = common::SnackBarMessenger::of(&page)) messenger->hideCurrent();
}

// The ground-only search: the planning time stays, the camera moves round
// the subject to where it stands against the turned sky.
QCoro::Task<> findGroundSpot(QPointer<ViewfinderPage> self) {
  const ViewfinderPageState& state = self->state();
  const std::optional<GeoPoint> pin = map::scenePinLocation().value();
  if (!pin || !state.skyDragSubject) co_return;
  // Against the turned sky the subject stands where the turn's inverse takes it.
  const SkyDirection wanted = unrotateSkyDirection(state.skyDragRotation, *state.skyDragSubject);
  // Copied before the wait, as the page's state may hold another subject by the time the spot is
  // found.
  const SkyDirection subject = *state.skyDragSubject;
  const double ground = subjectGround(*self, *pin);
  const double height = map::sceneHeight().value().value_or(0);
  self->update([](ViewfinderPageState& next) { next.skyDragSearching = true; });
  const common::SkyDragSpotResult result = co_await common::skyDragSpotOverTerrain(
      *pin, map::cameraEyeElevation(), ground, height, wanted.azimuth, wanted.altitude);
  // A result that arrives after the mode was left is dropped, so the camera does not move unasked.
  if (!inSkyDrag(self)) co_return;
  self->update([](ViewfinderPageState& next) { next.skyDragSearching = false; });
  const l10n::viviz::Messages messages = messagesOf(*self);
  if (!result.spot) {
    showNote(*self, result.failure == common::SkyDragFailure::noTerrain ? messages.vrSkyDragNoTerrain()
                                                                        : messages.vrSkyDragNoGround());
    co_return;
  }
  // No time is passed, so the planning time stays. The turn is the difference between the found
  // and the dragged-from direction, brought to the short way round: a bearing of 359 against an
  // azimuth of 2 gives 357, which becomes -3.
  applyCameraSpot(*self, result.spot->spot, std::nullopt,
                  messages.vrSkyDragMoved(common::formatDistanceMeters(result.spot->distanceMetres)),
                  result.spot->elevationDegrees - subject.altitude,
                  base::normalizeDegreesSigned(result.spot->bearingDegrees - subject.azimuth));
}

}  // namespace

bool skyDragGestureApplies(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  return state.mounted && state.skyDragOn && isSkyDragPossible(page) && !state.panorama.rendering;
}

// Prepares a gesture: old notes go, the subject's direction and the radii of sun and moon are
// taken, and the baselines are reset. The anchor is set last and just for one pointer with the
// scene pin not out of view; without an anchor updateSkyDrag turns nothing.
void beginSkyDrag(ViewfinderPage& page, const ScaleStartDetails& details) {
  dismissNotes(page);
  const std::optional<SkyDirection> subject = scenePinDirection(page);
  const std::optional<GeoPoint> camera = viewfinderCameraPoint(page.state().params);
  // Both stay 0 when there is no camera point to measure them from.
  double sunRadius = 0;
  double moonRadius = 0;
  if (camera) {
    const std::int64_t time = planningTimeMicros();
    sunRadius = bodyDirection(map::AlignmentTarget::sun, *camera, time).angularRadius;
    moonRadius = bodyDirection(map::AlignmentTarget::moon, *camera, time).angularRadius;
  }
  page.update([&](ViewfinderPageState& state) {
    state.skyDragSubject = subject;
    state.skyDragSunRadius = sunRadius;
    state.skyDragMoonRadius = moonRadius;
    // Updates build on this rotation and not on the previous update's, so snapping and rounding do
    // not add up over the drag, and a second drag goes on from where the first ended.
    state.skyDragRotationAtStart = state.skyDragRotation;
    state.skyDragAnchor.reset();
    // The gesture's scale is relative to its own start, so the baseline starts at 1.
    state.pinchScaleBaseline = 1;
  });
  // A pinch does not drag the sky.
  if (details.pointerCount >= 2) return;
  if (subject && isScenePinInView(page) != true) {
    const QPointer<ViewfinderPage> self(&page);
    const l10n::viviz::Messages messages = messagesOf(page);
    common::showSnackMessage(
        &page, QString::fromStdString(messages.vrSkyDragSceneOffView()),
        common::SnackAction{.label = QString::fromStdString(messages.vrToggleAimAtScene()), .onPressed = [self] {
                              if (pageShown(self)) aimAtScene(*self);
                            }});
    return;
  }
  const std::optional<SkyDirection> anchor = screenPointDirection(page, details.localFocalPoint);
  page.update([&](ViewfinderPageState& state) { state.skyDragAnchor = anchor; });
  // Raised only when the claimed point has a direction; the first one-pointer update then moves
  // the anchor back to the touch.
  SkyDragRun::of(page).anchorAtClaim = anchor.has_value();
}

void updateSkyDrag(ViewfinderPage& page, const ScaleUpdateDetails& details) {
  SkyDragRun& run = SkyDragRun::of(page);
  if (details.pointerCount >= 2) {
    // With the anchor and the flag both gone, lifting one finger does not turn the rest of the
    // pinch into a drag; a new gesture has to begin first.
    run.anchorAtClaim = false;
    page.update([&](ViewfinderPageState& state) { state.skyDragAnchor.reset(); });
    // The baseline is left as it is, so a scale passing through exactly 1 is made up for by the
    // next update.
    if (details.scale == 1) return;
    const ViewfinderFrameInputs frame = page.frameInputs();
    const ViewportLookInputs inputs{.viewport = frame.viewport, .frame = frame, .aerialMode = page.state().aerialMode};
    page.update([&](ViewfinderPageState& state) {
      // Each update zooms by the scale's change since the one before.
      const double ratio = details.scale / state.pinchScaleBaseline;
      // Scales of 1.2 and then 1.5 give ratios of 1.2 and 1.25, which together make the 1.5 of the
      // whole pinch.
      state.pinchScaleBaseline = details.scale;
      state.pose = zoomAboutPoint(state.pose, {details.localFocalPoint.x, details.localFocalPoint.y}, ratio, inputs);
    });
    return;
  }
  // Read and lowered in one step, so the correction happens once. A focal point at x = 110 that
  // has moved by 10 puts the touch at 100. If no direction is found there, the anchor at the
  // claimed point stays.
  if (std::exchange(run.anchorAtClaim, false)) {
    const GestureOffset touch{details.localFocalPoint.x - details.focalPointDelta.x,
                              details.localFocalPoint.y - details.focalPointDelta.y};
    if (const std::optional<SkyDirection> anchor = screenPointDirection(page, touch)) {
      page.update([&](ViewfinderPageState& state) { state.skyDragAnchor = anchor; });
    }
  }
  const ViewfinderPageState& state = page.state();
  if (!state.skyDragAnchor) return;
  const std::optional<SkyDirection> current = screenPointDirection(page, details.localFocalPoint);
  // A point with no sky direction is skipped, and the sky keeps its last rotation.
  if (!current) return;
  // The proposal is the rotation at the start followed by the turn from the anchor to the pointer.
  // It is unsnapped, so the user can drag out of a snap. The previous body and limb go in as well,
  // letting the snap take account of what it held before, and degreesPerPixel relates angles to
  // distances on the screen.
  const SkySnap snap =
      snapSkyRotation({.proposed = composeSkyRotation(state.skyDragRotationAtStart,
                                                      rotationBetweenDirections(*state.skyDragAnchor, *current)),
                       .subject = state.skyDragSubject,
                       .bodies = skyBodies(state),
                       .degreesPerPixel = degreesPerPixel(page),
                       .previousBody = state.skyDragTargetBody,
                       .previousLimb = state.skyDragLimb});
  page.update([&](ViewfinderPageState& next) {
    next.skyDragRotation = snap.rotation;
    next.skyDragTargetBody = snap.body;
    next.skyDragLimb = snap.limb;
  });
  if (snap.feedback) platform::services::playHaptic(platform::services::HapticKind::light);
  // Comes after the new rotation is in the state, because the solve reads it from there.
  scheduleLiveSolve(page);
}

void finishSkyDrag(ViewfinderPage& page) {
  // Read before the anchor is cleared, since it tells a drag from a pinch or a gesture that never
  // took hold.
  const bool anchored = page.state().skyDragAnchor.has_value();
  page.update([](ViewfinderPageState& state) { state.skyDragAnchor.reset(); });
  // Done before the early return, so a zoom by pinch reaches the app even though no question
  // follows it.
  syncLensToApp(page, false);
  const ViewfinderPageState& state = page.state();
  // Nothing is asked after a pinch, after a turn too small to matter, or while a search is already
  // running.
  if (!anchored || skyRotationAngleDegrees(state.skyDragRotation) < kLeastTurnDegrees || state.skyDragSearching) {
    return;
  }
  // The pending solve is dropped and one is run at once, so the dialog opens over a result for the
  // final rotation and no timer replaces it later.
  cancelLiveSolve(page);
  runLiveSolve(page);
  confirmSkyDrag(page);
}

// Searches right here, without a wait, and leaves either a spot or a failure in the page's state.
void runLiveSolve(ViewfinderPage& page) {
  if (!inSkyDrag(&page)) return;
  const std::optional<CameraSpotRequest> request = page.state().scene ? currentRequest(page) : std::nullopt;
  if (!request) {
    // Without a scene or a request the earlier result is cleared, as it belongs to another turn.
    page.update([](ViewfinderPageState& state) {
      state.skyDragSpot.reset();
      state.skyDragFailure.reset();
    });
    return;
  }
  const SkyDragTimeResult result = searchCameraSpot(*request, sceneElevation(page));
  page.update([&](ViewfinderPageState& state) {
    // Stored with the result, since the wording of a failure depends on the body.
    state.skyDragFailureBody = bodyOf(*request);
    state.skyDragSpot = result.spot;
    // The preview stays quiet while terrain is missing.
    state.skyDragFailure = result.failure == SkyDragTimeFailure::noTerrain ? std::nullopt : result.failure;
  });
}

// Solves at once when no pause is running, otherwise leaves a mark for its end. With quick solves,
// moves at 0, 40 and 80 ms give one solve at 0 and one at about 120, which uses the rotation of
// the last move.
void scheduleLiveSolve(ViewfinderPage& page) {
  SkyDragRun& run = SkyDragRun::of(page);
  if (run.resolveTimer.isActive()) {
    // Checked first, so a run of moves within one pause does not update the page for each of them.
    if (!page.state().skyDragResolvePending) {
      page.update([](ViewfinderPageState& state) { state.skyDragResolvePending = true; });
    }
    return;
  }
  runLiveSolve(page);
  // Started after the solve, so even a slow one leaves the full pause for other events.
  run.resolveTimer.start();
}

void cancelLiveSolve(ViewfinderPage& page) {
  SkyDragRun::of(page).resolveTimer.stop();
  // A mark left behind would cause a needless solve at the end of the next pause.
  if (page.state().skyDragResolvePending) {
    page.update([](ViewfinderPageState& state) { state.skyDragResolvePending = false; });
  }
}

void confirmSkyDrag(ViewfinderPage& page) {
  SkyDragRun& run = SkyDragRun::of(page);
  const ViewfinderPageState& state = page.state();
  // Both the page's flag and the dialog itself are checked, so a second drag end does not stack
  // another dialog over the first.
  if (state.skyDragConfirmOpen || run.dialog || !skyDragGestureApplies(page)) return;
  const QPointer<ViewfinderPage> self(&page);
  auto* dialog = new SkyDragConfirmHost(
      [self](SkyDragChoice choice) {
        if (!self) return;
        // Closed at once; the dialog goes once its button's click is over.
        SkyDragRun& run = SkyDragRun::of(*self);
        if (SkyDragConfirmHost* shown = run.dialog) {
          shown->hide();
          shown->deleteLater();
        }
        // Cleared now, although the widget still exists until the event loop deletes it, so that
        // confirmSkyDrag can open a new dialog at once.
        run.dialog.clear();
        // Lowered before the choice is carried out, so the search or the end of the mode starts
        // with the dialog already counted as closed.
        self->update([](ViewfinderPageState& next) { next.skyDragConfirmOpen = false; });
        switch (choice) {
          case SkyDragChoice::findSpot:
            platform::runDetached(findCameraSpot(*self));
            return;
          case SkyDragChoice::cancel:
            endSkyDrag(*self);
            return;
          // The rotation stays in the state, and the next drag starts from it.
          case SkyDragChoice::keepAdjusting:
            return;
        }
      },
      &page);
  run.dialog = dialog;
  page.update([](ViewfinderPageState& next) { next.skyDragConfirmOpen = true; });
  dialog->show();
  dialog->raise();
}

// The `page` reference is used only until the first wait; what runs later goes through `self`.
QCoro::Task<> findCameraSpot(ViewfinderPage& page) {
  const QPointer<ViewfinderPage> self(&page);
  const l10n::viviz::Messages messages = messagesOf(page);
  if (!map::scenePinLocation().value()) {
    showNote(page, messages.vrSkyDragNeedsScene());
    co_return;
  }
  // The search needs the scene's terrain; without a scene it ends with no note.
  if (!page.state().scene) co_return;
  const std::optional<CameraSpotRequest> request = currentRequest(page);
  if (!request) {
    // No request has two meanings here: without a subject the user is told to set a scene, and
    // with one the search goes over the ground alone, at the present time.
    if (!page.state().skyDragSubject) {
      showNote(page, messages.vrSkyDragNeedsScene());
      co_return;
    }
    co_await findGroundSpot(self);
    co_return;
  }
  const SkyDragBody body = bodyOf(*request);
  // These hooks are called while the search runs, when the page may already be gone, so each tests
  // the weak pointer: the setters then do nothing, and the texts come back empty.
  CameraSpotSearchPage searchPage{
      .setSearching =
          [self](bool searching) {
            if (self) self->update([searching](ViewfinderPageState& state) { state.skyDragSearching = searching; });
          },
      .inSkyDrag = [self] { return inSkyDrag(self); },
      .failureMessage = [self, body](SkyDragTimeFailure failure) -> std::optional<std::string> {
        return self ? failureText(*self, failure, body) : std::nullopt;
      },
      .formatTime = [self](std::int64_t micros) { return self ? spotTimeText(*self, micros) : std::string(); },
      .showMessage =
          [self](const std::string& text) {
            if (self) showNote(*self, text);
          },
      .applyMove =
          [self](const CameraSpotMove& move) {
            if (self) {
              applyCameraSpot(*self, move.spot, move.timeMicros, move.message, move.altitudeChange, move.azimuthChange);
            }
          },
      .localizations = common::appMessagesOf(&page)};
  co_await runCameraSpotSearch(std::move(searchPage), *request, sceneElevation(page));
}

// Changes arrive in degrees, the pose is in radians. The old pin, pinned time and view angles are
// taken before the first change, because undo restores exactly these. A missing time means the
// search moved the camera alone.
void applyCameraSpot(ViewfinderPage& page, const common::GeoPoint& point, std::optional<std::int64_t> timeMicros,
                     const std::string& message, double pitchDelta, double yawDelta) {
  const std::optional<GeoPoint> previousPin = map::cameraPinLocation().value();
  common::PlanningClock& clock = common::PlanningContext::instance().clock();
  const std::optional<base::DateTime> previousTime = clock.pinnedTime();
  const double previousYaw = page.state().pose.yaw;
  const double previousPitch = page.state().pose.pitch;

  page.update([&](ViewfinderPageState& state) {
    // A change of 90 degrees adds 90 / 57.296, about 1.571 radians.
    state.pose.yaw += yawDelta / kDegrees;
    // Kept between the mode's lowest pitch and straight up, so the tilt applied can be smaller
    // than the change asked for.
    state.pose.pitch = std::clamp(state.pose.pitch + pitchDelta / kDegrees,
                                  minimumPitch(state.aerialMode, state.pose.projection), std::numbers::pi / 2);
  });
  syncLensToApp(page, false);
  endSkyDrag(page);
  map::placeHomeMapPin(map::HomeMapPinKind::camera, point, {.context = &page, .keepCameraHeight = true});
  if (timeMicros) common::setPlanningTime(base::DateTime::fromMicrosecondsSinceEpoch(*timeMicros, true));

  const QPointer<ViewfinderPage> self(&page);
  // Remembered so that undoing a move over the ground leaves alone a planning time the user has
  // picked since.
  const bool timeChanged = timeMicros.has_value();
  const auto undo = [self, previousPin, previousTime, previousYaw, previousPitch, timeChanged] {
    // The message can outlast the page; once the page is hidden or closed, undo changes nothing.
    if (!pageShown(self)) return;
    self->update([&](ViewfinderPageState& state) {
      state.pose.yaw = previousYaw;
      state.pose.pitch = previousPitch;
    });
    syncLensToApp(*self, false);
    // `previousPin` is passed as it was, even when empty, so a pin that did not exist before is
    // not invented.
    map::placeHomeMapPin(map::HomeMapPinKind::camera, previousPin, {.context = self, .keepCameraHeight = true});
    if (timeChanged) common::setPlanningTime(previousTime);
  };
  common::showSnackMessage(
      &page, QString::fromStdString(message),
      common::SnackAction{.label = QString::fromStdString(messagesOf(page).textUndo()), .onPressed = undo},
      kUndoDuration);
}

}  // namespace orvane::viewfinder
