#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "planning/deep_sky/core/night_target_year.h"

namespace orvane::planning {

// The two solid colours of the heat map (opaque ARGB): where the target can be
// shot with the Moon down, and with it up (the palette's Moon colour).
struct HeatMapColours {
  std::uint32_t usableColour = 0xFF1C5CABu;  // RGB 28, 92, 171
  std::uint32_t moonlitColour = 0;

  bool operator==(const HeatMapColours&) const = default;
};

// What the raster worker needs, copied from a year's visibility.
struct HeatMapPixelJob {
  int nightCount = 0;
  int firstSlot = 0;
  int slotCount = 1;  // endSlot − firstSlot, at least 1
  double sunAltitudeLimit = -18;
  std::vector<std::int16_t> sunGrid;
  std::vector<std::int16_t> targetGrid;
  std::vector<std::int16_t> moonGrid;
  std::array<std::uint32_t, 81> twilightColours{};  // twilightRampColour of 0, −0.25, ... −20°
  std::uint32_t usableColour = 0;
  std::uint32_t moonlitColour = 0;
};

HeatMapPixelJob heatMapPixelJob(const NightTargetYear& visibility, const HeatMapColours& colours);

// Width of the raster: 3 pixels a night, at least 1.
int heatMapWidth(const HeatMapPixelJob& job);
// Height of the raster: 4 pixels a five-minute slot.
int heatMapHeight(const HeatMapPixelJob& job);

// The RGBA bytes (row by row) of the raster: each pixel bilinearly samples the
// grids; usable time in the usable or moonlit colour, else the twilight colour
// by the Sun's altitude, transparent in daylight. All transparent without nights.
// Throws std::invalid_argument when a grid does not hold nights x 288 entries or
// the slots fall outside 0..288.
std::vector<std::uint8_t> heatMapPixels(const HeatMapPixelJob& job);

}  // namespace orvane::planning
