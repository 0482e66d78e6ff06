#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_grid.h"
#include "map/overlays/sky_and_alignment/core/alignment_search_request.h"

namespace orvane::planning {

// The elevation in metres at a latitude and longitude (degrees), or none
// where nothing is known.
using ElevationSampler = std::function<std::optional<double>(double latitude, double longitude)>;

// A sampler over a loaded grid; the grid must outlive it.
ElevationSampler samplerOver(const common::ElevationGrid& grid);

// The terrain ray engine's settings: its terrain, the eye height above the
// ground at a camera spot and the longest distance a line is followed.
struct TerrainHorizonProbe {
  ElevationSampler sampler;
  double observerHeight = 0;  // metres
  double reach = 0;           // metres
  // The highest elevation the sampler answers anywhere, when known (metres):
  // a sight line that rises away from the subject more than eye height above
  // it can never come down, so its walk stops there.
  std::optional<double> highestElevation{};
};

struct SightProfileSample {
  common::GeoPoint point;
  double elevation = 0;       // metres
  double distance = 0;        // metres from the profile's start
  double clearance = 0;       // metres of the sight line above the terrain
  double clearanceAngle = 0;  // radians
};

struct SightProfile {
  std::vector<SightProfileSample> samples;
  std::optional<common::GeoPoint> spot;  // where the sight line comes down to eye height
  double spotDistance = 0;               // metres
  double smallestClearanceAngle = std::numeric_limits<double>::max();  // radians
};

// The terrestrial refraction lift of a line `distance` metres long, radians.
double sightLineRefraction(double distance);
// The great-circle angle between two points, radians.
double centralAngleBetween(const common::GeoPoint& a, const common::GeoPoint& b);

// The terrain from `from` to `to` about every 90 m, straight in latitude and
// longitude; points without elevation are left out. None when an end has no
// elevation or the ends lie less than 90 m apart.
std::optional<SightProfile> sampleTerrainProfile(const TerrainHorizonProbe& probe, const common::GeoPoint& from,
                                                 const common::GeoPoint& to);

// The highest terrain elevation angle (degrees, refraction included) seen
// from the eye at `spot` towards `azimuth` within the reach; none without
// terrain beyond the spot.
std::optional<double> horizonElevationAngle(const TerrainHorizonProbe& probe, const common::GeoPoint& spot,
                                            double azimuth);

// Follows the line that leaves the subject's top towards `azimuth` (degrees,
// from the subject towards the camera), falling at `elevation` degrees, in
// 10 m steps until it comes down to eye height after having been above it.
// None when the terrain blocks it next to the subject, elevation is missing
// along it or it stays up within the reach.
std::optional<SightProfile> castSightLine(const TerrainHorizonProbe& probe, const common::GeoPoint& subject,
                                          double elevation, double azimuth, double subjectHeight);

// The altitude offset (degrees) of the disc point at `x` radii from the
// centre (+1 the upper limb, -1 the lower one), refraction's squeeze included.
double framingOffset(const map::TargetDirection& direction, double x);

// The camera spot from which the disc point `x` of the target stands over the
// subject's top at `timeMs`, with `direction` the body as seen from the
// subject; the spot is refined up to three times with the body as seen from
// it. A profile without spot when the line does not come down, none when it
// is blocked or runs off the terrain.
std::optional<SightProfile> spotForBody(const TerrainHorizonProbe& probe, const map::AlignmentTargetChoice& choice,
                                        const common::GeoPoint& subject, double subjectHeight, double x,
                                        const map::TargetDirection& direction, std::int64_t timeMs);

// The hit of a profile that has a spot: the body seen from the spot, the
// share of the subject clear of terrain and whether the upper limb clears
// the horizon behind the subject.
map::AlignmentHit alignmentHitFor(const TerrainHorizonProbe& probe, const map::AlignmentTargetChoice& choice,
                                  const SightProfile& profile, const map::TargetDirection& direction,
                                  std::int64_t timeMs, double subjectHeight);

// The day fraction of the Sun's (altitude 0) or the Moon's rise or set on
// the civil date of `date` at `point`, or the searches' negative codes; -2
// for sky objects and tracks.
double targetRiseSetFraction(const map::AlignmentTargetChoice& choice, const common::GeoPoint& point,
                             const base::DateTime& date, bool rising);

// The share of the subject's height (sample 0 of `profile`) seen from the eye
// at sample `index`: 0 when the line to the top is blocked.
double subjectVisibleFraction(const TerrainHorizonProbe& probe, const SightProfile& profile, std::size_t index,
                              double subjectHeight);

}  // namespace orvane::planning
