/*
 * Carries out what the page's controls ask for: turning the view towards a direction or the scene
 * pin, switching sky drag, going in and out of fullscreen, opening the camera height editor and
 * handing the view's direction to the home map. The functions hold no state of the view
 * themselves; they read the page's state and change it through its update, after which the page
 * rebuilds. What must last between calls sits in one helper object per page, found by its object
 * name. The decisions mostly come from rule functions that get plain values and return an action,
 * which is then carried out here. Installing the actions registers the sky-drag chip as an
 * overlay, so that it is brought up to date after each rebuild.
 */
#include "viewfinder/page/ui/viewfinder_page_actions.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "base/date_time.h"
#include "common/context/planning_dates.h"
#include "common/format/date_formatters.h"
#include "common/format/length_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "l10n/generated/viviz_messages.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "platform/core/listener_handle.h"
#include "platform/core/log.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/theme.h"
#include "viewfinder/overlays/ui/sky_drag_prompts.h"
#include "viewfinder/page/core/live_view_direction.h"
#include "viewfinder/page/core/sky_drag_status.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/ports.h"
#include "viewfinder/page/ui/drone_sheet.h"
#include "viewfinder/page/ui/sky_drag_chip.h"
#include "viewfinder/page/ui/sky_drag_gesture.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_bottom_occupancy.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"
#include "viewfinder/page/ui/viewfinder_panorama_mode.h"
#include "viewfinder/panorama/street_view_pane.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/sky/core/view_unprojection.h"

namespace orvane::viewfinder {
namespace {

// Degrees in one radian: the pose's angles are in radians, while the street view takes degrees, so
// a yaw of pi / 2 becomes 90.
constexpr double kDegrees = 180 / std::numbers::pi;

// What the page's actions keep between calls: the aim animation with the
// turn it runs over, the chrome's hide timer and the sky-drag chip. A child
// of the page, so all of it ends with the page.
class PageActions : public QObject {
 public:
  explicit PageActions(ViewfinderPage& page)
      : QObject(&page), aim({.duration = kAimAnimation, .curve = platform::ui::curves::easeInOut}) {
    // The name is the key by which of() and find() meet this object again; without it each of()
    // call would make another one, with its own animation and timer.
    setObjectName(QStringLiteral("viewfinderPageActions"));
  }

  // Makes the helper on first use and returns the same one afterwards. Only direct children are
  // searched, so a widget deeper in the page cannot be taken for it.
  static PageActions& of(ViewfinderPage& page) {
    auto* actions = page.findChild<PageActions*>(QStringLiteral("viewfinderPageActions"), Qt::FindDirectChildrenOnly);
    return actions != nullptr ? *actions : *new PageActions(page);
  }
  // The lookup for a const page: it returns null where of() would create the helper, so a mere
  // question leaves the page unchanged.
  static const PageActions* find(const ViewfinderPage& page) {
    return page.findChild<PageActions*>(QStringLiteral("viewfinderPageActions"), Qt::FindDirectChildrenOnly);
  }

  platform::ui::Animation aim;
  // The pose at time t of the animation is aimStart + aimTurnBy * t; both stay fixed while a run
  // lasts.
  AimDirection aimStart{};
  AimDirection aimTurnBy{};
  platform::ListenerHandle aimMoving;
  platform::ListenerHandle aimEnding;
  // The pending call that hides the fullscreen chrome; it is removed before a new one is set and
  // when fullscreen ends.
  platform::ListenerHandle chromeHide;
  // The chip stands in a host over the page that takes the chip's place, so
  // the rest of the page keeps its input.
  QPointer<QWidget> chipHost;
  QPointer<SkyDragBanner> chip;
  // The status the present chip was built from; followSkyDragChip compares it with the new one to
  // decide whether the chip can stay.
  std::optional<SkyDragStatus> chipStatus;
};

void showMessage(const ViewfinderPage& page, const std::string& text) {
  common::showSnackMessage(&page, QString::fromStdString(text));
}

// The pointer is dereferenced, so the caller must pass texts that exist.
l10n::viviz::Messages messagesOf(const std::shared_ptr<const common::AppLocalizations>& app) {
  return l10n::viviz::Messages(*app);
}

// Where the view centre points in the sky; none when it misses the sky.
std::optional<SkyDirection> viewCentreDirection(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  const ViewportSize viewport{double(state.viewportWidth), double(state.viewportHeight)};
  // Before the page has been laid out the viewport can be empty, and then there is no centre to
  // project.
  if (viewport.width <= 0 || viewport.height <= 0) return std::nullopt;
  const ViewProjection projection = buildViewProjection(renderCameraPose(state.pose), viewport);
  // The centre is given in viewport pixels, so a view of 800 x 600 asks for the point (400, 300).
  const std::optional<AzAlt> centre = unprojectToAzAlt(projection, {viewport.width / 2, viewport.height / 2});
  if (!centre) return std::nullopt;
  return SkyDirection{.azimuth = centre->azimuth, .altitude = centre->altitude};
}

SkyDragStatus skyDragStatusOf(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  return skyDragStatus({.searching = state.skyDragSearching,
                        .rotation = state.skyDragRotation,
                        .targetBody = state.skyDragTargetBody,
                        .limb = state.skyDragLimb,
                        .spot = state.skyDragSpot,
                        .failure = state.skyDragFailure,
                        .failureBody = state.skyDragFailureBody,
                        .cameraPosition = viewfinderCameraPoint(state.params),
                        .viewCentre = viewCentreDirection(page)});
}

// The chip follows every rebuild: made anew when its status changed, gone
// while sky drag is off or its confirmation is open.
void followSkyDragChip(ViewfinderPage& page) {
  PageActions& actions = PageActions::of(page);
  // The host is there only once the actions are installed, and the guarded pointer turns null if
  // the host is deleted.
  if (!actions.chipHost) return;
  const ViewfinderPageState& state = page.state();
  // The text scope is part of the condition because the chip's content is built from the page's
  // messages further down.
  const bool shown = state.skyDragOn && !state.skyDragConfirmOpen && isSkyDragPossible(page) &&
                     common::LocalizationScope::nearest(&page) != nullptr;
  if (!shown) {
    // Deletion is deferred because this can run inside the chip's own end action: that calls
    // endSkyDrag, whose state update rebuilds the page and comes back here. Deleting at once would
    // destroy the chip while its handler is still on the stack.
    if (actions.chip) actions.chip->deleteLater();
    // Cleared by hand, since the guarded pointer would otherwise keep naming the old chip until
    // the deferred deletion happens.
    actions.chip.clear();
    actions.chipStatus.reset();
    actions.chipHost->hide();
    return;
  }
  const SkyDragStatus status = skyDragStatusOf(page);
  // An unchanged status keeps the chip and only places it again, so rebuilds for other reasons
  // don't replace a widget the user may be pressing.
  if (!actions.chip || actions.chipStatus != status) {
    if (actions.chip) actions.chip->deleteLater();
    const QPointer<ViewfinderPage> self(&page);
    const std::shared_ptr<const common::AppLocalizations> app = common::appMessagesOf(&page);
    const auto formatTime = [self](std::int64_t micros) {
      const common::FormatContext format = common::formatContextOf(self);
      const base::DateTime shownTime =
          common::planningWallClock(base::DateTime::fromMicrosecondsSinceEpoch(micros, true));
      return common::formatMonthDay(format, shownTime) + " " + common::formatTimeWithSeconds(format, shownTime);
    };
    auto* chip = new SkyDragBanner(skyDragBannerContent(status, messagesOf(app), formatTime,
                                                        [self] {
                                                          // The chip may outlive the moment it was made for,
                                                          // so its action reaches the page through a guarded
                                                          // pointer.
                                                          if (self) endSkyDrag(*self);
                                                        }),
                                   actions.chipHost);
    chip->setObjectName(QStringLiteral("viewfinderSkyDragChip"));
    chip->show();
    actions.chip = chip;
    actions.chipStatus = status;
  }
  // Placed in the page's area, then the host takes the chip's place.
  placeSkyDragChip(*actions.chip, page.size(), bottomOccupancy(page), 0);
  // The chip's geometry is still in page coordinates here, which are also the host's, as the host
  // is a child of the page. A chip of 200 x 40 at (100, 500) gives the host exactly that
  // rectangle.
  actions.chipHost->setGeometry(actions.chip->geometry());
  // From now on the chip's position counts from the host's corner. Left at (100, 500) inside a
  // host of 200 x 40 it would be clipped away entirely.
  actions.chip->move(0, 0);
  actions.chipHost->show();
  actions.chipHost->raise();
}

// The pose moved along the aim animation.
void followAim(ViewfinderPage& page) {
  PageActions& actions = PageActions::of(page);
  const double t = actions.aim.value();
  // Each step is computed from the fixed start and not from the current pose, so rounding doesn't
  // add up. With a start yaw of 0.2, a turn of 0.6 and t = 0.5 the yaw is 0.5. The field of view
  // is left alone.
  page.update([&](ViewfinderPageState& state) {
    state.pose.yaw = actions.aimStart.yaw + actions.aimTurnBy.yaw * t;
    state.pose.pitch = actions.aimStart.pitch + actions.aimTurnBy.pitch * t;
  });
}

}  // namespace

void toggleSkySearch(ViewfinderPage& page) {
  page.update([](ViewfinderPageState& state) { state.skySearchOpen = !state.skySearchOpen; });
}

// The pin's offset from the scene's camera, which needs both a pin and a loaded scene. Ground
// height and eye altitude come from that scene, not from the page's pose, so the result belongs to
// the terrain on screen.
std::optional<SceneTargetOffset> scenePinTarget(const ViewfinderPage& page) {
  const std::optional<common::GeoPoint> pin = map::scenePinLocation().value();
  const std::shared_ptr<ScenePreview>& scene = page.state().scene;
  if (!pin || !scene) return std::nullopt;
  const TerrainMesh& mesh = scene->inputs.baseMesh;
  SceneTargetInputs inputs{.origin = {mesh.originLatitude, mesh.originLongitude},
                           .originGround = mesh.baseGroundHeight,
                           .eyeAltitude = scene->inputs.cameraPose.z,
                           .pin = pin};
  // A mesh without a sampler leaves the elevation at the pin unset, and sceneTargetVector has to
  // work without it.
  if (mesh.heightSampler) inputs.gridElevationAtPin = mesh.heightSampler(pin->latitude, pin->longitude);
  return sceneTargetVector(inputs);
}

std::optional<SkyDirection> scenePinDirection(const ViewfinderPage& page) {
  const std::optional<SceneTargetOffset> target = scenePinTarget(page);
  if (!target) return std::nullopt;
  // The scene can be dereferenced without a check: scenePinTarget returns a target only when one
  // is loaded.
  return scenePinDirection(*target, page.state().scene->inputs.cameraPose.z);
}

std::optional<bool> isScenePinInView(const ViewfinderPage& page) {
  const std::optional<SkyDirection> direction = scenePinDirection(page);
  const ViewfinderPageState& state = page.state();
  const ViewportSize viewport{double(state.viewportWidth), double(state.viewportHeight)};
  // Stays empty when there is no direction to project; the rule below gets both values and decides
  // what that means.
  std::optional<common::PlanePoint> projected;
  if (direction) {
    projected = projectAltAz(buildViewProjection(renderCameraPose(state.pose), viewport), direction->azimuth,
                             direction->altitude);
  }
  return viewfinder::isScenePinInView(direction, projected, viewport);
}

void aimAtScene(ViewfinderPage& page) {
  const std::optional<SceneTargetOffset> target = scenePinTarget(page);
  const ViewfinderPageState& state = page.state();
  // The rule receives the pin and the scene as separate facts besides the target, because a
  // missing target alone doesn't tell which of the two is absent. Without a scene the eye height
  // is passed as 0.
  const AimAtSceneResult result =
      viewfinder::aimAtScene({.hasScenePin = map::scenePinLocation().value().has_value(),
                              .sceneLoaded = state.scene != nullptr,
                              .target = target,
                              .eyeHeight = state.scene ? state.scene->inputs.cameraPose.z : 0});
  switch (result.action) {
    case AimAtSceneAction::aim:
      return animateAimTo(page, result.direction.pitch, result.direction.yaw);
    case AimAtSceneAction::notPinned:
      return showMessage(page, messagesOf(common::appMessagesOf(&page)).vrSceneNotPinned());
    case AimAtSceneAction::nothing:
      return;
  }
}

// Turns the view to the given angles in radians; note that pitch comes before yaw. The route
// decides whether the background view turns, the pose animates, or the framing stays as it is.
void animateAimTo(ViewfinderPage& page, double pitch, double yaw) {
  PageActions& actions = PageActions::of(page);
  const ViewfinderPageState& state = page.state();
  const AimDirection from{.yaw = state.pose.yaw, .pitch = state.pose.pitch};
  const AimDirection turn = aimTurn(from, {.yaw = yaw, .pitch = pitch});
  const AimRoute route = aimRoute({.panoramicBackgroundActive = page.streetView() != nullptr,
                                   .flatPictureBackground = state.background == ViewfinderBackground::picture,
                                   .calibratingPicture = false,
                                   .turn = turn});
  switch (route) {
    case AimRoute::turnBackgroundView:
      // Brings the yaw into 0 up to 360 degrees. Adding 360 first matters because fmod keeps the
      // sign of its argument: a yaw of -90 becomes 270, and 57 becomes 417 and then 57 again. This
      // holds for yaws down to -360 degrees.
      page.streetView()->setView(std::fmod(yaw * kDegrees + 360, 360), pitch * kDegrees, 1);
      return;
    case AimRoute::keepPictureFraming:
      return;
    case AimRoute::publishPose:
      // No new run starts on this route, so an earlier one is stopped to keep it from moving the
      // pose any further.
      actions.aim.stop();
      return syncLensToApp(page, false);
    case AimRoute::animate:
      break;
  }
  // Stopped before the start and turn are replaced, since followAim reads both and would mix an
  // old progress value with the new turn.
  actions.aim.stop();
  actions.aimStart = from;
  actions.aimTurnBy = turn;
  const QPointer<ViewfinderPage> self(&page);
  actions.aimMoving = actions.aim.addListener([self] {
    if (self) followAim(*self);
  });
  // The view's end is the map's, and the content follows the view seen now.
  actions.aimEnding = actions.aim.addStatusListener([self](platform::ui::AnimationStatus status) {
    // Only a completed run reports its end; other status changes, such as the start of the run,
    // must not sync the lens or reload content.
    if (!self || status != platform::ui::AnimationStatus::completed) return;
    syncLensToApp(*self, false);
    self->sceneLoads().scheduleContentReload();
  });
  // The last run may have left the value at its end, so it is set back to 0 for the view to leave
  // from aimStart. The listeners are registered by then and see the whole run.
  actions.aim.setValue(0);
  actions.aim.forward();
}

void stopAimAnimation(ViewfinderPage& page) {
  // Looked up without of(), so that stopping on a page that has not used its actions doesn't
  // create the helper.
  if (PageActions* actions = page.findChild<PageActions*>(QStringLiteral("viewfinderPageActions"),
                                                          Qt::FindDirectChildrenOnly)) {
    actions->aim.stop();
  }
}

bool aimAnimating(const ViewfinderPage& page) {
  const PageActions* actions = PageActions::find(page);
  return actions != nullptr && actions->aim.isAnimating();
}

bool isSkyDragPossible(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  // The same rule serves the toggle and the chip, so a change of background or mode that rules out
  // sky drag also hides the chip at the next rebuild.
  return viewfinder::isSkyDragPossible({.skyOnly = state.skyOnly(),
                                        .syntheticBackground = state.background == ViewfinderBackground::synthetic,
                                        .aerialOn = state.aerialMode});
}

void toggleSkyDrag(ViewfinderPage& page) {
  const bool hasPin = map::scenePinLocation().value().has_value();
  const SkyDragToggle toggle = skyDragToggle({.on = page.state().skyDragOn,
                                              .possible = isSkyDragPossible(page),
                                              .hasScenePin = hasPin,
                                              .scenePinInView = hasPin ? isScenePinInView(page) : std::nullopt});
  const l10n::viviz::Messages messages = messagesOf(common::appMessagesOf(&page));
  switch (toggle.action) {
    case SkyDragToggleAction::end:
      return endSkyDrag(page);
    case SkyDragToggleAction::unavailable:
      return showMessage(page, messages.vrSkyDragUnavailable());
    case SkyDragToggleAction::needsScene:
      return showMessage(page, messages.vrSkyDragNeedsScene());
    case SkyDragToggleAction::start:
      break;
  }
  // A running aim would go on writing yaw and pitch while the user drags the sky.
  PageActions::of(page).aim.stop();
  page.update([](ViewfinderPageState& state) {
    state.skyDragOn = true;
    // The identity matrix, row by row: the sky starts out unturned, whatever an earlier drag left
    // behind.
    state.skyDragRotation = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  });
  // This must follow the stop above; in the reverse order the new aim would be cancelled at once.
  if (toggle.aimFirst) aimAtScene(page);
  showMessage(page, messages.vrSkyDragHint());
}

void endSkyDrag(ViewfinderPage& page) {
  if (!page.isVisible()) return;
  // All of the drag's fields are reset in one update, so the page is rebuilt once and no rebuild
  // sees a half-ended drag.
  page.update([](ViewfinderPageState& state) {
    state.skyDragOn = false;
    state.skyDragRotation = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    state.skyDragSearching = false;
    state.skyDragTargetBody = SkyDragBody::none;
    state.skyDragLimb = SkyDragLimb::none;
    state.skyDragSpot.reset();
    state.skyDragFailure.reset();
    state.skyDragFailureBody = SkyDragBody::sun;
    state.skyDragConfirmOpen = false;
    state.skyDragAnchor.reset();
  });
  cancelLiveSolve(page);
}

void enterFullscreen(ViewfinderPage& page) {
  // The panorama tool's host gives way to the full screen.
  if (page.state().panoramaMode) withdrawPanoramaHost(page);
  // The drone sheet and the callback belong to the change into fullscreen. A call while already
  // fullscreen skips them and just shows the chrome again for a new period.
  if (!page.state().fullscreen) {
    // The drone sheet gives way to the view; leaving fullscreen brings it back.
    if (page.state().aerialMode) closeDroneSheet(page);
    page.update([](ViewfinderPageState& state) { state.fullscreen = true; });
    // Called after the update, so an opener that reads the page's state in the callback finds it
    // fullscreen already.
    if (page.state().params.callbacks.fullscreenChanged) page.state().params.callbacks.fullscreenChanged(true);
  }
  showFullscreenChrome(page);
}

void exitFullscreen(ViewfinderPage& page) {
  // Removed even when the page is not fullscreen, so that no hide call left over from before can
  // still fire.
  PageActions::of(page).chromeHide.remove();
  if (!page.state().fullscreen) return;
  page.update([](ViewfinderPageState& state) {
    state.fullscreen = false;
    state.fullscreenChromeShown = false;
  });
  if (page.state().params.callbacks.fullscreenChanged) page.state().params.callbacks.fullscreenChanged(false);
  // The counterpart of closing the sheet on entry: aerial mode stayed on meanwhile, and its state
  // decides whether the sheet returns.
  if (page.state().aerialMode) openDroneSheet(page);
}

void showFullscreenChrome(ViewfinderPage& page, std::chrono::milliseconds duration) {
  PageActions& actions = PageActions::of(page);
  // Every call starts the period afresh. With 3000 ms, calls at 0 and 2000 ms hide the chrome at
  // 5000 ms; with the first timer still pending it would vanish at 3000 ms.
  actions.chromeHide.remove();
  // Repeated calls while the chrome is visible only renew the timer and spare the page a rebuild.
  if (!page.state().fullscreenChromeShown) {
    page.update([](ViewfinderPageState& state) { state.fullscreenChromeShown = true; });
  }
  const QPointer<ViewfinderPage> self(&page);
  actions.chromeHide = platform::ui::AnimationClock::current().callAfter(duration, [self] {
    if (!self || !self->isVisible()) return;
    self->update([](ViewfinderPageState& state) { state.fullscreenChromeShown = false; });
  });
}

QCoro::Task<> openCameraHeightSheet(ViewfinderPage& pageRef) {
  // The page can be destroyed while the sheet is open, so the code after the wait uses this
  // guarded pointer and no longer the reference.
  const QPointer<ViewfinderPage> page(&pageRef);
  const std::optional<common::GeoPoint> position = viewfinderCameraPoint(pageRef.state().params);
  if (!canOpenCameraHeightSheet(position.has_value(), pageRef.state().cameraHeightSheetOpen)) co_return;
  if (!cameraHeightEditorPort.filled() || !cameraHeightEditorPort.get().cameraHeightEditor) {
    platform::logLine("ridizu[vr]: control not available = cameraHeight");
    co_return;
  }
  // A copy, so the sheet's builder doesn't depend on the port still holding the same editor when
  // it runs.
  const std::function<QWidget*(QWidget*)> editor = cameraHeightEditorPort.get().cameraHeightEditor;
  const common::LocalizationScope* texts = common::LocalizationScope::nearest(&pageRef);
  // The last early return comes before the pin is placed and the flag is set, so a sheet that
  // cannot open leaves neither behind.
  if (texts == nullptr) co_return;
  auto cards = texts->cards();
  auto viviz = texts->viviz();
  // An existing camera pin is kept; otherwise one is placed at the position the page looks from.
  if (!map::cameraPinLocation().value()) {
    map::placeHomeMapPin(common::HomeMapPinKind::camera, *position, {.context = &pageRef});
  }
  // While this is set, canOpenCameraHeightSheet is told that a sheet is open; it must therefore be
  // cleared on every way out after this point.
  pageRef.update([](ViewfinderPageState& state) { state.cameraHeightSheetOpen = true; });
  const QString title = QString::fromStdString(messagesOf(common::appMessagesOf(page)).hmselCameraHeight());
  // An exception from the sheet is held back until the open flag has been cleared, then passed on
  // to the caller.
  std::exception_ptr failure;
  try {
    co_await common::showAppModalSheet(
        [title, editor, cards, viviz]() -> QWidget* {
          auto* scroll = new QScrollArea;
          // The editor reads its texts while it is made, before the route holds it.
          common::LocalizationScope::provide(scroll, cards, viviz);
          scroll->setObjectName(QStringLiteral("viewfinderCameraHeightSheet"));
          // Lets the content take the scroll area's width instead of keeping its own size, while
          // tall content can still scroll.
          scroll->setWidgetResizable(true);
          scroll->setFrameShape(QFrame::NoFrame);
          auto* content = new QWidget(scroll);
          auto* column = new QVBoxLayout(content);
          column->setContentsMargins(16, 16, 16, 16);
          column->setSpacing(0);
          auto* heading = new QLabel(title);
          heading->setFont(platform::ui::Theme::of(scroll).font(1.15, 700));
          column->addWidget(heading);
          column->addSpacing(12);
          column->addWidget(editor(content));
          // Takes up spare height, so the heading and editor stay at the top of a tall sheet.
          column->addStretch();
          scroll->setWidget(content);
          return scroll;
        },
        page, {.scrollControlled = true});
  } catch (...) {
    failure = std::current_exception();
  }
  if (page) {
    page->update([](ViewfinderPageState& state) { state.cameraHeightSheetOpen = false; });
  }
  if (failure) std::rethrow_exception(failure);
}

void publishLiveViewDirection(const ViewfinderPage& page) {
  // The home map's listeners may rebuild the page, which publishes again.
  static bool publishing = false;
  const ViewfinderPageState& state = page.state();
  // A fisheye view publishes only while panorama or aerial mode is on; with neither it leaves the
  // map's values as they are.
  const bool fisheyeAlone =
      state.pose.projection == ViewfinderProjection::fisheye && !state.panoramaMode && !state.aerialMode;
  // An animating aim is left out, so the map doesn't follow each step; the completed run syncs the
  // lens when the animation ends.
  if (fisheyeAlone || !state.params.followPinsEnabled || publishing || state.skyOnly() || aimAnimating(page) ||
      state.background != ViewfinderBackground::synthetic) {
    return;
  }
  publishing = true;
  // Clears the flag on every exit, also when a map listener throws; a flag left set would end
  // publishing for the rest of the process.
  const struct Guard {
    ~Guard() { publishing = false; }
  } guard;
  map::HomeMapCameraState& shared = map::homeMapCameraState();
  // The map's present values go in with the view's, and the result holds only the values to write.
  // An empty one leaves its map value untouched and its listeners unnotified.
  const LiveViewPublication publication =
      liveViewPublication({.yaw = state.pose.yaw,
                           .pitch = state.pose.pitch,
                           .fieldOfView = state.pose.fieldOfView,
                           .frameWidthMm = frameWidthMm(page.frameInputs()),
                           .rectilinear = state.pose.projection == ViewfinderProjection::rectilinear,
                           .panoramaSimulationOn = state.panoramaMode,
                           .mapDirectionDeg = shared.cameraDirectionDeg.value(),
                           .mapPitchDeg = shared.cameraPitchDeg.value(),
                           .mapFocalMm = shared.cameraFocalMm.value()});
  if (publication.directionDeg) shared.cameraDirectionDeg.setValue(*publication.directionDeg);
  if (publication.pitchDeg) shared.cameraPitchDeg.setValue(*publication.pitchDeg);
  if (publication.focalMm) shared.cameraFocalMm.setValue(*publication.focalMm);
}

void installViewfinderPageActions(ViewfinderPage& page) {
  PageActions& actions = PageActions::of(page);
  // Made without a parent, as addOverlay makes it a child of the page, which then owns it. Install
  // once per page: a second call would add another host and leave the first one in the overlay
  // list.
  auto* host = new QWidget;
  host->setObjectName(QStringLiteral("viewfinderSkyDragChipHost"));
  // Recorded before the overlay is registered, because followSkyDragChip does no work until it
  // finds the host here.
  actions.chipHost = host;
  const QPointer<ViewfinderPage> self(&page);
  page.addOverlay(host, [self] {
    if (self) followSkyDragChip(*self);
  });
}

}  // namespace orvane::viewfinder
