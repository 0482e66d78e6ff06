#include "astronomy/engine/rotation_matrix.h"

namespace orvane::astro {

RotationMatrix inverseRotation(const RotationMatrix& m) {
  RotationMatrix r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.rot[i][j] = m.rot[j][i];
  return r;
}

RotationMatrix combineRotations(const RotationMatrix& a, const RotationMatrix& b) {
  RotationMatrix c{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      c.rot[i][j] = b.rot[0][j] * a.rot[i][0] + b.rot[1][j] * a.rot[i][1] + b.rot[2][j] * a.rot[i][2];
  return c;
}

AstroVector rotateVector(const RotationMatrix& m, const AstroVector& v) {
  const auto& r = m.rot;
  return {r[0][0] * v.x + r[1][0] * v.y + r[2][0] * v.z,
          r[0][1] * v.x + r[1][1] * v.y + r[2][1] * v.z,
          r[0][2] * v.x + r[1][2] * v.y + r[2][2] * v.z, v.t};
}

}  // namespace orvane::astro
