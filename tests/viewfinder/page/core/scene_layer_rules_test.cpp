/*
 * Pins down how sceneViewPlan turns a set of page flags into what the viewfinder draws: the outer
 * layers, the inner scene layers, the scene's opacity and gesture blocking, and the painter's
 * switches. The plan tests build on loadedSynthetic, change a few fields and compare the plan that
 * comes back. Flags are often reused within a test, so a later check includes the changes made
 * before it. The last two tests cover separate helpers, the paint order of items and the top bar's
 * offset from the frame.
 */
#include "viewfinder/page/core/scene_layer_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::viewfinder {
namespace {

using enum SceneLayer;
using enum ViewfinderBackground;
using Inner = SceneInnerLayer;

// Only sceneLoaded differs from the defaults, so whatever a test expects without setting it, such
// as the lens overlay or the terrain, rests on the default flags.
SceneLayerFlags loadedSynthetic() {
  SceneLayerFlags flags;
  flags.sceneLoaded = true;
  return flags;
}

// Tells only whether the layer is present; tests that care about stacking compare the whole layers
// vector instead.
bool has(const SceneViewPlan& plan, SceneLayer layer) {
  return std::ranges::find(plan.layers, layer) != plan.layers.end();
}

TEST(SceneLayerRulesTest, UnavailableTerrainShowsOnlyTheMessage) {
  SceneLayerFlags flags = loadedSynthetic();
  flags.terrainUnavailable = true;
  // A background and full screen are requested as well, to show that the message overrides them:
  // both layer lists must be empty, not just shorter.
  flags.background = streetView;
  flags.fullscreenOn = true;
  const SceneViewPlan plan = sceneViewPlan(flags);
  EXPECT_TRUE(plan.unavailableMessage);
  EXPECT_TRUE(plan.layers.empty());
  EXPECT_TRUE(plan.inner.empty());
}

TEST(SceneLayerRulesTest, ALoadedSyntheticSceneDrawsSkySceneAndOverlayPass) {
  const SceneViewPlan plan = sceneViewPlan(loadedSynthetic());
  // Comparing whole vectors fixes the order as well as the content, so an added, missing or
  // swapped layer fails here.
  EXPECT_EQ(plan.layers, (std::vector<SceneLayer>{sceneGroup, lensOverlay, projectedMarkers}));
  EXPECT_EQ(plan.inner, (std::vector<Inner>{Inner::sky, Inner::scene, Inner::skyOverlayPass}));
  EXPECT_EQ(plan.sceneOpacity, 1);
  EXPECT_FALSE(plan.sceneGesturesBlocked);
  const ScenePainterDrawn& drawn = plan.painter;
  EXPECT_TRUE(drawn.terrain && drawn.satellite && drawn.models && drawn.labels && drawn.terrainBuffers);
  EXPECT_FALSE(drawn.osm || drawn.flattened || drawn.peakLabels || drawn.dofBlur);
  EXPECT_EQ(drawn.modelInstances, ModelInstanceSource::sceneWithExtras);
  EXPECT_EQ(drawn.points, PointSetSource::sceneWithExtras);

  // Before the scene loads only the overlay preferences can ask for the sky overlay pass.
  SceneLayerFlags loading;
  EXPECT_TRUE(sceneViewPlan(loading).inner.empty());
  loading.overlayPassWanted = true;
  EXPECT_EQ(sceneViewPlan(loading).inner, (std::vector<Inner>{Inner::skyOverlayPass}));
}

TEST(SceneLayerRulesTest, ASkyOnlyPageWithSkyContentDrawsTheSkyAndNoSceneOrMarkers) {
  SceneLayerFlags flags = loadedSynthetic();
  flags.skyOnly = true;
  flags.sceneContent = SceneContentMode::sky;
  // These three are switched on to prove that the sky-only page suppresses them. Both building
  // model switches go off in the next statement, so the models flag expected below can only come
  // from the sky's own models.
  flags.showOsmBuildings = flags.flattenTerrain = flags.showPeaks = true;
  flags.showOnlineBuildingModels = flags.showMyBuildingModels = false;
  const SceneViewPlan plan = sceneViewPlan(flags);
  EXPECT_EQ(plan.inner, (std::vector<Inner>{Inner::sky, Inner::skyOverlayPass}));
  EXPECT_FALSE(has(plan, projectedMarkers));
  const ScenePainterDrawn& drawn = plan.painter;
  EXPECT_FALSE(drawn.terrain || drawn.satellite || drawn.osm || drawn.flattened || drawn.peakLabels);
  EXPECT_FALSE(drawn.terrainBuffers || drawn.sceneMarkers || drawn.labels || drawn.visiblePeaks);
  EXPECT_TRUE(drawn.models);  // the sky's own models (aircraft, stations)
  EXPECT_EQ(drawn.modelInstances, ModelInstanceSource::skyModels);
  EXPECT_EQ(drawn.points, PointSetSource::skyPoints);
  // Terrain content leaves the sky out.
  flags.sceneContent = SceneContentMode::terrain;
  // skyOnly is still set, so it is the content mode that swaps the sky for the scene; the overlay
  // pass stays either way.
  EXPECT_EQ(sceneViewPlan(flags).inner, (std::vector<Inner>{Inner::scene, Inner::skyOverlayPass}));
}

TEST(SceneLayerRulesTest, AGhostedCalibrationDrawsTheSceneFaintAndTakesGestures) {
  SceneLayerFlags flags = loadedSynthetic();
  flags.background = picture;
  flags.pictureCalibrating = flags.calibrationGhostOn = true;
  // With the terrain and both model switches off, the terrain and models expected below can only
  // come from the ghost.
  flags.showTerrain = flags.showOnlineBuildingModels = flags.showMyBuildingModels = false;
  SceneViewPlan plan = sceneViewPlan(flags);
  // EXPECT_EQ compares exactly, so an opacity that is off by a rounding error would fail.
  EXPECT_EQ(plan.sceneOpacity, 0.45);
  EXPECT_FALSE(plan.sceneGesturesBlocked);
  EXPECT_TRUE(plan.painter.terrain);  // the ghost always shows the terrain and the models
  EXPECT_TRUE(plan.painter.models);
  EXPECT_TRUE(has(plan, SceneLayer::background));

  // The same picture outside calibration blocks the scene's gestures and draws no scene content.
  flags.pictureCalibrating = false;
  plan = sceneViewPlan(flags);
  EXPECT_TRUE(plan.sceneGesturesBlocked);
  EXPECT_EQ(plan.sceneOpacity, 1);
  EXPECT_FALSE(plan.painter.terrain || plan.painter.models || plan.painter.labels);
  EXPECT_EQ(plan.painter.modelInstances, ModelInstanceSource::none);
  // An active background view blocks them too, and adds its own pinch layer unless search is open.
  SceneLayerFlags street = loadedSynthetic();
  street.background = streetView;
  street.backgroundViewActive = true;
  plan = sceneViewPlan(street);
  EXPECT_TRUE(plan.sceneGesturesBlocked);
  EXPECT_TRUE(has(plan, backgroundPinch));
  street.skySearchOpen = true;
  EXPECT_FALSE(has(sceneViewPlan(street), backgroundPinch));
}

TEST(SceneLayerRulesTest, FullScreenSwapsTheLensOverlayAndSticksForThePlaybackOverlays) {
  SceneLayerFlags flags = loadedSynthetic();
  flags.fullscreenOn = true;
  // Compared with the plain loaded scene, the lens overlay is gone and three layers follow the
  // markers. Aerial flight below brings back only lensOverlay, in its usual place between the
  // scene and the markers.
  EXPECT_EQ(sceneViewPlan(flags).layers,
            (std::vector<SceneLayer>{sceneGroup, projectedMarkers, lensReadoutFlash, playbackClock, playButton}));
  // Aerial flight keeps the lens overlay in full screen but not the sticks.
  flags.aerialSimulationOn = true;
  EXPECT_EQ(sceneViewPlan(flags).layers, (std::vector<SceneLayer>{sceneGroup, lensOverlay, projectedMarkers,
                                                                  lensReadoutFlash, playbackClock, playButton}));
  // Leaving full screen with aerial flight still on brings in the sticks; the altitude slider then
  // takes their place, so the two do not show together.
  flags.fullscreenOn = false;
  EXPECT_TRUE(has(sceneViewPlan(flags), stickOverlay));
  flags.altitudeSliderShown = true;
  const SceneViewPlan slider = sceneViewPlan(flags);
  EXPECT_TRUE(has(slider, altitudeSlider));
  EXPECT_FALSE(has(slider, stickOverlay));
}

TEST(SceneLayerRulesTest, ModeLayersStackInTheirOrder) {
  // Flags of many modes are set at once so that a single plan shows how their layers stack
  // relative to each other, from the background first to the sky drag chip last.
  SceneLayerFlags flags = loadedSynthetic();
  flags.background = camera;
  flags.cameraLiveFrame = flags.rotatePhoneHintNeeded = true;
  flags.osmAttributionShown = flags.exposurePreviewOn = true;
  flags.dofModeOn = flags.hasFocusTarget = flags.focusModeCustom = true;
  flags.modelWarningsPresent = flags.objectCardShown = flags.sceneTargetMarkerShown = true;
  flags.skySearchOpen = flags.skyDragChipShown = true;
  flags.pictureCalibrating = flags.levelGuideShown = true;
  flags.panoramaSimulationOn = true;
  const SceneViewPlan plan = sceneViewPlan(flags);
  EXPECT_EQ(plan.layers,
            (std::vector<SceneLayer>{SceneLayer::background, cameraRotationButton, rotatePhoneHint, sceneGroup,
                                     lensOverlay, osmAttribution, exposureVeil, focusMarker, customFocusSlider,
                                     modelWarnings, selectedObjectCard, sceneTargetMarker, projectedMarkers,
                                     skySearchPanel, levelGuideTap, skyDragChip}));
  // Checking the last entry is enough to place the shots after the sky, the scene and the overlay
  // pass.
  EXPECT_EQ(plan.inner.back(), Inner::panoramaShots);
  // The panorama render leaves out the overlay pass, the shots, points and labels.
  flags.sphereRenderRunning = true;
  // The flags of the other modes stay set, so the shorter inner list is due to the running render
  // alone.
  const SceneViewPlan rendering = sceneViewPlan(flags);
  EXPECT_EQ(rendering.inner, (std::vector<Inner>{Inner::sky, Inner::scene}));
  EXPECT_EQ(rendering.painter.points, PointSetSource::none);
  EXPECT_FALSE(rendering.painter.targetVector);
}

TEST(SceneLayerRulesTest, TilesOverlayModelsAndTheSkyMask) {
  SceneLayerFlags flags = loadedSynthetic();
  flags.background = google3dTiles;
  // The mask needs usable tiles and its own switch, which is on by default; the last two checks
  // turn each of them off in turn.
  flags.threeDTilesUsable = true;
  SceneViewPlan plan = sceneViewPlan(flags);
  EXPECT_TRUE(plan.skyMaskedByTiles);
  EXPECT_EQ(plan.painter.modelInstances, ModelInstanceSource::none);
  EXPECT_FALSE(plan.painter.models);
  // The overlay switch brings the scene's models back at reduced opacity, and from sceneOnly
  // rather than sceneWithExtras, while the terrain stays out.
  flags.threeDTilesModelOverlayOn = true;
  plan = sceneViewPlan(flags);
  EXPECT_EQ(plan.sceneOpacity, 0.6);
  EXPECT_EQ(plan.painter.modelInstances, ModelInstanceSource::sceneOnly);
  EXPECT_TRUE(plan.painter.models);
  EXPECT_FALSE(plan.painter.terrain);
  flags.threeDTilesSkyMaskOn = false;
  EXPECT_FALSE(sceneViewPlan(flags).skyMaskedByTiles);
  // The mask switch is restored first, so that only the unusable tiles can explain the missing
  // mask.
  flags.threeDTilesSkyMaskOn = true;
  flags.threeDTilesUsable = false;
  EXPECT_FALSE(sceneViewPlan(flags).skyMaskedByTiles);
}

TEST(SceneLayerRulesTest, DepthOfFieldBlurAndPeakLabelsNeedTheNormalView) {
  SceneLayerFlags flags = loadedSynthetic();
  flags.dofModeOn = flags.hasFocusTarget = true;
  flags.showPeaks = true;
  // Both features must be on before any change is made; otherwise the cases below could pass
  // without their change having any effect.
  EXPECT_TRUE(sceneViewPlan(flags).painter.dofBlur);
  EXPECT_TRUE(sceneViewPlan(flags).painter.peakLabels);
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(SceneLayerFlags&);
    // Only the peak labels need an expected value, because the blur is off in each of these cases.
    // The labels survive a fisheye lens, the tiles overlay and the ghost, but not a sky-only page
    // or a sphere render.
    bool peakLabels;
  };
  const Case cases[] = {
      {"sky only", [](auto& f) { f.skyOnly = true; }, false},
      {"sphere render", [](auto& f) { f.sphereRenderRunning = true; }, false},
      {"tiles overlay", [](auto& f) { f.threeDTilesModelOverlayOn = true; }, true},
      {"fisheye", [](auto& f) { f.rectilinear = false; }, true},
      {"no focus target", [](auto& f) { f.hasFocusTarget = false; }, true},
      {"ghost",
       [](auto& f) {
         f.background = picture;
         f.pictureCalibrating = f.calibrationGhostOn = true;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes its own copy, so the changes do not add up.
    SceneLayerFlags changed = flags;
    c.change(changed);
    EXPECT_FALSE(sceneViewPlan(changed).painter.dofBlur);
    EXPECT_EQ(sceneViewPlan(changed).painter.peakLabels, c.peakLabels);
  }
}

TEST(SceneLayerRulesTest, MoreThanThreeItemsPaintLargestSortNumberFirst) {
  struct Buffer {
    std::string name;
    int sort;
  };
  // Three items keep the order they were given, even though their sort numbers 1, 3, 2 are not in
  // order.
  const std::vector<Buffer> three{{"a", 1}, {"b", 3}, {"c", 2}};
  std::vector<std::string> names;
  for (const Buffer& b : paintOrder(three, &Buffer::sort)) names.push_back(b.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  names.clear();
  // The fourth item turns sorting on. The sort numbers 1, 3, 2, 3 give b, d, c, a: b and d tie at
  // 3 and must keep their input order, so the sort has to be stable.
  const std::vector<Buffer> four{{"a", 1}, {"b", 3}, {"c", 2}, {"d", 3}};
  for (const Buffer& b : paintOrder(four, &Buffer::sort)) names.push_back(b.name);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "c", "a"}));
}

TEST(SceneLayerRulesTest, TheTopBarClearsAFrameThatDoesNotFillTheView) {
  const double w = 1000;
  const double h = 600;
  // This frame leaves 100 px free on each side, yet with false as the first argument no rectangle
  // is returned.
  EXPECT_EQ(frameRectBelowTopBar(false, {100, 100, 800, 400}, w, h), std::nullopt);
  // Within 2 px of all four edges counts as filling the view.
  EXPECT_EQ(frameRectBelowTopBar(true, {2, 2, w - 4, h - 4}, w, h), std::nullopt);
  EXPECT_EQ(frameRectBelowTopBar(true, {0, 0, w, h}, w, h), std::nullopt);
  // Only the left edge breaks the 2 px tolerance: the right edge lies at 2.5 + 995.5 = 998,
  // exactly 2 px from 1000. One side is enough for the frame to count as not filling the view.
  const common::PlaneRect justInside{2.5, 2, w - 4.5, h - 4};
  EXPECT_EQ(frameRectBelowTopBar(true, justInside, w, h), justInside);
  // The bottom edge lies at 597.5, which is 2.5 px short of 600, while the other three edges touch
  // the view.
  const common::PlaneRect shortOfBottom{0, 0, w, h - 2.5};
  EXPECT_EQ(frameRectBelowTopBar(true, shortOfBottom, w, h), shortOfBottom);

  // 56 is both the offset without a frame and the least offset with one, which is why the 44
  // worked out below is raised to it.
  EXPECT_EQ(topBarOffset(std::nullopt, 24), 56);
  EXPECT_EQ(topBarOffset(common::PlaneRect{0, 60, w, 400}, 24), 56);   // 60 - 24 + 8 = 44
  EXPECT_EQ(topBarOffset(common::PlaneRect{0, 120, w, 400}, 24), 104);  // 120 - 24 + 8
  EXPECT_EQ(topBarOffset(common::PlaneRect{0, 120, w, 400}, 0), 128);
}

}  // namespace
}  // namespace orvane::viewfinder
