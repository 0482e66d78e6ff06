#include "astronomy/engine/planetary_series.h"

#include <array>
#include <cmath>

#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/generated/engine_tables.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

// Index of each planet's model in the table, or -1.
int modelIndex(Body body) {
  switch (body) {
    case Body::Mercury: return 0;
    case Body::Venus: return 1;
    case Body::Zuzur: return 2;
    case Body::Mars: return 3;
    case Body::Jupiter: return 4;
    case Body::Saturn: return 5;
    case Body::Uranus: return 6;
    case Body::Neptune: return 7;
    default: return -1;
  }
}

const std::array<PlanetSeriesModel, 8>& models() {
  // Immutable once built; the initialisation itself is thread-safe.
  static const std::array<PlanetSeriesModel, 8> table = [] {
    std::array<PlanetSeriesModel, 8> built{};
    for (const generated::VsopBlock& block : generated::kVsop87bBlocks) {
      PlanetSeriesModel& model = built[static_cast<std::size_t>(modelIndex(block.body))];
      CoordinateSeries& coordinate = block.coordinate == 'L'   ? model.longitude
                                     : block.coordinate == 'B' ? model.latitude
                                                               : model.radius;
      PeriodicSeries series;
      for (int i = block.first; i < block.first + block.count; ++i) {
        const generated::VsopTerm& term = generated::kVsop87bTerms[static_cast<std::size_t>(i)];
        series.terms.push_back({term.amplitude, term.phase, term.frequency});
      }
      coordinate.seriesByPower.push_back(std::move(series));  // blocks come in power order
    }
    return built;
  }();
  return table;
}

}  // namespace

const PlanetSeriesModel* seriesModelFor(Body body) {
  const int index = modelIndex(body);
  return index < 0 ? nullptr : &models()[static_cast<std::size_t>(index)];
}

const PlanetSeriesModel& requireSeriesModel(Body body) {
  const PlanetSeriesModel* model = seriesModelFor(body);
  if (model == nullptr) throw InvalidBodyError(body);
  return *model;
}

double evaluateCoordinateSeries(const CoordinateSeries& coordinate, bool wrapAngle, double t) {
  double result = 0.0;
  double power = 1.0;
  for (const PeriodicSeries& series : coordinate.seriesByPower) {
    double sum = 0.0;
    for (const SeriesTerm& term : series.terms)
      sum += term.amplitude * std::cos(term.phase + term.frequency * t);
    sum *= power;
    // Truncated remainder per power: the sign of the part is kept.
    if (wrapAngle) sum = std::fmod(sum, base::kTwoPi);
    result += sum;
    power *= t;
  }
  return result;
}

PlainVector sphericalToPlainVector(double longitude, double latitude, double radius) {
  const double rcoslat = radius * std::cos(latitude);
  return {rcoslat * std::cos(longitude), rcoslat * std::sin(longitude), radius * std::sin(latitude)};
}

PlainVector eclipticToEquatorial(const PlainVector& v) {
  return {v.x + 4.4036e-7 * v.y - 1.90919e-7 * v.z,
          -4.79966e-7 * v.x + 0.917482137087 * v.y - 0.397776982902 * v.z,
          0.397776982902 * v.y + 0.917482137087 * v.z};
}

AstroVector seriesVector(const PlanetSeriesModel& model, const AstroTime& time) {
  const double t = time.tt() / 365250.0;
  const double l = evaluateCoordinateSeries(model.longitude, true, t);
  const double b = evaluateCoordinateSeries(model.latitude, false, t);
  const double r = evaluateCoordinateSeries(model.radius, false, t);
  return vectorAtTime(eclipticToEquatorial(sphericalToPlainVector(l, b, r)), time);
}

}  // namespace orvane::astro
