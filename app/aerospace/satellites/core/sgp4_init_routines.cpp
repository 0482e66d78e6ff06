/*
 * Turns an orbit's epoch elements into the derived constants that an SGP4/SDP4 record needs before
 * it can be propagated. The routines are pure: each works from its arguments and returns a number
 * or a struct, so the order of calls is set by data alone. sgp4InitL comes first because it
 * converts the mean motion that the others expect; for deep-space orbits sgp4DeepSpaceCommon then
 * builds the solar and lunar terms, and sgp4DeepSpaceInit combines those with the record's secular
 * rates into deep-space rates and resonance coefficients. Lengths are in Earth radii, angles in
 * radians and times in minutes unless a conversion is written out.
 */
#include "aerospace/satellites/core/sgp4_init_routines.h"

#include <cmath>

#include "base/angle_math.h"

namespace orvane::aerospace {
namespace {

using base::kPi;
using base::kTwoPi;

// Exponent of Kepler's third law solved for the semi-major axis: a = (xke / n)^(2/3), in Earth
// radii for n in radians per minute.
constexpr double kTwoThirds = 2.0 / 3.0;

// The model reduces its angles with the signed remainder (a negative angle
// stays negative); only the sidereal angle is brought into [0, 2 pi).
double mod2pi(double angle) { return std::fmod(angle, kTwoPi); }

}  // namespace

// Evaluates a cubic in Julian centuries from 2451545.0 that gives seconds of time. 86400 seconds
// make 360 degrees, so dividing by 240 gives degrees. At t = 0 the sum is 67310.54841 s, which is
// 280.4606 degrees or about 4.895 rad. Dates before that give a negative remainder, hence the
// added turn.
double greenwichSiderealAngle(double julianDate) {
  const double t = (julianDate - 2451545.0) / 36525.0;
  const double seconds = -6.2e-6 * t * t * t + 0.093104 * t * t + 3164400184.812866 * t + 67310.54841;
  const double angle = mod2pi(seconds * base::kDegreesToRadians / 240.0);
  return angle < 0.0 ? angle + kTwoPi : angle;
}

// Applies the same Kozai correction as sgp4InitL, with the polynomial multiplied out and the
// WGS-72 constants fixed. For 15 revolutions per day the uncorrected period is 96 minutes; the
// result is that times (1 + del), so it is longer where 3 cos² i exceeds 1 and shorter where it is
// less. Zero is turned away first because the mean motion is a divisor.
std::optional<double> orbitalPeriodMinutes(double meanMotion, double eccentricity, double inclinationDeg) {
  if (meanMotion == 0) return std::nullopt;
  const double no = meanMotion / kMinutesPerDayOverTwoPi;
  const double ak = std::pow(kWgs72.xke / no, kTwoThirds);
  const double cosi = std::cos(base::toRadians(inclinationDeg));
  const double d1 = kWgs72.threeQuartersJ2 * (3 * cosi * cosi - 1) / std::pow(1 - eccentricity * eccentricity, 1.5);
  double del = d1 / (ak * ak);
  const double adel = ak * (1 - del / 3 - del * del - 134.0 / 81.0 * del * del * del);
  del = d1 / (adel * adel);
  return kTwoPi / (no / (1 + del));
}

Sgp4InitValues sgp4InitL(double ecco, double epoch, double inclo, double noKozai,
                         const Sgp4GravityConstants& gravity) {
  Sgp4InitValues v;
  v.eccsq = ecco * ecco;
  v.omeosq = 1 - v.eccsq;
  v.rteosq = std::sqrt(v.omeosq);
  v.cosio = std::cos(inclo);
  v.cosio2 = v.cosio * v.cosio;

  // Un-Kozai the mean motion (Brouwer's from Kozai's).
  const double ak = std::pow(gravity.xke / noKozai, kTwoThirds);
  // The correction is found in two rounds: del from the uncorrected axis ak gives a better axis
  // adel, and del from adel gives the final mean motion. Both rounds share d1, which depends on
  // eccentricity and inclination but not on the axis.
  const double d1 = gravity.threeQuartersJ2 * (3 * v.cosio2 - 1) / (v.rteosq * v.omeosq);
  double del = d1 / (ak * ak);
  const double adel = ak * (1 - del * del - del * (1.0 / 3.0 + 134 * del * del / 81));
  del = d1 / (adel * adel);
  v.no_unkozai = noKozai / (1 + del);

  // The axis is computed again from the corrected mean motion, so ao and no_unkozai belong
  // together; ak and adel are intermediate values and must not be used in its place.
  v.ao = std::pow(gravity.xke / v.no_unkozai, kTwoThirds);
  v.sinio = std::sin(inclo);
  const double po = v.ao * v.omeosq;
  v.con42 = 1 - 5 * v.cosio2;
  // Works out to 3 cos² i - 1: for a polar orbit con42 is 1 and con41 is -1.
  v.con41 = -v.con42 - v.cosio2 - v.cosio2;
  v.posq = po * po;
  v.rp = v.ao * (1 - ecco);
  // Adding 2433281.5 turns days since 1950 into the Julian date that the sidereal angle takes.
  v.gsto = greenwichSiderealAngle(epoch + 2433281.5);
  return v;
}

// Runs one block of geometry twice, first with the Sun's orientation and then with the Moon's, and
// turns each result into the coefficients of the periodic terms. np is a divisor and must not be
// zero; ep must be below 1 because its root term is a divisor too.
DeepSpaceCommonTerms sgp4DeepSpaceCommon(double epoch, double ep, double argpp, double tc, double inclp,
                                          double nodep, double np) {
  constexpr double zes = 0.01675, zel = 0.05490, c1ss = 2.9864797e-6, c1l = 4.7968065e-7, zsinis = 0.39785416,
                   zcosis = 0.91744867, zcosgs = 0.1945905, zsings = -0.98088458;
  DeepSpaceCommonTerms c;
  c.nm = np;
  c.em = ep;
  c.snodm = std::sin(nodep);
  c.cnodm = std::cos(nodep);
  c.sinomm = std::sin(argpp);
  c.cosomm = std::cos(argpp);
  c.sinim = std::sin(inclp);
  c.cosim = std::cos(inclp);
  c.emsq = c.em * c.em;
  const double betasq = 1 - c.emsq;
  c.rtemsq = std::sqrt(betasq);

  // Lunar node, inclination and perigee of the day.
  c.day = epoch + 18261.5 + tc / 1440.0;
  // The day count starts at Julian date 2415020.0: epoch + 2433281.5 is a Julian date, and
  // 2433281.5 - 18261.5 = 2415020.0. The linear formulas here and for zmol and zmos depend on that
  // origin.
  const double xnodce = mod2pi(4.5236020 - 9.2422029e-4 * c.day);
  const double stem = std::sin(xnodce);
  const double ctem = std::cos(xnodce);
  const double zcosil = 0.91375164 - 0.03568096 * ctem;
  // zcosil stays between about 0.878 and 0.949, so zsinil stays between about 0.31 and 0.48. The
  // divisions by it below therefore cannot meet zero, and zsinhl stays small enough for a real
  // square root.
  const double zsinil = std::sqrt(1 - zcosil * zcosil);
  const double zsinhl = 0.089683511 * stem / zsinil;
  const double zcoshl = std::sqrt(1 - zsinhl * zsinhl);
  c.gam = 5.8351514 + 0.0019443680 * c.day;
  double zx = 0.39785416 * stem / zsinil;
  const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
  zx = std::atan2(zx, zy);
  zx = c.gam + zx - xnodce;
  const double zcosgl = std::cos(zx);
  const double zsingl = std::sin(zx);

  // The solar pass, then the lunar pass.
  double zcosg = zcosgs, zsing = zsings, zcosi = zcosis, zsini = zsinis, zcosh = c.cnodm, zsinh = c.snodm;
  double cc = c1ss;
  const double xnoi = 1 / c.nm;
  // Both passes write the same s and z fields. The solar values must be copied to the ss and sz
  // fields at the end of pass 1 or pass 2 overwrites them; after the loop the plain s and z fields
  // hold the lunar values.
  for (int pass = 1; pass <= 2; ++pass) {
    const double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
    const double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
    const double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
    const double a8 = zsing * zsini;
    const double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
    const double a10 = zcosg * zsini;
    const double a2 = c.cosim * a7 + c.sinim * a8;
    const double a4 = c.cosim * a9 + c.sinim * a10;
    const double a5 = -c.sinim * a7 + c.cosim * a8;
    const double a6 = -c.sinim * a9 + c.cosim * a10;

    const double x1 = a1 * c.cosomm + a2 * c.sinomm;
    const double x2 = a3 * c.cosomm + a4 * c.sinomm;
    const double x3 = -a1 * c.sinomm + a2 * c.cosomm;
    const double x4 = -a3 * c.sinomm + a4 * c.cosomm;
    const double x5 = a5 * c.sinomm;
    const double x6 = a6 * c.sinomm;
    const double x7 = a5 * c.cosomm;
    const double x8 = a6 * c.cosomm;

    c.z31 = 12 * x1 * x1 - 3 * x3 * x3;
    c.z32 = 24 * x1 * x2 - 6 * x3 * x4;
    c.z33 = 12 * x2 * x2 - 3 * x4 * x4;
    // Needs z31 to z33 from the lines above. The second assignment of z1 to z3 below doubles these
    // sums and adds the betasq part, so the two steps cannot be swapped.
    c.z1 = 3 * (a1 * a1 + a2 * a2) + c.z31 * c.emsq;
    c.z2 = 6 * (a1 * a3 + a2 * a4) + c.z32 * c.emsq;
    c.z3 = 3 * (a3 * a3 + a4 * a4) + c.z33 * c.emsq;
    c.z11 = -6 * a1 * a5 + c.emsq * (-24 * x1 * x7 - 6 * x3 * x5);
    c.z12 = -6 * (a1 * a6 + a3 * a5) + c.emsq * (-24 * (x2 * x7 + x1 * x8) - 6 * (x3 * x6 + x4 * x5));
    c.z13 = -6 * a3 * a6 + c.emsq * (-24 * x2 * x8 - 6 * x4 * x6);
    c.z21 = 6 * a2 * a5 + c.emsq * (24 * x1 * x5 - 6 * x3 * x7);
    c.z22 = 6 * (a4 * a5 + a2 * a6) + c.emsq * (24 * (x2 * x5 + x1 * x6) - 6 * (x4 * x7 + x3 * x8));
    c.z23 = 6 * a4 * a6 + c.emsq * (24 * x2 * x6 - 6 * x4 * x8);
    c.z1 = c.z1 + c.z1 + betasq * c.z31;
    c.z2 = c.z2 + c.z2 + betasq * c.z32;
    c.z3 = c.z3 + c.z3 + betasq * c.z33;
    c.s3 = cc * xnoi;
    c.s2 = -0.5 * c.s3 / c.rtemsq;
    c.s4 = c.s3 * c.rtemsq;
    c.s1 = -15 * c.em * c.s4;
    c.s5 = x1 * x3 + x2 * x4;
    c.s6 = x2 * x3 + x1 * x4;
    c.s7 = x2 * x4 - x1 * x3;

    if (pass == 1) {
      c.ss1 = c.s1, c.ss2 = c.s2, c.ss3 = c.s3, c.ss4 = c.s4, c.ss5 = c.s5, c.ss6 = c.s6, c.ss7 = c.s7;
      c.sz1 = c.z1, c.sz2 = c.z2, c.sz3 = c.z3;
      c.sz11 = c.z11, c.sz12 = c.z12, c.sz13 = c.z13;
      c.sz21 = c.z21, c.sz22 = c.z22, c.sz23 = c.z23;
      c.sz31 = c.z31, c.sz32 = c.z32, c.sz33 = c.z33;
      zcosg = zcosgl;
      zsing = zsingl;
      zcosi = zcosil;
      zsini = zsinil;
      // The cosine and sine of the satellite's node minus the lunar node angle, by the subtraction
      // formulas. The solar pass used the satellite's node itself.
      zcosh = zcoshl * c.cnodm + zsinhl * c.snodm;
      zsinh = c.snodm * zcoshl - c.cnodm * zsinhl;
      cc = c1l;
    }
  }

  // Reduced with the sign kept, so either angle may be negative. applyDeepSpacePeriodics starts
  // from them and adds a constant rate times the minutes since epoch.
  c.zmol = mod2pi(4.7199672 + 0.22997150 * c.day - c.gam);
  c.zmos = mod2pi(6.2565837 + 0.017201977 * c.day);

  // Solar terms.
  c.se2 = 2 * c.ss1 * c.ss6;
  // The final digit tells which factor the coefficient meets in applyDeepSpacePeriodics: 2 goes
  // with f2, 3 with f3 and 4 with sinzf. The lunar block repeats these formulas with the plain s
  // and z fields and with zel in place of zes.
  c.se3 = 2 * c.ss1 * c.ss7;
  c.si2 = 2 * c.ss2 * c.sz12;
  c.si3 = 2 * c.ss2 * (c.sz13 - c.sz11);
  c.sl2 = -2 * c.ss3 * c.sz2;
  c.sl3 = -2 * c.ss3 * (c.sz3 - c.sz1);
  c.sl4 = -2 * c.ss3 * (-21 - 9 * c.emsq) * zes;
  c.sgh2 = 2 * c.ss4 * c.sz32;
  c.sgh3 = 2 * c.ss4 * (c.sz33 - c.sz31);
  c.sgh4 = -18 * c.ss4 * zes;
  c.sh2 = -2 * c.ss2 * c.sz22;
  c.sh3 = -2 * c.ss2 * (c.sz23 - c.sz21);

  // Lunar terms.
  c.ee2 = 2 * c.s1 * c.s6;
  c.e3 = 2 * c.s1 * c.s7;
  c.xi2 = 2 * c.s2 * c.z12;
  c.xi3 = 2 * c.s2 * (c.z13 - c.z11);
  c.xl2 = -2 * c.s3 * c.z2;
  c.xl3 = -2 * c.s3 * (c.z3 - c.z1);
  c.xl4 = -2 * c.s3 * (-21 - 9 * c.emsq) * zel;
  c.xgh2 = 2 * c.s4 * c.z32;
  c.xgh3 = 2 * c.s4 * (c.z33 - c.z31);
  c.xgh4 = -18 * c.s4 * zel;
  c.xh2 = -2 * c.s2 * c.z22;
  c.xh3 = -2 * c.s2 * (c.z23 - c.z21);
  return c;
}

DeepSpaceInitTerms sgp4DeepSpaceInit(const Sgp4Record& r, const DeepSpaceCommonTerms& c, double eccsq) {
  constexpr double q22 = 1.7891679e-6, q31 = 2.1460748e-6, q33 = 2.2123015e-7, root22 = 1.7891679e-6,
                   root44 = 7.3636953e-9, root54 = 2.1765803e-9, rptim = 4.37526908801129966e-3,
                   root32 = 3.7393792e-7, root52 = 1.1428639e-7, znl = 1.5835218e-4, zns = 1.19459e-5;
  // Inclinations this close to 0 or 180 degrees drop the node terms.
  constexpr double kNearEquatorial = 5.2359877e-2;

  DeepSpaceInitTerms d;
  double em = c.em;
  double emsq = c.emsq;
  const double nm = c.nm;
  const double sinim = c.sinim;
  const double cosim = c.cosim;
  const double inclm = r.inclo;

  // The limits on nm are periods of 1200 to 1800 minutes for the synchronous case and about 680 to
  // 761 minutes for the half-day case. The latter also needs an eccentricity of at least 0.5: a
  // 718-minute orbit gives 2 at eccentricity 0.7, but stays 0 at 0.01.
  if (nm < 0.0052359877 && nm > 0.0034906585) d.irez = 1;
  if (nm >= 8.26e-3 && nm <= 9.24e-3 && em >= 0.5) d.irez = 2;

  // Solar secular terms.
  const double ses = c.ss1 * zns * c.ss5;
  const double sis = c.ss2 * zns * (c.sz11 + c.sz13);
  const double sls = -zns * c.ss3 * (c.sz1 + c.sz3 - 14 - 6 * emsq);
  const double sghs = c.ss4 * zns * (c.sz31 + c.sz33 - 6);
  double shs = -zns * c.ss2 * (c.sz21 + c.sz23);
  // The limit is 3 degrees. The node rate is divided by sin i next, which would blow up near 0 or
  // 180 degrees; the separate test for zero covers an inclination whose sine is exactly 0.
  if (inclm < kNearEquatorial || inclm > kPi - kNearEquatorial) shs = 0;
  if (sinim != 0) shs = shs / sinim;
  const double sgs = sghs - cosim * shs;

  // Lunar secular terms.
  d.dedt = ses + c.s1 * znl * c.s5;
  d.didt = sis + c.s2 * znl * (c.z11 + c.z13);
  d.dmdt = sls - znl * c.s3 * (c.z1 + c.z3 - 14 - 6 * emsq);
  const double sghl = c.s4 * znl * (c.z31 + c.z33 - 6);
  double shll = -znl * c.s2 * (c.z21 + c.z23);
  if (inclm < kNearEquatorial || inclm > kPi - kNearEquatorial) shll = 0;
  d.domdt = sgs + sghl;
  d.dnodt = shs;
  if (sinim != 0) {
    // shs was divided by sinim earlier, but shll was not, so the lunar part is divided here.
    // Dividing it earlier as well would count the factor twice.
    d.domdt = d.domdt - cosim / sinim * shll;
    d.dnodt = d.dnodt + shll / sinim;
  }

  // The elements at time 0 (the rates times zero leave them as they are).
  const double theta = mod2pi(r.gsto);
  d.em = em;
  d.inclm = inclm;
  d.argpm = 0;
  d.nodem = 0;
  d.mm = 0;
  d.nm = nm;

  if (d.irez != 0) {
    // The inverse of the semi-major axis, in inverse Earth radii; the resonance coefficients below
    // take rising powers of it.
    const double aonv = std::pow(nm / r.gravity.xke, kTwoThirds);
    if (d.irez == 2) {
      // Half-day resonance: the eccentricity polynomials use the epoch eccentricity.
      const double cosisq = cosim * cosim;
      const double emo = em;
      em = r.ecco;
      const double emsqo = emsq;
      emsq = eccsq;
      const double eoc = em * emsq;
      const double g201 = -0.306 - (em - 0.64) * 0.440;
      double g211, g310, g322, g410, g422, g520, g533, g521, g532;
      // The fits change at different eccentricities: 0.65 for this group, 0.715 for g520 alone and
      // 0.7 for the next group. At 0.68, for example, this group takes its upper fit, g520 the
      // quadratic, and g533, g521 and g532 their lower fit.
      if (em <= 0.65) {
        g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
        g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
        g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
        g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
        g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
        g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
      } else {
        g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
        g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
        g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
        g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
        g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
        if (em > 0.715) {
          g520 = -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc;
        } else {
          g520 = 1464.74 - 4664.75 * em + 3763.64 * emsq;
        }
      }
      if (em < 0.7) {
        g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
        g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
        g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
      } else {
        g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
        g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
        g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
      }
      const double sini2 = sinim * sinim;
      const double f220 = 0.75 * (1 + 2 * cosim + cosisq);
      const double f221 = 1.5 * sini2;
      const double f321 = 1.875 * sinim * (1 - 2 * cosim - 3 * cosisq);
      const double f322 = -1.875 * sinim * (1 + 2 * cosim - 3 * cosisq);
      const double f441 = 35 * sini2 * f220;
      const double f442 = 39.3750 * sini2 * sini2;
      const double f522 =
          9.84375 * sinim * (sini2 * (1 - 2 * cosim - 5 * cosisq) + 0.33333333 * (-2 + 4 * cosim + 6 * cosisq));
      const double f523 =
          sinim * (4.92187512 * sini2 * (-2 - 4 * cosim + 10 * cosisq) + 6.56250012 * (1 + 2 * cosim - 3 * cosisq));
      const double f542 = 29.53125 * sinim * (2 - 8 * cosim + cosisq * (-12 + 8 * cosim + 10 * cosisq));
      const double f543 = 29.53125 * sinim * (-2 - 8 * cosim + cosisq * (12 + 8 * cosim - 10 * cosisq));
      const double xno2 = nm * nm;
      const double ainv2 = aonv * aonv;
      // temp1 carries 3 n² / a² and gains one more factor of 1 / a before the d32, d44 and d52
      // terms, so the coefficients must be computed in this order. The d54 pair shares the power
      // of the d52 pair.
      double temp1 = 3 * xno2 * ainv2;
      double temp = temp1 * root22;
      d.d2201 = temp * f220 * g201;
      d.d2211 = temp * f221 * g211;
      temp1 = temp1 * aonv;
      temp = temp1 * root32;
      d.d3210 = temp * f321 * g310;
      d.d3222 = temp * f322 * g322;
      temp1 = temp1 * aonv;
      temp = 2 * temp1 * root44;
      d.d4410 = temp * f441 * g410;
      d.d4422 = temp * f442 * g422;
      temp1 = temp1 * aonv;
      temp = temp1 * root52;
      d.d5220 = temp * f522 * g520;
      d.d5232 = temp * f523 * g532;
      temp = 2 * temp1 * root54;
      d.d5421 = temp * f542 * g521;
      d.d5433 = temp * f543 * g533;
      d.xlamo = mod2pi(r.mo + r.nodeo + r.nodeo - theta - theta);
      // The rate of the resonance angle M + 2 node - 2 theta, less the mean motion. The integrator
      // adds its own current mean motion back, which is why no_unkozai is taken off here.
      d.xfact = r.mdot + d.dmdt + 2 * (r.nodedot + d.dnodt - rptim) - r.no_unkozai;
      em = emo;
      emsq = emsqo;
    } else {
      // Synchronous resonance.
      const double g200 = 1 + emsq * (-2.5 + 0.8125 * emsq);
      const double g310 = 1 + 2 * emsq;
      const double g300 = 1 + emsq * (-6 + 6.60937 * emsq);
      const double f220 = 0.75 * (1 + cosim) * (1 + cosim);
      const double f311 = 0.9375 * sinim * sinim * (1 + 3 * cosim) - 0.75 * (1 + cosim);
      double f330 = 1 + cosim;
      f330 = 1.875 * f330 * f330 * f330;
      // del1 first holds a common factor that del2 and del3 read, and gets its own value last.
      // Moving that last assignment up would corrupt the other two.
      d.del1 = 3 * nm * nm * aonv * aonv;
      d.del2 = 2 * d.del1 * f220 * g200 * q22;
      d.del3 = 3 * d.del1 * f330 * g300 * q33 * aonv;
      d.del1 = d.del1 * f311 * g310 * q31 * aonv;
      d.xlamo = mod2pi(r.mo + r.nodeo + r.argpo - theta);
      const double xpidot = r.argpdot + r.nodedot;
      d.xfact = r.mdot + xpidot - rptim + d.dmdt + d.domdt + d.dnodt - r.no_unkozai;
    }
    // The integration starts at the epoch with the resonance angle and the un-Kozai mean motion.
    // Orbits without resonance keep the zero defaults in these fields.
    d.xli = d.xlamo;
    d.xni = r.no_unkozai;
    d.atime = 0;
    d.nm = r.no_unkozai;
  }
  return d;
}

}  // namespace orvane::aerospace
