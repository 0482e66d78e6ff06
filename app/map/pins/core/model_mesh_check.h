#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/models/core/mesh_model.h"

namespace orvane::map {

using common::MeshModel;

// Why a model text is refused before it is placed, saved or published.
enum class ModelMeshIssue { tooLarge, noGeometry, tooManyFaces };

// The measures of a model text that passed the check: the larger of its x
// and y spans and its z span, both divided by 1000 (metres for a mesh in
// millimetres), its complete x, y, z triples and its faces; `source` is the
// caller's value carried through.
struct ModelMeshStats {
  std::string modelText;
  double footprint = 0;
  double height = 0;
  int vertexCount = 0;
  int faceCount = 0;
  std::optional<std::string> source;
};

// Exactly one of stats and issue is set.
struct ModelMeshReport {
  std::optional<ModelMeshStats> stats;
  std::optional<ModelMeshIssue> issue;
};

// Longest model text accepted (characters), and the face limit of published models.
inline constexpr std::size_t kMaxModelTextLength = 10'000'000;
inline constexpr std::size_t kMaxPublishedModelFaces = 20'000;

// The check of a model text: tooLarge above kMaxModelTextLength characters
// (before any parsing); noGeometry when its mesh (a model script or OBJ,
// readModelText) has neither faces nor lines or no complete vertex;
// tooManyFaces above kMaxPublishedModelFaces faces when `faceLimit` is set;
// else its measures. A NaN coordinate never moves the spans. Never throws
// for bad model text.
ModelMeshReport checkModelMesh(std::string_view text, bool faceLimit = false,
                               std::optional<std::string> source = std::nullopt);

}  // namespace orvane::map
