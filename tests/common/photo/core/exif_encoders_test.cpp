/*
 * Compares the EXIF text of dates and the EXIF rationals of angles with exact expected values, so
 * a change in padding, rounding or denominators makes a row fail.
 */
#include "common/photo/core/exif_encoders.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::common {
namespace {

using base::DateTime;
using R = ExifRational;

TEST(ExifEncoders, DateTimeTextPadsEveryPartAfterTheYear) {
  EXPECT_EQ(exifDateTimeText(DateTime::utc(2024, 3, 5, 7, 8, 9)), "2024:03:05 07:08:09");
  EXPECT_EQ(exifDateTimeText(DateTime::utc(987, 11, 25, 23, 59, 0)), "987:11:25 23:59:00");
  EXPECT_EQ(exifDateTimeText(DateTime::utc(2026, 3, 7)), "2026:03:07 00:00:00");
  EXPECT_EQ(exifDateTimeText(DateTime::utc(2026, 3, 7, 5, 4, 9)), "2026:03:07 05:04:09");
}

TEST(ExifEncoders, DmsRationalsOfTheMagnitude) {
  struct Case {
    double angle;
    std::array<R, 3> expected;
  };
  // The sign is dropped and seconds are rounded to thousandths: for 12.345678, 0.345678 × 60 gives
  // 20 minutes, and the remaining 0.74068 × 60 = 44.4408 seconds become 44441/1000. A negative
  // angle therefore gives the same rationals as its positive twin.
  const Case cases[] = {
      {0.0, {R{0, 1}, R{0, 1}, R{0, 1000}}},
      {47.5, {R{47, 1}, R{30, 1}, R{0, 1000}}},
      {-8.25, {R{8, 1}, R{15, 1}, R{0, 1000}}},
      {12.345678, {R{12, 1}, R{20, 1}, R{44441, 1000}}},
      {-33.8568, {R{33, 1}, R{51, 1}, R{24480, 1000}}},
      {33.8568, {R{33, 1}, R{51, 1}, R{24480, 1000}}},
      {-179.999, {R{179, 1}, R{59, 1}, R{56400, 1000}}},
      // 59.9999 seconds round up to 60.000 and stay in the seconds.
      {10 + 59.9999 / 3600.0, {R{10, 1}, R{0, 1}, R{60000, 1000}}},
      // 59.9994 seconds stay below.
      {10 + 59.9994 / 3600.0, {R{10, 1}, R{0, 1}, R{59999, 1000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(exifDmsRationals(c.angle), c.expected);
  }
}

}  // namespace
}  // namespace orvane::common
