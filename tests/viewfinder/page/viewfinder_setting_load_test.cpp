/*
 * Checks what a run makes of the stored "vf_" preferences by writing raw keys, calling
 * loadViewfinderSettings() and comparing the values it leaves behind. A table of keys, read by one
 * loop, covers defaults, limits and wrong types, and separate tests cover broken JSON, the changes
 * made to pinned ids, the rotation mode's write-back and a round trip through the savers. The
 * setting values, the preferences and the current terrain source are state shared by the whole
 * process. A load takes effect once per run, so a test with several cases has to reset the values
 * before it loads again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "geodata/elevation/elevation_sources.h"
#include "platform/core/preferences.h"
#include "support/log_capture.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder {
namespace {

// How the store reads the "vf_" keys at the start of a run: defaults,
// limits, values of other types, undecodable texts and the migrations.
class ViewfinderSettingLoadTest : public ::testing::Test {
 protected:
  // Gives the test untouched values and lets its first load read the preferences. The reset does
  // not clear the preferences themselves: the last test below reads its own writes back after one.
  void SetUp() override { resetViewfinderSettingValuesForTesting(); }
  void TearDown() override {
    resetViewfinderSettingValuesForTesting();
    // The terrain source is held by geodata and not among the setting values, and loading
    // vf_demSource can change it, so it is put back separately.
    geodata::setCurrentTerrainDemSource(geodata::TerrainDemSource::srtm90);
  }
  // Refers to the one shared instance, so what a test writes here is what the load reads.
  platform::Preferences& prefs = platform::Preferences::instance();
};

using Ids = std::vector<std::string>;

// The key table: each key with nothing stored, with values on both sides of
// its limits, and with a value of another type. Expected values are the
// table's own (2·atan(2.25) = 2.3051440, 2·atan(0.006) = 0.0119999, 2·atan(0.36)
// = 0.6911112, π/2 = 1.5707963).
struct StoredCase {
  nlohmann::json stored;  // null: nothing stored
  nlohmann::json loaded;  // as the row reads the loaded store
};
// A key may have several rows, as vf_fovY does, one for each set of companion keys that changes
// its result. The reader is a plain function pointer, so the lambdas in the table capture nothing
// and look up the shared values at the moment they are called.
struct KeyRow {
  const char* key;
  // The loaded value: a bool, a number, a text or null for none.
  nlohmann::json (*loaded)();
  std::vector<StoredCase> cases;
  // Other keys the cases are read with.
  std::vector<std::pair<const char*, nlohmann::json>> alongside = {};
};

// The JSON type of a table entry picks the setter, so the way a literal is written decides the
// stored type: 12 goes in as an integer, 30.0 as a double and "wide" as a text.
void storeJson(platform::Preferences& prefs, const std::string& key, const nlohmann::json& value) {
  if (value.is_boolean()) {
    prefs.setBool(key, value.get<bool>());
  } else if (value.is_number_integer()) {
    // Integers have to be caught before the next branch, because is_number() is true for them as
    // well. In the other order 2 would be stored as a double, and no case would show that a key
    // also reads integers.
    prefs.setInt(key, value.get<std::int64_t>());
  } else if (value.is_number()) {
    prefs.setDouble(key, value.get<double>());
  } else if (value.is_string()) {
    prefs.setString(key, value.get<std::string>());
  } else if (value.is_array()) {
    // The conversion throws if an element is not a text.
    prefs.setStringList(key, value.get<std::vector<std::string>>());
  } else {
    // Null ends up here, which is how a case says that nothing is stored. Removing the key, and
    // not just skipping the write, also clears a value that was there before.
    prefs.remove(key);
  }
}

// Numbers are compared as doubles within 5e-7, so the table can give seven decimals (3.1415927 for
// π is off by about 5e-8) and an integer 2 matches 2.0. A NaN matches no number. Other values need
// the same type and content: true does not equal 1, and numbers inside an array would get no
// tolerance.
bool sameLoaded(const nlohmann::json& got, const nlohmann::json& want) {
  if (got.is_number() && want.is_number()) return std::abs(got.get<double>() - want.get<double>()) < 5e-7;
  return got == want;
}

const ViewfinderSettingValues& loadedValues() { return viewfinderSettingValues(); }
// The pointer to member names the toggle, so one reader serves the rows about layers.
nlohmann::json layers(bool ViewfinderLayerToggles::*member) { return loadedValues().layerToggles.value().*member; }
// The enumerator's number is the index into aerialExpo. The last test relies on the same order
// when it reads yaw at index 2.
nlohmann::json expoOf(AerialStickAxis axis) {
  return loadedValues().aerialExpo[static_cast<std::size_t>(axis)].value();
}
// An unset text becomes JSON null, which equals the table's none.
nlohmann::json optionalText(const std::optional<std::string>& text) { return text ? nlohmann::json(*text) : nullptr; }

using J = nlohmann::json;

// Rows with companion keys show one key acting on another. vf_showModels set to false turns both
// building layers off unless their own keys are stored. The projection decides the upper limit of
// vf_fovY: 3.0 comes down to 2·atan(2.25) in the flat view, stays 3.0 with sphere360, where 3.5 is
// cut to π, and with fisheye even 10.0 passes. The lower limit, 2·atan(0.006), is the same in the
// three projections.
std::vector<KeyRow> keyTable() {
  // Stands for "nothing stored" in a case's first column and for "no value" in its second.
  const J none = nullptr;
  // Out-of-range numbers are clamped, as ISO 60000 to 51200, but the speed multiplier drops back
  // to 1 for both 5 and 0. Fractions round to the nearest whole number where one is needed: 799.6
  // gives 800 and 2.4 gives 2. Names match letter by letter, so "Portrait" loads as auto. For
  // vf_demSource an unknown text gives srtm90, while a number leaves the source as it was, which
  // is the copernicus set by the loop.
  return {
      {"vf_showTerrain",
       [] { return layers(&ViewfinderLayerToggles::showTerrain); },
       {{none, true}, {false, false}, {"no", true}}},
      {"vf_showSatellite",
       [] { return layers(&ViewfinderLayerToggles::showSatellite); },
       {{none, true}, {false, false}, {1, true}}},
      {"vf_showFarTerrain",
       [] { return layers(&ViewfinderLayerToggles::showFarTerrain); },
       {{none, true}, {false, false}}},
      {"vf_showModels",
       [] {
         // One key feeds two toggles here, so the row reads them as a two-element array and a case
         // fails if either is wrong.
         return J{layers(&ViewfinderLayerToggles::showOnlineBuildingModels),
                  layers(&ViewfinderLayerToggles::showMyBuildingModels)};
       },
       {{none, J{true, true}}, {false, J{false, false}}, {true, J{true, true}}}},
      {"vf_showOnlineBuildingModels",
       [] { return layers(&ViewfinderLayerToggles::showOnlineBuildingModels); },
       {{none, false}, {true, true}},
       {{"vf_showModels", false}}},
      {"vf_showMyBuildingModels",
       [] { return layers(&ViewfinderLayerToggles::showMyBuildingModels); },
       {{none, false}, {true, true}},
       {{"vf_showModels", false}}},
      {"vf_showOsm",
       [] { return layers(&ViewfinderLayerToggles::showOsmBuildings); },
       {{none, false}, {true, true}, {"yes", false}}},
      {"vf_showModelEdges",
       [] { return layers(&ViewfinderLayerToggles::showModelEdges); },
       {{none, false}, {true, true}}},
      {"vf_showPeaks", [] { return layers(&ViewfinderLayerToggles::showPeaks); }, {{none, false}, {true, true}}},
      {"vf_flattenTerrain",
       [] { return layers(&ViewfinderLayerToggles::flattenTerrain); },
       {{none, false}, {true, true}}},
      {"vf_showSunMoonTrack",
       [] { return layers(&ViewfinderLayerToggles::showSunMoonTrack); },
       {{none, true}, {false, false}}},
      {"vf_demSource",
       [] { return J(geodata::terrainDemSourceName(geodata::currentTerrainDemSource())); },
       {{none, "copernicus"},
        {"terrarium", "terrarium"},
        {"srtm90", "srtm90"},
        {"esriTerrain3d", "srtm90"},
        {"Terrarium", "srtm90"},
        {2, "copernicus"}}},
      {"vf_terrainDynamicLighting",
       [] { return J(loadedValues().terrainDynamicLighting.value()); },
       {{none, true}, {false, false}}},
      {"vf_google3dSkyMask", [] { return J(loadedValues().google3dSkyMask.value()); }, {{none, true}, {false, false}}},
      {"vf_hideDaylight", [] { return J(loadedValues().hideDaylight.value()); }, {{none, false}, {true, true}}},
      {"vf_realisticSkyColors",
       [] { return J(loadedValues().realisticSkyColors.value()); },
       {{none, false}, {true, true}}},
      {"vf_poleGuide", [] { return J(loadedValues().poleGuide.value()); }, {{none, true}, {false, false}}},
      {"vf_sweepEnabled",
       [] { return J(loadedValues().sweepEnabled.value()); },
       {{none, false}, {true, true}, {false, false}}},
      {"vf_sweepBodies",
       [] { return J(loadedValues().sweepEnabled.value()); },
       {{none, false}, {"off", false}, {"sun", true}, {"", true}}},
      {"vf_sunImageType",
       [] { return optionalText(loadedValues().sunImageType.value()); },
       {{none, none}, {"", none}, {"hmi171", "hmi171"}}},
      {"vf_rotationMode",
       [] { return J(rotationModeName(loadedValues().rotationMode.value())); },
       {{none, "auto"}, {"auto", "auto"}, {"portrait", "portrait"}, {"landscape", "landscape"}, {"Portrait", "auto"}}},
      {"vf_lockOrientation",
       [] { return J(rotationModeName(loadedValues().rotationMode.value())); },
       {{none, "auto"}, {true, "portrait"}, {false, "auto"}}},
      {"vf_sceneDotMode",
       [] { return J(sceneDotModeName(loadedValues().sceneDotMode.value())); },
       {{none, "small"}, {"off", "off"}, {"small", "small"}, {"Off", "small"}}},
      {"vf_meteorSimMode",
       [] { return J(meteorSimModeName(loadedValues().meteorSimMode.value())); },
       {{none, "accelerated"},
        {"off", "off"},
        {"realTime", "off"},
        {"accelerated", "accelerated"},
        {"fast", "accelerated"}}},
      {"vf_projection",
       [] { return J(projectionName(loadedValues().projection.value())); },
       {{none, "rectilinear"}, {"fisheye", "fisheye"}, {"sphere360", "sphere360"}, {"Fisheye", "rectilinear"}}},
      {"vf_fovY",
       [] { return J(loadedValues().fovY.value()); },
       {{none, 0.6911112}, {3.0, 2.3051440}, {2.3, 2.3}, {0.001, 0.0119999}, {0.013, 0.013}, {"wide", 0.6911112}}},
      {"vf_fovY",
       [] { return J(loadedValues().fovY.value()); },
       {{3.0, 3.0}, {3.5, 3.1415927}, {0.001, 0.0119999}},
       {{"vf_projection", "sphere360"}}},
      {"vf_fovY",
       [] { return J(loadedValues().fovY.value()); },
       {{10.0, 10.0}, {0.001, 0.0119999}},
       {{"vf_projection", "fisheye"}}},
      {"vf_focalMm", [] { return J(loadedValues().focalMm.value()); }, {{none, 50.0}, {85.0, 85.0}, {"long", 50.0}}},
      {"vf_focalMm", [] { return J(loadedValues().focalMm.value()); }, {{none, 8.0}}, {{"vf_fovY", 3.0}}},
      {"vf_yaw", [] { return J(loadedValues().yaw.value()); }, {{none, 0.0}, {4.0, 4.0}, {2, 2.0}, {"east", 0.0}}},
      {"vf_pitch",
       [] { return J(loadedValues().pitch.value()); },
       {{none, 0.03}, {-1.2, -0.7}, {-0.69, -0.69}, {2.0, 1.5707963}, {1.5, 1.5}, {true, 0.03}}},
      {"vf_pitch",
       [] { return J(loadedValues().pitch.value()); },
       {{-1.2, -1.2}, {-2.0, -1.5707963}},
       {{"vf_projection", "sphere360"}}},
      {"vf_embeddedMapZoom",
       [] {
         // The zoom has no default: with nothing stored it stays empty and does not become 3 or
         // 21, the ends to which 1 and 30 are clamped.
         const auto zoom = loadedValues().embeddedMapZoom.value();
         return zoom ? J(*zoom) : J(nullptr);
       },
       {{none, none}, {30.0, 21.0}, {21.0, 21.0}, {1, 3.0}, {12, 12.0}}},
      {"vf_settingsSheetExtent",
       [] { return J(loadedValues().settingsSheetExtent.value()); },
       {{none, 0.62}, {0.1, 0.3}, {0.31, 0.31}, {0.95, 0.92}, {0.9, 0.9}}},
      {"vf_dofAperture",
       [] { return J(loadedValues().dofAperture.value()); },
       {{none, 8.0}, {0.5, 1.0}, {1.4, 1.4}, {64, 32.0}, {22, 22.0}, {"f8", 8.0}}},
      {"vf_exposureShutter",
       [] { return J(loadedValues().exposureShutter.value()); },
       {{none, 0.008}, {60.0, 30.0}, {1, 1.0}, {0.00001, 0.000125}, {0.0002, 0.0002}}},
      {"vf_exposureIso",
       [] { return J(loadedValues().exposureIso.value()); },
       {{none, 100}, {10, 50}, {64, 64}, {60000, 51200}, {799.6, 800}, {799.4, 799}, {"high", 100}}},
      {"vf_background",
       [] { return J(viewfinderBackgroundName(loadSavedBackground())); },
       {{none, "synthetic"},
        {"streetView", "streetView"},
        {"google3dTiles", "google3dTiles"},
        {"picture", "synthetic"},
        {"camera", "synthetic"},
        {"StreetView", "synthetic"}}},
      {"vf_aerialDronePreset",
       [] { return J(loadedValues().aerialCamera.value().presetId); },
       {{none, "air3s"}, {"flip", "flip"}}},
      {"vf_aerialFocalMm",
       [] { return J(loadedValues().aerialCamera.value().focalMm); },
       {{none, 24.0}, {70.0, 70.0}, {"wide", 24.0}}},
      {"vf_aerialPortrait",
       [] { return J(loadedValues().aerialCamera.value().portrait); },
       {{none, false}, {true, true}}},
      {"vf_aerialOverlap",
       [] { return J(loadedValues().aerialCamera.value().overlapPercent); },
       {{none, 35}, {20, 20}, {20.6, 21}, {"more", 35}}},
      {"vf_aerialProjection",
       [] { return J(aerialOutputProjectionName(loadedValues().aerialCamera.value().projection)); },
       {{none, "rectilinear"},
        {"stereographic", "stereographic"},
        {"littlePlanet", "littlePlanet"},
        {"sphere360", "rectilinear"}}},
      {"vf_aerialExpo_horizontal",
       [] { return expoOf(AerialStickAxis::horizontal); },
       {{none, 0.4}, {1.4, 1.0}, {-0.2, 0.0}, {0.7, 0.7}}},
      {"vf_aerialExpo_vertical",
       [] { return expoOf(AerialStickAxis::vertical); },
       {{none, 0.4}, {1, 1.0}, {"soft", 0.4}}},
      {"vf_aerialExpo_yaw", [] { return expoOf(AerialStickAxis::yaw); }, {{none, 0.75}, {0.1, 0.1}, {2, 1.0}}},
      {"vf_aerialStickMode",
       [] { return J(aerialStickModeName(loadedValues().aerialStickMode.value())); },
       {{none, "mode2"}, {"mode1", "mode1"}, {"mode3", "mode3"}, {"Mode1", "mode2"}}},
      {"vf_aerialFlightGear",
       [] { return J(aerialFlightGearName(loadedValues().aerialFlightGear.value())); },
       {{none, "normal"}, {"cine", "cine"}, {"sport", "sport"}, {"fast", "normal"}}},
      {"vf_aerialSpeedMultiplier",
       [] { return J(loadedValues().aerialSpeedMultiplier.value()); },
       {{none, 1}, {3, 3}, {4, 4}, {5, 1}, {0, 1}, {2.4, 2}, {3.6, 4}, {"fast", 1}}},
  };
}

// Treats each case as a run of its own: values reset, preferences emptied, the companion keys and
// then the row's key written, one load, one comparison. All cases share this single test, so the
// failure message carries the key, the stored value and both results.
TEST_F(ViewfinderSettingLoadTest, EveryKeyLoadsItsDefaultItsLimitsAndIgnoresOtherTypes) {
  for (const KeyRow& row : keyTable()) {
    for (const StoredCase& c : row.cases) {
      // Without the reset only the first case would be loaded, and the later ones would be
      // compared with its values.
      resetViewfinderSettingValuesForTesting();
      // The load writes keys itself, so leftovers would change the next case. After
      // vf_lockOrientation true, for example, vf_rotationMode holds "portrait" and would win over
      // the false that the following case stores.
      for (const std::string& key : prefs.keys()) prefs.remove(key);
      // Starts from a source other than srtm90, the result for an unknown name, so that a source
      // left alone can be told from one that fell back.
      geodata::setCurrentTerrainDemSource(geodata::TerrainDemSource::copernicus);
      for (const auto& [key, value] : row.alongside) storeJson(prefs, key, value);
      storeJson(prefs, row.key, c.stored);
      loadViewfinderSettings();
      const nlohmann::json loaded = row.loaded();
      EXPECT_TRUE(sameLoaded(loaded, c.loaded))
          << row.key << " stored " << c.stored.dump() << ": loaded " << loaded.dump() << ", want " << c.loaded.dump();
    }
  }
}

// Both texts are JSON cut short: the list lacks its closing bracket and the object one of its two
// closing braces. The load has to fall back to the default pins and to no calibrations, name each
// key in the log and leave the damaged text in place.
TEST_F(ViewfinderSettingLoadTest, UndecodableJsonFallsBackAndSaysSo) {
  // With the seedings marked as done none of them adds an id, so the loaded pins are exactly the
  // fallback.
  for (const char* flag : kPinSeedFlags) prefs.setBool(flag, true);
  prefs.setString("vf_pinnedSettings", "[\"play\",");
  prefs.setString("vf_pictureCalibs", "{\"a.jpg\": {\"lat\": 1}");
  // Has to exist before the load whose messages it collects.
  orvane::testing::LogCapture log;
  loadViewfinderSettings();
  EXPECT_EQ(viewfinderSettingValues().pinnedSettings.value(), defaultPinnedSettings());
  EXPECT_TRUE(viewfinderSettingValues().pictureCalibrations.value().empty());
  EXPECT_TRUE(log.contains("[viewfinder] vf_pinnedSettings cannot be read"));
  EXPECT_TRUE(log.contains("[viewfinder] vf_pictureCalibs cannot be read"));
  EXPECT_EQ(prefs.getString("vf_pinnedSettings"), "[\"play\",") << "the load leaves the stored text as it was";
  EXPECT_EQ(prefs.getString("vf_pictureCalibs"), "{\"a.jpg\": {\"lat\": 1}");

  // Well-formed texts say nothing.
  resetViewfinderSettingValuesForTesting();
  // An empty list is a valid stored choice and must not be taken for a missing one, which would
  // bring the default pins back. The seed flags set above still hold, since the reset keeps the
  // preferences.
  prefs.setString("vf_pinnedSettings", "[]");
  prefs.setString("vf_pictureCalibs", "{}");
  // Drops the two messages of the first load, which would otherwise make the last check fail.
  log.clear();
  loadViewfinderSettings();
  EXPECT_TRUE(viewfinderSettingValues().pinnedSettings.value().empty()) << "an empty list stays empty";
  EXPECT_FALSE(log.contains("cannot be read"));
}

// A retired id is taken out and its replacement goes to the end of the list, not to the old place:
// satellite, play becomes play, terrainMode. The replacement is not added twice, so sunSweep and
// moonSweep together give one sunMoonSweep, and terrain and flattenTerrain vanish beside an
// existing terrainMode. boston and berlin go without a replacement, and a list with no retired id
// keeps its content and order.
TEST_F(ViewfinderSettingLoadTest, EachPinnedMigrationAppliesOnlyWhenItsIdsAreThere) {
  // Keeps the seedings out, so a difference between the stored and the loaded list comes from a
  // migration alone.
  for (const char* flag : kPinSeedFlags) prefs.setBool(flag, true);
  const struct {
    Ids stored;
    Ids loaded;
  } cases[] = {
      {{"play", "moonSweep"}, {"play", "sunMoonSweep"}},
      {{"play", "sunSweep", "moonSweep"}, {"play", "sunMoonSweep"}},
      {{"play", "sunMoonSweep"}, {"play", "sunMoonSweep"}},
      {{"satellite", "play"}, {"play", "terrainMode"}},
      {{"terrain", "flattenTerrain", "terrainMode"}, {"terrainMode"}},
      {{"models", "myBuildingModels"}, {"myBuildingModels", "onlineBuildingModels"}},
      {{"boston", "play", "berlin"}, {"play"}},
      {{"play", "search"}, {"play", "search"}},
  };
  for (const auto& c : cases) {
    resetViewfinderSettingValuesForTesting();
    prefs.setString("vf_pinnedSettings", pinnedSettingsText(c.stored));
    loadViewfinderSettings();
    EXPECT_EQ(viewfinderSettingValues().pinnedSettings.value(), c.loaded) << pinnedSettingsText(c.stored);
    // The migrated list is stored as well, so the next run starts from the new ids.
    EXPECT_EQ(prefs.getString("vf_pinnedSettings"), pinnedSettingsText(c.loaded)) << pinnedSettingsText(c.stored);
  }
}

// Looks at the seedings first with no flag set and then with one flag cleared at a time. The flag
// is what lets a user unpin a seeded id for good: once it is set, the next load does not add the
// id again.
TEST_F(ViewfinderSettingLoadTest, EachSeedingRunsOnceUnderItsFlag) {
  // A stored list from before every seeding: capture joins it (the stored
  // list's own seeding), then the missing default controls.
  prefs.setString("vf_pinnedSettings", R"(["search"])");
  loadViewfinderSettings();
  // An id that is already listed is not added a second time, hence the skip of search below. The
  // position of capture, ahead of the defaults, fixes the order in which the seedings run.
  Ids expected{"search", "capture"};
  for (const std::string& id : defaultPinnedSettings()) {
    if (id != "search") expected.push_back(id);
  }
  EXPECT_EQ(viewfinderSettingValues().pinnedSettings.value(), expected);
  for (const char* flag : kPinSeedFlags) EXPECT_EQ(prefs.getBool(flag), true) << flag;

  // With one flag unset only its seeding runs: the sky drag comes back once.
  for (std::size_t i = 0; i < kPinSeedFlags.size(); ++i) {
    resetViewfinderSettingValuesForTesting();
    for (const char* flag : kPinSeedFlags) prefs.setBool(flag, true);
    // Stored as false and not removed: a false flag counts as not yet seeded.
    prefs.setBool(kPinSeedFlags[i], false);
    // From an empty list, whatever is loaded must have come from the one seeding left to run.
    prefs.setString("vf_pinnedSettings", "[]");
    loadViewfinderSettings();
    const Ids loaded = viewfinderSettingValues().pinnedSettings.value();
    const std::string flag = kPinSeedFlags[i];
    Ids want;
    // At most one of these conditions holds in a pass. A flag in kPinSeedFlags without a line here
    // leaves want empty, so the comparison fails as soon as its seeding adds an id.
    if (flag == "vf_irisCapturePinSeeded") want = {"capture"};
    // This seeding brings the whole default list, where the others bring a single id.
    if (flag == "vf_controlsPinSeeded") want = defaultPinnedSettings();
    if (flag == "vf_backgroundPinSeeded") want = {"background"};
    if (flag == "vf_skyDragPinSeeded") want = {"skyDrag"};
    if (flag == "vf_panoramaSimulationPinSeeded") want = {"panoramaSimulation"};
    if (flag == "vf_aerialSimulationPinSeeded") want = {"aerialSimulation"};
    if (flag == "vf_rotationModePinSeeded") want = {"rotationMode"};
    if (flag == "vf_cameraHeightPinSeeded") want = {"cameraHeight"};
    // The stored-list capture seeding adds only to a list that exists: "[]" does.
    if (flag == "vf_capturePinSeeded") want = {"capture"};
    EXPECT_EQ(loaded, want) << flag;
    EXPECT_EQ(prefs.getBool(flag), true) << flag;
    // Compares the parsed ids and not the raw text, so the exact JSON formatting does not matter
    // here.
    EXPECT_EQ(pinnedSettingsFromText(prefs.getString("vf_pinnedSettings").value_or("")), want) << flag;
  }
}

// Decides between two keys for one setting. With vf_lockOrientation alone, true is written back as
// "portrait" and false as "auto". A stored mode stays as it is, even the unknown name "sideways",
// and with neither key nothing is written.
TEST_F(ViewfinderSettingLoadTest, TheRotationModeIsWrittenBackOnlyForTheOlderFlagAlone) {
  const struct {
    std::optional<std::string> mode;
    std::optional<bool> lock;
    std::optional<std::string> written;
  } cases[] = {
      {std::nullopt, true, "portrait"}, {std::nullopt, false, "auto"},  {std::nullopt, std::nullopt, std::nullopt},
      {"landscape", true, "landscape"}, {"sideways", true, "sideways"},
  };
  for (const auto& c : cases) {
    resetViewfinderSettingValuesForTesting();
    // The load of the case before may have written this key, which would then hide the flag under
    // test.
    prefs.remove("vf_rotationMode");
    prefs.remove("vf_lockOrientation");
    if (c.mode) prefs.setString("vf_rotationMode", *c.mode);
    if (c.lock) prefs.setBool("vf_lockOrientation", *c.lock);
    loadViewfinderSettings();
    // Comparing optionals lets an absent key match nullopt, so the case with neither key proves
    // that none was created.
    EXPECT_EQ(prefs.getString("vf_rotationMode"), c.written) << c.mode.value_or("-") << " " << c.lock.value_or(false);
  }
}

// Each setter has to change the held value and the stored key together. The end of the test drops
// the held values and loads them again from those keys.
TEST_F(ViewfinderSettingLoadTest, TheAerialAndApertureSaversKeepAndWriteTheirValues) {
  loadViewfinderSettings();
  ViewfinderSettingValues& values = viewfinderSettingValues();
  setAerialFlightGear(AerialFlightGear::sport);
  setAerialStickMode(AerialStickMode::mode3);
  EXPECT_EQ(values.aerialFlightGear.value(), AerialFlightGear::sport);
  EXPECT_EQ(values.aerialStickMode.value(), AerialStickMode::mode3);
  EXPECT_EQ(prefs.getString("vf_aerialFlightGear"), "sport");
  EXPECT_EQ(prefs.getString("vf_aerialStickMode"), "mode3");

  const struct {
    AerialStickAxis axis;
    // The first number is asked for and the second is what remains within 0 to 1: 1.5 gives 1 and
    // -0.5 gives 0. The yaw case lies inside the range and must come through unchanged.
    double expo, kept;
    const char* key;
  } expos[] = {
      {AerialStickAxis::horizontal, 1.5, 1, "vf_aerialExpo_horizontal"},
      {AerialStickAxis::vertical, -0.5, 0, "vf_aerialExpo_vertical"},
      {AerialStickAxis::yaw, 0.3, 0.3, "vf_aerialExpo_yaw"},
  };
  for (const auto& e : expos) {
    setAerialExpo(e.axis, e.expo);
    EXPECT_EQ(values.aerialExpo[static_cast<std::size_t>(e.axis)].value(), e.kept) << e.key;
    EXPECT_EQ(prefs.getDouble(e.key), e.kept) << e.key;
  }
  // NaN fails every comparison, so range limits alone would not stop it. The 0.3 set just before
  // differs from the default 0.75, which shows that the old value was kept and not replaced by the
  // default.
  setAerialExpo(AerialStickAxis::yaw, std::nan(""));
  EXPECT_EQ(prefs.getDouble("vf_aerialExpo_yaw"), 0.3) << "NaN changes nothing";

  // The range is 1 to 32. The last value lies inside it, so the NaN call below has something to
  // preserve that is neither a limit nor the default of 8. The pairs are written with decimals
  // because a braced list in a range-for needs elements of one type.
  for (const auto& [asked, kept] : {std::pair{0.7, 1.0}, std::pair{40.0, 32.0}, std::pair{2.8, 2.8}}) {
    setDofAperture(asked);
    EXPECT_EQ(values.dofAperture.value(), kept) << asked;
    EXPECT_EQ(prefs.getDouble("vf_dofAperture"), kept) << asked;
  }
  setDofAperture(std::nan(""));
  EXPECT_EQ(values.dofAperture.value(), 2.8);

  // Each field differs from its default (air3s, 24, false, 35 and rectilinear), so one that is not
  // saved or not read back breaks the comparison.
  const AerialCameraPrefs camera{.presetId = "avata360",
                                 .focalMm = 16,
                                 .portrait = true,
                                 .overlapPercent = 50,
                                 .projection = AerialOutputProjection::littlePlanet};
  saveAerialCamera(camera);
  EXPECT_EQ(values.aerialCamera.value(), camera);
  EXPECT_EQ(prefs.getString("vf_aerialDronePreset"), "avata360");
  EXPECT_EQ(prefs.getDouble("vf_aerialFocalMm"), 16);
  EXPECT_EQ(prefs.getBool("vf_aerialPortrait"), true);
  EXPECT_EQ(prefs.getInt("vf_aerialOverlap"), 50);
  EXPECT_EQ(prefs.getString("vf_aerialProjection"), "littlePlanet");

  // The next run reads them back.
  resetViewfinderSettingValuesForTesting();
  // The held values are gone but the preferences remain, so what matches below can only have come
  // from the stored keys.
  loadViewfinderSettings();
  EXPECT_EQ(viewfinderSettingValues().aerialCamera.value(), camera);
  EXPECT_EQ(viewfinderSettingValues().aerialFlightGear.value(), AerialFlightGear::sport);
  EXPECT_EQ(viewfinderSettingValues().aerialStickMode.value(), AerialStickMode::mode3);
  EXPECT_EQ(viewfinderSettingValues().aerialExpo[2].value(), 0.3);
  EXPECT_EQ(viewfinderSettingValues().dofAperture.value(), 2.8);
}

}  // namespace
}  // namespace orvane::viewfinder
