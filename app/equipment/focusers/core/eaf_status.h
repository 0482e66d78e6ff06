#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::equipment {

// Settings flags of an EAF focuser (status and settings write alike); other
// bits are written back as they were read.
inline constexpr int kEafFlagBeepOff = 1 << 0;
inline constexpr int kEafFlagReversed = 1 << 1;

// The status read from a focuser.
struct EafStatus {
  bool moving = false;
  // Current position in steps.
  long long position = 0;
  // kEafFlag… bits.
  int flags = 0;
  // The device's maximum step.
  int maxStep = 0;
  // The raw Bluetooth status payload; empty for USB.
  std::vector<std::uint8_t> raw;
  // Degrees Celsius; only USB focusers report it.
  std::optional<double> temperature;

  bool operator==(const EafStatus&) const = default;
};

}  // namespace orvane::equipment
