#include "viewfinder/page/core/viewfinder_setting_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::viewfinder {
namespace {

using nlohmann::json;

TEST(ViewfinderSettingRulesTest, StoredNamesGiveTheirMembersAndUnknownNamesTheDefaults) {
  EXPECT_NEAR(defaultViewfinderFovY() * 180 / M_PI, 39.6, 0.05);
  for (const auto projection : {ViewfinderProjection::rectilinear, ViewfinderProjection::fisheye,
                                ViewfinderProjection::sphere360}) {
    EXPECT_EQ(projectionFromName(projectionName(projection)), projection);
  }
  EXPECT_EQ(projectionName(ViewfinderProjection::sphere360), "sphere360");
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

  EXPECT_EQ(viewfinderRotationMode("landscape", true), ViewfinderRotationMode::landscape);
  EXPECT_EQ(viewfinderRotationMode("auto", true), ViewfinderRotationMode::autoRotate);
  EXPECT_EQ(viewfinderRotationMode("portrait", false), ViewfinderRotationMode::portrait);
  EXPECT_EQ(viewfinderRotationMode("sideways", true), ViewfinderRotationMode::portrait);
  EXPECT_EQ(viewfinderRotationMode("sideways", false), ViewfinderRotationMode::autoRotate);
  EXPECT_EQ(viewfinderRotationMode(std::nullopt, std::nullopt), ViewfinderRotationMode::autoRotate);
  EXPECT_EQ(rotationModeName(ViewfinderRotationMode::autoRotate), "auto");
}

TEST(ViewfinderSettingRulesTest, ShutterAndStickExponentsAreClamped) {
  EXPECT_EQ(clampExposureShutter(0.0001), 0.000125);
  EXPECT_EQ(clampExposureShutter(0.000125), 0.000125);
  EXPECT_EQ(clampExposureShutter(30), 30);
  EXPECT_EQ(clampExposureShutter(31), 30);
  EXPECT_EQ(clampExposureShutter(std::nan("")), 0.008);
  EXPECT_EQ(aerialExpoKey(AerialStickAxis::yaw), "vf_aerialExpo_yaw");
  EXPECT_EQ(aerialExpoKey(AerialStickAxis::horizontal), "vf_aerialExpo_horizontal");
  EXPECT_EQ(aerialExpoFromStored(AerialStickAxis::vertical, 1.4), 1);
  EXPECT_EQ(aerialExpoFromStored(AerialStickAxis::vertical, -0.2), 0);
  EXPECT_EQ(aerialExpoFromStored(AerialStickAxis::vertical, std::nullopt), 0.4);
  EXPECT_EQ(aerialExpoFromStored(AerialStickAxis::horizontal, std::nullopt), 0.4);
  EXPECT_EQ(aerialExpoFromStored(AerialStickAxis::yaw, std::nan("")), 0.75);
  // The embedded map's zoom stays within 3..21, on both sides of each bound.
  const std::pair<double, double> zooms[] = {{1, 3}, {2.99, 3}, {3, 3}, {3.01, 3.01}, {14.5, 14.5},
                                             {20.99, 20.99}, {21, 21}, {21.01, 21}, {25, 21}};
  for (const auto& [zoom, clamped] : zooms) EXPECT_EQ(clampEmbeddedMapZoom(zoom), clamped) << zoom;
  EXPECT_EQ(defaultPinnedSettings(),
            (std::vector<std::string>{"background", "rotationMode", "play", "sharpen", "search", "aimScene",
                                      "skyDrag", "cameraHeight", "panoramaSimulation", "aerialSimulation"}));
}

TEST(ViewfinderSettingRulesTest, CalibrationsKeepOnlyObjectsOfNumbers) {
  const json decoded = json::parse(R"({"wide": {"k1": 0.1, "k2": -2, "label": "x", "list": [1]},
                                       "bad": [1, 2], "other": 5, "empty": {}})");
  const PictureCalibrations calibrations = readPictureCalibrations(decoded);
  EXPECT_EQ(calibrations, (PictureCalibrations{{"wide", {{"k1", 0.1}, {"k2", -2.0}}}, {"empty", {}}}));
  EXPECT_TRUE(readPictureCalibrations(json::array({1})).empty());
  EXPECT_TRUE(readPictureCalibrations(json()).empty());
}

}  // namespace
}  // namespace orvane::viewfinder
