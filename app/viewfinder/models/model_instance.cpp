/*
 * Derives from a model's geometry what painting and ordering need: bounds, face areas and lit
 * colours. The vertices come first, then initModelInstance or finishModel fills the derived
 * values, and relightModelInstance turns base colours into lit ones, with `litWith` recording the
 * lighting they belong to. modelDistanceKm reads the stored bounds, so it needs them computed
 * beforehand.
 */
#include "viewfinder/models/model_instance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "viewfinder/models/core/face_areas.h"
#include "viewfinder/models/core/model_face_lighting.h"
#include "viewfinder/models/core/self_shadow.h"

namespace orvane::viewfinder {

// The top byte of an ARGB colour is its alpha: 0x80FF0000 >> 24 is 128, so that corner counts as
// translucent. No colours at all gives false.
bool ModelInstance::translucent() const {
  return std::any_of(colours.begin(), colours.end(), [](std::uint32_t c) { return (c >> 24) < 255; });
}

ModelBounds modelBounds(const ModelInstance& model) {
  // Without a whole vertex the infinities below would remain and make the centre NaN.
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
  b.top = hi[2];
  // A second pass, since the radius needs the finished centre. Vertices (0,0,0), (2,0,0) and
  // (0,0,2) give centre (1,0,1), radius √2 and top 2.
  for (std::size_t i = 0; i + 2 < model.vertices.size(); i += 3) {
    b.radius = std::max(b.radius, std::hypot(model.vertices[i] - b.centre.east, model.vertices[i + 1] - b.centre.north,
                                             model.vertices[i + 2] - b.centre.up));
  }
  return b;
}

void initModelInstance(ModelInstance& model) {
  // Faces beyond the end of `baseColours` stay opaque white.
  model.colours.assign(static_cast<std::size_t>(model.triangleCount()) * 3, 0xFFFFFFFFu);
  for (std::size_t f = 0; f < model.baseColours.size() && f * 3 + 2 < model.colours.size(); ++f) {
    model.colours[f * 3] = model.colours[f * 3 + 1] = model.colours[f * 3 + 2] = model.baseColours[f];
  }
  model.litLineColours = model.lineColours;
  // The lit colours were just overwritten, so the next relight must run even under unchanged
  // lighting.
  model.litWith.reset();
  model.bounds = modelBounds(model);
  model.squaredAreas = faceSquaredAreas(model.vertices);
  model.largeFace = hasLargeFace(model.squaredAreas);
}

void relightModelInstance(ModelInstance& model, const SceneLighting& lighting) {
  // Goes before the early return because the second part keeps its own `litWith` and may be out of
  // date when this one is not.
  if (model.secondPart) relightModelInstance(*model.secondPart, lighting);
  if (model.litWith == lighting) return;
  model.colours.resize(static_cast<std::size_t>(model.triangleCount()) * 3);
  const int faces = model.triangleCount();
  // When any condition fails, an empty list is passed on instead of one shadow flag per face.
  const bool shadows = model.kind == BuildingSource::model && model.selfShadowing && faces >= 2 && faces <= 6000 &&
                       lighting.shadowStrength > 0.01;
  const std::vector<char> shadowed =
      shadows ? selfShadowedFaces(model.vertices, {lighting.lightEast, lighting.lightNorth, lighting.lightUp})
              : std::vector<char>();
  lightModelFaces(lighting, model.vertices, model.baseColours,
                  {model.specularColours, model.shininess, model.refractionIndices}, model.viewEye, shadowed,
                  model.colours);
  model.litLineColours.resize(model.lineColours.size());
  for (std::size_t i = 0; i < model.lineColours.size(); ++i) {
    model.litLineColours[i] = shadeModelLine(lighting, model.lineColours[i]);
  }
  // Set last, so that an exception during lighting leaves the instance due for another relight.
  model.litWith = lighting;
}

// Unlike initModelInstance, it leaves colours and `litWith` alone. The lower-detail model is
// updated in place, so other holders of that pointer see the change.
std::shared_ptr<ModelInstance> finishModel(ModelInstance model) {
  for (ModelInstance* m : {&model, model.lowerDetail.get()}) {
    if (!m) continue;
    m->bounds = modelBounds(*m);
    m->squaredAreas = faceSquaredAreas(m->vertices);
    m->largeFace = hasLargeFace(m->squaredAreas);
  }
  return std::make_shared<ModelInstance>(std::move(model));
}

// Height is ignored: offsets of 3000 m east and 4000 m north give 5 km.
double modelDistanceKm(const ModelInstance& model, double east, double north) {
  return std::hypot(model.bounds.centre.east - east, model.bounds.centre.north - north) / 1000.0;
}

}  // namespace orvane::viewfinder
