/*
 * Checks how raw numbers reported by Sony, Canon and Nikon bodies become status values. The
 * functions under test take a raw value and return a reading, with no reading where the number is
 * out of range or unknown. The tables sit on the edges of each range, since that is where a
 * changed comparison would show. No state passes from one case to the next.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "camera/core/camera_status_readings.h"

namespace orvane::camera {
namespace {

using Reading = std::optional<std::int64_t>;

// Both makes accept 1 to 32766 (0x7FFE) unchanged; 0 and 32767 (0x7FFF) give no reading.
TEST(CameraStatusReadings, AperturesKeepOnlyTheirMakesRange) {
  const std::vector<std::pair<std::int64_t, Reading>> sony = {
      {0, std::nullopt}, {1, 1}, {800, 800}, {32766, 32766}, {32767, std::nullopt}, {0xFFFE, std::nullopt}};
  for (const auto& [raw, reading] : sony) EXPECT_EQ(sonyApertureReading(raw), reading) << "sony " << raw;
  const std::vector<std::pair<std::int64_t, Reading>> nikon = {
      {-1, std::nullopt}, {0, std::nullopt}, {1, 1}, {0x7FFE, 0x7FFE}, {0x7FFF, std::nullopt}};
  for (const auto& [raw, reading] : nikon) EXPECT_EQ(nikonApertureReading(raw), reading) << "nikon " << raw;
}

TEST(CameraStatusReadings, BatteryLevels) {
  const std::vector<std::pair<std::int64_t, Reading>> percent = {
      {-1, std::nullopt}, {0, 0}, {87, 87}, {100, 100}, {101, std::nullopt}};
  for (const auto& [raw, reading] : percent) EXPECT_EQ(percentBatteryReading(raw), reading) << raw;
  // Canon's codes do not rise with the charge: 2 is 100 percent, 4 is 75 and 5 is 25. They need a
  // lookup, not arithmetic, and the unlisted codes 3 and 6 give nothing.
  const std::vector<std::pair<std::int64_t, Reading>> canon = {{0, 10}, {1, 50}, {2, 100}, {3, std::nullopt},
                                                               {4, 75}, {5, 25}, {6, std::nullopt}};
  for (const auto& [raw, reading] : canon) EXPECT_EQ(canonBatteryReading(raw), reading) << raw;
}

TEST(CameraStatusReadings, SonyFocusDistanceCompensationAndMagnifier) {
  EXPECT_EQ(sonyFocusDistanceReading(0xFFFFFFFF), std::numeric_limits<double>::infinity());
  EXPECT_EQ(sonyFocusDistanceReading(0), std::nullopt);
  EXPECT_EQ(sonyFocusDistanceReading(8000), 8000.0);
  // The raw value is read as a signed 32-bit number: 0x100000000 - 0xFFFFFD44 = 0x2BC = 700, hence
  // -700.
  EXPECT_EQ(sonyExposureCompensationReading(0xFFFFFD44), -700);
  EXPECT_EQ(sonyExposureCompensationReading(300), 300);
  // Three fields are packed in one number: the low 16 bits give 0xF0, the next 16 give 0x120, and
  // the bits above them give 3.
  EXPECT_EQ(sonyMagnifierReading(0x0003'0120'00F0), (MagnifierReading{3, 0x120, 0xF0}));
  EXPECT_EQ(sonyMagnifierReading(0), (MagnifierReading{0, 0, 0}));

  // The model check ignores case and separators, as "ilce 1m2" is excluded like "ILCE-1M2". It is
  // no prefix check, since "ILCE-1" stays available, and an empty model is not excluded.
  const std::vector<std::tuple<bool, const char*, bool>> magnifier = {
      {true, "ILCE-7M4", true},    {false, "ILCE-7M4", false}, {true, "ILCE-1M2", false},
      {true, "ilce 1m2", false},   {true, "ILCE-1", true},     {true, "", true},
  };
  for (const auto& [writable, model, available] : magnifier) {
    EXPECT_EQ(sonyMagnifierAvailable(writable, model), available) << model << " " << writable;
  }
}

// ISO is writable for programs 0 to 4, with the shutter added for 1 and 3 and the aperture for 2,
// 3 and 4. Any setting not granted is left unset instead of false, and programs 5 and -1 grant
// nothing.
TEST(CameraStatusReadings, CanonWritesFollowTheExposureProgram) {
  const std::vector<std::pair<std::int64_t, CameraStatusWritable>> cases = {
      {0, {.aperture = std::nullopt, .iso = true, .shutter = std::nullopt}},
      {1, {.aperture = std::nullopt, .iso = true, .shutter = true}},
      {2, {.aperture = true, .iso = true, .shutter = std::nullopt}},
      {3, {.aperture = true, .iso = true, .shutter = true}},
      {4, {.aperture = true, .iso = true, .shutter = std::nullopt}},
      {5, {}},
      {-1, {}},
  };
  for (const auto& [program, writable] : cases) EXPECT_EQ(canonWritableForProgram(program), writable) << program;
}

TEST(CameraStatusReadings, NikonLongShutterCodesSitAboveTwoToThe32) {
  EXPECT_EQ(nikonLongShutterReading(0x00010002), 0x1'0001'0002ll);
  EXPECT_EQ(nikonLongShutterReading(-1), 0x1'FFFF'FFFFll) << "read as an unsigned 32-bit value";
  // The list drops 0, 0xFFFFFFFD and 0xFFFFFFFF, and the rest keep their order, each raised by
  // 0x100000000: 1 becomes 0x100000001.
  EXPECT_EQ(nikonLongShutterChoices({0, 1, 0x10002, 0xFFFFFFFC, 0xFFFFFFFD, 0xFFFFFFFF}),
            (std::vector<std::int64_t>{0x1'0000'0001ll, 0x1'0001'0002ll, 0x1'FFFF'FFFCll}));
}

}  // namespace
}  // namespace orvane::camera
