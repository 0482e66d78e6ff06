/*
 * Runs a fixed sequence: load the scene, gather its meshes into one MeshBuild, stop if nothing can
 * be drawn, lower the vertices, then write the result.
 */
#include "host/core/usdz_conversion.h"

#include <filesystem>

#include "host/core/mesh_build.h"
#include "host/core/obj_text.h"

namespace orvane::host {

ConvertedModel convertUsdz(const std::string& path, const SceneLoader& load, const ContentReaders& readers) {
  const SceneNode root = load(path);
  MeshBuild build;
  collectMeshes(root, build, readers);
  if (build.vertices.empty() || build.faces.empty()) {
    throw UsdzConversionError(UsdzConversionError::kNoRenderableMesh, "No renderable mesh found.");
  }
  dropToGround(build.vertices);

  ConvertedModel model;
  for (auto& [number, bytes] : build.textures) model.textures.emplace(textureFileName(number), bytes);
  // The stem drops folders and extension: "/models/chair.usdz" names the model "chair".
  model.obj = objText(build, std::filesystem::path(path).stem().string());
  return model;
}

}  // namespace orvane::host
