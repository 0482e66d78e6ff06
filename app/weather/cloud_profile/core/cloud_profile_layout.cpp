/*
 * Works out which stretch of ground the cloud profile chart spans, and converts between ground
 * distance, Sun altitude and time for the sunbeam. The functions share no state, so the same
 * arguments give the same frame. An angle from sunbeamAngleAt is the kind of target
 * findSunbeamTime searches for, calling its altitude function at most 28 times: both window ends
 * and 26 midpoints.
 */
#include "weather/cloud_profile/core/cloud_profile_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::weather {
namespace {

constexpr double kEarthRadiusMetres = 6371000;
constexpr double kTopMetres = 20000;
constexpr double kDegrees = 180 / std::numbers::pi;

}  // namespace

double chartFontSize(double textScale, bool fullScreen) { return textScale * (fullScreen ? 12 : 9); }

CloudProfileLayout buildCloudProfileLayout(const CloudProfileChartData& data, double width, double height,
                                               double fontSize, bool fullScreen, bool zoomed) {
  const double lo = data.distancesKm.empty() ? 0 : data.distancesKm.front();
  const double hi = data.distancesKm.empty() ? 100 : data.distancesKm.back();
  double minD = std::floor(lo / 50) * 50;
  double maxD = std::ceil(hi / 50) * 50;
  // A single point at 0 km would give the empty range 0 .. 0, so it is widened to 0 .. 50.
  if (maxD <= minD) maxD = minD + 50;
  if (data.subject) {
    // The cap of 89.9° keeps the tangent finite, and a subject at or below the horizon keeps the
    // full 450 km.
    const double a = std::clamp(data.loadedSubjectAltitude.value_or(0), 0.0, 89.9);
    double reach = 450;
    // For a subject at 10° seen from sea level, 20000 / tan 10° is about 113 km, so the chart runs
    // from about -35 to 142 km.
    if (a > 0) reach = std::clamp(kTopMetres - data.observerElevation, 1000.0, kTopMetres) / std::tan(a / kDegrees) / 1000;
    maxD = std::clamp(1.25 * reach, 5.0, 450.0);
    minD = -maxD / 4;
  }
  if (zoomed) {
    minD /= 2;
    maxD /= 2;
  }
  return cloudProfileLayout(width, height, fontSize, !fullScreen, minD, maxD,
                              data.subjectAzimuth.value_or(data.bearing));
}

// A point 100 km out gives about -0.9°.
double sunbeamAngleAt(double distanceKm) { return -(distanceKm * 1000 / kEarthRadiusMetres) * kDegrees; }

base::DateTime findSunbeamTime(double angle, const base::DateTime& eventTime,
                               const std::function<double(const base::DateTime&)>& sunAltitude) {
  base::DateTime a = eventTime - base::Duration::minutes(100);
  base::DateTime b = eventTime + base::Duration::minutes(100);
  double fa = sunAltitude(a) - angle;
  const double fb = sunAltitude(b) - angle;
  // Equal signs at both ends mean there is no crossing to bisect.
  if ((fa < 0) == (fb < 0)) return std::abs(fa) < std::abs(fb) ? a : b;
  for (int step = 0; step < 26; ++step) {
    const std::int64_t halfMs = b.difference(a).inMilliseconds() / 2;
    const base::DateTime m = a + base::Duration::milliseconds(halfMs);
    const double fm = sunAltitude(m) - angle;
    if (fm == 0 || std::abs(fm) < 0.02) return m;
    // The crossing lies in the half whose ends differ in sign. Only the sign at `a` is compared,
    // so `fb` needs no update when `b` moves.
    if ((fm < 0) == (fa < 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  return a;
}

}  // namespace orvane::weather
