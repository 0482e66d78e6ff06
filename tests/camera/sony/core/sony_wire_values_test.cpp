#include <gtest/gtest.h>

#include <cmath>

#include "camera/sony/core/sony_model_rules.h"
#include "camera/sony/core/sony_wire_values.h"

namespace orvane::camera {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SonyWireValues, ButtonAndIntegerEncodings) {
  EXPECT_EQ(sonyButtonValue(true), (Bytes{2, 0}));
  EXPECT_EQ(sonyButtonValue(false), (Bytes{1, 0}));
  EXPECT_EQ(u16Le(0x12345), (Bytes{0x45, 0x23}));
  EXPECT_EQ(u32Le(0x1234567890ULL), (Bytes{0x90, 0x78, 0x56, 0x34}));
  EXPECT_EQ(u64Le(0x0000002D014000F0ULL), (Bytes{0xF0, 0x00, 0x40, 0x01, 0x2D, 0x00, 0x00, 0x00}));
}

TEST(SonyExposureNumber, ShutterIsSecondsAndOtherCodesTheirRawValue) {
  EXPECT_EQ(sonyExposureNumber(0xD20D, std::nullopt), std::nullopt);
  EXPECT_TRUE(std::isinf(*sonyExposureNumber(0xD20D, 0)));
  EXPECT_TRUE(std::isinf(*sonyExposureNumber(0xD20D, 0xFFFFFFFF)));
  EXPECT_DOUBLE_EQ(*sonyExposureNumber(0xD20D, (300 << 16) | 10), 30.0);
  EXPECT_DOUBLE_EQ(*sonyExposureNumber(0xD20D, 0x10000 | 250), 1.0 / 250);
  EXPECT_EQ(sonyExposureNumber(0xD20D, 0x10000), std::nullopt);
  EXPECT_DOUBLE_EQ(*sonyExposureNumber(0x5007, 560), 560.0);
  EXPECT_DOUBLE_EQ(*sonyExposureNumber(0x5007, 0), 0.0);
}

TEST(SonyObjectAddedHandle, EachFramingAndTheHandlesThatCountAsNone) {
  struct Case {
    const char* name;
    Bytes event;
    std::optional<std::uint32_t> expected;
  };
  const Case cases[] = {
      {"usb container", {0x10, 0, 0, 0, 4, 0, 0x01, 0xC2, 9, 0, 0, 0, 0x44, 0x33, 0x22, 0x11}, 0x11223344},
      {"usb container too short", {0x10, 0, 0, 0, 4, 0, 0x01, 0xC2, 9, 0, 0, 0, 0x44, 0x33, 0x22}, std::nullopt},
      {"ptp/ip event", {0x12, 0, 0, 0, 8, 0, 0, 0, 0x01, 0xC2, 1, 0, 0, 0, 0x78, 0x56, 0x34, 0x12}, 0x12345678},
      {"ptp/ip event without a handle",
       {0x12, 0, 0, 0, 8, 0, 0, 0, 0x01, 0xC2, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
       std::nullopt},
      {"ptp/ip event of another type", {0x12, 0, 0, 0, 9, 0, 0, 0, 0x01, 0xC2, 1, 0, 0, 0, 1, 0, 0, 0}, std::nullopt},
      {"bare event", {0x01, 0xC2, 5, 0, 0, 0, 0xAA, 0, 0, 0}, 0xAA},
      {"bare event with handle 0", {0x01, 0xC2, 5, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
      {"bare event too short", {0x01, 0xC2, 5, 0, 0, 0, 0xAA, 0, 0}, std::nullopt},
      {"another event", {0x03, 0xC2, 5, 0, 0, 0, 0xAA, 0, 0, 0}, std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseObjectAddedHandle(c.event), c.expected) << c.name;
}

TEST(SonyModelRules, KeysAndSuffixTests) {
  struct Case {
    const char* model;
    const char* key;
    bool ilce1m2, family7m3, ilce7rm3;
  };
  const Case cases[] = {
      {"ILCE-1M2", "ILCE1M2", true, false, false},    {"ilce-7rm3a", "ILCE7RM3A", false, true, true},
      {"ILCE-7RM3", "ILCE7RM3", false, true, true},   {"ILCE-7M3", "ILCE7M3", false, true, false},
      {"ILCE-7M4", "ILCE7M4", false, false, false},   {"Sony ILCE-1M2 ", "SONYILCE1M2", true, false, false},
      {"?", "", false, false, false},                 {"7M3", "7M3", false, false, false},
  };
  for (const Case& c : cases) {
    const std::string key = sonyModelKey(c.model);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(isIlce1M2Body(key), c.ilce1m2) << c.model;
    EXPECT_EQ(isIlce7M3FamilyBody(key), c.family7m3) << c.model;
    EXPECT_EQ(isIlce7RM3Body(key), c.ilce7rm3) << c.model;
  }
}

}  // namespace
}  // namespace orvane::camera
