#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <string>

#include "viewfinder/models/core/mesh_instance_geometry.h"
#include "viewfinder/models/model_instance.h"

namespace orvane::viewfinder {

// What a placed mesh's instance is besides its geometry.
struct MeshInstanceOptions {
  BuildingBackfaceCullMode cullMode = BuildingBackfaceCullMode::none;
  ModelSourceKind source = ModelSourceKind::local;
  std::string markerId;
  std::string name;
  // The model's own texture, or none.
  std::optional<QImage> texture;
  // Off for a caller that lights the instance itself later.
  bool relight = true;
  double opacity = 1.0;
};

// The scene instance of a marker's placed mesh seen from the eye (altitude
// over the camera point): faces far to near with their colours, shiny-surface
// values and texture coordinates (the image is kept only with them), the
// model's lines, the anchor's distance and bearing; lit with `lighting` unless
// the options say otherwise. None for a mesh without vertices or without both
// faces and edges.
std::shared_ptr<ModelInstance> buildMeshModelInstance(const PlacedMesh& mesh, const MeshEye& eye,
                                                      const SceneLighting& lighting,
                                                      const MeshInstanceOptions& options);

}  // namespace orvane::viewfinder
