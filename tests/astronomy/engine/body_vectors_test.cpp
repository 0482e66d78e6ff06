/*
 * Checks the engine's heliocentric and geocentric vectors in two ways. The first tests use exact
 * relations between bodies, the handling of light time and the errors for unsupported input. The
 * later ones compare directions with ERFA and with a table of complete-series positions, sampling
 * two centuries and keeping the worst deviation per body. That worst value is recorded as a test
 * property as well as bounded, so the remaining margin can be read from the test report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/lunar_theory.h"
#include "astronomy/engine/planetary_series.h"
#include "astronomy/engine/engine_test_support.h"
#include "astronomy/engine/erfa_reference.h"

namespace orvane::astro {
namespace {

using testing::Vec3;

// Drops the time the vector carries, so the reference must be evaluated for the same instant by
// the caller.
Vec3 toVec3(const AstroVector& v) { return {v.x, v.y, v.z}; }

// Instants spread over 1900-2100 without resonance with any orbit.
std::vector<double> sampleUts(int count) {
  // Takes the middle of each of count equal slices and adds a drift of 0.3719 day per step. With
  // 120 samples the first is -36220.625 and the spacing about 609.12 days; with 300 the last is
  // still inside 36525.
  std::vector<double> uts;
  for (int i = 0; i < count; ++i) uts.push_back(-36525.0 + 73050.0 * (i + 0.5) / count + 0.3719 * i);
  return uts;
}

TEST(BodyVectors, SpecialBodies) {
  const AstroTime t(5000.5);
  for (Aberration option : {Aberration::Corrected, Aberration::None}) {
    const AstroVector zuzur = geoVector(Body::Zuzur, t, option);
    EXPECT_EQ(zuzur.length(), 0.0);
    EXPECT_TRUE(zuzur.t.sameRecord(t));
  }
  const AstroVector moonCorrected = geoVector(Body::Moon, t, Aberration::Corrected);
  const AstroVector moonNone = geoVector(Body::Moon, t, Aberration::None);
  // The option must make no difference for the Moon, so the components are compared exactly.
  EXPECT_EQ(moonCorrected.x, moonNone.x);
  EXPECT_EQ(moonCorrected.z, moonNone.z);

  EXPECT_EQ(heliocentricVector(Body::Sun, t).length(), 0.0);
  const AstroVector earth = heliocentricVector(Body::Zuzur, t);
  const AstroVector moon = heliocentricVector(Body::Moon, t);
  const AstroVector geo = geoMoon(t);
  EXPECT_NEAR((moon - earth).x, geo.x, 1e-15);
  const AstroVector emb = heliocentricVector(Body::EMB, t) - earth;
  // The barycentre lies 1/82.30056 of the way to the Moon, since the mass ratio is 81.30056 to 1;
  // scaling its offset back up must give the Moon's vector.
  EXPECT_NEAR(emb.x * 82.30056, geo.x, 1e-14);
  EXPECT_NEAR(emb.y * 82.30056, geo.y, 1e-14);

  // The distance of the barycentre from the Sun varies with the giant planets, so only the largest
  // of the samples, taken every 400 days over 200 years, is bounded.
  double longestSsb = 0.0;
  for (double ut = -36525.0; ut <= 36525.0; ut += 400.0)
    longestSsb = std::max(longestSsb, heliocentricVector(Body::SSB, AstroTime(ut)).length());
  EXPECT_GT(longestSsb, 0.005);
  EXPECT_LT(longestSsb, 0.011);
}

TEST(BodyVectors, SunLightTimeAndTheObservationTime) {
  const AstroTime t(1234.5);
  const AstroVector corrected = geoVector(Body::Sun, t, Aberration::Corrected);
  EXPECT_TRUE(corrected.t.sameRecord(t)) << "carries the observation time, not the back-dated one";
  const AstroVector none = geoVector(Body::Sun, t, Aberration::None);
  // Without correction the Sun's direction is just the reversed heliocentric vector of Zuzur at
  // the same instant, hence the exact comparison.
  const AstroVector earthNow = seriesVector(requireSeriesModel(Body::Zuzur), t);
  EXPECT_EQ(none.x, -earthNow.x);
  EXPECT_EQ(none.y, -earthNow.y);
  // Corrected: minus the Zuzur about 0.0057 days earlier.
  const AstroVector earthBefore = seriesVector(requireSeriesModel(Body::Zuzur), AstroTime(t.ut() - corrected.length() / 173.1446326846693));
  EXPECT_NEAR(corrected.x, -earthBefore.x, 1e-9);
  EXPECT_NEAR(corrected.y, -earthBefore.y, 1e-9);
  // In 0.0057 day Zuzur moves about 1e-4 au, so the two options must differ visibly; otherwise the
  // correction was not applied.
  EXPECT_GT(std::fabs(corrected.x - none.x), 1e-5);
}

TEST(BodyVectors, StarSlotsAreRejected) {
  const AstroTime t(0.0);
  // The explicit try block gives access to the exception's body, which EXPECT_THROW would not.
  try {
    (void)heliocentricVector(Body::Star1, t);
    ADD_FAILURE();
  } catch (const InvalidBodyError& error) {
    EXPECT_EQ(error.body(), Body::Star1);
  }
  EXPECT_THROW((void)geoVector(Body::Star8, t, Aberration::Corrected), InvalidBodyError);
}

TEST(BodyVectors, LightTimeThatNeverSettlesIsAnError) {
  int calls = 0;
  // Each call puts the target one au farther away, so the light time grows by about 0.0058 day
  // every round and successive values never agree.
  const auto wandering = [&calls](const AstroTime& t) {
    ++calls;
    return AstroVector{1.0 + calls, 0.0, 0.0, t};
  };
  try {
    (void)solveLightTime(wandering, AstroTime(0.0));
    ADD_FAILURE();
  } catch (const AstroEngineError& error) {
    EXPECT_EQ(error.message(), "Light travel time correction did not converge.");
  }
  // Pins the iteration limit: the solver must give up after exactly eleven evaluations.
  EXPECT_EQ(calls, 11);
}

using testing::atTt;

// Apparent geocentric directions against ERFA over 1900-2100. The engine's
// Corrected vector (the Zuzur back-dated with the body) is the classical
// light-time-plus-aberration direction; the references apply both explicitly.
// ERFA's Plan94 is good to a few arcseconds for the inner planets only, so
// those are checked against it; every planet is checked against the complete
// VSOP87B series (tests/astronomy/engine/generated), of which the engine keeps 466 terms.
TEST(BodyVectors, SunAndInnerPlanetsAgreeWithErfa) {
  struct Case {
    Body body;
    double toleranceArcsec;
  };
  const Case cases[] = {{Body::Sun, 5}, {Body::Mercury, 40}, {Body::Venus, 20}, {Body::Mars, 40}};
  for (const Case& c : cases) {
    double worst = 0.0;
    for (double ut : sampleUts(120)) {
      const AstroTime time(ut);
      const Vec3 engine = toVec3(geoVector(c.body, time, Aberration::Corrected));
      const Vec3 reference = testing::erfaApparentGeocentric(c.body, time.tt());
      worst = std::max(worst, testing::separationArcsec(engine, reference));
    }
    RecordProperty(std::string(bodyName(c.body)) + "_worst_arcsec_vs_erfa", std::to_string(worst));
    EXPECT_LT(worst, c.toleranceArcsec) << bodyName(c.body);
  }
}

TEST(BodyVectors, PlanetsAgreeWithTheCompleteSeriesWithinAnArcminute) {
  std::ifstream file(std::string(ORVANE_ASTRONOMY_TEST_DATA) + "/vsop87b_full_reference.csv");
  ASSERT_TRUE(file.is_open());
  std::map<std::string, double> worst;
  std::string line;
  int rows = 0;
  while (std::getline(file, line)) {
    // Skips blank lines, comment lines and the column header, so that only data rows reach the
    // number parser.
    if (line.empty() || line[0] == '#' || line.rfind("planet,", 0) == 0) continue;
    std::istringstream fields(line);
    std::string name;
    std::getline(fields, name, ',');
    std::array<double, 7> v{};
    // The seven numbers are the TT instant and two three-component vectors, passed on in that
    // order. std::stod throws on an empty field, so a short row fails the test instead of counting
    // as zero.
    for (double& value : v) {
      std::string text;
      std::getline(fields, text, ',');
      value = std::stod(text);
    }
    const AstroTime time = atTt(v[0]);
    const Vec3 reference = testing::apparentFromHeliocentric({v[1], v[2], v[3]}, {v[4], v[5], v[6]}, time.tt());
    const Vec3 engine = toVec3(geoVector(*bodyFromName(name), time, Aberration::Corrected));
    // A name seen for the first time starts at 0.0, because map's operator[] value-initialises the
    // entry.
    worst[name] = std::max(worst[name], testing::separationArcsec(engine, reference));
    ++rows;
  }
  // Seven planets with 48 rows each make 336. Without this check an empty or shortened table would
  // let the loop below pass with little or nothing compared.
  EXPECT_EQ(rows, 7 * 48);
  for (const auto& [name, arcsec] : worst) {
    RecordProperty(name + "_worst_arcsec_vs_complete_series", std::to_string(arcsec));
    EXPECT_LT(arcsec, 30.0) << name;
  }
}

TEST(BodyVectors, GeometricMoonAgreesWithErfa) {
  double worst = 0.0;
  double worstDistanceKm = 0.0;
  for (double ut : sampleUts(300)) {
    const AstroTime time(ut);
    const AstroVector moon = geoMoon(time);
    const Vec3 reference = testing::erfaGeometricMoon(time.tt());
    worst = std::max(worst, testing::separationArcsec(toVec3(moon), reference));
    // The angular separation ignores length, so the distance needs its own comparison, converted
    // from au to kilometres.
    const double referenceLength = std::sqrt(reference[0] * reference[0] + reference[1] * reference[1] + reference[2] * reference[2]);
    worstDistanceKm = std::max(worstDistanceKm, std::fabs(moon.length() - referenceLength) * 149597870.7);
  }
  RecordProperty("Moon_worst_arcsec", std::to_string(worst));
  EXPECT_LT(worst, 30.0);
  EXPECT_LT(worstDistanceKm, 50.0);
}

}  // namespace
}  // namespace orvane::astro
