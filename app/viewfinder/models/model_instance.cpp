#include "viewfinder/models/model_instance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::viewfinder {

bool ModelInstance::translucent() const {
  return std::any_of(colours.begin(), colours.end(), [](std::uint32_t c) { return (c >> 24) < 255; });
}

ModelBounds modelBounds(const ModelInstance& model) {
  if (model.vertices.size() < 3) return {};
  constexpr double inf = std::numeric_limits<double>::infinity();
  double lo[3] = {inf, inf, inf};
  double hi[3] = {-inf, -inf, -inf};
  for (std::size_t i = 0; i + 2 < model.vertices.size(); i += 3) {
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], model.vertices[i + k]);
      hi[k] = std::max(hi[k], model.vertices[i + k]);
    }
  }
  ModelBounds b;
  b.centre = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
  for (std::size_t i = 0; i + 2 < model.vertices.size(); i += 3) {
    b.radius = std::max(b.radius, std::hypot(model.vertices[i] - b.centre.east, model.vertices[i + 1] - b.centre.north,
                                             model.vertices[i + 2] - b.centre.up));
  }
  return b;
}

std::shared_ptr<ModelInstance> finishModel(ModelInstance model) {
  model.bounds = modelBounds(model);
  if (model.lowerDetail) model.lowerDetail->bounds = modelBounds(*model.lowerDetail);
  return std::make_shared<ModelInstance>(std::move(model));
}

double modelDistanceKm(const ModelInstance& model, double east, double north) {
  return std::hypot(model.bounds.centre.east - east, model.bounds.centre.north - north) / 1000.0;
}

}  // namespace orvane::viewfinder
