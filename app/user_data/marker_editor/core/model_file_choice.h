#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// What the model import needs to choose among picked files and to complete an
// OBJ text with its material library.

// The file kinds the import accepts, in the order they are offered.
inline constexpr std::array<std::string_view, 23> acceptedModelFileKinds = {
    "obj", "stl", "ply", "dae", "gltf", "glb", "usdz", "usd", "usda", "usdc", "fbx", "zip",
    "kmz", "cbz", "tar", "tgz", "gz",  "tbz", "bz2", "txz", "xz",   "rar", "7z"};

// The file kinds the model file chooser offers, in order: models, their
// material and buffer files, archives and textures.
inline constexpr std::array<std::string_view, 31> modelChooserFileKinds = {
    "obj", "mtl", "stl", "ply", "dae", "gltf", "glb", "usdz", "usd", "usda", "usdc", "fbx", "bin", "zip", "kmz", "cbz",
    "tar", "tgz", "gz",  "tbz", "bz2", "txz",  "xz",   "rar", "7z",   "png",  "jpg", "jpeg", "webp", "bmp", "tga"};

// A picked file: its path and its bytes.
struct PickedModelFile {
  std::string path;
  std::string bytes;
};

// The file to import: the first whose path ends with ".obj" (any letter
// case), else the first of an accepted kind (its archive kind, else its
// lower-cased extension; "tar.gz" and the like count by their last part),
// else none.
std::optional<PickedModelFile> pickModelFile(const std::vector<PickedModelFile>& files);

// The material library an OBJ text names on its first "mtllib" line with a
// name; none when there is none or when the text defines its materials itself
// (any line starting with "newmtl").
std::optional<std::string> findMaterialLibraryName(std::string_view objText);

// The material text, "\n", then the OBJ text.
std::string inlineMaterialText(std::string_view objText, std::string_view materialText);

// Whether the material text names a diffuse texture ("map_kd", any letter case).
bool hasDiffuseTextureMap(std::string_view materialText);

// The file name (without folders) of the diffuse texture map a material text
// names on its first "map_Kd" line (any letter case) with a name; none
// without one.
std::optional<std::string> diffuseTextureMapName(std::string_view materialText);

// The last segment of the picked file's path.
std::string pickedFileName(const PickedModelFile& file);

// The name a model file gives a marker: without its extension (unless the
// "." is the first character); "12-Bridge" gives "Bridge", a name of pieces
// whose first is not a number stays whole ("my-model").
std::string modelBaseName(std::string_view fileName);

}  // namespace orvane::user_data
