/*
 * Checks the splash from its arithmetic up to its widget. The first two tests call plain functions
 * that turn an animation time into frame values and a window size into a logo column. The rest
 * open a SplashHost on a manually advanced clock, so each stage and wait is reached by adding
 * exact durations instead of sleeping. Two conditions meet in the host: the splash has ended, and
 * the application is ready. The tests take them in both orders, and also hide or destroy the host
 * during its final wait.
 */
#include "root/splash/splash_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <memory>

#include "common/widgets/view_test_support.h"
#include "platform/ui/manual_animation_clock.h"
#include "root/splash/splash_overlay.h"
#include "root/splash/splash_frame_values.h"

namespace orvane::root {
namespace {

using namespace std::chrono_literals;

TEST(SplashFrameValuesTest, EachPieceRunsOverItsOwnPartOfTheAnimation) {
  const platform::ui::CubicCurve linear{0, 0, 1, 1};
  struct Case {
    double t, a, b, expected;
  };
  const Case intervals[] = {
      {0.0, 0.7, 0.9, 0.0}, {0.7, 0.7, 0.9, 0.0}, {0.8, 0.7, 0.9, 0.5},
      {0.9, 0.7, 0.9, 1.0}, {1.0, 0.7, 0.9, 1.0}, {-1.0, 0.2, 0.4, 0.0},
  };
  for (const Case& c : intervals) {
    EXPECT_NEAR(easedProgress(linear, c.t, c.a, c.b), c.expected, 1e-9) << c.t << " in " << c.a << ".." << c.b;
  }

  const SplashFrameValues start = splashFrameValues(0.0);
  EXPECT_EQ(start.globeScale, 0.0);
  EXPECT_EQ(start.globeOpacity, 0.0);
  EXPECT_EQ(start.ringProgress, 0.0);
  EXPECT_EQ(start.wordmarkOpacity, 0.0);
  // 0.83 falls just before the ring's start at 0.84 and just after the wordmark's at 0.82, so one
  // sample separates three pieces: the globe past full size, no ring yet, and a faint wordmark.
  const SplashFrameValues middle = splashFrameValues(0.83);
  EXPECT_GT(middle.globeScale, 1.0) << "the globe overshoots before it settles";
  EXPECT_EQ(middle.globeOpacity, 1.0);
  EXPECT_EQ(middle.ringProgress, 0.0) << "the ring starts at 0.84";
  EXPECT_GT(middle.wordmarkOpacity, 0.0);
  EXPECT_LT(middle.wordmarkOpacity, 0.2);
  const SplashFrameValues end = splashFrameValues(1.0);
  EXPECT_NEAR(end.globeScale, 1.0, 1e-9);
  EXPECT_NEAR(end.ringProgress, 1.0, 1e-9);
  EXPECT_NEAR(end.wordmarkOpacity, 1.0, 1e-9);
}

// The side is 0.42 of the shorter window side, held between 140 and 280. The last two windows land
// just inside those limits, 0.42 * 333.4 = 140.028 and 0.42 * 666.6 = 279.972, so a limit applied
// too early would show.
TEST(SplashFrameValuesTest, TheLogoColumnFollowsTheShorterSideWithinItsLimits) {
  struct Case {
    QSizeF window;
    double side;
  };
  const Case cases[] = {
      {{300, 200}, 140},    // 84 raised to the minimum
      {{1000, 800}, 280},   // 336 lowered to the maximum
      {{420, 500}, 176.4},  // 0.42 of the shorter side
      {{333.4, 900}, 140.028},
      {{900, 666.6}, 279.972},
  };
  for (const Case& c : cases) {
    const StartLogoColumn column = startLogoColumn(c.window);
    EXPECT_NEAR(column.side, c.side, 1e-9) << c.window.width() << " x " << c.window.height();
    EXPECT_NEAR(column.logo.width(), c.side, 1e-9);
    EXPECT_NEAR(column.wordmark.top() - column.logo.bottom(), 24, 1e-9);
    EXPECT_NEAR(column.wordmark.width(), 0.95 * c.side, 1e-9);
    // For a side of 280 the wordmark is 266 wide and about 71.25 high. The divisor has only four
    // decimals, so the tolerance is wider than for the other measures.
    EXPECT_NEAR(column.wordmark.height(), 0.95 * c.side / 3.7333, 1e-3);
    EXPECT_NEAR(column.logo.center().x(), c.window.width() / 2, 1e-9);
    // The space above the logo equals the space below the wordmark, so logo, gap and wordmark are
    // centred as one block.
    EXPECT_NEAR(column.logo.top(), c.window.height() - column.wordmark.bottom(), 1e-9) << "centred vertically";
  }
  // The wordmark stays fully transparent until 82 % of the animation.
  EXPECT_EQ(splashFrameValues(0.5).wordmarkOpacity, 0.0);
  EXPECT_EQ(splashFrameValues(0.82).wordmarkOpacity, 0.0);
  EXPECT_GT(splashFrameValues(0.83).wordmarkOpacity, 0.0);
}

class SplashHostTest : public ::testing::Test {
 protected:
  // The host goes first, while the clock still exists. Widgets handed to deleteLater are then
  // deleted by sending the DeferredDelete events explicitly, because processEvents() does not
  // deliver those.
  ~SplashHostTest() override {
    host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Replaces the current host, so a reference from an earlier call dangles afterwards. Readiness
  // is set before show(), which lets a test start with the application either ready or not. The
  // counter is not reset here: a second open(true) in one test adds to it.
  SplashHost& open(bool ready) {
    host = std::make_unique<SplashHost>([this] {
      ++built;
      return new QWidget;
    });
    host->resize(420, 760);
    host->setReady(ready);
    host->show();
    QApplication::processEvents();
    return *host;
  }
  // To the moment the splash calls the host back: its animation and 200 ms.
  void playSplash() { clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay); }

  // Declared before the host and therefore destroyed after it.
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<SplashHost> host;
  int built = 0;
};

TEST_F(SplashHostTest, AReadyApplicationIsBuiltUnderTheSplashWhichGoes200msAfterItsEnd) {
  SplashHost& splash = open(true);
  EXPECT_EQ(built, 1);
  ASSERT_NE(splash.child(), nullptr);
  ASSERT_NE(splash.overlay(), nullptr);
  EXPECT_EQ(splash.child()->objectName(), QStringLiteral("splash-child"));
  EXPECT_EQ(splash.overlay()->objectName(), QStringLiteral("splash-overlay"));
  EXPECT_EQ(splash.child()->geometry(), splash.rect());
  // The logo stands in the logo square of the column, its seven layers filling it.
  const SplashLogoWipe* logo = splash.overlay()->logo();
  ASSERT_NE(logo, nullptr);
  const QRectF square = startLogoColumn(splash.size()).logo;
  EXPECT_NEAR(logo->x(), square.left(), 0.5);
  EXPECT_NEAR(logo->y(), square.top(), 0.5);
  EXPECT_NEAR(logo->width(), square.width(), 0.5) << "whole pixels";
  for (const SplashLayer* layer : logo->layers()) EXPECT_EQ(layer->size(), logo->size());

  // Multiplying before dividing keeps the integer duration from being cut to zero. The 88 and 12
  // percent steps together make up the whole animation.
  clock.advance(SplashOverlay::kDuration * 88 / 100);
  EXPECT_TRUE(splash.grab().save(common::testing::snapshotDir() + "/splash_animating.png"));
  clock.advance(SplashOverlay::kDuration * 12 / 100);
  EXPECT_TRUE(splash.grab().save(common::testing::snapshotDir() + "/splash_played.png"));

  // Two waits follow the animation, first the overlay's and then the host's. This stops 10 ms
  // short of their sum, and the 20 ms step below crosses it.
  clock.advance(SplashOverlay::kFinishDelay + SplashHost::kFinishDelay - 10ms);
  EXPECT_FALSE(splash.finished());
  ASSERT_NE(splash.overlay(), nullptr);
  // A QPointer becomes null when its widget is deleted, so the overlay can still be checked after
  // the host has let go of it.
  const QPointer<QWidget> overlay(splash.overlay());
  clock.advance(20ms);
  EXPECT_TRUE(splash.finished());
  EXPECT_EQ(splash.overlay(), nullptr);
  // Gone from the screen before the event loop deletes it.
  EXPECT_TRUE(overlay.isNull() || !overlay->isVisible());
  EXPECT_FALSE(splashShowing().value());
  EXPECT_EQ(built, 1) << "the application is not built twice";
  splash.setReady(false);
  EXPECT_TRUE(splash.finished()) << "finished never goes back";
}

TEST_F(SplashHostTest, TheSwooshBurstAndFlareStagesShowInTurn) {
  SplashHost& splash = open(false);
  // The stages at their own moments: swoosh turning in, burst, flare with the globe.
  const std::pair<int, const char*> moments[] = {{20, "splash_swoosh"}, {60, "splash_burst"}, {80, "splash_flare"}};
  // The clock moves by differences: 20, then 40, then 20 percent of the duration.
  int reached = 0;
  for (const auto& [percent, name] : moments) {
    clock.advance(SplashOverlay::kDuration * (percent - reached) / 100);
    reached = percent;
    EXPECT_NEAR(splash.overlay()->animation().value(), percent / 100.0, 0.02);
    EXPECT_TRUE(splash.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
}

TEST_F(SplashHostTest, ASplashThatEndsFirstStaysAloneUntilTheApplicationIsReady) {
  SplashHost& splash = open(false);
  playSplash();
  // The host's own wait is over, so it counts as finished, yet the overlay stays up because there
  // is no application to put in its place.
  clock.advance(SplashHost::kFinishDelay + 10ms);
  EXPECT_TRUE(splash.finished());
  EXPECT_EQ(built, 0) << "nothing is built before the application is ready";
  EXPECT_EQ(splash.child(), nullptr);
  EXPECT_NE(splash.overlay(), nullptr);

  // No events are processed after this call, so building the application and dropping the overlay
  // both happen inside setReady().
  splash.setReady(true);
  EXPECT_EQ(built, 1);
  ASSERT_NE(splash.child(), nullptr);
  EXPECT_EQ(splash.overlay(), nullptr) << "the application alone";
}

TEST_F(SplashHostTest, ARepeatedFinishCallStartsNoSecondWaitAndAHiddenHostIgnoresIt) {
  SplashHost& splash = open(true);
  splash.overlayFinished();
  clock.advance(150ms);
  // The second call comes 150 ms into the wait. At 210 ms the first wait of 200 ms has ended,
  // whereas a restarted one would last until 350 ms.
  splash.overlayFinished();
  clock.advance(60ms);
  EXPECT_TRUE(splash.finished()) << "200 ms after the first call";

  SplashHost& hidden = open(true);
  hidden.hide();
  hidden.overlayFinished();
  clock.advance(300ms);
  EXPECT_FALSE(hidden.finished());
}

TEST_F(SplashHostTest, TheEndTimerFiringAfterTheHostWentChangesNothing) {
  SplashHost& splash = open(true);
  splash.overlayFinished();
  clock.advance(100ms);
  // Hidden at 100 ms, the host is still hidden when the 200 ms run out; the check comes at 250 ms.
  splash.hide();
  clock.advance(150ms);
  EXPECT_FALSE(splash.finished()) << "hidden while the wait ran";
  EXPECT_NE(splash.overlay(), nullptr);

  // Here the host is destroyed halfway through its wait. No expectation follows: getting through
  // the next 300 ms without a crash is the check.
  open(true).overlayFinished();
  clock.advance(100ms);
  host.reset();
  clock.advance(300ms);  // the timer went with its host
  QApplication::processEvents();
}

}  // namespace
}  // namespace orvane::root
