/*
 * Exercises the state behind the alignment finder: its target and readiness, the setters with
 * their stored preferences, the published hits and the restore at start. State, overlay, pins and
 * preferences belong to the process, so the fixture resets the state and places the scene pin
 * around a test. A setter changes the state at once and leaves the preference write to the
 * microtask queue, which is why tests drain the queue before they read a stored value. Published
 * hits belong to an anchor point and are dropped when the scene pin leaves it.
 */
#include "planning/alignment/alignment_state.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/geo/geodesy.h"
#include "map/overlays/alignment_marks/alignment_marks.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

constexpr common::GeoPoint kPin{46.5, 8.0};
// The word passed in to stand for a scene pin that has no label of its own.
const std::string kScenePin = "Scene Pin";

// Starts a test with default state and an unlabelled scene pin at kPin. Tests that need a target
// rely on that pin and take it away to check the case without one.
class AlignmentStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAlignmentStateForTesting();
    map::scenePinLocation().setValue(kPin);
    map::sceneLabel().setValue(std::nullopt);
  }
  void TearDown() override {
    map::scenePinLocation().setValue(std::nullopt);
    resetAlignmentStateForTesting();
  }
  // A hit on the pin's meridian with its other fields left at their defaults; the tests here count
  // hits and do not look inside them.
  static AlignmentHit hitAt(double latitude) {
    AlignmentHit hit;
    hit.spot = {latitude, 8.0};
    return hit;
  }
};

TEST_F(AlignmentStateTest, DefaultsMatchAFreshFinder) {
  // A new value and not the shared state, so nothing another test did can show up in these
  // defaults.
  const AlignmentState state = createAlignmentState();
  EXPECT_EQ(state.mode, AlignMode::byDate);
  EXPECT_EQ(state.position, 0.0);
  EXPECT_EQ(state.maxElevation, 6.0);
  EXPECT_EQ(state.trackMaxElevation, 90.0);
  EXPECT_EQ(state.azWindowDeg, 0.5);
  EXPECT_EQ(state.elWindowDeg, 1.0);
  EXPECT_EQ(state.generation, 0);
  EXPECT_FALSE(state.preferencesLoaded);
  EXPECT_TRUE(state.confirmedElevationAreas.empty());
}

TEST_F(AlignmentStateTest, TargetCountsAsScenePinWithinOneMetre) {
  // The target is placed 0.9 m from the pin and then 1.1 m, one on each side of the 1 m limit, so
  // the limit is tested without relying on exact rounding.
  setAlignmentTarget(std::nullopt, "Tower", common::destinationPoint(kPin, 0.9, 45));
  EXPECT_TRUE(targetIsScenePin());
  EXPECT_EQ(alignmentTargetLabel(kScenePin), "Tower");
  setAlignmentTarget(std::nullopt, "Tower", common::destinationPoint(kPin, 1.1, 45));
  EXPECT_FALSE(targetIsScenePin());
  // Not at the pin: the pin's own label (none: the scene-pin word) stands in.
  EXPECT_EQ(alignmentTargetLabel(kScenePin), kScenePin);
  // The pin's label is trimmed, so "  Castle " is shown as "Castle".
  map::sceneLabel().setValue("  Castle ");
  EXPECT_EQ(alignmentTargetLabel(kScenePin), "Castle");
  map::scenePinLocation().setValue(std::nullopt);
  EXPECT_EQ(alignmentTargetLabel(kScenePin), std::nullopt);
}

// Goes through three of the levels: 0 without a scene pin, 1 with a pin but no sky object for a
// sky event, and 3 once the object is there.
TEST_F(AlignmentStateTest, ReadinessFollowsTargetModeAndBody) {
  AlignmentState& state = alignmentState();
  state.event = AlignEvent::skyRise;
  EXPECT_EQ(alignmentReadiness(kScenePin), 1);  // no sky object yet
  state.mode = AlignMode::byCamera;
  state.skyObject = SkyObjectEntry{AlignmentSkyObjectKind::star, "Vega", 18.6, 38.8, 0.0};
  // The dates body was not set here; it follows from the chosen object, a star.
  EXPECT_EQ(effectiveDatesBody(), AlignDatesBody::stars);
  EXPECT_EQ(alignmentReadiness(kScenePin), 3);
  // The mode and the sky object are still set, so 0 shows that the missing target outweighs them.
  map::scenePinLocation().setValue(std::nullopt);
  EXPECT_EQ(alignmentReadiness(kScenePin), 0);
}

// The two limits are stored side by side, and the event decides which one counts: 45 for the
// track, 6 for sunset. Switching events loses neither.
TEST_F(AlignmentStateTest, EffectiveMaxElevationIsTheTracksForTheTrackEvent) {
  AlignmentState& state = alignmentState();
  state.maxElevation = 6;
  state.trackMaxElevation = 45;
  state.event = AlignEvent::track;
  EXPECT_EQ(effectiveMaxElevation(), 45);
  state.event = AlignEvent::sunset;
  EXPECT_EQ(effectiveMaxElevation(), 6);
}

TEST_F(AlignmentStateTest, SettersClearResultsRebuildAndWriteTheirPreference) {
  int rebuilds = 0;
  setCurrentAlignmentTabRebuild([&] { ++rebuilds; });
  // Pairs a setter with the key it has to write. The keys are spelled out because values stored
  // under them must still be found on the next start.
  const struct {
    std::function<void()> change;
    const char* key;
  } cases[] = {
      {[] { setAlignmentEvent(AlignEvent::moonset); }, "PREF_ALIGNMENT_BODY"},
      {[] { setAlignmentDatesBody(AlignDatesBody::comets); }, "PREF_ALIGNMENT_DATES_BODY"},
      {[] { setAlignmentFraming(AlignFraming::belowThird); }, "PREF_ALIGNMENT_POSITION"},
      {[] { setAlignmentMaxElevation(12); }, "PREF_ALIGNMENT_MAX_ELEVATION"},
      {[] { setAlignmentTrackMaxElevation(30); }, "PREF_ALIGNMENT_TRACK_MAX_ELEVATION"},
      {[] { setAlignmentAzWindow(2); }, "PREF_ALIGNMENT_AZ_WINDOW_DEG"},
      {[] { setAlignmentElWindow(0.25); }, "PREF_ALIGNMENT_EL_WINDOW_DEG"},
      {[] { setAlignmentSkyObject({AlignmentSkyObjectKind::planet, "Mars", 0, 0, std::nullopt}); },
       "PREF_ALIGNMENT_SKY_OBJECT"},
  };
  for (const auto& c : cases) {
    // Gives the setter something to clear in each round; otherwise the checks after the first
    // round would pass on state that was already empty.
    alignmentState().resultCount = 4;
    publishAlignmentHits({hitAt(46.4)}, kPin, "Sun", {}, AlignmentTarget::sun, std::nullopt);
    // Read after publishing, so a rebuild caused by that is not counted towards the setter.
    const int before = rebuilds;
    c.change();
    EXPECT_EQ(alignmentState().resultCount, std::nullopt) << c.key;
    EXPECT_TRUE(alignmentOverlayState().publishedHits.value()->empty()) << c.key;
    EXPECT_EQ(rebuilds, before + 1) << c.key;
    // The clearing and the rebuild were checked before this line because they happen inside the
    // setter. The preference is there only after the queue has run.
    platform::drainMicrotasks();
    EXPECT_TRUE(platform::Preferences::instance().containsKey(c.key)) << c.key;
  }
  // The belowThird framing is held as the number -1.33, while the event below is stored under its
  // name.
  EXPECT_EQ(alignmentState().position, -1.33);
  EXPECT_EQ(platform::Preferences::instance().getString("PREF_ALIGNMENT_BODY"), "moonset");
}

TEST_F(AlignmentStateTest, SurfaceHeightChangeBumpsTheGeneration) {
  // The counter is compared with its earlier value, so the test does not depend on where it
  // starts.
  const auto before = alignmentState().generation;
  setAlignmentSearchSurfaceHeight(12);
  EXPECT_EQ(alignmentState().generation, before + 1);
  platform::drainMicrotasks();
  EXPECT_EQ(platform::Preferences::instance().getDouble("PREF_ALIGN_SEARCH_SURFACE_HEIGHT_M"), 12);
}

TEST_F(AlignmentStateTest, ClearingTheTargetRemovesItsStoredValues) {
  setAlignmentTarget("lm1", "Tower", kPin);
  // Lets the writes land first, so the checks below prove a removal and not a write that had yet
  // to happen.
  platform::drainMicrotasks();
  auto& prefs = platform::Preferences::instance();
  EXPECT_TRUE(prefs.containsKey("PREF_ALIGNMENT_TARGET_LAT"));
  alignmentState().cameraLabel = "Spot";
  clearAlignmentTarget();
  // No drain comes before this, so the keys have to be gone when clearAlignmentTarget() returns.
  EXPECT_FALSE(prefs.containsKey("PREF_ALIGNMENT_TARGET_NAME"));
  EXPECT_FALSE(prefs.containsKey("PREF_ALIGNMENT_TARGET_LAT"));
  EXPECT_FALSE(prefs.containsKey("PREF_ALIGNMENT_TARGET_LNG"));
  EXPECT_EQ(alignmentState().cameraLabel, std::nullopt);
  EXPECT_EQ(alignmentState().targetLandmarkId, std::nullopt);
}

TEST_F(AlignmentStateTest, PublishedHitsFollowTheScenePin) {
  publishAlignmentHits({hitAt(46.4), hitAt(46.3)}, kPin, "Sun", {}, AlignmentTarget::sun, std::nullopt);
  EXPECT_EQ(alignmentOverlayState().publishedHits.value()->size(), 2u);
  EXPECT_EQ(alignmentOverlayState().anchor, kPin);
  map::scenePinLocation().setValue(common::destinationPoint(kPin, 0.5, 0));  // within 1 m: kept
  EXPECT_EQ(alignmentOverlayState().publishedHits.value()->size(), 2u);
  // At 5 m the pin has left the anchor, and the hits and the anchor go together, within setValue()
  // itself.
  map::scenePinLocation().setValue(common::destinationPoint(kPin, 5, 0));
  EXPECT_TRUE(alignmentOverlayState().publishedHits.value()->empty());
  EXPECT_EQ(alignmentOverlayState().anchor, std::nullopt);
}

// The selection is an index into the hit list. Index 1 is valid for the two hits published first
// but not for the new list of one, so it must not outlive the list it was made for.
TEST_F(AlignmentStateTest, ANewHitListOrAClearDropsTheMapsSelection) {
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"a new list", [] { publishAlignmentHits({hitAt(46.2)}, kPin, "Moon", {}, AlignmentTarget::moon, std::nullopt); }},
      {"a clear", [] { clearAlignmentResults(); }},
  };
  for (const auto& c : cases) {
    publishAlignmentHits({hitAt(46.4), hitAt(46.3)}, kPin, "Sun", {}, AlignmentTarget::sun, std::nullopt);
    // Selects through the map's marks and reads the result from the overlay state; the two have to
    // agree both here and after the change.
    map::alignmentMarks().selectAlignmentResult(1);
    ASSERT_EQ(alignmentOverlayState().selectedHit.value(), 1) << c.what;
    c.change();
    EXPECT_EQ(map::alignmentMarks().selectedIndex().value(), std::nullopt) << c.what;
    EXPECT_EQ(alignmentOverlayState().selectedHit.value(), std::nullopt) << c.what;
  }
}

// Stored values are checked on the way in. The position -0.4 becomes -0.33, "sun" is read as
// sunrise, and text that is not JSON leaves the sky object empty without stopping the rest.
TEST_F(AlignmentStateTest, RestoreMapsStoredValuesThroughTheirRules) {
  auto& prefs = platform::Preferences::instance();
  prefs.setDouble("PREF_ALIGNMENT_POSITION", -0.4);
  prefs.setDouble("PREF_ALIGNMENT_MAX_ELEVATION", 0);  // not above 0: default kept
  prefs.setDouble("PREF_ALIGNMENT_AZ_WINDOW_DEG", 0);  // 0 or more: kept
  prefs.setString("PREF_ALIGNMENT_BODY", "sun");
  prefs.setString("PREF_ALIGNMENT_SKY_OBJECT", "{not json");
  prefs.setString("PREF_ALIGNMENT_TARGET_NAME", "Tower");
  // 0.01 degrees of latitude is about 1.1 km, far beyond the 1 m within which a target counts as
  // the scene pin.
  prefs.setDouble("PREF_ALIGNMENT_TARGET_LAT", kPin.latitude + 0.01);
  prefs.setDouble("PREF_ALIGNMENT_TARGET_LNG", kPin.longitude);
  prefs.setString("PREF_ALIGNMENT_TRACK_ID", "t7");
  // Turns the stored id into a track. It answers for whatever id it is given, so finding "t7"
  // below shows that the stored id was passed on.
  loadAlignmentPreferences([](const std::string& id) -> std::optional<user_data::Track> {
    user_data::Track track;
    track.id = id;
    return track;
  });
  const AlignmentState& state = alignmentState();
  EXPECT_EQ(state.position, -0.33);
  EXPECT_EQ(state.maxElevation, 6.0);
  EXPECT_EQ(state.azWindowDeg, 0.0);
  EXPECT_EQ(state.event, AlignEvent::sunrise);
  EXPECT_EQ(state.skyObject, std::nullopt);
  // The stored point is not at the scene pin: dropped, and forgotten.
  EXPECT_EQ(state.targetName, std::nullopt);
  EXPECT_FALSE(prefs.containsKey("PREF_ALIGNMENT_TARGET_NAME"));
  EXPECT_FALSE(prefs.containsKey("PREF_ALIGNMENT_TARGET_LAT"));
  ASSERT_TRUE(state.track);
  EXPECT_EQ(state.track->id, "t7");
  EXPECT_TRUE(state.preferencesLoaded);
}

// The callback runs on the first cancel() alone, so work hung on it is not done twice.
TEST(AlignmentRunToken, CancelsOnce) {
  AlignmentRunToken token;
  int runs = 0;
  token.setOnCancel([&] { ++runs; });
  token.cancel();
  token.cancel();
  EXPECT_TRUE(token.cancelled());
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

// Has no fixture to reset the overlay, so it saves the hits and the selection and puts them back.
// The checks are EXPECTs, which do not return early, so the restoring lines run even after a
// failed one.
TEST(AlignmentResultPositionLabel, CountsTheSelectionFromOne) {
  AlignmentOverlayState& overlay = alignmentOverlayState();
  const auto previousHits = overlay.publishedHits.value();
  const auto previousSelection = overlay.selectedHit.value();
  // Twelve default hits, since the label needs only their number. Index 2 then reads "3 / 12".
  overlay.publishedHits.setValue(std::make_shared<const std::vector<AlignmentHit>>(12));
  overlay.selectedHit.setValue(2);
  EXPECT_EQ(alignmentResultPositionLabel(), "3 / 12");
  // The last valid index is 11, so 12 is the first one outside. The label falls back to the bare
  // count, as it does with no selection.
  overlay.selectedHit.setValue(12);  // outside the list
  EXPECT_EQ(alignmentResultPositionLabel(), "12");
  overlay.selectedHit.setValue(std::nullopt);
  EXPECT_EQ(alignmentResultPositionLabel(), "12");
  overlay.publishedHits.setValue(previousHits);
  overlay.selectedHit.setValue(previousSelection);
}

}  // namespace
}  // namespace orvane::planning
