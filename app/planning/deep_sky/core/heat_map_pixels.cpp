/*
 * Paints a year of nights as an RGBA image, nights across and time slots down. heatMapPixelJob
 * copies the grids and precomputes the twilight colours, so that heatMapPixels needs nothing but
 * the job. The raster first validates the job, then blends the grids at each pixel and picks a
 * colour from the signs of the blended values.
 */
#include "planning/deep_sky/core/heat_map_pixels.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "planning/deep_sky/core/sun_altitude_colour_stops.h"

namespace orvane::planning {

HeatMapPixelJob heatMapPixelJob(const NightTargetYear& visibility, const HeatMapColours& colours) {
  HeatMapPixelJob job;
  job.nightCount = static_cast<int>(visibility.nights.size());
  job.firstSlot = visibility.firstSlot;
  // An empty slot range still yields one slot, so the image never has zero height.
  job.slotCount = std::max(visibility.endSlot - visibility.firstSlot, 1);
  job.sunAltitudeLimit = visibility.rules.sunAltitude;
  job.sunGrid = visibility.sunGrid;
  job.targetGrid = visibility.targetGrid;
  job.moonGrid = visibility.moonGrid;
  for (int j = 0; j <= 80; ++j) job.twilightColours[j] = twilightRampColour(-j * 0.25);
  job.usableColour = colours.usableColour;
  job.moonlitColour = colours.moonlitColour;
  return job;
}

namespace {

// The raster indexes night x 288 + slot into every grid, so a grid of another
// size or slots outside the night would read past it.
void checkHeatMapJob(const HeatMapPixelJob& job) {
  const std::size_t needed = static_cast<std::size_t>(std::max(job.nightCount, 0)) * kYearVisibilitySlots;
  const std::pair<const char*, const std::vector<std::int16_t>*> grids[] = {
      {"Sun", &job.sunGrid}, {"target", &job.targetGrid}, {"Moon", &job.moonGrid}};
  for (const auto& [name, grid] : grids) {
    if (grid->size() != needed) {
      throw std::invalid_argument(std::string("heat map: the ") + name + " grid holds " +
                                  std::to_string(grid->size()) + " entries, " + std::to_string(job.nightCount) +
                                  " nights need " + std::to_string(needed));
    }
  }
  // Comparing with the slots left after firstSlot, already known to be in range, avoids a sum that
  // could overflow.
  if (job.firstSlot < 0 || job.firstSlot >= kYearVisibilitySlots || job.slotCount < 1 ||
      job.slotCount > kYearVisibilitySlots - job.firstSlot) {
    throw std::invalid_argument("heat map: slots " + std::to_string(job.firstSlot) + " + " +
                                std::to_string(job.slotCount) + " lie outside the night's " +
                                std::to_string(kYearVisibilitySlots));
  }
}

}  // namespace

int heatMapWidth(const HeatMapPixelJob& job) { return std::max(job.nightCount * 3, 1); }

int heatMapHeight(const HeatMapPixelJob& job) { return job.slotCount * 4; }

std::vector<std::uint8_t> heatMapPixels(const HeatMapPixelJob& job) {
  checkHeatMapJob(job);
  const int width = heatMapWidth(job);
  const int height = heatMapHeight(job);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4, 0);
  // Returns the single transparent column before a night index could become -1.
  if (job.nightCount <= 0) return bytes;
  constexpr int kSlots = kYearVisibilitySlots;
  for (int y = 0; y < height; ++y) {
    // Samples at the pixel's centre: row 5 with firstSlot 100 gives 101.375, that is slot 101
    // blended 0.375 of the way to 102.
    const double s = (y + 0.5) / 4 + job.firstSlot;
    const int u = std::min(static_cast<int>(std::floor(s)), kSlots - 1);
    const double su = std::clamp(s - u, 0.0, 1.0);
    const int uNext = std::min(u + 1, kSlots - 1);
    for (int x = 0; x < width; ++x) {
      // Shifted by half a night so that the middle pixel of each three shows its night unblended:
      // x = 4 gives 1. The outer pixels at both edges have no neighbour beyond and repeat the edge
      // night.
      const double c = (x + 0.5) / 3 - 0.5;
      const int i = c <= 0 ? 0 : std::min(static_cast<int>(std::floor(c)), job.nightCount - 1);
      const double ci = std::clamp(c - i, 0.0, 1.0);
      const int iNext = std::min(i + 1, job.nightCount - 1);
      const auto value = [&](const std::vector<std::int16_t>& grid) {
        const auto g = [&](int night, int slot) { return static_cast<double>(grid[night * kSlots + slot]); };
        const double low = g(i, u) + (g(iNext, u) - g(i, u)) * ci;
        const double high = g(i, uNext) + (g(iNext, uNext) - g(i, uNext)) * ci;
        // The grids hold hundredths, so 1530 reads as 15.3.
        return (low + (high - low) * su) / 100;
      };
      // How far the Sun is below the limit, in degrees; negative while it is above.
      const double dark = value(job.sunGrid);
      std::uint32_t colour = 0;
      if (dark > 0 && value(job.targetGrid) > 0) {
        colour = value(job.moonGrid) > 0 ? job.moonlitColour : job.usableColour;
      } else {
        // Recovers the altitude from that margin: with a limit of -18 and a margin of -6 the Sun
        // is at -12°, which is ramp entry 48. Below -20° the last entry is used, and above 0° the
        // colour stays 0, fully transparent.
        const double sunAltitude = job.sunAltitudeLimit - dark;
        if (sunAltitude <= 0) {
          const long index = std::clamp(std::lround(-sunAltitude / 0.25), 0L, 80L);
          colour = job.twilightColours[index];
        }
      }
      std::uint8_t* pixel = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
      // Reorders the ARGB word into RGBA bytes: 0xFF1C5CAB is stored as 1C, 5C, AB, FF.
      pixel[0] = static_cast<std::uint8_t>(colour >> 16);
      pixel[1] = static_cast<std::uint8_t>(colour >> 8);
      pixel[2] = static_cast<std::uint8_t>(colour);
      pixel[3] = static_cast<std::uint8_t>(colour >> 24);
    }
  }
  return bytes;
}

}  // namespace orvane::planning
