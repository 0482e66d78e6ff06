/*
 * Holds the geometry and ordering behind peak labels. testPeakCandidate rejects peaks by range,
 * curvature and view; peakClearance then walks the terrain towards a survivor and measures how far
 * its top rises above what lies in front. rankPeakLabels compares the finished labels with their
 * neighbours in azimuth, marks the overshadowed ones and sorts, and publishVisiblePeaks copies the
 * head of that order. Angles are radians, and azimuths run from north through east.
 */
#include "viewfinder/peaks/core/visible_peak.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "common/geo/local_frames.h"
#include "viewfinder/peaks/core/great_circle_arc.h"

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNearRange = 40000;             // m: near peaks are tested whatever their azimuth
// Multiplied by the distance it gives the lift in radians: about 0.0004 at 40 km.
constexpr double kRefraction = 0.13 / 12756274;  // per metre of distance
constexpr double kClearanceBand = 0.003490658503988659;  // 0.2 degrees
constexpr double kMaxClearance = 0.2;
constexpr double kNeighbourAzimuth = 0.004;  // radians
constexpr std::size_t kMaxLabels = 80;

// Maps an angle into -pi (included) to pi (excluded): 3.5 becomes about -2.78. fmod keeps the sign
// of its input, hence the correction for negative remainders.
double wrapToPi(double angle) {
  angle = std::fmod(angle + kPi, 2 * kPi);
  if (angle < 0) angle += 2 * kPi;
  return angle - kPi;
}

double azimuthOf(const VisiblePeak& peak) { return std::atan2(peak.east, peak.north); }

}  // namespace

bool peakInView(double east, double north, double distance, double heading, double halfAngle) {
  if (distance <= kNearRange) return true;
  // Without the wrap, a heading of 6.2 and an azimuth of 0.05 would seem 6.15 apart instead of
  // about 0.13.
  const double off = wrapToPi(std::atan2(east, north) - std::fmod(heading, 2 * kPi));
  return std::fabs(off) <= std::clamp(halfAngle, 0.12, kPi);
}

double viewAzimuthHalfExtent(bool rectilinear, double viewportWidth, double viewportHeight, double fieldOfView,
                             double zoom, double roll, double pitch) {
  if (!rectilinear) return kPi;
  double aspect = viewportWidth / viewportHeight;
  if (!std::isfinite(aspect) || aspect <= 0) aspect = kPi;
  const double t = std::tan(fieldOfView / 2) * std::max(zoom, 1.0);
  const double cosRoll = std::fabs(std::cos(roll)), sinRoll = std::fabs(std::sin(roll));
  // Once the pitch plus the rolled frame's half height reaches the zenith or nadir, the frame can
  // hold any azimuth. Returning here also keeps the division by cos(pitch) below away from zero.
  if (std::fabs(pitch) + std::atan(t * cosRoll + aspect * t * sinRoll) >= kPi / 2) return kPi;
  return std::atan((aspect * t * cosRoll + t * sinRoll) / std::fabs(std::cos(pitch))) + 0.08;
}

// An eye at 1600 m gives (40 + 94.87) * 3.86, about 521 km. Heights below sea level count as 0,
// since sqrt would give NaN.
double peakSearchRadius(double eyeHeight) {
  return std::clamp((std::sqrt(std::max(eyeHeight, 0.0)) + 94.86832980505137) * 3.86 * 1000, 40000.0, 650000.0);
}

std::optional<double> testPeakCandidate(const std::function<bool(double, double, double)>& inView,
                                        const common::PeakRecord& peak, double eyeHeight, double eyeLatitude,
                                        double eyeLongitude, double maxDistance) {
  const common::ApparentPosition d = common::apparentDirectionToPoint(peak.elevation, eyeHeight, peak.latitude,
                                                                      eyeLatitude, peak.longitude, eyeLongitude);
  const double distance = d.rangeMetres;
  if (distance < 40 || distance > maxDistance) return std::nullopt;
  // Each square root is one side's distance to its horizon. For an eye at 100 m and a peak of 2500
  // m the reach is (10 + 50) * 3860 * 1.03, about 238.5 km.
  const double reach = (std::sqrt(std::max(eyeHeight, 0.0)) + std::sqrt(std::max(peak.elevation, 0.0))) * 3860 * 1.03;
  if (distance > reach) return std::nullopt;
  if (inView && !inView(d.east, d.north, distance)) return std::nullopt;
  return distance;
}

// Places the target by its angle theta around the sphere's centre, then takes its height above the
// eye's horizontal plane and its horizontal offset. The curvature drop is thus exact, and
// refraction is added as a term linear in distance.
double elevationAngleWithCurvature(double eyeHeight, double distance, double targetHeight) {
  constexpr double r = kPeakSphereRadius;
  const double theta = distance / r;
  return std::atan2(std::cos(theta) * (targetHeight + r) - (eyeHeight + r), (targetHeight + r) * std::sin(theta)) +
         kRefraction * distance;
}

double smoothBlendBelow30(double distance, double height, double ground) {
  if (height <= ground || distance >= 30) return height;
  const double x = std::clamp(distance / 30, 0.0, 1.0);
  // A smoothstep, level at both ends so there is no kink at 30 m: ground 100 and height 120 at 15
  // m give 110.
  return ground + (height - ground) * x * x * (3 - 2 * x);
}

PeakClearance peakClearance(const std::function<std::optional<double>(double, double, double)>& terrainAt,
                            double distance, double eyeHeight, double eyeLatitude, double eyeLongitude,
                            double peakLatitude, double peakLongitude, double peakHeight) {
  const double target = elevationAngleWithCurvature(eyeHeight, distance, peakHeight);
  // Stops short of the peak so that its own slopes do not hide it. The 200 m gap rules up to 5 km,
  // the 4 % gap beyond: 800 m for a peak at 1 km, 48 km for one at 50 km.
  const double until = std::min(distance - 200, 0.96 * distance);
  if (distance <= 80 || until <= 40) return {false, kMaxClearance};
  const GreatCircleArc line(eyeLatitude, eyeLongitude, peakLatitude, peakLongitude);
  std::optional<double> highest;
  // Steps are 60 m out to 10 km, then 0.6 % of the distance, and 500 m from about 83 km on, which
  // bounds the number of samples on long lines.
  for (double a = 20; a <= until; a += std::clamp(a * 0.006, 60.0, 500.0)) {
    const auto [latitude, longitude] = line.pointAt(a / distance);
    const std::optional<double> z = terrainAt ? terrainAt(latitude, longitude, a) : std::nullopt;
    if (!z) continue;
    const double angle = elevationAngleWithCurvature(eyeHeight, a, *z);
    // Height errors weigh more in angle close to the eye, so the tolerance is 0.004 up to about
    // 5.7 km and falls to 0.001 at 40 km.
    const double tolerance = std::min(20 / std::max(a, 1.0) + 0.0005, 0.004);
    if (angle > target + tolerance) return {true, 0};
    highest = std::max(highest.value_or(angle), angle);
  }
  if (!highest) return {false, kMaxClearance};
  // Terrain may top the target by less than the tolerance without hiding it; the difference is
  // then negative and becomes 0.
  return {false, std::clamp(target - *highest, 0.0, kMaxClearance)};
}

bool compareVisiblePeaks(const VisiblePeak& a, const VisiblePeak& b) {
  if (a.shown != b.shown) return a.shown;
  // Comparing whole bands keeps the order transitive, which a "nearly equal" test between pairs
  // would not. Clearances 0.010 and 0.0105 fall in bands 2 and 3, so the second wins whatever the
  // view scores.
  const double bandA = std::floor(a.clearance / kClearanceBand);
  const double bandB = std::floor(b.clearance / kClearanceBand);
  if (bandA != bandB) return bandA > bandB;
  if (a.viewScore != b.viewScore) return a.viewScore > b.viewScore;
  return a.distance < b.distance;
}

VisiblePeak copyVisiblePeakWithShown(const VisiblePeak& peak, bool shown) {
  VisiblePeak copy = peak;
  copy.shown = shown;
  return copy;
}

// The returned function holds a view, not a copy: the peaks must outlive it and keep their places
// while it is in use.
std::function<bool(int, int)> compareByAzimuth(std::span<const VisiblePeak> peaks) {
  return [peaks](int a, int b) { return azimuthOf(peaks[a]) < azimuthOf(peaks[b]); };
}

std::vector<VisiblePeak> rankPeakLabels(std::vector<VisiblePeak> peaks, double eyeHeight) {
  const int count = static_cast<int>(peaks.size());
  std::vector<double> altitude(count), azimuth(count);
  for (int i = 0; i < count; ++i) {
    altitude[i] = std::atan2(peaks[i].up - eyeHeight, std::max(peaks[i].distance, 1.0));
    azimuth[i] = azimuthOf(peaks[i]);
  }
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), compareByAzimuth(peaks));
  std::vector<bool> shown(count, true);
  for (int at = 0; at < count; ++at) {
    const int self = order[at];
    // Upward then downward in azimuth, wrapping, while neighbours stay within 0.004 rad.
    for (int direction : {1, -1}) {
      for (int step = 1; step < count && shown[self]; ++step) {
        // The double remainder keeps the index in range when stepping below 0: with 5 labels, -1
        // becomes 4.
        const int other = order[((at + direction * step) % count + count) % count];
        // Labels are in azimuth order, so the first one too far away ends this direction.
        if (std::fabs(wrapToPi(azimuth[other] - azimuth[self])) > kNeighbourAzimuth) break;
        // Hidden labels still take part, as the test reads distance and altitude alone; the result
        // does not depend on the visiting order.
        if (peaks[other].distance > peaks[self].distance && altitude[other] > altitude[self]) shown[self] = false;
      }
    }
  }
  for (int i = 0; i < count; ++i) peaks[i].shown = shown[i];
  // Sorting comes last because `order`, `azimuth` and `shown` all index the original positions.
  std::stable_sort(peaks.begin(), peaks.end(), compareVisiblePeaks);
  return peaks;
}

// `peaks` must not view `labels`, which is emptied first. Skipped peaks do not use up the limit,
// and `shown` is not looked at, so hidden labels are passed on unless the filter drops them.
void publishVisiblePeaks(std::vector<VisiblePeak>& labels, std::span<const VisiblePeak> peaks,
                         const std::function<bool(const VisiblePeak&)>& filter) {
  labels.clear();
  for (const VisiblePeak& peak : peaks) {
    if (labels.size() == kMaxLabels) break;
    if (peak.name.empty() || (filter && !filter(peak))) continue;
    labels.push_back(peak);
  }
}

}  // namespace orvane::viewfinder
