#include "aerospace/aircraft/aircraft_user_sources.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/test_isolation.h"

namespace orvane::aerospace {
namespace {

AircraftSourceConfig sourceOf(const char* id, AirplaneUserSourceType type, std::optional<double> latitude,
                              std::optional<double> longitude) {
  AircraftSourceConfig config{.id = id, .name = id, .type = type, .url = "http://receiver.local"};
  config.latitude = latitude;
  config.longitude = longitude;
  return config;
}

class AircraftUserSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    userAircraftSources().setValue({});
    selectedUserSourceId().setValue(std::nullopt);
    selectedUserSourcePosition().setValue(std::nullopt);
  }
};

TEST_F(AircraftUserSourcesTest, SelectionPublishesOnlyAReceiverPosition) {
  const std::vector<AircraftSourceConfig> sources{
      sourceOf("rx", AirplaneUserSourceType::receiver, 47.5, 8.25),
      sourceOf("usb", AirplaneUserSourceType::usbRtlSdr, -33.0, 151.0),
      sourceOf("sbs", AirplaneUserSourceType::tcpSbs, 10.0, 20.0),
      sourceOf("half", AirplaneUserSourceType::receiver, 10.0, std::nullopt),
      sourceOf("rx", AirplaneUserSourceType::receiver, 1.0, 2.0),  // a repeated id: the first counts
  };
  struct Case {
    std::optional<std::string> id;
    std::optional<common::GeoPoint> position;
  };
  const Case cases[] = {
      {"rx", common::GeoPoint{47.5, 8.25}},
      {"usb", common::GeoPoint{-33.0, 151.0}},
      {"sbs", std::nullopt},
      {"half", std::nullopt},
      {"unknown", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    selectedUserSourcePosition().setValue(common::GeoPoint{99, 99});
    selectUserAircraftSource(sources, c.id);
    EXPECT_EQ(selectedUserSourcePosition().value(), c.position) << c.id.value_or("none");
  }
}

TEST_F(AircraftUserSourcesTest, LoadReadsTheStoredSourcesAndSelectsOne) {
  platform::Preferences store(testing::testHome() / "user_sources.json");
  const nlohmann::json stored = nlohmann::json::array(
      {{{"id", "a"}, {"name", "Roof"}, {"type", "receiver"}, {"url", "http://roof"}, {"latitude", 51.0},
        {"longitude", -1.5}},
       {{"id", "b"}, {"name", "Key"}, {"type", "catalog"}, {"url", ""}, {"catalogId", "flyoverhead"}}});
  store.setString(kAircraftUserSourcesKey, stored.dump());
  store.setString(kSelectedAircraftUserSourceKey, "a");
  int heard = 0;
  const auto handle = selectedUserSourcePosition().addListener([&] { ++heard; });

  loadAircraftUserSources(&store);

  ASSERT_EQ(userAircraftSources().value().size(), 2u);
  EXPECT_EQ(userAircraftSources().value()[1].catalogId, "flyoverhead");
  EXPECT_EQ(selectedUserSourceId().value(), "a");
  EXPECT_EQ(selectedUserSourcePosition().value(), (common::GeoPoint{51.0, -1.5}));
  EXPECT_EQ(heard, 1);
}

TEST_F(AircraftUserSourcesTest, ADamagedOrMissingStoreReadsAsNoSources) {
  platform::Preferences store(testing::testHome() / "damaged.json");
  userAircraftSources().setValue({sourceOf("old", AirplaneUserSourceType::receiver, 1, 2)});
  // A position that is not a number spoils the whole stored list.
  store.setString(kAircraftUserSourcesKey,
                  R"([{"id":"a","name":"A","type":"receiver","url":"u","latitude":"51"}])");
  loadAircraftUserSources(&store);
  EXPECT_TRUE(userAircraftSources().value().empty());
  EXPECT_EQ(selectedUserSourceId().value(), std::nullopt);
  EXPECT_EQ(selectedUserSourcePosition().value(), std::nullopt);
}

}  // namespace
}  // namespace orvane::aerospace
