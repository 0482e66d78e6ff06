#include "viewfinder/sky/core/gfs_grid.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(GfsGrid, OnlyGribAnswersOfAtLeast100BytesAreTaken) {
  const auto body = [](std::string start, std::size_t size) {
    start.resize(size, 'x');
    return start;
  };
  EXPECT_TRUE(isGribAnswer(200, body("GRIB", 100)));
  EXPECT_FALSE(isGribAnswer(200, body("GRIB", 99)));
  EXPECT_FALSE(isGribAnswer(200, body("GRIB", 60)));
  EXPECT_FALSE(isGribAnswer(200, body("<html>", 5000)));
  EXPECT_FALSE(isGribAnswer(200, body("grib", 500)));
  EXPECT_FALSE(isGribAnswer(206, body("GRIB", 500)));
  EXPECT_FALSE(isGribAnswer(404, body("GRIB", 500)));
  EXPECT_FALSE(isGribAnswer(200, ""));
}

}  // namespace
}  // namespace orvane::viewfinder
