/*
 * Checks how a pairing code is read from a data phase: a four-byte count, lowest byte first, then
 * one byte per digit. A digit may be a character or a plain value from 0 to 9, and codes of 1 to
 * 16 digits are accepted.
 */
#include "camera/drivers/core/nikon_pairing_code.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The count is written as given, not taken from the digits, so a test can make the two disagree.
Bytes phase(std::uint32_t count, const Bytes& digits) {
  Bytes bytes{static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
              static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
  bytes.insert(bytes.end(), digits.begin(), digits.end());
  return bytes;
}

TEST(NikonPairingCode, DigitCharactersAndDigitValuesBothBecomeCharacters) {
  EXPECT_EQ(readNikonPairingCode(phase(4, {1, '2', 3, '4'})), "1234");
  EXPECT_EQ(readNikonPairingCode(phase(1, {0})), "0");
  EXPECT_EQ(readNikonPairingCode(phase(2, {'9', 9})), "99");
  EXPECT_EQ(readNikonPairingCode(phase(16, Bytes(16, '7'))), std::string(16, '7'));
  // Bytes after the counted ones are not part of the code.
  EXPECT_EQ(readNikonPairingCode(phase(2, {5, 6, 'x'})), "56");
}

TEST(NikonPairingCode, ABadCountAByteOutsideTheDigitsOrAShortPhaseGiveNoCode) {
  // 0x01000001 has a low byte of 1, so all four count bytes must be read to refuse it. '/' and ':'
  // are the characters just before '0' and just after '9'.
  const Bytes refused[] = {
      {},
      {1, 0, 0},
      phase(0, {}),
      phase(17, Bytes(17, '1')),
      phase(0x01000001, {'1'}),
      phase(4, {'1', '2', '3'}),
      phase(3, {'1', 10, '3'}),
      phase(3, {'1', '/', '3'}),
      phase(3, {'1', ':', '3'}),
      phase(1, {0xFF}),
  };
  for (const Bytes& bytes : refused) EXPECT_EQ(readNikonPairingCode(bytes), std::nullopt) << bytes.size();
}

}  // namespace
}  // namespace orvane::camera
