#include "camera/ui/pulsing_side_hint.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QImage>
#include <cmath>
#include <limits>

#include "common/widgets/view_test_support.h"
#include "platform/ui/animation_preference.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using platform::ui::ManualAnimationClock;
using Inputs = PulsingSideHint::Inputs;

class PulsingSideHintTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::ui::setPlatformDisablesAnimations(false); }
  ManualAnimationClock clock;
};

TEST_F(PulsingSideHintTest, OpacityShowsDisabledIdleAndActive) {
  const struct {
    Inputs inputs;
    double opacity;
    bool pulses;
  } cases[] = {
      {{true, false, false}, 0.12, false},
      {{true, false, true}, 0.12, false},  // not enabled wins over active
      {{false, true, false}, 0.3, true},
      {{true, true, true}, 1.0, false},
  };
  for (const auto& c : cases) {
    PulsingSideHint hint(c.inputs);
    EXPECT_DOUBLE_EQ(hint.opacity(), c.opacity) << c.inputs.enabled << c.inputs.active;
    EXPECT_EQ(hint.animating(), c.pulses) << c.inputs.enabled << c.inputs.active;
    EXPECT_EQ(hint.size(), QSize(14, 14));
  }
}

TEST_F(PulsingSideHintTest, AnEligibleHintPulsesThreeTimesThenRestsAtTheEnd) {
  PulsingSideHint hint({true, true, false});
  ASSERT_TRUE(hint.animation().isAnimating());
  clock.advance(1600ms);
  EXPECT_EQ(hint.cycles(), 1);
  EXPECT_TRUE(hint.animation().isAnimating());
  clock.advance(1600ms);
  EXPECT_EQ(hint.cycles(), 2);
  EXPECT_TRUE(hint.animation().isAnimating());
  clock.advance(1599ms);
  EXPECT_TRUE(hint.animation().isAnimating()) << "the third pulse is still running just before 4.8 s";
  clock.advance(1ms);
  EXPECT_EQ(hint.cycles(), 3);
  EXPECT_FALSE(hint.animation().isAnimating());
  EXPECT_DOUBLE_EQ(hint.animation().value(), 1.0);
  clock.advance(5s);
  EXPECT_EQ(hint.cycles(), 3);
  EXPECT_FALSE(clock.hasTickers());
}

TEST_F(PulsingSideHintTest, ARebuildThatStaysEligibleKeepsThePulsesGoing) {
  PulsingSideHint hint({true, true, false});
  clock.advance(2000ms);
  const double before = hint.animation().value();
  hint.setInputs({true, true, false});
  EXPECT_EQ(hint.cycles(), 1);
  EXPECT_DOUBLE_EQ(hint.animation().value(), before);
  // Losing and regaining eligibility starts over with no cycles.
  hint.setInputs({true, false, false});
  hint.setInputs({true, true, false});
  EXPECT_EQ(hint.cycles(), 0);
  EXPECT_DOUBLE_EQ(hint.animation().value(), 0.0);
  EXPECT_TRUE(hint.animation().isAnimating());
}

TEST_F(PulsingSideHintTest, BecomingActiveMidPulseStopsAtOnceAtFullOpacity) {
  PulsingSideHint hint({false, true, false});
  clock.advance(800ms);
  const double midway = hint.animation().value();
  hint.setInputs({false, true, true});
  EXPECT_FALSE(hint.animating());
  EXPECT_FALSE(hint.animation().isAnimating());
  EXPECT_DOUBLE_EQ(hint.opacity(), 1.0);
  clock.advance(3s);
  EXPECT_DOUBLE_EQ(hint.animation().value(), midway) << "stopped where it was";
}

TEST_F(PulsingSideHintTest, ReducedMotionNeverAnimatesButKeepsTheIdleOpacity) {
  platform::ui::setPlatformDisablesAnimations(true);
  PulsingSideHint hint({true, true, false});
  EXPECT_FALSE(hint.animating());
  EXPECT_FALSE(hint.animation().isAnimating());
  EXPECT_DOUBLE_EQ(hint.opacity(), 0.3);
}

TEST_F(PulsingSideHintTest, ThePainterIsReplacedOnlyWhenWhatItPaintsChanges) {
  PulsingSideHint hint({true, false, false});
  const platform::ui::Animation* animation = &hint.animation();
  const PulsingSideHintPainter base{animation, false, true, 0.3};
  const struct {
    PulsingSideHintPainter next;
    bool repaint;
  } cases[] = {
      {{animation, false, true, 0.3}, false},
      {{animation, true, true, 0.3}, true},
      {{animation, false, false, 0.3}, true},
      {{animation, false, true, 1.0}, true},
      {{nullptr, false, true, 0.3}, true},
      {{animation, false, true, std::numeric_limits<double>::quiet_NaN()}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.next.shouldRepaint(base), c.repaint);
  const PulsingSideHintPainter nan{animation, false, true, std::numeric_limits<double>::quiet_NaN()};
  EXPECT_TRUE(nan.shouldRepaint(nan));
}

TEST_F(PulsingSideHintTest, Snapshot) {
  QWidget row;
  row.setStyleSheet("background: #202428;");
  row.setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(&row);
  layout->setContentsMargins(8, 8, 8, 8);
  auto* disabled = new PulsingSideHint({true, false, false});
  auto* idle = new PulsingSideHint({false, true, false});
  auto* active = new PulsingSideHint({true, true, true});
  for (QWidget* each : {static_cast<QWidget*>(disabled), static_cast<QWidget*>(idle), static_cast<QWidget*>(active)}) {
    layout->addWidget(each);
  }
  clock.advance(600ms);  // the idle one mid-pulse, its ring partly grown
  row.resize(80, 30);
  const QImage image = row.grab().toImage();
  EXPECT_TRUE(image.save(common::testing::snapshotDir() + "/pulsing_side_hint.png"));
  // The active mark is drawn brighter than the disabled one.
  const auto brightest = [&](QWidget* mark) {
    int best = 0;
    const QPoint origin = mark->pos();
    for (int y = 0; y < mark->height(); ++y) {
      for (int x = 0; x < mark->width(); ++x) best = std::max(best, qGray(image.pixel(origin + QPoint(x, y))));
    }
    return best;
  };
  EXPECT_GT(brightest(active), brightest(idle));
  EXPECT_GT(brightest(idle), brightest(disabled));
}

}  // namespace
}  // namespace orvane::camera
