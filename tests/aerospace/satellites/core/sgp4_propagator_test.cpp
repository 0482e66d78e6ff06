#include "aerospace/satellites/core/sgp4_propagator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "aerospace/satellites/core/sgp4_init_routines.h"
#include "aerospace/satellites/core/tle_text.h"
#include "base/angle_math.h"

namespace orvane::aerospace {
namespace {

// The published verification element sets and the published code's states
// for them (tools/sgp4_reference).
struct ReferenceRow {
  double minutes;
  int error;  // the published code's error code, 0 for none
  double r[3];
  double v[3];
};

std::string dataPath(const char* name) { return std::string(ORVANE_SATELLITES_TEST_DATA) + "/" + name; }

std::vector<TleRecord> verificationSets() {
  std::ifstream in(dataPath("sgp4_verification_sets.txt"));
  std::stringstream text;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with('#')) text << line << '\n';
  }
  return parseTleList(text.str());
}

std::map<std::size_t, std::vector<ReferenceRow>> referenceStates() {
  std::ifstream in(dataPath("sgp4_verification_states.csv"));
  std::map<std::size_t, std::vector<ReferenceRow>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with('#')) continue;
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    ReferenceRow row{std::stod(fields[2]), std::stoi(fields[3]), {}, {}};
    if (row.error == 0) {
      for (int i = 0; i < 3; ++i) {
        row.r[i] = std::stod(fields[4 + i]);
        row.v[i] = std::stod(fields[7 + i]);
      }
    }
    rows[std::stoul(fields[0])].push_back(row);
  }
  return rows;
}

Sgp4Record recordOf(const TleElements& elements) {
  Sgp4Record record;
  initSgp4State(record, elements);
  return record;
}

// The published code's WGS-72 constants, whose J2 is rounded to 0.001082616.
Sgp4Record publishedConstantsRecordOf(const TleElements& elements) {
  Sgp4Record record;
  record.gravity.j2 = 0.001082616;
  record.gravity.threeQuartersJ2 = 0.75 * record.gravity.j2;
  record.gravity.j3oj2 = record.gravity.j3 / record.gravity.j2;
  initSgp4State(record, elements);
  return record;
}

// The published code's error codes.
Sgp4ErrorKind errorKindOf(int code) {
  switch (code) {
    case 1: return Sgp4ErrorKind::eccentricity;
    case 2: return Sgp4ErrorKind::meanMotion;
    case 3: return Sgp4ErrorKind::perturbedEccentricity;
    case 4: return Sgp4ErrorKind::semiLatusRectum;
  }
  return Sgp4ErrorKind::decay;
}

double metres(const EciVector& a, const double* b) { return 1000 * std::hypot(a.x - b[0], a.y - b[1], a.z - b[2]); }

double metres(const EciVector& a, const EciVector& b) {
  const double r[3] = {b.x, b.y, b.z};
  return metres(a, r);
}

// How far the J2 of this system (0.0010826162) moves each verification set
// from the published code's (0.001082616): the largest position difference
// over the set's published times, in metres, within a factor 2. Below 1 m
// everywhere but on two sets: 33333 (eccentricity 0.995) has a semi-latus
// rectum of 0.03 Zuzur radii, and the short-period J2 terms grow as J2 / p²;
// 20413 at 1,844,000 minutes (3.5 years) carries the 0.2 ppm difference of
// the J2 secular rates over its whole age.
struct J2Effect {
  std::size_t set;  // position in sgp4_verification_sets.txt
  long catalog;
  double metres;
};
constexpr J2Effect kJ2Effects[] = {
    {0, 5, 0.39},         {1, 4632, 0.013},    {2, 6251, 0.22},     {3, 8195, 0.026},   {4, 9880, 0.031},
    {5, 9998, 0.003},     {6, 11801, 0.033},   {7, 14128, 0.006},   {8, 16925, 0.032},  {9, 20413, 0.0095},
    {10, 21897, 0.027},   {11, 22312, 0.083},  {12, 22674, 0.03},   {13, 23177, 0.07},  {14, 23333, 0.36},
    {15, 23599, 0.053},   {16, 24208, 0.003},  {17, 25954, 0.0027}, {18, 26900, 0.018}, {19, 26975, 0.018},
    {20, 28057, 0.23},    {21, 28129, 0.0053}, {22, 28350, 0.15},   {23, 28623, 0.082}, {24, 28626, 0.0027},
    {25, 28872, 0.011},   {26, 29141, 0.12},   {27, 29238, 0.12},   {28, 88888, 0.14},  {29, 33333, 130},
    {30, 33334, 0},       {31, 33335, 0.0027}, {32, 20413, 1.2},
};

// Every published state of the verification sets, in the improved mode. With
// the published constants the model gives each within a millimetre; with this
// system's J2 the near-Zuzur sets stay within 1 m and every set within the J2
// effect stated above, which is all of the difference. Each list that stops
// early ends with the published code's error at the time it leaves out.
TEST(Sgp4Propagator, EveryPublishedVerificationState) {
  const auto sets = verificationSets();
  const auto reference = referenceStates();
  ASSERT_EQ(sets.size(), reference.size());
  ASSERT_EQ(sets.size(), std::size(kJ2Effects));
  int states = 0, deepSpace = 0, resonant = 0, errors = 0;
  for (std::size_t index = 0; index < sets.size(); ++index) {
    const TleRecord& set = sets[index];
    const J2Effect& stated = kJ2Effects[index];
    ASSERT_EQ(stated.catalog, tleCatalogNumber(set));
    SCOPED_TRACE(tleCatalogNumber(set));
    const Sgp4Record record = recordOf(set.elements);
    const Sgp4Record published = publishedConstantsRecordOf(set.elements);
    deepSpace += record.method == Sgp4Method::d;
    resonant += record.irez != 0;
    double j2Effect = 0;
    for (const ReferenceRow& row : reference.at(index)) {
      SCOPED_TRACE(row.minutes);
      if (row.error != 0) {
        ++errors;
        for (const Sgp4Record* r : {&record, &published}) {
          const Sgp4Outcome outcome = tryPropagateSgp4(*r, row.minutes);
          ASSERT_TRUE(outcome.failure.has_value());
          EXPECT_EQ(*outcome.failure, errorKindOf(row.error));
          try {
            propagateSgp4(*r, row.minutes);
            ADD_FAILURE() << "no error";
          } catch (const Sgp4Error& error) {
            EXPECT_EQ(error.kind(), *outcome.failure);
            EXPECT_EQ(error.value(), outcome.failureValue);
          }
        }
        continue;
      }
      ++states;
      const PropagatedState withPublishedJ2 = propagateSgp4(published, row.minutes);
      EXPECT_LT(metres(withPublishedJ2.position, row.r), 0.001);
      EXPECT_LT(metres(withPublishedJ2.velocity, row.v), 0.001);  // mm/s

      const PropagatedState state = propagateSgp4(record, row.minutes);
      const double j2Here = metres(state.position, withPublishedJ2.position);
      j2Effect = std::max(j2Effect, j2Here);
      EXPECT_LT(metres(state.position, row.r), j2Here + 0.001);
      EXPECT_LT(metres(state.position, row.r), record.method == Sgp4Method::n ? 1.0 : stated.metres);
    }
    EXPECT_LE(j2Effect, stated.metres);
    EXPECT_GE(j2Effect, stated.metres / 2);
  }
  EXPECT_EQ(states, 666);
  // The sets cover every branch worth having: deep space, both resonances, errors.
  EXPECT_GT(deepSpace, 10);
  EXPECT_GT(resonant, 3);
  EXPECT_EQ(errors, 7);
}

// A low orbit like the crewed stations'.
TleElements lowOrbit() {
  TleElements e;
  e.epoch = 24123.5;
  e.eccentricity = 0.0006703;
  e.meanMotion = 15.72125391;
  e.inclination = 51.6416;
  e.rightAscensionOfAscendingNode = 247.4627;
  e.meanAnomaly = 325.0288;
  e.argumentOfPerigee = 130.536;
  e.bstar = 0.0003018;
  return e;
}

std::string errorMessageAt(const Sgp4Record& record, double minutes) {
  try {
    propagateSgp4(record, minutes);
  } catch (const Sgp4Error& error) {
    return error.what();
  }
  return "no error";
}

TEST(Sgp4Propagator, DeepSpaceFromAPeriodOf225Minutes) {
  // The mean motion whose period is 225 minutes, by bisection.
  double lo = 6.0, hi = 7.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (*orbitalPeriodMinutes(mid, 0.01, base::toDegrees(0.5)) > 225.0 ? lo : hi) = mid;
  }
  TleElements e = lowOrbit();
  e.eccentricity = 0.01;
  e.inclination = base::toDegrees(0.5);
  e.meanMotion = lo;  // period just above 225 minutes
  EXPECT_EQ(recordOf(e).method, Sgp4Method::d);
  EXPECT_EQ(recordOf(e).isimp, 1);
  EXPECT_GE(*recordOf(e).periodMinutes, 225.0);
  e.meanMotion = hi * (1 + 1e-9);  // just below
  EXPECT_EQ(recordOf(e).method, Sgp4Method::n);
  EXPECT_LT(*recordOf(e).periodMinutes, 225.0);
}

TEST(Sgp4Propagator, InitialisationBranches) {
  TleElements e = lowOrbit();
  e.eccentricity = 0.00005;  // no J3 terms below 1e-4
  Sgp4Record record = recordOf(e);
  EXPECT_EQ(record.xmcof, 0.0);
  EXPECT_EQ(record.omgcof, 0.0);  // bstar * cc3 * cos(argpo) with cc3 = 0
  EXPECT_TRUE(std::isfinite(propagateSgp4(record, 100).position.x));

  e = lowOrbit();
  e.inclination = 180.0;  // retrograde equatorial: the 1 + cos i guard
  record = recordOf(e);
  EXPECT_TRUE(std::isfinite(record.xlcof));
  const PropagatedState state = propagateSgp4(record, 100);
  EXPECT_TRUE(std::isfinite(state.position.x) && std::isfinite(state.velocity.z));

  e = lowOrbit();
  e.meanMotion = 16.5;  // perigee below 220 km: simplified drag
  EXPECT_EQ(recordOf(e).isimp, 1);
  EXPECT_EQ(recordOf(lowOrbit()).isimp, 0);
  EXPECT_NE(recordOf(lowOrbit()).d2, 0.0);

  e.meanMotion = 0;  // no period, no failure at set-up
  EXPECT_FALSE(recordOf(e).periodMinutes.has_value());
}

TEST(Sgp4Propagator, ErrorsCarryTheirValue) {
  TleElements e = lowOrbit();
  e.meanMotion = 16.0;
  e.bstar = 0.005;  // decays within about five days
  const Sgp4Record record = recordOf(e);
  double minutes = 0;
  std::string decay = "no error";
  while (decay == "no error" && minutes < 20000) decay = errorMessageAt(record, minutes += 10);
  ASSERT_TRUE(decay.starts_with("decay condition ")) << decay;
  EXPECT_GT(minutes, 7000);
  EXPECT_LT(minutes, 7500);
  const double radius = std::stod(decay.substr(16));
  EXPECT_GT(radius, 0.9);
  EXPECT_LT(radius, 1.0);
  EXPECT_EQ(errorMessageAt(record, 0), "no error");

  // Lower still, the drag drives the eccentricity below zero first.
  e.meanMotion = 16.3;
  const Sgp4Record lower = recordOf(e);
  minutes = 0;
  std::string eccentricity = "no error";
  while (eccentricity == "no error" && minutes < 20000) eccentricity = errorMessageAt(lower, minutes += 10);
  ASSERT_TRUE(eccentricity.starts_with("Error em -")) << eccentricity;
  EXPECT_LT(std::stod(eccentricity.substr(9)), -0.001);
  // The value reads back as the same double.
  EXPECT_EQ(eccentricity.find(' ', 9), std::string::npos);
}

// Elements no orbit has give an error, never a position of not-a-numbers.
TEST(Sgp4Propagator, ImpossibleElementsFail) {
  TleElements e = lowOrbit();
  e.meanMotion = -15.5;
  EXPECT_EQ(errorMessageAt(recordOf(e), 0), "Error nm NaN");
  e = lowOrbit();
  e.eccentricity = 1.5;
  EXPECT_TRUE(errorMessageAt(recordOf(e), 10).starts_with("Error ")) << errorMessageAt(recordOf(e), 10);
  e = lowOrbit();
  e.meanMotion = 1e-9;
  EXPECT_NE(errorMessageAt(recordOf(e), 10), "no error");
}

TEST(Sgp4Propagator, ResonanceClassesAndStatelessIntegration) {
  TleElements geo = lowOrbit();
  geo.meanMotion = 1.0027;
  geo.eccentricity = 0.0002;
  geo.inclination = 0.05;
  geo.bstar = 0;
  TleElements molniya = geo;
  molniya.meanMotion = 2.006;
  molniya.eccentricity = 0.7;
  molniya.inclination = 63.4;
  molniya.argumentOfPerigee = 270;
  TleElements circular12h = molniya;
  circular12h.eccentricity = 0.01;
  EXPECT_EQ(recordOf(geo).irez, 1);
  EXPECT_EQ(recordOf(molniya).irez, 2);
  EXPECT_EQ(recordOf(circular12h).irez, 0);

  for (const TleElements& elements : {geo, molniya}) {
    const Sgp4Record record = recordOf(elements);
    const PropagatedState forwardFirst = propagateSgp4(record, 3000);
    const PropagatedState backwardAfter = propagateSgp4(record, -3000);
    const Sgp4Record fresh = recordOf(elements);
    const PropagatedState backwardFirst = propagateSgp4(fresh, -3000);
    const PropagatedState forwardAfter = propagateSgp4(fresh, 3000);
    EXPECT_EQ(forwardFirst.position.x, forwardAfter.position.x);
    EXPECT_EQ(backwardFirst.position.y, backwardAfter.position.y);
    EXPECT_NE(forwardFirst.position.x, backwardFirst.position.x);
  }
}

bool sameBits(const PropagatedState& a, const PropagatedState& b) {
  const double left[6] = {a.position.x, a.position.y, a.position.z, a.velocity.x, a.velocity.y, a.velocity.z};
  const double right[6] = {b.position.x, b.position.y, b.position.z, b.velocity.x, b.velocity.y, b.velocity.z};
  for (int i = 0; i < 6; ++i) {
    if (std::bit_cast<std::uint64_t>(left[i]) != std::bit_cast<std::uint64_t>(right[i])) return false;
  }
  return true;
}

// Resuming the resonance integration from the checkpoints kept beside the
// record gives the same bits as integrating from the epoch, whatever the order
// of the times: far ones first, then nearer ones, backwards, on and just
// beside whole steps (where the step to resume from changes).
TEST(Sgp4Propagator, CheckpointedResonanceEqualsTheIntegrationFromTheEpoch) {
  std::vector<std::pair<std::int64_t, Sgp4Record>> records;
  for (const TleRecord& set : verificationSets()) {
    Sgp4Record record = recordOf(set.elements);
    if (record.irez != 0) records.emplace_back(tleCatalogNumber(set), record);
  }
  ASSERT_GE(records.size(), 8u);  // both resonances
  const double times[] = {525600.0,  1440.0,     0.0,       -3000.0, 720.0,          720.0 - 1e-9,
                          720.0 + 1e-9, 1051200.0 / 2, 43200.0,  -720.0, -720.0 - 1e-9, -525600.0,
                          1e-12,     -1e-12,     719.99999, 3000.0,  100000.5,       14400.0 - 1e-7,
                          std::nextafter(14400.0, 0.0), -std::nextafter(525600.0, 0.0), 525600.0 + 1e-9};
  for (const auto& [catalog, record] : records) {
    SCOPED_TRACE(catalog);
    Sgp4ResonanceCheckpoints checkpoints;
    for (const double minutes : times) {
      SCOPED_TRACE(minutes);
      const Sgp4Outcome resumed = tryPropagateSgp4(record, checkpoints, minutes);
      ASSERT_FALSE(resumed.failure.has_value());
      EXPECT_TRUE(sameBits(resumed.state, propagateSgp4(record, minutes)));
    }
    // Every step was kept, out to the farthest time on each side (a year).
    EXPECT_EQ(checkpoints.size(true), 731u);
    EXPECT_EQ(checkpoints.size(false), 731u);
    // A fresh set of checkpoints filled in the other order agrees too.
    Sgp4ResonanceCheckpoints reversed;
    for (auto it = std::rbegin(times); it != std::rend(times); ++it) {
      EXPECT_TRUE(sameBits(tryPropagateSgp4(record, reversed, *it).state, propagateSgp4(record, *it)));
    }
  }
}

TEST(Sgp4Propagator, CheckpointsKeepAHundredYearsOfStepsOnEachSide) {
  constexpr std::size_t limit = Sgp4ResonanceCheckpoints::kMaxKeptSteps;
  Sgp4ResonanceCheckpoints checkpoints;
  for (const bool forward : {true, false}) {
    const double step = forward ? 720.0 : -720.0;
    for (std::size_t k = 0; k + 1 < limit; ++k) checkpoints.keep({.atime = step * static_cast<double>(k)}, forward);
    EXPECT_EQ(checkpoints.size(forward), limit - 1);
    checkpoints.keep({.atime = step * static_cast<double>(limit - 1)}, forward);
    EXPECT_EQ(checkpoints.size(forward), limit);
    checkpoints.keep({.atime = step * static_cast<double>(limit)}, forward);
    EXPECT_EQ(checkpoints.size(forward), limit);
    // A time far beyond resumes from the last step kept, which lies before it.
    const Sgp4ResonanceStep* resumed = checkpoints.resumeFrom(step * 1e9);
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->atime, step * static_cast<double>(limit - 1));
  }
}

TEST(Sgp4InitRoutines, PeriodAndSiderealAngle) {
  EXPECT_NEAR(*orbitalPeriodMinutes(15.5, 0.0005, 51.6), 92.9, 0.05);
  EXPECT_FALSE(orbitalPeriodMinutes(0, 0.0005, 51.6).has_value());
  EXPECT_NEAR(greenwichSiderealAngle(2451545.0), 4.8949612, 1e-7);
  EXPECT_NEAR(base::toDegrees(greenwichSiderealAngle(2451545.0)), 280.46061837, 1e-8);
  // Always in [0, 2 pi), also before 2000.
  for (const double jd : {2400000.5, 2433281.5, 2451544.9, 2470000.0}) {
    const double angle = greenwichSiderealAngle(jd);
    EXPECT_GE(angle, 0.0);
    EXPECT_LT(angle, base::kTwoPi);
  }
}

}  // namespace
}  // namespace orvane::aerospace
