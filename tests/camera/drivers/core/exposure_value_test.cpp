/*
 * Checks the plain exposure arithmetic, which knows nothing of camera makes: EV from aperture,
 * time and ISO, the EV offset of an 8-bit spot code, the choice of probe path, and the text for a
 * log line. The spot code and the EV together decide the path.
 */
#include "camera/drivers/core/exposure_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::camera {
namespace {

TEST(ExposureValue, Ev100OfTheExposure) {
  EXPECT_NEAR(exposureEv100(4, 1.0 / 60, 100), std::log2(16 * 60.0), 1e-12);
  EXPECT_NEAR(exposureEv100(4, 1.0 / 60, 100), 9.91, 0.005);
  EXPECT_NEAR(exposureEv100(4, 1.0 / 60, 400), 7.91, 0.005);
  EXPECT_NEAR(exposureEv100(1, 1, 100), 0, 1e-12);
  // ISO 6400 is 64 times 100, which takes off six stops.
  EXPECT_NEAR(exposureEv100(2.8, 30, 6400), std::log2(2.8 * 2.8 / 30) - 6, 1e-12);
}

TEST(ExposureValue, SpotCodesDecodeThroughTheSrgbCurve) {
  // Both sides of the curve's knee at 0.04045 (code 10.3).
  EXPECT_DOUBLE_EQ(spotCodeLinear(10), 10 / 255.0 / 12.92);
  // 11/255 is about 0.043, just above the knee, so the power branch applies.
  EXPECT_DOUBLE_EQ(spotCodeLinear(11), std::pow((11 / 255.0 + 0.055) / 1.055, 2.4));
  EXPECT_DOUBLE_EQ(spotCodeLinear(255), 1);
  EXPECT_DOUBLE_EQ(spotCodeLinear(300), 1);  // limited to 0..255 first
  EXPECT_DOUBLE_EQ(spotCodeLinear(-5), 0);
  EXPECT_DOUBLE_EQ(spotCodeEvOffset(kSpotReferenceCode), 0);
  EXPECT_GT(spotCodeEvOffset(249), 0);
  EXPECT_LT(spotCodeEvOffset(9), -5);
  // Code 0 is linear 0, whose logarithm is minus infinity; callers must expect that.
  EXPECT_EQ(spotCodeEvOffset(0), -std::numeric_limits<double>::infinity());
}

TEST(ExposureValue, ProbePathFollowsTheWindowAndTheCaptureLimit) {
  const struct {
    int code;
    std::optional<double> ev;
    ExposureProbePath path;
  } cases[] = {
      {9, -10.0, ExposureProbePath::none},     {249, 3.0, ExposureProbePath::none},
      {128, std::nullopt, ExposureProbePath::none},
      {8, 3.0, ExposureProbePath::stepping},   {250, 3.0, ExposureProbePath::stepping},
      {0, -4.5, ExposureProbePath::capture},   {255, -4.5, ExposureProbePath::capture},
      {0, -9.0, ExposureProbePath::capture},   {0, -4.49, ExposureProbePath::stepping},
      {255, std::nullopt, ExposureProbePath::stepping},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exposureProbePathFor(c.code, c.ev), c.path) << c.code << " " << c.ev.value_or(99);
  }
}

TEST(ExposureValue, ShutterTextOfTheProbeLines) {
  const struct {
    std::optional<double> seconds;
    const char* text;
  } cases[] = {
      {std::nullopt, "?"}, {0.004, "1/250"}, {0.4, "1/3"},  {1.0 / 8000, "1/8000"}, {0.999, "1/1"},
      {1, "1.0s"},         {1.3, "1.3s"},    {9.96, "10.0s"}, {10, "10s"},           {30, "30s"},
      {0.0, "?"},          {-1, "?"},
      {std::numeric_limits<double>::quiet_NaN(), "?"},
  };
  // The format is chosen before rounding: 9.96 is below 10, keeps one decimal and becomes 10.0s,
  // while 10 gives 10s. Likewise 0.999 stays a fraction, 1/1. Zero, negative times and NaN have no
  // text.
  for (const auto& c : cases) EXPECT_EQ(probeShutterText(c.seconds), c.text) << c.seconds.value_or(-99);
  // 1/t exactly half-way rounds away from zero: 1/2.5 is 0.4, 1 / 0.4 = 2.5 → 1/3.
  EXPECT_EQ(probeShutterText(1 / 2.5), "1/3");
}

TEST(ExposureValue, ExposureTextJoinsShutterAndIso) {
  // Each half falls back to its own question mark.
  EXPECT_EQ(probeExposureText(0.004, 400), "1/250 ISO 400");
  EXPECT_EQ(probeExposureText(std::nullopt, std::nullopt), "? ISO ?");
  EXPECT_EQ(probeExposureText(30, std::nullopt), "30s ISO ?");
}

}  // namespace
}  // namespace orvane::camera
