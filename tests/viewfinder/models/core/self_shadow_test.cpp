/*
 * Checks which faces of a model are shaded by its other faces under a directional light, and when
 * a model may cast such shadows at all. Faces are nine doubles each in one flat array, and the
 * answer holds one flag per face in the same order. A small roof and floor scene fixes the basic
 * cases, and a direct search over all pairs of faces serves as the reference for a larger one.
 */
#include "viewfinder/models/core/self_shadow.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace orvane::viewfinder {
namespace {

// A horizontal square plate of two triangles facing up, centred on (x, y).
void addPlate(std::vector<double>& v, double x, double y, double z, double half) {
  // Seen from above the corners run counter-clockwise, which makes both normals point to +z. Each
  // plate adds two faces, so plate i owns faces 2i and 2i + 1.
  v.insert(v.end(), {x - half, y - half, z, x + half, y - half, z, x + half, y + half, z});
  v.insert(v.end(), {x - half, y - half, z, x + half, y + half, z, x - half, y + half, z});
}

// The reference: every other face tried, the ray met where it crosses the
// face's plane and the point tested against the three edges.
std::vector<char> bruteForce(const std::vector<double>& v, std::array<double, 3> l) {
  // The light is normalised so that t below is a distance in model units. A light of zero length
  // would divide by zero and must not be passed here.
  const double len = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
  for (double& c : l) c /= len;
  const std::size_t faces = v.size() / 9;
  std::vector<char> out(faces, 0);
  const auto p = [&](std::size_t f, int k, int axis) { return v[f * 9 + k * 3 + axis]; };
  for (std::size_t f = 0; f < faces; ++f) {
    std::array<double, 3> e1{}, e2{}, n{};
    for (int a = 0; a < 3; ++a) e1[a] = p(f, 1, a) - p(f, 0, a), e2[a] = p(f, 2, a) - p(f, 0, a);
    n = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const double nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double& c : n) c /= nl;
    // A face turned away from the light, or edge on to it, keeps 0: it is not counted as shadowed
    // by others.
    if (n[0] * l[0] + n[1] * l[1] + n[2] * l[2] <= 0) continue;
    std::array<double, 3> o{};
    // The ray starts at the centroid, lifted by 0.01 along the normal so that it does not begin in
    // the face's own plane.
    for (int a = 0; a < 3; ++a) o[a] = (p(f, 0, a) + p(f, 1, a) + p(f, 2, a)) / 3 + n[a] * 0.01;
    // One blocker is enough, so the search ends as soon as the flag is set.
    for (std::size_t g = 0; g < faces && !out[f]; ++g) {
      if (g == f) continue;
      std::array<double, 3> ge1{}, ge2{}, gn{};
      for (int a = 0; a < 3; ++a) ge1[a] = p(g, 1, a) - p(g, 0, a), ge2[a] = p(g, 2, a) - p(g, 0, a);
      gn = {ge1[1] * ge2[2] - ge1[2] * ge2[1], ge1[2] * ge2[0] - ge1[0] * ge2[2], ge1[0] * ge2[1] - ge1[1] * ge2[0]};
      const double denom = gn[0] * l[0] + gn[1] * l[1] + gn[2] * l[2];
      // A ray parallel to the plane has no single crossing, and the division for t would blow up.
      if (std::fabs(denom) < 1e-12) continue;
      const double t =
          (gn[0] * (p(g, 0, 0) - o[0]) + gn[1] * (p(g, 0, 1) - o[1]) + gn[2] * (p(g, 0, 2) - o[2])) / denom;
      // Crossings at or behind the start are on the side away from the light and cast no shadow.
      if (t <= 1e-6) continue;
      const std::array<double, 3> hit{o[0] + l[0] * t, o[1] + l[1] * t, o[2] + l[2] * t};
      bool inside = true;
      for (int k = 0; k < 3 && inside; ++k) {
        std::array<double, 3> edge{}, toHit{};
        for (int a = 0; a < 3; ++a) edge[a] = p(g, (k + 1) % 3, a) - p(g, k, a), toHit[a] = hit[a] - p(g, k, a);
        const std::array<double, 3> c{edge[1] * toHit[2] - edge[2] * toHit[1], edge[2] * toHit[0] - edge[0] * toHit[2],
                                      edge[0] * toHit[1] - edge[1] * toHit[0]};
        // The cross product of an edge with the vector to the hit points along the face's normal
        // when the hit lies on the inner side. Using the face's own normal makes this work for
        // either winding, and >= counts a hit on an edge as inside.
        inside = c[0] * gn[0] + c[1] * gn[1] + c[2] * gn[2] >= 0;
      }
      out[f] = inside;
    }
  }
  return out;
}

TEST(SelfShadow, ARoofShadesTheFloorBelowItFromALightAbove) {
  std::vector<double> v;
  addPlate(v, 0, 0, 0, 2);  // floor
  addPlate(v, 0, 0, 3, 3);  // roof
  // The floor was added first, so its two faces come first. Rays from the floor go straight up
  // into the larger roof, and nothing lies above the roof.
  EXPECT_EQ(selfShadowedFaces(v, {0, 0, 1}), (std::vector<char>{1, 1, 0, 0}));
  // A light low in the east passes above the roof's edge: nothing shaded.
  EXPECT_EQ(selfShadowedFaces(v, {1, 0, 0.1}), (std::vector<char>(4, 0)));
  // From below no face turns to the light.
  EXPECT_EQ(selfShadowedFaces(v, {0, 0, -1}), (std::vector<char>(4, 0)));
  // One face alone, or a light of no length: nothing.
  EXPECT_EQ(selfShadowedFaces(std::vector<double>(v.begin(), v.begin() + 9), {0, 0, 1}), (std::vector<char>{0}));
  EXPECT_EQ(selfShadowedFaces(v, {0, 0, 0}), (std::vector<char>(4, 0)));
}

TEST(SelfShadow, BinnedRaysAgreeWithTryingEveryFace) {
  std::vector<double> v;
  // Plates at scattered places and heights, some over others.
  for (int i = 0; i < 60; ++i) {
    // The remainders scatter the plates repeatably: plate 1 is centred on (-2.7, -3.9) at height
    // 2.9 with half size 1.5. Half sizes cycle through 0.5, 1.5, 2.5 and 3.5.
    addPlate(v, std::fmod(i * 7.3, 20) - 10, std::fmod(i * 4.1, 16) - 8, std::fmod(i * 2.9, 9), 0.5 + (i % 4));
  }
  int shaded = 0;
  // Directions range from straight overhead to low, and their lengths differ, which must not
  // change the answer.
  for (const std::array<double, 3>& light :
       {std::array<double, 3>{0, 0, 1}, {-0.35, 0.45, 0.82}, {0.9, -0.2, 0.3}, {0.1, 0.1, 0.05}}) {
    const std::vector<char> expected = bruteForce(v, light);
    EXPECT_EQ(selfShadowedFaces(v, {light[0], light[1], light[2]}), expected) << light[0] << " " << light[2];
    for (char s : expected) shaded += s;
  }
  EXPECT_GT(shaded, 20);  // the comparison is not over empty answers
}

TEST(SelfShadow, CastOnlyByPlacedModelsOfTwoTo6000FacesUnderAShadowingLight) {
  struct Case {
    bool placed;
    bool allowed;
    std::size_t faces;
    double strength;
    bool casts;
  };
  // Rows sit on both sides of each limit: 1 and 2 faces, 6000 and 6001 faces, strength 0.01 and
  // 0.011. The strength limit itself is excluded, and the last two rows turn off one flag each.
  for (const Case& c : std::vector<Case>{{true, true, 2, 1, true},
                                         {true, true, 1, 1, false},
                                         {true, true, 6000, 1, true},
                                         {true, true, 6001, 1, false},
                                         {true, true, 100, 0.011, true},
                                         {true, true, 100, 0.01, false},
                                         {false, true, 100, 1, false},
                                         {true, false, 100, 1, false}}) {
    EXPECT_EQ(castsSelfShadows(c.placed, c.allowed, c.faces, c.strength), c.casts)
        << c.placed << c.allowed << " " << c.faces << " faces, strength " << c.strength;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
