/*
 * Turns a placed mesh into a scene instance by computing its geometry for the eye, moving the
 * arrays into the model and adding the marker's options. Initialisation and the optional lighting
 * follow once the fields are filled.
 */
#include "viewfinder/models/mesh_model_instance.h"

namespace orvane::viewfinder {

std::shared_ptr<ModelInstance> buildMeshModelInstance(const PlacedMesh& mesh, const MeshEye& eye,
                                                      const SceneLighting& lighting,
                                                      const MeshInstanceOptions& options) {
  // An image that is present but null counts as no texture.
  const bool textured = options.texture && !options.texture->isNull();
  std::optional<MeshInstanceGeometry> geometry = meshInstanceGeometry(mesh, eye, textured);
  if (!geometry) return nullptr;
  auto model = std::make_shared<ModelInstance>();
  model->kind = BuildingSource::model;
  model->name = options.name;
  // The arrays are moved out, so each geometry member is spent after its line.
  model->vertices = std::move(geometry->vertices);
  model->baseColours = std::move(geometry->baseColours);
  model->specularColours = std::move(geometry->specularColours);
  model->shininess = std::move(geometry->shininess);
  model->refractionIndices = std::move(geometry->refractionIndices);
  // Image and coordinates are set together, so an image is not attached without coordinates to map
  // it.
  if (!geometry->textureCoordinates.empty()) {
    model->texture = options.texture;
    model->textureCoordinates = std::move(geometry->textureCoordinates);
  }
  model->linePositions = std::move(geometry->linePositions);
  model->lineColours = std::move(geometry->lineColours);
  model->distance = geometry->distance;
  model->bearing = geometry->bearing;
  model->anchorLatitude = mesh.anchorLatitude;
  model->anchorLongitude = mesh.anchorLongitude;
  model->anchorAltitude = mesh.baseAltitude;
  model->modelSource = options.source;
  model->markerId = options.markerId;
  model->cullMode = options.cullMode;
  model->opacity = options.opacity;
  model->viewEye = {0, 0, eye.altitude};
  initModelInstance(*model);
  // With relight off, the instance is returned initialised but unlit by this function.
  if (options.relight) relightModelInstance(*model, lighting);
  return model;
}

}  // namespace orvane::viewfinder
