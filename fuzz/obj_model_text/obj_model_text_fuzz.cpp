// Fuzzes the reading and checking of marker model texts (parseObjModelText,
// checkModelMesh). Every face and line index must name a vertex that was
// read, and a checked model must have whole vertices; nothing may throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/models/core/mesh_model.h"
#include "map/pins/core/model_mesh_check.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::map;
  using orvane::common::MeshModel;
  using orvane::common::parseObjModelText;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const MeshModel mesh = parseObjModelText(text);
  if (mesh.vertices.size() % 3 != 0) orvane::fuzz::finding("a vertex without three coordinates");
  const auto vertexCount = static_cast<int>(mesh.vertices.size() / 3);
  for (const auto* list : {&mesh.faces, &mesh.lines}) {
    for (const auto& indices : *list) {
      for (const int index : indices) {
        if (index < 0 || index >= vertexCount) orvane::fuzz::finding("an index outside the vertices");
      }
    }
  }
  const ModelMeshReport report = checkModelMesh(text, true);
  if (report.stats.has_value() == report.issue.has_value()) orvane::fuzz::finding("a report with both or neither");
  if (report.stats && report.stats->vertexCount <= 0) orvane::fuzz::finding("measures without a vertex");
  return 0;
}
