#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/markers/online_model_marker.h"

namespace orvane::viewfinder {

// Markers with 3D models, and the texts of the models kept with the user's
// own markers, by model key.
struct ModelMarkerSet {
  std::vector<common::OnlineModelMarker> markers;
  std::map<std::string, std::string> localModelBodies;
};

// The sets merged in order: every model body (a later set's replaces an
// earlier one's of the same key) and every marker that `visible` accepts,
// by id: a later marker with an id already seen replaces the earlier one in
// the earlier one's place.
ModelMarkerSet mergeModelMarkerSets(const std::vector<ModelMarkerSet>& sets,
                                    const std::function<bool(const common::OnlineModelMarker&)>& visible);

}  // namespace orvane::viewfinder
