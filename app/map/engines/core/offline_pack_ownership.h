#pragma once

#include <string_view>
#include <vector>

#include "common/geo/geo_box.h"
#include "map/engines/core/offline_pack_job.h"

namespace orvane::map {

// A saved offline area as far as its packs go: its box and the map levels it
// chose.
struct OfflinePackOwner {
  common::GeoBox box;
  OfflineDownloadRequest choices;
};

// Whether the area owns the pack file of that name: only zoom-7 packs (with
// the overview choice) and zoom-12 packs (with the detail choice) are owned,
// when the pack tile lies between the area's north-west and south-east corner
// tiles at that zoom, inclusive. An unreadable name is not owned.
bool regionOwnsPack(const OfflinePackOwner& region, std::string_view name);

// Whether deleting `removed` deletes the pack: it owns it and none of the
// remaining areas does. Areas with all four sides equal count as the same one.
bool packOnlyInRemovedRegion(const OfflinePackOwner& removed, const std::vector<OfflinePackOwner>& remaining,
                             std::string_view name);

}  // namespace orvane::map
