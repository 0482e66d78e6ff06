#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "astronomy/engine/body.h"

namespace orvane::planning {

// An opaque sRGB colour, each channel 0..255.
struct BodyColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const BodyColour&) const = default;
};

// One body of the night's planet table: the body, its English name and its
// colour; none for the Moon, which takes the palette's Moon colour.
struct NightSkyBody {
  astro::Body body = astro::Body::Moon;
  std::string name;
  std::optional<BodyColour> colour;
  bool operator==(const NightSkyBody&) const = default;
};

inline constexpr std::size_t kNightSkyBodyCount = 8;

// The Moon, then Mercury to Neptune outwards from the Sun.
const std::array<NightSkyBody, kNightSkyBodyCount>& nightSkyBodies();

}  // namespace orvane::planning
