// Fuzzes reading a Nikon body's pairing code from a PTP data phase. Any bytes
// give a code or none; a code holds 1 to 16 decimal digits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "camera/drivers/core/nikon_pairing_code.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto code = orvane::camera::readNikonPairingCode(std::vector<std::uint8_t>(data, data + size));
  if (!code) return 0;
  if (code->empty() || code->size() > 16) orvane::fuzz::finding("a pairing code of the wrong length");
  for (const char digit : *code) {
    if (digit < '0' || digit > '9') orvane::fuzz::finding("a pairing code with a character that is no digit");
  }
  return 0;
}
