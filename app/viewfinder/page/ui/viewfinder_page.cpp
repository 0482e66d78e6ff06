#include "viewfinder/page/ui/viewfinder_page.h"

#include <QEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/layout/layer_stack.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "user_data/tracks/track_index.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/overlays/ui/terrain_unavailable_message.h"
#include "viewfinder/page/core/scene_layer_rules.h"
#include "viewfinder/page/core/sky_rotation.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/core/viewfinder_controls.h"
#include "viewfinder/page/ui/aerial_mode.h"
#include "viewfinder/page/ui/camera_preview_background.h"
#include "viewfinder/page/ui/depth_of_field_controls.h"
#include "viewfinder/page/ui/embedded_map_panel.h"
#include "viewfinder/page/ui/focus_target_chip.h"
#include "viewfinder/page/ui/lens_readout_flash.h"
#include "viewfinder/page/ui/model_warnings_card.h"
#include "viewfinder/page/ui/panorama_follower.h"
#include "viewfinder/page/ui/picture_background.h"
#include "viewfinder/page/ui/playback_overlay.h"
#include "viewfinder/page/ui/rise_set_arcs_layer.h"
#include "viewfinder/page/ui/scene_depth_of_field.h"
#include "viewfinder/page/ui/scene_height_handle.h"
#include "viewfinder/page/ui/scene_pin_ground_probe.h"
#include "viewfinder/page/ui/selected_item_callout.h"
#include "viewfinder/page/ui/sky_framing_overlay.h"
#include "viewfinder/page/ui/three_d_tiles_background.h"
#include "viewfinder/page/ui/viewfinder_aircraft.h"
#include "viewfinder/page/ui/viewfinder_background_sheet.h"
#include "viewfinder/page/ui/viewfinder_bottom_occupancy.h"
#include "viewfinder/page/ui/viewfinder_capture_hooks.h"
#include "viewfinder/page/ui/viewfinder_cloud_activity.h"
#include "viewfinder/page/ui/viewfinder_control_rail.h"
#include "viewfinder/page/ui/viewfinder_gesture_surface.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page_actions.h"
#include "viewfinder/page/ui/viewfinder_page_body.h"
#include "viewfinder/page/ui/viewfinder_panorama_mode.h"
#include "viewfinder/page/ui/viewfinder_pin_following.h"
#include "viewfinder/page/ui/viewfinder_playback.h"
#include "viewfinder/page/ui/viewfinder_scene_load_host.h"
#include "viewfinder/page/ui/viewfinder_scene_relight_host.h"
#include "viewfinder/page/ui/viewfinder_settings_sheet.h"
#include "viewfinder/page/ui/viewfinder_shared_state_listeners.h"
#include "viewfinder/page/ui/viewfinder_vehicles.h"
#include "viewfinder/page/ui/viewfinder_work_strip.h"
#include "viewfinder/page/ui/viewport_gestures.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/page/viewfinder_settings_request.h"
#include "viewfinder/painter/ports.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/panorama/street_view_pane.h"
#include "viewfinder/scene_loading/ground_drapes.h"
#include "viewfinder/scene_loading/scene_air_state.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"
#include "viewfinder/scene_loading/scene_load_ticket.h"
#include "viewfinder/scene_loading/scene_relight.h"
#include "viewfinder/scene_loading/sky_refresh_loop.h"
#include "viewfinder/scene_loading/track_vehicles_refresh.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDegrees = 180 / std::numbers::pi;
// The rail's 42 px column, 10 px from the edge, and a gap.
constexpr int kReadoutRightInset = 64;

}  // namespace

ViewfinderPage::ViewfinderPage(ViewfinderConfiguration params, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromStdString(params.key.empty() ? std::string("viewfinderPage") : params.key));
  state_.params = std::move(params);
  loadHost_ = std::make_unique<ViewfinderSceneLoadHost>(*this);
  conductor_ = std::make_unique<SceneLoadConductor>(*loadHost_, terrainSceneSource());
  relightHost_ = std::make_unique<ViewfinderSceneRelightHost>(*this);
  relight_ = std::make_unique<SceneRelight>(*relightHost_);
  skyRefresh_ = std::make_unique<SkyRefreshLoop>(common::context::PlanningContext::instance().skyBodyPositions(),
                                                 [this] { return state_.mounted; });
  applySettingsToPage(true);

  canvas_ = new ScenePreviewCanvas({});
  canvas_->setLensTapHandler([this] { platform::runDetached(onLensReadoutTap(*this)); });
  // Below the top bar of the page's opener, left of the control rail.
  canvas_->setReadoutInsets(static_cast<int>(kTopBarOffset), kReadoutRightInset);
  skyOverlay_ = new ArOverlayPainter;
  skyOverlay_->setViewProjection([this](QSizeF size) -> std::optional<LensProjectionState> {
    if (size.isEmpty()) return std::nullopt;
    const double vertical = state_.pose.fieldOfView * kDegrees;
    const double horizontal =
        2 * std::atan(std::tan(state_.pose.fieldOfView / 2) * size.width() / size.height()) * kDegrees;
    return buildLensProjection(
        {.roll = state_.pose.roll * kDegrees, .fieldOfView = vertical, .lensProfile = {}, .carried = {}},
        {horizontal, vertical}, state_.pose.yaw * kDegrees, state_.pose.pitch * kDegrees);
  });
  skyOverlay_->setRefraction([this] { return skyRefractionModel(state_); });
  skyOverlay_->setSkyTurn([this]() -> std::function<SkyDirection(const SkyDirection&)> {
    if (!state_.skyDragOn) return nullptr;
    return [rotation = state_.skyDragRotation](const SkyDirection& d) { return rotateSkyDirection(rotation, d); };
  });
  gestureLayer_ = makeViewportGestureLayer(*this);
  QPointer<ViewfinderPage> self(this);
  ViewfinderPageBodyLayers layers;
  layers.scene = [self](QWidget* parent) -> QWidget* {
    if (!self) return nullptr;
    // The scene's views live as long as the page: each rebuild of the body
    // moves them into its new scene layer.
    auto* stack = new common::LayerStack(parent);
    stack->setObjectName("viewfinderSceneLayers");
    // The gesture layer holds the canvas.
    self->gestureLayer_->setParent(stack);
    self->skyOverlay_->setParent(stack);
    self->gestureLayer_->show();
    self->canvas_->show();
    self->skyOverlay_->show();
    if (self->terrainMessage_ != nullptr) {
      self->terrainMessage_->setParent(stack);
      self->terrainMessage_->show();
    }
    return stack;
  };
  ViewfinderPageBodyState bodyState;
  // The sky alone is an embedded view: no back button or information panels.
  bodyState.switches.skyOnlyContent = state_.skyOnly();
  bodyState.onBack = [self] {
    if (self) self->onBack();
  };
  installPagePanels(self, layers, bodyState);
  body_ = new ViewfinderPageBody(std::move(layers), std::move(bodyState), this);

  pendingBackgroundListening_ = pendingViewfinderBackground().addListener([self] {
    if (!self) return;
    const std::optional<ViewfinderBackground> pending = pendingViewfinderBackground().value();
    if (!pending) return;
    pendingViewfinderBackground().setValue(std::nullopt);
    if (self->state_.skyOnly()) return;
    self->update([&](ViewfinderPageState& state) {
      state.previousBackground = state.background;
      state.background = *pending;
    });
    self->applyBackground();
  });
  applyBackground();
  installViewfinderPlayback(*this);
  installCloudDataActivity(*this);
  installViewfinderPageActions(*this);
  installCaptureHooks(*this);
  installLensReadoutFlash(*this);
  installViewfinderFocusSlider(*this);
  installFocusTargetChip(*this);
  installModelWarningsCard(*this);
  installSkyFramingOverlay(*this);
  installSceneHeightHandle(*this);
  installPlaybackOverlay(*this);
  followBottomOccupancy(*this);
  installPanoramaSimulation(*this);
  installControlRail(*this, {.onLayers = [self](std::optional<std::string> section) {
    if (self) platform::runDetached(openViewfinderSettingsSheet(self, std::move(section)));
  }});
  installBackgroundWorkStrip(*this);
  installRiseSetArcs(*this);
  installSelectedItemCallout(*this);
  pinListening_ = installPinFollowing(*this);
  for (platform::ListenerHandle& handle : installScenePinProbe(*this)) pinListening_.push_back(std::move(handle));
  // New sky positions (a planning time or place): the air at the eye and the
  // scene's light follow.
  skyListening_ = common::context::PlanningContext::instance().skyBodyPositions().addListener([self] {
    if (self) self->followPlanningTime();
    if (self && self->state_.mounted && self->state_.pageActive() && !self->state_.pinDragActive &&
        self->state_.scene) {
      self->conductor_->refreshAir();
      if (self->relight_->relightNeeded()) self->relight_->scheduleSceneRelight();
      // The vehicles of the tracks follow the planning time, the aircraft whether it is now.
      refreshPageTrackVehicles(*self);
      refreshPageAircraft(*self);
    }
  });
  clockListening_ = common::liveClockTick().addListener([self] {
    if (self) self->followPlanningTime();
  });
  // The user's tracks changed: their drapes are laid again.
  tracksListening_ = user_data::trackIndex().addListener([self] {
    if (self && self->state_.mounted && !self->state_.skyOnly()) self->conductor_->refreshTrackDrapes();
  });
  openPage();
}

void ViewfinderPage::followPlanningTime() {
  if (!state_.mounted || common::context::PlanningContext::instance().clock().isPinned()) return;
  if (skyRefresh_->timeChanged()) platform::runDetached(skyRefresh_->refreshSkyForPlanningTime());
}

ViewfinderPage::~ViewfinderPage() {
  stopFollowingBottomOccupancy(*this);
  closePage();
  // The conductor's and the relight's work read the page's state until they go.
  relight_.reset();
  conductor_.reset();
}

void ViewfinderPage::openPage() {
  // A panorama request made before the page opened: the page opens in the
  // simulation at its first shot; one made while it is open is served at once.
  if (pendingViewfinderPanoramaRequest().value()) {
    pendingViewfinderPanoramaRequest().setValue(false);
    state_.panorama.selectedShot = 1;
    state_.panoramaApplyOnFirstFrame = true;
  }
  QPointer<ViewfinderPage> self(this);
  panoramaRequestListening_ = pendingViewfinderPanoramaRequest().addListener([self] {
    if (!self || !self->state_.mounted || !pendingViewfinderPanoramaRequest().value()) return;
    pendingViewfinderPanoramaRequest().setValue(false);
    self->state_.panorama.selectedShot = 1;
    if (!self->state_.panoramaMode) enterPanorama(*self);
  });
  settingsRequestListening_ = pendingViewfinderSettingsRequest().addListener([self] {
    if (self && self->state_.mounted) self->onSettingsTargetRequest();
  });
  listenToActivity();
  canvas_->setMeteorsActive(state_.pageActive());
  refreshAircraftOverlay(*this);
  sharedStateListening_ = std::make_unique<ViewfinderSharedStateListeners>(*this);
  if (!viewfinderCameraPoint(state_.params)) state_.sceneUnavailable = true;
  // A sky-only page has no background to take; the slot is emptied all the same.
  if (const std::optional<ViewfinderBackground> pending = pendingViewfinderBackground().value()) {
    pendingViewfinderBackground().setValue(std::nullopt);
    if (!state_.skyOnly()) openingBackground_ = pending;
  }
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([self] {
    if (self && self->state_.mounted) self->onFirstFrame();
  });
  frames.scheduleFrame();
}

void ViewfinderPage::onFirstFrame() {
  firstFrameDrawn_ = true;
  // A request made before the page opened is served now.
  onSettingsTargetRequest();
  if (state_.panoramaApplyOnFirstFrame) {
    state_.panoramaApplyOnFirstFrame = false;
    enterPanorama(*this);
  }
  if (!openingBackground_) {
    restoreSavedBackground();
  } else {
    const ViewfinderBackground background = *openingBackground_;
    openingBackground_.reset();
    platform::logLine("ridizu[vr]: pending background " + std::string(viewfinderBackgroundName(background)) +
                      " applied on first frame");
    requestBackground(background);
  }
  // The scene starts loading behind the background the page opened with,
  // once the page is active.
  if (!state_.scene && state_.background == ViewfinderBackground::synthetic && state_.pageActive()) loadScene();
  rebuild();
}

void ViewfinderPage::listenToActivity() {
  activeListening_.remove();
  if (state_.params.activeNotifier == nullptr) return;
  QPointer<ViewfinderPage> self(this);
  activeListening_ = state_.params.activeNotifier->addListener([self] {
    if (self) self->onActiveChanged();
  });
}

void ViewfinderPage::onActiveChanged() {
  if (!state_.mounted) return;
  canvas_->setMeteorsActive(state_.pageActive());
  refreshAircraftOverlay(*this);
  if (state_.pageActive()) {
    restoreSavedBackground();
    // A reload asked for while the page was hidden runs now; else a page that
    // never loaded loads.
    if (state_.reloadPending) {
      conductor_->scheduleReloadAfterFrame(state_.reloadPendingFull);
    } else if (!state_.scene && viewfinderCameraPoint(state_.params) && !state_.sceneComplete && firstFrameDrawn_) {
      loadScene();
    }
  }
  rebuild();
}

void ViewfinderPage::onSettingsTargetRequest() {
  std::optional<std::string> target = pendingViewfinderSettingsRequest().value();
  if (!target) return;
  pendingViewfinderSettingsRequest().setValue(std::nullopt);
  platform::runDetached(openViewfinderSettingsSheet(this, std::nullopt, std::move(target)));
}

void ViewfinderPage::restoreSavedBackground() {
  if (state_.skyOnly() || !state_.params.persistBackground || !state_.pageActive() || state_.savedBackgroundRestored) {
    return;
  }
  state_.savedBackgroundRestored = true;
  // A background the user (or the page's opener) asked for wins over the saved one.
  if (state_.backgroundRequested) return;
  // Only the 3D tiles come back by themselves, and only while they can be shown.
  if (loadSavedBackground() != ViewfinderBackground::google3dTiles) return;
  if (backgroundKeyState(ViewfinderBackground::google3dTiles) != ProviderKeyState::none) return;
  if (state_.background == ViewfinderBackground::google3dTiles) return;
  state_.previousBackground = state_.background;
  state_.background = ViewfinderBackground::google3dTiles;
  applyBackground();
  rebuild();
}

void ViewfinderPage::closePage() {
  if (!state_.mounted) return;
  // A complete scene is kept for the next page before the page lets go of it.
  conductor_->closePage();
  state_.mounted = false;
  stopLiveAircraftFeed(*this);
  relight_->dispose();
  releaseInteractionHold(*this);
  // The views over the page are not placed again while it goes.
  overlays_.clear();
  ++state_.cancelCounter;
  // What waits for a later frame or a running load drops its result.
  ++state_.planningPlaceGeneration;
  state_.pendingPlanningPlace.reset();
  ++state_.reloadGeneration;
  state_.reloadPending = false;
  ++state_.loadGeneration;
  ++state_.modelGeneration;
  ++state_.contentGeneration;
  ++state_.imageryGeneration;
  state_.loadingHalted = true;
  state_.sceneComplete = false;
  if (refreshTimer_ != nullptr) refreshTimer_->stop();
  pendingBackgroundListening_.remove();
  panoramaRequestListening_.remove();
  settingsRequestListening_.remove();
  activeListening_.remove();
  placeListening_.remove();
  pinListening_.clear();
  skyListening_.remove();
  clockListening_.remove();
  sharedStateListening_.reset();
  openingBackground_.reset();
  // A live pin drag gives the planning place back to the pin.
  if (state_.pinDragActive) {
    state_.dragCameraPoint.reset();
    const std::optional<common::GeoPoint> pin = map::cameraPinLocation().value();
    if (const std::optional<common::GeoPoint> place = pin ? pin : state_.params.location) {
      common::setPlanningLocation(*place);
    }
    state_.pinDragActive = false;
  }
  uninstallCaptureHooks(*this);
  cancelPanoramaRender(*this);
  withdrawPanoramaHost(*this);
  publishedViewfinderView().setValue(std::nullopt);
  state_.mapLinkMode = false;
  if (state_.params.callbacks.mapLinkModeChanged) state_.params.callbacks.mapLinkModeChanged(false);
  // The opener hears once more, whatever it heard last, that no panel is open.
  if (state_.params.callbacks.bottomPanelOpen) state_.params.callbacks.bottomPanelOpen(false);
}

void ViewfinderPage::applySettingsToPage(bool resetBackground) {
  ViewfinderSettingValues& settings = viewfinderSettingValues();
  const map::HomeMapCameraState& camera = map::homeMapCameraState();
  ViewfinderCameraPose& pose = state_.pose;
  pose.projection = state_.skyOnly() ? ViewfinderProjection::rectilinear : settings.projection.value();
  pose.fieldOfView = startFieldOfView();
  if (state_.params.initialHeading && state_.params.initialPitch) {
    pose.yaw = std::fmod(*state_.params.initialHeading + 360, 360) / kDegrees;
    pose.pitch = std::clamp(*state_.params.initialPitch / kDegrees, -0.7, std::numbers::pi / 2);
  } else {
    pose.yaw = camera.cameraDirectionDeg.value() / kDegrees;
    // The drone may look straight down; on the ground the view stops at -0.7.
    const double lowest = state_.aerialMode ? -std::numbers::pi / 2 : -0.7;
    pose.pitch = std::clamp(camera.cameraPitchDeg.value() / kDegrees, lowest, std::numbers::pi / 2);
  }
  pose.roll = 0;
  const ViewfinderLayerToggles& layers = settings.layerToggles.value();
  state_.showTerrain = layers.showTerrain;
  state_.showSatellite = layers.showSatellite;
  state_.showFarTerrain = layers.showFarTerrain;
  state_.showOnlineBuildingModels = layers.showOnlineBuildingModels;
  state_.showMyBuildingModels = layers.showMyBuildingModels;
  state_.showOsmBuildings = layers.showOsmBuildings;
  state_.showModelEdges = layers.showModelEdges;
  state_.showPeaks = layers.showPeaks;
  state_.flattenTerrain = layers.flattenTerrain;
  state_.showSunMoonTrack = layers.showSunMoonTrack;
  state_.terrainDynamicLighting = settings.terrainDynamicLighting.value();
  state_.google3dSkyMask = settings.google3dSkyMask.value();
  state_.sceneDotMode = state_.skyOnly() ? SceneDotMode::off : settings.sceneDotMode.value();
  state_.exposureShutter = settings.exposureShutter.value();
  state_.exposureIso = settings.exposureIso.value();
  state_.exposurePreview = false;
  state_.focusPanelOpen = false;
  state_.embeddedMapZoom = settings.embeddedMapZoom.value();
  if (state_.skyOnly()) {
    state_.showTerrain = state_.showSatellite = state_.showFarTerrain = false;
    state_.showOnlineBuildingModels = state_.showMyBuildingModels = state_.showOsmBuildings = false;
    state_.showPeaks = state_.flattenTerrain = false;
    state_.terrainDynamicLighting = state_.google3dSkyMask = false;
  }
  if (resetBackground) state_.background = state_.previousBackground = ViewfinderBackground::synthetic;
}

double ViewfinderPage::startFieldOfView() const {
  if (state_.pose.projection != ViewfinderProjection::rectilinear) return viewfinderSettingValues().fovY.value();
  // The opener's lens, else the home map camera's, over the frame's side.
  const ViewfinderFrameInputs frame = frameInputs();
  const double focal = state_.params.focalLength.value_or(map::homeMapCameraState().cameraFocalMm.value());
  const double side = frameWidthMm(frame);
  return std::clamp(frameFieldOfView(side, focal), minFieldOfView(side),
                    maxFieldOfView(ViewfinderProjection::rectilinear, frame.viewport));
}

SceneLayerFlags ViewfinderPage::layerFlags() const {
  SceneLayerFlags flags;
  const bool backgroundView = streetView_ != nullptr || picture_ != nullptr || cameraPreview_ != nullptr;
  flags.terrainUnavailable = !state_.skyOnly() && !sceneLoading() && !state_.scene && !backgroundView;
  flags.sceneLoaded = state_.scene != nullptr;
  flags.background = state_.background;
  flags.sceneContent = state_.skyOnly() ? SceneContentMode::sky : SceneContentMode::both;
  flags.skyOnly = state_.skyOnly();
  flags.showTerrain = state_.showTerrain;
  flags.showSatellite = state_.showSatellite;
  flags.flattenTerrain = state_.flattenTerrain;
  flags.showOnlineBuildingModels = state_.showOnlineBuildingModels;
  flags.showMyBuildingModels = state_.showMyBuildingModels;
  flags.showOsmBuildings = state_.showOsmBuildings;
  flags.showPeaks = state_.showPeaks;
  flags.backgroundViewActive = backgroundView;
  flags.pictureIsPanorama = picture_ != nullptr && picture_->panorama();
  flags.aerialSimulationOn = state_.aerialMode;
  flags.panoramaSimulationOn = state_.panoramaMode;
  flags.fullscreenOn = state_.fullscreen;
  flags.skySearchOpen = state_.skySearchOpen;
  flags.exposurePreviewOn = state_.exposurePreview;
  flags.rectilinear = state_.pose.projection == ViewfinderProjection::rectilinear;
  flags.dofModeOn = state_.dofBokehOn;
  flags.hasFocusTarget = state_.focusTarget.has_value();
  flags.focusModeCustom = state_.focusMode == DofFocusMode::custom;
  flags.modelWarningsPresent = !state_.modelWarnings.empty();
  return flags;
}

ViewfinderFrameInputs ViewfinderPage::frameInputs() const {
  ViewfinderFrameInputs frame;
  if (const std::optional<common::CameraSensor> body = common::selectedCameraNotifier().value()) {
    frame.cameraBody = FrameBodySides{body->widthMm, body->heightMm};
  }
  frame.skyOnly = state_.skyOnly();
  frame.aerialMode = state_.aerialMode;
  frame.aerialPortrait = state_.aerial.shot && state_.aerial.shot->portrait;
  frame.rotationMode = viewfinderSettingValues().rotationMode.value();
  frame.viewport = {double(state_.viewportWidth), double(state_.viewportHeight)};
  return frame;
}

void ViewfinderPage::update(const std::function<void(ViewfinderPageState&)>& change) {
  change(state_);
  rebuild();
}

void ViewfinderPage::setConfiguration(ViewfinderConfiguration params) {
  const bool modeChanged = params.sceneMode != state_.params.sceneMode;
  const bool moved = params.location != state_.params.location || modeChanged;
  const bool otherNotifier = params.activeNotifier != state_.params.activeNotifier;
  const bool otherLiveOverlays = params.liveOverlays != state_.params.liveOverlays;
  // A new fixed direction or lens at the same place: the view is set again,
  // keeping the background.
  const bool otherView =
      !moved && (params.initialHeading != state_.params.initialHeading ||
                 params.initialPitch != state_.params.initialPitch || params.focalLength != state_.params.focalLength);
  state_.params = std::move(params);
  followBottomOccupancy(*this);
  if (otherView) applySettingsToPage(false);
  rebuild();
  if (otherLiveOverlays) refreshAircraftOverlay(*this);
  if (otherNotifier) {
    listenToActivity();
    QPointer<ViewfinderPage> self(this);
    loadHost_->afterNextFrame([self] {
      if (self) self->onActiveChanged();
    });
  }
  // A new mode always resets the load, also in the aerial simulation.
  if (moved) conductor_->scheduleReloadAfterFrame(modeChanged);
}

void ViewfinderPage::addOverlay(QWidget* view, std::function<void()> follow) {
  view->setParent(this);
  view->show();
  view->raise();
  overlays_.emplace_back(view, std::move(follow));
  if (overlays_.back().second) overlays_.back().second();
}

void ViewfinderPage::followOverlays() {
  // A follower may rebuild the page; the list is walked by index.
  for (std::size_t i = 0; i < overlays_.size(); ++i) {
    if (overlays_[i].first && overlays_[i].second) overlays_[i].second();
  }
}

void ViewfinderPage::scheduleSceneRefresh() {
  if (refreshTimer_ == nullptr) {
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setObjectName(QStringLiteral("viewfinderSceneRefresh"));
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(kSceneRefreshDelayMs);
    connect(refreshTimer_, &QTimer::timeout, this, [this] { loadScene(); });
  }
  refreshTimer_->start();
}

void ViewfinderPage::reloadSceneModels(bool) {
  // The scene's models come with its load; the switches only change what is drawn.
  rebuild();
}

void ViewfinderPage::refreshPeakLabels() { rebuild(); }

void ViewfinderPage::requestBackground(ViewfinderBackground background) {
  const std::string name(viewfinderBackgroundName(background));
  state_.backgroundRequested = true;
  platform::logLine("ridizu[vr]: background requested = " + name);
  // Without a usable key the provider's key page opens instead.
  const ProviderKeyState key = backgroundKeyState(background);
  if (needsProviderCredentials(key)) {
    if (const std::optional<std::string_view> provider = viewfinderBackgroundProvider(background)) {
      openProviderKeyPage(this, *provider);
    }
    return;
  }
  if (key == ProviderKeyState::unsupported) return;
  // A sky-only page keeps its sky, and stores nothing.
  if (state_.skyOnly()) return;
  // A photo is picked first; showing it switches the background.
  if (background == ViewfinderBackground::picture) return platform::runDetached(pickPictureBackground(*this));
  if (state_.params.persistBackground) saveBackground(background);
  if (background == state_.background) {
    platform::logLine("ridizu[vr]: background already " + name);
    return;
  }
  state_.previousBackground = state_.background;
  state_.background = background;
  applyBackground();
  rebuild();
}

void ViewfinderPage::loadViewfinderScene() { loadScene(); }

void ViewfinderPage::loadScene() {
  // Before the first frame the opening background decides whether one loads.
  if (!firstFrameDrawn_ || !state_.mounted) return;
  if (state_.skyOnly()) {
    if (!viewfinderCameraPoint(state_.params))
      update([](ViewfinderPageState& state) { state.sceneUnavailable = true; });
    return;
  }
  if (!loadHost_->cameraLocation()) {
    update([](ViewfinderPageState& state) {
      state.sceneUnavailable = true;
      state.sceneSource = ScenePreviewSource::generatedNoPlace;
    });
    return;
  }
  conductor_->startSceneLoad();
  rebuild();
}

bool ViewfinderPage::sceneLoading() const {
  return (!firstFrameDrawn_ && !state_.sceneUnavailable && !state_.skyOnly()) || conductor_->loading();
}

void ViewfinderPage::rebuild() {
  if (rebuilding_ || !state_.mounted) return;
  rebuilding_ = true;
  const SceneViewPlan plan = sceneViewPlan(layerFlags());
  const bool terrainUnavailable = plan.unavailableMessage;
  // The message reads its text as it is made: only once the page has its messages.
  if (terrainUnavailable && terrainMessage_ == nullptr && common::LocalizationScope::nearest(this) != nullptr) {
    terrainMessage_ = new TerrainUnavailableMessage(skyOverlay_->parentWidget());
    terrainMessage_->setGeometry(rect());
    terrainMessage_->show();
  } else if (!terrainUnavailable && terrainMessage_ != nullptr) {
    terrainMessage_->hide();
    terrainMessage_->deleteLater();
    terrainMessage_ = nullptr;
  }
  const ViewfinderCameraPose& pose = state_.pose;
  const ViewCameraPose view = renderCameraPose(pose);
  // The scene's render is costly: it is started again only for what changed.
  const double shownFocal = viewFocalLengthMm(pose.projection, pose.fieldOfView, frameWidthMm(frameInputs()));
  if (view != shownView_ || shownFocal != shownFocal_) {
    shownFocal_ = shownFocal;
    shownView_ = view;
    canvas_->setView(view, shownFocal, true);
  }
  pushStreetViewCamera();
  if (tiles_) tiles_->follow();
  // In fullscreen the lens readout shows at the top only after a zoom change.
  canvas_->setReadoutsShown(!state_.fullscreen);
  const std::optional<DepthOfFieldLens> dofLens = sceneDepthOfFieldLens(*this, plan.painter.dofBlur);
  ShownVehicles vehicles{state_.trackVehicleInstances, state_.trackVehicleLabels, state_.aircraftInstances,
                         state_.aircraftLabels};
  if (plan.painter != shownDrawn_ || dofLens != shownDofLens_ || vehicles != shownVehicles_ ||
      state_.solids.revision != shownSolidsRevision_) {
    shownDrawn_ = plan.painter;
    shownDofLens_ = dofLens;
    shownVehicles_ = vehicles;
    shownSolidsRevision_ = state_.solids.revision;
    std::vector<SceneLabelPoint> pinLabels;
    for (const SceneMarkerPin& pin : state_.solids.pins) pinLabels.push_back(sceneLabelOf(pin));
    std::vector<ScenePolyline> drapes = scenePolylinesOf(state_.footprintDrapeList);
    for (ScenePolyline& track : scenePolylinesOf(state_.trackDrapes)) drapes.push_back(std::move(track));
    canvas_->setInputsAdjuster([drawn = plan.painter, dots = state_.sceneDotMode, edges = state_.showModelEdges,
                                dofLens, vehicles = std::move(vehicles), solids = state_.solids.instances,
                                pinLabels = std::move(pinLabels),
                                drapes = std::move(drapes)](TerrainSceneInputs& inputs) {
      // The loaded solids join what the scene itself brings.
      inputs.models.insert(inputs.models.end(), solids.begin(), solids.end());
      inputs.labelPoints.insert(inputs.labelPoints.end(), pinLabels.begin(), pinLabels.end());
      inputs.thinPolylines.insert(inputs.thinPolylines.end(), drapes.begin(), drapes.end());
      inputs.showTerrain = drawn.terrain;
      inputs.useSatelliteImagery = drawn.satellite;
      inputs.showModels = drawn.models;
      inputs.showOsmBuildings = drawn.osm;
      inputs.showPeaks = drawn.peakLabels;
      inputs.flattenTerrain = drawn.flattened;
      inputs.showModelEdges = edges;
      inputs.sceneDotMode = dots;
      // A model of its own for each painter: the painter sizes it on its thread.
      inputs.depthOfField = dofLens ? std::make_shared<DepthOfFieldBlur>(*dofLens) : nullptr;
      // The vehicles of the tracks and the live aircraft stand among the models.
      for (const auto* list : {&vehicles.trackInstances, &vehicles.aircraftInstances}) {
        inputs.models.insert(inputs.models.end(), list->begin(), list->end());
      }
      for (const auto* list : {&vehicles.trackLabels, &vehicles.aircraftLabels}) {
        for (const VehicleLabel& label : *list) inputs.modelLabels.push_back(sceneModelLabel(label));
      }
    });
  }
  const bool telephoto = pageViewFocalLength(*this) >= kTelephotoFocalLength;
  if (state_.scene != shownScene_ || telephoto != shownTelephoto_) {
    const bool newScene = state_.scene != shownScene_;
    shownTelephoto_ = telephoto;
    // A textured copy of a scene keeps its terrain, and with it the drapes.
    const bool newTerrain = newScene && shownTerrainId(state_) != shownTerrainId_;
    if (newScene) {
      shownScene_ = state_.scene;
      shownTerrainId_ = shownTerrainId(state_);
      canvas_->setScene(state_.scene);
    }
    // After this rebuild, whose state changes the refreshes would otherwise meet.
    QPointer<ViewfinderPage> self(this);
    platform::scheduleMicrotask([self, newScene, newTerrain] {
      if (!self) return;
      refreshPageTrackVehicles(*self);
      if (newScene) refreshPageAircraft(*self);
      if (newTerrain) self->conductor_->refreshTrackDrapes();
    });
  }
  // The selected peak's or marker's label is drawn as selected.
  canvas_->setSelectedLabelId(state_.selectedItem ? state_.selectedItem->labelId : std::nullopt);
  skyOverlay_->update();
  if (!state_.skyOnly()) {
    publishedViewfinderView().setValue(PublishedViewfinderView{
        .azimuthDegrees = std::fmod(pose.yaw * kDegrees + 360, 360),
        .altitudeDegrees = pose.pitch * kDegrees,
        // The full frame's side that the view spans: 24 mm level, 36 upright.
        .focalLength35 = frameFocalLengthMm(framePortraitRule(frameInputs()) ? 36 : 24, pose.fieldOfView)});
  }
  rebuilding_ = false;
  followOverlays();
  publishLiveViewDirection(*this);
  // A new scene or a new lighting setting: the scene is relit after the frame.
  if (state_.scene && relight_->relightNeeded()) relight_->scheduleSceneRelight();
}

void ViewfinderPage::applyBackground() {
  if (state_.background != ViewfinderBackground::picture) dropPictureBackground();
  if (state_.background != ViewfinderBackground::camera) dropCameraBackground();
  if (state_.background != ViewfinderBackground::google3dTiles && tiles_) {
    tiles_.reset();
    // The scene halted behind the tiles is loaded afresh.
    if (state_.background == ViewfinderBackground::synthetic) return loadScene();
  }
  if (state_.background == ViewfinderBackground::google3dTiles) {
    if (tiles_) return;
    if (streetView_ != nullptr) {
      leaveStreetView({});
      state_.background = ViewfinderBackground::google3dTiles;
    }
    QPointer<ViewfinderPage> page(this);
    tiles_ = ThreeDTilesBackground::open(*this, [page] {
      if (!page) return;
      page->leaveThreeDTiles(QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(page)).g3dError()));
    });
    // The terrain is not loaded behind the tiles that hide it.
    if (tiles_) {
      conductor_->suspendSceneLoading();
      rebuild();
      return;
    }
    state_.background = state_.previousBackground = ViewfinderBackground::synthetic;
  } else if (state_.background == ViewfinderBackground::streetView) {
    if (streetView_ != nullptr) return;
    const std::optional<common::GeoPoint> place = viewfinderCameraPoint(state_.params);
    // The terrain is not loaded, nor kept, behind a panorama that hides it.
    if (place && showStreetView(*place)) {
      conductor_->suspendSceneLoading();
      state_.scene.reset();
      state_.sceneSource = ScenePreviewSource::loading;
      rebuild();
      return;
    }
    state_.background = state_.previousBackground = ViewfinderBackground::synthetic;
  } else if (state_.background == ViewfinderBackground::picture && picture_ != nullptr) {
    return;
  } else if (state_.background == ViewfinderBackground::camera) {
    if (cameraPreview_ == nullptr) startCameraBackground();
    return;
  } else {
    if (state_.background != ViewfinderBackground::synthetic) {
      // A picture background without its photo has no view on this page.
      platform::logLine(std::string("ridizu[vr]: background not available = ") +
                        std::string(viewfinderBackgroundName(state_.background)));
      state_.background = state_.previousBackground = ViewfinderBackground::synthetic;
    }
    if (streetView_ != nullptr) {
      leaveStreetView({});
      return;
    }
  }
  if (!state_.scene || state_.sceneLocation != viewfinderCameraPoint(state_.params)) loadScene();
}

bool ViewfinderPage::showStreetView(const common::GeoPoint& place) {
  const std::optional<std::string> key = streetViewCredential();
  if (!key) return false;
  QPointer<ViewfinderPage> page(this);
  const auto messages = [page] { return l10n::viviz::Messages(*common::appMessagesOf(page)); };
  // In the page's direction and lens; from then on the panorama leads the view.
  auto* follower = new PanoramaFollower(*this, true);
  QPointer<PanoramaFollower> following(follower);
  const ViewfinderCameraPose& pose = state_.pose;
  std::unique_ptr<StreetViewPane> pane = createStreetViewPane(
      {.latitude = place.latitude,
       .longitude = place.longitude,
       .key = *key,
       .heading = std::fmod(pose.yaw * kDegrees + 360, 360),
       .pitch = pose.pitch * kDegrees,
       .zoom = streetViewZoomForFov(pose.fieldOfView, pose.fieldOfViewScale,
                                    {double(state_.viewportWidth), double(state_.viewportHeight)}),
       .rotation = 0,
       .onReady =
           [following](std::shared_ptr<PanoramaPageHandle> bridge) {
             if (following) following->setBridge(std::move(bridge));
           },
       .onPov =
           [following](double heading, double pitch, double zoom) {
             if (following) following->onPose(heading, pitch, zoom);
           },
       // Where the panorama walks to decides its "Set as camera pin" entry.
       .onPosition =
           [page, following](double latitude, double longitude) {
             if (!page) return;
             if (following) following->onPlace();
             page->loadHost_->recordStreetViewWalk({latitude, longitude});
             page->update([](ViewfinderPageState&) {});
           },
       .onNoPano =
           [page, messages] {
             if (page) page->leaveStreetView(QString::fromStdString(messages().vrBackgroundNoStreetview()));
           },
       .onError =
           [page, messages](const std::string&) {
             if (page) page->leaveStreetView(QString::fromStdString(messages().vrBackgroundStreetviewError()));
           }},
      canvas_);
  if (!pane) {
    delete follower;
    return false;
  }
  streetView_ = pane.release();
  panoramaFollower_ = follower;
  pushedStreetView_ = {};
  // Behind the overlays that the canvas carries.
  auto* fill = new QVBoxLayout(canvas_);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(streetView_);
  // Made hidden, without a parent: shown here, under the canvas's readouts.
  streetView_->show();
  streetView_->lower();
  placeListening_ = common::context::PlanningContext::instance().place().addListener([page] {
    if (!page || page->streetView_ == nullptr || page->state_.params.location) return;
    if (const std::optional<common::GeoPoint> now = viewfinderCameraPoint(page->state_.params)) {
      page->streetView_->setPosition(now->latitude, now->longitude);
    }
  });
  return true;
}

void ViewfinderPage::leaveStreetView(const QString& why) {
  if (streetView_ == nullptr) return;
  placeListening_.remove();
  // Told from inside the pane's page: it goes when the loop comes back.
  streetView_->hide();
  streetView_->deleteLater();
  streetView_ = nullptr;
  panoramaFollower_->deleteLater();
  panoramaFollower_ = nullptr;
  delete canvas_->layout();
  if (!why.isEmpty()) common::showSnackMessage(this, why);
  state_.background = state_.previousBackground = ViewfinderBackground::synthetic;
  loadScene();
}

void ViewfinderPage::leaveThreeDTiles(const QString& why) {
  if (!tiles_) return;
  tiles_.reset();
  if (!why.isEmpty()) common::showSnackMessage(this, why);
  state_.background = state_.previousBackground = ViewfinderBackground::synthetic;
  loadScene();
}

PanoramaFollower* ViewfinderPage::panoramaFollower() const {
  if (panoramaFollower_ != nullptr) return panoramaFollower_;
  return picture_ != nullptr ? picture_->follower() : nullptr;
}

void ViewfinderPage::enterPictureBackground(PictureBackground* picture) {
  tiles_.reset();
  dropCameraBackground();
  if (streetView_ != nullptr) leaveStreetView({});
  const bool fromSynthetic = picture_ == nullptr && state_.background == ViewfinderBackground::synthetic;
  std::optional<ViewfinderProjection> saved = fromSynthetic ? std::optional(state_.pose.projection) : std::nullopt;
  if (picture_ != nullptr) saved = picture_->savedProjection;
  dropPictureBackground();
  picture->setParent(this);
  picture->savedProjection = saved;
  picture_ = picture;
  state_.previousBackground = state_.background;
  state_.background = ViewfinderBackground::picture;
  state_.pose.projection = ViewfinderProjection::rectilinear;
  state_.pose.fieldOfViewScale = 1;
  state_.pose.fieldOfView = clampFieldOfView(state_.pose.fieldOfView, frameInputs(), ViewfinderProjection::rectilinear);
  placeBackgroundView(picture->view());
}

void ViewfinderPage::placeBackgroundView(QWidget* view) {
  // Under the overlays that the canvas carries, as the street view is.
  auto* fill = new QVBoxLayout(canvas_);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(view);
  // Made without a parent: shown here, under the canvas's readouts.
  view->show();
  view->lower();
  // The terrain is not loaded, nor kept, behind the picture that hides it.
  conductor_->suspendSceneLoading();
  state_.scene.reset();
  state_.sceneSource = ScenePreviewSource::loading;
  rebuild();
}

void ViewfinderPage::startCameraBackground() {
  tiles_.reset();
  if (streetView_ != nullptr) leaveStreetView({});
  state_.background = ViewfinderBackground::camera;
  QPointer<ViewfinderPage> page(this);
  // The camera went or its stream ended: the view falls back, after the
  // controller's own call has returned, unless that preview went meanwhile.
  auto ending = std::make_shared<QPointer<CameraPreviewBackground>>();
  auto* preview = new CameraPreviewBackground(
      appCameraPreviewSources(),
      [page, ending] {
        platform::scheduleMicrotask([page, ended = *ending] {
          if (page && ended) page->leaveCameraBackground();
        });
      },
      this);
  *ending = preview;
  const QPointer<CameraPreviewBackground> started(preview);
  cameraPreview_ = preview;
  placeBackgroundView(preview->view());
  platform::runDetached([](QPointer<ViewfinderPage> page, QPointer<CameraPreviewBackground> preview,
                           QCoro::Task<bool> opening) -> QCoro::Task<> {
    const bool open = co_await std::move(opening);
    if (!open && page && preview && page->cameraPreview_ == preview) {
      platform::logLine("ridizu[vr]: background not available = camera");
      // After the turn that chose the background, which may still run.
      platform::scheduleMicrotask([page, preview] {
        if (page && preview) page->leaveCameraBackground();
      });
    }
  }(page, started, preview->start()));
}

void ViewfinderPage::dropCameraBackground() {
  if (cameraPreview_ == nullptr) return;
  delete std::exchange(cameraPreview_, nullptr);
  delete canvas_->layout();
}

void ViewfinderPage::leaveCameraBackground() {
  if (cameraPreview_ == nullptr) return;
  state_.background = state_.previousBackground = ViewfinderBackground::synthetic;
  applyBackground();
  rebuild();
}

void ViewfinderPage::dropPictureBackground() {
  if (picture_ == nullptr) return;
  if (picture_->savedProjection) state_.pose.projection = *picture_->savedProjection;
  delete picture_;
  picture_ = nullptr;
  delete canvas_->layout();
}

void ViewfinderPage::pushStreetViewCamera() {
  if (streetView_ == nullptr) return;
  const ViewfinderCameraPose& pose = state_.pose;
  // The zoom follows the viewport's aspect as well as the lens.
  const std::array<double, 3> view{std::fmod(pose.yaw * kDegrees + 360, 360), pose.pitch * kDegrees,
                                   streetViewZoomForFov(pose.fieldOfView, pose.fieldOfViewScale,
                                                        {double(state_.viewportWidth), double(state_.viewportHeight)})};
  if (view == pushedStreetView_) return;
  pushedStreetView_ = view;
  streetView_->setView(view[0], view[1], view[2]);
}

void ViewfinderPage::addDatePanel() {
  // Once shown among its messages: the panel's sections read them as they are made.
  if (datePanelAsked_ || common::LocalizationScope::nearest(this) == nullptr) return;
  datePanelAsked_ = true;
  const auto& overlays = sceneOverlaysPort.get();
  if (!sceneOverlaysPort.filled() || !overlays.dateTimePanel) return;
  datePanel_ = overlays.dateTimePanel(canvas_);
  if (datePanel_ != nullptr) datePanel_->show();
}

void ViewfinderPage::onBack() {
  // In the aerial simulation the back button leaves it.
  if (state_.aerialMode) return leaveAerialSimulation(*this);
  if (!state_.params.callbacks.close) return;
  // The time playback ends with the page it runs on.
  setPlaying(*this, false);
  state_.params.callbacks.close();
}

void ViewfinderPage::resolveDependencies() {
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  state_.closingText = l10n::viviz::Messages(*common::appMessagesOf(this)).vfBwClosed();
  if (isVisible()) addDatePanel();
  rebuild();
}

void ViewfinderPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  body_->setGeometry(rect());
  if (width() <= 0 || height() <= 0) return followOverlays();
  const bool firstLayout = state_.viewportWidth <= 0 || state_.viewportHeight <= 0;
  state_.viewportWidth = width();
  state_.viewportHeight = height();
  if (firstLayout) {
    // The frame's side is known once the page has a size: the opening lens
    // is fitted to it.
    state_.pose.fieldOfView = startFieldOfView();
    state_.lastUpright = framePortraitRule(frameInputs());
  } else {
    const FrameRefit refit =
        refitFrameToOrientation(frameInputs(), state_.pose.projection, state_.pose.fieldOfView, state_.lastUpright);
    state_.lastUpright = refit.lastUpright;
    if (refit.fieldOfView) state_.pose.fieldOfView = *refit.fieldOfView;
  }
  rebuild();
}

void ViewfinderPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A new parent is taken up when the page is shown there.
  if (event->type() == QEvent::LanguageChange) resolveDependencies();
}

void ViewfinderPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  resolveDependencies();
  addDatePanel();
}

}  // namespace orvane::viewfinder
