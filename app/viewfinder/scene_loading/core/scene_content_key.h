#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::viewfinder {

// What decides the content of a viewfinder scene: a scene is reused only for
// an equal key.
struct SceneContentKeyInputs {
  std::string demSourceName;
  // The satellite imagery comes from the Google host for mainland China.
  bool googleChinaImagery = false;
  bool showOnlineBuildingModels = true;
  bool showMyBuildingModels = true;
  bool showOsm = false;
  bool showTerrain = true;
  bool showSatellite = true;
  bool flattenTerrain = false;
  bool showPeaks = false;
  std::int64_t userMarkerRevision = 0;
  std::int64_t markerOverrideRevision = 0;
  std::optional<std::string> signedInUserId;
  std::vector<std::string> hiddenMarkerTags;
};

// The name of the satellite imagery source the key names.
std::string viewfinderSatelliteSourceName(bool googleChinaImagery);

// "complete-satellite-v2", the DEM source, the imagery source, the six layer
// switches, "vf_showPeaks", the two revisions, the user id ("null" when
// signed out) and the hidden tags sorted and joined with "|", joined with ":".
std::string completeSatelliteKey(const SceneContentKeyInputs& inputs);

}  // namespace orvane::viewfinder
