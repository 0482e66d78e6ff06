#include "common/geo/utm_mgrs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "base/number_text.h"

namespace orvane::common::inline geo {
namespace {

struct UtmPoint {
  int zone;
  char band;
  long long easting;   // metres, rounded
  long long northing;  // metres, rounded, false northing included south
};

constexpr std::string_view kBands = "CDEFGHJKLMNPQRSTUVWX";

// Transverse Mercator by Krüger's series to the fourth order in n (Karney
// 2011, eqs. 7-11 as given for UTM): well below a millimetre within a zone.
std::optional<UtmPoint> toUtm(double latitude, double longitude) {
  if (!(latitude >= -80 && latitude <= 84) || !std::isfinite(longitude)) return std::nullopt;
  constexpr double a = 6378137.0;
  constexpr double f = 1 / 298.257223563;
  constexpr double k0 = 0.9996;
  const double n = f / (2 - f);
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n;
  const double bigA = a / (1 + n) * (1 + n2 / 4 + n4 / 64);
  const std::array<double, 4> alpha{
      n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180,
      13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440,
      61 * n3 / 240 - 103 * n4 / 140,
      49561 * n4 / 161280,
  };

  double wrapped = std::fmod(longitude + 180, 360);
  if (wrapped < 0) wrapped += 360;
  // 180° E is the same meridian as 180° W, in zone 1.
  const int zone = static_cast<int>(std::floor(wrapped / 6)) % 60 + 1;
  const double centralMeridian = (zone - 1) * 6 - 180 + 3;
  const double deg = std::numbers::pi / 180;
  const double phi = latitude * deg;
  double dLambda = std::remainder(longitude - centralMeridian, 360.0) * deg;

  const double e = 2 * std::sqrt(n) / (1 + n);
  const double t = std::sinh(std::atanh(std::sin(phi)) - e * std::atanh(e * std::sin(phi)));
  const double xiPrime = std::atan2(t, std::cos(dLambda));
  const double etaPrime = std::atanh(std::sin(dLambda) / std::sqrt(1 + t * t));
  double xi = xiPrime;
  double eta = etaPrime;
  for (int j = 1; j <= 4; ++j) {
    xi += alpha[j - 1] * std::sin(2 * j * xiPrime) * std::cosh(2 * j * etaPrime);
    eta += alpha[j - 1] * std::cos(2 * j * xiPrime) * std::sinh(2 * j * etaPrime);
  }
  const double easting = 500000 + k0 * bigA * eta;
  double northing = k0 * bigA * xi;
  if (latitude < 0) northing += 10000000;

  const int bandIndex = std::clamp(static_cast<int>(std::floor((latitude + 80) / 8)), 0, 19);
  return UtmPoint{zone, kBands[static_cast<std::size_t>(bandIndex)], std::llround(easting), std::llround(northing)};
}

}  // namespace

std::optional<std::string> formatUtm(double latitude, double longitude) {
  const auto p = toUtm(latitude, longitude);
  if (!p) return std::nullopt;
  return std::to_string(p->zone) + p->band + " " + base::zeroPadded(p->easting, 6) + " " +
         base::zeroPadded(p->northing, 7);
}

std::optional<std::string> formatMgrs(double latitude, double longitude) {
  const auto p = toUtm(latitude, longitude);
  if (!p) return std::nullopt;
  static constexpr std::array<std::string_view, 3> kColumnSets{"ABCDEFGH", "JKLMNPQR", "STUVWXYZ"};
  static constexpr std::string_view kRows = "ABCDEFGHJKLMNPQRSTUV";
  const auto& columns = kColumnSets[static_cast<std::size_t>((p->zone - 1) % 3)];
  const long long columnIndex = std::clamp<long long>(p->easting / 100000 - 1, 0, 7);
  const long long rowIndex = (p->northing / 100000 + (p->zone % 2 == 0 ? 5 : 0)) % 20;
  std::string text = std::to_string(p->zone) + p->band + " ";
  text += columns[static_cast<std::size_t>(columnIndex)];
  text += kRows[static_cast<std::size_t>(rowIndex)];
  return text + " " + base::zeroPadded(p->easting % 100000, 5) + " " + base::zeroPadded(p->northing % 100000, 5);
}

}  // namespace orvane::common::geo
