#include <gtest/gtest.h>

#include "common/context/location_service.h"

namespace orvane::common {
namespace {

TEST(LocationServiceStart, ANewServiceKnowsNothingYetAndStartsNothing) {
  const LocationService service;
  EXPECT_EQ(service.deviceLatitude, 0.0);
  EXPECT_EQ(service.deviceLongitude, 0.0);
  EXPECT_EQ(service.deviceAltitude, 0.0) << "an altitude of exactly 0 is unknown";
  EXPECT_FALSE(service.devicePlaceName);
  EXPECT_FALSE(service.skyBrightness);
  EXPECT_FALSE(service.skyBrightnessKey);
  EXPECT_EQ(service.skyBrightnessGeneration, 0);
  EXPECT_TRUE(service.fixFromDevice);
  EXPECT_FALSE(service.approximateFix);
  EXPECT_FALSE(service.locationFailed);
  EXPECT_FALSE(service.permissionDenied);
  EXPECT_FALSE(service.locating);
  EXPECT_FALSE(service.locateCompleted);
  EXPECT_FALSE(service.hasDevicePosition);
  EXPECT_FALSE(service.updatesPaused);
  EXPECT_FALSE(service.lastPlaceLookupAt);
  EXPECT_FALSE(service.deviceAccuracy);
  EXPECT_FALSE(service.uiContext);
  EXPECT_FALSE(service.hasListeners());
  EXPECT_EQ(LocationFixFilter::kAccuracyBound, 150);
  EXPECT_EQ(LocationFixFilter::kInterval, std::chrono::seconds(60));
  EXPECT_FALSE(service.updateThrottle.lastAccuracy);
  EXPECT_FALSE(service.updateThrottle.lastAcceptedAt);
}

TEST(LocationServiceStart, TheFirstFixIsAcceptedWhateverItsAccuracy) {
  LocationService service;
  EXPECT_TRUE(service.updateThrottle.acceptFix(5000));
  EXPECT_FALSE(service.updateThrottle.acceptFix(6000)) << "a worse one right after is not";
}

TEST(LocationServiceStart, TheProcessHasOneServiceAskingTwiceResetsNothing) {
  LocationService& first = LocationService::instance();
  first.skyBrightnessGeneration += 7;
  LocationService& second = LocationService::instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.skyBrightnessGeneration, first.skyBrightnessGeneration);
  first.skyBrightnessGeneration -= 7;
}

}  // namespace
}  // namespace orvane::common
