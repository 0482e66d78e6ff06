/*
 * Turns raw mode codes into short labels. Canon has tables of its own and the other brands share
 * one, and an unlisted code falls back to its hexadecimal text.
 */
#include "camera/remote/camera_mode_names.h"

#include "camera/ptp/core/ptp_vocabulary.h"

namespace orvane::camera {
namespace {

std::string hexName(std::int64_t value) { return ptpHex(static_cast<std::uint64_t>(value)); }

}  // namespace

std::string exposureModeName(CameraBrand brand, std::int64_t value) {
  if (brand == CameraBrand::canon) {
    switch (value) {
      case 0: return "P";
      case 1: return "Tv";
      case 2: return "Av";
      case 3: return "M";
      case 4: return "B";
      default: return hexName(value);
    }
  }
  // Sony and the others carry the program in the low 16 bits of a wider value.
  switch (value & 0xFFFF) {
    // Only the masked part is matched: 0x20001 becomes 1 and reads "M".
    case 1: return "M";
    case 2: return "P";
    case 3: return "A";
    case 4: return "S";
    // Prints the whole value and not the masked part, so the high bits stay visible.
    default: return hexName(value);
  }
}

std::string focusModeName(CameraBrand brand, std::int64_t value) {
  if (brand == CameraBrand::canon) {
    switch (value) {
      case 0: return "1-SHOT";
      case 1: return "SERVO";
      case 2: return "AI-F";
      case 3: return "MF";
      default: return hexName(value);
    }
  }
  switch (value) {
    // No mask is applied to focus codes, so a value with extra high bits falls through to
    // hexadecimal.
    case 1: return "MF";
    case 2: return brand == CameraBrand::nikon ? "AF" : "AF-S";
    case 0x8001:
    case 0x8010: return "AF-S";
    case 0x8002:
    case 0x8004:
    case 0x8011: return "AF-C";
    case 0x8005:
    case 0x8012: return "AF-A";
    case 0x8006: return "DMF";
    case 0x8013: return "AF-F";
    default: return hexName(value);
  }
}

}  // namespace orvane::camera
