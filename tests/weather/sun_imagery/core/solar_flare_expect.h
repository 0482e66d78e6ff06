#pragma once

#include <gtest/gtest.h>

#include "weather/sun_imagery/core/solar_flare.h"

namespace orvane::weather::testing {

// Field by field, the flux within rounding: "M2.1" gives 2.1 × 1e-5, which is
// not the literal 2.1e-5 to the last bit.
inline void expectFlare(const SolarFlare& actual, const SolarFlare& expected) {
  EXPECT_EQ(actual.peakTime, expected.peakTime);
  EXPECT_EQ(actual.flareClass, expected.flareClass);
  EXPECT_DOUBLE_EQ(actual.peakFlux, expected.peakFlux);
  EXPECT_EQ(actual.beginTime, expected.beginTime);
  EXPECT_EQ(actual.endTime, expected.endTime);
  EXPECT_EQ(actual.region, expected.region);
}

}  // namespace orvane::weather::testing
