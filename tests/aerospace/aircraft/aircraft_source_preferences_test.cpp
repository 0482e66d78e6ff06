#include "aerospace/aircraft/aircraft_source_preferences.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/aircraft_shoot_settings.h"
#include "aerospace/aircraft/aircraft_user_sources.h"
#include "support/test_isolation.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;
using user_data::AircraftSettingsChange;

class AircraftSourcePreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { aircraftShootFocalLength().setValue(std::nullopt); }
  platform::Preferences store{testing::testHome() / "aircraft.json"};
};

TEST_F(AircraftSourcePreferencesTest, CollectsTheSettingsWithTheirDefaultsInOrder) {
  EXPECT_EQ(collectAircraftPreferences(store).dump(),
            R"({"shootMode":"burst","shootLeadSeconds":4,"shootTarget":"sun","shootAutoExposure":false,)"
            R"("shootExposureCompensation":0.0,"shootMaxMotionBlur":2.0,"shootFocalLength":null,"source":"auto",)"
            R"("selectedUserSourceId":null,"autoSourceOrder":["adsbNetwork"],)"
            R"("autoEnabledSources":["fr24","adsbNetwork"],"autoSourceStrategy":"fallback"})");

  store.setString(kAircraftShootModeKey, "movie");
  store.setInt(kAircraftShootLeadSecondsKey, 9);
  store.setDouble(kLensFocalKey, 200);
  store.setString(kAircraftSourceKey, "airplanesLive");
  store.setString(kSelectedAircraftUserSourceKey, "roof");
  store.setString(kAircraftStrategyKey, "roundRobin");
  const auto collected = collectAircraftPreferences(store);
  EXPECT_EQ(collected["shootMode"], "movie");
  EXPECT_EQ(collected["shootLeadSeconds"], 9);
  EXPECT_EQ(collected["shootFocalLength"], 200.0) << "the lens focal length when the shoot has none";
  EXPECT_EQ(collected["source"], "adsbNetwork") << "a network member is stored as the network";
  EXPECT_EQ(collected["selectedUserSourceId"], "roof");
  EXPECT_EQ(collected["autoSourceStrategy"], "roundRobin");
  store.setDouble(kAircraftShootFocalLengthKey, 800);
  EXPECT_EQ(collectAircraftPreferences(store)["shootFocalLength"], 800.0);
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
