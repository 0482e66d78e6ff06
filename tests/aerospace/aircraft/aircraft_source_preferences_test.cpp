#include "aerospace/aircraft/aircraft_source_preferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/aircraft_shoot_settings.h"
#include "aerospace/aircraft/aircraft_user_sources.h"
#include "common/settings/camera_preferences.h"
#include "support/test_isolation.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;
using user_data::AircraftSettingsChange;

class AircraftSourcePreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    aircraftShootFocalLength().setValue(std::nullopt);
    common::lensFocalLengthMm().setValue(50);
  }
  platform::Preferences store{testing::testHome() / "aircraft.json"};
};

TEST_F(AircraftSourcePreferencesTest, CollectsTheSettingsWithTheirDefaultsInOrder) {
  EXPECT_EQ(aircraftShootPreferences(store).dump(),
            R"({"shootMode":"burst","shootLeadSeconds":4,"shootTarget":"sun","shootAutoExposure":false,)"
            R"("shootExposureCompensation":0.0,"shootMaxMotionBlur":2.0,"shootFocalLength":50.0,"source":"auto",)"
            R"("selectedUserSourceId":null,"autoSourceOrder":["adsbNetwork"],)"
            R"("autoEnabledSources":["adsbNetwork"],"autoSourceStrategy":"fallback"})");

  store.setString(kAircraftShootModeKey, "movie");
  store.setInt(kAircraftShootLeadSecondsKey, 9);
  store.setDouble(kLensFocalKey, 200);
  store.setString(kAircraftSourceKey, "airplanesLive");
  store.setString(kSelectedAircraftUserSourceKey, "roof");
  store.setString(kAircraftStrategyKey, "roundRobin");
  const auto collected = aircraftShootPreferences(store);
  EXPECT_EQ(collected["shootMode"], "movie");
  EXPECT_EQ(collected["shootLeadSeconds"], 9);
  EXPECT_EQ(collected["shootFocalLength"], 200.0) << "the lens focal length when the shoot has none";
  EXPECT_EQ(collected["source"], "adsbNetwork") << "a network member is stored as the network";
  EXPECT_EQ(collected["selectedUserSourceId"], "roof");
  EXPECT_EQ(collected["autoSourceStrategy"], "roundRobin");
  store.setDouble(kAircraftShootFocalLengthKey, 800);
  EXPECT_EQ(aircraftShootPreferences(store)["shootFocalLength"], 800.0);
}

TEST_F(AircraftSourcePreferencesTest, EachStoredValueReadsAsItsMemberOrItsDefault) {
  using Names = std::vector<std::string>;
  const struct {
    const char* name;
    std::function<void(platform::Preferences&)> store;
    const char* member;
    json expected;
  } cases[] = {
      {"mode default", {}, "shootMode", "burst"},
      {"mode stored", [](auto& p) { p.setString(kAircraftShootModeKey, "movie"); }, "shootMode", "movie"},
      {"lead 0", [](auto& p) { p.setInt(kAircraftShootLeadSecondsKey, 0); }, "shootLeadSeconds", 4},
      {"lead 1", [](auto& p) { p.setInt(kAircraftShootLeadSecondsKey, 1); }, "shootLeadSeconds", 1},
      {"lead 15", [](auto& p) { p.setInt(kAircraftShootLeadSecondsKey, 15); }, "shootLeadSeconds", 15},
      {"lead 16", [](auto& p) { p.setInt(kAircraftShootLeadSecondsKey, 16); }, "shootLeadSeconds", 4},
      {"target default", {}, "shootTarget", "sun"},
      {"auto exposure default", {}, "shootAutoExposure", false},
      {"auto exposure stored", [](auto& p) { p.setBool(kAircraftShootAutoExposureKey, true); }, "shootAutoExposure", true},
      {"compensation default", {}, "shootExposureCompensation", 0.0},
      {"compensation stored", [](auto& p) { p.setDouble(kAircraftShootExposureCompensationKey, -1.5); },
       "shootExposureCompensation", -1.5},
      {"blur default", {}, "shootMaxMotionBlur", 2.0},
      {"focal: the application's lens", {}, "shootFocalLength", 50.0},
      {"source missing", {}, "source", "auto"},
      {"source auto", [](auto& p) { p.setString(kAircraftSourceKey, "auto"); }, "source", "auto"},
      {"source network member", [](auto& p) { p.setString(kAircraftSourceKey, "airplanesLive"); }, "source",
       "adsbNetwork"},
      {"source retired", [](auto& p) { p.setString(kAircraftSourceKey, "adsbOne"); }, "source", "auto"},
      {"source unknown", [](auto& p) { p.setString(kAircraftSourceKey, "radar"); }, "source", "auto"},
      {"source kept", [](auto& p) { p.setString(kAircraftSourceKey, "rtlSdr"); }, "source", "rtlSdr"},
      {"selected default", {}, "selectedUserSourceId", nullptr},
      {"order empty", [](auto& p) { p.setStringList(kAircraftAutoSourceOrderKey, Names{}); }, "autoSourceOrder",
       json::array({"adsbNetwork"})},
      {"order fr24", [](auto& p) { p.setStringList(kAircraftAutoSourceOrderKey, Names{"fr24"}); }, "autoSourceOrder",
       json::array({"fr24", "adsbNetwork"})},
      {"order repeats and others dropped",
       [](auto& p) { p.setStringList(kAircraftAutoSourceOrderKey, Names{"rtlSdr", "custom", "rtlSdr", "adsbLol"}); },
       "autoSourceOrder", json::array({"rtlSdr", "adsbNetwork", "fr24"})},
      {"enabled default: the first of the order",
       [](auto& p) { p.setStringList(kAircraftAutoSourceOrderKey, Names{"fr24"}); }, "autoEnabledSources",
       json::array({"fr24"})},
      {"enabled only unrecognised",
       [](auto& p) {
         p.setStringList(kAircraftAutoSourceOrderKey, Names{"rtlSdr"});
         p.setStringList(kAircraftAutoEnabledSourcesKey, Names{"radar", "custom"});
       },
       "autoEnabledSources", json::array({"rtlSdr"})},
      {"enabled in stored order",
       [](auto& p) { p.setStringList(kAircraftAutoEnabledSourcesKey, Names{"rtlSdr", "airplanesLive", "adsbFi"}); },
       "autoEnabledSources", json::array({"rtlSdr", "adsbNetwork"})},
      {"strategy round robin", [](auto& p) { p.setString(kAircraftStrategyKey, "roundRobin"); }, "autoSourceStrategy",
       "roundRobin"},
      {"strategy unknown", [](auto& p) { p.setString(kAircraftStrategyKey, "random"); }, "autoSourceStrategy",
       "fallback"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Preferences fresh(testing::testHome() / ("read" + std::to_string(&c - cases) + ".json"));
    if (c.store) c.store(fresh);
    EXPECT_EQ(aircraftShootPreferences(fresh)[c.member], c.expected);
  }
}

TEST_F(AircraftSourcePreferencesTest, TheShootFocalLengthFallsBackToTheShootsThenTheApplicationsLens) {
  common::lensFocalLengthMm().setValue(35);
  EXPECT_EQ(aircraftShootPreferences(store)["shootFocalLength"], 35.0) << "the application's lens";
  aircraftShootFocalLength().setValue(300);
  EXPECT_EQ(aircraftShootPreferences(store)["shootFocalLength"], 300.0) << "the shoot's own value first";
}

TEST_F(AircraftSourcePreferencesTest, AppliesOnlyValidMembersEachBoundaryOnBothSides) {
  const struct {
    json settings;
    AircraftSettingsChange change;
  } cases[] = {
      {json::array(), {}},
      {{{"shootMode", "movie"}}, {.shoot = true}},
      {{{"shootMode", "video"}}, {}},
      {{{"shootLeadSeconds", 1}}, {.shoot = true}},
      {{{"shootLeadSeconds", 15}}, {.shoot = true}},
      {{{"shootLeadSeconds", 0}}, {}},
      {{{"shootLeadSeconds", 16}}, {}},
      {{{"shootLeadSeconds", 4.5}}, {}},
      {{{"shootTarget", "moon"}}, {.shoot = true}},
      {{{"shootTarget", "mars"}}, {}},
      {{{"shootAutoExposure", true}}, {.shoot = true}},
      {{{"shootAutoExposure", "yes"}}, {}},
      {{{"shootExposureCompensation", -3}}, {.shoot = true}},
      {{{"shootExposureCompensation", 3}}, {.shoot = true}},
      {{{"shootExposureCompensation", 3.1}}, {}},
      {{{"shootMaxMotionBlur", 2}}, {.shoot = true}},
      {{{"shootMaxMotionBlur", 8}}, {.shoot = true}},
      {{{"shootMaxMotionBlur", 1.9}}, {}},
      {{{"shootMaxMotionBlur", 8.1}}, {}},
      {{{"shootFocalLength", 0}}, {}},
      {{{"shootFocalLength", 0.5}}, {.shoot = true}},
      {{{"shootFocalLength", 10000}}, {.shoot = true}},
      {{{"shootFocalLength", 10001}}, {}},
      {{{"source", "fr24"}}, {.source = true}},
      {{{"source", "adsbOne"}}, {.source = true}},  // retired: back to auto
      {{{"source", "radar"}}, {}},
      {{{"selectedUserSourceId", "roof"}}, {.source = true}},
      {{{"autoSourceOrder", json::array({"fr24"})}}, {.source = true}},
      {{{"autoSourceOrder", json::array()}}, {}},
      {{{"autoEnabledSources", json::array({"fr24", 3})}}, {}},
      {{{"autoSourceStrategy", "roundRobin"}}, {.source = true}},
      {{{"autoSourceStrategy", "random"}}, {}},
  };
  for (const auto& c : cases) {
    platform::Preferences fresh(testing::testHome() / ("case" + std::to_string(&c - cases) + ".json"));
    if (c.settings.contains("source")) fresh.setString(kAircraftSourceKey, "airplanesLive");
    EXPECT_EQ(applyAircraftPreferences(fresh, c.settings), c.change) << c.settings.dump();
  }
}

TEST_F(AircraftSourcePreferencesTest, WritesOnlyWhatDiffersAndNullRemovesTheSelection) {
  const json settings{{"shootMode", "movie"}, {"source", "adsbIq"}, {"selectedUserSourceId", "roof"}};
  EXPECT_EQ(applyAircraftPreferences(store, settings), (AircraftSettingsChange{.shoot = true, .source = true}));
  EXPECT_EQ(store.getString(kAircraftSourceKey), "auto");
  EXPECT_EQ(applyAircraftPreferences(store, settings), AircraftSettingsChange{}) << "nothing differs the second time";
  EXPECT_EQ(applyAircraftPreferences(store, {{"selectedUserSourceId", nullptr}}), (AircraftSettingsChange{.source = true}));
  EXPECT_FALSE(store.containsKey(kSelectedAircraftUserSourceKey));
  EXPECT_EQ(applyAircraftPreferences(store, {{"selectedUserSourceId", nullptr}}), AircraftSettingsChange{});
}

}  // namespace
}  // namespace orvane::aerospace
