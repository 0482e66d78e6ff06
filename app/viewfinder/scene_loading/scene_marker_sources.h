#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/markers/online_marker.h"
#include "common/markers/online_model_marker.h"
#include "common/terrain/core/building_area.h"
#include "viewfinder/models/core/footprint_prisms.h"
#include "viewfinder/models/model_marker_sets.h"
#include "viewfinder/scene/core/terrain_build_token.h"

namespace orvane::viewfinder {

// A building area of a load and whether it came from the backend (else it
// is the user's own).
struct SceneBuildingArea {
  common::BuildingArea area;
  bool fromServer = false;
};

// Where a solids load finds what stands around the camera. Every source
// answers an empty result for a failure; tests give their own.
struct SceneMarkerSources {
  // The backend's markers with 3D models in the box, at most `limit`; empty
  // once `cancelled` says so.
  std::function<QCoro::Task<ModelMarkerSet>(common::GeoBox box, int limit, std::function<bool()> cancelled)>
      onlineMarkers;
  // The user's own markers of the scene in the box, with their model texts by
  // model key. Throws TerrainBuildCancelled once `token` is cancelled.
  std::function<QCoro::Task<ModelMarkerSet>(common::GeoBox box, std::shared_ptr<TerrainBuildToken> token)> localMarkers;
  // The model texts of the markers' models by model id (those the backend
  // has); `progress` hears (done, total, model name).
  std::function<QCoro::Task<std::map<std::string, std::string>>(
      std::vector<common::OnlineModelMarker> markers, std::function<bool()> cancelled,
      std::function<void(int done, int total, std::string name)> progress)>
      modelBodies;
  // The building areas whose outlines meet the box: the user's (drafts
  // excluded) first, then the backend's approved ones not already local.
  std::function<QCoro::Task<std::vector<SceneBuildingArea>>(common::GeoBox box)> buildingAreas;
  // The OSM buildings of the box around the camera.
  std::function<QCoro::Task<std::vector<FootprintPolygon>>(common::GeoBox box, double cameraLatitude,
                                                           double cameraLongitude)>
      osmFootprints;
  // The shared setting that shows the user's published markers beside their
  // online copies ("PREF_HOME_MAP_PUBLISHED_MARKER_ORIGINALS").
  std::function<bool()> publishedOriginals;
};

// The sources of the running application: the shared markers (the offline
// copies without a network), the user's store, the backend's "Model" class,
// the building areas and the OSM building tiles.
SceneMarkerSources defaultSceneMarkerSources();

// The model texts of a reply of class "Model" ("results" with "objectId" and
// a text "model"), by model id; rows without either are left out.
std::map<std::string, std::string> modelBodiesFromReply(const nlohmann::json& reply);

// The own markers whose published online copy is among `online`, dropped
// unless `showOriginals`; the lost ones are returned apart.
std::pair<ModelMarkerSet, std::vector<common::OnlineModelMarker>> dropPublishedOriginals(const ModelMarkerSet& own,
                                                                                         const ModelMarkerSet& online,
                                                                                         bool showOriginals);

}  // namespace orvane::viewfinder
