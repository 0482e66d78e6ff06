/*
 * Turns a copied scene geometry and a lighting into one flat colour array, and later cuts such an
 * array up into the page's own colour arrays. Counting, colouring and applying walk the same
 * layout: terrain vertices list by list, then for a model its face corners followed by its lines.
 * A change to that order or to the three colours per face therefore has to be made in all three
 * functions, or colours land on the wrong vertices.
 */
#include "viewfinder/scene/relight_geometry.h"

#include <algorithm>
#include <stdexcept>

#include "viewfinder/models/core/self_shadow.h"
#include "viewfinder/scene/core/terrain_shading.h"

namespace orvane::viewfinder {

std::size_t relightColourCount(const RelightGeometry& geometry) {
  std::size_t count = 0;
  // With 12 normal floats and one model of 2 faces and 1 line this gives 4 + 6 + 1 = 11 colours.
  for (const std::vector<float>& normals : geometry.normalLists) count += normals.size() / 3;
  for (const ModelRelightData& model : geometry.models) {
    count += 3 * model.surfaces.faceCount() + model.surfaces.lineColours.size();
  }
  return count;
}

std::vector<std::uint32_t> relightGeometryColours(const RelightGeometry& geometry, const SceneLighting& lighting) {
  std::vector<std::uint32_t> colours(relightColourCount(geometry));
  std::size_t at = 0;
  for (const std::vector<float>& normals : geometry.normalLists) {
    const std::size_t vertices = normals.size() / 3;
    for (std::size_t v = 0; v < vertices; ++v) {
      const double d = normals[v * 3] * lighting.lightEast + normals[v * 3 + 1] * lighting.lightNorth +
                       normals[v * 3 + 2] * lighting.lightUp;
      colours[at++] = shadeTerrainVertex(lighting, d);
    }
  }
  for (const ModelRelightData& model : geometry.models) {
    // The model's own shadows, as the interface loop's relight casts them.
    std::vector<char> shadowed;
    // When the model casts no shadow on itself, `shadowed` stays empty and the copy of the corners
    // is not made.
    if (castsSelfShadows(model.source == BuildingSource::model, model.selfShadowing, model.surfaces.faceCount(),
                         lighting.shadowStrength)) {
      const std::vector<double> corners(model.surfaces.positions.begin(), model.surfaces.positions.end());
      shadowed = selfShadowedFaces(corners, {lighting.lightEast, lighting.lightNorth, lighting.lightUp});
    }
    // Writes straight into the shared array from `at`; relightColourCount reserved this model's
    // share there.
    shadeModelSurfaces(lighting, model.surfaces, colours.data() + at, shadowed);
    at += 3 * model.surfaces.faceCount() + model.surfaces.lineColours.size();
  }
  return colours;
}

bool relightGeometryMatches(const RelightGeometry& copy, const std::vector<std::vector<float>>& normalLists,
                            const std::vector<ModelRelightData>& models) {
  return copy.normalLists == normalLists && copy.models == models;
}

void applyRelightResult(const RelightResult& result, const RelightColourTargets& targets) {
  const std::vector<std::uint32_t>& colours = result.colours;
  std::size_t at = 0;
  const auto copyInto = [&](std::vector<std::uint32_t>& target) {
    // The subtraction cannot wrap, because `at` advances only after this check has passed. With 10
    // colours and `at` at 8, a target of 3 throws, while targets filled earlier keep their new
    // colours.
    if (colours.size() - at < target.size()) {
      throw std::invalid_argument("relight colours end before their targets");
    }
    std::copy_n(colours.begin() + static_cast<std::ptrdiff_t>(at), target.size(), target.begin());
    at += target.size();
  };
  for (std::vector<std::uint32_t>* target : targets.terrain) copyInto(*target);
  for (std::size_t m = 0; m < targets.models.size(); ++m) {
    const RelightColourTargets::Model& target = targets.models[m];
    if (!result.geometry || m >= result.geometry->models.size()) {
      throw std::invalid_argument("relight colours have no model for a target");
    }
    const ModelSurfaceArrays& surfaces = result.geometry->models[m].surfaces;
    // The size set here decides how many colours copyInto takes, so resizing has to come first.
    target.cornerColours->resize(3 * surfaces.faceCount());
    copyInto(*target.cornerColours);
    target.lineColours->resize(surfaces.lineColours.size());
    copyInto(*target.lineColours);
  }
}

}  // namespace orvane::viewfinder
