#include "aerospace/satellites/core/sgp4_propagator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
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
  int error;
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
  std::ifstream in(dataPath("sgp4_reference_states.csv"));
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

// The message start of each error code of the published code.
std::string errorPrefix(int code) {
  switch (code) {
    case 1: return "Error em ";
    case 2: return "Error nm ";
    case 3: return "Error ep ";
    case 4: return "Error pl ";
    case 6: return "decay condition ";
  }
  return "?";
}

TEST(Sgp4Propagator, VerificationSetsAgreeWithThePublishedCode) {
  const auto sets = verificationSets();
  const auto reference = referenceStates();
  ASSERT_EQ(sets.size(), reference.size());
  int deepSpace = 0, resonant = 0, errors = 0;
  for (std::size_t index = 0; index < sets.size(); ++index) {
    const TleRecord& set = sets[index];
    SCOPED_TRACE(tleCatalogNumber(set));
    const Sgp4Record record = recordOf(set.elements);
    deepSpace += record.method == Sgp4Method::d;
    resonant += record.irez != 0;
    for (const ReferenceRow& row : reference.at(index)) {
      SCOPED_TRACE(row.minutes);
      if (row.error != 0) {
        ++errors;
        try {
          propagateSgp4(record, row.minutes);
          ADD_FAILURE() << "no error, expected " << errorPrefix(row.error);
        } catch (const Sgp4Error& error) {
          EXPECT_TRUE(std::string(error.what()).starts_with(errorPrefix(row.error))) << error.what();
        }
        continue;
      }
      const PropagatedState state = propagateSgp4(record, row.minutes);
      EXPECT_NEAR(state.position.x, row.r[0], 1e-3);
      EXPECT_NEAR(state.position.y, row.r[1], 1e-3);
      EXPECT_NEAR(state.position.z, row.r[2], 1e-3);
      EXPECT_NEAR(state.velocity.x, row.v[0], 1e-6);
      EXPECT_NEAR(state.velocity.y, row.v[1], 1e-6);
      EXPECT_NEAR(state.velocity.z, row.v[2], 1e-6);
    }
  }
  // The sets cover every branch worth having: deep space, both resonances, errors.
  EXPECT_GT(deepSpace, 10);
  EXPECT_GT(resonant, 3);
  EXPECT_GE(errors, 5);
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
