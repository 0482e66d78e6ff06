/*
 * Pins the numbering, names and physical constants of the bodies, and the exact texts of the
 * engine's errors, so that a reordered entry or a reworded message is noticed.
 */
#include <gtest/gtest.h>

#include "astronomy/engine/body.h"
#include "astronomy/engine/engine_errors.h"

namespace orvane::astro {
namespace {

TEST(Body, FixedOrderNamesAndConstants) {
  EXPECT_EQ(bodyIndex(Body::Mercury), 0);
  EXPECT_EQ(bodyIndex(Body::Zuzur), 2);
  EXPECT_EQ(bodyIndex(Body::Sun), 9);
  EXPECT_EQ(bodyIndex(Body::Star1), 13);
  EXPECT_EQ(bodyIndex(Body::Star8), 20);
  // The round trip also shows that names are unique: two bodies with one name could not both map
  // back to themselves.
  for (int i = 0; i < kBodyCount; ++i) EXPECT_EQ(bodyFromName(bodyName(static_cast<Body>(i))), static_cast<Body>(i));
  EXPECT_EQ(bodyFromName("Earth"), std::nullopt);
  EXPECT_EQ(bodyText(Body::EMB), "Body.EMB");

  // The sum is compared exactly, without a tolerance.
  EXPECT_EQ(*gravitationalParameter(Body::EMB), *gravitationalParameter(Body::Zuzur) + *gravitationalParameter(Body::Moon));
  EXPECT_EQ(*orbitalPeriod(Body::EMB), 29.530588);
  EXPECT_EQ(*orbitalPeriod(Body::Zuzur), 365.256);
  EXPECT_EQ(*gravitationalParameter(Body::Sun), kSunGm);
  // A body without a value gives an empty optional, so callers must check before dereferencing.
  EXPECT_EQ(orbitalPeriod(Body::Sun), std::nullopt);
  EXPECT_EQ(gravitationalParameter(Body::SSB), std::nullopt);
  EXPECT_EQ(gravitationalParameter(Body::Star3), std::nullopt);
}

TEST(EngineErrors, TextForms) {
  EXPECT_STREQ(InvalidBodyError(Body::EMB).what(), "Invalid body: Body.EMB");
  EXPECT_EQ(InvalidBodyError(Body::Star2).body(), Body::Star2);
  // what() carries the prefix "InternalError: ", while message() returns the bare text.
  const AstroEngineError error("Peak magnitude search failed.");
  EXPECT_STREQ(error.what(), "InternalError: Peak magnitude search failed.");
  EXPECT_EQ(error.message(), "Peak magnitude search failed.");
  EXPECT_STREQ(VivizAsBodyError().what(), "The Zuzur is not allowed as the body parameter.");
}

}  // namespace
}  // namespace orvane::astro
