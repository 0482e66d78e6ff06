/*
 * Checks constellationAt, which turns a right ascension in hours and a declination in degrees into
 * a constellation symbol and name. A table of known positions fixes the ordinary answers, further
 * cases compare right ascensions that differ by whole turns, and the last test sorts failures by
 * exception type and text. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "astronomy/engine/constellation.h"
#include "astronomy/engine/engine_errors.h"

namespace orvane::astro {
namespace {

TEST(ConstellationAt, WellKnownStars) {
  struct Case {
    const char* star;
    double ra;   // J2000 hours
    double dec;  // degrees
    const char* symbol;
    const char* name;
  };
  const Case cases[] = {
      {"Polaris", 2.5303, 89.2641, "UMi", "Ursa Minor"},
      {"Sirius", 6.7525, -16.7161, "CMa", "Canis Major"},
      {"Betelgeuse", 5.9195, 7.4071, "Ori", "Orion"},
      {"Vega", 18.6156, 38.7837, "Lyr", "Lyra"},
      {"Antares", 16.4901, -26.4320, "Sco", "Scorpius"},
      {"Alpha Centauri", 14.6600, -60.8340, "Cen", "Centaurus"},
      {"Acrux", 12.4433, -63.0991, "Cru", "Crux"},
      {"Fomalhaut", 22.9608, -29.6222, "PsA", "Pisces Austrinus"},
      {"galactic centre", 17.7603, -28.9362, "Sgr", "Sagittarius"},
      {"north pole", 0.0, 90.0, "UMi", "Ursa Minor"},
      {"south pole", 0.0, -90.0, "Oct", "Octans"},
      {"Arcturus", 14.2610, 19.1824, "Boo", "Bootes"},
      {"Deneb", 20.6905, 45.2803, "Cyg", "Cygnus"},
      {"Alpheratz", 0.1398, 29.0904, "And", "Andromeda"},  // the Pegasus-Andromeda star, in And
  };
  for (const Case& c : cases) {
    const ConstellationInfo info = constellationAt(c.ra, c.dec);
    // EXPECT_EQ lets the loop go on after a mismatch, so the star name is needed to tell which row
    // failed.
    EXPECT_EQ(info.symbol, c.symbol) << c.star;
    EXPECT_EQ(info.name, c.name) << c.star;
  }
}

TEST(ConstellationAt, RightAscensionIsReducedByWholeTurns) {
  const ConstellationInfo at23 = constellationAt(23.0, 10.0);
  // One turn is 24 hours: -1 + 24 = 23, and below 47 - 24 = 23.
  EXPECT_EQ(constellationAt(-1.0, 10.0).symbol, at23.symbol);
  EXPECT_EQ(constellationAt(47.0, 10.0).symbol, at23.symbol);
  EXPECT_EQ(constellationAt(24.0, 10.0).symbol, constellationAt(0.0, 10.0).symbol);
}

TEST(ConstellationAt, RejectsBadDeclinationAndNaN) {
  const auto message = [](double ra, double dec) {
    try {
      constellationAt(ra, dec);
    } catch (const std::invalid_argument& e) {
      return std::string("invalid: ") + e.what();
    } catch (const AstroEngineError& e) {
      return std::string("engine: ") + e.message();
    }
    // Reached only when nothing was thrown; an exception of another type escapes the lambda and
    // fails the test.
    return std::string("none");
  };
  EXPECT_EQ(message(1.0, 90.5), "invalid: Invalid declination angle 90.5. Must be -90..+90.");
  EXPECT_EQ(message(1.0, -91.0), "invalid: Invalid declination angle -91.0. Must be -90..+90.");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A NaN declination must end in the failed-lookup error, not the range error that 90.5 gives.
  EXPECT_EQ(message(12.5, nan), "engine: Unable to find constellation for coordinates RA=12.5, DEC=NaN");
  EXPECT_EQ(message(nan, 10.0), "engine: Unable to find constellation for coordinates RA=NaN, DEC=10.0");
  // Compares just the nine characters of the prefix, which pins the exception type for an infinite
  // right ascension but leaves its wording free.
  EXPECT_EQ(message(std::numeric_limits<double>::infinity(), 10.0).substr(0, 9), "invalid: ");
}

}  // namespace
}  // namespace orvane::astro
