/*
 * Pins down how exposure settings behave when they are set, stored and restored. A number setter
 * turns its input into an allowed value by snapping to a rung, clamping or falling back to a
 * default, publishes it in memory, then writes it under its key. restoreExposureSettings goes the
 * other way: it takes the stored values that pass their checks and snaps what is in memory. The
 * settings object and the preferences are shared by the tests, and the store is read once until
 * resetForTesting, so a case must store its keys before it restores.
 */
#include "common/settings/exposure_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/preferences.h"

namespace orvane::common {
namespace {

using platform::Preferences;
using P = TimelapseExposurePriority;
using S = ExposureSubject;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The settings are one shared object, so the fixture resets them on both sides of a test: before,
// so that defaults hold whatever ran earlier, and after, so that nothing leaks into another suite
// in the same process. The reset also lets restoreExposureSettings read the store again.
class ExposureSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { exposureSettings().resetForTesting(); }
  void TearDown() override { exposureSettings().resetForTesting(); }
  static Preferences& prefs() { return Preferences::instance(); }
  ExposureSettings& s = exposureSettings();
};

// Several of these defaults are also what the setters fall back to on unusable input: a NaN
// shutter becomes 0.008, an infinite aperture 8.0 and a NaN widest aperture 2.8. Changing a
// default therefore changes expectations in the setter and restore tests too. A per-shot size of
// nullopt means that the size is automatic.
TEST_F(ExposureSettingsTest, DefaultsAreTheKeyTables) {
  EXPECT_EQ(s.iso.value(), 100);
  EXPECT_EQ(s.shutter.value(), 0.008);
  EXPECT_EQ(s.aperture.value(), 8.0);
  EXPECT_FALSE(s.exposureConfigCollapsed.value());
  EXPECT_EQ(s.selectedSubjects.value(), ExposureSubjectSet{S::background});
  EXPECT_EQ(s.exposurePriorities.value(), ExposurePrioritySet{P::skyAndClouds});
  EXPECT_EQ(s.bracketShots.value(), 5);
  EXPECT_EQ(s.bracketMode.value(), 0);
  EXPECT_EQ(s.solarFilterId.value(), "baader_photo");
  EXPECT_FALSE(s.trackerInUse.value());
  EXPECT_EQ(s.trackerLongest.value(), 30.0);
  EXPECT_EQ(s.genericInterval.value(), 5.0);
  EXPECT_EQ(s.partialInterval.value(), 5.0);
  EXPECT_EQ(s.totalityInterval.value(), 2.0);
  EXPECT_EQ(s.captureFormat.value(), CaptureFormat::craw);
  EXPECT_EQ(s.perShotMb.value(), std::nullopt);
  EXPECT_EQ(s.rampingPriority.value(), 1);
  EXPECT_EQ(s.lowestIso.value(), 100);
  EXPECT_EQ(s.maxUsableIso.value(), 6400);
  EXPECT_EQ(s.highestIso.value(), 25600);
  EXPECT_EQ(s.widestAperture.value(), 2.8);
  EXPECT_EQ(s.narrowestAperture.value(), 22.0);
  EXPECT_EQ(s.shortestShutter.value(), 0.000125);
  EXPECT_EQ(s.longestShutter.value(), 30.0);
}

// Each number setter: what a value becomes, in memory and under its key.
TEST_F(ExposureSettingsTest, NumberSettersAdjustSetAndStore) {
  struct Case {
    const char* key;
    std::function<void(double)> set;
    std::function<double()> value;
    double given;
    double expected;
  };
  auto& v = s;
  // Cases run in order without a reset, so the second case of a setter starts from the result of
  // the first. That shows unusable input goes to the default and does not keep the old value:
  // shutter is 0.8 when NaN arrives and ends at 0.008. Apertures snap by plain distance with a tie
  // going to the lower rung: 5.3 is midway between 5.0 and 5.6 and gives 5.0, 5.31 gives 5.6. A
  // shutter tie differs: 14 lies between the rungs 13 and 15 and gives 15. A finite aperture below
  // the ladder, such as -3, takes the lowest rung, 1.0.
  const std::vector<Case> cases = {
      {"exp.shutter", setExposureShutter, [&] { return v.shutter.value(); }, 0.7, 0.8},
      {"exp.shutter", setExposureShutter, [&] { return v.shutter.value(); }, kNaN, 0.008},
      {"exp.shutter", setExposureShutter, [&] { return v.shutter.value(); }, 45, 30},
      {"exp.aperture", setExposureApertureSnapped, [&] { return v.aperture.value(); }, 5.3, 5.0},
      {"exp.aperture", setExposureApertureSnapped, [&] { return v.aperture.value(); }, 5.31, 5.6},
      {"exp.aperture", setExposureApertureSnapped, [&] { return v.aperture.value(); }, kInf, 8.0},
      {"exp.aperture", setExposureApertureSnapped, [&] { return v.aperture.value(); }, -3, 1.0},
      {"exp.tracker_longest", setTrackerLongest, [&] { return v.trackerLongest.value(); }, 7, 8},
      {"exp.tracker_longest", setTrackerLongest, [&] { return v.trackerLongest.value(); }, 0, 30},
      {"exp.generic_interval", setGenericInterval, [&] { return v.genericInterval.value(); }, 0.25, 0.25},
      {"exp.generic_interval", setGenericInterval, [&] { return v.genericInterval.value(); }, -1, 5},
      {"exp.partial_interval", setPartialInterval, [&] { return v.partialInterval.value(); }, 7.5, 7.5},
      {"exp.partial_interval", setPartialInterval, [&] { return v.partialInterval.value(); }, kNaN, 5},
      {"exp.totality_interval", setTotalityInterval, [&] { return v.totalityInterval.value(); }, 0.3, 0.3},
      {"exp.totality_interval", setTotalityInterval, [&] { return v.totalityInterval.value(); }, 0, 0.5},
      {"exp.aperture_widest", setWidestAperture, [&] { return v.widestAperture.value(); }, 1.9, 1.8},
      {"exp.aperture_widest", setWidestAperture, [&] { return v.widestAperture.value(); }, kNaN, 2.8},
      {"exp.aperture_narrowest", setNarrowestAperture, [&] { return v.narrowestAperture.value(); }, 30, 29},
      {"exp.aperture_narrowest", setNarrowestAperture, [&] { return v.narrowestAperture.value(); }, kNaN, 22},
      {"exp.shutter_shortest", setShortestShutter, [&] { return v.shortestShutter.value(); }, 0.00026, 1.0 / 4000},
      {"exp.shutter_shortest", setShortestShutter, [&] { return v.shortestShutter.value(); }, 0, 1.0 / 8000},
      {"exp.shutter_longest", setLongestShutter, [&] { return v.longestShutter.value(); }, 14, 15},
      {"exp.shutter_longest", setLongestShutter, [&] { return v.longestShutter.value(); }, -2, 30},
  };
  for (const Case& c : cases) {
    c.set(c.given);
    EXPECT_EQ(c.value(), c.expected) << c.key << " " << c.given;
    // The comparison is exact, so the store must hold the adjusted value, not the given one, and a
    // rung such as 1.0 / 4000 must be that very double.
    EXPECT_EQ(prefs().getDouble(c.key), c.expected) << c.key << " " << c.given;
  }
}

TEST_F(ExposureSettingsTest, IntegerSettersSnapClampAndStore) {
  struct Case {
    const char* key;
    std::function<void(std::int64_t)> set;
    std::function<std::int64_t()> value;
    std::int64_t given;
    std::int64_t expected;
  };
  auto& v = s;
  // ISO snaps by distance with ties going down: 38400 is midway between 25600 and 51200 and gives
  // 25600, while 40000 gives 51200. Values beyond the ladder take its end, 50 or 102400. Bracket
  // shots follow the same rule, so 4 gives 3 and 9 gives 7. Ramping priority is clamped to 0 to 5,
  // but a bracket mode of 2 becomes 0 and is not clamped to 1. The lambdas narrow the shared
  // 64-bit input to the type each setter takes.
  const std::vector<Case> cases = {
      {"exp.iso", setIsoSetting, [&] { return v.iso.value(); }, 38400, 25600},
      {"exp.iso", setIsoSetting, [&] { return v.iso.value(); }, 40000, 51200},
      {"exp.iso_floor", setLowestIso, [&] { return v.lowestIso.value(); }, 0, 50},
      {"exp.iso_max_usable", setMaxUsableIso, [&] { return v.maxUsableIso.value(); }, 7000, 6400},
      {"exp.iso_ceiling", setHighestIso, [&] { return v.highestIso.value(); }, 1'000'000, 102400},
      {"exp.bracket_shots", [](std::int64_t n) { setBracketShots(static_cast<int>(n)); },
       [&] { return v.bracketShots.value(); }, 4, 3},
      {"exp.bracket_shots", [](std::int64_t n) { setBracketShots(static_cast<int>(n)); },
       [&] { return v.bracketShots.value(); }, 9, 7},
      {"exp.bracket_mode", [](std::int64_t n) { setBracketMode(static_cast<int>(n)); },
       [&] { return v.bracketMode.value(); }, 2, 0},
      {"exp.bracket_mode", [](std::int64_t n) { setBracketMode(static_cast<int>(n)); },
       [&] { return v.bracketMode.value(); }, 1, 1},
      {"exp.ramping_priority", [](std::int64_t n) { setRampingPriority(static_cast<int>(n)); },
       [&] { return v.rampingPriority.value(); }, 9, 5},
      {"exp.ramping_priority", [](std::int64_t n) { setRampingPriority(static_cast<int>(n)); },
       [&] { return v.rampingPriority.value(); }, -1, 0},
      {"exp.capture_format", [](std::int64_t n) { setCaptureFormat(static_cast<CaptureFormat>(n)); },
       [&] { return static_cast<std::int64_t>(v.captureFormat.value()); }, 3, 3},
  };
  // As above, nothing is reset between cases; bracket mode 1 comes after the case that ends at 0,
  // so its result has to come from the setter.
  for (const Case& c : cases) {
    c.set(c.given);
    EXPECT_EQ(c.value(), c.expected) << c.key << " " << c.given;
    EXPECT_EQ(prefs().getInt(c.key), c.expected) << c.key << " " << c.given;
  }
}

TEST_F(ExposureSettingsTest, FlagAndTextSettersStoreAsGiven) {
  setConfigCollapsed(true);
  setBracketsOn(true);
  setReferenceSingle(true);
  setUseCameraBracket(true);
  setTracker(true);
  setSolarFilterId("nd10");
  // These flags are joined in one expectation, so a failure here does not say which flag is wrong;
  // the loop over the keys below names the one it fails on.
  EXPECT_TRUE(s.exposureConfigCollapsed.value() && s.bracketsOn.value() && s.referenceSingle.value() &&
              s.useCameraBracket.value() && s.trackerInUse.value());
  for (const char* key : {"exp.config_collapsed", "exp.brackets_on", "exp.reference_single", "exp.use_camera_bracket",
                          "exp.tracker"}) {
    EXPECT_EQ(prefs().getBool(key), true) << key;
  }
  EXPECT_EQ(s.solarFilterId.value(), "nd10");
  EXPECT_EQ(prefs().getString("exp.solar_filter_id"), "nd10");
}

TEST_F(ExposureSettingsTest, PerShotSizeIsRemovedWhenNotPositive) {
  setPerShotMb(24.5);
  EXPECT_EQ(s.perShotMb.value(), 24.5);
  EXPECT_EQ(prefs().getDouble("exp.per_shot_mb"), 24.5);
  // Zero, NaN and no value at all mean the same thing: the size becomes automatic and its key is
  // removed, not written as zero. Setting 24.5 first in each pass makes sure there is a key to
  // remove.
  for (const std::optional<double> none : {std::optional<double>(0), std::optional<double>(kNaN), std::optional<double>()}) {
    setPerShotMb(24.5);
    setPerShotMb(none);
    EXPECT_EQ(s.perShotMb.value(), std::nullopt);
    EXPECT_FALSE(prefs().containsKey("exp.per_shot_mb"));
  }
}

TEST_F(ExposureSettingsTest, PrioritiesExcludeSilhouetteAndSetTheSubjects) {
  // Foreground detail and silhouette exclude each other, and silhouette is the one dropped when
  // both are given. The subjects are then derived from the priorities that remain: moon gives
  // moon, foreground detail adds no subject of its own, and background is included. Both sets are
  // written, each under its own key, so one call changes two settings and two stored lists.
  setExposurePriorities({P::foregroundDetail, P::silhouette, P::moon});
  EXPECT_EQ(s.exposurePriorities.value(), (ExposurePrioritySet{P::foregroundDetail, P::moon}));
  EXPECT_EQ(s.selectedSubjects.value(), (ExposureSubjectSet{S::background, S::moon}));
  EXPECT_EQ(prefs().getStringList("exp.exposure_priorities"), (std::vector<std::string>{"foregroundDetail", "moon"}));
  EXPECT_EQ(prefs().getStringList("exp.selected_subjects"), (std::vector<std::string>{"background", "moon"}));

  // Without foreground detail, silhouette stays; stars give the Milky Way.
  setExposurePriorities({P::starsAndMilkyWay, P::sun, P::silhouette});
  EXPECT_EQ(s.exposurePriorities.value(), (ExposurePrioritySet{P::starsAndMilkyWay, P::sun, P::silhouette}));
  EXPECT_EQ(s.selectedSubjects.value(), (ExposureSubjectSet{S::background, S::sun, S::milkyWay}));

  // An empty set is not allowed to stand: priorities fall back to sky and clouds, which leaves
  // background as the only subject. Setting the subjects directly to an empty set ends at
  // background in the same way.
  setExposurePriorities({});
  EXPECT_EQ(s.exposurePriorities.value(), ExposurePrioritySet{P::skyAndClouds});
  EXPECT_EQ(s.selectedSubjects.value(), ExposureSubjectSet{S::background});

  setSelectedSubjects({});
  EXPECT_EQ(s.selectedSubjects.value(), ExposureSubjectSet{S::background});
}

TEST_F(ExposureSettingsTest, ValuesNotifyOnlyWhenTheyChange) {
  int changes = 0;
  // The listener hears the snapped value, so what counts as a change is decided after snapping:
  // 0.008 is already the default, 0.7 moves to the 0.8 rung, and 0.75 lands on 0.8 again.
  const platform::ListenerHandle handle = s.shutter.addListener([&] { ++changes; });
  setExposureShutter(0.008);
  EXPECT_EQ(changes, 0);
  setExposureShutter(0.7);
  setExposureShutter(0.75);  // the same rung
  EXPECT_EQ(changes, 1);
}

// Listeners run before the key is written, and an equal value still rewrites it.
TEST_F(ExposureSettingsTest, SettersPublishBeforeTheyStore) {
  // Reading the store from inside the listener shows the order of the two steps. This needs the
  // key to be absent beforehand, since an older stored value would be read instead of nullopt.
  std::optional<double> storedWhenHeard;
  const platform::ListenerHandle handle =
      s.longestShutter.addListener([&] { storedWhenHeard = prefs().getDouble("exp.shutter_longest"); });
  setLongestShutter(13);
  EXPECT_EQ(storedWhenHeard, std::nullopt);
  EXPECT_EQ(prefs().getDouble("exp.shutter_longest"), 13);

  // The marker text makes the later nullopt meaningful: it can only appear if the listener ran and
  // found no list under the key.
  std::optional<std::vector<std::string>> subjectsWhenHeard{{"unset"}};
  const platform::ListenerHandle subjects =
      s.selectedSubjects.addListener([&] { subjectsWhenHeard = prefs().getStringList("exp.selected_subjects"); });
  setSelectedSubjects({S::moon});
  EXPECT_EQ(subjectsWhenHeard, std::nullopt);

  int changes = 0;
  const platform::ListenerHandle ceiling = s.highestIso.addListener([&] { ++changes; });
  // 25600 is already the value in memory, so the setter has nothing to announce. With the key
  // removed first, its return proves that the write does not depend on a change.
  prefs().remove("exp.iso_ceiling");
  setHighestIso(25600);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(prefs().getInt("exp.iso_ceiling"), 25600);
}

// The acceptance rules of every key, each on both sides where a key has a limit.
TEST_F(ExposureSettingsTest, RestoreTakesStoredValuesThatPassTheirChecks) {
  // Stored values pass through the same ladders as the setters: aperture 7.5 is 0.4 from 7.1 and
  // 0.5 from 8.0, so it becomes 7.1. The whole store is filled before the one restore call,
  // because a second call would not read it.
  prefs().setDouble("exp.aperture", 7.5);
  prefs().setDouble("exp.shutter", 0.0085);
  // Rounded or cut to an integer, 99.6 ends at 100 once it is snapped.
  prefs().setDouble("exp.iso", 99.6);  // a double read as an integer
  prefs().setBool("exp.brackets_on", true);
  // Midway between 1 and 3, so the lower count wins, as with 4 in the setter test.
  prefs().setInt("exp.bracket_shots", 2);
  prefs().setInt("exp.bracket_mode", 1);
  prefs().setBool("exp.reference_single", true);
  prefs().setBool("exp.use_camera_bracket", true);
  prefs().setString("exp.solar_filter_id", "solar");
  prefs().setBool("exp.config_collapsed", true);
  // A tie again: 9.5 lies between 9.0 and 10 and goes down to 9.0, while 40 in the next line is
  // past the ladder and takes 32.
  prefs().setDouble("exp.aperture_widest", 9.5);
  prefs().setDouble("exp.aperture_narrowest", 40);
  // 38400 and 38401 stand on either side of the switch from 25600 to 51200; the exact midpoint
  // goes down. In the same way 90, midway between 80 and 100, gives 80.
  prefs().setInt("exp.iso_floor", 38400);
  prefs().setInt("exp.iso_max_usable", 38401);
  prefs().setInt("exp.iso_ceiling", 90);
  prefs().setDouble("exp.shutter_longest", 0.7);
  prefs().setDouble("exp.shutter_shortest", 0.0001);
  prefs().setInt("exp.ramping_priority", 5);
  prefs().setBool("exp.tracker", true);
  prefs().setDouble("exp.tracker_longest", 45);
  // The same stored 0.5 is kept for the partial interval but restored as 1.0 for the totality
  // interval, so the two keys do not share a lower limit.
  prefs().setDouble("exp.partial_interval", 0.5);
  prefs().setDouble("exp.totality_interval", 0.5);
  prefs().setDouble("exp.generic_interval", 2.5);
  prefs().setInt("exp.capture_format", 2);
  prefs().setDouble("exp.per_shot_mb", 30);
  restoreExposureSettings();
  EXPECT_EQ(s.aperture.value(), 7.1);
  EXPECT_EQ(s.shutter.value(), 1.0 / 125);
  EXPECT_EQ(s.iso.value(), 100);
  EXPECT_TRUE(s.bracketsOn.value());
  EXPECT_EQ(s.bracketShots.value(), 1);
  EXPECT_EQ(s.bracketMode.value(), 1);
  EXPECT_TRUE(s.referenceSingle.value());
  EXPECT_TRUE(s.useCameraBracket.value());
  EXPECT_EQ(s.solarFilterId.value(), "solar");
  EXPECT_TRUE(s.exposureConfigCollapsed.value());
  EXPECT_EQ(s.widestAperture.value(), 9.0);
  EXPECT_EQ(s.narrowestAperture.value(), 32);
  EXPECT_EQ(s.lowestIso.value(), 25600);
  EXPECT_EQ(s.maxUsableIso.value(), 51200);
  EXPECT_EQ(s.highestIso.value(), 80);
  EXPECT_EQ(s.longestShutter.value(), 0.8);
  EXPECT_EQ(s.shortestShutter.value(), 1.0 / 10000);
  EXPECT_EQ(s.rampingPriority.value(), 5);
  EXPECT_TRUE(s.trackerInUse.value());
  EXPECT_EQ(s.trackerLongest.value(), 30);
  EXPECT_EQ(s.partialInterval.value(), 0.5);
  EXPECT_EQ(s.totalityInterval.value(), 1.0);
  EXPECT_EQ(s.genericInterval.value(), 2.5);
  EXPECT_EQ(s.captureFormat.value(), CaptureFormat::jpeg);
  EXPECT_EQ(s.perShotMb.value(), 30);
}

TEST_F(ExposureSettingsTest, RestoreIgnoresValuesThatFailTheirChecks) {
  // A value that fails its check is skipped, where a setter would have adjusted it: ramping
  // priority 6 leaves the default 1 here, while setRampingPriority turns 9 into 5. A value stored
  // as another kind, such as the text "800" for ISO, is skipped and not parsed.
  prefs().setDouble("exp.shutter", 0);
  prefs().setString("exp.iso", "800");  // another kind
  prefs().setInt("exp.bracket_mode", 2);
  prefs().setString("exp.solar_filter_id", "");
  prefs().setDouble("exp.shutter_longest", -1);
  prefs().setInt("exp.ramping_priority", 6);
  prefs().setDouble("exp.tracker_longest", 0);
  prefs().setDouble("exp.partial_interval", 0);
  prefs().setDouble("exp.totality_interval", 0);
  prefs().setDouble("exp.generic_interval", -5);
  prefs().setInt("exp.capture_format", 4);
  prefs().setDouble("exp.per_shot_mb", 0);
  // Per-shot size is the exception to keeping what is in memory: a stored 0 clears it. Starting
  // from 12.0 makes that visible, since the default is nullopt as well.
  s.perShotMb.setValue(12.0);
  restoreExposureSettings();
  EXPECT_EQ(s.shutter.value(), 0.008);
  EXPECT_EQ(s.iso.value(), 100);
  EXPECT_EQ(s.bracketMode.value(), 0);
  EXPECT_EQ(s.solarFilterId.value(), "baader_photo");
  EXPECT_EQ(s.longestShutter.value(), 30);
  EXPECT_EQ(s.rampingPriority.value(), 1);
  EXPECT_EQ(s.trackerLongest.value(), 30);
  EXPECT_EQ(s.partialInterval.value(), 5);
  EXPECT_EQ(s.totalityInterval.value(), 2.0);
  EXPECT_EQ(s.genericInterval.value(), 5);
  EXPECT_EQ(s.captureFormat.value(), CaptureFormat::craw);
  EXPECT_EQ(s.perShotMb.value(), std::nullopt);
  EXPECT_EQ(s.rampingPriority.value(), 1);
}

TEST_F(ExposureSettingsTest, RestoreWithoutAStoredSizeMakesItAutomatic) {
  // With no key in the store the size in memory is cleared too, so the store alone decides whether
  // a size is fixed or automatic after a restore.
  s.perShotMb.setValue(12.0);
  restoreExposureSettings();
  EXPECT_EQ(s.perShotMb.value(), std::nullopt);
}

TEST_F(ExposureSettingsTest, RestoreReadsTheSetsAndDerivesPrioritiesFromOlderStores) {
  struct Case {
    std::optional<std::vector<std::string>> subjects;
    std::optional<std::vector<std::string>> priorities;
    ExposureSubjectSet expectedSubjects;
    ExposurePrioritySet expectedPriorities;
  };
  // Names are matched exactly: "comet" and "Sun" are dropped, and a repeated "sun" counts once.
  // Priorities are derived from the subjects only when their key is absent. In the third case the
  // key holds just an unknown name, so the result is sky and clouds and not moon. Nothing is
  // derived the other way: in the fourth case moon is a priority, yet the subjects stay at
  // background.
  const std::vector<Case> cases = {
      {std::vector<std::string>{"sun", "milkyWay", "comet", "sun"}, std::nullopt, {S::sun, S::milkyWay},
       {P::sun, P::starsAndMilkyWay}},
      {std::vector<std::string>{}, std::nullopt, {S::background}, {P::skyAndClouds}},
      {std::vector<std::string>{"moon"}, std::vector<std::string>{"unknown"}, {S::moon}, {P::skyAndClouds}},
      {std::nullopt, std::vector<std::string>{"cityLights", "Sun", "moon"}, {S::background},
       {P::cityLights, P::moon}},
      {std::nullopt, std::nullopt, {S::background}, {P::skyAndClouds}},
  };
  for (const Case& c : cases) {
    // The reset allows another read of the store, and clearing the store keeps the lists of the
    // previous case from standing in for a key this case leaves absent.
    exposureSettings().resetForTesting();
    prefs().clear();
    if (c.subjects) prefs().setStringList("exp.selected_subjects", *c.subjects);
    if (c.priorities) prefs().setStringList("exp.exposure_priorities", *c.priorities);
    restoreExposureSettings();
    EXPECT_EQ(s.selectedSubjects.value(), c.expectedSubjects);
    EXPECT_EQ(s.exposurePriorities.value(), c.expectedPriorities);
  }
}

TEST_F(ExposureSettingsTest, StoreIsReadOnceAndEveryCallSnaps) {
  prefs().setInt("exp.iso", 400);
  restoreExposureSettings();
  EXPECT_EQ(s.iso.value(), 400);
  // Changing the stored ISO after the first restore exposes a second read: it would turn 400 into
  // 800.
  prefs().setInt("exp.iso", 800);
  // setValue bypasses the setters and their snapping, so these values sit between rungs until the
  // next restore call. That call snaps them even though it skips the store: 30000 is 4400 from
  // 25600 and 21200 from 51200, so it becomes 25600.
  s.aperture.setValue(7.5);
  s.shutter.setValue(0.7);
  s.highestIso.setValue(30000);
  s.widestAperture.setValue(1.25);
  restoreExposureSettings();
  EXPECT_EQ(s.iso.value(), 400);  // not read again
  EXPECT_EQ(s.aperture.value(), 7.1);
  EXPECT_EQ(s.shutter.value(), 0.8);
  EXPECT_EQ(s.highestIso.value(), 25600);
  EXPECT_EQ(s.widestAperture.value(), 1.2);
  // Snapping never writes the store.
  EXPECT_FALSE(prefs().containsKey("exp.aperture"));
}

}  // namespace
}  // namespace orvane::common
