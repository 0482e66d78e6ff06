#pragma once

#include <filesystem>

namespace orvane::viewfinder {

// The application folder "model_textures" where the textures of 3D models and
// the pictures of custom marker icons are kept; created when missing. Throws
// std::filesystem::filesystem_error when it cannot be created.
std::filesystem::path modelTexturesDirectory();

}  // namespace orvane::viewfinder
