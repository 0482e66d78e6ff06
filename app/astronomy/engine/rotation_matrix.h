#pragma once

#include <array>

#include "astronomy/engine/astro_vector.h"

namespace orvane::astro {

// A 3 × 3 rotation. A vector is multiplied as a row vector from the left:
// component j of the result is Σi rot[i][j]·v_i.
struct RotationMatrix {
  std::array<std::array<double, 3>, 3> rot;
};

// The transpose (the inverse of a rotation).
RotationMatrix inverseRotation(const RotationMatrix& m);
// The rotation that applies a, then b.
RotationMatrix combineRotations(const RotationMatrix& a, const RotationMatrix& b);
// v rotated by the matrix, keeping v's time.
AstroVector rotateVector(const RotationMatrix& m, const AstroVector& v);

}  // namespace orvane::astro
