#include "common/geo/utm_mgrs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "base/number_text.h"

namespace orvane::common::inline geo {
namespace {

constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kE2 = 0.0066943799901413165;  // first eccentricity squared
constexpr double kEp2 = kE2 / (1 - kE2);       // second eccentricity squared
constexpr double kScale = 0.9996;
constexpr double kFalseEasting = 500000.0;
constexpr double kFalseNorthing = 10000000.0;
constexpr double kDegree = std::numbers::pi / 180;

bool inGridLatitudes(double latitude, double longitude) {
  return latitude >= -80 && latitude <= 84 && std::isfinite(longitude);
}

}  // namespace

// Snyder, Map Projections: A Working Manual (USGS 1987), eqs. 3-21, 8-9 and
// 8-10: the meridian arc and the series in A to the sixth power.
UtmPosition utmPosition(double latitude, double longitude) {
  const int zone = std::clamp(static_cast<int>(std::floor((longitude + 180) / 6)) + 1, 1, 60);
  const double centralMeridian = 6.0 * zone - 183;
  const double phi = latitude * kDegree;
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double tanPhi = std::tan(phi);
  const double n = kSemiMajorAxis / std::sqrt(1 - kE2 * sinPhi * sinPhi);
  const double t = tanPhi * tanPhi;
  const double c = kEp2 * cosPhi * cosPhi;
  const double a = cosPhi * (longitude - centralMeridian) * kDegree;
  const double e4 = kE2 * kE2;
  const double e6 = e4 * kE2;
  const double m =
      kSemiMajorAxis * ((1 - kE2 / 4 - 3 * e4 / 64 - 5 * e6 / 256) * phi -
                        (3 * kE2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024) * std::sin(2 * phi) +
                        (15 * e4 / 256 + 45 * e6 / 1024) * std::sin(4 * phi) - (35 * e6 / 3072) * std::sin(6 * phi));
  const double a2 = a * a;
  const double a3 = a2 * a;
  const double a4 = a3 * a;
  const double a5 = a4 * a;
  const double a6 = a5 * a;
  double northing = kScale * (m + n * tanPhi *
                                      (a2 / 2 + (5 - t + 9 * c + 4 * c * c) * a4 / 24 +
                                       (61 - 58 * t + t * t + 600 * c - 330 * kEp2) * a6 / 720));
  if (latitude < 0) northing += kFalseNorthing;
  const double easting =
      kScale * n * (a + (1 - t + c) * a3 / 6 + (5 - 18 * t + t * t + 72 * c - 58 * kEp2) * a5 / 120) +
      kFalseEasting;
  return UtmPosition{easting, latitude >= 0, northing, zone};
}

char utmBandLetter(double latitude) {
  static constexpr std::string_view kBands = "CDEFGHJKLMNPQRSTUVWX";
  if (latitude >= 72) return 'X';
  const int index = std::clamp(static_cast<int>(std::floor((latitude + 80) / 8)), 0, 19);
  return kBands[static_cast<std::size_t>(index)];
}

std::optional<std::string> formatUtm(double latitude, double longitude) {
  if (!inGridLatitudes(latitude, longitude)) return std::nullopt;
  const UtmPosition p = utmPosition(latitude, longitude);
  return std::to_string(p.zone) + utmBandLetter(latitude) + " " + base::zeroPadded(std::llround(p.easting), 6) +
         " " + base::zeroPadded(std::llround(p.northing), 7);
}

std::optional<std::string> formatMgrs(double latitude, double longitude) {
  if (!inGridLatitudes(latitude, longitude)) return std::nullopt;
  const UtmPosition p = utmPosition(latitude, longitude);
  const auto column = static_cast<long long>(std::floor(p.easting / 100000)) - 1;
  if (column < 0 || column > 7) return std::nullopt;
  static constexpr std::array<std::string_view, 3> kColumnSets{"ABCDEFGH", "JKLMNPQR", "STUVWXYZ"};
  static constexpr std::string_view kRows = "ABCDEFGHJKLMNPQRSTUV";
  // The row letters repeat every 2,000 km and the even zones start five rows on.
  const auto row = static_cast<long long>(std::floor(std::fmod(p.northing, 2000000) / 100000)) +
                   (p.zone % 2 == 0 ? 5 : 0);
  std::string text = std::to_string(p.zone) + utmBandLetter(latitude) + " ";
  text += kColumnSets[static_cast<std::size_t>((p.zone - 1) % 3)][static_cast<std::size_t>(column)];
  text += kRows[static_cast<std::size_t>(row % 20)];
  const auto digits = [](double metres) {
    return base::zeroPadded(static_cast<long long>(std::floor(std::fmod(metres, 100000))), 5);
  };
  return text + " " + digits(p.easting) + " " + digits(p.northing);
}

bool isNorthernBand(std::string_view band) {
  return !band.empty() && std::string_view("NPQRSTUVWX").find(band) != std::string_view::npos;
}

}  // namespace orvane::common::geo
