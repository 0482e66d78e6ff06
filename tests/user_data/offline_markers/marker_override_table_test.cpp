#include "user_data/offline_markers/marker_override_table.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/preferences.h"
#include "support/task_runner.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

UserDataStore& store() { return *runTask(userDataSyncService().getUserDataStore()); }

std::optional<std::string> storedPreference() {
  return platform::Preferences::instance().getString(kPrefMarkerOverrides);
}

class MarkerOverrideTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::instance().remove(kPrefMarkerOverrides);
    loadMarkerOverrides();
  }
};

TEST_F(MarkerOverrideTableTest, AMeaningfulOverrideIsStoredAndHandedToTheSync) {
  MarkerOverride moved;
  moved.latitude = 35.5;
  moved.photoNames = {"m_1.jpg"};
  const int revision = markerOverridesRevision().value();
  runTask(storeOverrideForMarker("mk1", moved));

  EXPECT_EQ(markerOverrideTable().at("mk1"), moved);
  EXPECT_GT(markerOverridesRevision().value(), revision);
  ASSERT_TRUE(storedPreference());
  EXPECT_EQ(markerOverridesFromJsonText(*storedPreference()).at("mk1"), moved);
  const auto item = readStoredItem(store(), OrvaneUserDataKind::markerOverride, "mk1");
  ASSERT_TRUE(item);
  EXPECT_EQ(markerOverrideFromJson(nlohmann::json::parse(item->data)), moved);
}

TEST_F(MarkerOverrideTableTest, AnOverrideThatDoesNothingRemovesTheStoredOne) {
  MarkerOverride hidden;
  hidden.hidden = true;
  runTask(storeOverrideForMarker("mk2", hidden));
  ASSERT_EQ(markerOverrideTable().count("mk2"), 1u);

  runTask(storeOverrideForMarker("mk2", MarkerOverride{}));
  EXPECT_EQ(markerOverrideTable().count("mk2"), 0u);
  EXPECT_TRUE(markerOverridesFromJsonText(*storedPreference()).empty());
}

TEST_F(MarkerOverrideTableTest, RemovingKeepsTheOtherOverrides) {
  MarkerOverride a;
  a.rotationDegrees = 10;
  MarkerOverride b;
  b.hidden = true;
  runTask(storeOverrideForMarker("a", a));
  runTask(storeOverrideForMarker("b", b));
  runTask(removeMarkerOverride("a"));
  runTask(removeMarkerOverride("missing"));
  const auto stored = markerOverridesFromJsonText(*storedPreference());
  EXPECT_EQ(stored.count("a"), 0u);
  EXPECT_EQ(stored.at("b"), b);
}

TEST_F(MarkerOverrideTableTest, ATableWrittenElsewhereIsReadBeforeItIsChanged) {
  // The settings sync may have replaced the preference since the last read.
  platform::Preferences::instance().setString(kPrefMarkerOverrides, R"({"other": {"hidden": true}})");
  MarkerOverride mine;
  mine.widthMeters = 2;
  runTask(storeOverrideForMarker("mine", mine));
  const auto stored = markerOverridesFromJsonText(*storedPreference());
  EXPECT_EQ(stored.size(), 2u);
  EXPECT_TRUE(stored.at("other").hidden);
}

TEST_F(MarkerOverrideTableTest, AnEmptyMarkerIdStoresNothing) {
  MarkerOverride hidden;
  hidden.hidden = true;
  runTask(storeOverrideForMarker("", hidden));
  EXPECT_TRUE(markerOverrideTable().empty());
  EXPECT_FALSE(storedPreference());
}

}  // namespace
}  // namespace orvane::user_data
