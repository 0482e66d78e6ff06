/*
 * Folds several marker sets into one, with later sets taking precedence, while `placeOf` maps each
 * marker id to its index in the merged list.
 */
#include "viewfinder/models/model_marker_sets.h"

namespace orvane::viewfinder {

ModelMarkerSet mergeModelMarkerSets(const std::vector<ModelMarkerSet>& sets,
                                    const std::function<bool(const common::OnlineModelMarker&)>& visible) {
  ModelMarkerSet merged;
  std::map<std::string, std::size_t> placeOf;
  for (const ModelMarkerSet& set : sets) {
    for (const auto& [key, body] : set.localModelBodies) merged.localModelBodies.insert_or_assign(key, body);
    for (const common::OnlineModelMarker& marker : set.markers) {
      // Tested before the id is looked up, so a rejected later marker does not displace an
      // accepted earlier one.
      if (!visible(marker)) continue;
      const auto [at, added] = placeOf.try_emplace(marker.id, merged.markers.size());
      if (added) {
        merged.markers.push_back(marker);
      } else {
        merged.markers[at->second] = marker;
      }
    }
  }
  return merged;
}

}  // namespace orvane::viewfinder
