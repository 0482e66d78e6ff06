/*
 * Checks the rules that turn stored settings into usable values and back into what gets written.
 * The tests call free functions directly, largely over tables of input and expected result, and
 * share no state. Many follow the loading direction, where a missing, unknown, NaN or out-of-range
 * value has to end in a default or at a bound; others write a value and read it back to compare.
 * The rest cover decisions made from several inputs: whether a view change replaces the stored
 * lens, and how a list of pinned ids is renamed and seeded, with flags marking the seedings
 * already done.
 */
#include "viewfinder/page/core/viewfinder_setting_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

using nlohmann::json;

TEST(ViewfinderSettingRulesTest, StoredNamesGiveTheirMembersAndUnknownNamesTheDefaults) {
  // The angle is in radians. 2 * atan(0.36) is about 39.6 degrees, which agrees with the 50 mm
  // over a 36 mm side checked further down, as 36 / (2 * 0.36) = 50.
  EXPECT_NEAR(defaultViewfinderFovY() * 180 / M_PI, 39.6, 0.05);
  for (const auto projection : {ViewfinderProjection::rectilinear, ViewfinderProjection::fisheye,
                                ViewfinderProjection::sphere360}) {
    EXPECT_EQ(projectionFromName(projectionName(projection)), projection);
  }
  EXPECT_EQ(projectionName(ViewfinderProjection::sphere360), "sphere360");
  // Each name reader has its own fallback: rectilinear, small, normal and mode2. A member whose
  // stored name changes would load as that fallback without any error, so the names have to stay
  // as they are.
  EXPECT_EQ(projectionFromName("cylinder"), ViewfinderProjection::rectilinear);
  EXPECT_EQ(sceneDotModeFromName("off"), SceneDotMode::off);
  EXPECT_EQ(sceneDotModeFromName("small"), SceneDotMode::small);
  EXPECT_EQ(sceneDotModeFromName("large"), SceneDotMode::small);
  EXPECT_EQ(aerialFlightGearFromName("cine"), AerialFlightGear::cine);
  EXPECT_EQ(aerialFlightGearFromName("sport"), AerialFlightGear::sport);
  EXPECT_EQ(aerialFlightGearFromName("turbo"), AerialFlightGear::normal);
  EXPECT_EQ(aerialStickModeFromName("mode1"), AerialStickMode::mode1);
  EXPECT_EQ(aerialStickModeFromName("mode3"), AerialStickMode::mode3);
  EXPECT_EQ(aerialStickModeFromName("mode4"), AerialStickMode::mode2);
}

TEST(ViewfinderSettingRulesTest, TheMeteorModeAndTheRotationModeWithItsOlderLockFlag) {
  EXPECT_EQ(meteorSimModeFromName("off"), MeteorSimMode::off);
  // This name does not read back as its own member, although meteorSimModeName writes it. Real
  // time is reached by resolving a stored off with the layer switched on, as the table below
  // shows.
  EXPECT_EQ(meteorSimModeFromName("realTime"), MeteorSimMode::off);
  EXPECT_EQ(meteorSimModeFromName("accelerated"), MeteorSimMode::accelerated);
  EXPECT_EQ(meteorSimModeFromName("anything"), MeteorSimMode::accelerated);

  // The meteor layer decides whether anything falls; the stored mode how fast.
  const struct {
    MeteorSimMode stored;
    bool layerOn;
    MeteorSimMode resolved;
  } resolutions[] = {
      {MeteorSimMode::accelerated, true, MeteorSimMode::accelerated},
      {MeteorSimMode::accelerated, false, MeteorSimMode::off},
      {MeteorSimMode::off, true, MeteorSimMode::realTime},
      {MeteorSimMode::off, false, MeteorSimMode::off},
  };
  for (const auto& r : resolutions) {
    EXPECT_EQ(resolveMeteorSimMode(r.stored, r.layerOn), r.resolved) << meteorSimModeName(r.stored) << r.layerOn;
  }
  EXPECT_EQ(meteorSimModeName(MeteorSimMode::realTime), "realTime");

  // A known mode name wins over the lock flag, so "auto" with the flag set still rotates.
  EXPECT_EQ(viewfinderRotationMode("landscape", true), ViewfinderRotationMode::landscape);
  EXPECT_EQ(viewfinderRotationMode("auto", true), ViewfinderRotationMode::autoRotate);
  EXPECT_EQ(viewfinderRotationMode("portrait", false), ViewfinderRotationMode::portrait);
  // With an unknown name the flag decides: set gives portrait, cleared gives autoRotate. With
  // neither stored the result is autoRotate too.
  EXPECT_EQ(viewfinderRotationMode("sideways", true), ViewfinderRotationMode::portrait);
  EXPECT_EQ(viewfinderRotationMode("sideways", false), ViewfinderRotationMode::autoRotate);
  EXPECT_EQ(viewfinderRotationMode(std::nullopt, std::nullopt), ViewfinderRotationMode::autoRotate);
  EXPECT_EQ(rotationModeName(ViewfinderRotationMode::autoRotate), "auto");
}

TEST(ViewfinderSettingRulesTest, ShutterAndStickExponentsAreClamped) {
  // The range is 0.000125 to 30 with both ends included. The bounds come back unchanged, so exact
  // comparison of doubles works here.
  EXPECT_EQ(clampExposureShutter(0.0001), 0.000125);
  EXPECT_EQ(clampExposureShutter(0.000125), 0.000125);
  EXPECT_EQ(clampExposureShutter(30), 30);
  EXPECT_EQ(clampExposureShutter(31), 30);
  // NaN compares false with both bounds and would slip through a plain clamp, so it needs a case
  // of its own and gives the default 0.008.
  EXPECT_EQ(clampExposureShutter(std::nan("")), 0.008);
  EXPECT_EQ(aerialExpoKey(AerialStickAxis::yaw), "vf_aerialExpo_yaw");
  EXPECT_EQ(aerialExpoKey(AerialStickAxis::horizontal), "vf_aerialExpo_horizontal");
  // A stored exponent is held within 0 to 1. The default depends on the axis, 0.4 for vertical and
  // horizontal but 0.75 for yaw, and NaN is treated like a missing value.
  EXPECT_EQ(aerialExpoFromStored(AerialStickAxis::vertical, 1.4), 1);
  EXPECT_EQ(aerialExpoFromStored(AerialStickAxis::vertical, -0.2), 0);
  EXPECT_EQ(aerialExpoFromStored(AerialStickAxis::vertical, std::nullopt), 0.4);
  EXPECT_EQ(aerialExpoFromStored(AerialStickAxis::horizontal, std::nullopt), 0.4);
  EXPECT_EQ(aerialExpoFromStored(AerialStickAxis::yaw, std::nan("")), 0.75);
  // The embedded map's zoom stays within 3..21, on both sides of each bound.
  const std::pair<double, double> zooms[] = {{1, 3}, {2.99, 3}, {3, 3}, {3.01, 3.01}, {14.5, 14.5},
                                             {20.99, 20.99}, {21, 21}, {21.01, 21}, {25, 21}};
  for (const auto& [zoom, clamped] : zooms) EXPECT_EQ(clampEmbeddedMapZoom(zoom), clamped) << zoom;
  // Vectors compare element by element, so the order of the ids is part of the expectation. The
  // first-run test at the end builds on this same list.
  EXPECT_EQ(defaultPinnedSettings(),
            (std::vector<std::string>{"background", "rotationMode", "play", "sharpen", "search", "aimScene",
                                      "skyDrag", "cameraHeight", "panoramaSimulation", "aerialSimulation"}));
}

TEST(ViewfinderSettingRulesTest, CalibrationsKeepOnlyObjectsOfNumbers) {
  // Filtering works on two levels. Inside "wide" the text and the list are dropped and the numbers
  // kept, while "bad" and "other" go entirely because they are not objects. "empty" is an object,
  // so it stays as an entry without values.
  const json decoded = json::parse(R"({"wide": {"k1": 0.1, "k2": -2, "label": "x", "list": [1]},
                                       "bad": [1, 2], "other": 5, "empty": {}})");
  const PictureCalibrations calibrations = readPictureCalibrations(decoded);
  EXPECT_EQ(calibrations, (PictureCalibrations{{"wide", {{"k1", 0.1}, {"k2", -2.0}}}, {"empty", {}}}));
  // A top level that is not an object, here an array and then null, gives no calibrations and must
  // not throw.
  EXPECT_TRUE(readPictureCalibrations(json::array({1})).empty());
  EXPECT_TRUE(readPictureCalibrations(json()).empty());
}

TEST(ViewfinderSettingRulesTest, CalibrationsWrittenAsTextReadBackTheSame) {
  // One picture has no values on purpose: it has to come back as an empty entry and not vanish on
  // the way through the text.
  const PictureCalibrations calibrations{{"IMG_1.jpg", {{"lat", 46.5}, {"yaw", -0.25}, {"focal", 35}}},
                                         {"pano.jpg", {}}};
  EXPECT_EQ(readPictureCalibrations(json::parse(pictureCalibrationsText(calibrations))), calibrations);
  // A default-constructed nlohmann json dumps as null, so the empty case needs an object to give
  // this text.
  EXPECT_EQ(pictureCalibrationsText({}), "{}");
}

TEST(ViewfinderSettingRulesTest, LayerTogglesReadTheirKeysWithTheOlderModelsSwitchAsDefault) {
  // Stands in for the settings store. A missing key gives nullopt, which has to stay distinct from
  // a stored false, since only a missing key may fall back to a default or to the older switch.
  const auto fromStore = [](std::map<std::string, bool> stored) {
    return layerTogglesFromStore([&](const char* key) -> std::optional<bool> {
      const auto found = stored.find(key);
      if (found == stored.end()) return std::nullopt;
      return found->second;
    });
  };
  const ViewfinderLayerToggles defaults = fromStore({});
  EXPECT_EQ(defaults, ViewfinderLayerToggles{});
  EXPECT_TRUE(defaults.showTerrain && defaults.showSatellite && defaults.showFarTerrain && defaults.showSunMoonTrack);
  EXPECT_TRUE(defaults.showOnlineBuildingModels && defaults.showMyBuildingModels);
  EXPECT_FALSE(defaults.showOsmBuildings || defaults.showModelEdges || defaults.showPeaks || defaults.flattenTerrain);

  // With neither newer key stored, the older switch alone turns both kinds of building models off.
  const ViewfinderLayerToggles oldModelsOff = fromStore({{"vf_showModels", false}});
  EXPECT_FALSE(oldModelsOff.showOnlineBuildingModels);
  EXPECT_FALSE(oldModelsOff.showMyBuildingModels);
  const ViewfinderLayerToggles ownModelsOn = fromStore({{"vf_showModels", false}, {"vf_showMyBuildingModels", true}});
  EXPECT_FALSE(ownModelsOn.showOnlineBuildingModels);
  EXPECT_TRUE(ownModelsOn.showMyBuildingModels) << "a stored switch wins over the older one";

  // Neither vf_showModels nor vf_showMyBuildingModels is stored here, so showMyBuildingModels is
  // expected to keep its default of true while the other toggles are reversed.
  const ViewfinderLayerToggles flipped = fromStore({{"vf_showTerrain", false}, {"vf_showSatellite", false},
                                                    {"vf_showFarTerrain", false}, {"vf_showOsm", true},
                                                    {"vf_showModelEdges", true}, {"vf_showPeaks", true},
                                                    {"vf_flattenTerrain", true}, {"vf_showSunMoonTrack", false},
                                                    {"vf_showOnlineBuildingModels", false}});
  EXPECT_EQ(flipped, (ViewfinderLayerToggles{.showTerrain = false,
                                             .showSatellite = false,
                                             .showFarTerrain = false,
                                             .showOnlineBuildingModels = false,
                                             .showMyBuildingModels = true,
                                             .showOsmBuildings = true,
                                             .showModelEdges = true,
                                             .showPeaks = true,
                                             .flattenTerrain = true,
                                             .showSunMoonTrack = false}));

  // Written in one order, the older models switch with the online models.
  std::vector<std::string> keys;
  // A map sorts its keys, so the vector beside it keeps the order of the writes. The map then
  // serves as the store for reading back.
  std::map<std::string, bool> written;
  for (const auto& [key, value] : layerToggleWrites(flipped)) {
    keys.emplace_back(key);
    written[key] = value;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"vf_showTerrain", "vf_showSatellite", "vf_showFarTerrain", "vf_showModels",
                                            "vf_showOnlineBuildingModels", "vf_showMyBuildingModels", "vf_showOsm",
                                            "vf_showModelEdges", "vf_showPeaks", "vf_flattenTerrain",
                                            "vf_showSunMoonTrack"}));
  // The older key takes the value of the online switch, false, although the user's own models are
  // on. Reading back still gives the right result, because both newer keys are written and win
  // over it.
  EXPECT_FALSE(written["vf_showModels"]);
  EXPECT_EQ(fromStore(written), flipped) << "what is written reads back";
}

TEST(ViewfinderSettingRulesTest, TheSweepSwitchFallsBackToTheOlderBodiesSetting) {
  // A stored switch wins even when the older setting says the opposite, in both directions.
  EXPECT_TRUE(sweepEnabledFromStore(true, "off"));
  EXPECT_FALSE(sweepEnabledFromStore(false, "sun"));
  // Without a stored switch the older setting decides: nothing stored or "off" gives false, while
  // "sunMoon" gives true.
  EXPECT_FALSE(sweepEnabledFromStore(std::nullopt, std::nullopt));
  EXPECT_FALSE(sweepEnabledFromStore(std::nullopt, "off"));
  EXPECT_TRUE(sweepEnabledFromStore(std::nullopt, "sunMoon"));
  EXPECT_TRUE(sweepEnabledFromStore(std::nullopt, ""));
}

TEST(ViewfinderSettingRulesTest, TheStoredFieldOfViewAndPitchStayWithinTheProjectionsLimits) {
  using P = ViewfinderProjection;
  // The limits are tangents of half the angle. Over a 36 mm side they equal focal lengths of 36 /
  // (2 * 0.006) = 3000 mm and 36 / (2 * 2.25) = 8 mm.
  const double narrowest = 2 * std::atan(0.006);
  const double widestFlat = 2 * std::atan(2.25);
  EXPECT_NEAR(widestFlat, 2.30514, 1e-5);
  const struct {
    double stored;
    P projection;
    double loaded;
  } fovs[] = {
      {3.0, P::rectilinear, widestFlat},       {widestFlat, P::rectilinear, widestFlat},
      {2.3, P::rectilinear, 2.3},              {3.0, P::sphere360, 3.0},
      {3.2, P::sphere360, std::numbers::pi},   {std::numbers::pi, P::sphere360, std::numbers::pi},
      {10.0, P::fisheye, 10.0},                {0.001, P::rectilinear, narrowest},
      {0.001, P::fisheye, narrowest},          {0.001, P::sphere360, narrowest},
      {narrowest, P::rectilinear, narrowest},  {0.0121, P::rectilinear, 0.0121},
      {-1.0, P::rectilinear, narrowest},       {std::nan(""), P::rectilinear, defaultViewfinderFovY()},
  };
  // The lower limit is shared by the three projections, the upper one is not: 3.0 is cut to about
  // 2.305 for rectilinear but kept for the sphere, which goes up to pi, and fisheye keeps even
  // 10.0. NaN gives the default angle, not a bound.
  for (const auto& f : fovs) {
    EXPECT_DOUBLE_EQ(clampStoredViewfinderFovY(f.stored, f.projection), f.loaded)
        << f.stored << " " << projectionName(f.projection);
  }
  // Fisheye has no practical upper limit; the largest double lets the same clamp run for it
  // without changing a finite value above the narrowest angle.
  EXPECT_EQ(maxStoredViewfinderFovY(P::fisheye), std::numeric_limits<double>::max());

  const double up = std::numbers::pi / 2;
  const struct {
    double stored;
    P projection;
    double loaded;
  } pitches[] = {
      {-1.2, P::rectilinear, -0.7}, {-1.2, P::fisheye, -0.7},        {-0.7, P::rectilinear, -0.7},
      {-0.69, P::rectilinear, -0.69}, {-1.2, P::sphere360, -1.2},    {-1.6, P::sphere360, -up},
      {1.6, P::rectilinear, up},    {1.6, P::sphere360, up},         {1.5, P::rectilinear, 1.5},
      {std::nan(""), P::fisheye, 0.03},
  };
  // The lower limit depends on the projection: -1.2 becomes -0.7 for rectilinear and fisheye but
  // stays for the sphere, which reaches down to -pi / 2. The upper limit is pi / 2 for both
  // projections tested there, and NaN gives 0.03.
  for (const auto& p : pitches) {
    EXPECT_DOUBLE_EQ(clampStoredViewfinderPitch(p.stored, p.projection), p.loaded)
        << p.stored << " " << projectionName(p.projection);
  }
  EXPECT_NEAR(focalLengthForFovY(defaultViewfinderFovY(), 36), 50, 1e-9);
  EXPECT_NEAR(focalLengthForFovY(2 * std::atan(0.006), 36), 3000, 1e-6);
}

TEST(ViewfinderSettingRulesTest, AViewChangeKeepsTheLensOnlyInTheStoredOrANewlyChosenProjection) {
  using P = ViewfinderProjection;
  // The 60 mm differs from the 24 and 36 mm derived in the cases below, so a focal length that was
  // kept can be told from one that was computed.
  const ViewfinderStoredLens stored{.projection = P::rectilinear, .fovY = 0.6, .focalMm = 60};
  const double fov = 2 * std::atan(0.5);  // 36 mm across: a 36 mm lens, 24 mm across: 24 mm.
  const struct {
    const char* what;
    ViewfinderStoredLens stored;
    ViewfinderViewChange change;
    ViewfinderViewSave saved;
  } cases[] = {
      {"same projection: the lens follows, focal from the frame side",
       stored,
       {.projection = P::rectilinear, .fovY = fov, .yaw = 1, .pitch = 0.2, .frameWidthMm = 24},
       {.lens = {P::rectilinear, fov, 24}, .writeLens = true}},
      {"another projection shown, not chosen: the stored lens stays",
       stored,
       {.projection = P::fisheye, .fovY = 2.8, .yaw = 1, .pitch = 0.2},
       {.lens = stored}},
      {"fisheye chosen: its view is kept, the focal length is not derived",
       stored,
       {.projection = P::fisheye, .projectionChanged = true, .fovY = 2.8},
       {.lens = {P::fisheye, 2.8, 60}, .writeLens = true, .writeProjection = true}},
      {"back to rectilinear, chosen",
       {P::sphere360, 2.0, 60},
       {.projection = P::rectilinear, .projectionChanged = true, .fovY = fov},
       {.lens = {P::rectilinear, fov, 36}, .writeLens = true, .writeProjection = true}},
      {"sphere stored and shown: the view follows, focal kept",
       {P::sphere360, 2.0, 60},
       {.projection = P::sphere360, .fovY = 2.5},
       {.lens = {P::sphere360, 2.5, 60}, .writeLens = true}},
  };
  // The lens is written when the projection shown is the stored one or was just chosen. Otherwise
  // a fisheye angle of 2.8 would replace the 0.6 that belongs to the rectilinear lens. The focal
  // length is derived for rectilinear alone, as side / (2 * tan(fovY / 2)): 24 / (2 * 0.5) = 24
  // mm, or 36 mm where the case names no side.
  for (const auto& c : cases) {
    const ViewfinderViewSave saved = viewfinderViewSave(c.stored, c.change);
    EXPECT_EQ(saved.lens.projection, c.saved.lens.projection) << c.what;
    EXPECT_DOUBLE_EQ(saved.lens.fovY, c.saved.lens.fovY) << c.what;
    // A derived focal length goes through atan and tan and may be off in the last digits, so it
    // gets a tolerance.
    EXPECT_NEAR(saved.lens.focalMm, c.saved.lens.focalMm, 1e-9) << c.what;
    EXPECT_EQ(saved.writeLens, c.saved.writeLens) << c.what;
    EXPECT_EQ(saved.writeProjection, c.saved.writeProjection) << c.what;
  }
}

TEST(ViewfinderSettingRulesTest, IsoSheetExtentAndSpeedMultiplierKeepTheirRanges) {
  const double inf = std::numeric_limits<double>::infinity();
  // Values are rounded and held within 50 to 51200: 799.6 gives 800 and -5 gives 50. The order
  // matters for 1e30, which does not fit an int and has to be limited before it is converted.
  // Infinity and NaN give the default 100, so infinity does not end at the upper bound.
  const std::pair<std::optional<double>, int> isos[] = {
      {std::nullopt, 100}, {10, 50},        {49.6, 50},       {50, 50},   {51, 51},   {799.6, 800},
      {51200, 51200},      {51200.4, 51200}, {51201, 51200},  {1e30, 51200}, {-5, 50}, {inf, 100},
      {std::nan(""), 100}};
  // The -1 appears only in the failure message, where it stands for nothing stored.
  for (const auto& [stored, iso] : isos) EXPECT_EQ(exposureIsoFromStore(stored), iso) << stored.value_or(-1);

  // The extent is held within 0.3 to 0.92, and NaN gives 0.62.
  const std::pair<double, double> extents[] = {{0.29, 0.3},   {0.3, 0.3},   {0.31, 0.31}, {0.62, 0.62},
                                               {0.91, 0.91}, {0.92, 0.92}, {0.93, 0.92}, {std::nan(""), 0.62}};
  for (const auto& [extent, clamped] : extents) EXPECT_EQ(clampSettingsSheetExtent(extent), clamped) << extent;

  // The value is rounded first and then has to be 1 to 4. Anything else gives 1 and is not moved
  // to the nearest bound: 4.4 rounds to 4 and is kept, while 4.6 rounds to 5 and falls back to 1.
  const std::pair<std::optional<double>, int> multipliers[] = {
      {std::nullopt, 1}, {0, 1}, {0.6, 1}, {1, 1}, {2, 2}, {2.4, 2}, {3, 3}, {4, 4}, {4.4, 4}, {4.6, 1},
      {5, 1},            {-2, 1}, {inf, 1}};
  for (const auto& [stored, multiplier] : multipliers) {
    EXPECT_EQ(aerialSpeedMultiplierFromStore(stored), multiplier) << stored.value_or(-1);
  }
}

TEST(ViewfinderSettingRulesTest, OnlyBackgroundsThePageReopensWithAreStored) {
  using B = ViewfinderBackground;
  const std::pair<B, std::string_view> restorable[] = {
      {B::synthetic, "synthetic"}, {B::streetView, "streetView"}, {B::google3dTiles, "google3dTiles"}};
  for (const auto& [background, name] : restorable) {
    EXPECT_EQ(storedBackgroundName(background), name);
    EXPECT_EQ(restoredBackground(name), background) << name;
  }
  // No name is returned for these two, so the caller has nothing to store for them.
  EXPECT_FALSE(storedBackgroundName(B::picture));
  EXPECT_FALSE(storedBackgroundName(B::camera));
  // Reading applies the same rule by itself: "picture" and "camera" are refused even if a store
  // holds them, and the comparison is case-sensitive, so "StreetView" is unknown.
  for (const std::string_view stored : {"picture", "camera", "StreetView", ""}) {
    EXPECT_EQ(restoredBackground(stored), B::synthetic) << stored;
  }
  EXPECT_EQ(restoredBackground(std::nullopt), B::synthetic);
}

TEST(ViewfinderSettingRulesTest, PinnedIdsAreAJsonListInATextAndAnOrderedSet) {
  using Ids = std::vector<std::string>;
  EXPECT_EQ(pinnedSettingsFromText(R"(["play", "capture"])"), (Ids{"play", "capture"}));
  // The empty list has to differ from nullopt. Upkeep fills in the defaults when nothing is stored
  // but leaves an empty list empty.
  EXPECT_EQ(pinnedSettingsFromText("[]"), Ids{}) << "an empty list is a list";
  // Elements that are not strings are kept as their JSON text; they neither drop out nor make the
  // list unreadable.
  EXPECT_EQ(pinnedSettingsFromText(R"([1, "play", null])"), (Ids{"1", "play", "null"}));
  // Broken JSON and valid JSON of another shape, such as an object or a single string, both give
  // nullopt.
  for (const char* unreadable : {"", "{not json", R"({"play": true})", R"("play")", "[\"play\""}) {
    EXPECT_FALSE(pinnedSettingsFromText(unreadable)) << unreadable;
  }
  const Ids ids{"background", "sunMoonSweep", "play"};
  EXPECT_EQ(pinnedSettingsFromText(pinnedSettingsText(ids)), ids);
  EXPECT_EQ(pinnedSettingsText({}), "[]");

  // A newly pinned id goes to the end. Unpinning closes the gap and keeps the order of the rest,
  // and unpinning an id that is not there changes nothing.
  EXPECT_EQ(withSettingPinned(ids, "capture", true), (Ids{"background", "sunMoonSweep", "play", "capture"}));
  EXPECT_EQ(withSettingPinned(ids, "background", true), ids) << "an id already pinned keeps its place";
  EXPECT_EQ(withSettingPinned(ids, "sunMoonSweep", false), (Ids{"background", "play"}));
  EXPECT_EQ(withSettingPinned(ids, "capture", false), ids);
}

TEST(ViewfinderSettingRulesTest, PinnedIdsAreRenamedAndSeededOnceEach) {
  using Ids = std::vector<std::string>;
  // Taken from the constant, so a new flag counts as set in the tests below without being listed;
  // its own seeding still needs a row in the table at the end.
  const std::set<std::string> allFlags(kPinSeedFlags.begin(), kPinSeedFlags.end());
  const auto upkeep = [](const std::optional<Ids>& stored, std::set<std::string> flags) {
    return upkeepPinnedSettings(stored, [flags](const char* flag) { return flags.contains(flag); });
  };
  // Leaves exactly one seeding to do, so a change in the result can be traced to that flag.
  const auto allBut = [&](const char* flag) {
    std::set<std::string> flags = allFlags;
    flags.erase(flag);
    return flags;
  };

  // A first run: the default ids and the capture button, every flag set.
  const PinnedSettingsUpkeep first = upkeep(std::nullopt, {});
  Ids expected = defaultPinnedSettings();
  expected.emplace_back("capture");
  EXPECT_EQ(first.pinned, expected);
  EXPECT_TRUE(first.write);
  // Compared as sets, so the order in which the flags are reported is left open.
  EXPECT_EQ(std::set<std::string>(first.flagsToSet.begin(), first.flagsToSet.end()), allFlags);

  // Nothing to do: nothing written, even for an empty list or nothing stored.
  for (const std::optional<Ids>& stored : {std::optional<Ids>(Ids{}), std::optional<Ids>()}) {
    const PinnedSettingsUpkeep quiet = upkeep(stored, allFlags);
    EXPECT_EQ(quiet.pinned, stored.value_or(defaultPinnedSettings()));
    EXPECT_FALSE(quiet.write);
    EXPECT_TRUE(quiet.flagsToSet.empty());
  }

  // Older ids, with every seeding done.
  const struct {
    Ids stored;
    Ids loaded;
  } renames[] = {
      {{"sunSweep", "play"}, {"play", "sunMoonSweep"}},
      {{"moonSweep", "sunSweep"}, {"sunMoonSweep"}},
      {{"play", "sunMoonSweep", "sunSweep"}, {"play", "sunMoonSweep"}},
      {{"terrain", "play", "satellite", "flattenTerrain"}, {"play", "terrainMode"}},
      {{"models", "play"}, {"play", "onlineBuildingModels", "myBuildingModels"}},
      {{"plateau", "play", "berlin", "nyc", "boston", "cityBuildings"}, {"play"}},
  };
  // A replacement id goes to the end of the list, not to the place of the old one, unless it is
  // already pinned: {"play", "sunMoonSweep", "sunSweep"} just loses its last id. Several old ids
  // may merge into one, "models" splits into two, and those in the last row go without a
  // replacement. The message uses front(), so a stored list here must not be empty.
  for (const auto& r : renames) {
    const PinnedSettingsUpkeep renamed = upkeep(r.stored, allFlags);
    EXPECT_EQ(renamed.pinned, r.loaded) << r.stored.front();
    EXPECT_TRUE(renamed.write) << r.stored.front();
  }
  const PinnedSettingsUpkeep twice = upkeep(Ids{"play", "search", "play"}, allFlags);
  EXPECT_EQ(twice.pinned, (Ids{"play", "search"}));
  EXPECT_FALSE(twice.write) << "reading into a set is no change to write";

  // Each seeding on its own, with a stored list that lacks its id.
  const struct {
    const char* flag;
    std::optional<Ids> stored;
    Ids loaded;
  } seeds[] = {
      {"vf_capturePinSeeded", Ids{"play"}, {"play", "capture"}},
      {"vf_capturePinSeeded", std::nullopt, defaultPinnedSettings()},
      {"vf_irisCapturePinSeeded", Ids{"play"}, {"play", "capture"}},
      {"vf_irisCapturePinSeeded", Ids{"capture", "play"}, {"capture", "play"}},
      {"vf_controlsPinSeeded", Ids{"skyDrag", "capture"},
       {"skyDrag", "capture", "background", "rotationMode", "play", "sharpen", "search", "aimScene", "cameraHeight",
        "panoramaSimulation", "aerialSimulation"}},
      {"vf_backgroundPinSeeded", Ids{"play"}, {"play", "background"}},
      {"vf_skyDragPinSeeded", Ids{"play"}, {"play", "skyDrag"}},
      {"vf_panoramaSimulationPinSeeded", Ids{"play"}, {"play", "panoramaSimulation"}},
      {"vf_aerialSimulationPinSeeded", Ids{"play"}, {"play", "aerialSimulation"}},
      {"vf_rotationModePinSeeded", Ids{"play"}, {"play", "rotationMode"}},
      {"vf_cameraHeightPinSeeded", Ids{"cameraHeight", "play"}, {"cameraHeight", "play"}},
      {"vf_cameraHeightPinSeeded", Ids{"play"}, {"play", "cameraHeight"}},
  };
  // A seeding appends its id only if it is missing. The controls seeding does this for the whole
  // default list, in default order, so "skyDrag" stays first and is not repeated. With nothing
  // stored, vf_capturePinSeeded alone leaves the defaults without "capture", unlike the first run,
  // where all flags are missing.
  for (const auto& s : seeds) {
    const PinnedSettingsUpkeep seeded = upkeep(s.stored, allBut(s.flag));
    EXPECT_EQ(seeded.pinned, s.loaded) << s.flag;
    // The flag is reported even when the id was already there, otherwise the seeding would run
    // again on the next load and could bring back an id unpinned since. This is an ASSERT because
    // front() on an empty list is undefined.
    ASSERT_EQ(seeded.flagsToSet.size(), 1u) << s.flag;
    EXPECT_STREQ(seeded.flagsToSet.front(), s.flag);
  }
  // A seeding that finds its id already there leaves the set as stored.
  EXPECT_FALSE(upkeep(Ids{"capture", "play"}, allBut("vf_irisCapturePinSeeded")).write);
  // Loading the defaults is no change either: the flag is still to be set, but no list is written.
  EXPECT_FALSE(upkeep(std::nullopt, allBut("vf_capturePinSeeded")).write);
  EXPECT_TRUE(upkeep(Ids{"play"}, allBut("vf_capturePinSeeded")).write);
}

}  // namespace
}  // namespace orvane::viewfinder
