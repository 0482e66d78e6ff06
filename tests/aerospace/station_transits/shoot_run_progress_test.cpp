/*
 * Checks how far a shoot run has come along its plan, first as a fraction, then as an arrow
 * position, then on the painted bar. The fraction is built from the run's phase, its frame index
 * and the time within that frame. The arrow is centred on that fraction of the width and held
 * inside the strip. The bar takes the time from the replaceable pass shoot clock, so the test can
 * fix the moment it draws.
 */
#include "aerospace/station_transits/shoot_run_progress.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <memory>

#include "aerospace/station_transits/ui/shoot_run_progress_bar.h"
#include "common/widgets/view_test_support.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;
using base::Duration;
using P = ShootRunPhase;

const DateTime kStart = DateTime::utc(2026, 7, 1, 21, 30, 0);

// `count` steps of `lengthMs`, back to back from kStart.
StationPassShotPlan steps(int count, int lengthMs) {
  // A length of 0 is allowed and puts every frame at kStart with no duration, which one of the
  // cases below relies on.
  StationPassShotPlan plan;
  for (int i = 0; i < count; ++i) {
    const DateTime start = kStart.add(Duration::milliseconds(i * lengthMs));
    plan.frames.push_back({start, start.add(Duration::milliseconds(lengthMs))});
  }
  return plan;
}

std::shared_ptr<StationPassShootRun> runAt(P phase, int frameIndex) {
  auto run = std::make_shared<StationPassShootRun>();
  run->phase = phase;
  run->frameIndex = frameIndex;
  return run;
}

DateTime at(int ms) { return kStart.add(Duration::milliseconds(ms)); }

TEST(ShootRunProgressTest, TheFractionFollowsThePhaseAndTheTimeInTheStep) {
  const StationPassShotPlan ten = steps(10, 1000);
  struct Case {
    const char* what;
    StationPassShotPlan plan;
    std::shared_ptr<StationPassShootRun> run;
    DateTime now;
    std::optional<double> expected;
  };
  // The fraction is (index + elapsed part of the step) / count, with the part held between 0 and
  // 1. Halfway through index 2 of 10 gives 2.5 / 10 = 0.25; index 3 before its start gives 3 / 10.
  // Steps without length count no part, so index 1 of 4 gives 0.25 with no division by zero.
  const std::vector<Case> cases = {
      {"no run", ten, nullptr, at(0), std::nullopt},
      {"no steps", {}, runAt(P::capturing, 0), at(0), std::nullopt},
      {"idle", ten, runAt(P::idle, 0), at(0), std::nullopt},
      {"done", ten, runAt(P::done, 9), at(0), std::nullopt},
      {"failed", ten, runAt(P::failed, 0), at(0), std::nullopt},
      {"camera gone", ten, runAt(P::cameraGone, 0), at(0), std::nullopt},
      {"waiting: the left end", ten, runAt(P::waiting, 0), at(-60'000), 0.0},
      {"halfway through step 3 of 10", ten, runAt(P::capturing, 2), at(2500), 0.25},
      {"between frames, before the step's start", ten, runAt(P::betweenFrames, 3), at(1000), 0.3},
      {"past the last step, still capturing", ten, runAt(P::capturing, 9), at(60'000), 1.0},
      {"an index past the plan", ten, runAt(P::capturing, 12), at(60'000), 1.0},
      {"steps without length jump", steps(4, 0), runAt(P::capturing, 1), at(500), 0.25},
  };
  for (const Case& c : cases) {
    const std::optional<double> fraction = shootProgressFraction(c.plan, c.run.get(), c.now);
    // Stops before a value is compared with none; the `if` below then skips the cases where both
    // are rightly empty.
    ASSERT_EQ(fraction.has_value(), c.expected.has_value()) << c.what;
    if (fraction) EXPECT_DOUBLE_EQ(*fraction, *c.expected) << c.what;
  }
}

TEST(ShootRunProgressTest, TheArrowStaysOnTheStrip) {
  EXPECT_EQ(shootProgressArrowLeft(0, 300), 0);
  EXPECT_EQ(shootProgressArrowLeft(0.25, 300), 0.25 * 300 - 11);
  // The arrow is 22 wide, so its left edge is the point minus 11: 300 - 11 = 289, held to 300 - 22
  // = 278.
  EXPECT_EQ(shootProgressArrowLeft(1, 300), 278);
  EXPECT_EQ(shootProgressArrowLeft(0.5, 10), 0);  // narrower than the arrow
}

TEST(ShootRunProgressTest, TheBarPaintsTheStripAndPlacesTheArrow) {
  auto run = runAt(P::capturing, 2);
  setPassShootClock([] { return at(2500); });
  // Starts at an impossible count, so a painter that was never called shows up in the check below.
  int stripCount = -1;
  QRectF stripRect;
  auto paintStrip = [&](QPainter& painter, const QRectF& rect, int count, const QColor& segment, const QColor& track) {
    stripCount = count;
    stripRect = rect;
    // Stand-in segments so the snapshot shows where the strip lies.
    painter.fillRect(rect, track);
    const double w = rect.width() / count;
    for (int i = 0; i < count; ++i) painter.fillRect(QRectF(rect.left() + i * w + 1, rect.top() + 4, w - 2, 12), segment);
  };
  QWidget window;
  window.resize(320, 60);
  auto* bar = new ShootRunProgressBar(steps(10, 1000), run, paintStrip, &window);
  bar->setGeometry(10, 10, 300, 36);
  window.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(bar->height(), 36);
  ASSERT_TRUE(bar->arrowLeft().has_value());
  EXPECT_DOUBLE_EQ(*bar->arrowLeft(), 0.25 * 300 - 11);
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/shoot_run_progress.png"));
  EXPECT_EQ(stripCount, 10);
  // The strip is given in the bar's own coordinates, hence 0, 0 and not 10, 10. It takes the upper
  // 20 of 36 pixels and leaves 16 for the arrow row.
  EXPECT_EQ(stripRect, QRectF(0, 0, 300, 20));

  bar->setRun(nullptr);  // no run: the arrow row stays empty but keeps its height
  EXPECT_EQ(bar->arrowLeft(), std::nullopt);
  EXPECT_EQ(bar->height(), 36);
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/shoot_run_progress_no_run.png"));
  // The clock is shared beyond this test, so the fixed time has to be taken out again.
  setPassShootClock({});
}

}  // namespace
}  // namespace orvane::aerospace
