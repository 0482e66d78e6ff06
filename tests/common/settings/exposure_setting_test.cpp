/*
 * Checks that the exposure value at ISO 100 and its text form come out right, and that two
 * exposures count as the same within a small tolerance on aperture and shutter.
 */
#include "common/settings/exposure_setting.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

ExposureSetting exposure(std::int64_t iso, double fNumber, double shutterSeconds) {
  ExposureSetting e;
  e.iso = iso;
  e.fNumber = fNumber;
  e.shutterSeconds = shutterSeconds;
  return e;
}

TEST(ExposureSetting, TextAndExposureValue) {
  // 2.8² / 0.01 = 784 and log2(784) = 9.6147; going from ISO 100 to 400 is two stops and takes off
  // 2.
  EXPECT_NEAR(exposureValue100(exposure(100, 2.8, 0.01)), 9.6147, 1e-4);
  EXPECT_NEAR(exposureValue100(exposure(400, 2.8, 0.01)), 7.6147, 1e-4);
  EXPECT_EQ(exposureText(exposure(100, 2.8, 0.01)), "ISO=100 f=2.8 shutter=10.0000ms EV100=9.615");
  EXPECT_EQ(exposureText(exposure(3200, 1.4, 30)), "ISO=3200 f=1.4 shutter=30000.0000ms EV100=-8.936");
}

TEST(ExposureSetting, NearEquality) {
  const ExposureSetting base = exposure(100, 8, 1.0 / 100);
  struct Case {
    ExposureSetting other;
    bool same;
  };
  // 1/98 s is about 2% longer than 1/100 s and still counts as the same, 1/96 s is about 4% longer
  // and does not; likewise f/8.04 passes and f/8.1 fails.
  for (const Case& c : {Case{exposure(100, 8, 1.0 / 98), true}, Case{exposure(100, 8, 1.0 / 96), false},
                        Case{exposure(200, 8, 1.0 / 100), false}, Case{exposure(100, 8.04, 1.0 / 100), true},
                        Case{exposure(100, 8.1, 1.0 / 100), false}, Case{exposure(100, 8, 0), false}}) {
    EXPECT_EQ(sameExposureSetting(base, &c.other), c.same) << c.other.fNumber << " " << c.other.shutterSeconds;
  }
  const ExposureSetting zero = exposure(100, 8, 0);
  const ExposureSetting alsoZero = exposure(100, 8, 0);
  EXPECT_TRUE(sameExposureSetting(zero, &alsoZero));
  EXPECT_FALSE(sameExposureSetting(base, nullptr));
}

}  // namespace
}  // namespace orvane::common
