#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/context/core/play_range.h"
#include "common/geo/geo_point.h"
#include "common/geo/local_frames.h"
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
#include "viewfinder/page/panorama_page_state.h"
#include "viewfinder/page/viewfinder_configuration.h"
#include "viewfinder/painter/scene_preview_loading.h"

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
  bool showSunMoonTrack = true;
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

  // The page's modes.
  bool aerialMode = false;
  bool panoramaMode = false;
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
  std::optional<FocusTarget> focusTarget;
  DofFocusMode focusMode = DofFocusMode::infinity;
  double focusDistance = kInfinityFocusDistance;

  // The page's closing message, looked up each time its messages are
  // resolved, for the activities it cancels when it closes.
  std::optional<std::string> closingText;

  bool skyOnly() const { return params.sceneMode == ViewfinderSceneMode::skyOnly; }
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

// Both slots empty again (tests).
void resetViewfinderPageSlotsForTesting();

// The camera position a page shows: its own, else the camera pin's, else the
// planning place, else the fallback location (none while the home map has no
// attached view).
std::optional<common::GeoPoint> viewfinderCameraPoint(const ViewfinderConfiguration& params);

}  // namespace orvane::viewfinder
