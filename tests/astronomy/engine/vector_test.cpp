#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/rotation_matrix.h"
#include "astronomy/engine/spherical_coordinates.h"

namespace orvane::astro {
namespace {

TEST(AstroVector, TimesMustMatchByValue) {
  const AstroTime a(100.0);
  const AstroTime sameInstant(100.0);
  const AstroVector v{1, 2, 3, a};
  const AstroVector w{4, 5, 6, sameInstant};
  const AstroVector sum = v + w;
  EXPECT_EQ(sum.x, 5);
  EXPECT_TRUE(sum.t.sameRecord(a)) << "the result keeps the first vector's time";
  EXPECT_EQ(dotProduct(v, w), 32);
  const AstroVector later{1, 0, 0, AstroTime(100.5)};
  for (auto op : {+[](const AstroVector& x, const AstroVector& y) { (void)addVectors(x, y); },
                  +[](const AstroVector& x, const AstroVector& y) { (void)subtractVectors(x, y); },
                  +[](const AstroVector& x, const AstroVector& y) { (void)dotProduct(x, y); }}) {
    try {
      op(v, later);
      ADD_FAILURE() << "mixed times accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Attempt to operate on two vectors from different times.");
    }
  }
  // Scaling, spinning and rotating keep the time without a test.
  EXPECT_TRUE(scaleVector(later, 2).t.sameRecord(later.t));
}

TEST(SphericalCoordinates, EdgeDirections) {
  const AstroTime t(0.0);
  EXPECT_THROW(sphericalFromVector({0, 0, 0, t}), std::invalid_argument);
  try {
    (void)sphericalFromVector({0, 0, 0, t});
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Cannot convert zero-length vector to spherical coordinates.");
  }
  struct Case {
    double x, y, z, lat, lon, dist;
  };
  const Case cases[] = {
      {0, 0, -2, -90, 0, 2}, {-1, 0, 0, 0, 180, 1}, {0, -1, 0, 0, 270, 1}, {0, 0, 3, 90, 0, 3},
      {1, 1, std::sqrt(2.0), 45, 45, 2},
  };
  for (const Case& c : cases) {
    const SphericalCoordinates s = sphericalFromVector({c.x, c.y, c.z, t});
    EXPECT_NEAR(s.lat, c.lat, 1e-12);
    EXPECT_NEAR(s.lon, c.lon, 1e-12);
    EXPECT_NEAR(s.dist, c.dist, 1e-12);
  }
  const EquatorialCoordinates e = equatorialFromVector({0, 1, 0, t});
  EXPECT_EQ(e.ra, 6.0);
  EXPECT_EQ(e.dec, 0.0);
  EXPECT_EQ(e.dist, 1.0);
  const AstroVector pole = vectorFromSpherical({90, 123, 2}, t);
  EXPECT_NEAR(pole.x, 0, 1e-15);
  EXPECT_NEAR(pole.y, 0, 1e-15);
  EXPECT_NEAR(pole.z, 2, 1e-15);
  const SphericalCoordinates back = sphericalFromVector(pole);
  EXPECT_NEAR(back.lat, 90, 1e-9);
}

TEST(RotationMatrix, RowVectorRuleInverseAndSpin) {
  const AstroTime t(0.0);
  const RotationMatrix m{{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}};
  const AstroVector r = rotateVector(m, {1, 0, 0, t});
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 1);
  EXPECT_EQ(r.z, 0);

  const RotationMatrix a{{{{0.36, 0.48, -0.8}, {-0.8, 0.6, 0}, {0.48, 0.64, 0.6}}}};
  const RotationMatrix identity = combineRotations(a, inverseRotation(a));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(identity.rot[i][j], i == j ? 1.0 : 0.0, 1e-15);
  // Combining applies a first, then b.
  const AstroVector v{0.3, -0.2, 0.9, t};
  const AstroVector twice = rotateVector(m, rotateVector(a, v));
  const AstroVector combined = rotateVector(combineRotations(a, m), v);
  EXPECT_NEAR(twice.x, combined.x, 1e-15);
  EXPECT_NEAR(twice.y, combined.y, 1e-15);
  EXPECT_NEAR(twice.z, combined.z, 1e-15);

  const AstroVector spun = spinVector({1, 0, 0, t}, 90);
  EXPECT_NEAR(spun.x, 0, 1e-15);
  EXPECT_NEAR(spun.y, -1, 1e-15);
}

TEST(AstroVector, AngleBetweenClampsRoundingAndPassesNaN) {
  const AstroTime t(0.0);
  const AstroVector v{0.1, 0.7, 0.3, t};
  EXPECT_NEAR(angleBetween(v, v), 0.0, 1e-5);
  EXPECT_NEAR(angleBetween(v, negateVector(v)), 180.0, 1e-5);
  // Rounding puts this cosine just beyond ±1: the ends are returned exactly.
  const AstroVector u{1.1, 2.3, 0.7, t};
  EXPECT_EQ(angleBetween(u, u), 0.0);
  EXPECT_EQ(angleBetween(u, negateVector(u)), 180.0);
  EXPECT_NEAR(angleBetween({1, 0, 0, t}, {0, 2, 0, t}), 90.0, 1e-12);
  EXPECT_TRUE(std::isnan(angleBetween({0, 0, 0, t}, v)));
}

}  // namespace
}  // namespace orvane::astro
