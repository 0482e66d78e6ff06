#include "root/markers/core/marker_icon_color.h"

#include <array>

namespace orvane::root {
namespace {

// Red, orange, yellow, green, sky blue, blue, purple, pink, gold, silver,
// brown, magenta, olive: the names of the general markers.
constexpr std::array<std::uint32_t, 13> kGeneral{0xE8421F, 0xFF9800, 0xFFFF00, 0x009245, 0x00B7EB,
                                                 0x0071BC, 0xA020F0, 0xFFC0CB, 0xFFD700, 0xC0C0C0,
                                                 0x964B00, 0xFF00FF, 0x808000};
constexpr std::uint32_t kGrey = 0x666666;
constexpr std::uint32_t kTerrain = 0x0071BC;
constexpr std::uint32_t kCamera = 0xFF9800;
constexpr std::uint32_t kTravel = 0xC2185B;
constexpr std::uint32_t kBuilding = 0x00B7EB;
constexpr std::uint32_t kNature = 0x009245;

}  // namespace

std::uint32_t markerIconColor(int iconId) {
  if (iconId >= 0 && iconId <= 12) return kGeneral[static_cast<std::size_t>(iconId)];
  if (iconId >= 100 && iconId <= 199) return kTerrain;
  // The camera ids sit inside the travel range: 200, 201 and 216 to 220.
  if (iconId == 200 || iconId == 201 || (iconId >= 216 && iconId <= 220)) return kCamera;
  if (iconId >= 202 && iconId <= 299) return kTravel;
  if (iconId >= 300 && iconId <= 399) return kBuilding;
  if (iconId >= 400 && iconId <= 499) return kNature;
  return kGrey;
}

}  // namespace orvane::root
