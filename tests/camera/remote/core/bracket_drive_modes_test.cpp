#include "camera/remote/core/bracket_drive_modes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace orvane::camera {
namespace {

using B = CameraBrand;

// A Nikon drive value from its three fields: the family from bit 17, the shot
// count byte from bit 9 and the bracket flag at bit 8.
constexpr std::int64_t nikonDrive(std::int64_t family, std::int64_t count, bool flag) {
  return (family << 17) | (count << 9) | (flag ? 0x100 : 0);
}

TEST(BracketDriveModes, SonyValuesByEachRule) {
  const struct {
    std::int64_t value;
    bool bracket;
  } cases[] = {
      // Upper half 4 to 10 is a bracket whatever the lower half holds; 3 and 11 are not.
      {0x40000, true},
      {0xA0000, true},
      {0x4FFFF, true},
      {0x7001A, true},
      {0x30000, false},
      {0xB0000, false},
      {0x38337, false},
      // Any other non-zero upper half, and a clear bit 15, rule a bracket out.
      {0x00018337, false},
      {0x0337, false},
      {0x0018, false},
      {-1, false},
      {-0x40000, false},
      // Bit 15 set: the mode nibble 2, 3, 5, 7 and 9 are brackets.
      {0x8337, true},
      {0x8200, true},
      {0x8300, true},
      {0x8500, true},
      {0x8700, true},
      {0x8900, true},
      {0x8000, false},
      {0x8100, false},
      {0x8400, false},
      {0x8600, false},
      {0x8800, false},
      {0x8A00, false},
      {0x8F00, false},
      // The four codes whose nibble reads as single.
      {0x8018, true},
      {0x8019, true},
      {0x8028, true},
      {0x8029, true},
      {0x8017, false},
      {0x801A, false},
      {0x8027, false},
      {0x802A, false},
      // The single-frame value itself.
      {1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isBracketDrive(B::sony, c.value), c.bracket) << "0x" << std::hex << c.value;
  }
}

TEST(BracketDriveModes, NikonValuesByEachRule) {
  const struct {
    std::int64_t value;
    bool bracket;
  } cases[] = {
      {nikonDrive(2, 1, true), true},
      {nikonDrive(32784, 3, true), true},
      {nikonDrive(32792, 0xFF, true), true},
      {nikonDrive(2, 1, false), false},  // no bracket flag
      {nikonDrive(2, 0, true), false},   // no shot count
      {nikonDrive(1, 1, true), false},   // families beside the three
      {nikonDrive(3, 1, true), false},
      {nikonDrive(32783, 1, true), false},
      {nikonDrive(32785, 1, true), false},
      {nikonDrive(32791, 1, true), false},
      {nikonDrive(32793, 1, true), false},
      {0x20000, false},  // the single-frame value
      {0x8337, false},   // a Sony bracket means nothing here
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isBracketDrive(B::nikon, c.value), c.bracket) << "0x" << std::hex << c.value;
  }
}

TEST(BracketDriveModes, OtherMakesNeverReportABracket) {
  const std::int64_t values[] = {0, 1, 0x8337, 0x40000, nikonDrive(2, 1, true), 0x8018, -1};
  for (const B brand : {B::canon, B::fuji, B::panasonic, B::olympus}) {
    for (const std::int64_t value : values) {
      EXPECT_FALSE(isBracketDrive(brand, value)) << static_cast<int>(brand) << " 0x" << std::hex << value;
    }
  }
}

TEST(BracketDriveModes, SingleDriveValueOfEveryMake) {
  const struct {
    B brand;
    std::optional<std::int64_t> value;
  } cases[] = {
      {B::sony, 1},
      {B::nikon, 131072},
      {B::canon, std::nullopt},
      {B::fuji, std::nullopt},
      {B::panasonic, std::nullopt},
      {B::olympus, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(singleDriveValue(c.brand), c.value) << static_cast<int>(c.brand);
  }
  // Stored and indexed forms rely on the makes' order.
  EXPECT_EQ(static_cast<int>(B::sony), 0);
  EXPECT_EQ(static_cast<int>(B::olympus), 5);
}

}  // namespace
}  // namespace orvane::camera
