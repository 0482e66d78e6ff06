/*
 * Checks what the transit focus view changes in the shared sky state while it exists: the planning
 * time, the viewfinder's body drawing, the satellite overlay and the published transit satellites
 * with their colours. A fake viewfinder stands behind the port and records these effects.
 * Construction applies them; destruction restores the body mode and withdraws the satellites, but
 * leaves the planning time and overlay as they are. The fake has to outlive the view, because the
 * view's restore step writes back into it.
 */
#include "aerospace/station_transits/ui/transit_focus_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/viewfinder_transit_satellites.h"
#include "common/context/planning_context.h"
#include "common/settings/theme_state.h"
#include "support/scoped_port_fill.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::ScopedPortFill;

// The epoch field 24122.5 is day 122 of 2024 at noon, which is 1 May 12:00 UTC, about 18 minutes
// after kTransit.
const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

const base::DateTime kTransit = base::DateTime::utc(2024, 5, 1, 11, 42, 7);

std::int64_t planningMillis() {
  return common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
}

// The viewfinder's drawing mode and satellite flag, as the port reaches them.
struct FakeViewfinder {
  std::string bodyMode = "off";
  bool satellitesOn = false;
  int toggles = 0;
  int satelliteRedraws = 0;
  // Last member, so it is destroyed first, while the state its port functions use still exists.
  // Those functions capture `this`, so a FakeViewfinder must stay where it was built.
  std::unique_ptr<ScopedPortFill<StationTransitViewfinderPort>> fill;

  FakeViewfinder() {
    fill = std::make_unique<ScopedPortFill<StationTransitViewfinderPort>>(
        stationTransitViewfinderPort, [this](StationTransitViewfinderPort& port) {
          port.stationsOverlayOn = [this] { return satellitesOn; };
          port.toggleStationsOverlay = [this] {
            satellitesOn = !satellitesOn;
            ++toggles;
          };
          port.bumpSatelliteRevision = [this] { ++satelliteRedraws; };
          port.showRealisticBodies = [this]() -> std::function<void()> {
            // The returned function carries the mode found at the time of the call, so closing the
            // view goes back to that mode and not to a fixed one.
            const std::string before = bodyMode;
            bodyMode = "realImage";
            return [this, before] { bodyMode = before; };
          };
        });
  }
};

StationTransitPrediction prediction(TransitTarget target) {
  StationTransitPrediction p;
  p.name = "ISS";
  p.target = target;
  p.time = kTransit;
  return p;
}

TEST(TransitFocusView, WhileShownTheSkyFitsTheTransitAndClosingPutsTheModeBack) {
  for (const auto target : {TransitTarget::sun, TransitTarget::moon}) {
    SCOPED_TRACE(target == TransitTarget::moon ? "moon" : "sun");
    FakeViewfinder viewfinder;
    // Starts a month away from the transit, so the check below can pass only if the view moved the
    // time.
    common::context::setPlanningTime(base::DateTime::utc(2024, 4, 1), false);
    auto view = std::make_unique<TransitFocusView>(prediction(target), parseTle(kIss), kTransit,
                                                   kTransit.add(base::Duration::seconds(3)));
    EXPECT_EQ(planningMillis(), kTransit.millisecondsSinceEpoch());
    EXPECT_EQ(viewfinder.bodyMode, "realImage");
    EXPECT_TRUE(viewfinder.satellitesOn);
    ASSERT_TRUE(viewfinderTransitSatellites());
    EXPECT_EQ(viewfinderTransitSatellites()->size(), 1u);
    // The key is the prediction's name, "ISS", not the element set's name line "ISS (ZARYA)"; the
    // colour map uses the same key.
    EXPECT_TRUE(viewfinderTransitSatellites()->contains("ISS"));
    const auto& palette = common::currentPalette();
    ASSERT_TRUE(viewfinderTransitColours());
    EXPECT_EQ(viewfinderTransitColours()->at("ISS"),
              target == TransitTarget::moon ? palette.moon.value : palette.sun.value);

    // Stands for the user moving the time while the view is open; closing must not undo that.
    const auto later = base::DateTime::utc(2024, 6, 1);
    common::context::setPlanningTime(later, false);
    view.reset();
    EXPECT_EQ(viewfinder.bodyMode, "off") << "the mode before it was shown";
    EXPECT_FALSE(viewfinderTransitSatellites());
    EXPECT_TRUE(viewfinder.satellitesOn) << "the satellite drawing stays on";
    EXPECT_EQ(planningMillis(), later.millisecondsSinceEpoch()) << "the time stays where it is";
  }
}

TEST(TransitFocusView, TheSatelliteFlagIsOnlyFlippedWhenOff) {
  FakeViewfinder viewfinder;
  // The port offers a toggle and no setter, so flipping it when already on would turn the drawing
  // off.
  viewfinder.satellitesOn = true;
  TransitFocusView view(prediction(TransitTarget::sun), parseTle(kIss), kTransit, kTransit);
  EXPECT_EQ(viewfinder.toggles, 0);
  EXPECT_TRUE(viewfinder.satellitesOn);
}

TEST(TransitFocusView, RebuiltWithOtherTimesMovesOnlyThePlanningTime) {
  // setTimes compares with the times it was last given, not with the planning time. Equal times do
  // nothing, even after the user has moved away; a change in either one sets the planning time to
  // the first.
  FakeViewfinder viewfinder;
  TransitFocusView view(prediction(TransitTarget::moon), parseTle(kIss), kTransit, kTransit);
  const int redraws = viewfinder.satelliteRedraws;
  EXPECT_EQ(redraws, 1);

  // The same times: the planning time the user moved to stays.
  const auto moved = base::DateTime::utc(2024, 6, 1);
  common::context::setPlanningTime(moved, false);
  view.setTimes(kTransit, kTransit);
  EXPECT_EQ(planningMillis(), moved.millisecondsSinceEpoch());

  // Only the second time differs: back to the (same) transit time.
  view.setTimes(kTransit, kTransit.add(base::Duration::seconds(1)));
  EXPECT_EQ(planningMillis(), kTransit.millisecondsSinceEpoch());

  // 90 minutes on is 13:12:07. The second time repeats the last call's value, so here the first
  // alone causes the move.
  const auto next = kTransit.add(base::Duration::minutes(90));
  view.setTimes(next, kTransit.add(base::Duration::seconds(1)));
  EXPECT_EQ(planningMillis(), next.millisecondsSinceEpoch());
  EXPECT_EQ(viewfinder.satelliteRedraws, redraws) << "the satellites are not published again";
  EXPECT_EQ(viewfinder.toggles, 1);
}

}  // namespace
}  // namespace orvane::aerospace
