/*
 * Maps geographic points to zoom-0 world pixels and back for Web Mercator and Baidu's BD-09
 * Mercator. The Baidu direction from metres to degrees evaluates a polynomial chosen by the band
 * of |y|; the opposite direction has no formula here and is solved by bisection over that same
 * polynomial. Coefficients and band limits therefore serve both directions, and a change to either
 * table moves both together. Signs are stripped before the evaluation and restored afterwards.
 */
#include "map/surface/core/map_projection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

// Lower limits of |y| in descending order; the closing 0 gives every finite y a band.
constexpr std::array<double, 6> kBandLimits{12890594.86, 8362377.87, 5591021, 3481989.83, 1678043.12, 0};

// In each row, entries 0 and 1 are the linear longitude terms, 2 to 8 the latitude polynomial from
// the constant up, and 9 the divisor that scales |y|.
constexpr std::array<std::array<double, 10>, 6> kBands{{
    {1.410526172116255e-8, 0.00000898305509648872, -1.9939833816331, 200.9824383106796, -187.2403703815547,
     91.6087516669843, -23.38765649603339, 2.57121317296198, -0.03801003308653, 17337981.2},
    {-7.435856389565537e-9, 0.000008983055097726239, -0.78625201886289, 96.32687599759846, -1.85204757529826,
     -59.36935905485877, 47.40033549296737, -16.50741931063887, 2.28786674699375, 10260144.86},
    {-3.030883460898826e-8, 0.00000898305509983578, 0.30071316287616, 59.74293618442277, 7.357984074871,
     -25.38371002664745, 13.45380521110908, -3.29883767235584, 0.32710905363475, 6856817.37},
    {-1.981981304930552e-8, 0.000008983055099779535, 0.03278182852591, 40.31678527705744, 0.65659298677277,
     -4.44255534477492, 0.85341911805263, 0.12923347998204, -0.04625736007561, 4482777.06},
    {3.09191371068437e-9, 0.000008983055096812155, 0.00006995724062, 23.10934304144901, -0.00023663490511,
     -0.6321817810242, -0.00663494467273, 0.03430082397953, -0.00466043876332, 2555164.4},
    {2.890871144776878e-9, 0.000008983055095805407, -3.068298e-8, 7.47137025468032, -0.00000353937994,
     -0.02145144861037, -0.00001234426596, 0.00010322952773, -0.00000323890364, 826088.5},
}};

constexpr double kBd09WorldScale = 1.0 / 262144.0;  // 2^-18

// The first match must win, because a large |y| also passes the limits of all later rows.
int bandOf(double y) {
  for (int row = 0; row < 6; ++row) {
    if (baiduBandMatches(row, y)) return row;
  }
  return 5;
}

double bandLatitude(int row, double absY) {
  const auto& c = kBands[static_cast<std::size_t>(row)];
  const double t = absY / c[9];
  // Nested multiplication evaluates the sixth-degree polynomial without computing powers.
  return c[2] + t * (c[3] + t * (c[4] + t * (c[5] + t * (c[6] + t * (c[7] + t * c[8])))));
}

}  // namespace

const char* crsName(MapCrs crs) { return crs == MapCrs::bd09 ? "BD:09" : "EPSG:3857"; }

common::PlanePoint evaluateBaiduBand(int row, double x, double y) {
  // Access through at() throws std::out_of_range for a row outside 0 to 5.
  const auto& c = kBands.at(static_cast<std::size_t>(row));
  const double lon = c[0] + c[1] * std::abs(x);
  const double lat = bandLatitude(row, std::abs(y));
  return {std::copysign(lon, x), std::copysign(lat, y)};
}

bool baiduBandMatches(int row, double y) { return std::abs(y) >= kBandLimits.at(static_cast<std::size_t>(row)); }

common::GeoPoint bd09MercatorToLatLng(double x, double y) {
  const auto lonLat = evaluateBaiduBand(bandOf(y), x, y);
  // The band result holds longitude in x and latitude in y, so the two swap places here.
  return {lonLat.y, lonLat.x};
}

common::PlanePoint latLngToBd09Mercator(const common::GeoPoint& point) {
  // The latitude polynomial of each band rises with |y|; bisection on |y|
  // over the whole projected range finds the row and the value together.
  const double targetLat = std::min(std::abs(point.latitude), 74.0);
  double lo = 0;
  double hi = 20037726.37 * 1.2;
  // Eighty halvings shrink the interval below double precision, so no convergence test is needed.
  for (int i = 0; i < 80; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (bandLatitude(bandOf(mid), mid) < targetLat) lo = mid;
    else hi = mid;
  }
  const double absY = 0.5 * (lo + hi);
  // Longitude coefficients differ by band, so |y| has to be solved before x.
  const auto& c = kBands[static_cast<std::size_t>(bandOf(absY))];
  const double absX = (std::abs(point.longitude) - c[0]) / c[1];
  // Near longitude 0 a positive constant term can make absX negative; it is held at 0 so that
  // copysign does not turn it into a positive distance.
  return {std::copysign(std::max(absX, 0.0), point.longitude), std::copysign(absY, point.latitude)};
}

common::GeoPoint webMercatorUnproject(const common::PlanePoint& world) {
  const double longitude = world.x / 256.0 * 360.0 - 180.0;
  // Rescales y to run from pi at the top edge to -pi at the bottom; y 128 gives 0, the equator.
  const double n = std::numbers::pi * (1.0 - 2.0 * world.y / 256.0);
  const double latitude = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
  return {latitude, longitude};
}

common::PlanePoint projectToWorld(MapCrs crs, const common::GeoPoint& point) {
  if (crs == MapCrs::epsg3857) return common::worldPixelOf(point, 256.0);
  const auto m = latLngToBd09Mercator(point);
  // Baidu metres grow northward and world pixels southward, hence the negated y; 262144 metres
  // make one pixel at zoom 0.
  return {m.x * kBd09WorldScale, -m.y * kBd09WorldScale};
}

common::GeoPoint unprojectFromWorld(MapCrs crs, const common::PlanePoint& world) {
  if (crs == MapCrs::epsg3857) return webMercatorUnproject(world);
  return bd09MercatorToLatLng(world.x / kBd09WorldScale, -world.y / kBd09WorldScale);
}

// Baidu's 360 degrees span about 153 pixels at zoom 0, so its columns do not repeat every 256.
bool wrapsHorizontally(MapCrs crs) { return crs == MapCrs::epsg3857; }

}  // namespace orvane::map
