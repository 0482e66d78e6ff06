/*
 * Checks the text shown for a held stick: a turn rate in degrees per second, or a speed in the
 * unit the user chose.
 */
#include "viewfinder/page/aerial_stick_readout_text.h"

#include <gtest/gtest.h>

#include "common/settings/display_settings.h"

namespace orvane::viewfinder {
namespace {

class AerialStickReadoutTextTest : public ::testing::Test {
 protected:
  // The unit is a process-wide setting, so it is put back for later tests.
  void TearDown() override { common::DisplaySettings::instance().resetForTesting(); }
};

TEST_F(AerialStickReadoutTextTest, TurnRatesInDegreesPerSecondAndSpeedsInTheUsersUnit) {
  const FlightSpeeds normal = flightSpeedsFor(AerialFlightGear::normal, {}, 1);
  const AerialExpo expo{.horizontal = 0.4, .vertical = 0.4, .yaw = 0.75};
  EXPECT_EQ(stickReadoutText(stickReadout({0.5, 0}, true, AerialStickMode::mode2, expo, normal)), "16°/s");
  const StickReadout climb = stickReadout({0, 1}, true, AerialStickMode::mode2, expo, normal);
  EXPECT_EQ(stickReadoutText(climb), "22 km/h");
  // The same readout is formatted again: it holds no unit, which is read when the text is made.
  common::DisplaySettings::instance().setSpeedUnit(common::WindSpeedUnit::ms);
  EXPECT_EQ(stickReadoutText(climb), "6.0 m/s");
}

}  // namespace
}  // namespace orvane::viewfinder
