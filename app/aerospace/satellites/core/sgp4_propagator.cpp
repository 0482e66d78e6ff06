/*
 * Prepares a satellite record from its orbital elements and computes position and velocity at a
 * number of minutes from the epoch. initSgp4State must run first; propagation then reads the
 * record without changing it. Each propagation applies secular gravity and drag, then for
 * deep-space orbits the resonance integration and the lunar-solar periodics, then solves Kepler's
 * equation and adds the short-period terms. A failed check ends the calculation with a kind and
 * the offending value, which the try functions return and propagateSgp4 throws. Optional
 * checkpoints let a resonance integration resume partway instead of starting at the epoch.
 */
#include "aerospace/satellites/core/sgp4_propagator.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "aerospace/satellites/core/sgp4_init_routines.h"
#include "aerospace/satellites/core/sgp4_resonance_checkpoints.h"
#include "aerospace/satellites/core/sgp4_time.h"
#include "base/angle_math.h"
#include "base/number_text.h"

namespace orvane::aerospace {
namespace {

using base::kPi;
using base::kTwoPi;

constexpr double kTwoThirds = 2.0 / 3.0;
// Guards the divisions by 1 + cos i of retrograde equatorial orbits.
constexpr double kTemp4 = 1.5e-12;

// The model reduces its angles with the signed remainder of std::fmod: a
// negative angle stays negative, which matters where an angle is used as a
// number (the node in Lyddane's branch multiplies the inclination change).
// That remainder is exact, and is found here without fmod's general loop: the
// rounded quotient is the whole number of turns, or one more for an angle just
// short of a whole turn; the angle less that many turns is exact in one fused
// multiply-add, and the turn added back in the second case is exact too.
double mod2pi(double angle) {
  const double magnitude = std::fabs(angle);
  // Angles already within one turn come back unchanged, including their sign.
  if (magnitude < kTwoPi) return angle;
  // The negated test also sends NaN to fmod. Below this limit the number of turns fits a 64-bit
  // integer and is exact as a double.
  if (!(magnitude < 0x1p40)) return std::fmod(angle, kTwoPi);  // huge, infinite or NaN
  // The cast cuts towards zero, so the turns take the sign of the angle: -7 gives -1 turn and a
  // rest of about -0.717, not 5.566.
  const double turns = static_cast<double>(static_cast<std::int64_t>(angle / kTwoPi));
  double rest = std::fma(-turns, kTwoPi, angle);
  if (rest == 0) return std::copysign(0.0, angle);
  // A rest whose sign differs from the angle's means the quotient was rounded up to the next whole
  // turn. For an angle just under 4 pi it becomes 2, the rest is slightly negative, and adding a
  // turn gives a value just under 2 pi.
  if ((rest < 0) != (angle < 0)) rest += angle < 0 ? -kTwoPi : kTwoPi;
  return rest;
}

// The state is left at its defaults, so callers must look at the failure before they read a
// position.
Sgp4Outcome failure(Sgp4ErrorKind kind, double value) { return {{}, kind, value}; }

// Each text ends in a space because the Sgp4Error constructor appends the number directly. The
// last return covers a value outside the enumerators.
const char* messageStart(Sgp4ErrorKind kind) {
  switch (kind) {
    case Sgp4ErrorKind::meanMotion: return "Error nm ";
    case Sgp4ErrorKind::eccentricity: return "Error em ";
    case Sgp4ErrorKind::perturbedEccentricity: return "Error ep ";
    case Sgp4ErrorKind::semiLatusRectum: return "Error pl ";
    case Sgp4ErrorKind::decay: return "decay condition ";
  }
  return "Error ";
}

// The five elements that the lunar-solar periodics perturb, and the sine and
// cosine of the perturbed inclination.
struct PerturbedElements {
  // Filled by position in propagate, and all five are doubles, so a change of order here would
  // compile and mix up the angles.
  double ep, inclp, nodep, argpp, mp;
  double sinip = 0, cosip = 0;
};

// dpper after initialisation: the lunar-solar periodics at time t (minutes),
// with Lyddane's modification below 0.2 rad of inclination.
void applyDeepSpacePeriodics(const Sgp4Record& r, double t, PerturbedElements& e) {
  constexpr double zns = 1.19459e-5, zes = 0.01675, znl = 1.5835218e-4, zel = 0.05490;
  // The Sun's mean anomaly grows by zns radians per minute, one turn in about 365.26 days; znl
  // below gives the Moon one turn in about 27.55 days. Adding 2 e sin(zm) is the first-order step
  // from mean to true anomaly.
  double zm = r.zmos + zns * t;
  double zf = zm + 2 * zes * std::sin(zm);
  double sinzf = std::sin(zf);
  // Equal to -0.25 cos(2 zf), and f3 to -0.25 sin(2 zf), so these terms go through two cycles per
  // orbit of the Sun or Moon.
  double f2 = 0.5 * sinzf * sinzf - 0.25;
  double f3 = -0.5 * sinzf * std::cos(zf);
  const double ses = r.se2 * f2 + r.se3 * f3;
  const double sis = r.si2 * f2 + r.si3 * f3;
  const double sls = r.sl2 * f2 + r.sl3 * f3 + r.sl4 * sinzf;
  const double sghs = r.sgh2 * f2 + r.sgh3 * f3 + r.sgh4 * sinzf;
  const double shs = r.sh2 * f2 + r.sh3 * f3;

  // The working variables are reused for the Moon, so the solar sums above must be complete before
  // this point.
  zm = r.zmol + znl * t;
  zf = zm + 2 * zel * std::sin(zm);
  sinzf = std::sin(zf);
  f2 = 0.5 * sinzf * sinzf - 0.25;
  f3 = -0.5 * sinzf * std::cos(zf);
  const double sel = r.ee2 * f2 + r.e3 * f3;
  const double sil = r.xi2 * f2 + r.xi3 * f3;
  const double sll = r.xl2 * f2 + r.xl3 * f3 + r.xl4 * sinzf;
  const double sghl = r.xgh2 * f2 + r.xgh3 * f3 + r.xgh4 * sinzf;
  const double shll = r.xh2 * f2 + r.xh3 * f3;

  const double pe = ses + sel - r.peo;
  const double pinc = sis + sil - r.pinco;
  const double pl = sls + sll - r.plo;
  double pgh = sghs + sghl - r.pgho;
  double ph = shs + shll - r.pho;

  // The inclination changes first because everything below uses the sine and cosine of the
  // perturbed value, including the choice of branch. That value may be negative here; propagate
  // turns it positive afterwards.
  e.inclp += pinc;
  e.ep += pe;
  const double sinip = std::sin(e.inclp);
  const double cosip = std::cos(e.inclp);
  e.sinip = sinip;
  e.cosip = cosip;
  // 0.2 rad is about 11.5 degrees. The direct form divides by sin i, which goes to zero with the
  // inclination, so smaller values take the other branch. ph must be divided before pgh uses it.
  if (e.inclp >= 0.2) {
    ph = ph / sinip;
    pgh = pgh - cosip * ph;
    e.argpp += pgh;
    e.nodep += ph;
    e.mp += pl;
  } else {
    // Lyddane: perturb the node through its sine and cosine components.
    const double sinop = std::sin(e.nodep);
    const double cosop = std::cos(e.nodep);
    double alfdp = sinip * sinop;
    double betdp = sinip * cosop;
    const double dalf = ph * cosop + pinc * cosip * sinop;
    const double dbet = -ph * sinop + pinc * cosip * cosop;
    alfdp += dalf;
    betdp += dbet;
    // The node is used as a plain number in xls and dls, so it has to be reduced before them; a
    // whole extra turn would change both.
    e.nodep = mod2pi(e.nodep);
    double xls = e.mp + e.argpp + cosip * e.nodep;
    const double dls = pl + pgh - pinc * e.nodep * sinip;
    xls += dls;
    const double xnoh = e.nodep;
    e.nodep = std::atan2(alfdp, betdp);
    // atan2 gives a node between -pi and pi, which can be a turn away from the old one. With an
    // old node of 6.2 and a result of -0.08, the turn added gives about 6.20, and the sum below
    // stays continuous.
    if (std::fabs(xnoh - e.nodep) > kPi) e.nodep += e.nodep < xnoh ? kTwoPi : -kTwoPi;
    e.mp += pl;
    // The perigee argument takes what is left of xls once the new anomaly and node are removed, so
    // mp and nodep must have their final values first.
    e.argpp = xls - e.mp - cosip * e.nodep;
  }
}

// The elements that the secular and resonance terms advance.
struct MeanElements {
  // Filled by position in propagate, as PerturbedElements is, with the argument of perigee ahead
  // of the inclination.
  double em, argpm, inclm, mm, nodem, nm;
};

// dspace: deep-space secular rates and, for resonant orbits, the numerical
// integration of the resonance terms. The integration starts again at the
// epoch, or at the last kept step before t, so the record stays untouched; the
// steps are those the published integrator takes, so results are the same.
void integrateDeepSpaceResonance(const Sgp4Record& r, double t, MeanElements& m,
                                 Sgp4ResonanceCheckpoints* checkpoints) {
  constexpr double fasx2 = 0.13130908, fasx4 = 2.8843198, fasx6 = 0.37448087, g22 = 5.7686396, g32 = 0.95240898,
                   g44 = 1.8014998, g52 = 1.0508330, g54 = 4.4108898, rptim = 4.37526908801129966e-3,
                   stepp = 720.0, stepn = -720.0, step2 = 259200.0;
  // These linear rates apply to every deep-space orbit. Without resonance the work ends after them
  // and nm is untouched, which lets propagate reuse the record's stored axis.
  m.em += r.dedt * t;
  m.inclm += r.didt * t;
  m.argpm += r.domdt * t;
  m.nodem += r.dnodt * t;
  m.mm += r.dmdt * t;
  if (r.irez == 0) return;
  const double theta = mod2pi(r.gsto + t * rptim);

  // A kept step comes with its rates, so resuming there costs no evaluation.
  const Sgp4ResonanceStep* kept = checkpoints != nullptr ? checkpoints->resumeFrom(t) : nullptr;
  // Works on a copy, so advancing the step does not alter the kept one. A fresh start has zero
  // rates, which the first turn of the loop fills because ratesKnown is false.
  Sgp4ResonanceStep step = kept != nullptr ? *kept : Sgp4ResonanceStep{0.0, r.xlamo, r.no_unkozai, 0, 0, 0};
  bool ratesKnown = kept != nullptr;
  double& atime = step.atime;
  double& xli = step.xli;
  double& xni = step.xni;
  double& xndt = step.xndt;
  double& xldot = step.xldot;
  double& xnddt = step.xnddt;
  const double delt = t > 0 ? stepp : stepn;
  double ft = 0;
  while (true) {
    // A resumed step comes with its rates and is kept already.
    if (!ratesKnown) {
      // irez is 1 or 2 here, since 0 has returned. xndt is the rate of the mean motion, xldot that
      // of the resonance angle, and xnddt the derivative of xndt, which is why its terms carry the
      // factors 2 and 3 and the whole is multiplied by xldot.
      if (r.irez != 2) {
        xndt = r.del1 * std::sin(xli - fasx2) + r.del2 * std::sin(2 * (xli - fasx4)) +
               r.del3 * std::sin(3 * (xli - fasx6));
        xldot = xni + r.xfact;
        xnddt = r.del1 * std::cos(xli - fasx2) + 2 * r.del2 * std::cos(2 * (xli - fasx4)) +
                3 * r.del3 * std::cos(3 * (xli - fasx6));
        xnddt *= xldot;
      } else {
        // Perigee is taken at the step's own time, not at t. The rates therefore depend on the
        // record and the step alone, and a kept step serves any later request that resumes from
        // it.
        const double xomi = r.argpo + r.argpdot * atime;
        const double x2omi = xomi + xomi;
        const double x2li = xli + xli;
        xndt = r.d2201 * std::sin(x2omi + xli - g22) + r.d2211 * std::sin(xli - g22) +
               r.d3210 * std::sin(xomi + xli - g32) + r.d3222 * std::sin(-xomi + xli - g32) +
               r.d4410 * std::sin(x2omi + x2li - g44) + r.d4422 * std::sin(x2li - g44) +
               r.d5220 * std::sin(xomi + xli - g52) + r.d5232 * std::sin(-xomi + xli - g52) +
               r.d5421 * std::sin(xomi + x2li - g54) + r.d5433 * std::sin(-xomi + x2li - g54);
        xldot = xni + r.xfact;
        xnddt = r.d2201 * std::cos(x2omi + xli - g22) + r.d2211 * std::cos(xli - g22) +
                r.d3210 * std::cos(xomi + xli - g32) + r.d3222 * std::cos(-xomi + xli - g32) +
                r.d5220 * std::cos(xomi + xli - g52) + r.d5232 * std::cos(-xomi + xli - g52) +
                2 * (r.d4410 * std::cos(x2omi + x2li - g44) + r.d4422 * std::cos(x2li - g44) +
                     r.d5421 * std::cos(xomi + x2li - g54) + r.d5433 * std::cos(-xomi + x2li - g54));
        xnddt *= xldot;
      }
      if (checkpoints != nullptr) checkpoints->keep(step, delt > 0);
    }
    ratesKnown = false;
    // Whole steps of 720 minutes run until less than one remains. For t = 2000 the steps stand at
    // 0, 720 and 1440 and ft is 560; for t = -1000 they stand at 0 and -720 and ft is -280. At
    // exactly 720 one step is taken and ft is 0.
    if (std::fabs(t - atime) < stepp) {
      ft = t - atime;
      break;
    }
    // A second-order Taylor step: step2 is 720² / 2 = 259200 and has the same sign in both
    // directions. The rates are those at the start of the step, and the next turn evaluates new
    // ones.
    xli = xli + xldot * delt + xndt * step2;
    xni = xni + xndt * delt + xnddt * step2;
    atime += delt;
  }
  const double nm = xni + xndt * ft + xnddt * ft * ft * 0.5;
  const double xl = xli + xldot * ft + xndt * ft * ft * 0.5;
  if (r.irez != 1) {
    // Solves the definition of xlamo for the mean anomaly, with the node, perigee and theta all
    // taken at time t. This replaces the mm advanced at the top, so the node and perigee must have
    // had their secular rates added already.
    m.mm = xl - 2 * m.nodem + 2 * theta;
  } else {
    m.mm = xl - m.nodem - m.argpm + theta;
  }
  m.nm = nm;
}

// Days since 1950 January 0.0 of an epoch field.
double epochDaysSince1950(double epoch) {
  return tleEpochToJulianDate(epoch).days - 2433281.5;
}

}  // namespace

// The message joins the kind's text and the value; both are also kept as fields, so a handler need
// not parse the text.
Sgp4Error::Sgp4Error(Sgp4ErrorKind kind, double value)
    : std::runtime_error(messageStart(kind) + base::shortestDoubleText(value)), kind_(kind), value_(value) {}

// The record's gravity constants must be set beforehand, as they are read here and not assigned.
// Fields of a branch that is not taken keep their earlier contents; propagate reads the deep-space
// fields under method d and the higher drag terms when isimp is not 1, the same conditions that
// fill them.
void initSgp4State(Sgp4Record& r, const TleElements& elements) {
  const Sgp4GravityConstants& g = r.gravity;
  r.elements = elements;
  r.method = Sgp4Method::n;
  r.operationMode = 'i';
  r.periodMinutes =
      orbitalPeriodMinutes(elements.meanMotion, elements.eccentricity, elements.inclination);

  r.no_unkozai = elements.meanMotion / kMinutesPerDayOverTwoPi;  // Kozai's until un-Kozaied below
  r.bstar = elements.bstar;
  r.ecco = elements.eccentricity;
  r.inclo = base::toRadians(elements.inclination);
  r.nodeo = base::toRadians(elements.rightAscensionOfAscendingNode);
  r.argpo = base::toRadians(elements.argumentOfPerigee);
  r.mo = base::toRadians(elements.meanAnomaly);
  const double epoch = epochDaysSince1950(elements.epoch);

  const double ss = 78.0 / g.radiusKm + 1.0;
  const double qzms2t = std::pow((120.0 - 78.0) / g.radiusKm, 4);

  // Takes the Kozai mean motion still held in the record; the next line replaces it. Each use of
  // no_unkozai below means the corrected value.
  const Sgp4InitValues v = sgp4InitL(r.ecco, epoch, r.inclo, r.no_unkozai, g);
  r.no_unkozai = v.no_unkozai;
  r.con41 = v.con41;
  r.gsto = v.gsto;
  r.ao = v.ao;
  // propagate uses this in place of xke / am^1.5 when am equals ao, so the two expressions must
  // stay the same.
  r.aoMeanMotion = g.xke / std::pow(v.ao, 1.5);
  r.sinio = v.sinio;
  r.cosio = v.cosio;
  const double ao = v.ao, cosio = v.cosio, cosio2 = v.cosio2, omeosq = v.omeosq, posq = v.posq, rp = v.rp,
               rteosq = v.rteosq, sinio = v.sinio, con42 = v.con42;

  // An eccentricity above 1 makes omeosq negative and its square root NaN, which spreads to the
  // mean motion; both tests then fail and the block is skipped. propagate later reports that NaN
  // as a mean motion failure.
  if (omeosq >= 0.0 || r.no_unkozai >= 0.0) {
    // A perigee below 220 km altitude selects the simplified drag model, which leaves out the
    // higher powers of time.
    r.isimp = rp < 220.0 / g.radiusKm + 1.0 ? 1 : 0;
    double sfour = ss;
    double qzms24 = qzms2t;
    const double perige = (rp - 1.0) * g.radiusKm;
    if (perige < 156.0) {
      // The fitting altitude follows a low perigee: 150 km gives 72 km, and anything under 98 km
      // gives 20 km. The values meet at both limits, 78 km at 156 and 20 km at 98. It must stay in
      // kilometres until qzms24 is computed, and only then becomes a radius in Earth radii.
      sfour = perige - 78.0;
      if (perige < 98.0) sfour = 20.0;
      qzms24 = std::pow((120.0 - sfour) / g.radiusKm, 4);
      sfour = sfour / g.radiusKm + 1.0;
    }
    const double pinvsq = 1.0 / posq;
    const double tsi = 1.0 / (ao - sfour);
    r.eta = ao * r.ecco * tsi;
    const double etasq = r.eta * r.eta;
    const double eeta = r.ecco * r.eta;
    // The absolute value keeps the power of 3.5 below real when eta is greater than 1.
    const double psisq = std::fabs(1.0 - etasq);
    const double coef = qzms24 * std::pow(tsi, 4);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double cc2 = coef1 * r.no_unkozai *
                       (ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                        0.375 * g.j2 * tsi / psisq * r.con41 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    r.cc1 = r.bstar * cc2;
    double cc3 = 0.0;
    // Divides by the eccentricity, so cc3 stays 0 for nearly circular orbits; xmcof below has the
    // same limit because eeta also goes to zero.
    if (r.ecco > 1.0e-4) cc3 = -2.0 * coef * tsi * g.j3oj2 * r.no_unkozai * sinio / r.ecco;
    r.x1mth2 = 1.0 - cosio2;
    r.cc4 = 2.0 * r.no_unkozai * coef1 * ao * omeosq *
            (r.eta * (2.0 + 0.5 * etasq) + r.ecco * (0.5 + 2.0 * etasq) -
             g.j2 * tsi / (ao * psisq) *
                 (-3.0 * r.con41 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                  0.75 * r.x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * r.argpo)));
    r.cc5 = 2.0 * coef1 * ao * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);
    const double cosio4 = cosio2 * cosio2;
    const double temp1 = 1.5 * g.j2 * pinvsq * r.no_unkozai;
    const double temp2 = 0.5 * temp1 * g.j2 * pinvsq;
    const double temp3 = -0.46875 * g.j4 * pinvsq * pinvsq * r.no_unkozai;
    r.mdot = r.no_unkozai + 0.5 * temp1 * rteosq * r.con41 +
             0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
    r.argpdot = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
                temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
    const double xhdot1 = -temp1 * cosio;
    r.nodedot = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) * cosio;
    r.omgcof = r.bstar * cc3 * std::cos(r.argpo);
    r.xmcof = 0.0;
    if (r.ecco > 1.0e-4) r.xmcof = -kTwoThirds * coef * r.bstar / eeta;
    r.nodecf = 3.5 * omeosq * xhdot1 * r.cc1;
    r.t2cof = 1.5 * r.cc1;
    const double onePlusCos = std::fabs(cosio + 1.0) > kTemp4 ? 1.0 + cosio : kTemp4;
    r.xlcof = -0.25 * g.j3oj2 * sinio * (3.0 + 5.0 * cosio) / onePlusCos;
    r.aycof = -0.5 * g.j3oj2 * sinio;
    const double delmotemp = 1.0 + r.eta * std::cos(r.mo);
    // This and sinmao are the values at the epoch that propagate subtracts, so the periodic drag
    // terms vanish at t = 0.
    r.delmo = delmotemp * delmotemp * delmotemp;
    r.sinmao = std::sin(r.mo);
    r.x7thm1 = 7.0 * cosio2 - 1.0;

    // 225 minutes corresponds to 6.4 revolutions per day. Setting isimp to 1 here also skips the
    // drag coefficients after this block. The secular rates and gsto must be set already, since
    // sgp4DeepSpaceInit reads them from the record.
    if (kTwoPi / r.no_unkozai >= 225.0) {
      r.method = Sgp4Method::d;
      r.isimp = 1;
      const DeepSpaceCommonTerms c =
          sgp4DeepSpaceCommon(epoch, r.ecco, r.argpo, 0.0, r.inclo, r.nodeo, r.no_unkozai);
      r.e3 = c.e3, r.ee2 = c.ee2, r.se2 = c.se2, r.se3 = c.se3, r.sgh2 = c.sgh2, r.sgh3 = c.sgh3, r.sgh4 = c.sgh4;
      r.sh2 = c.sh2, r.sh3 = c.sh3, r.si2 = c.si2, r.si3 = c.si3, r.sl2 = c.sl2, r.sl3 = c.sl3, r.sl4 = c.sl4;
      r.xgh2 = c.xgh2, r.xgh3 = c.xgh3, r.xgh4 = c.xgh4, r.xh2 = c.xh2, r.xh3 = c.xh3, r.xi2 = c.xi2,
      r.xi3 = c.xi3;
      r.xl2 = c.xl2, r.xl3 = c.xl3, r.xl4 = c.xl4, r.zmol = c.zmol, r.zmos = c.zmos;
      // The periodics at the epoch leave the elements unchanged, and the
      // offsets they would subtract later are zero.
      r.peo = r.pgho = r.pho = r.pinco = r.plo = 0.0;
      const DeepSpaceInitTerms d = sgp4DeepSpaceInit(r, c, v.eccsq);
      r.irez = d.irez;
      r.d2201 = d.d2201, r.d2211 = d.d2211, r.d3210 = d.d3210, r.d3222 = d.d3222, r.d4410 = d.d4410;
      r.d4422 = d.d4422, r.d5220 = d.d5220, r.d5232 = d.d5232, r.d5421 = d.d5421, r.d5433 = d.d5433;
      r.dedt = d.dedt, r.didt = d.didt, r.dmdt = d.dmdt, r.dnodt = d.dnodt, r.domdt = d.domdt;
      r.del1 = d.del1, r.del2 = d.del2, r.del3 = d.del3, r.xfact = d.xfact, r.xlamo = d.xlamo;
      r.xli = d.xli, r.xni = d.xni, r.atime = d.atime;
    }

    if (r.isimp != 1) {
      const double cc1sq = r.cc1 * r.cc1;
      r.d2 = 4.0 * ao * tsi * cc1sq;
      const double temp = r.d2 * tsi * r.cc1 / 3.0;
      r.d3 = (17.0 * ao + sfour) * temp;
      r.d4 = 0.5 * temp * ao * tsi * (221.0 * ao + 31.0 * sfour) * r.cc1;
      r.t3cof = r.d2 + 2.0 * cc1sq;
      r.t4cof = 0.25 * (3.0 * r.d3 + r.cc1 * (12.0 * r.d2 + 10.0 * cc1sq));
      r.t5cof = 0.2 * (3.0 * r.d4 + 12.0 * r.cc1 * r.d3 + 6.0 * r.d2 * r.d2 + 15.0 * cc1sq * (2.0 * r.d2 + cc1sq));
    }
  }
}

namespace {

// Takes t in minutes from the epoch, negative for earlier times. Checks stand ahead of the roots
// and divisions that depend on them, so their order matters.
Sgp4Outcome propagate(const Sgp4Record& r, double t, Sgp4ResonanceCheckpoints* checkpoints) {
  const Sgp4GravityConstants& g = r.gravity;

  // Secular gravity and atmospheric drag.
  const double xmdf = r.mo + r.mdot * t;
  const double argpdf = r.argpo + r.argpdot * t;
  const double nodedf = r.nodeo + r.nodedot * t;
  double argpm = argpdf;
  double mm = xmdf;
  const double t2 = t * t;
  double nodem = nodedf + r.nodecf * t2;
  double tempa = 1.0 - r.cc1 * t;
  double tempe = r.bstar * r.cc4 * t;
  double templ = r.t2cof * t2;
  if (r.isimp != 1) {
    const double delomg = r.omgcof * t;
    const double delmtemp = 1.0 + r.eta * std::cos(xmdf);
    const double delm = r.xmcof * (delmtemp * delmtemp * delmtemp - r.delmo);
    // The same amount is added to the mean anomaly and taken from the perigee argument, so their
    // sum is unchanged.
    const double temp = delomg + delm;
    mm = xmdf + temp;
    argpm = argpdf - temp;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    tempa = tempa - r.d2 * t2 - r.d3 * t3 - r.d4 * t4;
    tempe = tempe + r.bstar * r.cc5 * (std::sin(mm) - r.sinmao);
    templ = templ + r.t3cof * t3 + t4 * (r.t4cof + t * r.t5cof);
  }

  MeanElements m{r.ecco, argpm, r.inclo, mm, nodem, r.no_unkozai};
  if (r.method == Sgp4Method::d) integrateDeepSpaceResonance(r, t, m, checkpoints);

  // Each check is written so that a NaN from impossible elements fails it too.
  if (!(m.nm > 0.0)) return failure(Sgp4ErrorKind::meanMotion, m.nm);
  // The powers of the record's own values are the record's (the same
  // arithmetic on the same numbers): the mean motion unless the resonance
  // integration moved it, the semi-major axis unless drag did.
  const double am = (m.nm == r.no_unkozai ? r.ao : std::pow(g.xke / m.nm, kTwoThirds)) * tempa * tempa;
  const double nm = am == r.ao ? r.aoMeanMotion : g.xke / std::pow(am, 1.5);
  double em = m.em - tempe;
  // A slightly negative eccentricity is accepted and raised to the floor on the next line: -0.0005
  // becomes 0.000001, while -0.002 is a failure.
  if (!(em < 1.0 && em >= -0.001)) return failure(Sgp4ErrorKind::eccentricity, em);
  if (em < 1.0e-6) em = 1.0e-6;
  mm = m.mm + r.no_unkozai * templ;
  double xlm = mm + m.argpm + m.nodem;
  nodem = mod2pi(m.nodem);
  argpm = mod2pi(m.argpm);
  xlm = mod2pi(xlm);
  // The anomaly is recovered from the reduced sum after perigee and node have been reduced, so the
  // three angles still add up to xlm apart from whole turns.
  mm = mod2pi(xlm - argpm - nodem);

  // Lunar-solar periodics.
  PerturbedElements p{em, m.inclm, nodem, argpm, mm};
  double sinip = 0, cosip = 0;
  double aycof = r.aycof;
  double xlcof = r.xlcof;
  if (r.method != Sgp4Method::d) {
    // Only the deep-space terms move the inclination.
    sinip = r.sinio;
    cosip = r.cosio;
  } else {
    applyDeepSpacePeriodics(r, t, p);
    sinip = p.sinip;
    cosip = p.cosip;
    // A negative inclination describes the same plane as its positive value with the node half a
    // turn further on, and the perigee argument goes back by the same half turn. The sine and
    // cosine must be taken again because the sign of the sine has changed.
    if (p.inclp < 0.0) {
      p.inclp = -p.inclp;
      p.nodep += kPi;
      p.argpp -= kPi;
      sinip = std::sin(p.inclp);
      cosip = std::cos(p.inclp);
    }
    if (!(p.ep >= 0.0 && p.ep <= 1.0)) return failure(Sgp4ErrorKind::perturbedEccentricity, p.ep);
    // The record's aycof and xlcof belong to the epoch inclination, so both are recomputed for the
    // perturbed one with the formulas of initSgp4State.
    aycof = -0.5 * g.j3oj2 * sinip;
    const double onePlusCos = std::fabs(cosip + 1.0) > kTemp4 ? 1.0 + cosip : kTemp4;
    xlcof = -0.25 * g.j3oj2 * sinip * (3.0 + 5.0 * cosip) / onePlusCos;
  }

  // Long-period periodics.
  const double axnl = p.ep * std::cos(p.argpp);
  double temp = 1.0 / (am * (1.0 - p.ep * p.ep));
  const double aynl = p.ep * std::sin(p.argpp) + temp * aycof;
  const double xl = p.mp + p.argpp + p.nodep + temp * xlcof * axnl;

  // Kepler's equation.
  const double u = mod2pi(xl - p.nodep);
  double eo1 = u;
  double tem5 = 9999.9;
  double sineo1 = 0.0, coseo1 = 0.0;
  // Newton's method, with the large starting value of tem5 forcing the first turn. Each correction
  // is held to 0.95 rad, and the loop ends below 1e-12 or after ten turns. The sine and cosine are
  // those from before the last correction.
  for (int step = 1; std::fabs(tem5) >= 1.0e-12 && step <= 10; ++step) {
    sineo1 = std::sin(eo1);
    coseo1 = std::cos(eo1);
    tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
    tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
    if (std::fabs(tem5) >= 0.95) tem5 = tem5 > 0.0 ? 0.95 : -0.95;
    eo1 += tem5;
  }

  // Short-period periodics.
  const double ecose = axnl * coseo1 + aynl * sineo1;
  const double esine = axnl * sineo1 - aynl * coseo1;
  const double el2 = axnl * axnl + aynl * aynl;
  const double pl = am * (1.0 - el2);
  // Negative when el2 exceeds 1. The check has to come before the square roots of pl and 1 - el2.
  if (!(pl >= 0.0)) return failure(Sgp4ErrorKind::semiLatusRectum, pl);
  const double rl = am * (1.0 - ecose);
  const double rdotl = std::sqrt(am) * esine / rl;
  const double rvdotl = std::sqrt(pl) / rl;
  const double betal = std::sqrt(1.0 - el2);
  temp = esine / (1.0 + betal);
  const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
  const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
  double su = std::atan2(sinu, cosu);
  const double sin2u = (cosu + cosu) * sinu;
  const double cos2u = 1.0 - 2.0 * sinu * sinu;
  temp = 1.0 / pl;
  const double temp1 = 0.5 * g.j2 * temp;
  const double temp2 = temp1 * temp;

  // Near-Earth orbits keep their epoch inclination, so the stored factors hold; deep-space orbits
  // need them for the perturbed one.
  double con41 = r.con41, x1mth2 = r.x1mth2, x7thm1 = r.x7thm1;
  if (r.method == Sgp4Method::d) {
    const double cosisq = cosip * cosip;
    con41 = 3.0 * cosisq - 1.0;
    x1mth2 = 1.0 - cosisq;
    x7thm1 = 7.0 * cosisq - 1.0;
  }
  const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
  // mrt is the distance from the Earth's centre in Earth radii, so a value under 1 lies below the
  // surface radius.
  if (!(mrt >= 1.0)) return failure(Sgp4ErrorKind::decay, mrt);
  su = su - 0.25 * temp2 * x7thm1 * sin2u;
  const double xnode = p.nodep + 1.5 * temp2 * cosip * sin2u;
  const double xinc = p.inclp + 1.5 * temp2 * cosip * sinip * cos2u;
  const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / g.xke;
  const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / g.xke;

  // Orientation vectors.
  const double sinsu = std::sin(su), cossu = std::cos(su);
  const double snod = std::sin(xnode), cnod = std::cos(xnode);
  const double sini = std::sin(xinc), cosi = std::cos(xinc);
  const double xmx = -snod * cosi;
  const double xmy = cnod * cosi;
  // The u vector points from the Earth's centre to the satellite and v lies at a right angle to it
  // in the orbital plane. Position is along u; velocity combines the radial rate mvt along u with
  // rvdot along v.
  const double ux = xmx * sinsu + cnod * cossu;
  const double uy = xmy * sinsu + snod * cossu;
  const double uz = sini * sinsu;
  const double vx = xmx * cossu - cnod * sinsu;
  const double vy = xmy * cossu - snod * sinsu;
  const double vz = sini * cossu;

  Sgp4Outcome outcome;
  PropagatedState& state = outcome.state;
  state.position = {mrt * ux * g.radiusKm, mrt * uy * g.radiusKm, mrt * uz * g.radiusKm};
  state.velocity = {(mvt * ux + rvdot * vx) * g.velocityKmPerSecond, (mvt * uy + rvdot * vy) * g.velocityKmPerSecond,
                    (mvt * uz + rvdot * vz) * g.velocityKmPerSecond};
  return outcome;
}

}  // namespace

// Integrates any resonance from the epoch on each call, one step per 720 minutes, so its cost
// grows with the distance in time.
PropagatedState propagateSgp4(const Sgp4Record& record, double minutes) {
  const Sgp4Outcome outcome = propagate(record, minutes, nullptr);
  if (outcome.failure) throw Sgp4Error(*outcome.failure, outcome.failureValue);
  return outcome.state;
}

Sgp4Outcome tryPropagateSgp4(const Sgp4Record& record, double minutes) {
  return propagate(record, minutes, nullptr);
}

// The checkpoints must belong to this record: a step is looked up by time alone, so one kept for
// another satellite would be resumed as if it were this one's.
Sgp4Outcome tryPropagateSgp4(const Sgp4Record& record, Sgp4ResonanceCheckpoints& checkpoints, double minutes) {
  return propagate(record, minutes, &checkpoints);
}

}  // namespace orvane::aerospace
