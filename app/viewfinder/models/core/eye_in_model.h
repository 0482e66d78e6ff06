#pragma once

#include <cstddef>
#include <span>
#include <unordered_map>

#include "viewfinder/scene/core/model_shadow_geometry.h"

namespace orvane::viewfinder {

// Where the eye stands against a model: outside it, or inside one whose faces
// point inward (towards the eye), or inside one whose faces point outward.
enum class EyeInModel { outside, insideInward, insideOutward };

// A model's triangles (nine values per triangle: three corners east, north,
// up in metres) with the sphere around them.
struct ModelShape {
  std::span<const double> vertices;
  ScenePoint centre;
  double radius = 0;
};

// The faces a vertical ray from a point meets above it.
struct UpwardCrossings {
  int count = 0;
  // Whether the lowest of them winds counter-clockwise seen from above (its
  // normal points up, away from the point); false when none.
  bool nearestCounterClockwise = false;
};

// The triangles of `vertices` (nine values each) that lie above `point` at
// its east and north. A triangle standing on edge seen from above is skipped.
UpwardCrossings countUpwardCrossings(std::span<const double> vertices, const ScenePoint& point);

// The model's vertical extent (m): the highest corner minus the lowest; 0
// without triangles or when that is not a positive finite number.
double modelHeight(std::span<const double> vertices);

// Whether `eye` is inside the model. Outside without counting when the eye
// stands above the model's top or farther from its centre than its radius.
// Otherwise a point just beside the eye is inside when a vertical ray from it
// crosses an odd number of faces and at least 4 of 6 horizontal rays also do;
// of these inside votes, fewer than half seeing an outward-facing nearest face
// make the model inward-facing.
EyeInModel classifyEyeInModel(const ModelShape& model, const ScenePoint& eye);

// The classification of each model for the eye it was last asked with, so
// that frames from one eye position count crossings once. Models are named by
// their place in the scene; clear() when the scene's models change.
class EyeInModelCache {
 public:
  EyeInModel classify(std::size_t modelIndex, const ModelShape& model, const ScenePoint& eye);
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    ScenePoint eye;
    EyeInModel result = EyeInModel::outside;
  };
  std::unordered_map<std::size_t, Entry> entries_;
};

}  // namespace orvane::viewfinder
