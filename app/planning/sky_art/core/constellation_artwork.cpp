/*
 * Holds the table of constellation artworks and maps points of a drawing to positions on the sky.
 * skyPositionOfImagePoint picks the mapping: Ori, UMa and Vir go through a spline fitted on a
 * plane tangent to the sky, the others mix the directions of three landmarks. artworkImageGrid
 * applies it across the whole drawing for the sky layer. The table is built once, while the
 * triangle, spline and grid are worked out at first use and stored in the artwork itself, even
 * though it is passed by const reference.
 */
#include "planning/sky_art/core/constellation_artwork.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace orvane::planning {

namespace {

constexpr double kDeg = std::numbers::pi / 180;

// After Orion and Ursa Major, in the order the artwork table keeps them.
constexpr const char* kOtherAbbreviations[] = {
    "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn", "CMa", "CMi",
    "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA", "CrB", "Crv", "Crt", "Cru",
    "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac",
    "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Pav",
    "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct", "Ser",
    "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMi", "Vel", "Vir", "Vol", "Vul",
};

// The Orion drawing's landmarks: label, u, v, radius, RA, Dec (degrees).
const ArtworkLandmark kOrionLandmarks[] = {
    {"Betelgeuse / club-side-shoulder", {0.33, 0.32}, 1.0, 88.7929, 7.4071},
    {"Bellatrix / shield-side-shoulder", {0.62, 0.35}, 1.0, 81.2828, 6.3497},
    {"Alnitak / left-belt", {0.455, 0.516}, 1.0, 85.1897, -1.9426},
    {"Alnilam / belt-centre", {0.5, 0.512}, 1.0, 84.0534, -1.2019},
    {"Mintaka / right-belt", {0.545, 0.508}, 1.0, 83.0017, -0.2991},
    {"Saiph / club-side-knee", {0.245, 0.765}, 1.0, 86.9391, -9.6696},
    {"Rigel / shield-side-knee", {0.755, 0.755}, 1.0, 78.6345, -8.2016},
    {"365 / head", {0.49, 0.225}, 1.0, 83.7845, 9.9342},
    {"412 / raised-elbow", {0.18, 0.27}, 1.0, 90.5958, 9.6473},
    {"422 / club-hand", {0.19, 0.15}, 1.0, 92.985, 14.2088},
    {"413 / club-upper-edge", {0.25, 0.09}, 1.0, 90.864, 19.6906},
    {"398 / club-tip", {0.32, 0.06}, 1.0, 88.5958, 20.2762},
    {"292 / shield-hand", {0.91, 0.41}, 1.0, 72.46, 6.9613},
    {"302 / shield-top", {0.85, 0.3}, 1.0, 73.7239, 10.1508},
    {"306 / shield-bottom", {0.93, 0.55}, 1.0, 74.6371, 1.714},
};

// The Andromeda drawing's three reference landmarks.
const ArtworkLandmark kAndromedaLandmarks[] = {
    {"HIP 3881 / reference image-plane landmark", {0.432185756, 0.417577813}, 0.9999999999999999, 12.4535, 41.0789},
    {"HIP 3092 / reference image-plane landmark", {0.657773251, 0.264142245}, 1.0, 9.8319, 30.861},
    {"HIP 9640 / reference image-plane landmark", {0.474381978, 0.831271182}, 1.0, 30.9748, 42.3297},
};

// The unsigned char parameter matters, since std::tolower is undefined for negative values other
// than EOF. "CVn" becomes "cvn" in the asset path.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

ConstellationArtwork makeArtwork(std::string abbreviation, std::string assetPath) {
  ConstellationArtwork artwork;
  artwork.abbreviation = std::move(abbreviation);
  artwork.assetPath = std::move(assetPath);
  const std::string& a = artwork.abbreviation;
  // The centre set below serves the spline mapping as its tangent point; the triangle mapping does
  // not use it.
  artwork.usesReferenceTriangle = a != "Ori" && a != "UMa" && a != "Vir";
  if (a == "Ori") {
    artwork.centreRa = 84;
    artwork.landmarks.assign(std::begin(kOrionLandmarks), std::end(kOrionLandmarks));
  } else if (a == "UMa") {
    artwork.centreRa = 180;
    artwork.centreDec = 55;
  } else if (a == "Vir") {
    artwork.centreRa = 202.1909459047544;
    artwork.centreDec = -0.9959955847944323;
  } else if (a == "And") {
    artwork.landmarks.assign(std::begin(kAndromedaLandmarks), std::end(kAndromedaLandmarks));
  }
  // The other rows' landmark values come with their drawings, which are not
  // among the assets yet; without landmarks an artwork is left out of the sky.
  if (a == "Car") {
    // Anchors give the declination in degrees first and then the right ascension in hours, unlike
    // landmarks, which give right ascension first and both in degrees.
    artwork.anchors = {{-60.47886635127023, 9.18553298899937}};
    artwork.related = {"Pup", "Vel"};
  } else if (a == "Oph") {
    artwork.anchors = {{-4.082106736116426, 17.122374257284825}};
    artwork.related = {"Ser"};
  } else if (a == "Pup") {
    artwork.anchors = {{-37.91793201661285, 7.509469916110932}};
  } else if (a == "Ser") {
    // Serpens has two anchors, which the sky layer scores separately, so the artwork can show when
    // either one is in focus.
    artwork.anchors = {{9.618510333042838, 15.787441672355554}, {-8.067442610527317, 17.996844527286175}};
  } else if (a == "Vel") {
    artwork.anchors = {{-49.49190502518801, 9.53284523096137}};
  }
  return artwork;
}

double squaredDistance(ImagePoint a, ImagePoint b) {
  const double du = a.u - b.u, dv = a.v - b.v;
  return du * du + dv * dv;
}

// U(r) = r^2 ln(r^2), from the squared distance; 0 at the point itself.
double radialBasis(double squared) { return squared == 0 ? 0 : squared * std::log(squared); }

// Adding 24 before the remainder lifts negative angles into 0..24: -pi/2 is -6 hours and becomes
// 18.
double raHoursOf(double radians) { return std::fmod(radians * 12 / std::numbers::pi + 24, 24.0); }

// Landmarks are projected around the artwork's centre before the fit, and the result is projected
// back around the same centre; the two must agree or the whole drawing shifts.
ArtworkSkyPoint splinePosition(const ConstellationArtwork& artwork, ImagePoint point) {
  if (!artwork.splineMapping) {
    std::vector<ImagePoint> sources;
    std::vector<TangentPoint> targets;
    for (const ArtworkLandmark& landmark : artwork.landmarks) {
      sources.push_back(landmark.image);
      targets.push_back(gnomonicProjection(landmark.ra * kDeg, landmark.dec * kDeg, artwork.centreRa * kDeg,
                                           artwork.centreDec * kDeg));
    }
    // A failed fit throws before anything is kept, so the next use fits again.
    artwork.splineMapping = fitArtworkSpline(std::move(sources), std::move(targets));
  }
  return inverseGnomonic(evaluateArtworkSpline(*artwork.splineMapping, point), artwork.centreRa * kDeg,
                         artwork.centreDec * kDeg);
}

// Treats the drawing as a flat sheet through three landmark directions in space. The first three
// landmarks are used and any others ignored, so the caller must make sure there are three.
ArtworkSkyPoint trianglePosition(const ConstellationArtwork& artwork, ImagePoint z) {
  if (!artwork.referenceTriangle) {
    ArtworkReferenceTriangle triangle;
    triangle.landmarks.assign(artwork.landmarks.begin(), artwork.landmarks.begin() + 3);
    for (const ArtworkLandmark& landmark : triangle.landmarks) {
      const double ra = landmark.ra * kDeg, dec = landmark.dec * kDeg;
      triangle.directions.push_back({landmark.radius * std::cos(dec) * std::cos(ra),
                                     landmark.radius * std::cos(dec) * std::sin(ra), landmark.radius * std::sin(dec)});
    }
    artwork.referenceTriangle = std::move(triangle);
  }
  const ArtworkReferenceTriangle& t = *artwork.referenceTriangle;
  const ImagePoint s0 = t.landmarks[0].image, s1 = t.landmarks[1].image, s2 = t.landmarks[2].image;
  const double au = s1.u - s0.u, av = s1.v - s0.v, bu = s2.u - s0.u, bv = s2.v - s0.v;
  const double fu = z.u - s0.u, fv = z.v - s0.v;
  // Twice the signed area of the landmark triangle in image coordinates, about 0.0998 for
  // Andromeda.
  const double den = au * bv - av * bu;
  // The weights sum to 1, and each is 1 at its own landmark. For Andromeda the image centre (0.5,
  // 0.5) gives about 0.463, 0.246 and 0.291. Outside the triangle some turn negative, which
  // extends the same plane over the rest of the drawing.
  const double l1 = (bv * fu - bu * fv) / den;
  const double l2 = (au * fv - av * fu) / den;
  const double l0 = 1 - l1 - l2;
  const auto& p = t.directions;
  const double x = l0 * p[0].x + l1 * p[1].x + l2 * p[2].x;
  const double y = l0 * p[0].y + l1 * p[1].y + l2 * p[2].y;
  const double zc = l0 * p[0].z + l1 * p[1].z + l2 * p[2].z;
  // The mixed vector is not of unit length, but atan2 depends on ratios alone, so it needs no
  // normalising.
  return {std::atan2(zc, std::sqrt(x * x + y * y)) / kDeg, raHoursOf(std::atan2(y, x))};
}

}  // namespace

// Yields 88 artworks in a fixed order. The vector does not change after it is built, so pointers
// to its elements, such as those in the candidates, stay valid.
const std::vector<ConstellationArtwork>& constellationArtworks() {
  static const std::vector<ConstellationArtwork> artworks = [] {
    std::vector<ConstellationArtwork> list;
    list.push_back(makeArtwork("Ori", "assets/sky/constellation_art_orion.webp"));
    list.push_back(makeArtwork("UMa", "assets/sky/constellation_art_ursa_major.webp"));
    for (const char* abbreviation : kOtherAbbreviations) {
      list.push_back(makeArtwork(abbreviation, "assets/sky/constellation_art_" + lowerCase(abbreviation) + ".webp"));
    }
    return list;
  }();
  return artworks;
}

const ConstellationArtwork* findConstellationArtwork(std::string_view abbreviation) {
  for (const ConstellationArtwork& artwork : constellationArtworks()) {
    if (artwork.abbreviation == abbreviation) return &artwork;
  }
  return nullptr;
}

TangentPoint gnomonicProjection(double ra, double dec, double centreRa, double centreDec) {
  // The cosine of the angle between the point and the centre. It reaches 0 at 90 degrees, so
  // landmarks have to lie nearer than that. The centre itself maps to (0, 0), and a point 45
  // degrees north of it to (0, 1).
  const double c = std::sin(centreDec) * std::sin(dec) + std::cos(centreDec) * std::cos(dec) * std::cos(ra - centreRa);
  return {std::cos(dec) * std::sin(ra - centreRa) / c,
          (std::cos(centreDec) * std::sin(dec) - std::sin(centreDec) * std::cos(dec) * std::cos(ra - centreRa)) / c};
}

// Takes the centre in radians and returns degrees and hours. With a centre at 84 degrees right
// ascension and declination 0, the point (0, 1) gives declination 45 and 5.6 hours.
ArtworkSkyPoint inverseGnomonic(TangentPoint point, double centreRa, double centreDec) {
  const double l = std::cos(centreDec) - point.eta * std::sin(centreDec);
  return {std::atan2(std::sin(centreDec) + point.eta * std::cos(centreDec), std::sqrt(l * l + point.xi * point.xi)) /
              kDeg,
          raHoursOf(centreRa + std::atan2(point.xi, l))};
}

// Fits a thin-plate spline: one weight per landmark plus a constant, a u and a v term, solved for
// xi and eta together. Orion's 15 landmarks make 18 rows and 20 columns, the last two being the
// right-hand sides. The three extra rows make the weights sum to zero and cancel against u and v.
// Two landmarks are too few for this and need no coefficients.
ArtworkSplineMapping fitArtworkSpline(std::vector<ImagePoint> sources, std::vector<TangentPoint> targets) {
  ArtworkSplineMapping mapping{std::move(sources), std::move(targets), {}};
  const std::size_t n = mapping.sources.size();
  if (n == 2) return mapping;
  const std::size_t size = n + 3, width = n + 5;
  std::vector<std::vector<double>> m(size, std::vector<double>(width, 0.0));
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t k = 0; k < n; ++k) m[i][k] = radialBasis(squaredDistance(mapping.sources[i], mapping.sources[k]));
    m[n][i] = m[i][n] = 1;
    m[n + 1][i] = m[i][n + 1] = mapping.sources[i].u;
    m[n + 2][i] = m[i][n + 2] = mapping.sources[i].v;
    m[i][n + 3] = mapping.targets[i].xi;
    m[i][n + 4] = mapping.targets[i].eta;
  }
  // Gauss-Jordan elimination with partial pivoting.
  for (std::size_t j = 0; j < size; ++j) {
    // The diagonal starts out as zeros, because the basis is 0 at distance 0, so without the row
    // swap the very first division would have no usable pivot.
    std::size_t pivot = j;
    for (std::size_t row = j + 1; row < size; ++row) {
      if (std::abs(m[row][j]) > std::abs(m[pivot][j])) pivot = row;
    }
    std::swap(m[pivot], m[j]);
    // Reached when landmarks coincide, lie on one line, or number fewer than two, since the rows
    // then depend on each other.
    if (std::abs(m[j][j]) < 1e-12) throw ArtworkStateError("Degenerate artwork landmarks");
    const double divisor = m[j][j];
    for (std::size_t col = j; col < width; ++col) m[j][col] /= divisor;
    for (std::size_t l = 0; l < size; ++l) {
      if (l == j) continue;
      // Copied before the loop, which overwrites this element in its first step.
      const double factor = m[l][j];
      if (factor == 0) continue;
      for (std::size_t col = j; col < width; ++col) m[l][col] -= factor * m[j][col];
    }
  }
  for (std::size_t k = 0; k < size; ++k) mapping.coefficients.push_back({m[k][n + 3], m[k][n + 4]});
  return mapping;
}

TangentPoint evaluateArtworkSpline(const ArtworkSplineMapping& mapping, ImagePoint z) {
  const std::size_t n = mapping.sources.size();
  // Two landmarks fix a shift, a turn and a scale. `along` and `across` are the point's
  // coordinates relative to the line between them: the second landmark gives 1 and 0 and so lands
  // exactly on its target.
  if (n == 2) {
    const ImagePoint s0 = mapping.sources[0], s1 = mapping.sources[1];
    const TangentPoint t0 = mapping.targets[0], t1 = mapping.targets[1];
    const double au = s1.u - s0.u, av = s1.v - s0.v;
    const double dxi = t1.xi - t0.xi, deta = t1.eta - t0.eta;
    const double eu = z.u - s0.u, ev = z.v - s0.v;
    const double r = au * au + av * av;
    const double along = (au * eu + av * ev) / r, across = (au * ev - av * eu) / r;
    return {t0.xi + dxi * along - deta * across, t0.eta + deta * along + dxi * across};
  }
  const auto& c = mapping.coefficients;
  // The coefficients after the n landmark weights are the constant, the u and the v term, in the
  // order the fit laid out its columns.
  TangentPoint f{c[n].xi + c[n + 1].xi * z.u + c[n + 2].xi * z.v, c[n].eta + c[n + 1].eta * z.u + c[n + 2].eta * z.v};
  for (std::size_t i = 0; i < n; ++i) {
    const double u = radialBasis(squaredDistance(z, mapping.sources[i]));
    f.xi += c[i].xi * u;
    f.eta += c[i].eta * u;
  }
  return f;
}

// Throws ArtworkStateError when the landmarks do not suffice, so callers check for an artwork
// without landmarks first, as the sky layer does.
ArtworkSkyPoint skyPositionOfImagePoint(const ConstellationArtwork& artwork, ImagePoint point) {
  if (artwork.landmarks.empty()) throw ArtworkStateError("Artwork " + artwork.abbreviation + " has no landmarks");
  if (artwork.usesReferenceTriangle) {
    if (artwork.landmarks.size() < 3) throw ArtworkStateError("Degenerate artwork landmarks");
    return trianglePosition(artwork, point);
  }
  return splinePosition(artwork, point);
}

// The grid does not depend on time or place, so it is computed once per artwork. Points go row
// after row, and the sky layer reads them as r * 49 + c, so the order and size must stay in step
// with it. If a point throws, nothing is stored.
const std::vector<ArtworkSkyPoint>& artworkImageGrid(const ConstellationArtwork& artwork) {
  if (!artwork.imageGrid) {
    std::vector<ArtworkSkyPoint> grid;
    grid.reserve(ConstellationArtwork::kGridColumns * ConstellationArtwork::kGridRows);
    for (int j = 0; j < ConstellationArtwork::kGridRows; ++j) {
      for (int k = 0; k < ConstellationArtwork::kGridColumns; ++k) {
        grid.push_back(skyPositionOfImagePoint(artwork, {k / 48.0, j / 64.0}));
      }
    }
    artwork.imageGrid = std::move(grid);
  }
  return *artwork.imageGrid;
}

std::vector<ArtworkSkyPoint> artworkAnchorPoints(const ConstellationArtwork& artwork) {
  // Listed anchors need no landmarks; the image centre used otherwise does.
  if (!artwork.anchors.empty()) return artwork.anchors;
  return {skyPositionOfImagePoint(artwork, {0.5, 0.5})};
}

}  // namespace orvane::planning
