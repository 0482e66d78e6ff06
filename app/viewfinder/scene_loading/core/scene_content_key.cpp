/*
 * Joins the sources, switches, revisions, user and hidden tags of a scene into one text in a fixed
 * order, so that equal inputs give equal keys.
 */
#include "viewfinder/scene_loading/core/scene_content_key.h"

#include <algorithm>

namespace orvane::viewfinder {

std::string viewfinderSatelliteSourceName(bool googleChinaImagery) {
  return googleChinaImagery ? "googleChina" : "googleOfficial";
}

std::string completeSatelliteKey(const SceneContentKeyInputs& inputs) {
  const auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
  // Sorting a copy leaves the inputs untouched and makes the key independent of tag order: "b",
  // "a" gives "a|b". Duplicates stay, so "a", "a" differs from "a".
  std::vector<std::string> tags = inputs.hiddenMarkerTags;
  std::sort(tags.begin(), tags.end());
  std::string joinedTags;
  for (std::size_t i = 0; i < tags.size(); ++i) joinedTags += (i == 0 ? "" : "|") + tags[i];
  // The parts carry no names, so only their position tells one switch from another. With the
  // default switches, no user and no tags the key ends in "false:false:0:0:null:".
  const std::vector<std::string> parts{"complete-satellite-v2",
                                       inputs.demSourceName,
                                       viewfinderSatelliteSourceName(inputs.googleChinaImagery),
                                       flag(inputs.showOnlineBuildingModels),
                                       flag(inputs.showMyBuildingModels),
                                       flag(inputs.showOsm),
                                       flag(inputs.showTerrain),
                                       flag(inputs.showSatellite),
                                       flag(inputs.flattenTerrain),
                                       flag(inputs.showPeaks),
                                       std::to_string(inputs.userMarkerRevision),
                                       std::to_string(inputs.markerOverrideRevision),
                                       inputs.signedInUserId.value_or("null"),
                                       joinedTags};
  std::string key;
  for (std::size_t i = 0; i < parts.size(); ++i) key += (i == 0 ? "" : ":") + parts[i];
  return key;
}

}  // namespace orvane::viewfinder
