#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/root_search.h"

namespace orvane::astro {
namespace {

// A function of time that counts its calls.
struct Counted {
  std::function<double(double)> f;
  int calls = 0;
  TimeFunction asTimeFunction() {
    return [this](const AstroTime& t) {
      ++calls;
      return f(t.ut());
    };
  }
};

TEST(RootSearch, NarrowBracketReturnsItsMidpointWithoutEvaluatingThere) {
  Counted linear{[](double ut) { return ut - 100.0; }};
  const AstroTime t1(100.0);
  const AstroTime t2(100.0 + 1.0 / 86400.0);
  const std::optional<AstroTime> root = searchRoot(t1, t2, linear.asTimeFunction(), 2.0);
  ASSERT_TRUE(root);
  EXPECT_NEAR(root->ut(), 100.0 + 0.5 / 86400.0, 1e-9);
  EXPECT_EQ(linear.calls, 2) << "only the two ends";
}

TEST(RootSearch, LinesAreSolvedInTheFirstIteration) {
  for (double slope : {1.0, -1.0}) {
    Counted line{[slope](double ut) { return slope * (ut - 10.3); }};
    const std::optional<AstroTime> root = searchRoot(AstroTime(10.0), AstroTime(11.0), line.asTimeFunction(), 0.1);
    ASSERT_TRUE(root) << slope;
    // Within a millisecond: the midpoint steps in TT, the times count in UT.
    EXPECT_NEAR(root->ut(), 10.3, 1e-8) << "a descending line too: interpolation ignores the direction";
    EXPECT_EQ(line.calls, 4) << "ends, midpoint, interpolated point";
  }
}

TEST(RootSearch, CurvedDescentEndsWithNone) {
  Counted descent{[](double ut) { return std::cos(M_PI * (ut - 10.0)) - 0.3 * (ut - 10.0); }};
  EXPECT_FALSE(searchRoot(AstroTime(10.0), AstroTime(11.0), descent.asTimeFunction(), 0.1));
}

TEST(RootSearch, FindsTheAscentInTheRightHalf) {
  // Starts non-negative, dips below zero at the midpoint, rises again.
  Counted dip{[](double ut) {
    const double x = ut - 10.0;
    return std::cos(2.0 * M_PI * x) * 0.3 + (x - 0.75) * 0.1;
  }};
  const std::optional<AstroTime> root = searchRoot(AstroTime(10.0), AstroTime(11.0), dip.asTimeFunction(), 0.01);
  ASSERT_TRUE(root);
  EXPECT_GT(root->ut(), 10.5);
  EXPECT_NEAR(dip.f(root->ut()), 0.0, 1e-6);
  EXPECT_GT(dip.f(root->ut() + 0.01), 0.0) << "ascending";
}

TEST(RootSearch, ToleranceSignAndNonConvergence) {
  Counted cubic{[](double ut) { return (ut - 20.123) + 0.5 * std::pow(ut - 20.123, 3.0); }};
  const std::optional<AstroTime> negative = searchRoot(AstroTime(19.0), AstroTime(21.0), cubic.asTimeFunction(), -0.5);
  const std::optional<AstroTime> positive = searchRoot(AstroTime(19.0), AstroTime(21.0), cubic.asTimeFunction(), 0.5);
  ASSERT_TRUE(negative && positive);
  EXPECT_EQ(negative->ut(), positive->ut());
  EXPECT_NEAR(positive->ut(), 20.123, 1.0 / 86400);

  // A step function never lets the interpolation settle and zero tolerance
  // never ends bisection: the search gives up after 20 iterations.
  Counted step{[](double ut) { return ut < 30.123456 ? -1.0 : 1.0; }};
  try {
    (void)searchRoot(AstroTime(30.0), AstroTime(31.0), step.asTimeFunction(), 0.0);
    ADD_FAILURE();
  } catch (const AstroEngineError& error) {
    EXPECT_EQ(error.message(), "Search did not converge within 20 iterations.");
  }
}

TEST(RootSearch, NaNSamplesEndWithNone) {
  Counted broken{[](double) { return std::nan(""); }};
  EXPECT_FALSE(searchRoot(AstroTime(0.0), AstroTime(1.0), broken.asTimeFunction(), 0.1));
}

}  // namespace
}  // namespace orvane::astro
