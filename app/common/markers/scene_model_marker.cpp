/*
 * Copies a shared marker into the form the 3D scene takes, giving absent optional values a default
 * and scaling lengths from metres to millimetres.
 */
#include "common/markers/scene_model_marker.h"

namespace orvane::common::inline markers {

OnlineModelMarker sceneModelMarker(const OnlineMarker& marker) {
  OnlineModelMarker model;
  model.id = marker.objectId;
  model.name = marker.name;
  model.latitude = marker.latitude;
  model.longitude = marker.longitude;
  // An absent height becomes 0, and 2.5 becomes 2500.
  model.bottomHeight = marker.heightAboveGround.value_or(0) * 1000;
  model.fromSeaLevel = marker.fromSeaLevel;
  // Unlike the numbers, which default to 0, an absent flag must not read as false.
  model.modelImported = marker.modelImported.value_or(true);
  model.modelRotation = marker.modelRotation.value_or(0);
  model.modelId = marker.modelId.value_or("");
  model.modelDigest = marker.modelMd5.value_or("");
  model.modelVersion = marker.modelVersion;
  model.width = marker.width.value_or(0) * 1000;
  model.height = marker.height.value_or(0) * 1000;
  model.iconId = marker.iconId;
  model.showInScene = marker.showInViewfinder;
  model.showName = marker.showNameInViewfinder;
  model.active = marker.active;
  model.updatedAt = marker.updatedAt;
  return model;
}

}  // namespace orvane::common::inline markers
