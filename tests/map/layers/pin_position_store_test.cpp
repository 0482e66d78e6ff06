/*
 * Checks that a pin's latitude and longitude are stored and removed as a pair, so that no half
 * position stays behind.
 */
#include "map/pins/pin_position_store.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"

namespace orvane::map {
namespace {

TEST(PinPositionStore, ClearingRemovesBothKeysAndPlacingWritesBoth) {
  auto& prefs = platform::Preferences::instance();
  storePinPosition(common::GeoPoint{46.5, 7.25}, "TEST_PIN_LAT", "TEST_PIN_LNG");
  EXPECT_EQ(prefs.getDouble("TEST_PIN_LAT"), 46.5);
  EXPECT_EQ(prefs.getDouble("TEST_PIN_LNG"), 7.25);
  storePinPosition(std::nullopt, "TEST_PIN_LAT", "TEST_PIN_LNG");
  EXPECT_FALSE(prefs.getDouble("TEST_PIN_LAT"));
  EXPECT_FALSE(prefs.getDouble("TEST_PIN_LNG"));
  // Placing again after a clear shows that removal leaves the keys usable, and covers a negative
  // latitude.
  storePinPosition(common::GeoPoint{-33.9, 151.2}, "TEST_PIN_LAT", "TEST_PIN_LNG");
  EXPECT_EQ(prefs.getDouble("TEST_PIN_LAT"), -33.9);
  EXPECT_EQ(prefs.getDouble("TEST_PIN_LNG"), 151.2);
}

}  // namespace
}  // namespace orvane::map
