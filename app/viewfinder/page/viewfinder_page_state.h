#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/context/core/play_range.h"
#include "common/geo/geo_point.h"
#include "common/geo/local_frames.h"
#include "common/sky/core/sky_direction.h"
#include "common/sky/core/sky_drag_solver.h"
#include "map/state/home_map_camera.h"
#include "platform/core/value_notifier.h"
#include "viewfinder/page/aerial_page_state.h"
#include "viewfinder/page/core/embedded_map_geometry.h"
#include "viewfinder/page/core/focus_target.h"
#include "viewfinder/page/core/playback_rules.h"
#include "viewfinder/page/core/sky_drag_status.h"
#include "viewfinder/page/core/viewfinder_background.h"
#include "viewfinder/page/core/viewfinder_body_layout.h"
#include "viewfinder/page/core/viewfinder_camera_pose.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"
#include "viewfinder/page/core/viewfinder_tap_rules.h"
#include "viewfinder/page/panorama_page_state.h"
#include "viewfinder/page/viewfinder_configuration.h"
#include "viewfinder/painter/scene_preview_loading.h"
#include "viewfinder/scene/core/terrain_build_token.h"
#include "viewfinder/scene/scene_meshes.h"
#include "viewfinder/scene_loading/core/ground_drape.h"
#include "viewfinder/scene_loading/core/scene_air_rules.h"
#include "viewfinder/scene_loading/scene_solids_state.h"
#include "viewfinder/scene_loading/scene_vehicles.h"

namespace orvane::viewfinder {

// The values of one open viewfinder page, by concern. The page changes them
// in one update at a time and then rebuilds its layers from them.
struct ViewfinderPageState {
  ViewfinderConfiguration params;
  ViewfinderCameraPose pose;

  // The last laid-out viewport (logical px), and whether the frame stood
  // upright in it (none before the first layout and in the modes that do
  // not turn the frame).
  int viewportWidth = 0;
  int viewportHeight = 0;
  std::optional<bool> lastUpright;
  // The viewport's gesture: the pinch scale at its last update, and whether
  // the page holds the scene history since the gesture's first touch.
  double pinchScaleBaseline = 1;
  bool holdsInteraction = false;

  // The scene on screen and where its terrain came from; `sceneUnavailable`
  // while the page has no camera position to show.
  std::shared_ptr<ScenePreview> scene;
  ScenePreviewSource sceneSource = ScenePreviewSource::loading;
  bool sceneUnavailable = false;
  // Bumped at every scene (re)load; a load's result is applied only while
  // it still holds the value the load captured.
  std::int64_t loadGeneration = 0;
  // The camera position the scene was loaded for.
  std::optional<common::GeoPoint> sceneLocation;
  // The counters of the content phase, of model loading and of imagery work;
  // each is bumped when its work must drop what it is still bringing.
  std::int64_t contentGeneration = 0;
  std::int64_t modelGeneration = 0;
  std::int64_t imageryGeneration = 0;
  // A download of sharper imagery for the visible terrain runs.
  bool sharpenRunning = false;
  // Loading stopped (a load halted, or the page closed).
  bool loadingHalted = false;
  // The pose was displaced inside the scene on screen.
  bool cameraOffsetApplied = false;
  // The scene on screen is complete for `shownSceneKey`, its content key.
  bool sceneComplete = false;
  std::optional<std::string> shownSceneKey;
  // The satellite atlas that last covered the scene completely.
  std::string completeAtlasKey;
  // A reload asked for after the next frame, and the retries of this load.
  std::int64_t reloadGeneration = 0;
  bool reloadPending = false;
  bool reloadPendingFull = false;
  int incompleteRetries = 0;
  // The running load's cancellation, its terrain steps and the current one.
  std::shared_ptr<TerrainBuildToken> loadCancelToken;
  int terrainSteps = 0;
  int terrainStepIndex = 0;
  // The first scene of this load was presented.
  bool sceneShownOnce = false;
  // The air at the eye for the sky's refraction (none: its defaults), the
  // key of its last request, the hourly weather held with its key, and the
  // counter that drops a weather answer no longer wanted.
  std::optional<AirState> airState;
  std::string airRequestKey;
  std::string airForecastKey;
  std::optional<std::vector<AirWeatherHour>> airForecast;
  std::int64_t airGeneration = 0;
  // The kept scene shown came with the view the page has now.
  bool retainedFramingExact = false;
  // A new scene waiting to replace the one under an offset camera, and the
  // counter of those swaps: only the newest may install its scene.
  std::shared_ptr<ScenePreview> stagedScene;
  std::int64_t terrainSwapGeneration = 0;
  // The detailed terrain patches over the scene, oldest first: the far view's
  // and those around distant peaks.
  std::vector<TerrainPatchMesh> terrainPatches;
  // The scene's models, buildings and marker pins.
  SceneSolids solids;
  // The aerial simulation's retarget drops imagery and models at the next
  // commit; its own flight moved the camera pin.
  bool retargetPending = false;
  bool aerialFlightMoved = false;
  // Lines laid on the terrain: the flat footprints of markers by marker key,
  // all their pieces in one list for drawing, and the user's visible tracks.
  std::map<std::string, std::vector<DrapedPolyline>> footprintDrapes;
  std::vector<DrapedPolyline> footprintDrapeList;
  std::vector<DrapedPolyline> trackDrapes;
  // The loaders' recent warnings, oldest first (at most 12).
  std::vector<std::string> modelWarnings;
  // Bumped when the page closes: long work of its panels stops then.
  std::int64_t cancelCounter = 0;

  // The planning place asked for the camera point, applied after the next
  // frame while its generation holds.
  std::optional<common::GeoPoint> pendingPlanningPlace;
  std::int64_t planningPlaceGeneration = 0;
  // The scene pin ("lat,lng", 7 decimals) and its ground probe's counter.
  std::string scenePinKey;
  std::int64_t scenePinGeneration = 0;
  std::int64_t mapSyncGeneration = 0;
  // The camera pin being dragged on the map, which the view follows.
  std::optional<common::GeoPoint> dragCameraPoint;
  bool pinDragActive = false;
  bool pinDragEnded = false;
  // The map-link mode: on, being entered, and the home map's view held.
  bool mapLinkMode = false;
  bool mapLinkEntering = false;
  bool mapHeld = false;
  // The view's direction is locked.
  bool viewLock = false;
  // The peak, marker or model selected in the view, and whether the scene
  // pin's height handle is shown.
  std::optional<ViewfinderSelection> selectedItem;
  bool sceneHandleOpen = false;
  // The rectilinear lens is 200 mm or longer.
  bool telephoto = false;
  // The vehicles of the user's tracks at the planning time, and their
  // refresh: one runs, another pass is wanted, and the counter that keeps a
  // pass from publishing over vehicles the page put up meanwhile.
  std::vector<std::shared_ptr<ModelInstance>> trackVehicleInstances;
  std::vector<VehicleLabel> trackVehicleLabels;
  bool trackVehiclesRunning = false;
  bool trackVehiclesRerun = false;
  std::int64_t vehicleGeneration = 0;
  // The live aircraft in the scene and the refresh of them that runs.
  std::vector<std::shared_ptr<ModelInstance>> aircraftInstances;
  std::vector<VehicleLabel> aircraftLabels;
  bool aircraftRefreshBusy = false;

  // Display settings mirrored from the stored viewfinder settings.
  bool showTerrain = true;
  bool showSatellite = true;
  bool showFarTerrain = true;
  bool showOnlineBuildingModels = true;
  bool showMyBuildingModels = true;
  bool showOsmBuildings = false;
  bool showModelEdges = false;
  bool showPeaks = false;
  bool flattenTerrain = false;
  bool showSunMoonTrack = false;
  bool terrainDynamicLighting = true;
  bool google3dSkyMask = true;
  SceneDotMode sceneDotMode = SceneDotMode::small;
  double exposureShutter = kDefaultExposureShutter;
  int exposureIso = 100;
  bool exposurePreview = false;
  std::optional<double> embeddedMapZoom;
  ViewfinderBackground background = ViewfinderBackground::synthetic;
  ViewfinderBackground previousBackground = ViewfinderBackground::synthetic;
  // Set by every background request of the page.
  bool backgroundRequested = false;
  // The saved background was looked up (once per page).
  bool savedBackgroundRestored = false;

  // The page's modes.
  bool aerialMode = false;
  bool panoramaMode = false;
  // The page opened for a panorama request: the mode's panels come on its
  // first frame.
  bool panoramaApplyOnFirstFrame = false;
  bool fullscreen = false;
  bool skyDragOn = false;
  bool skySearchOpen = false;
  bool controlsCollapsed = false;
  bool focusPanelOpen = false;
  bool playbackRunning = false;
  // The time playback: the speed, the planning time when play started, the
  // range being swept with where its sweep began, and its last step shown.
  int playSpeedIndex = kDefaultPlaybackSpeedIndex;
  std::optional<std::int64_t> playAnchorMs;
  std::optional<common::PlayRange> playRange;
  double playRangeStartProgress = 0;
  int playLastStep = -1;
  // The fullscreen chrome shows for a while after each entry.
  bool fullscreenChromeShown = false;
  // The fullscreen playback button shows plainly for a moment after each tap.
  bool playbackControlsShown = false;
  bool cameraHeightSheetOpen = false;
  // The drag of the sky and what its search found, cleared when sky drag ends.
  common::Matrix3 skyDragRotation{1, 0, 0, 0, 1, 0, 0, 0, 1};
  bool skyDragSearching = false;
  SkyDragBody skyDragTargetBody = SkyDragBody::none;
  SkyDragLimb skyDragLimb = SkyDragLimb::none;
  std::optional<common::SkyDragTimeSpot> skyDragSpot;
  std::optional<common::SkyDragTimeFailure> skyDragFailure;
  SkyDragBody skyDragFailureBody = SkyDragBody::sun;
  bool skyDragConfirmOpen = false;
  // The drag of the sky under way: the rotation when it started, the sky
  // direction first touched, the subject's direction and the Sun's and the
  // Moon's radii then (degrees, 0 while unknown), and a live solve asked for
  // while the last one's 120 ms ran.
  common::Matrix3 skyDragRotationAtStart{1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::optional<common::SkyDirection> skyDragAnchor;
  std::optional<common::SkyDirection> skyDragSubject;
  double skyDragSunRadius = 0;
  double skyDragMoonRadius = 0;
  bool skyDragResolvePending = false;
  // The page's capture steps are the capture controller's.
  bool captureHooksRegistered = false;
  // The lens sheet is open (one at a time).
  bool lensSheetOpen = false;
  // In fullscreen the lens readout shows at the top after a zoom change,
  // until its timer (held by the flash view) ends it.
  bool lensReadoutFlash = false;
  AerialPageState aerial;
  PanoramaPageState panorama;

  // The embedded map panel and the bottom (depth-of-field) panel.
  struct PagePanels {
    MapPanelPhase mapPanel;
    // The newest recentring of the panel's map; older ones stop.
    int mapRecentreGeneration = 0;
    // Map views attached to the home map when the panel opened.
    int mapViewsAtOpening = 0;
    // The home map's camera when the panel opened, given back on close.
    std::optional<map::HomeMapCamera::PendingCamera> savedHomeMapCamera;
    // The page raised the home map's count of viewfinder pages.
    bool registeredWithHomeMap = false;
    std::optional<double> userMapPanelHeight;  // logical px, from the edge drag
    std::optional<double> bottomPanelHeight;   // logical px, once dragged
    bool lastReportedBottomPanel = false;
    // Where the control column stands on the page (logical px; empty while
    // it is not laid out); the page's side panels keep clear of it.
    BodyRect controlColumnRect{};
  } panels;
  // The depth of field: the bokeh preview (its panel is `focusPanelOpen`),
  // what it is focused on and how, and the focus distance (m; +inf at infinity).
  bool dofBokehOn = false;
  // While on, a tap on the view puts the focus on what lies under it.
  bool focusPickMode = false;
  std::optional<FocusTarget> focusTarget;
  // The focus chip shows its three distance choices.
  bool focusChipExpanded = false;
  DofFocusMode focusMode = DofFocusMode::infinity;
  double focusDistance = kInfinityFocusDistance;

  // The page's closing message, looked up each time its messages are
  // resolved, for the activities it cancels when it closes.
  std::optional<std::string> closingText;

  // False once the page has closed: every continuation checks it first.
  bool mounted = true;

  bool skyOnly() const { return params.sceneMode == ViewfinderSceneMode::skyOnly; }
  // Without an active notifier, or while it holds nothing, the page is active.
  bool pageActive() const { return params.activeNotifier == nullptr || params.activeNotifier->value().value_or(true); }
};

// The view of the last built viewfinder page: azimuth and altitude (degrees)
// and the 35 mm equivalent focal length; cleared when the page closes.
struct PublishedViewfinderView {
  double azimuthDegrees = 0;
  double altitudeDegrees = 0;
  double focalLength35 = 0;

  friend bool operator==(const PublishedViewfinderView&, const PublishedViewfinderView&) = default;
};
platform::ValueNotifier<std::optional<PublishedViewfinderView>>& publishedViewfinderView();

// The background the next page opens with; the opener writes it and the page
// consumes it when it opens (an open page takes it at once).
platform::ValueNotifier<std::optional<ViewfinderBackground>>& pendingViewfinderBackground();

// A request to open the viewfinder in its panorama simulation; the next page
// that opens (or the open one) consumes it.
platform::ValueNotifier<bool>& pendingViewfinderPanoramaRequest();

// The slots empty again (tests).
void resetViewfinderPageSlotsForTesting();

// The camera position a page shows: its own, else the camera pin's, else the
// planning place; none when the app knows no position.
std::optional<common::GeoPoint> viewfinderCameraPoint(const ViewfinderConfiguration& params);

}  // namespace orvane::viewfinder
