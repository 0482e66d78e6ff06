#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "viewfinder/models/placed_model_keys.h"

namespace orvane::viewfinder {

// What a prepared placed model depends on, compared by value: the page keeps
// its prepared models under it, so a request that differs in any field
// prepares the model again.
struct ModelPreparationRequest {
  std::optional<std::string> userId;
  std::string modelGeometryKey;
  std::string markerFieldsKey;
  ModelSourceKind source = ModelSourceKind::local;
  double cameraLatitude = 0;
  double cameraLongitude = 0;
  double eyeAltitude = 0;
  double cameraElevation = 0;
  std::optional<double> groundUnderMarker;
  // The model's texture as the caller holds it, by the image's identity
  // (QImage::cacheKey): another load of the same file is another texture.
  std::optional<qint64> texture;

  friend bool operator==(const ModelPreparationRequest&, const ModelPreparationRequest&) = default;
};

// The request for a marker's model in these surroundings; the ground is
// looked up only for a marker that stands on the terrain.
ModelPreparationRequest modelRequestFor(const common::OnlineModelMarker& marker, const std::string& modelKey,
                                        const std::optional<QImage>& texture, ModelSourceKind source,
                                        const PlacedModelSurroundings& surroundings);

}  // namespace orvane::viewfinder
