/*
 * Checks three Fujifilm rules without a body or a clock: the next live view pause, the bytes of a
 * property write, and the response codes that count as a successful write.
 */
#include "camera/drivers/core/fujifilm_property_rules.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

using std::chrono::milliseconds;

// The rows fit (pause + ready) × 3 / 4 − 4 in whole milliseconds, never below 0. For 71 and 100:
// 171 × 3 / 4 = 128, less 4 is 124. For 0 and 5: 3 − 4 would be negative, so 0.
TEST(FujifilmLiveViewPacing, ThePauseSettlesShortOfTheFrameInterval) {
  const std::tuple<long long, long long, long long> table[] = {
      {0, 100, 71}, {0, 5, 0}, {0, 0, 0}, {0, 6, 0}, {0, 8, 2}, {71, 100, 124}, {124, 100, 164}, {100, 100, 146},
  };
  for (const auto& [pause, ready, next] : table) {
    EXPECT_EQ(nextFujifilmLiveViewPause(milliseconds(pause), milliseconds(ready)), milliseconds(next))
        << pause << " + " << ready;
  }
}

TEST(FujifilmPropertyWrite, ValuesAreEncodedByTheRememberedDataType) {
  struct Row {
    std::optional<std::uint16_t> type;
    std::int64_t value;
    std::vector<std::uint8_t> bytes;
  };
  // Bytes go out lowest first and high bits are cut off, so 0x1FF as 0x0002 leaves 0xFF. Without a
  // remembered type two bytes are written; 0x0008 and 0xFFFF get four.
  const Row table[] = {
      {std::nullopt, 0x1234, {0x34, 0x12}},
      {0x0001, -1, {0xFF}},
      {0x0002, 0x1FF, {0xFF}},
      {0x0003, -2, {0xFE, 0xFF}},
      {0x0004, 0x0C80, {0x80, 0x0C}},
      {0x0005, -1, {0xFF, 0xFF, 0xFF, 0xFF}},
      {0x0006, 0x12345678, {0x78, 0x56, 0x34, 0x12}},
      {0x0008, 0x0102030405, {0x05, 0x04, 0x03, 0x02}},
      {0xFFFF, 7, {7, 0, 0, 0}},
  };
  for (const Row& row : table) EXPECT_EQ(encodeFujifilmValue(row.type, row.value), row.bytes) << row.type.value_or(0);
}

TEST(FujifilmPropertyWrite, FiveAnswersCountAsAccepted) {
  for (std::uint32_t code = 0x2000; code <= 0x2020; ++code) {
    const bool accepted = code == 0x2001 || code == 0x2005 || code == 0x2008 || code == 0x2013 || code == 0x2018;
    EXPECT_EQ(isAcceptedFujifilmWrite(static_cast<std::uint16_t>(code)), accepted) << std::hex << code;
  }
}

}  // namespace
}  // namespace orvane::camera
