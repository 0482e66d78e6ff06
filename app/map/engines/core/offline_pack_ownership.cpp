/*
 * Decides which pack files belong to a saved area and which may go when it is deleted. Ownership
 * is worked out from the pack's name and the area's box and choices alone, with the same corner
 * tiles that tilesInBox uses.
 */
#include "map/engines/core/offline_pack_ownership.h"

#include <algorithm>

namespace orvane::map {

bool regionOwnsPack(const OfflinePackOwner& region, std::string_view name) {
  const auto pack = geodata::parseMbtilesPackName(name);
  if (!pack) return false;
  if (pack->zoom == 7) {
    if (!region.choices.overview) return false;
  } else if (pack->zoom == 12) {
    if (!region.choices.detail) return false;
  } else {
    return false;
  }
  const common::TileKey a = tileAt(region.box.north, region.box.west, pack->zoom);
  const common::TileKey b = tileAt(region.box.south, region.box.east, pack->zoom);
  return pack->x >= std::min(a.x, b.x) && pack->x <= std::max(a.x, b.x) && pack->y >= std::min(a.y, b.y) &&
         pack->y <= std::max(a.y, b.y);
}

bool packOnlyInRemovedRegion(const OfflinePackOwner& removed, const std::vector<OfflinePackOwner>& remaining,
                             std::string_view name) {
  if (!regionOwnsPack(removed, name)) return false;
  return std::none_of(remaining.begin(), remaining.end(), [&](const OfflinePackOwner& other) {
    // Entries with the removed area's box are skipped, so the list may still contain that area;
    // their choices are not compared.
    return other.box != removed.box && regionOwnsPack(other, name);
  });
}

}  // namespace orvane::map
