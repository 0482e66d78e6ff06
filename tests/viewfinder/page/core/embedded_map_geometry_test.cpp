/*
 * Checks the embedded map's geometry and timing: where its centre lies for a camera, how its panel
 * opens and is removed, how recentring is retried, and how the bottom panel is dragged and
 * reported. The functions under test take the current state and return the next one, so the tests
 * supply the timers themselves. A manual clock runs delayed callbacks as test time moves, which
 * makes the removal delay and the retry times exact without real waiting. Callbacks read the state
 * when they run, not when they were scheduled.
 */
#include "viewfinder/page/core/embedded_map_geometry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "common/geo/web_mercator.h"

namespace orvane::viewfinder {
namespace {

using std::chrono::milliseconds;

// Timed callbacks run when the test moves time past them.
class ManualClock {
 public:
  milliseconds now() const { return now_; }
  // Stores the absolute due time. A multimap keeps callbacks with equal times in the order they
  // were added.
  void after(milliseconds delay, std::function<void()> fn) { due_.emplace(now_ + delay, std::move(fn)); }
  void advance(milliseconds by) {
    const milliseconds end = now_ + by;
    // Looks at the front again on every pass, since a callback may add another one that also falls
    // due before the end.
    while (!due_.empty() && due_.begin()->first <= end) {
      // Taking the node out first keeps the function alive during its call and lets it schedule
      // more work in the same map.
      auto next = due_.extract(due_.begin());
      // Time stands at the due moment during the call, so chained delays add up: with 120 ms
      // retries, one advance of 1000 ms runs them at 120, 240 and so on.
      now_ = next.key();
      next.mapped()();
    }
    now_ = end;
  }
  bool idle() const { return due_.empty(); }

 private:
  milliseconds now_{0};
  std::multimap<milliseconds, std::function<void()>> due_;
};

TEST(EmbeddedMapCentre, CameraSitsAQuarterPanelBelowTheMiddle) {
  struct Case {
    common::GeoPoint camera;
    double zoom;
    double panel;
  };
  // Covers both hemispheres and a camera close to the 180° meridian, where the longitude must
  // still pass through unchanged.
  const Case cases[] = {{{47.37, 8.54}, 15, 254}, {{-33.9, 151.2}, 10, 500}, {{0, -179.5}, 3, 300}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.camera.latitude);
    const common::GeoPoint centre = mapCentreForCamera(k.camera, k.zoom, k.panel);
    EXPECT_NEAR(centre.longitude, k.camera.longitude, 1e-9);
    EXPECT_GT(centre.latitude, k.camera.latitude);
    // World pixels grow southward: the camera lies panel / 4 below the centre.
    const double gap =
        common::latToWorldPixelY(k.camera.latitude, k.zoom) - common::latToWorldPixelY(centre.latitude, k.zoom);
    // A panel of 254 gives a gap of 63.5 world pixels, whatever the zoom.
    EXPECT_NEAR(gap, k.panel / 4, 1e-6);
  }
  // Near the pole the camera is first held to the Mercator limit, the centre to 85.
  EXPECT_DOUBLE_EQ(mapCentreForCamera({89, 10}, 5, 254).latitude, 85);
  // This camera is inside the Mercator limit, but its centre lies further north and is held at 85.
  EXPECT_DOUBLE_EQ(mapCentreForCamera({85.04, 10}, 5, 254).latitude, 85);
  // At zoom 12 a quarter panel is too small a step to carry the centre from 84.9 past the limit.
  EXPECT_LT(mapCentreForCamera({84.9, 10}, 12, 254).latitude, 85);
  EXPECT_DOUBLE_EQ(mapCentreForCamera({-89, 10}, 20, 254).latitude, -85);
}

TEST(EmbeddedMapPanelPhase, RemovalWaitsAndAReopenKeepsThePanel) {
  ManualClock clock;
  MapPanelPhase phase;
  bool shown = true;
  // Opening takes two steps: the panel is first mounted but not expanded, and the next frame
  // expands it if the page is shown.
  const auto open = [&] {
    phase = mapPanelOpened(phase);
    EXPECT_EQ(phase, (MapPanelPhase{true, false}));
    phase = mapPanelFrameAfterOpening(phase, shown);
  };
  const auto close = [&] {
    phase = mapPanelClosed(phase);
    // Captures by reference, so the removal judges the phase and visibility as they are after the
    // delay. A copy would miss a reopening.
    clock.after(kMapPanelRemovalDelay, [&] { phase = mapPanelRemovalDue(phase, shown); });
  };

  open();
  EXPECT_EQ(phase, (MapPanelPhase{true, true}));
  close();
  EXPECT_EQ(phase, (MapPanelPhase{true, false}));
  // Together with the next millisecond this pins the delay at 220 ms.
  clock.advance(milliseconds(219));
  EXPECT_TRUE(phase.mounted);
  clock.advance(milliseconds(1));
  EXPECT_EQ(phase, (MapPanelPhase{false, false}));

  // Closed and opened again within the delay: the removal finds it open.
  open();
  close();
  clock.advance(milliseconds(100));
  open();
  // The clock passes 220 ms after the close, so the old removal does fire; it leaves the panel
  // alone because it is expanded again.
  clock.advance(milliseconds(200));
  EXPECT_EQ(phase, (MapPanelPhase{true, true}));

  // A hidden page neither expands nor removes the panel.
  shown = false;
  EXPECT_EQ(mapPanelFrameAfterOpening({true, false}, shown), (MapPanelPhase{true, false}));
  EXPECT_EQ(mapPanelRemovalDue({true, false}, shown), (MapPanelPhase{true, false}));
  // The frame step does not expand a panel that is not mounted, even on a shown page.
  EXPECT_EQ(mapPanelFrameAfterOpening({false, false}, true), (MapPanelPhase{false, false}));
}

TEST(EmbeddedMapRecentre, OnlyForcedRequestsWithAPinAct) {
  const common::GeoPoint pin{46.5, 7.9};
  EXPECT_FALSE(mapRecentreRequest(false, pin, true, kMapRecentreAttempts, 4));
  EXPECT_FALSE(mapRecentreRequest(true, std::nullopt, false, kMapRecentreAttemptsOnOpen, 4));
  const auto request = mapRecentreRequest(true, pin, false, kMapRecentreAttemptsOnOpen, 4);
  ASSERT_TRUE(request);
  // The generation is one above the 4 passed in, which makes attempts from earlier requests stale.
  // The animation flag, the attempt count and the pin are passed on.
  EXPECT_EQ(*request, (MapRecentreAttempt{5, false, 40, pin}));
}

// Runs the loop on the manual clock the way the page does: each try at
// once, each retry kMapRecentreRetryDelay later.
struct RecentreRun {
  ManualClock clock;
  // As many views as at opening means that the loop waits. The zoom of 25 and the direction of -90
  // are out of range on purpose, to show the clamping and the wrapping.
  MapRecentreSituation situation{.newestGeneration = 1,
                                 .pageShown = true,
                                 .panelExpanded = true,
                                 .attachedMapViews = 2,
                                 .attachedMapViewsAtOpening = 2,
                                 .processMapZoom = 25,
                                 .cameraDirection = -90,
                                 .panelHeight = 254};
  std::vector<MapRecentreMove> moves;
  std::vector<milliseconds> tries;
  // The answer given to every move; true ends the loop, false lets it use up its attempts.
  bool targetReported = false;

  void start(const MapRecentreAttempt& attempt) {
    tries.push_back(clock.now());
    const auto next = mapRecentreStep(attempt, situation, [this](const MapRecentreMove& m) {
      moves.push_back(m);
      return targetReported;
    });
    // Copies the next attempt into the callback, since the local one is gone by then. The callback
    // also keeps this object's address, so the run must stay in place while the clock holds work.
    if (next) clock.after(kMapRecentreRetryDelay, [this, n = *next] { start(n); });
  }
};

TEST(EmbeddedMapRecentre, MovesWhenTheMapIsAvailableAndStopsOnATarget) {
  RecentreRun run;
  const common::GeoPoint pin{46.5, 7.9};
  run.situation.attachedMapViews = 1;
  run.targetReported = true;
  run.start({1, true, 8, pin});
  ASSERT_EQ(run.moves.size(), 1u);
  const MapRecentreMove& m = run.moves[0];
  EXPECT_DOUBLE_EQ(m.zoom, 21);  // the process zoom 25, clamped
  EXPECT_DOUBLE_EQ(m.bearing, 270);
  EXPECT_TRUE(m.animate);
  // The centre is computed with the clamped zoom; with 25 the quarter panel would be a different
  // distance on the ground.
  EXPECT_EQ(m.target, mapCentreForCamera(pin, 21, 254));
  EXPECT_TRUE(run.clock.idle());

  // More views than at opening also moves it; without a target it goes on.
  RecentreRun more;
  more.situation.attachedMapViews = 3;
  more.start({1, false, 3, pin});
  more.clock.advance(milliseconds(1000));
  // The count of 3 includes the first try, so the tries fall at 0, 120 and 240 ms and the rest of
  // the second stays quiet.
  EXPECT_EQ(more.moves.size(), 3u);
  EXPECT_EQ(more.tries, (std::vector<milliseconds>{milliseconds(0), milliseconds(120), milliseconds(240)}));
}

TEST(EmbeddedMapRecentre, WaitsForAMapViewAndGivesUpAfterItsAttempts) {
  RecentreRun run;  // two views, as many as at opening: the home map's own
  run.start({1, false, kMapRecentreAttemptsOnOpen, {46.5, 7.9}});
  run.clock.advance(milliseconds(10000));
  EXPECT_TRUE(run.moves.empty());
  ASSERT_EQ(run.tries.size(), 40u);
  EXPECT_EQ(run.tries.back(), milliseconds(39 * 120));  // 39 waits, about 4.7 s

  // No map view at all: every try asks for the move, none reports a target.
  RecentreRun none;
  none.situation.attachedMapViews = 0;
  none.start({1, false, kMapRecentreAttemptsOnOpen, {46.5, 7.9}});
  none.clock.advance(milliseconds(10000));
  EXPECT_EQ(none.moves.size(), 40u);
  EXPECT_TRUE(none.clock.idle());
}

TEST(EmbeddedMapRecentre, ANewerRequestOrAClosedPanelEndsTheLoop) {
  RecentreRun run;
  run.start({1, false, 8, {46.5, 7.9}});
  run.clock.advance(milliseconds(250));
  // Tries ran at 0, 120 and 240 ms; the one for 360 ms is already scheduled when the generation
  // changes.
  EXPECT_EQ(run.tries.size(), 3u);
  run.situation.newestGeneration = 2;
  run.clock.advance(milliseconds(1000));
  EXPECT_EQ(run.tries.size(), 4u);  // the stale try ran and stopped
  EXPECT_TRUE(run.clock.idle());

  // Switches off the page in the first pass and the panel in the second.
  for (int gate = 0; gate < 2; ++gate) {
    RecentreRun hidden;
    (gate == 0 ? hidden.situation.pageShown : hidden.situation.panelExpanded) = false;
    // With no map view a move would be asked for at once, so the empty list proves that the gate
    // stopped it.
    hidden.situation.attachedMapViews = 0;
    hidden.start({1, false, 8, {46.5, 7.9}});
    EXPECT_TRUE(hidden.moves.empty());
    EXPECT_TRUE(hidden.clock.idle());
  }
}

TEST(BottomPanelDrag, HeightsWhileDraggingAndOnRelease) {
  const double screen = 1000;  // at most 700

  // A stored height comes first, then the second argument, then 120; the result is capped at 70%
  // of the screen.
  EXPECT_DOUBLE_EQ(bottomPanelDragStart(std::nullopt, std::nullopt, screen), 120);
  EXPECT_DOUBLE_EQ(bottomPanelDragStart(std::nullopt, 340.0, screen), 340);
  EXPECT_DOUBLE_EQ(bottomPanelDragStart(std::nullopt, 800.0, screen), 700);
  EXPECT_DOUBLE_EQ(bottomPanelDragStart(250.0, 340.0, screen), 250);

  EXPECT_DOUBLE_EQ(bottomPanelDragUpdate(300.0, 40, screen), 260);   // dragged down: lower
  EXPECT_DOUBLE_EQ(bottomPanelDragUpdate(300.0, -100, screen), 400);
  EXPECT_DOUBLE_EQ(bottomPanelDragUpdate(100.0, 90, screen), 60);    // as low as 60 while held
  // Without a stored height the drag starts from 120, and moving up by 10 gives 130.
  EXPECT_DOUBLE_EQ(bottomPanelDragUpdate(std::nullopt, -10, screen), 130);
  EXPECT_DOUBLE_EQ(bottomPanelDragUpdate(650.0, -200, screen), 700);

  // An empty kept value means that the panel closes.
  struct Release {
    std::optional<double> stored;
    double speed;
    std::optional<double> kept;
  };
  // The speed limit is strict, so 500 keeps the panel and 501 closes it. A slow release keeps it
  // from 160 upward, with 160 included, and a height of 900 is cut to 700.
  const Release releases[] = {
      {400.0, 600, std::nullopt},  // a fling closes at any height
      {400.0, 501, std::nullopt},  {400.0, 500, 400.0},
      {150.0, 0, std::nullopt},    // slow at 150 closes
      {170.0, 0, 170.0},           {159.9, 0, std::nullopt}, {160.0, 0, 160.0},
      {std::nullopt, 0, std::nullopt}, {900.0, 0, 700.0},
  };
  for (const Release& r : releases) {
    SCOPED_TRACE(testing::Message() << r.stored.value_or(-1) << " at " << r.speed);
    EXPECT_EQ(bottomPanelDragEnd(r.stored, r.speed, screen), r.kept);
  }
}

TEST(BottomPanelReport, OnlyOnChangeUnlessForced) {
  struct Case {
    bool dof, drone, last, force;
    std::optional<bool> reported;
  };
  // The panel counts as open when either flag is set. That state is reported if it differs from
  // the last one or if forced, so both flags on after a last report of true gives nothing.
  const Case cases[] = {
      {true, false, false, false, true},   {false, true, false, false, true}, {true, true, true, false, std::nullopt},
      {false, false, true, false, false},  {false, false, false, false, std::nullopt},
      {false, false, false, true, false},  {true, false, true, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.dof << k.drone << k.last << k.force);
    EXPECT_EQ(bottomPanelReport(k.dof, k.drone, k.last, k.force), k.reported);
  }
}

}  // namespace
}  // namespace orvane::viewfinder
