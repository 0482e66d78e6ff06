/*
 * Checks the rules that turn stored camera prefs and live view angles into an aerial shot, and the
 * drone presets that limit it. View angles come in as radians and are kept in the shot as degrees
 * with a positive-down gimbal pitch; the preview pose turns them back. Presets go through JSON in
 * both directions, with lenient reading. A shot is then fitted to a preset in two ways: picking
 * one resets the focal length, normalising clamps the roll. The last tests cover finding presets
 * by id and ordering the user's short list.
 */
#include "viewfinder/page/core/aerial_shot_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

// Degrees times this give radians, the unit of the view angles; shots hold degrees.
constexpr double kDeg = std::numbers::pi / 180;

// Fields not named here (category, speeds, enabled, sortOrder) keep the defaults of DronePreset,
// and the JSON test below relies on those: it expects "consumer", enabled and no speeds. Pass an
// empty focals list to build a preset that can't be picked.
DronePreset presetWith(std::string id, AerialPortraitSupport support, std::vector<double> focals = {24, 70}) {
  return {.presetId = std::move(id),
          .label = "DJI Test",
          .focalOptions35mm = std::move(focals),
          .portraitSupport = support,
          .brand = AerialDroneBrand::dji};
}

TEST(AerialShotSettingsTest, TheDefaultShotTakesTheStoredCameraAndTheViewsAngles) {
  const AerialCameraPrefs prefs{.presetId = "mini4pro",
                                .focalMm = 70,
                                .portrait = true,
                                .overlapPercent = 20,
                                .projection = AerialOutputProjection::littlePlanet};
  // The angles are the view's yaw and pitch in radians. A yaw of -30° wraps to 330, and a pitch of
  // -20°, below the horizon, becomes a gimbal pitch of +20.
  const AerialShotSettings shot = defaultAerialShotSettings(prefs, -30 * kDeg, -20 * kDeg);
  EXPECT_EQ(shot.presetId, "mini4pro");
  EXPECT_EQ(shot.focalMm, 70);
  // Not set by the prefs above: height, roll, shot mode and version start from fixed values.
  EXPECT_EQ(shot.heightM, 120);
  EXPECT_TRUE(shot.portrait);
  EXPECT_NEAR(shot.headingDeg, 330, 1e-9);
  EXPECT_NEAR(shot.gimbalPitchDeg, 20, 1e-9);  // looking down is positive
  EXPECT_EQ(shot.rollDeg, 0);
  EXPECT_EQ(shot.shotMode, AerialShotMode::single);
  EXPECT_EQ(shot.overlapPercent, 20);
  EXPECT_EQ(shot.projection, AerialOutputProjection::littlePlanet);
  EXPECT_EQ(shot.version, 1);

  // Empty prefs show the fallbacks for a user who has stored nothing. The yaw is more than two
  // full turns: 725 - 2 * 360 = 5, so a single subtraction of 360 would not be enough.
  const AerialShotSettings fresh = defaultAerialShotSettings({}, 725 * kDeg, 0);
  EXPECT_EQ(fresh.presetId, "air3s");
  EXPECT_EQ(fresh.focalMm, 24);
  EXPECT_EQ(fresh.overlapPercent, 35);
  EXPECT_EQ(fresh.projection, AerialOutputProjection::rectilinear);
  EXPECT_NEAR(fresh.headingDeg, 5, 1e-9);

  // A height of 300 differs from the default 120, so the comparison below fails if a held shot is
  // rebuilt from the prefs. Held settings win as a whole; prefs and angles count only when there
  // is no shot.
  AerialShotSettings held = fresh;
  held.heightM = 300;
  EXPECT_EQ(aerialShotSettingsOrDefault(held, prefs, 0, 0), held);
  EXPECT_EQ(aerialShotSettingsOrDefault(std::nullopt, prefs, 0, 0).presetId, "mini4pro");
}

TEST(AerialShotSettingsTest, TheGimbalPitchIsTheNegatedViewPitchWithinZeroToNinety) {
  struct Case {
    double pitchDeg;
    double gimbal;
  };
  // Negating comes before clamping: looking up by 10° gives -10, raised to 0, and -120° gives 120,
  // cut to 90. The gimbal therefore never points above the horizon here or past straight down.
  for (const Case& c : {Case{10, 0}, Case{0, 0}, Case{-45, 45}, Case{-90, 90}, Case{-120, 90}}) {
    EXPECT_NEAR(aerialGimbalPitchDeg(c.pitchDeg * kDeg), c.gimbal, 1e-9) << c.pitchDeg;
  }
}

TEST(AerialShotSettingsTest, OutputProjectionsGoByNameAndThreeUseTheFisheyeLens) {
  for (const auto projection :
       {AerialOutputProjection::equirectangular, AerialOutputProjection::cylindrical, AerialOutputProjection::mercator,
        AerialOutputProjection::rectilinear, AerialOutputProjection::fisheye, AerialOutputProjection::stereographic,
        AerialOutputProjection::littlePlanet}) {
    // Writing a name and reading it back must give the same member, so a missing or doubled name
    // shows up as a mismatch.
    EXPECT_EQ(aerialOutputProjectionFromName(aerialOutputProjectionName(projection)), projection);
    // The expected set is spelled out by hand. A projection added to the enum has to be added to
    // the loop's list too, and here if it uses the fisheye lens, or it goes unchecked.
    const bool fisheye = projection == AerialOutputProjection::fisheye ||
                         projection == AerialOutputProjection::stereographic ||
                         projection == AerialOutputProjection::littlePlanet;
    EXPECT_EQ(usesFisheyeLens(projection), fisheye) << aerialOutputProjectionName(projection);
  }
  EXPECT_EQ(aerialOutputProjectionName(AerialOutputProjection::littlePlanet), "littlePlanet");
  // The viewfinder's own projections are not members.
  EXPECT_EQ(aerialOutputProjectionFromName("sphere360"), AerialOutputProjection::rectilinear);
  // Matching is case-sensitive: only "littlePlanet" is the name, and a near miss falls back to
  // rectilinear instead of failing.
  EXPECT_EQ(aerialOutputProjectionFromName("LittlePlanet"), AerialOutputProjection::rectilinear);
}

TEST(AerialShotSettingsTest, ThePreviewPoseWrapsTheHeadingAndLooksDownByTheClampedPitch) {
  AerialShotSettings shot;
  // Both values lie outside their normal range on purpose. The heading wraps, -90 + 360 = 270,
  // while the pitch is cut from 120 to 90 and then negated, because the view counts looking down
  // as negative. The roll passes through with only the unit changed.
  shot.headingDeg = -90;
  shot.gimbalPitchDeg = 120;
  shot.rollDeg = 15;
  const AerialViewAngles angles = aerialPreviewAngles(shot);
  EXPECT_NEAR(angles.yawRad, 270 * kDeg, 1e-12);
  EXPECT_NEAR(angles.pitchRad, -90 * kDeg, 1e-12);
  EXPECT_NEAR(angles.rollRad, 15 * kDeg, 1e-12);
}

TEST(DronePresetJsonTest, TheJsonKeepsItsKeyOrderAndLeavesOutMissingSpeeds) {
  DronePreset preset = presetWith("air3s", AerialPortraitSupport::croppedVideo);
  preset.label = "DJI Air 3S";
  preset.sortOrder = 30;
  // Comparing the dumped text, not the parsed object, pins down the key order and the number
  // format (24.0, not 24). With no speeds the key is left out altogether, not written as an empty
  // array.
  EXPECT_EQ(dronePresetToJson(preset).dump(),
            R"({"presetId":"air3s","brand":"dji","category":"consumer","label":"DJI Air 3S",)"
            R"("focalOptions35mm":[24.0,70.0],"portraitSupport":"croppedVideo","enabled":true,"sortOrder":30})");
  // Each row is horizontal, ascent and descent speed in m/s, then yaw in degrees per second. Three
  // rows are needed for the round trip below, as the reader discards a list of another length.
  preset.speeds = {{5, 1, 1, 30}, {15, 6, 6, 75}, {21, 10, 10, 200}};
  const nlohmann::ordered_json withSpeeds = dronePresetToJson(preset);
  std::vector<std::string> keys;
  // An ordered_json iterates in insertion order, so the collected keys show where "speeds" was
  // put: between "portraitSupport" and "enabled".
  for (const auto& [key, value] : withSpeeds.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"presetId", "brand", "category", "label", "focalOptions35mm",
                                            "portraitSupport", "speeds", "enabled", "sortOrder"}));
  EXPECT_EQ(withSpeeds["speeds"][2].dump(),
            R"({"horizontalMs":21.0,"ascentMs":10.0,"descentMs":10.0,"yawDegPerSecond":200.0})");
  // What is written reads back as the same preset.
  EXPECT_EQ(parseDronePreset(nlohmann::json::parse(withSpeeds.dump())), preset);
}

TEST(DronePresetJsonTest, ReadingDropsBrokenRowsAndFallsBackFieldByField) {
  const auto parse = [](const char* text) { return parseDronePreset(nlohmann::json::parse(text)); };
  // Rows that give no preset.
  for (const char* text : {R"([])", R"({"label":"A","focalOptions35mm":[24]})",
                           R"({"presetId":"","label":"A","focalOptions35mm":[24]})",
                           R"({"presetId":"custom","label":"A","focalOptions35mm":[24]})",
                           R"({"presetId":"a","label":"  ","focalOptions35mm":[24]})",
                           R"({"presetId":"a","label":"A","focalOptions35mm":[0,2000,-3]})",
                           R"({"presetId":"a","label":"A","focalOptions35mm":24})"}) {
    // In turn: not an object, no id, an empty id, the id "custom" that is reserved for the
    // built-in preset, a label of blanks only, no focal length left after filtering, and a focal
    // length that is not in an array. An id, a label and at least one usable focal length are the
    // minimum for a row.
    EXPECT_EQ(parse(text), std::nullopt) << text;
  }
  // Here the required fields hold up and the others are damaged. A bad optional field costs only
  // itself: the label is trimmed, 0, 2000 and "x" are dropped from the focal lengths while 35
  // stays, and the number given as portrait support reads as none.
  const std::optional<DronePreset> lenient = parse(
      R"({"presetId":"a","label":" Autel EVO ","focalOptions35mm":[0,2000,"x",35],"brand":"DJI","category":"FPV",)"
      R"("portraitSupport":7,"speeds":[{"horizontalMs":1,"ascentMs":1,"descentMs":1,"yawDegPerSecond":1}],)"
      R"("enabled":null,"sortOrder":12.9})");
  // An ASSERT, since the lines below dereference the optional and must not run when it is empty.
  ASSERT_TRUE(lenient);
  EXPECT_EQ(lenient->label, "Autel EVO");
  EXPECT_EQ(lenient->focalOptions35mm, std::vector<double>{35});
  EXPECT_EQ(lenient->brand, AerialDroneBrand::dji);
  EXPECT_EQ(lenient->category, AerialDroneCategory::consumer);
  EXPECT_EQ(lenient->portraitSupport, AerialPortraitSupport::none);
  EXPECT_TRUE(lenient->speeds.empty());  // not three gears
  EXPECT_TRUE(lenient->enabled);
  // The fraction is cut off, not rounded: 12.9 gives 12.
  EXPECT_EQ(lenient->sortOrder, 12);

  const auto gear = R"({"horizontalMs":5,"ascentMs":1,"descentMs":1,"yawDegPerSecond":30})";
  const auto stopped = R"({"horizontalMs":5,"ascentMs":1,"descentMs":1,"yawDegPerSecond":0})";
  // A std::string, so that the plain char pointers can be joined to it with +; two of them could
  // not be added to each other.
  const std::string base = R"({"presetId":"a","label":"A","focalOptions35mm":[24],"speeds":[)";
  // Three equal gears are accepted; the reader doesn't ask for rising speeds.
  EXPECT_EQ(parseDronePreset(nlohmann::json::parse(base + gear + "," + gear + "," + gear + "]}"))->speeds.size(), 3u);
  // One gear with a zero yaw rate empties the whole list. Keeping the other two would break the
  // rule that a preset has three gears or none.
  EXPECT_TRUE(parseDronePreset(nlohmann::json::parse(base + gear + "," + stopped + "," + gear + "]}"))->speeds.empty());
  EXPECT_FALSE(parse(R"({"presetId":"a","label":"A","focalOptions35mm":[24],"enabled":false})")->enabled);
  // Only a JSON false switches a preset off. The number 0, like the null further up, leaves it
  // enabled.
  EXPECT_TRUE(parse(R"({"presetId":"a","label":"A","focalOptions35mm":[24],"enabled":0})")->enabled);
  // A number inside a string is not converted; the order falls back to 0.
  EXPECT_EQ(parse(R"({"presetId":"a","label":"A","focalOptions35mm":[24],"sortOrder":"5"})")->sortOrder, 0);
}

TEST(DronePresetRulesTest, RollAndPortraitFollowThePresetsGimbal) {
  struct Case {
    const char* id;
    AerialPortraitSupport support;
    bool rolls;
    bool keepsPortrait;
  };
  // Roll needs an infinity gimbal or the id "custom"; portrait is also kept by a rotating camera.
  // The last row pairs "custom" with a support that doesn't roll by itself, which shows that the
  // id alone decides.
  for (const Case& c : {Case{"a", AerialPortraitSupport::none, false, false},
                        Case{"a", AerialPortraitSupport::croppedVideo, false, false},
                        Case{"a", AerialPortraitSupport::rotatingCamera, false, true},
                        Case{"a", AerialPortraitSupport::infinityGimbal, true, true},
                        Case{"custom", AerialPortraitSupport::rotatingCamera, true, true}}) {
    const DronePreset preset = presetWith(c.id, c.support);
    EXPECT_EQ(presetSupportsRoll(preset), c.rolls) << c.id << portraitSupportName(c.support);
    EXPECT_EQ(presetKeepsPortrait(preset), c.keepsPortrait) << c.id << portraitSupportName(c.support);
  }
  EXPECT_EQ(aerialRollRange("custom"), (AerialRollRange{0, 360}));
  // This id gets 40° of play beyond either end of the full turn, as does the plain id "a" in the
  // normalising test below.
  EXPECT_EQ(aerialRollRange("avata360"), (AerialRollRange{-40, 400}));
  EXPECT_TRUE(presetSupportsRoll(customDronePreset()));
}

TEST(DronePresetRulesTest, NormalisingFitsTheShotToItsPresetAndKeepsAFittingOne) {
  // Portrait, a roll beyond both ranges and a panorama mode give the normalising something to
  // change in each of the three fields.
  AerialShotSettings shot;
  shot.portrait = true;
  shot.rollDeg = 450;
  shot.shotMode = AerialShotMode::nineShotPanorama;

  // This preset neither rolls nor keeps portrait, so the roll goes to 0 instead of being clamped,
  // and the panorama falls back to a single shot.
  const AerialShotSettings cropped = normalizeAerialSettings(shot, presetWith("air3s", AerialPortraitSupport::croppedVideo));
  EXPECT_FALSE(cropped.portrait);
  EXPECT_EQ(cropped.rollDeg, 0);
  EXPECT_EQ(cropped.shotMode, AerialShotMode::single);

  const AerialShotSettings gimbal = normalizeAerialSettings(shot, presetWith("a", AerialPortraitSupport::infinityGimbal));
  EXPECT_TRUE(gimbal.portrait);
  // Clamped to the end of the range, not wrapped: 450 becomes 400, where wrapping would give 90.
  EXPECT_EQ(gimbal.rollDeg, 400);
  shot.rollDeg = -50;
  EXPECT_EQ(normalizeAerialSettings(shot, presetWith("a", AerialPortraitSupport::infinityGimbal)).rollDeg, -40);
  EXPECT_EQ(normalizeAerialSettings(shot, customDronePreset()).rollDeg, 0);

  // Comparing whole structs shows that normalising a shot that already fits changes no field at
  // all, so it can be repeated without drift.
  AerialShotSettings fitting;
  fitting.rollDeg = 30;
  EXPECT_EQ(normalizeAerialSettings(fitting, customDronePreset()), fitting);
}

TEST(DronePresetRulesTest, APickedPresetStartsAtItsFirstFocalLength) {
  AerialShotSettings shot;
  shot.focalMm = 70;
  shot.portrait = true;
  shot.rollDeg = 450;  // a pick keeps the roll unclamped; the sheet clamps it on opening
  shot.shotMode = AerialShotMode::nineShotPanorama;
  // The shot's 70 is also offered by this preset, yet the focal length moves to 28, the first in
  // the list.
  const AerialShotSettings gimbal =
      fitAerialSettingsToPreset(shot, presetWith("mavic4pro", AerialPortraitSupport::infinityGimbal, {28, 70, 168}));
  EXPECT_EQ(gimbal.presetId, "mavic4pro");
  EXPECT_EQ(gimbal.focalMm, 28);
  EXPECT_TRUE(gimbal.portrait);
  EXPECT_EQ(gimbal.rollDeg, 450);
  EXPECT_EQ(gimbal.shotMode, AerialShotMode::nineShotPanorama);
  const AerialShotSettings plain =
      fitAerialSettingsToPreset(shot, presetWith("flip", AerialPortraitSupport::croppedVideo));
  EXPECT_FALSE(plain.portrait);
  EXPECT_EQ(plain.rollDeg, 0);
  // A try block instead of EXPECT_THROW, because the error's kind has to be looked at. FAIL is
  // reached only if the pick returns normally.
  try {
    fitAerialSettingsToPreset(shot, presetWith("empty", AerialPortraitSupport::none, {}));
    FAIL() << "a preset without focal lengths was picked";
  } catch (const AerialPresetError& error) {
    EXPECT_EQ(error.kind(), AerialPresetErrorKind::noFocalOptions);
  }
}

TEST(DronePresetRulesTest, TheLookupFallsBackToTheFirstPreset) {
  // An unknown id gives the list's first preset, so the order of the list matters to callers. Only
  // an empty list gives no preset.
  const std::vector<DronePreset> presets{presetWith("air3s", AerialPortraitSupport::croppedVideo), customDronePreset()};
  EXPECT_EQ(findDronePreset(presets, "custom")->presetId, "custom");
  EXPECT_EQ(findDronePreset(presets, "gone")->presetId, "air3s");
  EXPECT_EQ(findDronePreset({}, "air3s"), std::nullopt);
}

TEST(DronePresetRulesTest, TheShortListKeepsItsOrderAndSkipsGonePresets) {
  // Two entries share the id "flip" and differ in their portrait support, which tells them apart
  // in the result.
  const std::vector<DronePreset> presets{presetWith("air3s", AerialPortraitSupport::croppedVideo),
                                         presetWith("flip", AerialPortraitSupport::croppedVideo),
                                         presetWith("flip", AerialPortraitSupport::none), customDronePreset()};
  EXPECT_TRUE(myDronePresets({}, presets).empty());
  // The ids set the order, not the preset list. Matches add up to 1 for "custom", 0 for "gone", 2
  // for "flip" and 1 for "air3s", hence 4.
  const std::vector<DronePreset> mine = myDronePresets({"custom", "gone", "flip", "air3s"}, presets);
  ASSERT_EQ(mine.size(), 4u);
  EXPECT_EQ(mine[0].presetId, "custom");
  EXPECT_EQ(mine[1].portraitSupport, AerialPortraitSupport::croppedVideo);  // both of that id, in the list's order
  EXPECT_EQ(mine[2].portraitSupport, AerialPortraitSupport::none);
  EXPECT_EQ(mine[3].presetId, "air3s");

  using Ids = std::vector<std::string>;
  // The others keep their relative order. An id that is already first changes nothing, and one
  // that isn't in the list is not added.
  EXPECT_EQ(movedToFront({"a", "b", "c"}, "c"), (Ids{"c", "a", "b"}));
  EXPECT_EQ(movedToFront({"a", "b", "c"}, "a"), (Ids{"a", "b", "c"}));
  EXPECT_EQ(movedToFront({"a", "b"}, "z"), (Ids{"a", "b"}));
}

}  // namespace
}  // namespace orvane::viewfinder
