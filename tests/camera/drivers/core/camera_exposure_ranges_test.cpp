/*
 * Checks how the lists of values a camera offers are reduced to one range each for shutter,
 * aperture and ISO. Every code is decoded by the rules of its make, codes that stand for no value
 * drop out, and the two extremes remain. A list with no usable code leaves its range unset.
 */
#include "camera/drivers/core/camera_exposure_ranges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::camera {
namespace {

CameraStatus offering(std::vector<std::int64_t> iso, std::vector<std::int64_t> aperture,
                      std::vector<std::int64_t> shutter) {
  CameraStatus status;
  status.isoChoices = std::move(iso);
  status.apertureChoices = std::move(aperture);
  status.shutterChoices = std::move(shutter);
  return status;
}

// Numerator in the high 16 bits, denominator in the low ones, so both must stay below 65536; (1,
// 250) gives 0x000100FA.
constexpr std::int64_t sonyFraction(std::int64_t numerator, std::int64_t denominator) {
  return numerator << 16 | denominator;
}

TEST(CameraExposureRanges, TheOfferedValuesGiveTheExtremesWithoutAutoBulbOrUnsetCodes) {
  struct Case {
    std::string name;
    CameraBrand brand;
    CameraStatus status;
    CameraExposureRanges expected;
  };
  // A range names its largest number first: longest time, highest f-number, highest ISO. In the
  // Sony row 0x10000032 has to count as ISO 50, its low part 0x32, and 300/10 is 30 s. In the
  // Fujifilm row 250 is 0.00025 s, while 64000180 must give 3600 s rather than 64 s.
  const std::vector<Case> cases{
      {"Sony: auto ISO, bulb and the unset aperture are not values; the list order does not matter",
       CameraBrand::sony,
       offering({0xFFFFFF, 800, 100, 0x10000032, 3200}, {0xFFFF, 1100, 280, 400},
                {0, sonyFraction(1, 8000), sonyFraction(300, 10), sonyFraction(1, 250)}),
       {.shutter = CameraValueRange<double>{30, 1.0 / 8000},
        .aperture = CameraValueRange<double>{11, 2.8},
        .iso = CameraValueRange<std::int64_t>{3200, 50}}},
      {"Canon: ISO code 0 is auto and shutter code 12 is bulb",
       CameraBrand::canon,
       offering({0x00, 0x48, 0x78}, {0x18, 0x28, 0x50}, {0x0C, 0x10, 0xA0}),
       {.shutter = CameraValueRange<double>{32, 1.0 / 8192},
        .aperture = CameraValueRange<double>{22.627416997969522, 2},
        .iso = CameraValueRange<std::int64_t>{6400, 100}}},
      {"Fujifilm: the long-exposure codes are minutes, not microseconds; negative ISO codes are auto",
       CameraBrand::fuji,
       offering({-1, 160, 12800}, {280, 1600}, {250, 1000000, 64000180}),
       {.shutter = CameraValueRange<double>{3600, 0.00025},
        .aperture = CameraValueRange<double>{16, 2.8},
        .iso = CameraValueRange<std::int64_t>{12800, 160}}},
      {"one value offered is a range of one", CameraBrand::sony, offering({400}, {}, {}),
       {.iso = CameraValueRange<std::int64_t>{400, 400}}},
      {"nothing offered, or only codes without a value: no range", CameraBrand::sony,
       offering({0xFFFFFF, 0xFFFFFFFF}, {0xFFFF}, {0}), {}},
  };
  for (const Case& c : cases) {
    // Compared with plain equality, not a tolerance, which is why the Canon f-number is written
    // out to its last digit.
    EXPECT_EQ(exposureRangesOf(c.brand, c.status), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace orvane::camera
