// The target list's Qt-side pieces: the row text and the star list moved to
// the epoch, which the single-star section reads.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/async_test_helpers.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/deep_sky/stars_at_epoch.h"
#include "planning/photo_calculators/polar/polar_target_list.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"

namespace orvane::planning {
namespace {

TEST(PolarTargetRowText, WritesAltitudeAzimuthPoleDistanceAndMagnitude) {
  struct Case {
    PolarTarget target;
    const char* text;
  };
  const Case cases[] = {
      {{.azimuthDeg = 120, .altitudeDeg = 35.2, .poleDistanceDeg = 40.4, .magnitude = -1.5},
       "35.2° alt · 120° az · Δ40.4° · -1.5 mag"},
      {{.azimuthDeg = 181.26, .altitudeDeg = 12.04, .poleDistanceDeg = 63}, "12.0° alt · 181.3° az · Δ63°"},  // Sun, Moon; 12.04 is not whole
      {{.azimuthDeg = 0.5, .altitudeDeg = 51.9, .poleDistanceDeg = 0.7, .magnitude = 1.98},
       "51.9° alt · 0.5° az · Δ0.7° · 2.0 mag"},
      {{.azimuthDeg = 10, .altitudeDeg = 5, .poleDistanceDeg = 1, .magnitude = 0.0}, "5° alt · 10° az · Δ1° · 0.0 mag"},
  };
  for (const Case& c : cases) EXPECT_EQ(polarTargetRowText(c.target), c.text);
}

class StarsAtEpochTest : public ::testing::Test {
 protected:
  void TearDown() override {
    map::resetSkyCatalogueForTesting();
    platform::drainMicrotasks();
  }
};

TEST_F(StarsAtEpochTest, NoneBeforeTheLoadThenOneListPerYear) {
  map::resetSkyCatalogueForTesting();
  const base::DateTime march = base::DateTime::utc(2026, 3, 1);
  EXPECT_EQ(starsAtEpoch(march), nullptr);

  bool loaded = false;
  platform::runDetached([](bool& done) -> QCoro::Task<> {
    co_await map::ensureSkyCatalogueLoaded();
    done = true;
  }(loaded));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return loaded; }));

  const auto first = starsAtEpoch(march);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->size(), map::loadedSkyStars()->size());
  EXPECT_EQ(starsAtEpoch(base::DateTime::utc(2026, 11, 30)), first) << "the same year shares its list";
  const auto other = starsAtEpoch(base::DateTime::utc(2031, 1, 1));
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);
  // The packaged list gives no proper motions, so the stars keep their places and order.
  EXPECT_EQ(*other, *map::loadedSkyStars());
}

}  // namespace
}  // namespace orvane::planning
