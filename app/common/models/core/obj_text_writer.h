#pragma once

#include <string>

#include "common/models/core/mesh_model.h"

namespace orvane::common::inline models {

struct ObjWriteOptions {
  double scaleX = 1;
  double scaleY = 1;
  double scaleZ = 1;
  // Writes every vertex (x, y, z) as (x, -z, y): z up becomes y up.
  bool swapAxes = false;
};

// The mesh as plain OBJ text: the comment line "# OrvaneViviz model", the
// vertices as "v x y z" in metres (millimetres times the axis factor / 1000,
// at most four decimals, trailing zeros and point removed), then the faces as
// triangles "f a b c" of 1-based indices (a polygon as a fan from its first
// vertex). The mesh carries no material table, so no "newmtl" or "usemtl"
// lines are written.
std::string writeObjText(const MeshModel& mesh, const ObjWriteOptions& options = {});

}  // namespace orvane::common::models
