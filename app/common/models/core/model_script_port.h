#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "common/models/core/mesh_model.h"
#include "common/state/core/port_registry.h"

namespace orvane::common::inline models {

// The interpreter of the model script language (the model builder's
// subsystem). While it is missing, a model script reads as a mesh without
// geometry, so checks refuse it as having none.
struct ModelScriptPort {
  // The mesh of a model script, read with the default grammar; never throws
  // for bad script text.
  std::function<MeshModel(std::string_view text)> parseObjExScript{};
  // The same, appending to `faceLines` the 0-based text line of each face.
  std::function<MeshModel(std::string_view text, std::vector<int>& faceLines)> parseObjExScriptWithLines{};
  // The better reading of a model script under its two grammars, trying
  // `firstGrammar` (1 or 2) first.
  std::function<MeshModel(std::string_view text, int firstGrammar)> parseObjExWithGrammarFallback{};
};
inline Port<ModelScriptPort> modelScriptPort{"common/models/ModelScriptPort", PortNeed::optional};

// The mesh of a model text: a model script through the interpreter (an empty
// mesh without one), anything else as OBJ.
MeshModel readModelText(std::string_view text);

// The same for a stored model of `grammarVersion`: a script is read with its
// grammar first (grammar 1 below version 1, else grammar 2), or with the
// default grammar while the interpreter offers no choice.
MeshModel readModelText(std::string_view text, std::int64_t grammarVersion);

// Whether a model script interpreter is installed.
bool modelScriptReaderAvailable();

// The mesh of a model text (readModelText), or none when it has neither
// faces nor line segments or holds no complete vertex.
std::optional<MeshModel> readModelMesh(std::string_view text);

// The extents of a mesh in metres: for x, y and z, (largest - smallest
// coordinate) / 1000 over the complete x, y, z triples; 0 without a vertex.
struct ModelExtents {
  double width = 0;   // x
  double depth = 0;   // y
  double height = 0;  // z
};
ModelExtents measureModelExtents(const MeshModel& mesh);

}  // namespace orvane::common::models
