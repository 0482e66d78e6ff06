/*
 * Routes model text to the OBJ reader or to a script interpreter installed through a port, and
 * measures the resulting mesh. The port is consulted on each script read, and an empty function
 * there leads to a simpler reading or an empty mesh instead of an error.
 */
#include "common/models/core/model_script_port.h"

#include <algorithm>
#include <limits>

namespace orvane::common::inline models {

MeshModel readModelText(std::string_view text) {
  if (!looksLikeObjExScript(text)) return parseObjModelText(text);
  const auto& interpreter = modelScriptPort.get().parseObjExScript;
  return interpreter ? interpreter(text) : MeshModel{};
}

MeshModel readModelText(std::string_view text, std::int64_t grammarVersion) {
  if (!looksLikeObjExScript(text)) return parseObjModelText(text);
  const auto& fallback = modelScriptPort.get().parseObjExWithGrammarFallback;
  if (!fallback) return readModelText(text);
  return fallback(text, grammarVersion < 1 ? 1 : 2);
}

bool modelScriptReaderAvailable() { return static_cast<bool>(modelScriptPort.get().parseObjExScript); }

std::optional<MeshModel> readModelMesh(std::string_view text) {
  MeshModel mesh = readModelText(text);
  // A mesh with faces is not bound to have vertices behind them, so both are checked.
  if (isMeshEmpty(mesh) || mesh.vertices.size() < 3) return std::nullopt;
  return mesh;
}

ModelExtents measureModelExtents(const MeshModel& mesh) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double low[3] = {kInf, kInf, kInf};
  double high[3] = {-kInf, -kInf, -kInf};
  for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], mesh.vertices[i + axis]);
      high[axis] = std::max(high[axis], mesh.vertices[i + axis]);
    }
  }
  // Without a complete triple the bounds are still infinite, and so would be their differences.
  if (mesh.vertices.size() < 3) return {};
  return {(high[0] - low[0]) / 1000, (high[1] - low[1]) / 1000, (high[2] - low[2]) / 1000};
}

}  // namespace orvane::common::models
