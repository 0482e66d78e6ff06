/*
 * Turns one set of page flags into a plan of what the viewfinder page stacks and what the scene
 * painter draws. sceneViewPlan collects the page's layers, then the scene group's inner layers,
 * and last takes the painter's flags from painterDrawn. The calibration ghost test feeds both the
 * painter and the scene opacity, so the two agree. Nothing is kept between calls, and the order in
 * which layers are appended is their stacking order. The last two functions work as a pair: the
 * frame rectangle found by one can push down the top bar placed by the other.
 */
#include "viewfinder/page/core/scene_layer_rules.h"

namespace orvane::viewfinder {
namespace {

using enum ViewfinderBackground;

bool isSceneDrawnOver(const SceneLayerFlags& flags) {
  return flags.background == synthetic || isCalibrationGhost(flags);
}

// A flat picture outside calibration covers the scene and takes no gestures.
bool isFlatPictureShown(const SceneLayerFlags& flags) {
  return flags.background == picture && !flags.pictureIsPanorama && !flags.pictureCalibrating;
}

ScenePainterDrawn painterDrawn(const SceneLayerFlags& flags) {
  const bool drawn = isSceneDrawnOver(flags);
  const bool ghost = isCalibrationGhost(flags);
  // Sky-only mode switches off everything tied to the ground, even where the scene itself is
  // drawn.
  const bool inScene = drawn && !flags.skyOnly;
  ScenePainterDrawn out;
  out.terrainBuffers = inScene;
  // The order matters: sky-only wins over the scene, and the overlay's sceneOnly source is reached
  // only when the full scene is not drawn, for example over google3dTiles.
  if (flags.skyOnly) {
    out.modelInstances = ModelInstanceSource::skyModels;
  } else if (drawn) {
    out.modelInstances = ModelInstanceSource::sceneWithExtras;
  } else if (flags.threeDTilesModelOverlayOn) {
    out.modelInstances = ModelInstanceSource::sceneOnly;
  }
  // While a sphere render runs, the point source stays none in every mode.
  if (!flags.sphereRenderRunning) {
    if (flags.skyOnly) {
      out.points = PointSetSource::skyPoints;
    } else if (drawn) {
      out.points = PointSetSource::sceneWithExtras;
    }
  }
  out.targetVector = !flags.sphereRenderRunning;
  out.visiblePeaks = !flags.skyOnly;
  out.sceneMarkers = inScene;
  out.labels = inScene && !flags.sphereRenderRunning;
  // A ghost shows terrain even with showTerrain off; over the synthetic background the switch
  // decides.
  if (!flags.skyOnly) out.terrain = ghost || (flags.background == synthetic && flags.showTerrain);
  out.satellite = inScene && flags.showSatellite;
  out.osm = inScene && flags.showOsmBuildings;
  out.flattened = inScene && flags.flattenTerrain;
  // A ghost shows models whatever the switches say. Otherwise one of the two building switches is
  // enough, and sky-only needs neither, as its instances come from skyModels.
  if (ghost) {
    out.models = true;
  } else if (flags.background == synthetic || flags.threeDTilesModelOverlayOn) {
    out.models = flags.skyOnly || flags.showOnlineBuildingModels || flags.showMyBuildingModels;
  }
  out.peakLabels = flags.showPeaks && !flags.skyOnly && !flags.sphereRenderRunning;
  out.dofBlur = !flags.skyOnly && !ghost && !flags.threeDTilesModelOverlayOn && !flags.sphereRenderRunning &&
                flags.dofModeOn && flags.hasFocusTarget && flags.rectilinear;
  return out;
}

}  // namespace

bool isCalibrationGhost(const SceneLayerFlags& flags) {
  return flags.background == picture && flags.pictureCalibrating && !flags.pictureIsPanorama &&
         flags.calibrationGhostOn;
}

SceneViewPlan sceneViewPlan(const SceneLayerFlags& flags) {
  SceneViewPlan plan;
  // Returning here leaves both layer lists empty and the painter at its defaults, with every flag
  // off.
  if (flags.terrainUnavailable) {
    plan.unavailableMessage = true;
    return plan;
  }
  using enum SceneLayer;
  // Appends at the end, so the calls below must stay in the bottom-to-top order of SceneLayer.
  auto add = [&plan](bool present, SceneLayer layer) {
    if (present) plan.layers.push_back(layer);
  };
  const bool aerialInView = flags.aerialSimulationOn && !flags.fullscreenOn;
  const bool focusMarkerShown = flags.dofModeOn && flags.hasFocusTarget;
  add(flags.background != synthetic, background);
  add(flags.background == camera && flags.cameraLiveFrame, cameraRotationButton);
  add(flags.background == camera && flags.rotatePhoneHintNeeded, rotatePhoneHint);
  add(true, sceneGroup);
  add(flags.backgroundViewActive && !flags.skySearchOpen, backgroundPinch);
  add(!flags.fullscreenOn || flags.aerialSimulationOn, lensOverlay);
  add(flags.osmAttributionShown, osmAttribution);
  add(flags.exposurePreviewOn, exposureVeil);
  // The slider and the sticks exclude each other: altitudeSliderShown picks one, and full screen
  // hides both.
  add(aerialInView && flags.altitudeSliderShown, altitudeSlider);
  add(aerialInView && !flags.altitudeSliderShown, stickOverlay);
  add(focusMarkerShown, focusMarker);
  add(focusMarkerShown && flags.focusModeCustom, customFocusSlider);
  add(flags.modelWarningsPresent, modelWarnings);
  add(flags.objectCardShown, selectedObjectCard);
  add(flags.sceneTargetMarkerShown, sceneTargetMarker);
  add(!flags.skyOnly, projectedMarkers);
  add(flags.skySearchOpen, skySearchPanel);
  add(flags.pictureCalibrating && flags.levelGuideShown, levelGuideTap);
  add(flags.fullscreenOn, lensReadoutFlash);
  add(flags.fullscreenOn, playbackClock);
  add(flags.fullscreenOn, playButton);
  add(flags.skyDragChipShown, skyDragChip);

  plan.sceneGesturesBlocked = flags.backgroundViewActive || isFlatPictureShown(flags);

  // A synthetic background with no scene loaded gets no sky unless sky-only is on; the other
  // backgrounds get it before the scene has loaded.
  const bool skyBehind = flags.sceneLoaded || flags.background != synthetic || flags.skyOnly;
  if (skyBehind && flags.sceneContent != SceneContentMode::terrain) {
    plan.inner.push_back(SceneInnerLayer::sky);
    plan.skyMaskedByTiles =
        flags.background == google3dTiles && flags.threeDTilesUsable && flags.threeDTilesSkyMaskOn;
  }
  if (flags.sceneLoaded && flags.sceneContent != SceneContentMode::sky) {
    plan.inner.push_back(SceneInnerLayer::scene);
    // The ghost's 0.45 is tested first, so it wins when the 3D tiles overlay flag is set too.
    plan.sceneOpacity = isCalibrationGhost(flags) ? 0.45 : flags.threeDTilesModelOverlayOn ? 0.6 : 1.0;
  }
  if ((skyBehind || flags.overlayPassWanted) && !flags.sphereRenderRunning) {
    plan.inner.push_back(SceneInnerLayer::skyOverlayPass);
  }
  if (flags.panoramaSimulationOn && !flags.sphereRenderRunning) plan.inner.push_back(SceneInnerLayer::panoramaShots);
  plan.painter = painterDrawn(flags);
  return plan;
}

std::optional<common::PlaneRect> frameRectBelowTopBar(bool hasFrame, const common::PlaneRect& captureRegion,
                                                      double viewWidth, double viewHeight) {
  if (!hasFrame) return std::nullopt;
  constexpr double kEdgeSlack = 2;
  // In a 400 by 800 view, a region from (1, 1) to (399, 799) fills the view, since 399 >= 398 and
  // 799 >= 798, and so gives no frame.
  const bool fillsView = captureRegion.x <= kEdgeSlack && captureRegion.y <= kEdgeSlack &&
                         captureRegion.right() >= viewWidth - kEdgeSlack &&
                         captureRegion.bottom() >= viewHeight - kEdgeSlack;
  if (fillsView) return std::nullopt;
  return captureRegion;
}

double topBarOffset(const std::optional<common::PlaneRect>& frameRect, double topSafeInset) {
  if (!frameRect) return kTopBarOffset;
  // With an inset of 47, a frame at y 120 gives 120 - 47 + 8 = 81, while one at y 60 gives 21 and
  // the bar stays at 56.
  return std::max(kTopBarOffset, frameRect->y - topSafeInset + 8);
}

}  // namespace orvane::viewfinder
