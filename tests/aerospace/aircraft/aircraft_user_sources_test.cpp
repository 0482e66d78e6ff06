/*
 * Checks how the user's own aircraft sources move between the preference store, the shared
 * observable values and the keys the feed reads its endpoint from. Loading goes from the store to
 * the shared list, the selected id and the receiver position. Saving, activating and choosing a
 * built-in source go the other way, and each ends with a call of the push hook. The shared values
 * outlive a single test, so the fixture clears the list and the selection before each one. Most
 * tests use a store file of their own under the test home.
 */
#include "aerospace/aircraft/aircraft_user_sources.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/aircraft_shoot_settings.h"
#include "support/test_isolation.h"

namespace orvane::aerospace {
namespace {

// Uses the id as the name too, and gives every source the same address, so a later check of that
// address shows which preference key the endpoint was written to. Each coordinate is optional on
// its own, which allows a source with half a position.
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
  // A receiver and a USB stick publish their position. The TCP source does not, although it has
  // both coordinates, and neither does a receiver with only a latitude. With the id rx twice in
  // the list, the result must be 47.5, 8.25 and not 1, 2.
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
    // A position no case expects is set first, so the cases that expect none prove that the
    // selection clears an old position and does not merely leave it alone.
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
  // The listener is added after the fixture's reset, so it counts only what the load does: one
  // change, straight from no position to the final one.
  const auto handle = selectedUserSourcePosition().addListener([&] { ++heard; });

  loadAircraftUserSources(&store);

  // An assertion, because the next line indexes the second entry. The stored order is kept.
  ASSERT_EQ(userAircraftSources().value().size(), 2u);
  EXPECT_EQ(userAircraftSources().value()[1].catalogId, "flyoverhead");
  EXPECT_EQ(selectedUserSourceId().value(), "a");
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(selectedUserSourcePosition().value(), (common::GeoPoint{51.0, -1.5}));
  EXPECT_EQ(heard, 1);
}

TEST_F(AircraftUserSourcesTest, ADamagedOrMissingStoreReadsAsNoSources) {
  platform::Preferences store(testing::testHome() / "damaged.json");
  // An old list is put in place first, so an empty list afterwards shows that the load replaced it
  // rather than returned early.
  userAircraftSources().setValue({sourceOf("old", AirplaneUserSourceType::receiver, 1, 2)});
  // A position that is not a number spoils the whole stored list.
  store.setString(kAircraftUserSourcesKey,
                  R"([{"id":"a","name":"A","type":"receiver","url":"u","latitude":"51"}])");
  loadAircraftUserSources(&store);
  EXPECT_TRUE(userAircraftSources().value().empty());
  EXPECT_EQ(selectedUserSourceId().value(), std::nullopt);
  EXPECT_EQ(selectedUserSourcePosition().value(), std::nullopt);
}

TEST_F(AircraftUserSourcesTest, EachKindStoresItsEndpoint) {
  platform::Preferences store(testing::testHome() / "endpoints.json");
  user_data::AircraftSourceCatalogEntry paid;
  paid.sourceId = "flightaware";
  paid.urlTemplate = "https://aeroapi/{lat}";
  paid.format = "aeroapi";
  const std::vector<user_data::AircraftSourceCatalogEntry> catalogue{paid};

  store.setDouble(kAircraftReceiverLatitudeKey, 1.0);
  store.setDouble(kAircraftReceiverLongitudeKey, 2.0);
  // Only the latitude is given here. The address is still written, but the stored pair 1, 2 stays,
  // so a new latitude is never combined with an old longitude.
  applyUserSourceToFeedPreferences(store, sourceOf("rx", AirplaneUserSourceType::receiver, 47.5, std::nullopt), catalogue);
  EXPECT_EQ(store.getString(kAircraftReceiverUrlKey), "http://receiver.local");
  EXPECT_EQ(store.getDouble(kAircraftReceiverLatitudeKey), 1.0) << "a receiver without both coordinates keeps the old";
  applyUserSourceToFeedPreferences(store, sourceOf("rx", AirplaneUserSourceType::receiver, 47.5, 8.25), catalogue);
  EXPECT_EQ(store.getDouble(kAircraftReceiverLatitudeKey), 47.5);
  EXPECT_EQ(store.getDouble(kAircraftReceiverLongitudeKey), 8.25);

  // The source has no address of its own: its catalogId leads to the catalogue entry, whose
  // template is stored with {lat} still unexpanded. The key is stored without the spaces around
  // it.
  AircraftSourceConfig catalogueSource{.id = "catalog_flightaware", .name = "FA", .type = AirplaneUserSourceType::catalog,
                                       .url = "", .catalogId = "flightaware", .apiKey = "  key  "};
  applyUserSourceToFeedPreferences(store, catalogueSource, catalogue);
  EXPECT_EQ(store.getString(kAircraftCustomUrlKey), "https://aeroapi/{lat}");
  const auto spec = nlohmann::json::parse(store.getString(kAircraftCustomSpecKey).value_or("null"));
  EXPECT_EQ(spec["apiKey"], "key");
  EXPECT_EQ(spec["format"], "aeroapi");

  // A custom source writes to the same address key as a catalogue source. The spec has to go with
  // the change, or the catalogue's format and key would stay beside an address they do not belong
  // to.
  applyUserSourceToFeedPreferences(store, sourceOf("mine", AirplaneUserSourceType::custom, std::nullopt, std::nullopt), catalogue);
  EXPECT_EQ(store.getString(kAircraftCustomUrlKey), "http://receiver.local");
  EXPECT_FALSE(store.containsKey(kAircraftCustomSpecKey)) << "a plain custom feed drops the catalogue spec";

  // The same source with an empty catalogue: there is no template to store, so both keys are
  // removed and the address of the earlier custom source does not remain.
  applyUserSourceToFeedPreferences(store, catalogueSource, {});
  EXPECT_FALSE(store.containsKey(kAircraftCustomUrlKey)) << "a catalogue source that left the catalogue";
  EXPECT_FALSE(store.containsKey(kAircraftCustomSpecKey));

  applyUserSourceToFeedPreferences(store, sourceOf("sbs", AirplaneUserSourceType::tcpSbs, std::nullopt, std::nullopt), catalogue);
  EXPECT_EQ(store.getString(kAircraftTcpSbsUrlKey), "http://receiver.local");
}

TEST_F(AircraftUserSourcesTest, ReapplyingTheSelectionDropsAVanishedIdAndFallsBackToTheStoredSource) {
  platform::Preferences store(testing::testHome() / "selection.json");
  const std::vector<AircraftSourceConfig> sources{sourceOf("sbs", AirplaneUserSourceType::tcpSbs, std::nullopt, std::nullopt)};
  int reloads = 0;
  const auto reload = [&] { ++reloads; };

  store.setString(kSelectedAircraftUserSourceKey, "sbs");
  // The selected id is read from the store, not passed in. When it is found in the list, the call
  // writes the endpoint, publishes the id and the kind, and asks for a reload.
  applySelectedAircraftUserSource(store, sources, {}, reload);
  EXPECT_EQ(selectedUserSourceId().value(), "sbs");
  EXPECT_EQ(selectedAircraftSourceKind().value(), AircraftSourceKind::tcpSbs);
  EXPECT_EQ(store.getString(kAircraftTcpSbsUrlKey), "http://receiver.local");

  // The id is no longer in the list, so the call removes it from the store and takes the kind from
  // the stored source name, here fr24.
  store.setString(kSelectedAircraftUserSourceKey, "gone");
  store.setString(kAircraftSourceKey, "fr24");
  applySelectedAircraftUserSource(store, sources, {}, reload);
  EXPECT_FALSE(store.containsKey(kSelectedAircraftUserSourceKey));
  EXPECT_EQ(selectedUserSourceId().value(), std::nullopt);
  EXPECT_EQ(selectedAircraftSourceKind().value(), AircraftSourceKind::fr24);

  store.remove(kAircraftSourceKey);
  applySelectedAircraftUserSource(store, sources, {}, reload);
  EXPECT_EQ(selectedAircraftSourceKind().value(), std::nullopt) << "no stored source means the automatic choice";
  // One reload for each of the three calls, including the two that end without a user source.
  EXPECT_EQ(reloads, 3);
}

TEST_F(AircraftUserSourcesTest, SavingActivatingAndLeavingAUserSourceEachEndWithAPush) {
  platform::Preferences store(testing::testHome() / "operations.json");
  int pushes = 0;
  int reloads = 0;
  // The hook is shared and captures a local counter by reference, so it must be emptied at the end
  // of the test. Otherwise a later push would write to a variable that is gone.
  aircraftUserSourcesPushHook() = [&] { ++pushes; };
  const auto reload = [&] { ++reloads; };
  const std::vector<AircraftSourceConfig> sources{sourceOf("rx", AirplaneUserSourceType::receiver, 47.5, 8.25),
                                                  sourceOf("sbs", AirplaneUserSourceType::tcpSbs, std::nullopt, std::nullopt)};

  // Saving stores the list together with the given time, publishes it and pushes. It does not call
  // for a reload.
  saveUserAircraftSources(store, sources, 1'700'000'000);
  EXPECT_EQ(readUserAircraftSourceList(store.getString(kAircraftUserSourcesKey)), sources);
  EXPECT_EQ(store.getInt(kAircraftUserSourcesUpdatedAtKey), 1'700'000'000);
  EXPECT_EQ(userAircraftSources().value(), sources);
  EXPECT_EQ(pushes, 1);

  activateUserAircraftSource(store, sources[0], {}, reload);
  EXPECT_EQ(store.getString(kSelectedAircraftUserSourceKey), "rx");
  EXPECT_EQ(store.getString(kAircraftSourceKey), "receiver");
  EXPECT_EQ(store.getString(kAircraftReceiverUrlKey), "http://receiver.local");
  EXPECT_EQ(selectedUserSourceId().value(), "rx");
  EXPECT_EQ(selectedUserSourcePosition().value(), (common::GeoPoint{47.5, 8.25}));
  EXPECT_EQ(selectedAircraftSourceKind().value(), AircraftSourceKind::receiver);

  // Deleting the selected source: the selection follows the edit.
  saveUserAircraftSources(store, {sources[1]}, 1'700'000'100);
  // The source rx is no longer in the saved list, so its position goes with it, without a separate
  // call to change the selection.
  EXPECT_EQ(selectedUserSourcePosition().value(), std::nullopt);

  chooseBuiltInAircraftSource(store, AircraftSourceKind::fr24, reload);
  EXPECT_FALSE(store.containsKey(kSelectedAircraftUserSourceKey));
  EXPECT_EQ(selectedUserSourceId().value(), std::nullopt);
  EXPECT_EQ(store.getString(kAircraftSourceKey), "fr24");
  // Four pushes: two saves, one activation and one built-in choice. Only the last two change the
  // feed, hence two reloads.
  EXPECT_EQ(pushes, 4);
  EXPECT_EQ(reloads, 2);
  aircraftUserSourcesPushHook() = {};
}

}  // namespace
}  // namespace orvane::aerospace
