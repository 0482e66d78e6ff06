#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/models/core/mesh_model.h"

namespace orvane::common::inline models {

struct ObjWriteOptions {
  double scaleX = 1;
  double scaleY = 1;
  double scaleZ = 1;
  // Writes every vertex (x, y, z) as (x, -z, y): z up becomes y up.
  bool swapAxes = false;
};

// The mesh as OBJ text: the comment line "# OrvaneViviz model", one material
// entry per material key of the faces in order of first use (named m0, m1,
// ...), the vertices as "v x y z" in metres (millimetres times the axis
// factor / 1000, at most four decimals, trailing zeros and point removed),
// then the faces as triangles "f a b c" of 1-based indices (a polygon as a
// fan from its first vertex): those without a material first, then each
// material's after its "usemtl" line.
std::string writeObjText(const MeshModel& mesh, const ObjWriteOptions& options = {});

// "m" and the number of material names given before.
std::string nextMaterialName(std::size_t namesGiven);

// "newmtl <name>", "Kd r g b" (channels / 255, three decimals) and, when the
// alpha is below 0.999, "d a".
void writeMaterialEntry(std::string& text, const std::string& name, std::uint32_t argb);

// "usemtl <name>" and the triangles of the faces.
void writeMaterialFaces(std::string& text, const std::string& name, const std::vector<std::vector<int>>& faces);

}  // namespace orvane::common::models
