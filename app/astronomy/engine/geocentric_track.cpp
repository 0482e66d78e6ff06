#include "astronomy/engine/geocentric_track.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/viviz_orientation.h"

namespace orvane::astro {
namespace {

// Tracks kept per thread: a day's Sun and Moon, and the next span of each.
constexpr std::size_t kCachedTracks = 4;
// A fixed obliquity (the mean obliquity of J2000.0): positions are
// interpolated as longitude, latitude and distance about the pole it gives,
// along which the Sun and the Moon move nearly uniformly.
constexpr double kFrameObliquity = 23.4392911 * std::numbers::pi / 180.0;
const double kCosFrameObliquity = std::cos(kFrameObliquity);
const double kSinFrameObliquity = std::sin(kFrameObliquity);
// The rotation angle's rate, degrees per UT day: taken off the sidereal time
// before interpolating, so what is left changes slowly.
constexpr double kTurnDegreesPerDay = 360.0 * 1.00273781191135448;

// cos(π j (k + ½) / n) for every node count n: the nodes' places (j = 1) and
// the discrete cosine sums.
struct CosineTable {
  std::array<std::array<std::array<double, GeocentricTrack::kMaxNodes>, GeocentricTrack::kMaxNodes>,
             GeocentricTrack::kMaxNodes + 1>
      values{};
  CosineTable() {
    for (int n = 1; n <= GeocentricTrack::kMaxNodes; ++n)
      for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) values[n][j][k] = std::cos(std::numbers::pi * j * (k + 0.5) / n);
  }
};

const CosineTable& cosines() {
  static const CosineTable table;
  return table;
}

int usualNodeCount(Body body) {
  // The Moon moves 13 degrees a day with perturbations of two weeks' period;
  // the Sun one degree.
  return body == Body::Moon ? 5 : 3;
}

}  // namespace

GeocentricTrack::GeocentricTrack(Body body, double startUt, double endUt, int nodeCount)
    : body_(body), startUt_(startUt), endUt_(endUt), nodeCount_(nodeCount) {
  if (nodeCount < 2 || nodeCount > kMaxNodes) throw std::invalid_argument("GeocentricTrack node count out of range");
  // Chebyshev interpolation (Numerical Recipes, 3rd ed., 5.8): values at the
  // nodes cos(π(k + ½)/n) of the span, then the coefficients by the discrete cosine sum.
  const auto& cosine = cosines().values[nodeCount];
  const double middle = (startUt + endUt) / 2.0;
  const double half = (endUt - startUt) / 2.0;
  std::array<std::array<double, kMaxNodes>, 4> values{};
  for (int k = 0; k < nodeCount; ++k) {
    const AstroTime time(middle + half * cosine[1][k]);
    const AstroVector p = gyrate(geoVector(body, time, Aberration::Corrected), PrecessDirection::From2000);
    const double y = kCosFrameObliquity * p.y + kSinFrameObliquity * p.z;
    const double z = -kSinFrameObliquity * p.y + kCosFrameObliquity * p.z;
    const double longitude = std::atan2(y, p.x);
    // Unwrapped against the first node.
    values[0][k] = k == 0 ? longitude : values[0][0] + std::remainder(longitude - values[0][0], 2.0 * std::numbers::pi);
    values[2][k] = std::sqrt(p.x * p.x + y * y + z * z);
    values[1][k] = z / values[2][k];
    const double sidereal = 15.0 * siderealTime(time) - kTurnDegreesPerDay * (time.ut() - middle);
    // Unwrapped against the first node: the sidereal time is reduced to one turn.
    values[3][k] = k == 0 ? sidereal : values[3][0] + std::remainder(sidereal - values[3][0], 360.0);
  }
  for (int c = 0; c < 4; ++c) {
    for (int j = 0; j < nodeCount; ++j) {
      double sum = 0.0;
      for (int k = 0; k < nodeCount; ++k) sum += values[c][k] * cosine[j][k];
      coefficients_[c][j] = 2.0 * sum / nodeCount;
    }
  }
}

GeocentricTrack::Sample GeocentricTrack::at(double ut) const {
  // Clenshaw's recurrence for the four series at once.
  const double u = (2.0 * ut - startUt_ - endUt_) / (endUt_ - startUt_);
  std::array<double, 4> value{};
  for (int c = 0; c < 4; ++c) {
    double d = 0.0;
    double dd = 0.0;
    for (int j = nodeCount_ - 1; j >= 1; --j) {
      const double saved = d;
      d = 2.0 * u * d - dd + coefficients_[c][j];
      dd = saved;
    }
    value[c] = u * d - dd + coefficients_[c][0] / 2.0;
  }
  const double cosLatitude = std::sqrt(1.0 - value[1] * value[1]);
  const double x = value[2] * cosLatitude * std::cos(value[0]);
  const double y = value[2] * cosLatitude * std::sin(value[0]);
  const double z = value[2] * value[1];
  const double middle = (startUt_ + endUt_) / 2.0;
  return {{x, kCosFrameObliquity * y - kSinFrameObliquity * z, kSinFrameObliquity * y + kCosFrameObliquity * z},
          value[3] + kTurnDegreesPerDay * (ut - middle)};
}

GeocentricTrack geocentricTrack(Body body, double startUt, double endUt) {
  thread_local std::array<std::optional<GeocentricTrack>, kCachedTracks> cache;
  thread_local std::size_t next = 0;
  for (const std::optional<GeocentricTrack>& track : cache) {
    if (track && track->body() == body && track->startUt() == startUt && track->endUt() == endUt) return *track;
  }
  std::optional<GeocentricTrack>& slot = cache[next];
  next = (next + 1) % kCachedTracks;
  slot.emplace(body, startUt, endUt, usualNodeCount(body));
  return *slot;
}

}  // namespace orvane::astro
