/*
 * These tests fix the rounding and units of three size texts: storage totals that change unit at
 * each factor of 1024, plain megabyte numbers, and frame sizes. Totals and megabyte numbers have
 * at most two decimals and drop trailing zeros, while frame sizes below 100 keep one decimal even
 * if it is zero.
 */
#include "planning/exposure/core/storage_size_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

// Each unit's threshold is 1024 of the one below; both sides of each.
TEST(StorageSizeTextTest, TotalsInMegaGigaAndTerabytes) {
  // Not-a-number, infinite and negative totals share the dash as their text, while 0 is a real
  // size and shows as 0 MB.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double megabytes;
    const char* text;
  } cases[] = {
      {0, "0 MB"},          {12.5, "12.5 MB"},   {12.34, "12.34 MB"},       {1023, "1023 MB"}, {1024, "1 GB"},
      {1536, "1.5 GB"},     {27000, "26.37 GB"},  // 900 frames of 30 MB: 26.3671875 GB
      {1047552, "1023 GB"}, {1048576, "1 TB"},   {1048576 * 2.5, "2.5 TB"}, {-0.5, "—"},       {nan, "—"},
      {inf, "—"},           {-inf, "—"},
  };
  // The input is printed on failure, since several cases share the same expected dash.
  for (const auto& c : cases) EXPECT_EQ(formatStorage(c.megabytes), c.text) << c.megabytes;
}

TEST(StorageSizeTextTest, MegabyteNumbersKeepOnlyTheDecimalsTheyNeed) {
  EXPECT_EQ(formatMegabytes(26), "26");
  EXPECT_EQ(formatMegabytes(26.5), "26.5");
  EXPECT_EQ(formatMegabytes(26.3671875), "26.37");
  EXPECT_EQ(formatMegabytes(0.25), "0.25");
}

// Whole from 100 up, one fixed decimal below it.
TEST(StorageSizeTextTest, FrameSizesRoundFromOneHundred) {
  const struct {
    double megabytes;
    const char* text;
  } cases[] = {
      {125.4, "125"}, {125.5, "126"}, {100, "100"}, {99.94, "99.9"}, {12.34, "12.3"}, {30, "30.0"}, {0.04, "0.0"},
  };
  // 125.4 and 125.5 show rounding to whole numbers; 0.04 keeps its decimal and becomes 0.0.
  for (const auto& c : cases) EXPECT_EQ(formatFrameSize(c.megabytes), c.text) << c.megabytes;
}

}  // namespace
}  // namespace orvane::planning
