#pragma once

#include <optional>

#include "aerospace/satellites/core/sgp4_record.h"

namespace orvane::aerospace {

// The initialisation routines of the SGP4/SDP4 model (initl, dscom, dsinit of
// the 2006 revision, WGS-72), evaluated at elapsed time 0. They take and
// return plain numbers named as in the published text and keep no state.

// The IAU 1982 Greenwich mean sidereal angle of a Julian date (UT1), radians
// in [0, 2 pi).
double greenwichSiderealAngle(double julianDate);

// The orbital period in minutes (2 pi over the un-Kozai mean motion) of a mean
// motion (revolutions per day), eccentricity and inclination (degrees); none
// for a mean motion of 0.
std::optional<double> orbitalPeriodMinutes(double meanMotion, double eccentricity, double inclinationDeg);

// Outputs of initl.
struct Sgp4InitValues {
  double no_unkozai = 0;  // radians per minute
  double ao = 0, con41 = 0, con42 = 0, cosio = 0, cosio2 = 0, eccsq = 0, omeosq = 0, posq = 0, rp = 0, rteosq = 0,
         sinio = 0;
  double gsto = 0;  // sidereal angle at epoch, radians
};

// initl: eccentricity, epoch (days since 1950 January 0.0 UT), inclination
// (radians) and the Kozai mean motion (radians per minute), with the record's
// gravity constants.
Sgp4InitValues sgp4InitL(double ecco, double epoch, double inclo, double noKozai,
                         const Sgp4GravityConstants& gravity = kWgs72);

// Outputs of dscom: the lunar-solar common terms.
struct DeepSpaceCommonTerms {
  double snodm = 0, cnodm = 0, sinim = 0, cosim = 0, sinomm = 0, cosomm = 0, day = 0;
  double e3 = 0, ee2 = 0, em = 0, emsq = 0, gam = 0, peo = 0, pgho = 0, pho = 0, pinco = 0, plo = 0, rtemsq = 0;
  double se2 = 0, se3 = 0, sgh2 = 0, sgh3 = 0, sgh4 = 0, sh2 = 0, sh3 = 0, si2 = 0, si3 = 0, sl2 = 0, sl3 = 0,
         sl4 = 0;
  double s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, s7 = 0;
  double ss1 = 0, ss2 = 0, ss3 = 0, ss4 = 0, ss5 = 0, ss6 = 0, ss7 = 0;
  double sz1 = 0, sz2 = 0, sz3 = 0, sz11 = 0, sz12 = 0, sz13 = 0, sz21 = 0, sz22 = 0, sz23 = 0, sz31 = 0, sz32 = 0,
         sz33 = 0;
  double xgh2 = 0, xgh3 = 0, xgh4 = 0, xh2 = 0, xh3 = 0, xi2 = 0, xi3 = 0, xl2 = 0, xl3 = 0, xl4 = 0, nm = 0;
  double z1 = 0, z2 = 0, z3 = 0, z11 = 0, z12 = 0, z13 = 0, z21 = 0, z22 = 0, z23 = 0, z31 = 0, z32 = 0, z33 = 0;
  double zmol = 0, zmos = 0;
};

// dscom: epoch (days since 1950), eccentricity, argument of perigee, time
// (minutes), inclination, node (radians) and mean motion (radians per minute).
DeepSpaceCommonTerms sgp4DeepSpaceCommon(double epoch, double ep, double argpp, double tc, double inclp,
                                          double nodep, double np);

// Outputs of dsinit: the resonance set-up and the deep-space secular rates.
struct DeepSpaceInitTerms {
  int irez = 0;  // 0 none, 1 synchronous (one-day), 2 half-day
  double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0, d5220 = 0, d5232 = 0, d5421 = 0,
         d5433 = 0;
  double del1 = 0, del2 = 0, del3 = 0, xfact = 0, xlamo = 0;
  double dedt = 0, didt = 0, dmdt = 0, dnodt = 0, domdt = 0;
  double em = 0, argpm = 0, inclm = 0, mm = 0, nm = 0, nodem = 0;  // the elements after the update at time 0
  double xli = 0, xni = 0, atime = 0;
};

// dsinit at time 0 for a record whose near-Zuzur terms (ecco, argpo, mo,
// nodeo, inclo, mdot, argpdot, nodedot, no_unkozai, gsto) are set, with the
// common terms of that record, and the eccentricity squared.
DeepSpaceInitTerms sgp4DeepSpaceInit(const Sgp4Record& record, const DeepSpaceCommonTerms& common, double eccsq);

}  // namespace orvane::aerospace
