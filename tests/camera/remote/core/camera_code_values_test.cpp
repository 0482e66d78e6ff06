/*
 * Checks how raw ISO, aperture and shutter codes become plain numbers, f-numbers and seconds for
 * each make. The makes share no common encoding, so every table mixes ordinary codes with the
 * reserved or malformed ones that must give std::nullopt instead of a plausible wrong value. ISO
 * results are whole numbers and compared exactly; the other two go through floating point and are
 * compared within a tolerance.
 */
#include "camera/remote/core/camera_code_values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::camera {
namespace {

using B = CameraBrand;

// The Canon codes climb 8 per stop from 0x48 = 100: 0x58 is 16 higher, two stops, hence 400. Only
// listed codes count, so 0x49 is refused though it lies between valid ones.
TEST(CameraCodeValues, IsoByMake) {
  const struct {
    B brand;
    std::int64_t raw;
    std::optional<std::int64_t> iso;
  } cases[] = {
      {B::canon, 0x48, 100},       {B::canon, 0x4b, 125},       {B::canon, 0x4d, 160},
      {B::canon, 0x58, 400},       {B::canon, 0x65, 1250},      {B::canon, 0x78, 6400},
      {B::canon, 0x98, 102400},    {B::canon, 0x00, std::nullopt},  // auto
      {B::canon, 0x49, std::nullopt},                                // not a code
      {B::sony, 400, 400},         {B::sony, 0x10000064, 100},  // high byte 0x10: low 24 bits
      {B::sony, 0xFFFFFF, std::nullopt}, {B::sony, 0xFFFFFFFF, std::nullopt},
      {B::nikon, 6400, 6400},      {B::nikon, 0x10000C80, 3200}, {B::nikon, 0, std::nullopt},
      {B::fuji, 800, 800},         {B::fuji, 0xFFFFFFFF, std::nullopt}, {B::fuji, 0x80000190, std::nullopt},
      {B::panasonic, 200, 200},    {B::panasonic, 0, std::nullopt},
      {B::olympus, 1600, 1600},    {B::olympus, 0xFFFFFFFE, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isoFromCode(c.brand, c.raw), c.iso) << static_cast<int>(c.brand) << " 0x" << std::hex << c.raw;
  }
}

// Canon follows 2^((raw - 8) / 16), so 40 gives 2^2 = 4.0. Sony, Nikon and Fujifilm store
// hundredths (280 is 2.8) and Olympus tenths (40 is 4.0).
TEST(CameraCodeValues, ApertureByMake) {
  const struct {
    B brand;
    std::int64_t raw;
    std::optional<double> fNumber;
  } cases[] = {
      {B::canon, 8, 1.0},          {B::canon, 40, 4.0},          {B::canon, 0x30, std::pow(2.0, 2.5)},
      {B::canon, 0, std::nullopt}, {B::canon, 255, std::nullopt}, {B::canon, 0xFFFF, std::nullopt},
      {B::canon, 0xFFFFFFFF, std::nullopt},
      {B::sony, 800, 8.0},         {B::nikon, 280, 2.8},         {B::fuji, 560, 5.6},
      {B::sony, 0, std::nullopt},  {B::sony, 0xFFFF, std::nullopt},
      {B::olympus, 40, 4.0},       {B::panasonic, 40, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = apertureFromCode(c.brand, c.raw);
    // Both sides must agree on having a value before either is dereferenced; ASSERT leaves the
    // test here when they do not.
    ASSERT_EQ(got.has_value(), c.fNumber.has_value()) << static_cast<int>(c.brand) << " " << c.raw;
    if (got) EXPECT_NEAR(*got, *c.fNumber, 1e-12) << c.raw;
  }
}

TEST(CameraCodeValues, ShutterByMake) {
  const struct {
    B brand;
    // Needs 64 bits: Nikon rows use bit 32, and 0xFFFFFFFF has to stay a positive number.
    std::int64_t raw;
    std::optional<double> seconds;
  } cases[] = {
      {B::sony, 0x0001'00FA, 1.0 / 250},  {B::sony, 0x001E'0001, 30},  {B::sony, 0x000D'000A, 1.3},
      {B::sony, 0xFFFFFFFF, std::nullopt}, {B::sony, 0x0000'0001, std::nullopt}, {B::sony, 0x0001'0000, std::nullopt},
      {B::olympus, 0x0001'003C, 1.0 / 60}, {B::olympus, 0xFFFFFFFA, std::nullopt},
      {B::olympus, 0xFFFFFFFC, std::nullopt}, {B::olympus, 0xFFFFFFFB, std::nullopt},
      {B::olympus, 0xFFFFFFFF, std::nullopt}, {B::olympus, 0x0005'0000, std::nullopt},
      {B::nikon, 40, 0.004},              {B::nikon, 300000, 30},     {B::nikon, 0, std::nullopt},
      {B::nikon, 0xFFFFFFFF, std::nullopt},
      {B::nikon, (1LL << 32) | 0x0001'00FA, 1.0 / 250}, {B::nikon, (1LL << 32) | 0xFFFFFFFD, std::nullopt},
      {B::nikon, (1LL << 32) | 0xFFFFFFFC, 65535.0 / 65532}, {B::nikon, 1LL << 32, std::nullopt},
      {B::nikon, (1LL << 32) | 0x0000'0004, std::nullopt},
      {B::canon, 0x10, 32},               {B::canon, 0x68, 1.0 / 64}, {B::canon, 96, 1.0 / 32},
      {B::canon, 1, std::pow(2.0, 95.0 / 8) / 32}, {B::canon, 11, std::pow(2.0, 85.0 / 8) / 32},
      {B::canon, 13, std::pow(2.0, 83.0 / 8) / 32}, {B::canon, 254, std::pow(2.0, -158.0 / 8) / 32},
      {B::canon, 12, std::nullopt},       {B::canon, 0, std::nullopt}, {B::canon, 255, std::nullopt},
      {B::fuji, 4000, 0.004},             {B::fuji, 64000030, 120},   {B::fuji, 64000060, 240},
      {B::fuji, 64000090, 480},           {B::fuji, 64000120, 900},   {B::fuji, 64000150, 1800},
      {B::fuji, 64000180, 3600},          {B::fuji, 0, std::nullopt}, {B::fuji, 0xFFFF, std::nullopt},
      {B::fuji, 0xFFFFFFFF, std::nullopt},
      {B::panasonic, 250, 4.0},           {B::panasonic, 0x80000000 | 2500, 2.5},
      {B::panasonic, 0, std::nullopt},    {B::panasonic, 0xFFFFFFFF, std::nullopt},
  };
  // Panasonic codes are thousandths of the reciprocal, 1000 / 250 = 4 s, but with bit 31 set
  // thousandths of a second, 2500 / 1000 = 2.5 s. Fujifilm codes are microseconds, except the
  // 640000xx rows, which map to fixed long times.
  for (const auto& c : cases) {
    const auto got = shutterSecondsFromCode(c.brand, c.raw);
    ASSERT_EQ(got.has_value(), c.seconds.has_value()) << static_cast<int>(c.brand) << " 0x" << std::hex << c.raw;
    // The tolerance scales with the expected time, since the rows run from far below a microsecond
    // to an hour.
    if (got) EXPECT_NEAR(*got, *c.seconds, 1e-12 * *c.seconds) << static_cast<int>(c.brand) << " " << c.raw;
  }
}

}  // namespace
}  // namespace orvane::camera
