/*
 * Checks how a set of raw property values is turned into the camera status shown to the rest of
 * the program. Each test fills the maps, calls buildSonyStatus with a model name and looks at
 * decoded numbers, choices and writable flags. Missing or out-of-range readings must leave a field
 * empty, and the magnifier also depends on the model.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/sony/core/sony_status.h"

namespace orvane::camera {
namespace {

using namespace sony_code;

TEST(SonyStatus, AnEmptyReadGivesTheEmptyStatusButNoMagnifier) {
  CameraStatus expected = kEmptyCameraStatus;
  // The one field that is known even without data: no magnifier property means not available, not
  // unknown.
  expected.magnifierAvailable = false;
  EXPECT_EQ(buildSonyStatus(SonyPropertySet{}, "ILCE7M4"), expected);
}

TEST(SonyStatus, ValuesFlagsAndChoicesOfOneRead) {
  SonyPropertySet set;
  set.currentValues = {{kIso, 800},          {kFNumber, 560},       {kShutterSpeed, 0x10000 | 250},
                       {kExposureCompensation, 0xFFFFFD44},          {kBattery, 87},
                       {kRecording, 1},      {kFocusMode, 2},       {kExposureProgram, 1},
                       {kFocusArea, 0x104},  {kFocusDistance, 1234}, {kMagnifier, 0x0000002D014000F0LL},
                       {kFocusPosition, 42}};
  // The leading zeros must be gone from the choices, in line with the nonzero filter.
  set.enumerations[kIso] = {0, 100, 800};
  set.enumerations[kFNumber] = {0, 70, 560};
  // Shutter has a range and no list, so its choices are the 35 candidates from 1/3 to 1/8000.
  set.ranges[kShutterSpeed] = {0x10000 | 3, 0x10000 | 8000, 1};
  set.accessBytes = {{kIso, {1, 1}}, {kFNumber, {1, 2}}, {kFocusMode, {1, 1}}, {kMagnifier, {1, 1}}};
  const CameraStatus s = buildSonyStatus(set, "ILCE7M4");
  EXPECT_EQ(s.iso, 800);
  EXPECT_EQ(s.aperture, 560);
  EXPECT_EQ(s.shutter, 0x10000 | 250);
  // The raw value is a signed 32-bit number read unsigned: 0xFFFFFD44 is 2^32 - 700.
  EXPECT_EQ(s.exposureCompensation, -700);
  EXPECT_EQ(s.batteryLevel, 87);
  EXPECT_TRUE(s.movieRecording);
  EXPECT_EQ(s.isoChoices, (std::vector<std::int64_t>{100, 800}));
  EXPECT_EQ(s.apertureChoices, (std::vector<std::int64_t>{70, 560}));
  EXPECT_EQ(s.shutterChoices.size(), 35u);
  EXPECT_EQ(s.writable.iso, true);
  EXPECT_EQ(s.writable.aperture, false);
  EXPECT_EQ(s.writable.shutter, std::nullopt);
  EXPECT_EQ(s.focusMode, 2);
  EXPECT_EQ(s.focusModeWritable, true);
  EXPECT_EQ(s.exposureProgram, 1);
  EXPECT_EQ(s.exposureProgramWritable, std::nullopt);
  EXPECT_EQ(s.focusArea, 0x104);
  EXPECT_EQ(s.focusDistance, 1234.0);
  // One 64-bit value holds three fields: 0x2D = 45 above bit 32, 0x0140 = 320 in the next 16 bits
  // and 0x00F0 = 240 in the lowest.
  EXPECT_EQ(s.magnification, 45);
  EXPECT_EQ(s.magnifierX, 320);
  EXPECT_EQ(s.magnifierY, 240);
  EXPECT_EQ(s.magnifierAvailable, true);
  EXPECT_EQ(s.focusPosition, 42);
  // Same data, other model: the property alone does not make the magnifier available.
  EXPECT_EQ(buildSonyStatus(set, "ILCE1M2").magnifierAvailable, false);
}

TEST(SonyStatus, BoundariesOfApertureBatteryCompensationAndDistance) {
  struct Case {
    std::uint16_t code;
    std::int64_t raw;
    bool kept;
  };
  // Aperture holds for 1 to 32766 and battery for 0 to 100; a distance of 0 is no reading.
  const Case cases[] = {
      {kFNumber, 0, false},       {kFNumber, 1, true},     {kFNumber, 32766, true},  {kFNumber, 32767, false},
      {kFNumber, 0xFFFF, false},  {kBattery, 0, true},     {kBattery, 100, true},    {kBattery, 101, false},
      {kFocusDistance, 0, false}, {kFocusDistance, 1, true},
  };
  for (const Case& c : cases) {
    SonyPropertySet set;
    set.currentValues[c.code] = c.raw;
    const CameraStatus s = buildSonyStatus(set, "");
    const bool kept = c.code == kFNumber ? s.aperture.has_value()
                      : c.code == kBattery ? s.batteryLevel.has_value()
                                           : s.focusDistance.has_value();
    EXPECT_EQ(kept, c.kept) << std::hex << c.code << " " << std::dec << c.raw;
  }
  SonyPropertySet set;
  // All 32 bits set stands for infinity, not for a very large distance.
  set.currentValues[kFocusDistance] = 0xFFFFFFFF;
  set.currentValues[kExposureCompensation] = 0x7FFFFFFF;
  EXPECT_TRUE(std::isinf(*buildSonyStatus(set, "").focusDistance));
  EXPECT_EQ(buildSonyStatus(set, "").exposureCompensation, 0x7FFFFFFF);
  // The smallest value with the sign bit set, one above the positive limit just tested, must turn
  // to -2^31.
  set.currentValues[kExposureCompensation] = 0x80000000LL;
  EXPECT_EQ(buildSonyStatus(set, "").exposureCompensation, -0x80000000LL);
}

}  // namespace
}  // namespace orvane::camera
