/*
 * Checks which HTTP answers count as GRIB data, judging by status, leading bytes and size
 * together.
 */
#include "common/sky/core/gfs_grid_request.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

TEST(GfsGridRequest, OnlyGribAnswersOfAtLeast200BytesAreTaken) {
  const auto body = [](std::string start, std::size_t size) {
    // Pads the start to the wanted size, so marker and length can be varied separately.
    start.resize(size, 'x');
    return start;
  };
  EXPECT_TRUE(isGribAnswer(200, body("GRIB", 200)));
  EXPECT_FALSE(isGribAnswer(200, body("GRIB", 199)));
  EXPECT_FALSE(isGribAnswer(200, body("GRIB", 60)));
  EXPECT_FALSE(isGribAnswer(200, body("<html>", 5000)));
  // The marker counts only at the very start.
  EXPECT_FALSE(isGribAnswer(200, body("<html><body>GRIB", 5000)));
  EXPECT_FALSE(isGribAnswer(200, body("grib", 500)));
  EXPECT_FALSE(isGribAnswer(206, body("GRIB", 500)));
  EXPECT_FALSE(isGribAnswer(404, body("GRIB", 500)));
  EXPECT_FALSE(isGribAnswer(200, ""));
}

}  // namespace
}  // namespace orvane::common
