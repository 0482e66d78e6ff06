/*
 * Checks the texts for the device's latitude, longitude and altitude against values written
 * straight into the shared location service.
 */
#include "common/context/location_texts.h"

#include <gtest/gtest.h>

#include "common/context/location_service.h"
#include "common/settings/display_settings.h"

namespace orvane::common {
namespace {

TEST(LocationTexts, TheDevicePositionInTheUsersFormatsAndNoAltitudeAsADash) {
  LocationService& service = LocationService::instance();
  // The service and the settings are shared by the process, so the old values are kept here and
  // put back at the end.
  const double latitude = service.deviceLatitude, longitude = service.deviceLongitude, altitude = service.deviceAltitude;
  const CoordinateFormat format = DisplaySettings::instance().coordinateFormat();
  DisplaySettings::instance().setCoordinateFormat(CoordinateFormat::decimal);
  service.deviceLatitude = -33.8688;
  service.deviceLongitude = 151.2093;
  service.deviceAltitude = 0;
  EXPECT_EQ(currentLatitudeText(), "33.8688°S");
  EXPECT_EQ(currentLongitudeText(), "151.2093°E");
  EXPECT_EQ(currentAltitudeText(), "—");
  // Exactly 0 stands for an unknown altitude and gives the dash, while 0.4 is a real value that
  // rounds to 0 m.
  service.deviceAltitude = 0.4;
  EXPECT_EQ(currentAltitudeText(), "0 m");
  service.deviceAltitude = 58.6;
  EXPECT_EQ(currentAltitudeText(), "59 m");
  // In the plain format the sign replaces the hemisphere letter.
  DisplaySettings::instance().setCoordinateFormat(CoordinateFormat::decimalPlain);
  EXPECT_EQ(currentLatitudeText(), "-33.8688");
  service.deviceLatitude = latitude;
  service.deviceLongitude = longitude;
  service.deviceAltitude = altitude;
  DisplaySettings::instance().setCoordinateFormat(format);
}

}  // namespace
}  // namespace orvane::common
