/*
 * Decodes a length-prefixed digit string, rejecting the whole phase as soon as one counted byte is
 * not a digit.
 */
#include "camera/drivers/core/nikon_pairing_code.h"

namespace orvane::camera {

std::optional<std::string> readNikonPairingCode(const std::vector<std::uint8_t>& phase) {
  if (phase.size() < 4) return std::nullopt;
  const std::uint32_t count = phase[0] | (phase[1] << 8) | (phase[2] << 16) | (std::uint32_t{phase[3]} << 24);
  // The cap of 16 keeps count + 4 from wrapping; bytes after the counted ones are ignored.
  if (count < 1 || count > 16 || phase.size() < count + 4) return std::nullopt;
  std::string code;
  for (std::size_t i = 4; i < 4 + count; ++i) {
    const std::uint8_t byte = phase[i];
    if (byte >= '0' && byte <= '9') {
      code.push_back(static_cast<char>(byte));
    } else if (byte <= 9) {
      code.push_back(static_cast<char>('0' + byte));
    } else {
      return std::nullopt;
    }
  }
  return code;
}

}  // namespace orvane::camera
