#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "viewfinder/models/core/model_surface_shading.h"
#include "viewfinder/models/model_instance.h"
#include "viewfinder/scene/core/scene_lighting.h"

namespace orvane::viewfinder {

// What the light of one model instance depends on, copied from it.
struct ModelRelightData {
  ModelSurfaceArrays surfaces;
  BuildingSource source = BuildingSource::model;
  bool selfShadowing = true;

  bool operator==(const ModelRelightData&) const = default;
};

// The scene geometry a relight colours: copies of the terrain meshes'
// normals (three floats per vertex), in the page's order, and the models.
struct RelightGeometry {
  std::vector<std::vector<float>> normalLists;
  std::vector<ModelRelightData> models;
};

// How many colours a relight of `geometry` gives: one per terrain vertex,
// then per model three per face and one per line.
std::size_t relightColourCount(const RelightGeometry& geometry);

// The colours of a relight, laid out as relightColourCount says: each terrain
// vertex shaded by its normal against the light (shadeTerrainVertex), each
// model by shadeModelSurfaces.
std::vector<std::uint32_t> relightGeometryColours(const RelightGeometry& geometry, const SceneLighting& lighting);

// Whether `copy` was made from these normal lists and models: as many of
// each, element for element equal.
bool relightGeometryMatches(const RelightGeometry& copy, const std::vector<std::vector<float>>& normalLists,
                            const std::vector<ModelRelightData>& models);

// The result of one relight: the geometry copy it was computed for, its
// colours and the lighting used.
struct RelightResult {
  std::shared_ptr<const RelightGeometry> geometry;
  std::vector<std::uint32_t> colours;
  SceneLighting lighting;
};

// Where a relight's colours go: one colour array per normal list (the
// meshes' colours, in the same order), and per model its lit corner colours
// (three per face) and its lit line colours.
struct RelightColourTargets {
  std::vector<std::vector<std::uint32_t>*> terrain;
  struct Model {
    std::vector<std::uint32_t>* cornerColours = nullptr;
    std::vector<std::uint32_t>* lineColours = nullptr;
  };
  std::vector<Model> models;
};

// Copies the result's colours into the targets in place, in layout order;
// each target takes as many values as it holds (a model's corner colours are
// resized to three per face of the result's geometry and its line colours to
// its lines). Throws std::invalid_argument when the targets would read past
// the colours.
void applyRelightResult(const RelightResult& result, const RelightColourTargets& targets);

}  // namespace orvane::viewfinder
