#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "host/core/diffuse_contents.h"
#include "host/core/usdz_scene.h"

namespace orvane::host {

// A converted model: the OBJ text and the texture files it names.
struct ConvertedModel {
  std::string obj;
  std::map<std::string, Bytes> textures;
};

// Loads the scene of a USDZ file: its root node. Throws an exception whose
// what() describes the failure when the file cannot be loaded.
using SceneLoader = std::function<SceneNode(const std::string& path)>;

// A conversion that failed after the scene was loaded.
class UsdzConversionError : public std::runtime_error {
 public:
  static constexpr const char* kDomain = "OrvaneModelImport";
  // The scene holds no vertex or no face.
  static constexpr int kNoRenderableMesh = 1;

  UsdzConversionError(int code, const std::string& description) : std::runtime_error(description), code_(code) {}

  const char* domain() const noexcept { return kDomain; }
  int code() const noexcept { return code_; }

 private:
  int code_;
};

// Converts the USDZ file at a path: loads it, flattens its meshes into world
// space, sets the model on the ground and writes the OBJ text with its
// textures ("texture<n>.png"). A load failure is passed on as the loader
// threw it; a scene without vertices or faces throws UsdzConversionError
// (kNoRenderableMesh, "No renderable mesh found.").
ConvertedModel convertUsdz(const std::string& path, const SceneLoader& load, const ContentReaders& readers);

}  // namespace orvane::host
