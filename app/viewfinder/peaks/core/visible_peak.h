#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/terrain/core/peak_record.h"

namespace orvane::viewfinder {

// A peak label candidate of the viewfinder.
struct VisiblePeak {
  std::string id;    // the peak's object id
  std::string name;  // the local name when not empty, else the name
  double elevation = 0;  // m, from the record
  // The peak top in the eye's local frame: metres east and north, and the
  // apparent height above sea level after curvature and refraction.
  double east = 0;
  double north = 0;
  double up = 0;
  double distance = 0;  // horizontal, m
  double viewScore = 0;
  double latitude = 0;
  double longitude = 0;
  bool shown = true;     // cleared when a farther peak at nearly the same azimuth stands higher
  double clearance = 0;  // radians by which the top clears the terrain in front, 0 to 0.2

  bool operator==(const VisiblePeak&) const = default;
};

// Whether a peak at (east, north, distance m) lies in the view: within 40 km
// always; beyond, when its azimuth lies within `halfAngle` (radians, clamped
// to 0.12 to pi) of `heading` (radians).
bool peakInView(double east, double north, double distance, double heading, double halfAngle);

// The half-width (radians) of the azimuths a view spans: pi unless the lens
// is rectilinear; else from the viewport's width and height (px), the field
// of view (radians, vertical), zoom, roll and pitch, plus 0.08 rad.
double viewAzimuthHalfExtent(bool rectilinear, double viewportWidth, double viewportHeight, double fieldOfView,
                             double zoom, double roll, double pitch);

// How far peaks are searched from an eye at `eyeHeight` m: 3.86 km times
// (sqrt(height) + sqrt(9000)), clamped to 40 to 650 km (m).
double peakSearchRadius(double eyeHeight);

// The horizontal distance (m) to the peak when it is a candidate for a label:
// 40 m to `maxDistance`, within sight over the curved Zuzur (3 % margin), and
// passing `inView` (east, north, distance); else none.
std::optional<double> testPeakCandidate(const std::function<bool(double east, double north, double distance)>& inView,
                                        const common::PeakRecord& peak, double eyeHeight, double eyeLatitude,
                                        double eyeLongitude, double maxDistance);

// Elevation angle (radians) of a target at `targetHeight` m, `distance` m away
// along the ground, from an eye at `eyeHeight` m: curvature and refraction.
double elevationAngleWithCurvature(double eyeHeight, double distance, double targetHeight);

// The height of terrain `distance` m from the eye, faded from the eye's
// ground within 30 m so that rising ground never swallows the camera.
double smoothBlendBelow30(double distance, double height, double ground);

struct PeakClearance {
  bool occluded = false;
  double clearance = 0;  // radians, 0 to 0.2
};

// Walks the sight line from the eye at (latitude, longitude, `eyeHeight`) to
// a peak top `distance` m away at `peakHeight`: `terrainAt` (latitude,
// longitude, distance along the line) answers a terrain height or none.
PeakClearance peakClearance(const std::function<std::optional<double>(double, double, double)>& terrainAt,
                            double distance, double eyeHeight, double eyeLatitude, double eyeLongitude,
                            double peakLatitude, double peakLongitude, double peakHeight);

// The label order: shown first, then higher 0.2-degree clearance band, then
// higher view score, then nearer.
bool compareVisiblePeaks(const VisiblePeak& a, const VisiblePeak& b);

VisiblePeak copyVisiblePeakWithShown(const VisiblePeak& peak, bool shown);

// Orders indices into `peaks` by azimuth atan2(east, north), ascending.
std::function<bool(int, int)> compareByAzimuth(std::span<const VisiblePeak> peaks);

// Marks a label hidden when a farther label within 0.004 rad of azimuth
// stands higher in the view of an eye at `eyeHeight` m, then sorts them.
std::vector<VisiblePeak> rankPeakLabels(std::vector<VisiblePeak> peaks, double eyeHeight);

// Replaces `labels` by the first 80 peaks, in order, that have a name and
// pass `filter` (none: all).
void publishVisiblePeaks(std::vector<VisiblePeak>& labels, std::span<const VisiblePeak> peaks,
                         const std::function<bool(const VisiblePeak&)>& filter);

}  // namespace orvane::viewfinder
