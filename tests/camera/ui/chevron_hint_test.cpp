#include "camera/ui/chevron_hint.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "platform/ui/animation_preference.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using platform::ui::ManualAnimationClock;
using Inputs = ChevronHint::Inputs;

class ChevronHintTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::ui::setPlatformDisablesAnimations(false); }
  ManualAnimationClock clock;
};

// The painter's frame on a black 14 × 14 square, scaled up 10 times so that
// each chevron's stroke is easy to find.
QImage frame(const ChevronHintPainter& painter) {
  QImage image(140, 140, QImage::Format_ARGB32);
  image.fill(Qt::black);
  QPainter canvas(&image);
  canvas.scale(10, 10);
  painter.paint(canvas, QSizeF(14, 14));
  return image;
}

// The brightness at chevron j's tip: u = 14 / 3.6, tip x = 0.3u + 0.85u + j u.
int tipBrightness(const QImage& image, int chevron, bool pointingLeft) {
  const double u = 14 / 3.6;
  double x = 0.3 * u + 0.85 * u + chevron * u;
  if (pointingLeft) x = 14 - x;
  return image.pixelColor(static_cast<int>(x * 10), 70).red();
}

TEST_F(ChevronHintTest, DisabledEngagedAndIdleSidesAndWhetherTheyMove) {
  const struct {
    Inputs inputs;
    double opacity;
    bool animating;
  } cases[] = {
      {{.pointingLeft = true, .enabled = false, .engaged = false}, 0.12, false},
      {{.pointingLeft = false, .enabled = false, .engaged = true}, 0.12, false},
      {{.pointingLeft = false, .enabled = true, .engaged = true}, 1.0, false},
      {{.pointingLeft = true, .enabled = true, .engaged = false}, 0.3, true},
  };
  for (const auto& c : cases) {
    ChevronHint hint(c.inputs);
    EXPECT_EQ(hint.size(), QSize(14, 14));
    EXPECT_DOUBLE_EQ(hint.currentPainter().baseOpacity, c.opacity) << c.inputs.enabled << c.inputs.engaged;
    EXPECT_EQ(hint.currentPainter().animating, c.animating) << c.inputs.enabled << c.inputs.engaged;
    EXPECT_EQ(hint.animation().isAnimating(), c.animating);
    if (!c.animating) {
      for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(hint.currentPainter().chevronOpacity(j), c.opacity);
      clock.advance(400ms);
      EXPECT_DOUBLE_EQ(hint.currentPainter().chevronOpacity(1), c.opacity) << "no motion";
    }
  }
  // A slide offset of 0 engages neither side.
  EXPECT_FALSE(chevronSideEngaged(true, 0));
  EXPECT_FALSE(chevronSideEngaged(false, 0));
  EXPECT_TRUE(chevronSideEngaged(true, -0.5));
  EXPECT_FALSE(chevronSideEngaged(true, 0.5));
  EXPECT_TRUE(chevronSideEngaged(false, 0.5));
  EXPECT_FALSE(chevronSideEngaged(false, -0.5));
}

TEST_F(ChevronHintTest, WithAnimationsDisabledAnIdleSideStaysStillAtItsBase) {
  platform::ui::setPlatformDisablesAnimations(true);
  ChevronHint hint({.pointingLeft = false, .enabled = true, .engaged = false});
  EXPECT_FALSE(hint.currentPainter().animating);
  EXPECT_FALSE(hint.animation().isAnimating());
  for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(hint.currentPainter().chevronOpacity(j), 0.3);
}

TEST_F(ChevronHintTest, TheWaveRunsThroughTheChevronsTowardsTheSideAndRepeats) {
  ChevronHint hint({.pointingLeft = false, .enabled = true, .engaged = false});
  const ChevronHintPainter& painter = hint.currentPainter();
  ASSERT_TRUE(painter.animating);
  EXPECT_NEAR(painter.chevronOpacity(0), std::exp(-1.6) * 0.7 + 0.3, 1e-9);
  EXPECT_NEAR(painter.chevronOpacity(0), 0.44, 0.005);

  // Each chevron peaks in turn (f = 1/5.5, 2/5.5, 3/5.5 of 1.6 s), read back
  // from the pixels at its tip.
  for (int j = 0; j < 3; ++j) {
    ChevronHint wave({.pointingLeft = false, .enabled = true, .engaged = false});
    clock.advance(std::chrono::milliseconds(static_cast<int>(std::lround(1600.0 * (1 + j) / 5.5))));
    EXPECT_NEAR(wave.currentPainter().chevronOpacity(j), 1.0, 1e-3);
    const QImage image = frame(wave.currentPainter());
    for (int other = 0; other < 3; ++other) {
      if (other == j) continue;
      EXPECT_GT(tipBrightness(image, j, false), tipBrightness(image, other, false) + 40)
          << "chevron " << j << " is the bright one, not " << other;
    }
  }

  // The wave starts again after 1.6 s.
  clock.advance(1600ms);
  EXPECT_TRUE(hint.animation().isAnimating());
  EXPECT_LT(hint.animation().value(), 0.1);

  // Engaging the side stops it fully lit; releasing restarts it from 0.
  hint.setInputs({.pointingLeft = false, .enabled = true, .engaged = true});
  EXPECT_FALSE(hint.animation().isAnimating());
  EXPECT_DOUBLE_EQ(hint.currentPainter().chevronOpacity(2), 1.0);
  clock.advance(300ms);
  hint.setInputs({.pointingLeft = false, .enabled = true, .engaged = false});
  EXPECT_TRUE(hint.animation().isAnimating());
  EXPECT_DOUBLE_EQ(hint.animation().value(), 0.0);
}

TEST_F(ChevronHintTest, ALeftHintIsTheMirrorOfARightOne) {
  const ChevronHintPainter right{nullptr, false, false, 1.0};
  const ChevronHintPainter left{nullptr, false, true, 1.0};
  const QImage r = frame(right);
  const QImage l = frame(left);
  const QImage mirrored = r.mirrored(true, false);
  int differing = 0;
  for (int y = 0; y < 140; ++y) {
    for (int x = 0; x < 140; ++x) differing += std::abs(mirrored.pixelColor(x, y).red() - l.pixelColor(x, y).red()) > 60;
  }
  EXPECT_LT(differing, 40) << "the same strokes, up to the edges' smoothing";
  // Pointing right the tips lie right of the arms: the tip column is lit at
  // the middle row, the arm ends at 0.22 H and 0.78 H one depth to the left.
  EXPECT_GT(tipBrightness(r, 0, false), 200);
  EXPECT_GT(tipBrightness(l, 0, true), 200);

  // A look at the three states side by side.
  QWidget row;
  row.setStyleSheet("background: black;");
  auto* layout = new QHBoxLayout(&row);
  layout->addWidget(new ChevronHint({.pointingLeft = true, .enabled = false, .engaged = false}));
  layout->addWidget(new ChevronHint({.pointingLeft = true, .enabled = true, .engaged = false}));
  layout->addWidget(new ChevronHint({.pointingLeft = false, .enabled = true, .engaged = true}));
  row.resize(90, 30);
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/camera_view_snapshots");
  QDir().mkpath(dir);
  QImage shot(row.size() * 4, QImage::Format_ARGB32);
  shot.fill(Qt::black);
  {
    QPainter canvas(&shot);
    canvas.scale(4, 4);
    row.render(&canvas);
  }
  EXPECT_TRUE(shot.save(dir + "/chevron_hints.png"));
}

}  // namespace
}  // namespace orvane::camera
