/*
 * Picks a colour from the icon id alone: 0 to 12 each have a table entry, higher ids share a
 * colour by range, and negative ids or those above 499 get the same grey as 13 to 99.
 */
#include "community/feedback/core/model_icon_colour.h"

#include <array>

namespace orvane::community {

std::uint32_t modelIconCategoryColour(std::int64_t iconId) {
  static constexpr std::array<std::uint32_t, 13> kFirst{0xE8421F, 0xFF9800, 0xFFFF00, 0x009245, 0x00B7EB,
                                                        0x0071BC, 0xA020F0, 0xFFC0CB, 0xFFD700, 0xC0C0C0,
                                                        0x964B00, 0xFF00FF, 0x808000};
  // The range test precedes the cast, so a negative id cannot turn into a huge index.
  if (iconId >= 0 && iconId <= 12) return kFirst[static_cast<std::size_t>(iconId)];
  if (iconId >= 13 && iconId <= 99) return 0x666666;
  if (iconId >= 100 && iconId <= 199) return 0x0071BC;
  // The two colours of the 200s interleave: 201 and 216 fall here, 215 and 221 on the next line.
  if (iconId == 200 || iconId == 201 || (iconId >= 216 && iconId <= 220)) return 0xFF9800;
  if ((iconId >= 202 && iconId <= 215) || (iconId >= 221 && iconId <= 299)) return 0xC2185B;
  if (iconId >= 300 && iconId <= 399) return 0x00B7EB;
  if (iconId >= 400 && iconId <= 499) return 0x009245;
  return 0x666666;
}

}  // namespace orvane::community
