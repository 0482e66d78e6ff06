/*
 * Checks how a server marker is combined with a local override, when it counts as having a model,
 * and how overrides are loaded from a preference. The first two work on values passed in and
 * returned. The last goes through shared state: readMarkerOverrides turns the stored text into a
 * table and markerOverrideOf looks an id up in it, so the test reads again after each change.
 */
#include "user_data/server_markers/server_marker.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "support/log_capture.h"
#include "user_data/offline_markers/marker_override_table.h"

namespace orvane::user_data {
namespace {

ServerMarker tower() {
  ServerMarker marker;
  marker.objectId = "tower1";
  marker.name = "Tower";
  marker.latitude = 45;
  marker.longitude = 7;
  marker.iconId = 305;
  marker.height = 40;
  marker.width = 8;
  marker.heightAboveGround = 2;
  marker.modelRotation = 10;
  return marker;
}

TEST(ServerMarker, OverrideRule) {
  const ServerMarker marker = tower();
  EXPECT_EQ(applyMarkerOverride(marker, std::nullopt).latitude, 45);
  const ServerMarker hiddenOnly = applyMarkerOverride(marker, MarkerOverride{.hidden = true});
  EXPECT_EQ(hiddenOnly.latitude, 45);
  EXPECT_EQ(hiddenOnly.modelRotation, 10);

  // A rotation without coordinates turns the model from 10 to 95 degrees and leaves position and
  // size as they were.
  const ServerMarker rotated = applyMarkerOverride(marker, MarkerOverride{.rotationDegrees = 95});
  EXPECT_EQ(rotated.modelRotation, 95);
  EXPECT_EQ(rotated.latitude, 45);
  EXPECT_EQ(rotated.longitude, 7);
  EXPECT_EQ(rotated.height, 40);
  EXPECT_EQ(rotated.name, "Tower");

  const ServerMarker moved = applyMarkerOverride(
      marker, MarkerOverride{.latitude = 45.1, .bottomElevationMeters = 120, .heightMeters = 35, .fromSeaLevel = true});
  EXPECT_EQ(moved.latitude, 45.1);
  EXPECT_EQ(moved.longitude, 7) << "a missing coordinate falls back to the marker's";
  // The override's bottom elevation of 120 lands in heightAboveGround, and fromSeaLevel tells how
  // to read it.
  EXPECT_EQ(moved.heightAboveGround, 120);
  EXPECT_EQ(moved.height, 35);
  EXPECT_EQ(moved.width, 8);
  EXPECT_TRUE(moved.fromSeaLevel);
  EXPECT_EQ(moved.objectId, "tower1");
}

TEST(ServerMarker, HasModel) {
  ServerMarker marker = tower();
  EXPECT_FALSE(markerHasModel(marker));
  marker.model = "";
  EXPECT_FALSE(markerHasModel(marker));
  marker.model = "Model$abc";
  EXPECT_TRUE(markerHasModel(marker));
  // Cleared so that modelId alone has to make the marker count as having a model.
  marker.model.reset();
  marker.modelId = "abc";
  EXPECT_TRUE(markerHasModel(marker));
}

TEST(ServerMarker, OverridesComeFromThePreference) {
  platform::Preferences& prefs = platform::Preferences::instance();
  prefs.setString(kPrefMarkerOverrides, R"({"tower1": {"latitude": 45.2, "longitude": 7.3}})");
  readMarkerOverrides();
  ASSERT_TRUE(markerOverrideOf("tower1"));
  EXPECT_EQ(markerOverrideOf("tower1")->latitude, 45.2);
  EXPECT_FALSE(markerOverrideOf("other"));

  // Capturing starts after the good read, so the single line expected below belongs to the
  // unreadable text.
  testing::LogCapture logs;
  prefs.setString(kPrefMarkerOverrides, "[\"not a table\"]");
  readMarkerOverrides();
  EXPECT_FALSE(markerOverrideOf("tower1"));
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines()[0].find("PREF_PARSE_MARKER_OVERRIDES unreadable"), std::string::npos) << logs.lines()[0];
  // Reading again after the removal keeps this test's text out of the shared table.
  prefs.remove(kPrefMarkerOverrides);
  readMarkerOverrides();
}

}  // namespace
}  // namespace orvane::user_data
