#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::viewfinder {

// The packaged peak catalogue: a manifest of regions and one file of peaks
// per region, UTF-8 JSON, under the package folder below. Degrees and metres.

inline constexpr std::string_view kPeakPackageFolder = "packages/orvane_cards/";
inline constexpr std::string_view kPeakManifestAsset = "packages/orvane_cards/assets/peaks/manifest.json";

// A region of the manifest: its id, the path of its file relative to the
// package folder, and its bounds.
struct PeakRegion {
  std::string id;
  std::string asset;
  double south = 0;
  double west = 0;
  double north = 0;
  double east = 0;
  bool operator==(const PeakRegion&) const = default;
};

// A named peak of a region file.
struct CataloguePeak {
  std::string name;
  double latitude = 0;
  double longitude = 0;
  double elevation = 0;  // metres above sea level
  std::optional<double> prominence{};  // metres
  bool operator==(const CataloguePeak&) const = default;
};

// A catalogue file that cannot be read as the format says; the message
// names the file and what was wrong. Nothing of such a file is kept.
class PeakCatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The regions of a manifest ({"regions": [{"id", "asset", "bounds":
// [south, west, north, east]}, ...]}), in file order. Throws
// PeakCatalogueError naming `source` for invalid JSON or a wrong shape.
std::vector<PeakRegion> parsePeakManifest(std::string_view text, std::string_view source);

// The peaks of a region file ({"peaks": [{"name", "lat", "lon", "ele",
// "prominence"?, "wikidata"?, "source"?}, ...]}), in file order; optional
// values present must have their type. Throws PeakCatalogueError naming `source`.
std::vector<CataloguePeak> parsePeakRegion(std::string_view text, std::string_view source);

// How far outside its bounds a region still counts: 80 km at 111 km per
// degree, in latitude and, unchanged, in longitude.
inline constexpr double kPeakRegionMarginDegrees = 80.0 / 111.0;

// The regions, in order, whose bounds grown by the margin hold the place;
// none for the place (0, 0).
std::vector<PeakRegion> regionsAt(const std::vector<PeakRegion>& regions, double latitude, double longitude);

// Great-circle distance (km) by the haversine formula on a sphere 12,742 km across.
double peakDistanceKm(double latitude1, double longitude1, double latitude2, double longitude2);

// A peak as the viewfinder would label it from an observer.
struct PeakCandidate {
  CataloguePeak peak;
  double distanceKm = 0;
  double bearing = 0;         // degrees from north through east
  double elevationAngle = 0;  // degrees, with curvature and refraction
};

// The ranking score: elevation + 1.5 × prominence (0 when absent) − 8 × distance (km).
double peakCandidateScore(const PeakCandidate& candidate);
// Orders by descending score (compares b's score with a's); equal scores have no order.
bool comparePeakCandidates(const PeakCandidate& a, const PeakCandidate& b);

// The viewfinder's labels from the loaded peaks: those above 0.05 km and at
// most 80 km from the observer (eye at `eyeHeight` m), ranked, the first 32.
std::vector<PeakCandidate> rankPeakCandidates(const std::vector<CataloguePeak>& peaks, double latitude,
                                              double longitude, double eyeHeight);

}  // namespace orvane::viewfinder
