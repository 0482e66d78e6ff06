#include "common/sky/framing_label.h"

#include <gtest/gtest.h>

#include "common/settings/ephemeris_settings.h"
#include "common/settings/settings_test_support.h"

namespace orvane::common {
namespace {

class FramingLabelTest : public testing::FreshSettingsTest {};

TEST_F(FramingLabelTest, WritesAltitudeAzimuthThenHeightByWidth) {
  const SkyFraming framing{.centreAzimuth = 135, .centreAltitude = 12.5, .rectangular = true, .halfWidth = 7.5,
                           .halfHeight = 5};
  EXPECT_EQ(framingLabel({"en_US"}, framing), "+12.5° / 135.0° · 10.0° × 15.0°");
  // The angles follow the locale; the sizes are plain one-decimal numbers.
  EXPECT_EQ(framingLabel({"de_DE"}, framing), "+12,5° / 135,0° · 10.0° × 15.0°");

  SkyFraming low = framing;
  low.centreAltitude = -3.25;
  low.halfWidth = 0.025;
  setEphemerisSetting("angleDigits", 2);
  EXPECT_EQ(framingLabel({"en_US"}, low), "−3.25° / 135.0° · 10.0° × 0.1°");
}

}  // namespace
}  // namespace orvane::common
