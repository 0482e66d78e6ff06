#pragma once

#include <cmath>
#include <cstdint>

namespace orvane::common::inline settings {

// A colour as one 32-bit 0xAARRGGBB value in sRGB, the form palettes are
// stored and exchanged in. Views convert it with toQColor (argb_color_qt.h).
struct ArgbColor {
  std::uint32_t value = 0;

  constexpr std::uint8_t alpha() const { return static_cast<std::uint8_t>(value >> 24); }
  constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(value >> 16); }
  constexpr std::uint8_t green() const { return static_cast<std::uint8_t>(value >> 8); }
  constexpr std::uint8_t blue() const { return static_cast<std::uint8_t>(value); }

  // The same colour with alpha round(opacity × 255); opacity is clamped to 0..1.
  ArgbColor withOpacity(double opacity) const {
    const double clamped = opacity < 0 ? 0 : (opacity > 1 ? 1 : opacity);
    const auto alphaByte = static_cast<std::uint32_t>(std::lround(clamped * 255.0));
    return ArgbColor{(value & 0x00FFFFFFu) | (alphaByte << 24)};
  }

  friend constexpr bool operator==(ArgbColor, ArgbColor) = default;
};

}  // namespace orvane::common::settings
