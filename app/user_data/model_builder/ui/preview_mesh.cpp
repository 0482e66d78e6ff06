/*
 * Picks the reader for a model text: none for blank text, otherwise the OBJ parser or the script
 * interpreter.
 */
#include "user_data/model_builder/ui/preview_mesh.h"

#include <algorithm>
#include <cctype>

#include "common/models/core/model_script_port.h"

namespace orvane::user_data {
namespace {

bool isBlank(std::string_view text) {
  // isspace() is undefined for negative values, which UTF-8 bytes can be as char. Empty text
  // counts as blank.
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

common::MeshModel readPreviewMesh(std::string_view text) {
  if (isBlank(text)) return {};
  return common::readModelText(text);
}

common::MeshModel readPreviewMeshWithLines(std::string_view text, std::vector<int>& faceLines) {
  faceLines.clear();
  if (isBlank(text)) return {};
  if (!common::looksLikeObjExScript(text)) return common::parseObjModelText(text);
  const auto& port = common::modelScriptPort.get();
  // An interpreter without line support still gives the mesh, with `faceLines` empty.
  if (port.parseObjExScriptWithLines) return port.parseObjExScriptWithLines(text, faceLines);
  return port.parseObjExScript ? port.parseObjExScript(text) : common::MeshModel{};
}

}  // namespace orvane::user_data
