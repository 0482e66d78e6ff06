#include "user_data/model_builder/ui/preview_mesh.h"

#include <algorithm>
#include <cctype>

#include "map/pins/core/ports.h"

namespace orvane::user_data {
namespace {

bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

map::MeshModel readPreviewMesh(std::string_view text) {
  if (isBlank(text)) return {};
  return map::readModelText(text);
}

map::MeshModel readPreviewMeshWithLines(std::string_view text, std::vector<int>& faceLines) {
  faceLines.clear();
  if (isBlank(text)) return {};
  if (!map::looksLikeObjExScript(text)) return map::parseObjModelText(text);
  const auto& port = map::modelScriptPort.get();
  if (port.parseObjExScriptWithLines) return port.parseObjExScriptWithLines(text, faceLines);
  return port.parseObjExScript ? port.parseObjExScript(text) : map::MeshModel{};
}

}  // namespace orvane::user_data
