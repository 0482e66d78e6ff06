#pragma once

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::planning {

// A point of an artwork image as fractions of its width and height from the
// top-left corner (v downwards).
struct ImagePoint {
  double u = 0;
  double v = 0;
};

// A tangent-plane point of the gnomonic projection (radians of the plane).
struct TangentPoint {
  double xi = 0;
  double eta = 0;
};

// A sky position: declination (degrees) and right ascension (hours, [0, 24)).
struct ArtworkSkyPoint {
  double dec = 0;
  double raHours = 0;
};

// A star whose place in the image and on the sky are both known.
struct ArtworkLandmark {
  std::string label;  // "Rigel / shield-side-knee"
  ImagePoint image;
  double radius = 1;  // length of its direction vector in the three-landmark mapping
  double ra = 0;      // degrees, J2000
  double dec = 0;     // degrees, J2000
};

// The thin-plate spline from image points to tangent-plane points.
struct ArtworkSplineMapping {
  std::vector<ImagePoint> sources;
  std::vector<TangentPoint> targets;
  // n + 3 pairs for n landmarks: the radial weights, the constant, the u and
  // v terms; empty for exactly two landmarks (a similarity).
  std::vector<TangentPoint> coefficients;
};

// The three landmarks of a plane mapping with their direction vectors.
struct ArtworkReferenceTriangle {
  struct Direction {
    double x = 0, y = 0, z = 0;
  };
  std::vector<ArtworkLandmark> landmarks;
  std::vector<Direction> directions;
};

// Thrown when an artwork's landmarks cannot be fitted ("Degenerate artwork
// landmarks") or the artwork carries none.
class ArtworkStateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// One constellation's artwork and its placement on the sky. The mappings and
// the image grid are built on first use and kept; not thread-safe (the sky
// views use it on the UI thread only).
struct ConstellationArtwork {
  static constexpr int kGridColumns = 49;
  static constexpr int kGridRows = 65;

  std::string abbreviation;  // "Ori", "UMa", "CVn"
  std::string assetPath;     // "assets/sky/constellation_art_orion.webp"
  double centreRa = 0;       // degrees: tangent point of the spline mapping
  double centreDec = 0;      // degrees
  std::vector<ArtworkLandmark> landmarks;
  bool usesReferenceTriangle = true;
  // Sky points by which the artwork layer weighs the artwork; empty: the
  // image centre's sky point.
  std::vector<ArtworkSkyPoint> anchors;
  std::set<std::string> related;  // constellations this figure also draws

  mutable std::optional<ArtworkSplineMapping> splineMapping;
  mutable std::optional<ArtworkReferenceTriangle> referenceTriangle;
  // kGridColumns x kGridRows sky points, row after row: point (k, j) at j * 49 + k.
  mutable std::optional<std::vector<ArtworkSkyPoint>> imageGrid;
};

// The 88 artworks, Orion and Ursa Major first; the same list on every call.
const std::vector<ConstellationArtwork>& constellationArtworks();

// The first artwork whose abbreviation equals `abbreviation` exactly
// (case-sensitive), or nullptr.
const ConstellationArtwork* findConstellationArtwork(std::string_view abbreviation);

// Gnomonic projection about (centreRa, centreDec); all angles radians.
TangentPoint gnomonicProjection(double ra, double dec, double centreRa, double centreDec);
// Inverse gnomonic projection of a tangent point about a centre (radians).
ArtworkSkyPoint inverseGnomonic(TangentPoint point, double centreRa, double centreDec);

// Fits the thin-plate spline through the landmarks (image point -> tangent
// point); throws ArtworkStateError("Degenerate artwork landmarks") when a
// pivot falls below 1e-12.
ArtworkSplineMapping fitArtworkSpline(std::vector<ImagePoint> sources, std::vector<TangentPoint> targets);
// The spline (or the two-point similarity) at image point z.
TangentPoint evaluateArtworkSpline(const ArtworkSplineMapping& mapping, ImagePoint z);

// The sky position that image point `point` of the artwork covers. Throws
// ArtworkStateError when the artwork has no landmarks or they are degenerate.
ArtworkSkyPoint skyPositionOfImagePoint(const ConstellationArtwork& artwork, ImagePoint point);

// The sky positions of the artwork's 49 x 65 image grid (built once).
const std::vector<ArtworkSkyPoint>& artworkImageGrid(const ConstellationArtwork& artwork);

// The points by which the artwork is weighed: its anchors, or the sky point
// of its image centre (0.5, 0.5).
std::vector<ArtworkSkyPoint> artworkAnchorPoints(const ConstellationArtwork& artwork);

}  // namespace orvane::planning
