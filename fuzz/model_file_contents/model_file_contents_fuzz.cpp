// Fuzzes what the model file import reads of a chosen OBJ file and its
// material file (the bytes before the first NUL are the material, the rest
// the OBJ text): the material library the OBJ names, the texture map the
// material names, the joined text read as a mesh, and the preview's
// triangles and feature edges of that mesh. Nothing may throw; every mask
// has three entries per triangle, each 0 or 1.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/models/core/mesh_model.h"
#include "support/finding.h"
#include "user_data/marker_editor/core/model_file_choice.h"
#include "user_data/model_builder/core/mesh_feature_edges.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\0');
  const std::string material = split == std::string::npos ? std::string() : bytes.substr(0, split);
  const std::string obj = split == std::string::npos ? bytes : bytes.substr(split + 1);
  (void)findMaterialLibraryName(obj);
  if (const auto map = diffuseTextureMapName(material); map && map->find('/') != std::string::npos) {
    orvane::fuzz::finding("a texture map name with a folder");
  }
  const orvane::common::MeshModel mesh = orvane::common::parseObjModelText(inlineMaterialText(obj, material));
  const PreviewTriangles triangles = previewTrianglesOf(mesh);
  const FeatureEdgeMask mask = computeFeatureEdgeMask(triangles);
  if (mask.size() != triangles.faces.size() * 3) orvane::fuzz::finding("a mask of the wrong length");
  for (const std::uint8_t entry : mask) {
    if (entry > 1) orvane::fuzz::finding("a mask entry other than 0 or 1");
  }
  return 0;
}
