#include "astronomy/engine/geocentric_track.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <utility>

#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/lunar_theory.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

constexpr int kMaxNodes = GeocentricTrack::kMaxNodes;
// Tracks kept per thread: a day's Sun and Moon, and the next span of each.
constexpr std::size_t kCachedTracks = 4;
// The rotation angle's rate, degrees per UT day: taken off the sidereal time
// before interpolating, so what is left changes slowly.
constexpr double kTurnDegreesPerDay = 360.0 * 1.00273781191135448;

// For every node count n: cos(π j (k + ½) / n), the nodes' places (j = 1) and
// the discrete cosine sums; and the matrix that takes values and derivatives
// (in x) at the nodes to the Chebyshev coefficients of the polynomial of
// degree 2n − 1 through them, values first.
struct NodeTables {
  std::array<std::array<std::array<double, kMaxNodes>, kMaxNodes>, kMaxNodes + 1> cosines{};
  std::array<std::array<std::array<double, 2 * kMaxNodes>, 2 * kMaxNodes>, kMaxNodes + 1> hermite{};

  NodeTables() {
    for (int n = 1; n <= kMaxNodes; ++n) {
      for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) cosines[n][j][k] = std::cos(std::numbers::pi * j * (k + 0.5) / n);
      invertHermite(n);
    }
  }

  // Inverts the matrix of T_j(x_k) (rows k) and T_j'(x_k) (rows n + k) by
  // Gauss-Jordan elimination with partial pivoting.
  void invertHermite(int n) {
    const int m = 2 * n;
    std::array<std::array<double, 4 * kMaxNodes>, 2 * kMaxNodes> a{};
    for (int k = 0; k < n; ++k) {
      const double theta = std::numbers::pi * (k + 0.5) / n;
      for (int j = 0; j < m; ++j) {
        a[k][j] = std::cos(j * theta);
        a[n + k][j] = j * std::sin(j * theta) / std::sin(theta);
      }
    }
    for (int i = 0; i < m; ++i) a[i][m + i] = 1.0;
    for (int column = 0; column < m; ++column) {
      int pivot = column;
      for (int row = column + 1; row < m; ++row)
        if (std::fabs(a[row][column]) > std::fabs(a[pivot][column])) pivot = row;
      std::swap(a[pivot], a[column]);
      const double scale = a[column][column];
      for (int j = 0; j < 2 * m; ++j) a[column][j] /= scale;
      for (int row = 0; row < m; ++row) {
        if (row == column) continue;
        const double factor = a[row][column];
        for (int j = 0; j < 2 * m; ++j) a[row][j] -= factor * a[column][j];
      }
    }
    for (int j = 0; j < m; ++j)
      for (int i = 0; i < m; ++i) hermite[n][j][i] = a[j][m + i];
  }
};

const NodeTables& nodeTables() {
  static const NodeTables tables;
  return tables;
}

using NodeColumn = std::array<double, kMaxNodes>;
using Coefficients = std::array<double, 2 * kMaxNodes>;

// Adds the coefficients of the polynomial of degree n − 1 through the values at the n nodes.
void addValueFit(int n, const NodeColumn& values, Coefficients& coefficients) {
  const auto& cosine = nodeTables().cosines[n];
  for (int j = 0; j < n; ++j) {
    double sum = 0.0;
    for (int k = 0; k < n; ++k) sum += values[k] * cosine[j][k];
    coefficients[j] += (j == 0 ? 1.0 : 2.0) * sum / n;
  }
}

// Adds the coefficients of the polynomial of degree 2n − 1 through the values
// and the derivatives (in x) at the n nodes.
void addHermiteFit(int n, const NodeColumn& values, const NodeColumn& derivatives, Coefficients& coefficients) {
  const auto& inverse = nodeTables().hermite[n];
  for (int j = 0; j < 2 * n; ++j) {
    double sum = 0.0;
    for (int k = 0; k < n; ++k) sum += inverse[j][k] * values[k] + inverse[j][n + k] * derivatives[k];
    coefficients[j] += sum;
  }
}

// Unwrapped against the first node: angles reduced to one turn.
void unwrap(int n, NodeColumn& values, double turn) {
  for (int k = 1; k < n; ++k) values[k] = values[0] + std::remainder(values[k] - values[0], turn);
}

// Three nodes: the Sun moves a degree a day; the Moon 13 degrees with
// perturbations of two weeks' period, its nodes carrying rates.
constexpr int kUsualNodeCount = 3;

}  // namespace

GeocentricTrack::GeocentricTrack(Body body, double startUt, double endUt, int nodeCount)
    : body_(body), startUt_(startUt), endUt_(endUt) {
  if (nodeCount < 2 || nodeCount > kMaxNodes) throw std::invalid_argument("GeocentricTrack node count out of range");
  // Chebyshev interpolation (Numerical Recipes, 3rd ed., 5.8) at the nodes
  // cos(π(k + ½)/n) of the span.
  const auto& place = nodeTables().cosines[nodeCount][1];
  const double middle = (startUt + endUt) / 2.0;
  const double half = (endUt - startUt) / 2.0;
  const bool withRates = body == Body::Moon;
  std::array<NodeColumn, kSeriesCount> values{};
  // The rates (per unit of x) of the first three series at the Moon's nodes,
  // and its nutation in longitude, which the lunar theory's ecliptic of date leaves out.
  std::array<NodeColumn, 3> rates{};
  NodeColumn nutation{};
  for (int k = 0; k < nodeCount; ++k) {
    const AstroTime time(middle + half * place[k]);
    const VivizTilt tilt = vivizTilt(time);
    const double obliquity = tilt.trueObliquity * base::kDegreesToRadians;
    if (withRates) {
      // The theory's mean ecliptic of date turned by the nutation is the true
      // equator of date that geoMoon and gyrate reach through J2000.
      const LunarMotion motion = lunarMotion(time);
      const double latitude = motion.position.lat * base::kDegreesToRadians;
      values[kLongitude][k] = motion.position.lon * base::kDegreesToRadians;
      values[kSinLatitude][k] = std::sin(latitude);
      values[kDistance][k] = motion.position.dist;
      rates[kLongitude][k] = half * motion.rate.lon * base::kDegreesToRadians;
      rates[kSinLatitude][k] = half * std::cos(latitude) * motion.rate.lat * base::kDegreesToRadians;
      rates[kDistance][k] = half * motion.rate.dist;
      nutation[k] = tilt.nutationLongitude * base::kArcsecondsToRadians;
    } else {
      const AstroVector p = gyrate(geoVector(body, time, Aberration::Corrected), PrecessDirection::From2000);
      const double y = std::cos(obliquity) * p.y + std::sin(obliquity) * p.z;
      const double z = -std::sin(obliquity) * p.y + std::cos(obliquity) * p.z;
      values[kLongitude][k] = std::atan2(y, p.x);
      values[kDistance][k] = std::sqrt(p.x * p.x + y * y + z * z);
      values[kSinLatitude][k] = z / values[kDistance][k];
    }
    values[kObliquity][k] = obliquity;
    values[kSidereal][k] = 15.0 * siderealTime(time) - kTurnDegreesPerDay * (time.ut() - middle);
  }
  unwrap(nodeCount, values[kLongitude], 2.0 * std::numbers::pi);
  unwrap(nodeCount, values[kSidereal], 360.0);
  const double referenceObliquity = values[kObliquity][0];
  for (int k = 0; k < nodeCount; ++k) values[kObliquity][k] -= referenceObliquity;
  cosObliquity_ = std::cos(referenceObliquity);
  sinObliquity_ = std::sin(referenceObliquity);

  for (int c = 0; c < kSeriesCount; ++c) {
    if (withRates && c < 3) {
      addHermiteFit(nodeCount, values[c], rates[c], coefficients_[c]);
      terms_[c] = 2 * nodeCount;
    } else {
      addValueFit(nodeCount, values[c], coefficients_[c]);
      terms_[c] = nodeCount;
    }
  }
  if (withRates) addValueFit(nodeCount, nutation, coefficients_[kLongitude]);
}

GeocentricTrack::Sample GeocentricTrack::at(double ut) const {
  // Clenshaw's recurrence for the series at once.
  const double u = (2.0 * ut - startUt_ - endUt_) / (endUt_ - startUt_);
  std::array<double, kSeriesCount> value{};
  for (int c = 0; c < kSeriesCount; ++c) {
    double d = 0.0;
    double dd = 0.0;
    for (int j = terms_[c] - 1; j >= 1; --j) {
      const double saved = d;
      d = 2.0 * u * d - dd + coefficients_[c][j];
      dd = saved;
    }
    value[c] = u * d - dd + coefficients_[c][0];
  }
  const double cosLatitude = std::sqrt(1.0 - value[kSinLatitude] * value[kSinLatitude]);
  const double x = value[kDistance] * cosLatitude * std::cos(value[kLongitude]);
  const double y = value[kDistance] * cosLatitude * std::sin(value[kLongitude]);
  const double z = value[kDistance] * value[kSinLatitude];
  // The obliquity moves by a fraction of an arcsecond over the span: to first
  // order about the reference, the second being below 1e-13 radians.
  const double cosObliquity = cosObliquity_ - sinObliquity_ * value[kObliquity];
  const double sinObliquity = sinObliquity_ + cosObliquity_ * value[kObliquity];
  const double middle = (startUt_ + endUt_) / 2.0;
  return {{x, cosObliquity * y - sinObliquity * z, sinObliquity * y + cosObliquity * z},
          value[kSidereal] + kTurnDegreesPerDay * (ut - middle)};
}

GeocentricTrack geocentricTrack(Body body, double startUt, double endUt) {
  thread_local std::array<std::optional<GeocentricTrack>, kCachedTracks> cache;
  thread_local std::size_t next = 0;
  for (const std::optional<GeocentricTrack>& track : cache) {
    if (track && track->body() == body && track->startUt() == startUt && track->endUt() == endUt) return *track;
  }
  std::optional<GeocentricTrack>& slot = cache[next];
  next = (next + 1) % kCachedTracks;
  slot.emplace(body, startUt, endUt, kUsualNodeCount);
  return *slot;
}

}  // namespace orvane::astro
