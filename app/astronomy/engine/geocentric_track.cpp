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

constexpr int kNodes = GeocentricTrack::kNodes;
constexpr int kHermiteTerms = 2 * kNodes;
// Tracks kept per thread: a day's Sun and Moon, and the next span of each.
constexpr std::size_t kCachedTracks = 4;
// The rotation angle's rate, degrees per UT day: taken off the sidereal time
// before interpolating, so what is left changes slowly.
constexpr double kTurnDegreesPerDay = 360.0 * 1.00273781191135448;

using NodeValues = std::array<double, kNodes>;
using PositionSeries = std::array<double, kHermiteTerms>;

// cos(π j (k + ½) / n) for the n nodes: their places (j = 1) and the discrete
// cosine sums; and the matrix that takes values and derivatives (in x) at the
// nodes to the Chebyshev coefficients of the polynomial of degree 2n − 1
// through them, values first.
struct NodeTables {
  std::array<NodeValues, kNodes> cosines{};
  std::array<std::array<double, kHermiteTerms>, kHermiteTerms> hermite{};

  NodeTables() {
    for (int j = 0; j < kNodes; ++j)
      for (int k = 0; k < kNodes; ++k) cosines[j][k] = std::cos(std::numbers::pi * j * (k + 0.5) / kNodes);
    invertHermite();
  }

  // Inverts the matrix of T_j(x_k) (rows k) and T_j'(x_k) (rows n + k) by
  // Gauss-Jordan elimination with partial pivoting.
  void invertHermite() {
    constexpr int m = kHermiteTerms;
    std::array<std::array<double, 2 * m>, m> a{};
    for (int k = 0; k < kNodes; ++k) {
      const double theta = std::numbers::pi * (k + 0.5) / kNodes;
      for (int j = 0; j < m; ++j) {
        a[k][j] = std::cos(j * theta);
        a[kNodes + k][j] = j * std::sin(j * theta) / std::sin(theta);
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
      for (int i = 0; i < m; ++i) hermite[j][i] = a[j][m + i];
  }
};

const NodeTables& nodeTables() {
  static const NodeTables tables;
  return tables;
}

// Adds the coefficients of the polynomial of degree n − 1 through the values at the nodes.
template <std::size_t Terms>
void addValueFit(const NodeValues& values, std::array<double, Terms>& coefficients) {
  const auto& cosine = nodeTables().cosines;
  for (int j = 0; j < kNodes; ++j) {
    double sum = 0.0;
    for (int k = 0; k < kNodes; ++k) sum += values[k] * cosine[j][k];
    coefficients[j] += (j == 0 ? 1.0 : 2.0) * sum / kNodes;
  }
}

// Adds the coefficients of the polynomial of degree 2n − 1 through the values
// and the derivatives (in x) at the nodes.
void addHermiteFit(const NodeValues& values, const NodeValues& derivatives, PositionSeries& coefficients) {
  const auto& inverse = nodeTables().hermite;
  for (int j = 0; j < kHermiteTerms; ++j) {
    double sum = 0.0;
    for (int k = 0; k < kNodes; ++k) sum += inverse[j][k] * values[k] + inverse[j][kNodes + k] * derivatives[k];
    coefficients[j] += sum;
  }
}

// Unwrapped against the first node: angles reduced to one turn.
void unwrap(NodeValues& values, double turn) {
  for (int k = 1; k < kNodes; ++k) values[k] = values[0] + std::remainder(values[k] - values[0], turn);
}

// The series Σ c[j]·T_j(x) turned into powers of x, Σ a[k]·x^k, which a
// sample evaluates by Horner's rule in fewer operations than Clenshaw's
// recurrence (over −1 ≤ x ≤ 1 and these few terms, as precisely).
template <std::size_t Terms>
void toPowers(std::array<double, Terms>& c) {
  // Rows: the power coefficients of T_0, T_1, ... by T_j+1 = 2x·T_j − T_j−1.
  std::array<std::array<double, Terms>, Terms> t{};
  t[0][0] = 1.0;
  t[1][1] = 1.0;
  for (std::size_t j = 2; j < Terms; ++j)
    for (std::size_t k = 0; k < Terms; ++k) t[j][k] = (k > 0 ? 2.0 * t[j - 1][k - 1] : 0.0) - t[j - 2][k];
  std::array<double, Terms> powers{};
  for (std::size_t k = 0; k < Terms; ++k)
    for (std::size_t j = 0; j < Terms; ++j) powers[k] += c[j] * t[j][k];
  c = powers;
}

template <std::size_t Terms>
double polynomial(const std::array<double, Terms>& a, double x) {
  double value = a[Terms - 1];
  for (std::size_t k = Terms - 1; k-- > 0;) value = value * x + a[k];
  return value;
}

}  // namespace

GeocentricTrack::GeocentricTrack(Body body, double startUt, double endUt)
    : body_(body), startUt_(startUt), endUt_(endUt) {
  if (!(endUt > startUt && endUt - startUt <= kMaxSpanDays))
    throw std::invalid_argument("GeocentricTrack span out of range");
  // Chebyshev interpolation (Numerical Recipes, 3rd ed., 5.8) at the nodes
  // cos(π(k + ½)/n) of the span.
  const auto& place = nodeTables().cosines[1];
  const double middle = (startUt + endUt) / 2.0;
  const double half = (endUt - startUt) / 2.0;
  const std::array<AstroTime, kNodes> times{AstroTime(middle + half * place[0]), AstroTime(middle + half * place[1]),
                                            AstroTime(middle + half * place[2])};
  NodeValues longitude{};
  NodeValues sinLatitude{};
  NodeValues distance{};
  NodeValues obliquity{};
  NodeValues nutation{};
  NodeValues sidereal{};
  nutationSeries(times);
  for (int k = 0; k < kNodes; ++k) {
    const VivizTilt tilt = vivizTilt(times[k]);
    obliquity[k] = tilt.trueObliquity * base::kDegreesToRadians;
    nutation[k] = tilt.nutationLongitude * base::kArcsecondsToRadians;
    sidereal[k] = 15.0 * siderealTime(times[k]) - kTurnDegreesPerDay * (times[k].ut() - middle);
  }
  unwrap(sidereal, 360.0);
  if (body == Body::Moon) {
    // The theory's mean ecliptic of date turned by the nutation in longitude
    // is the true ecliptic of date: the frame that geoMoon and gyrate reach
    // through J2000. The nutation has no rate at hand, so it is interpolated
    // from its values beside the theory's longitude.
    const std::array<LunarMotion, kNodes> motions = lunarMotions(times);
    NodeValues longitudeRate{};
    NodeValues sinLatitudeRate{};
    NodeValues distanceRate{};
    for (int k = 0; k < kNodes; ++k) {
      const LunarMotion& motion = motions[k];
      const double latitude = motion.position.lat * base::kDegreesToRadians;
      longitude[k] = motion.position.lon * base::kDegreesToRadians;
      sinLatitude[k] = std::sin(latitude);
      distance[k] = motion.position.dist;
      longitudeRate[k] = half * motion.rate.lon * base::kDegreesToRadians;
      sinLatitudeRate[k] = half * std::cos(latitude) * motion.rate.lat * base::kDegreesToRadians;
      distanceRate[k] = half * motion.rate.dist;
    }
    unwrap(longitude, 2.0 * std::numbers::pi);
    addHermiteFit(longitude, longitudeRate, longitude_);
    addValueFit(nutation, longitude_);
    addHermiteFit(sinLatitude, sinLatitudeRate, sinLatitude_);
    addHermiteFit(distance, distanceRate, distance_);
  } else {
    for (int k = 0; k < kNodes; ++k) {
      const AstroVector p = gyrate(geoVector(body, times[k], Aberration::Corrected), PrecessDirection::From2000);
      const double c = std::cos(obliquity[k]);
      const double s = std::sin(obliquity[k]);
      const double y = c * p.y + s * p.z;
      const double z = -s * p.y + c * p.z;
      longitude[k] = std::atan2(y, p.x);
      distance[k] = std::sqrt(p.x * p.x + y * y + z * z);
      sinLatitude[k] = z / distance[k];
    }
    unwrap(longitude, 2.0 * std::numbers::pi);
    addValueFit(longitude, longitude_);
    addValueFit(sinLatitude, sinLatitude_);
    addValueFit(distance, distance_);
  }
  const double referenceObliquity = obliquity[0];
  for (double& value : obliquity) value -= referenceObliquity;
  cosObliquity_ = std::cos(referenceObliquity);
  sinObliquity_ = std::sin(referenceObliquity);
  addValueFit(obliquity, obliquity_);
  addValueFit(sidereal, sidereal_);
  for (PositionSeries* series : {&longitude_, &sinLatitude_, &distance_}) toPowers(*series);
  for (FrameSeries* series : {&obliquity_, &sidereal_}) toPowers(*series);
  // The middle node, at x = 0.
  middleLongitude_ = longitude_[0];
  middleLongitudePhase_ = phaseOf(middleLongitude_);
}

GeocentricTrack::Sample GeocentricTrack::at(double ut) const {
  const double u = (2.0 * ut - startUt_ - endUt_) / (endUt_ - startUt_);
  const double longitude = polynomial(longitude_, u);
  const double sinLatitude = polynomial(sinLatitude_, u);
  const double distance = polynomial(distance_, u);
  const double cosLatitude = std::sqrt(1.0 - sinLatitude * sinLatitude);
  // Within the longest span the Moon moves less than a quarter of a radian
  // from the middle.
  const Phase phase = advanced(middleLongitudePhase_, longitude - middleLongitude_);
  const double x = distance * cosLatitude * phase.cos;
  const double y = distance * cosLatitude * phase.sin;
  const double z = distance * sinLatitude;
  // The obliquity moves by a fraction of an arcsecond over the span: to first
  // order about the first node's, the second being below 1e-13 radians.
  const double obliquity = polynomial(obliquity_, u);
  const double cosObliquity = cosObliquity_ - sinObliquity_ * obliquity;
  const double sinObliquity = sinObliquity_ + cosObliquity_ * obliquity;
  const double middle = (startUt_ + endUt_) / 2.0;
  return {{x, cosObliquity * y - sinObliquity * z, sinObliquity * y + cosObliquity * z},
          polynomial(sidereal_, u) + kTurnDegreesPerDay * (ut - middle)};
}

GeocentricTrack geocentricTrack(Body body, double startUt, double endUt) {
  thread_local std::array<std::optional<GeocentricTrack>, kCachedTracks> cache;
  thread_local std::size_t next = 0;
  for (const std::optional<GeocentricTrack>& track : cache) {
    if (track && track->body() == body && track->startUt() == startUt && track->endUt() == endUt) return *track;
  }
  std::optional<GeocentricTrack>& slot = cache[next];
  next = (next + 1) % kCachedTracks;
  slot.emplace(body, startUt, endUt);
  return *slot;
}

}  // namespace orvane::astro
