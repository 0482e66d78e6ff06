/*
 * Maps an icon id to its marker colour, first by table index, then by id range, with grey as the
 * fallback.
 */
#include "viewfinder/scene_loading/core/marker_colours.h"

#include <array>

namespace orvane::viewfinder {

std::uint32_t markerColourForIcon(std::int64_t iconId) {
  static constexpr std::array<std::uint32_t, 13> kColourIcons{
      0xFFE8421Fu, 0xFFFF9800u, 0xFFFFFF00u, 0xFF009245u, 0xFF00B7EBu, 0xFF0071BCu, 0xFFA020F0u,
      0xFFFFC0CBu, 0xFFFFD700u, 0xFFC0C0C0u, 0xFF964B00u, 0xFFFF00FFu, 0xFF808000u};
  constexpr std::uint32_t kGrey = 0xFF666666u;
  // The range check precedes the cast, which would turn a negative id into a huge index. Ids from
  // 13 to 99 fall through to grey.
  if (iconId >= 0 && iconId < static_cast<std::int64_t>(kColourIcons.size())) {
    return kColourIcons[static_cast<std::size_t>(iconId)];
  }
  if (iconId >= 100 && iconId <= 199) return 0xFF0071BCu;
  // Must stand before the 200..299 test, which would otherwise claim these ids.
  if (iconId == 200 || iconId == 201 || (iconId >= 216 && iconId <= 220)) return 0xFFFF9800u;
  if (iconId >= 200 && iconId <= 299) return 0xFFC2185Bu;
  if (iconId >= 300 && iconId <= 399) return 0xFF00B7EBu;
  if (iconId >= 400 && iconId <= 499) return 0xFF009245u;
  return kGrey;
}

}  // namespace orvane::viewfinder
