/*
 * Extrudes building footprints into prism triangles and wraps them as one lit model instance in a
 * single colour.
 */
#include "viewfinder/models/footprint_model_instance.h"

namespace orvane::viewfinder {

std::shared_ptr<ModelInstance> buildFootprintModelInstance(
    const GroundSampler& ground, const std::vector<FootprintPolygon>& footprints, const common::ElevationGrid* grid,
    const SceneLighting& lighting, double eyeAltitude, double cameraLatitude, double cameraLongitude,
    double metresPerDegreeLongitude, const FootprintInstanceOptions& options) {
  // Filled by position, so the values must keep the order of the view's members.
  const FootprintPrismView view{eyeAltitude, cameraLatitude, cameraLongitude, metresPerDegreeLongitude,
                                options.maxFootprints};
  std::vector<double> triangles = footprintPrismTriangles(ground, footprints, grid, view);
  // The caller gets null here and has to check for it.
  if (triangles.empty()) return nullptr;
  auto model = std::make_shared<ModelInstance>();
  model->kind = options.source;
  model->name = options.name;
  model->vertices = std::move(triangles);
  model->baseColours.assign(static_cast<std::size_t>(model->triangleCount()), options.colour);
  model->viewEye = {0, 0, eyeAltitude};
  initModelInstance(*model);
  // Lighting comes last, once the triangles, base colours and eye are in place.
  relightModelInstance(*model, lighting);
  return model;
}

}  // namespace orvane::viewfinder
