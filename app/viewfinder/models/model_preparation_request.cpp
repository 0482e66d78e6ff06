/*
 * Gathers the inputs of a placed model's preparation into one value that can be compared with ==.
 * Camera position and heights are copied unrounded, so even a tiny change makes a different
 * request.
 */
#include "viewfinder/models/model_preparation_request.h"

namespace orvane::viewfinder {

ModelPreparationRequest modelRequestFor(const common::OnlineModelMarker& marker, const std::string& modelKey,
                                        const std::optional<QImage>& texture, ModelSourceKind source,
                                        const PlacedModelSurroundings& surroundings) {
  // Designated initialisers must follow the order of the struct's fields. A missing texture stays
  // nullopt, which differs from every real cache key.
  return {.userId = surroundings.userId,
          .modelGeometryKey = modelGeometryCacheKey(modelKey, marker, surroundings),
          .markerFieldsKey = markerFieldsKey(marker),
          .source = source,
          .cameraLatitude = surroundings.cameraLatitude,
          .cameraLongitude = surroundings.cameraLongitude,
          .eyeAltitude = surroundings.eyeAltitude,
          .cameraElevation = surroundings.cameraElevation,
          .groundUnderMarker = groundUnderMarker(marker, surroundings),
          .texture = texture ? std::optional(texture->cacheKey()) : std::nullopt};
}

}  // namespace orvane::viewfinder
