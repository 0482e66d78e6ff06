/*
 * Checks the table of constellation drawings and the mapping from a point on a drawing to a place
 * in the sky. Landmarks tie image points to star positions; a drawing maps either through a spline
 * fitted in the tangent plane or by mixing the directions of three landmarks. The image grid and
 * the default anchor go through that same mapping, and the mapping and the grid are kept once
 * built. ERFA and calculations by hand serve as independent references. Landmarks and centres give
 * RA in degrees, sky points in hours.
 */
#include "planning/sky_art/core/constellation_artwork.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace orvane::planning {
namespace {

// Radians per degree: multiply on the way into ERFA, divide on the way out.
constexpr double kDeg = std::numbers::pi / 180;

TEST(ConstellationArtworks, HoldTheEightyEightArtworksInTheirOrder) {
  const std::vector<ConstellationArtwork>& artworks = constellationArtworks();
  ASSERT_EQ(artworks.size(), 88u);
  // The same address each time matters, because callers hold pointers into the list and what is
  // built for a drawing stays with its entry.
  EXPECT_EQ(&artworks, &constellationArtworks()) << "one list for the process";
  const char* order[] = {
      "Ori", "UMa", "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn",
      "CMa", "CMi", "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA", "CrB", "Crv",
      "Crt", "Cru", "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi",
      "Ind", "Lac", "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct",
      "Oph", "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl",
      "Sct", "Ser", "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMi", "Vel", "Vir", "Vol", "Vul"};
  for (std::size_t i = 0; i < artworks.size(); ++i) {
    const ConstellationArtwork& a = artworks[i];
    EXPECT_EQ(a.abbreviation, order[i]) << i;
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char c : a.abbreviation) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Two files carry full names, the others the lower-case abbreviation: CVn gives
    // constellation_art_cvn.webp.
    const std::string path = a.abbreviation == "Ori"   ? "assets/sky/constellation_art_orion.webp"
                             : a.abbreviation == "UMa" ? "assets/sky/constellation_art_ursa_major.webp"
                                                       : "assets/sky/constellation_art_" + lower + ".webp";
    EXPECT_EQ(a.assetPath, path);
    // These three drawings use the fitted spline, all others the three-landmark mix.
    const bool spline = a.abbreviation == "Ori" || a.abbreviation == "UMa" || a.abbreviation == "Vir";
    EXPECT_EQ(a.usesReferenceTriangle, !spline) << a.abbreviation;
  }
  EXPECT_EQ(artworks[0].centreRa, 84);
  EXPECT_EQ(artworks[0].centreDec, 0);
  EXPECT_EQ(artworks[1].centreRa, 180);
  EXPECT_EQ(artworks[1].centreDec, 55);
  const ConstellationArtwork* virgo = findConstellationArtwork("Vir");
  ASSERT_NE(virgo, nullptr);
  // Compared exactly, so the digits here and in the table must change together.
  EXPECT_EQ(virgo->centreRa, 202.1909459047544);
  EXPECT_EQ(virgo->centreDec, -0.9959955847944323);
}

TEST(ConstellationArtworks, AnchorsAndRelatedSetsWhole) {
  // The declination in degrees comes first, then RA in hours. Swapped values would still compile.
  const std::map<std::string, std::vector<ArtworkSkyPoint>> anchors = {
      {"Car", {{-60.47886635127023, 9.18553298899937}}},
      {"Oph", {{-4.082106736116426, 17.122374257284825}}},
      {"Pup", {{-37.91793201661285, 7.509469916110932}}},
      {"Ser", {{9.618510333042838, 15.787441672355554}, {-8.067442610527317, 17.996844527286175}}},
      {"Vel", {{-49.49190502518801, 9.53284523096137}}},
  };
  const std::map<std::string, std::set<std::string>> related = {{"Car", {"Pup", "Vel"}}, {"Oph", {"Ser"}}};
  for (const ConstellationArtwork& a : constellationArtworks()) {
    const auto expected = anchors.find(a.abbreviation);
    if (expected == anchors.end()) {
      // A drawing not listed above must have no anchors, so a new anchor in the table also needs a
      // row here.
      EXPECT_TRUE(a.anchors.empty()) << a.abbreviation;
    } else {
      ASSERT_EQ(a.anchors.size(), expected->second.size()) << a.abbreviation;
      for (std::size_t i = 0; i < a.anchors.size(); ++i) {
        EXPECT_EQ(a.anchors[i].dec, expected->second[i].dec);
        EXPECT_EQ(a.anchors[i].raHours, expected->second[i].raHours);
      }
    }
    const auto group = related.find(a.abbreviation);
    // The relation is one-way: Carina names Puppis and Vela, but their own sets stay empty.
    EXPECT_EQ(a.related, group == related.end() ? std::set<std::string>{} : group->second) << a.abbreviation;
  }
}

TEST(ConstellationArtworks, OrionAndAndromedaLandmarksWhole) {
  // u and v are fractions of the picture, with v growing downwards: the head is at 0.225, the
  // knees near 0.76. RA falls as u grows, as in a view with north up.
  const struct {
    const char* label;
    double u, v, radius, ra, dec;
  } orion[] = {
      {"Betelgeuse / club-side-shoulder", 0.33, 0.32, 1.0, 88.7929, 7.4071},
      {"Bellatrix / shield-side-shoulder", 0.62, 0.35, 1.0, 81.2828, 6.3497},
      {"Alnitak / left-belt", 0.455, 0.516, 1.0, 85.1897, -1.9426},
      {"Alnilam / belt-centre", 0.5, 0.512, 1.0, 84.0534, -1.2019},
      {"Mintaka / right-belt", 0.545, 0.508, 1.0, 83.0017, -0.2991},
      {"Saiph / club-side-knee", 0.245, 0.765, 1.0, 86.9391, -9.6696},
      {"Rigel / shield-side-knee", 0.755, 0.755, 1.0, 78.6345, -8.2016},
      {"365 / head", 0.49, 0.225, 1.0, 83.7845, 9.9342},
      {"412 / raised-elbow", 0.18, 0.27, 1.0, 90.5958, 9.6473},
      {"422 / club-hand", 0.19, 0.15, 1.0, 92.985, 14.2088},
      {"413 / club-upper-edge", 0.25, 0.09, 1.0, 90.864, 19.6906},
      {"398 / club-tip", 0.32, 0.06, 1.0, 88.5958, 20.2762},
      {"292 / shield-hand", 0.91, 0.41, 1.0, 72.46, 6.9613},
      {"302 / shield-top", 0.85, 0.3, 1.0, 73.7239, 10.1508},
      {"306 / shield-bottom", 0.93, 0.55, 1.0, 74.6371, 1.714},
  },
    andromeda[] = {
        {"HIP 3881 / reference image-plane landmark", 0.432185756, 0.417577813, 0.9999999999999999, 12.4535, 41.0789},
        {"HIP 3092 / reference image-plane landmark", 0.657773251, 0.264142245, 1.0, 9.8319, 30.861},
        {"HIP 9640 / reference image-plane landmark", 0.474381978, 0.831271182, 1.0, 30.9748, 42.3297},
    };
  // Taking the rows by auto reference keeps the array length for std::size. A failed ASSERT leaves
  // only this lambda, so the second drawing is still checked.
  const auto check = [](const ConstellationArtwork& artwork, const auto& rows) {
    ASSERT_EQ(artwork.landmarks.size(), std::size(rows)) << artwork.abbreviation;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      const ArtworkLandmark& l = artwork.landmarks[i];
      EXPECT_EQ(l.label, rows[i].label);
      EXPECT_EQ(l.image.u, rows[i].u);
      EXPECT_EQ(l.image.v, rows[i].v);
      EXPECT_EQ(l.radius, rows[i].radius);
      EXPECT_EQ(l.ra, rows[i].ra);
      EXPECT_EQ(l.dec, rows[i].dec);
    }
  };
  check(*findConstellationArtwork("Ori"), orion);
  check(*findConstellationArtwork("And"), andromeda);
}

TEST(ConstellationArtworks, LookUpIsByExactAbbreviation) {
  EXPECT_EQ(findConstellationArtwork("UMa"), &constellationArtworks()[1]);
  // The comparison is case-sensitive and a miss returns null, so callers with unchecked names must
  // test the result.
  for (const char* missing : {"uma", "UMA", "ori", "Xyz", ""}) EXPECT_EQ(findConstellationArtwork(missing), nullptr);
}

// ERFA's tangent-plane routines are the measuring stick of the projection pair.
TEST(ArtworkMapping, GnomonicProjectionAgreesWithErfa) {
  // The last two are the hard cases: RA 2 against a centre at 358 crosses RA 0, and 10, 85 against
  // 200, 80 goes over the pole, 190 degrees apart in RA but only about 15 on the sky.
  const struct {
    double ra, dec, centreRa, centreDec;
  } cases[] = {{88.79, 7.41, 84, 0}, {165.9, 61.75, 180, 55}, {201.3, -11.16, 202.19, -1.0}, {2, -3, 358, 1},
               {10, 85, 200, 80}};
  for (const auto& c : cases) {
    double xi = 0, eta = 0;
    // Status 0 means that the star can be projected, that is, lies less than 90 degrees from the
    // tangent point.
    ASSERT_EQ(eraTpxes(c.ra * kDeg, c.dec * kDeg, c.centreRa * kDeg, c.centreDec * kDeg, &xi, &eta), 0);
    const TangentPoint t = gnomonicProjection(c.ra * kDeg, c.dec * kDeg, c.centreRa * kDeg, c.centreDec * kDeg);
    EXPECT_NEAR(t.xi, xi, 1e-12);
    EXPECT_NEAR(t.eta, eta, 1e-12);
    double a = 0, b = 0;
    eraTpsts(xi, eta, c.centreRa * kDeg, c.centreDec * kDeg, &a, &b);
    const ArtworkSkyPoint back = inverseGnomonic(t, c.centreRa * kDeg, c.centreDec * kDeg);
    // eraAnp wraps the angle into 0 to 2 pi; dividing by 15 turns degrees into hours, the unit of
    // the returned sky point.
    EXPECT_NEAR(back.raHours, eraAnp(a) / kDeg / 15, 1e-10);
    EXPECT_NEAR(back.dec, b / kDeg, 1e-10);
    EXPECT_GE(back.raHours, 0);
    EXPECT_LT(back.raHours, 24);
  }
}

TEST(ArtworkMapping, TheSplineAndTheTriangleReturnTheirLandmarks) {
  for (const char* abbreviation : {"Ori", "And"}) {
    const ConstellationArtwork& artwork = *findConstellationArtwork(abbreviation);
    for (const ArtworkLandmark& landmark : artwork.landmarks) {
      // Both mappings pass through their landmarks and do not smooth them. In the triangle a
      // landmark has the weights 1, 0, 0, so its own direction comes back.
      const ArtworkSkyPoint sky = skyPositionOfImagePoint(artwork, landmark.image);
      EXPECT_NEAR(sky.raHours * 15, landmark.ra, 1e-7) << abbreviation << " " << landmark.label;
      EXPECT_NEAR(sky.dec, landmark.dec, 1e-7) << abbreviation << " " << landmark.label;
    }
  }
  // The fit is made on first use, so this relies on the loop above having mapped a point of Orion.
  EXPECT_TRUE(findConstellationArtwork("Ori")->splineMapping);
  // Fifteen landmarks plus the three terms of the affine part make 18.
  EXPECT_EQ(findConstellationArtwork("Ori")->splineMapping->coefficients.size(), 18u) << "n + 3";
  EXPECT_EQ(findConstellationArtwork("And")->referenceTriangle->directions.size(), 3u);
}

// The three-landmark mapping by hand: the image centre of the And triangle
// mixes the three direction vectors by its barycentric weights.
TEST(ArtworkMapping, TheTriangleMixesDirectionVectorsByBarycentricWeights) {
  const ConstellationArtwork& andromeda = *findConstellationArtwork("And");
  const ImagePoint z{0.5, 0.5};
  const auto& l = andromeda.landmarks;
  // a and b are the edges from the first landmark to the second and third. Their cross product den
  // is zero when the three lie on one line, and then no weights exist.
  const double au = l[1].image.u - l[0].image.u, av = l[1].image.v - l[0].image.v;
  const double bu = l[2].image.u - l[0].image.u, bv = l[2].image.v - l[0].image.v;
  const double den = au * bv - av * bu;
  // Cramer's rule for z - l0 = l1 x a + l2 x b. The weights of the three landmarks come to about
  // 0.46, 0.25 and 0.29 and add up to 1.
  const double l1 = (bv * (z.u - l[0].image.u) - bu * (z.v - l[0].image.v)) / den;
  const double l2 = (au * (z.v - l[0].image.v) - av * (z.u - l[0].image.u)) / den;
  double p[3] = {0, 0, 0};
  const double weights[3] = {1 - l1 - l2, l1, l2};
  for (int i = 0; i < 3; ++i) {
    double v[3];
    // Mixing vectors instead of RA values keeps the result right for a figure that crosses RA 0,
    // where averaging 23 h and 1 h would give 12 h.
    eraS2p(l[i].ra * kDeg, l[i].dec * kDeg, l[i].radius, v);
    for (int k = 0; k < 3; ++k) p[k] += weights[i] * v[k];
  }
  double theta = 0, phi = 0;
  // Only the direction is read, so the mixed vector need not have unit length.
  eraC2s(p, &theta, &phi);
  const ArtworkSkyPoint sky = skyPositionOfImagePoint(andromeda, z);
  EXPECT_NEAR(sky.raHours, eraAnp(theta) / kDeg / 15, 1e-12);
  EXPECT_NEAR(sky.dec, phi / kDeg, 1e-12);
}

TEST(ArtworkMapping, TheImageGridIsRowAfterRowWithRaInRange) {
  for (const char* abbreviation : {"Ori", "And"}) {
    const ConstellationArtwork& artwork = *findConstellationArtwork(abbreviation);
    const std::vector<ArtworkSkyPoint>& grid = artworkImageGrid(artwork);
    // 49 columns by 65 rows, the corners of 48 by 64 cells with both borders included.
    ASSERT_EQ(grid.size(), 3185u);
    EXPECT_EQ(&grid, &artworkImageGrid(artwork)) << "built once";
    for (const ArtworkSkyPoint& point : grid) {
      EXPECT_GE(point.raHours, 0);
      EXPECT_LT(point.raHours, 24);
    }
    const ArtworkSkyPoint expected = skyPositionOfImagePoint(artwork, {10 / 48.0, 20 / 64.0});
    // Row 20, column 10. Exact equality holds only while the grid uses the same mapping function
    // and the same fractions.
    EXPECT_EQ(grid[20 * 49 + 10].raHours, expected.raHours);
    EXPECT_EQ(grid[20 * 49 + 10].dec, expected.dec);
  }
  // The Andromeda figure reaches across RA 0: its left edge lies at RA near 24 h.
  const std::vector<ArtworkSkyPoint>& grid = artworkImageGrid(*findConstellationArtwork("And"));
  // Because of the wrap at 24 h, the smallest and largest RA do not bound such a figure. Code that
  // reads the grid must not take them as its width.
  const auto [low, high] = std::minmax_element(grid.begin(), grid.end(), [](const auto& a, const auto& b) {
    return a.raHours < b.raHours;
  });
  EXPECT_LT(low->raHours, 1);
  EXPECT_GT(high->raHours, 23);
}

TEST(ArtworkMapping, AnchorsDefaultToTheImageCentre) {
  const ConstellationArtwork& orion = *findConstellationArtwork("Ori");
  // Orion has no anchors in the table, so one is made from the image centre. Serpens has two of
  // its own and they replace that default.
  const std::vector<ArtworkSkyPoint> anchors = artworkAnchorPoints(orion);
  ASSERT_EQ(anchors.size(), 1u);
  const ArtworkSkyPoint centre = skyPositionOfImagePoint(orion, {0.5, 0.5});
  EXPECT_EQ(anchors[0].raHours, centre.raHours);
  EXPECT_EQ(anchors[0].dec, centre.dec);
  EXPECT_EQ(artworkAnchorPoints(*findConstellationArtwork("Ser")).size(), 2u);
}

TEST(ArtworkMapping, DegenerateOrMissingLandmarksAreStateErrors) {
  const std::vector<ImagePoint> same = {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}};
  // Written as try and catch, since the message is checked as well as the type.
  try {
    fitArtworkSpline(same, {{0, 0}, {0.1, 0}, {0, 0.1}});
    ADD_FAILURE() << "a fit through one repeated point";
  } catch (const ArtworkStateError& error) {
    EXPECT_STREQ(error.what(), "Degenerate artwork landmarks");
  }
  ConstellationArtwork artwork;
  artwork.abbreviation = "Tst";
  artwork.usesReferenceTriangle = false;
  // One image point is asked to land on three different sky positions, which no mapping can do.
  artwork.landmarks = {{"a", {0.2, 0.2}, 1, 10, 0}, {"b", {0.2, 0.2}, 1, 11, 0}, {"c", {0.2, 0.2}, 1, 10, 1}};
  // The second attempt shows that a failure is not remembered as a finished mapping: it throws
  // again instead of evaluating a half-built one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(skyPositionOfImagePoint(artwork, {0.5, 0.5}), ArtworkStateError);
    EXPECT_FALSE(artwork.splineMapping) << "a failed fit leaves the mapping unbuilt";
  }
  // Rows whose landmark values come with drawings not shipped yet.
  EXPECT_THROW(skyPositionOfImagePoint(*findConstellationArtwork("Lyr"), {0.5, 0.5}), ArtworkStateError);
}

// Two landmarks: a similarity that keeps both points and turns with them.
TEST(ArtworkMapping, TwoLandmarksMapBySimilarity) {
  // Two points fix a shift, a turn and a scale, so no spline coefficients are stored. The image
  // step (1, 0) becomes D = (0, 2), starting from (1, 1).
  const ArtworkSplineMapping mapping = fitArtworkSpline({{0, 0}, {1, 0}}, {{1, 1}, {1, 3}});
  EXPECT_TRUE(mapping.coefficients.empty());
  const TangentPoint start = evaluateArtworkSpline(mapping, {0, 0}), end = evaluateArtworkSpline(mapping, {1, 0});
  EXPECT_DOUBLE_EQ(start.xi, 1);
  EXPECT_DOUBLE_EQ(start.eta, 1);
  EXPECT_DOUBLE_EQ(end.xi, 1);
  EXPECT_DOUBLE_EQ(end.eta, 3);
  // (0, 1) is a quarter turn from the first direction: D = (0, 2), perp(D) = (-2, 0).
  const TangentPoint side = evaluateArtworkSpline(mapping, {0, 1});
  // (1, 1) + perp(D) = (-1, 1).
  EXPECT_DOUBLE_EQ(side.xi, -1);
  EXPECT_DOUBLE_EQ(side.eta, 1);
}

}  // namespace
}  // namespace orvane::planning
