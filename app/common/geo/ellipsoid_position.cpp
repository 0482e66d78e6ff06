#include "common/geo/ellipsoid_position.h"

#include <cmath>

#include "base/angle_math.h"

namespace orvane::common::inline geo {
namespace {

constexpr double kA = 6378137.0;
constexpr double kB = 6356752.314245;
constexpr double kASquared = 40680631590769.0;
constexpr double kBSquared = 40408299984659.16;
constexpr double kBSquaredOverASquared = 0.99330562000986;

}  // namespace

EcefWithNormal ellipsoidPositionWithNormal(double latitude, double longitude, double heightMetres) {
  const double phi = base::toRadians(latitude);
  const double lambda = base::toRadians(longitude);
  const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  const double cosLambda = std::cos(lambda), sinLambda = std::sin(lambda);
  const double psi = std::atan(kBSquaredOverASquared * std::tan(phi));
  const double numerator = (kASquared * cosPhi) * (kASquared * cosPhi) + (kBSquared * sinPhi) * (kBSquared * sinPhi);
  const double denominator = (kA * cosPhi) * (kA * cosPhi) + (kB * sinPhi) * (kB * sinPhi);
  const double r = std::sqrt(numerator / denominator);
  const std::array<double, 3> normal{cosLambda * cosPhi, sinLambda * cosPhi, sinPhi};
  const double cosPsi = std::cos(psi);
  return {{r * cosLambda * cosPsi + heightMetres * normal[0], r * sinLambda * cosPsi + heightMetres * normal[1],
           r * std::sin(psi) + heightMetres * normal[2]},
          normal};
}

}  // namespace orvane::common::geo
