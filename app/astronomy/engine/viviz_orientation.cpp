#include "astronomy/engine/viviz_orientation.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "astronomy/engine/phase.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

double centuries(const AstroTime& time) { return time.tt() / 36525.0; }

RotationMatrix rowsForDirection(double xx, double xy, double xz, double yx, double yy, double yz,
                                double zx, double zy, double zz, PrecessDirection direction) {
  if (direction == PrecessDirection::From2000) return {{{{xx, xy, xz}, {yx, yy, yz}, {zx, zy, zz}}}};
  return {{{{xx, yx, zx}, {xy, yy, zy}, {xz, yz, zz}}}};
}

}  // namespace

namespace {

// The five largest luni-solar terms of IAU 2000B at T: the sine and cosine
// coefficients in longitude and obliquity, units of 0.1 microarcsecond.
struct NutationCoefficients {
  double psiSin, psiCos, epsCos, epsSin;
};
constexpr std::size_t kNutationTerms = 5;

std::array<NutationCoefficients, kNutationTerms> nutationCoefficients(double t) {
  return {{
      {-172064161 - 174666 * t, 33386, 92052331 + 9086 * t, 15377},
      {-13170906 - 1675 * t, -13696, 5730336 - 3015 * t, -4587},
      {-2276413 - 234 * t, 2796, 978459 - 485 * t, 1374},
      {2074554 + 207 * t, -698, -897492 + 470 * t, -291},
      {1475877 - 3633 * t, 11817, 73871 - 184 * t, -1924},
  }};
}

// The terms' angles from the fundamental arguments l', F, D and Ω (radians).
std::array<double, kNutationTerms> nutationAngles(double elp, double f, double d, double om) {
  return {om, 2 * (f - d + om), 2 * (f + om), 2 * om, elp};
}

// The terms' angles at T: the arguments in arcseconds, reduced to one turn, then radians.
std::array<double, kNutationTerms> nutationAngles(double t) {
  return nutationAngles(std::fmod(129596581.0481 * t + 1287104.79305, 1296000.0) * base::kArcsecondsToRadians,
                        std::fmod(1739527262.8478 * t + 335779.526232, 1296000.0) * base::kArcsecondsToRadians,
                        std::fmod(1602961601.209 * t + 1072260.70369, 1296000.0) * base::kArcsecondsToRadians,
                        std::fmod(450160.398036 - 6962890.5431 * t, 1296000.0) * base::kArcsecondsToRadians);
}

// Stores the series of the terms' phases at the time's T.
void storeNutation(const AstroTime& time, const std::array<Phase, kNutationTerms>& phases) {
  const std::array<NutationCoefficients, kNutationTerms> terms = nutationCoefficients(centuries(time));
  double dpsi = 0.0;
  double deps = 0.0;
  for (std::size_t i = 0; i < kNutationTerms; ++i) {
    dpsi += terms[i].psiSin * phases[i].sin + terms[i].psiCos * phases[i].cos;
    deps += terms[i].epsCos * phases[i].cos + terms[i].epsSin * phases[i].sin;
  }
  // Fixed offsets stand in for the planetary nutation that 2000B leaves out.
  time.storeNutation(dpsi * 1e-7 - 0.000135, deps * 1e-7 + 0.000388);
}

std::array<Phase, kNutationTerms> nutationPhases(double t) {
  const std::array<double, kNutationTerms> angles = nutationAngles(t);
  std::array<Phase, kNutationTerms> phases{};
  for (std::size_t i = 0; i < kNutationTerms; ++i) phases[i] = phaseOf(angles[i]);
  return phases;
}

}  // namespace

void nutationSeries(const AstroTime& time) {
  if (!std::isnan(time.cachedNutationLongitude())) return;
  storeNutation(time, nutationPhases(centuries(time)));
}

void nutationSeries(const std::array<AstroTime, 3>& times) {
  constexpr std::size_t kMiddle = 1;
  for (const AstroTime& time : times)
    if (!(std::fabs(time.tt() - times[kMiddle].tt()) <= 1.0))
      throw std::invalid_argument("nutationSeries needs times within a day of the middle one");
  const std::array<Phase, kNutationTerms> middle = nutationPhases(centuries(times[kMiddle]));
  // The arguments' rates, radians per century.
  const std::array<double, kNutationTerms> rates =
      nutationAngles(129596581.0481 * base::kArcsecondsToRadians, 1739527262.8478 * base::kArcsecondsToRadians,
                     1602961601.209 * base::kArcsecondsToRadians, -6962890.5431 * base::kArcsecondsToRadians);
  for (const AstroTime& time : times) {
    if (!std::isnan(time.cachedNutationLongitude())) continue;
    const double change = centuries(time) - centuries(times[kMiddle]);
    std::array<Phase, kNutationTerms> phases{};
    for (std::size_t i = 0; i < kNutationTerms; ++i) phases[i] = advanced(middle[i], rates[i] * change);
    storeNutation(time, phases);
  }
}

double meanObliquity(const AstroTime& time) {
  const double t = centuries(time);
  return (((((-0.0000000434 * t - 0.000000576) * t + 0.0020034) * t - 0.0001831) * t - 46.836769) * t +
          84381.406) /
         3600.0;
}

VivizTilt vivizTilt(const AstroTime& time) {
  nutationSeries(time);
  const double dpsi = time.cachedNutationLongitude();
  const double deps = time.cachedNutationObliquity();
  const double mean = meanObliquity(time);
  return {dpsi, dpsi * base::cosDegrees(mean) / 15.0, mean, mean + deps / 3600.0};
}

double vivizRotationAngle(const AstroTime& time) {
  const double ut = time.ut();
  double theta = std::fmod(0.779057273264 + 0.00273781191135448 * ut + std::fmod(ut, 1.0), 1.0) * 360.0;
  if (theta < 0.0) theta += 360.0;
  return theta;
}

double siderealTime(const AstroTime& time) {
  const double cached = time.cachedSiderealTime();
  if (!std::isnan(cached)) return cached;
  const double t = centuries(time);
  const double e = vivizTilt(time).equationOfEquinoxes;
  const double theta = vivizRotationAngle(time);
  // IERS 2003 polynomial of GMST minus ERA, plus the equation of the equinoxes.
  const double poly =
      15.0 * e + 0.014506 +
      ((((-0.0000000368 * t - 0.000029956) * t - 0.00000044) * t + 1.3915817) * t + 4612.156534) * t;
  double gst = std::fmod(poly / 3600.0 + theta, 360.0) / 15.0;
  if (gst < 0.0) gst += 24.0;
  time.storeSiderealTime(gst);
  return gst;
}

RotationMatrix nutationRotation(const AstroTime& time, PrecessDirection direction) {
  const VivizTilt tilt = vivizTilt(time);
  const double m = tilt.meanObliquity * base::kDegreesToRadians;
  const double e = tilt.trueObliquity * base::kDegreesToRadians;
  const double psi = tilt.nutationLongitude * base::kArcsecondsToRadians;
  const double cm = std::cos(m), sm = std::sin(m);
  const double ce = std::cos(e), se = std::sin(e);
  const double cp = std::cos(psi), sp = std::sin(psi);
  const double xx = cp, yx = -sp * cm, zx = -sp * sm;
  const double xy = sp * ce, yy = cp * cm * ce + sm * se, zy = cp * sm * ce - cm * se;
  const double xz = sp * se, yz = cp * cm * se - sm * ce, zz = cp * sm * se + cm * ce;
  return rowsForDirection(xx, xy, xz, yx, yy, yz, zx, zy, zz, direction);
}

RotationMatrix precessionRotation(const AstroTime& time, PrecessDirection direction) {
  const double t = centuries(time);
  const double eps0 = 84381.406;
  const double psia =
      ((((-0.0000000951 * t + 0.000132851) * t - 0.00114045) * t - 1.0790069) * t + 5038.481507) * t;
  const double omegaa =
      ((((0.0000003337 * t - 0.000000467) * t - 0.00772503) * t + 0.0512623) * t - 0.025754) * t + eps0;
  const double chia =
      ((((-0.000000056 * t + 0.000170663) * t - 0.00121197) * t - 2.3814292) * t + 10.556403) * t;
  const double e0 = eps0 * base::kArcsecondsToRadians;
  const double psi = psia * base::kArcsecondsToRadians;
  const double omega = omegaa * base::kArcsecondsToRadians;
  const double chi = chia * base::kArcsecondsToRadians;
  const double sa = std::sin(e0), ca = std::cos(e0);
  const double sb = std::sin(-psi), cb = std::cos(-psi);
  const double sc = std::sin(-omega), cc = std::cos(-omega);
  const double sd = std::sin(chi), cd = std::cos(chi);
  const double xx = cd * cb - sb * sd * cc;
  const double yx = cd * sb * ca + sd * cc * cb * ca - sa * sd * sc;
  const double zx = cd * sb * sa + sd * cc * cb * sa + ca * sd * sc;
  const double xy = -sd * cb - sb * cd * cc;
  const double yy = -sd * sb * ca + cd * cc * cb * ca - sa * cd * sc;
  const double zy = -sd * sb * sa + cd * cc * cb * sa + ca * cd * sc;
  const double xz = sb * sc;
  const double yz = -sc * cb * ca - sa * cc;
  const double zz = -sc * cb * sa + cc * ca;
  return rowsForDirection(xx, xy, xz, yx, yy, yz, zx, zy, zz, direction);
}

AstroVector nutate(const AstroVector& v, PrecessDirection direction) {
  return rotateVector(nutationRotation(v.t, direction), v);
}

AstroVector precess(const AstroVector& v, PrecessDirection direction) {
  return rotateVector(precessionRotation(v.t, direction), v);
}

AstroVector gyrate(const AstroVector& v, PrecessDirection direction) {
  if (direction == PrecessDirection::Into2000)
    return precess(nutate(v, direction), direction);
  return nutate(precess(v, direction), direction);
}

RotationMatrix rotationJ2000ToOfDate(const AstroTime& time) {
  return combineRotations(precessionRotation(time, PrecessDirection::From2000),
                          nutationRotation(time, PrecessDirection::From2000));
}

RotationMatrix rotationOfDateToJ2000(const AstroTime& time) {
  return combineRotations(nutationRotation(time, PrecessDirection::Into2000),
                          precessionRotation(time, PrecessDirection::Into2000));
}

}  // namespace orvane::astro
