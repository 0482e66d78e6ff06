/*
 * Joins a fixed folder name onto the support directory and creates it on each call, so callers may
 * write into it at once.
 */
#include "viewfinder/models/model_textures_directory.h"

#include "platform/core/app_directories.h"

namespace orvane::viewfinder {

std::filesystem::path modelTexturesDirectory() {
  const std::filesystem::path folder = platform::supportDirectory() / "model_textures";
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace orvane::viewfinder
