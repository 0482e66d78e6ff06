#pragma once

#include <string>
#include <string_view>

#include "host/core/mesh_build.h"

namespace orvane::host {

// The first line of every converted model; the application takes a model
// only when its text begins with it.
inline constexpr std::string_view kObjHeader = "# OrvaneViviz imported model";

// A number as OBJ text: "0" for 0 and -0, otherwise six decimals with the
// trailing zeros and a final "." dropped (1.5 -> "1.5", 2 -> "2",
// -0.0000001 -> "-0"). The decimal point is "." whatever the locale.
std::string fmt(double x);

// An object name: white space trimmed from both ends, every run of white
// space inside made "_"; "OrvaneVivizModel" when nothing is left.
std::string cleanObjName(std::string_view name);

// The OBJ text of a build, its material blocks inline (no material library):
// header, "o" line, materials (only with textures), "v x -z y" (y-up becomes
// z-up), "vt" (only with textures), faces with "usemtl" where the material
// changes.
std::string objText(const MeshBuild& build, std::string_view objectName);

// The file name of a material's texture: "texture3.png" for material 3.
std::string textureFileName(int materialNumber);

}  // namespace orvane::host
