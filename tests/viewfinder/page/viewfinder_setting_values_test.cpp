/*
 * Checks the viewfinder's shared setting values from both sides: what a load makes of missing,
 * valid, outdated and unreadable preferences, and what the savers hold, clamp and write. The tests
 * work through the free functions and compare the held values with the raw "vf_" keys. A load
 * takes effect once per run, so a test that needs another first calls
 * forgetViewfinderSettingsLoadForTesting(), or resetViewfinderSettingValuesForTesting() to start
 * again from the initial values. Other tests cover the resolved meteor mode, the listeners and
 * which parts of a view are stored.
 */
#include "viewfinder/page/viewfinder_setting_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include <numbers>
#include <string>
#include <vector>

#include "geodata/elevation/elevation_sources.h"
#include "platform/core/preferences.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::viewfinder {
namespace {

// Each test begins with the initial values and no load done. Loads and tests here also change the
// terrain source, which geodata holds, so it is set to srtm90 again afterwards.
class ViewfinderSettingValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { resetViewfinderSettingValuesForTesting(); }
  void TearDown() override {
    resetViewfinderSettingValuesForTesting();
    geodata::setCurrentTerrainDemSource(geodata::TerrainDemSource::srtm90);
  }
  platform::Preferences& prefs = platform::Preferences::instance();
};

// With no keys stored the load leaves the initial values in place, with one exception: the pins,
// where the first-run seeding adds capture behind the defaults.
TEST_F(ViewfinderSettingValuesTest, NothingStoredKeepsTheInitialValues) {
  loadViewfinderSettings();
  const ViewfinderSettingValues& values = viewfinderSettingValues();
  EXPECT_EQ(values.fovY.value(), defaultViewfinderFovY());
  EXPECT_EQ(values.projection.value(), ViewfinderProjection::rectilinear);
  EXPECT_EQ(values.exposureShutter.value(), 0.008);
  EXPECT_EQ(values.rotationMode.value(), ViewfinderRotationMode::autoRotate);
  EXPECT_EQ(values.sceneDotMode.value(), SceneDotMode::small);
  EXPECT_EQ(values.meteorSimMode.value(), MeteorSimMode::accelerated);
  EXPECT_EQ(values.aerialFlightGear.value(), AerialFlightGear::normal);
  EXPECT_EQ(values.aerialStickMode.value(), AerialStickMode::mode2);
  EXPECT_EQ(values.aerialExpo[0].value(), 0.4);
  EXPECT_EQ(values.aerialExpo[1].value(), 0.4);
  EXPECT_EQ(values.aerialExpo[2].value(), 0.75);
  EXPECT_TRUE(values.pictureCalibrations.value().empty());
  std::vector<std::string> firstRunPins = defaultPinnedSettings();
  firstRunPins.emplace_back("capture");  // seeded on a first run
  EXPECT_EQ(values.pinnedSettings.value(), firstRunPins);
  EXPECT_FALSE(currentSunImageType());
  EXPECT_FALSE(values.selectedMeteorShower.value());
  // This concerns the rotation mode alone. The same load does store the pins, their seed flags and
  // vf_sweepEnabled, as the first-run test below checks.
  EXPECT_FALSE(prefs.getString("vf_rotationMode")) << "nothing is written back";
}

// Gives each key a value that needs a rule of its own, then changes three of them and loads a
// second time.
TEST_F(ViewfinderSettingValuesTest, StoredValuesGoThroughTheirRules) {
  prefs.setDouble("vf_fovY", 0.5);
  prefs.setString("vf_projection", "fisheye");
  prefs.setDouble("vf_exposureShutter", 60);
  prefs.setBool("vf_lockOrientation", true);
  // Loads as off although it names a mode. Real time is not a stored choice:
  // resolveMeteorSimMode() gives it for off while the meteor layer is on.
  prefs.setString("vf_meteorSimMode", "realTime");
  prefs.setString("vf_aerialFlightGear", "sport");
  prefs.setDouble("vf_aerialExpo_vertical", 1.4);
  prefs.setString("vf_aerialExpo_yaw", "soft");
  // The calibrations are filtered on two levels. Within "wide" the number k1 stays and the text is
  // dropped, and "bad" goes as a whole because it holds a list where an object is needed.
  prefs.setString("vf_pictureCalibs", R"({"wide": {"k1": 0.1, "name": "x"}, "bad": [1]})");
  // Stored as a string list here, whereas the savers write a JSON text. The load has to read both
  // forms.
  prefs.setStringList("vf_pinnedSettings", {"play"});
  for (const char* flag : kPinSeedFlags) prefs.setBool(flag, true);
  prefs.setString("vf_sunImageType", "");
  loadViewfinderSettings();
  const ViewfinderSettingValues& values = viewfinderSettingValues();
  EXPECT_EQ(values.fovY.value(), 0.5);
  EXPECT_EQ(values.projection.value(), ViewfinderProjection::fisheye);
  EXPECT_EQ(values.exposureShutter.value(), 30);
  EXPECT_EQ(values.rotationMode.value(), ViewfinderRotationMode::portrait);
  EXPECT_EQ(prefs.getString("vf_rotationMode"), "portrait") << "the older flag's mode is written back by name";
  EXPECT_EQ(values.meteorSimMode.value(), MeteorSimMode::off);
  EXPECT_EQ(values.aerialFlightGear.value(), AerialFlightGear::sport);
  EXPECT_EQ(values.aerialExpo[1].value(), 1);
  EXPECT_EQ(values.aerialExpo[2].value(), 0.75) << "a stored text keeps the default";
  EXPECT_EQ(values.pictureCalibrations.value(), (PictureCalibrations{{"wide", {{"k1", 0.1}}}}));
  EXPECT_EQ(values.pinnedSettings.value(), (std::vector<std::string>{"play"}));
  EXPECT_FALSE(currentSunImageType()) << "an empty text counts as none";

  // vf_lockOrientation is still true from the first half, so landscape can only come from this
  // key.
  prefs.setString("vf_rotationMode", "landscape");
  prefs.setString("vf_pictureCalibs", "{not json");
  prefs.setString("vf_sunImageType", "hydrogenAlpha");
  // Without this the second load would do nothing and the values of the first half would stay.
  forgetViewfinderSettingsLoadForTesting();
  loadViewfinderSettings();
  EXPECT_EQ(values.rotationMode.value(), ViewfinderRotationMode::landscape) << "the mode wins over the flag";
  EXPECT_TRUE(values.pictureCalibrations.value().empty());
  EXPECT_EQ(currentSunImageType(), "hydrogenAlpha");
}

// The setter and the load apply the same limits, 3 to 21, and each is tried on its own.
TEST_F(ViewfinderSettingValuesTest, TheEmbeddedMapZoomIsClampedHeldAndStored) {
  // The zoom is optional and starts empty, so "not chosen yet" differs from any real zoom.
  EXPECT_FALSE(viewfinderSettingValues().embeddedMapZoom.value());
  // The value inside the range comes last, so the NaN call that follows has something to keep that
  // is not one of the limits.
  const std::pair<double, double> zooms[] = {{25, 21}, {1, 3}, {12.5, 12.5}};
  for (const auto& [zoom, stored] : zooms) {
    setEmbeddedMapZoom(zoom);
    EXPECT_EQ(viewfinderSettingValues().embeddedMapZoom.value(), stored) << zoom;
    EXPECT_EQ(prefs.getDouble("vf_embeddedMapZoom"), stored) << zoom;
  }
  setEmbeddedMapZoom(std::nan(""));
  EXPECT_EQ(prefs.getDouble("vf_embeddedMapZoom"), 12.5) << "NaN changes nothing";

  // The page reads the stored zoom back through the same bounds.
  resetViewfinderSettingValuesForTesting();
  // Written straight to the preferences, past the setter's clamp, so the 21 below must come from
  // the load.
  prefs.setDouble("vf_embeddedMapZoom", 30);
  loadViewfinderSettings();
  EXPECT_EQ(viewfinderSettingValues().embeddedMapZoom.value(), 21);
}

// Three inputs play together. With the meteor layer off the resolved mode is off, whatever the
// setting says. With the layer on, accelerated stays and a setting of off becomes realTime. The
// live overlay needs a chosen shower on top of that.
TEST_F(ViewfinderSettingValuesTest, MeteorsAnimateWithAShowerWhileTheMeteorLayerIsOn) {
  ViewfinderSettingValues& values = viewfinderSettingValues();
  OverlayPreferences& overlays = OverlayPreferences::instance();
  // The fixture does not restore the overlay mode, so it is remembered here and put back in the
  // last line. The checks are EXPECT and not ASSERT, so a failed one does not leave the test
  // before that line.
  const MeteorOverlayMode layerBefore = overlays.meteorMode;
  EXPECT_EQ(layerBefore, MeteorOverlayMode::selected) << "the meteor layer starts on";
  EXPECT_EQ(resolveMeteorSimMode(), MeteorSimMode::accelerated);
  EXPECT_FALSE(isLiveMeteorOverlayActive()) << "no shower chosen";

  values.selectedMeteorShower.setValue("PER");
  EXPECT_TRUE(isLiveMeteorOverlayActive());
  values.meteorSimMode.setValue(MeteorSimMode::off);
  EXPECT_EQ(resolveMeteorSimMode(), MeteorSimMode::realTime);
  EXPECT_TRUE(isLiveMeteorOverlayActive());
  overlays.meteorMode = MeteorOverlayMode::off;
  EXPECT_EQ(resolveMeteorSimMode(), MeteorSimMode::off);
  EXPECT_FALSE(isLiveMeteorOverlayActive());
  values.meteorSimMode.setValue(MeteorSimMode::accelerated);
  EXPECT_FALSE(isLiveMeteorOverlayActive()) << "not even fast without the layer";

  // The accumulate switch counts only while the simulation runs.
  EXPECT_EQ(accumulationHours(), 2.0);
  // Needs both the switch and a resolved mode other than off. That is why it still counts below
  // once the setting turns to off: with the layer on, that resolves to realTime.
  values.meteorAccumulate.setValue(true);
  EXPECT_FALSE(accumulationActive()) << "the layer is off";
  overlays.meteorMode = MeteorOverlayMode::selected;
  EXPECT_TRUE(accumulationActive());
  values.meteorSimMode.setValue(MeteorSimMode::off);
  EXPECT_TRUE(accumulationActive()) << "at the real rate too";
  // An empty duration is a value of its own and does not fall back to the initial 2.0.
  values.meteorAccumulationHours.setValue(std::nullopt);
  EXPECT_EQ(accumulationHours(), std::nullopt);
  overlays.meteorMode = layerBefore;
}

using Ids = std::vector<std::string>;

// Plays a first run, a repeated load within it, and a second run that finds what the first one
// stored.
TEST_F(ViewfinderSettingValuesTest, AFirstRunLoadsTheDefaultsAndSeedsThePinnedIdsOnce) {
  // Chosen to differ from srtm90, the result for an unknown name, so the check below can tell an
  // untouched source from a fallback.
  geodata::setCurrentTerrainDemSource(geodata::TerrainDemSource::copernicus);
  loadViewfinderSettings();
  const ViewfinderSettingValues& values = viewfinderSettingValues();
  EXPECT_EQ(values.layerToggles.value(), ViewfinderLayerToggles{});
  EXPECT_TRUE(values.layerToggles.value().showSunMoonTrack);
  EXPECT_TRUE(values.terrainDynamicLighting.value());
  EXPECT_TRUE(values.google3dSkyMask.value());
  EXPECT_FALSE(values.hideDaylight.value());
  EXPECT_FALSE(values.realisticSkyColors.value());
  EXPECT_TRUE(values.poleGuide.value());
  EXPECT_FALSE(values.sweepEnabled.value());
  // This is 2·atan(0.36). On a frame 36 mm wide it matches the focal length in the next line: 36 /
  // (2 · 0.36) = 50.
  EXPECT_NEAR(values.fovY.value(), 0.69111, 1e-5);
  EXPECT_NEAR(values.focalMm.value(), 50, 1e-9);
  EXPECT_EQ(values.yaw.value(), 0);
  EXPECT_EQ(values.pitch.value(), 0.03);
  EXPECT_EQ(values.exposureIso.value(), 100);
  EXPECT_EQ(values.aerialSpeedMultiplier.value(), 1);
  EXPECT_EQ(values.settingsSheetExtent.value(), 0.62);
  EXPECT_EQ(loadSavedBackground(), ViewfinderBackground::synthetic);
  EXPECT_EQ(geodata::currentTerrainDemSource(), geodata::TerrainDemSource::copernicus)
      << "without a stored source the shared one stays";

  Ids expected = defaultPinnedSettings();
  expected.emplace_back("capture");
  EXPECT_EQ(values.pinnedSettings.value(), expected);
  EXPECT_EQ(prefs.getString("vf_pinnedSettings"), pinnedSettingsText(expected)) << "written as a JSON list";
  for (const char* flag : kPinSeedFlags) EXPECT_EQ(prefs.getBool(flag), true) << flag;
  EXPECT_EQ(prefs.getBool("vf_sweepEnabled"), false) << "the sweep is written back";

  // Once per run: a later call reads nothing.
  prefs.setBool("vf_poleGuide", false);
  loadViewfinderSettings();
  EXPECT_TRUE(values.poleGuide.value());
  // A second run keeps what the user unpinned since.
  setSettingPinned("capture", false);
  forgetViewfinderSettingsLoadForTesting();
  loadViewfinderSettings();
  EXPECT_EQ(values.pinnedSettings.value(), defaultPinnedSettings());
  EXPECT_FALSE(values.poleGuide.value());
}

// Loads one set of out-of-range and outdated values in the flat projection, then loads partly the
// same keys in the sphere, where the limits are wider.
TEST_F(ViewfinderSettingValuesTest, StoredValuesAreClampedAndOlderKeysMigrated) {
  for (const char* flag : kPinSeedFlags) prefs.setBool(flag, true);
  // sunSweep gives way to sunMoonSweep at the end of the list and plateau is dropped, which leaves
  // play in front.
  prefs.setString("vf_pinnedSettings", R"(["sunSweep", "play", "plateau"])");
  prefs.setString("vf_projection", "rectilinear");
  prefs.setDouble("vf_fovY", 3.0);
  prefs.setDouble("vf_pitch", -1.2);
  prefs.setDouble("vf_yaw", 4.0);
  prefs.setInt("vf_exposureIso", 10);
  // Beyond its highest value, 4, the multiplier returns to 1 and is not clamped to 4. The ISO of
  // 10 above is clamped, to 50.
  prefs.setInt("vf_aerialSpeedMultiplier", 5);
  prefs.setDouble("vf_settingsSheetExtent", 0.1);
  prefs.setString("vf_demSource", "esriTerrain3d");
  prefs.setString("vf_sweepBodies", "off");
  prefs.setBool("vf_showModels", false);
  prefs.setBool("vf_showOsm", true);
  prefs.setBool("vf_exposurePreview", true);
  // An unknown source name is not ignored like a missing key: it replaces this copernicus with
  // srtm90.
  geodata::setCurrentTerrainDemSource(geodata::TerrainDemSource::copernicus);
  loadViewfinderSettings();
  const ViewfinderSettingValues& values = viewfinderSettingValues();
  EXPECT_EQ(values.pinnedSettings.value(), (Ids{"play", "sunMoonSweep"}));
  EXPECT_EQ(prefs.getString("vf_pinnedSettings"), R"(["play","sunMoonSweep"])");
  EXPECT_DOUBLE_EQ(values.fovY.value(), 2 * std::atan(2.25));
  // No vf_focalMm is stored, so the focal length comes from the field of view after clamping, 36 /
  // 4.5 = 8 mm, and not from the 3.0 in the preferences.
  EXPECT_NEAR(values.focalMm.value(), 36 / (2 * 2.25), 1e-9) << "the default focal follows the loaded view";
  EXPECT_EQ(values.pitch.value(), -0.7);
  EXPECT_EQ(values.yaw.value(), 4.0);
  EXPECT_EQ(values.exposureIso.value(), 50);
  EXPECT_EQ(values.aerialSpeedMultiplier.value(), 1);
  EXPECT_EQ(values.settingsSheetExtent.value(), 0.3);
  EXPECT_EQ(geodata::currentTerrainDemSource(), geodata::TerrainDemSource::srtm90);
  EXPECT_FALSE(values.sweepEnabled.value());
  EXPECT_EQ(prefs.getBool("vf_sweepEnabled"), false);
  // Neither toggle has a key of its own here, so vf_showModels decides both.
  EXPECT_FALSE(values.layerToggles.value().showOnlineBuildingModels);
  EXPECT_FALSE(values.layerToggles.value().showMyBuildingModels);
  EXPECT_TRUE(values.layerToggles.value().showOsmBuildings);

  // The same values in the 360° sphere, and their other ends.
  forgetViewfinderSettingsLoadForTesting();
  // vf_fovY and vf_pitch are not written again. The first load limited only the held values and
  // left 3.0 and -1.2 in the preferences, and under this projection both pass unchanged.
  prefs.setString("vf_projection", "sphere360");
  // The ISO was stored as an integer before and is a double now. The load reads either and rounds
  // 799.6 to 800.
  prefs.setDouble("vf_exposureIso", 799.6);
  prefs.setDouble("vf_settingsSheetExtent", 0.95);
  prefs.setDouble("vf_focalMm", 85);
  prefs.setString("vf_sweepBodies", "sun");
  // The first load stored false under this key. With it gone, vf_sweepBodies decides again.
  prefs.remove("vf_sweepEnabled");
  loadViewfinderSettings();
  EXPECT_EQ(values.fovY.value(), 3.0);
  EXPECT_EQ(values.pitch.value(), -1.2);
  EXPECT_EQ(values.focalMm.value(), 85);
  EXPECT_EQ(values.exposureIso.value(), 800);
  EXPECT_EQ(values.settingsSheetExtent.value(), 0.92);
  EXPECT_TRUE(values.sweepEnabled.value()) << "older bodies other than off";
  EXPECT_EQ(prefs.getBool("vf_sweepEnabled"), true);
}

// Gives keys a value of the wrong type, an unknown name or unusable JSON, and expects what a
// missing key would give. Types are not converted: the integer 1 under vf_hideDaylight does not
// count as true.
TEST_F(ViewfinderSettingValuesTest, UnreadableStoredValuesGiveTheDefaults) {
  prefs.setString("vf_showTerrain", "yes");
  prefs.setInt("vf_hideDaylight", 1);
  prefs.setString("vf_fovY", "wide");
  prefs.setString("vf_pitch", "up");
  prefs.setString("vf_exposureIso", "high");
  prefs.setBool("vf_aerialSpeedMultiplier", true);
  prefs.setInt("vf_projection", 2);
  prefs.setString("vf_sceneDotMode", "Small");
  // This is well-formed JSON, but a list where an object by picture name is needed, so it counts
  // as no calibrations.
  prefs.setString("vf_pictureCalibs", "[1, 2]");
  prefs.setStringList("vf_sunImageType", {"hmi"});
  // Names a real background, but one that saveBackground() does not store and the load does not
  // take up either.
  prefs.setString("vf_background", "picture");
  // A value that is not a text leaves the source alone. The srtm90 expected below is the one in
  // place before the load, not a fallback.
  prefs.setDouble("vf_demSource", 3);
  prefs.setString("vf_pinnedSettings", "[\"play\"");
  for (const char* flag : kPinSeedFlags) prefs.setBool(flag, true);
  loadViewfinderSettings();
  const ViewfinderSettingValues& values = viewfinderSettingValues();
  EXPECT_TRUE(values.layerToggles.value().showTerrain);
  EXPECT_FALSE(values.hideDaylight.value());
  EXPECT_EQ(values.fovY.value(), defaultViewfinderFovY());
  EXPECT_EQ(values.pitch.value(), 0.03);
  EXPECT_EQ(values.exposureIso.value(), 100);
  EXPECT_EQ(values.aerialSpeedMultiplier.value(), 1);
  EXPECT_EQ(values.projection.value(), ViewfinderProjection::rectilinear);
  EXPECT_EQ(values.sceneDotMode.value(), SceneDotMode::small) << "names match exactly";
  EXPECT_TRUE(values.pictureCalibrations.value().empty());
  EXPECT_FALSE(values.sunImageType.value());
  EXPECT_EQ(loadSavedBackground(), ViewfinderBackground::synthetic);
  EXPECT_EQ(geodata::currentTerrainDemSource(), geodata::TerrainDemSource::srtm90);
  EXPECT_EQ(values.pinnedSettings.value(), defaultPinnedSettings());
}

// Takes the savers in turn, looking at the held value and at the key after each call, and at the
// end loads everything again to see that the written form can be read.
TEST_F(ViewfinderSettingValuesTest, SaversHoldTheirValueAndWriteTheirKey) {
  // Seeds the pins, so the list that setSettingPinned() changes below is the defaults plus
  // capture.
  loadViewfinderSettings();
  ViewfinderSettingValues& values = viewfinderSettingValues();

  // saveLayerToggles() also stores the current terrain source, which is not one of the toggles. It
  // is set first so that vf_demSource has a known value to check.
  geodata::setCurrentTerrainDemSource(geodata::TerrainDemSource::terrarium);
  ViewfinderLayerToggles toggles;
  toggles.showOnlineBuildingModels = false;
  toggles.flattenTerrain = true;
  saveLayerToggles(toggles);
  EXPECT_EQ(values.layerToggles.value(), toggles);
  for (const auto& [key, value] : layerToggleWrites(toggles)) EXPECT_EQ(prefs.getBool(key), value) << key;
  // The shared key goes to false although showMyBuildingModels keeps its default of true: one of
  // the two layers being off is enough here.
  EXPECT_EQ(prefs.getBool("vf_showModels"), false);
  EXPECT_EQ(prefs.getString("vf_demSource"), "terrarium");

  // Pinning appends to the end and unpinning keeps the order of the rest, so the result is the
  // defaults without play, then capture, then sunMoonSweep.
  setSettingPinned("sunMoonSweep", true);
  setSettingPinned("play", false);
  Ids pinned = defaultPinnedSettings();
  std::erase(pinned, "play");
  pinned.emplace_back("capture");
  pinned.emplace_back("sunMoonSweep");
  EXPECT_EQ(values.pinnedSettings.value(), pinned);
  EXPECT_EQ(pinnedSettingsFromText(prefs.getString("vf_pinnedSettings").value_or("")), pinned);

  // These settings have savers of the same shape, so a row needs just the function, the notifier
  // that should hold the value and the key.
  const struct {
    void (*save)(bool);
    const platform::ValueNotifier<bool>* value;
    const char* key;
  } bools[] = {
      {setHideDaylight, &values.hideDaylight, "vf_hideDaylight"},
      {setRealisticSkyColors, &values.realisticSkyColors, "vf_realisticSkyColors"},
      {setPoleGuide, &values.poleGuide, "vf_poleGuide"},
      {setSweepEnabled, &values.sweepEnabled, "vf_sweepEnabled"},
      {setTerrainDynamicLighting, &values.terrainDynamicLighting, "vf_terrainDynamicLighting"},
      {setGoogle3dSkyMask, &values.google3dSkyMask, "vf_google3dSkyMask"},
  };
  // Saving true and then false makes each setting change at least once, whatever it held before.
  for (const bool on : {true, false}) {
    for (const auto& b : bools) {
      b.save(on);
      EXPECT_EQ(b.value->value(), on) << b.key;
      EXPECT_EQ(prefs.getBool(b.key), on) << b.key;
    }
  }
  setExposurePreview(true);
  EXPECT_EQ(prefs.getBool("vf_exposurePreview"), true);

  // The enum settings are stored by name, the same text that the load matches letter by letter.
  setSceneDotMode(SceneDotMode::off);
  setMeteorSimMode(MeteorSimMode::off);
  setRotationMode(ViewfinderRotationMode::landscape);
  EXPECT_EQ(values.sceneDotMode.value(), SceneDotMode::off);
  EXPECT_EQ(values.meteorSimMode.value(), MeteorSimMode::off);
  EXPECT_EQ(values.rotationMode.value(), ViewfinderRotationMode::landscape);
  EXPECT_EQ(prefs.getString("vf_sceneDotMode"), "off");
  EXPECT_EQ(prefs.getString("vf_meteorSimMode"), "off");
  EXPECT_EQ(prefs.getString("vf_rotationMode"), "landscape");

  // Clamping savers, at both ends.
  const struct {
    // A row holds the four values asked for and then the four expected. The multiplier is the odd
    // one out, since 5 and 0 both give 1. The shutter stops at 30 and at 0.000125, which is
    // 1/8000. The last row lies within the limits, and its ISO of 400 is what the reload at the
    // end must find.
    int iso, multiplier;
    double shutter, extent;
    int storedIso, storedMultiplier;
    double storedShutter, storedExtent;
  } clamps[] = {
      {10, 5, 60, 0.1, 50, 1, 30, 0.3},
      {60000, 0, 0.00001, 1.0, 51200, 1, 0.000125, 0.92},
      {400, 3, 0.5, 0.5, 400, 3, 0.5, 0.5},
  };
  for (const auto& c : clamps) {
    setExposureIso(c.iso);
    setAerialSpeedMultiplier(c.multiplier);
    setExposureShutter(c.shutter);
    saveSettingsSheetExtent(c.extent);
    EXPECT_EQ(values.exposureIso.value(), c.storedIso);
    EXPECT_EQ(prefs.getInt("vf_exposureIso"), c.storedIso);
    EXPECT_EQ(values.aerialSpeedMultiplier.value(), c.storedMultiplier);
    EXPECT_EQ(prefs.getInt("vf_aerialSpeedMultiplier"), c.storedMultiplier);
    EXPECT_EQ(values.exposureShutter.value(), c.storedShutter);
    EXPECT_EQ(prefs.getDouble("vf_exposureShutter"), c.storedShutter);
    EXPECT_EQ(values.settingsSheetExtent.value(), c.storedExtent);
    EXPECT_EQ(prefs.getDouble("vf_settingsSheetExtent"), c.storedExtent);
  }

  saveBackground(ViewfinderBackground::streetView);
  // Gives the new choice at once, with no further loadViewfinderSettings() in between.
  EXPECT_EQ(loadSavedBackground(), ViewfinderBackground::streetView);
  saveBackground(ViewfinderBackground::picture);
  saveBackground(ViewfinderBackground::camera);
  EXPECT_EQ(prefs.getString("vf_background"), "streetView") << "a picture or the camera is not stored";
  saveBackground(ViewfinderBackground::google3dTiles);
  EXPECT_EQ(prefs.getString("vf_background"), "google3dTiles");
  EXPECT_EQ(loadSavedBackground(), ViewfinderBackground::google3dTiles);

  // Saving under the same picture name replaces the whole entry and does not merge into it: after
  // the third call a.jpg has lat 47 and its focal is gone, while b.jpg is untouched.
  savePictureCalibration("a.jpg", {{"lat", 46.5}, {"focal", 35}});
  savePictureCalibration("b.jpg", {{"yaw", -0.5}});
  savePictureCalibration("a.jpg", {{"lat", 47}});
  const PictureCalibrations calibrations{{"a.jpg", {{"lat", 47}}}, {"b.jpg", {{"yaw", -0.5}}}};
  EXPECT_EQ(values.pictureCalibrations.value(), calibrations);

  // The next run reads back what the savers wrote.
  resetViewfinderSettingValuesForTesting();
  // The reset dropped the held values and kept the preferences, so these comparisons show that the
  // stored form of each saver can be loaded.
  loadViewfinderSettings();
  EXPECT_EQ(viewfinderSettingValues().pictureCalibrations.value(), calibrations);
  EXPECT_EQ(viewfinderSettingValues().layerToggles.value(), toggles);
  EXPECT_EQ(viewfinderSettingValues().pinnedSettings.value(), pinned);
  EXPECT_EQ(viewfinderSettingValues().exposureIso.value(), 400);
  EXPECT_EQ(viewfinderSettingValues().rotationMode.value(), ViewfinderRotationMode::landscape);
}

// The sun image goes from none to hmi171, none, hmi171 and none again, so its four calls give four
// notifications. An empty text means no choice, just as nullopt does, and both remove the key.
TEST_F(ViewfinderSettingValuesTest, TheSunImageChoiceAndTheSweepTellTheirListeners) {
  ViewfinderSettingValues& values = viewfinderSettingValues();
  int sunChanges = 0;
  int sweepChanges = 0;
  // The lambdas hold references to the counters, so the counters are declared first and outlive
  // the two listener objects.
  const auto sunListener = values.sunImageType.addListener([&] { ++sunChanges; });
  const auto sweepListener = values.sweepEnabled.addListener([&] { ++sweepChanges; });
  setSunImageChoice("hmi171");
  EXPECT_EQ(currentSunImageType(), "hmi171");
  EXPECT_EQ(prefs.getString("vf_sunImageType"), "hmi171");
  setSunImageChoice("");
  EXPECT_FALSE(currentSunImageType());
  EXPECT_FALSE(prefs.containsKey("vf_sunImageType")) << "no choice removes the key";
  setSunImageChoice("hmi171");
  setSunImageChoice(std::nullopt);
  EXPECT_FALSE(prefs.containsKey("vf_sunImageType"));
  EXPECT_EQ(sunChanges, 4);
  setSweepEnabled(true);
  setSweepEnabled(false);
  // The sweep starts off, so switching it on and off again makes two real changes.
  EXPECT_EQ(sweepChanges, 2);
}

// Both saves store yaw and pitch, but the lens and the projection are stored only in the second,
// which marks the projection as chosen. Otherwise the flat view's 0.4 would sit beside the stored
// fisheye and be read as its field of view on the next run.
TEST_F(ViewfinderSettingValuesTest, AViewIsSavedWithItsLensOnlyInTheStoredProjection) {
  prefs.setString("vf_projection", "fisheye");
  prefs.setDouble("vf_fovY", 2.6);
  prefs.setDouble("vf_focalMm", 14);
  loadViewfinderSettings();
  ViewfinderSettingValues& values = viewfinderSettingValues();

  // A rectilinear view shown over the stored fisheye, not chosen.
  saveViewfinderView({.projection = ViewfinderProjection::rectilinear, .fovY = 0.4, .yaw = 1.5, .pitch = -1.0});
  EXPECT_EQ(prefs.getDouble("vf_fovY"), 2.6);
  EXPECT_EQ(prefs.getDouble("vf_focalMm"), 14);
  EXPECT_EQ(prefs.getString("vf_projection"), "fisheye");
  EXPECT_EQ(prefs.getDouble("vf_yaw"), 1.5);
  EXPECT_EQ(prefs.getDouble("vf_pitch"), -1.0) << "the page's own pitch is stored as it is";
  EXPECT_EQ(values.fovY.value(), 2.6);
  EXPECT_EQ(values.yaw.value(), 1.5);

  // Chosen: the lens, its focal length and the projection.
  const double fov = 2 * std::atan(0.5);
  saveViewfinderView({.projection = ViewfinderProjection::rectilinear,
                      .projectionChanged = true,
                      .fovY = fov,
                      .yaw = 0.5,
                      .pitch = 0.1,
                      .frameWidthMm = 24});
  EXPECT_EQ(values.projection.value(), ViewfinderProjection::rectilinear);
  EXPECT_EQ(prefs.getString("vf_projection"), "rectilinear");
  EXPECT_EQ(prefs.getDouble("vf_fovY"), fov);
  // If the key is missing, the 0 makes this comparison fail without reading an empty optional.
  EXPECT_NEAR(prefs.getDouble("vf_focalMm").value_or(0), 24, 1e-9);
  EXPECT_NEAR(values.focalMm.value(), 24, 1e-9);

  // An aim from outside keeps its pitch within the flat views' range.
  saveViewfinderAim(-1.2, 3.0);
  EXPECT_EQ(values.pitch.value(), -0.7);
  EXPECT_EQ(prefs.getDouble("vf_pitch"), -0.7);
  EXPECT_EQ(prefs.getDouble("vf_yaw"), 3.0);
  saveViewfinderAim(2.0, -1.0);
  EXPECT_EQ(prefs.getDouble("vf_pitch"), std::numbers::pi / 2);
  saveViewfinderAim(0.4, 0.2);
  EXPECT_EQ(prefs.getDouble("vf_pitch"), 0.4);
}

}  // namespace
}  // namespace orvane::viewfinder
