#include "camera/remote/core/bracket_drive_modes.h"

namespace orvane::camera {
namespace {

// Sony: the upper half names continuous bracket drives 4 to 10; a plain
// 16-bit value is a bracket when its vendor bit 15 is set and its mode nibble
// is one of the bracket kinds, or it is one of the four bracket codes whose
// nibble reads as single.
bool isSonyBracketDrive(std::int64_t value) {
  const std::int64_t upper = value >> 16;
  if (upper >= 4 && upper <= 10) return true;
  if (upper != 0 || (value & 0x8000) == 0) return false;
  switch ((value >> 8) & 0xF) {
    case 2:
    case 3:
    case 5:
    case 7:
    case 9:
      return true;
    default:
      break;
  }
  return value == 0x8018 || value == 0x8019 || value == 0x8028 || value == 0x8029;
}

// Nikon: bit 8 marks a bracket, the bits from 17 up its family and the byte
// from bit 9 the shot count, which a real bracket never leaves at 0.
bool isNikonBracketDrive(std::int64_t value) {
  if ((value & 0x100) == 0) return false;
  const std::int64_t family = value >> 17;
  if (family != 2 && family != 32784 && family != 32792) return false;
  return ((value >> 9) & 0xFF) != 0;
}

}  // namespace

bool isBracketDrive(CameraBrand brand, std::int64_t value) {
  switch (brand) {
    case CameraBrand::sony:
      return isSonyBracketDrive(value);
    case CameraBrand::nikon:
      return isNikonBracketDrive(value);
    case CameraBrand::canon:
    case CameraBrand::fuji:
    case CameraBrand::panasonic:
    case CameraBrand::olympus:
      return false;
  }
  return false;
}

std::optional<std::int64_t> singleDriveValue(CameraBrand brand) {
  switch (brand) {
    case CameraBrand::sony:
      return 1;
    case CameraBrand::nikon:
      return 0x20000;
    case CameraBrand::canon:
    case CameraBrand::fuji:
    case CameraBrand::panasonic:
    case CameraBrand::olympus:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace orvane::camera
