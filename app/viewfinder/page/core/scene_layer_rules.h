#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "common/geo/plane_rect.h"
#include "viewfinder/page/core/viewfinder_background.h"

namespace orvane::viewfinder {

// The viewfinder page's layer stack: which layers are present, in which
// order, and what the scene painter is told to draw. What each layer draws
// belongs to its own widget; this only decides presence.

// What the scene layers show: both (the default), only the terrain, only the sky.
enum class SceneContentMode { both, terrain, sky };

// The page values the stack reads.
struct SceneLayerFlags {
  bool terrainUnavailable = false;
  bool sceneLoaded = false;
  ViewfinderBackground background = ViewfinderBackground::synthetic;
  SceneContentMode sceneContent = SceneContentMode::both;
  bool sphereRenderRunning = false;
  bool skyOnly = false;
  // Layer switches.
  bool showTerrain = true;
  bool showSatellite = true;
  bool flattenTerrain = false;
  bool showOnlineBuildingModels = true;
  bool showMyBuildingModels = true;
  bool showOsmBuildings = false;
  bool showPeaks = false;
  // The background.
  bool backgroundViewActive = false;  // isBackgroundViewActive
  bool pictureCalibrating = false;
  bool pictureIsPanorama = false;
  bool calibrationGhostOn = false;
  bool levelGuideShown = false;
  bool cameraLiveFrame = false;        // the camera background has a live frame
  bool rotatePhoneHintNeeded = false;  // hints allowed and the frame's orientation differs from the device's
  bool threeDTilesUsable = false;      // google3dTiles with a scene point and a provider
  bool threeDTilesSkyMaskOn = true;
  bool threeDTilesModelOverlayOn = false;
  // Modes and panels.
  bool osmAttributionShown = false;
  bool aerialSimulationOn = false;
  bool altitudeSliderShown = false;
  bool panoramaSimulationOn = false;
  bool fullscreenOn = false;
  bool skySearchOpen = false;
  bool exposurePreviewOn = false;
  bool dofModeOn = false;
  bool hasFocusTarget = false;
  bool focusModeCustom = false;
  bool rectilinear = true;  // the pose's projection
  bool modelWarningsPresent = false;
  bool objectCardShown = false;      // an object is selected and its highlight-only flag is clear
  bool sceneTargetMarkerShown = false;  // target flag, dot mode on, scene loaded, target in front
  bool overlayPassWanted = false;    // the overlay preferences' mode is not off
  bool skyDragChipShown = false;     // isSkyDragChipShown and no sky-drag confirmation open
};

// The page's layers, bottom to top.
enum class SceneLayer {
  background,
  cameraRotationButton,
  rotatePhoneHint,
  sceneGroup,
  backgroundPinch,
  lensOverlay,
  osmAttribution,
  exposureVeil,
  altitudeSlider,
  stickOverlay,
  focusMarker,
  customFocusSlider,
  modelWarnings,
  selectedObjectCard,
  sceneTargetMarker,
  projectedMarkers,
  skySearchPanel,
  levelGuideTap,
  lensReadoutFlash,  // the three full-screen playback overlays
  playbackClock,
  playButton,
  skyDragChip,
};

// The scene group's own stack, bottom to top.
enum class SceneInnerLayer { sky, scene, skyOverlayPass, panoramaShots };

// Where the painter's model instances and points come from.
enum class ModelInstanceSource { none, skyModels, sceneWithExtras, sceneOnly };
enum class PointSetSource { none, skyPoints, sceneWithExtras };

// The scene painter's drawn flags and sources.
struct ScenePainterDrawn {
  bool terrainBuffers = false;  // and the two line sets
  ModelInstanceSource modelInstances = ModelInstanceSource::none;
  PointSetSource points = PointSetSource::none;
  bool targetVector = false;  // the focus target's offset
  bool visiblePeaks = false;
  bool sceneMarkers = false;
  bool labels = false;
  bool terrain = false;
  bool satellite = false;
  bool models = false;
  bool osm = false;
  bool peakLabels = false;
  bool flattened = false;
  bool dofBlur = false;

  friend bool operator==(const ScenePainterDrawn&, const ScenePainterDrawn&) = default;
};

struct SceneViewPlan {
  // Terrain unavailable: only the centred message, nothing else.
  bool unavailableMessage = false;
  std::vector<SceneLayer> layers;
  std::vector<SceneInnerLayer> inner;
  bool sceneGesturesBlocked = false;  // the pointer filter around the scene group ignores pointers
  double sceneOpacity = 1;
  bool skyMaskedByTiles = false;
  ScenePainterDrawn painter{};
};

// Drawn as a ghost over a flat picture being calibrated.
bool isCalibrationGhost(const SceneLayerFlags& flags);
SceneViewPlan sceneViewPlan(const SceneLayerFlags& flags);

// Buffers and instances are painted in descending order of their sort number
// once there are more than three; up to three keep their order.
template <typename T, typename SortNumber>
std::vector<T> paintOrder(std::vector<T> items, SortNumber sortNumber) {
  if (items.size() > 3) {
    std::ranges::stable_sort(items, std::greater<>{}, sortNumber);
  }
  return items;
}

// The top bar sits 56 pixels down, lower when a composition frame starts lower.
inline constexpr double kTopBarOffset = 56;
// The composition frame the top bar must clear: none without a frame (no
// aspect ratio and no drone preset frame) or when the capture region reaches
// within 2 pixels of all four edges of the view.
std::optional<common::PlaneRect> frameRectBelowTopBar(bool hasFrame, const common::PlaneRect& captureRegion,
                                                      double viewWidth, double viewHeight);
double topBarOffset(const std::optional<common::PlaneRect>& frameRect, double topSafeInset);

// The OSM attribution line: white at 70 %, size 10, its bottom-left corner 8 px
// from the left and 20 from the bottom.
inline constexpr std::string_view kOsmAttributionText = "\u00a9 OpenStreetMap contributors";
struct AttributionPlacement {
  double left = 8;
  double bottomMargin = 20;
  double fontSize = 10;
  double opacity = 0.7;
};
inline constexpr AttributionPlacement kOsmAttribution{};

}  // namespace orvane::viewfinder
