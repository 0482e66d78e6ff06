// The distance sliders driven by the pointer, and their pictures.

#include "planning/photo_calculators/controls/distance_sliders.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "common/widgets/view_test_support.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::planning {
namespace {

using common::testing::moveTo;
using common::testing::press;
using common::testing::release;
using platform::ui::ManualAnimationClock;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Saves what the widget currently shows and checks only that the file was written; the picture is
// not compared with anything.
QString snapshot(QWidget& widget, const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/photo_controls_snapshots");
  QDir().mkpath(dir);
  const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
  EXPECT_TRUE(widget.grab().save(path));
  return path;
}

// A slider 338 px wide (a 300 px scale from x 26 to 326) that follows its own reports.
class FocusSliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These inputs give a scale from 0.55 × 2 = 1.1 to 12.5, the smaller of 1.6 × 8 and 2.5 × 5.
    slider = std::make_unique<FocusDistanceSlider>(inputs(2, 5, 8, 5));
    slider->resize(338, FocusDistanceSlider::kHeight);
    slider->show();
  }
  FocusDistanceSlider::Inputs inputs(double near, double focus, double far, double hyperfocal) {
    return {near, focus, far, hyperfocal, QStringLiteral("2 m"), QStringLiteral("5 m"), QStringLiteral("8 m"),
            [this](double m) {
              // The slider's inputs are replaced from inside its own report, as a page would do.
              // The copy taken from inputs() also carries this callback, so later reports still
              // arrive here.
              reported.push_back(m);
              // The page answers with new values: the zone moves with the focus.
              auto next = slider->inputs();
              next.focus = m;
              // Near and far follow the focus, so each report would shift the scale if the slider
              // did not hold it still during a drag. An infinite focus gets a finite near limit of
              // 3 m.
              next.near = std::isfinite(m) ? m * 0.6 : 3;
              next.far = std::isfinite(m) ? m * 2 : kInf;
              slider->setInputs(next);
            }};
  }
  double scaleX(double fraction) const { return 26 + 300 * fraction; }

  // Declared before the slider so that it exists first and is destroyed last.
  ManualAnimationClock clock;
  std::unique_ptr<FocusDistanceSlider> slider;
  std::vector<double> reported;
};

TEST_F(FocusSliderTest, ATapReportsTheDistanceThereAndTheEndOfTheScaleIsInfinity) {
  const DistanceBounds b = slider->bounds();
  EXPECT_NEAR(b.lo, 1.1, 1e-12);
  EXPECT_NEAR(b.hi, 12.5, 1e-12);
  QTest::mouseClick(slider.get(), Qt::LeftButton, {}, QPoint(176, 70));
  ASSERT_EQ(reported.size(), 1u);
  // x 176 is halfway along the scale from 26 to 326. Halfway on a log scale is the geometric mean,
  // √(1.1 × 12.5) ≈ 3.71 m, not the arithmetic mean of 6.8.
  EXPECT_NEAR(reported[0], std::exp(std::log(1.1) + 0.5 * (std::log(12.5) - std::log(1.1))), 1e-9);
  // The first tap has already changed the scale, but this one does not depend on it: the last 2 %
  // means infinity whatever the bounds are.
  QTest::mouseClick(slider.get(), Qt::LeftButton, {}, QPoint(static_cast<int>(scaleX(0.99)), 70));
  EXPECT_EQ(reported.back(), kInf) << "the last 2 % of the scale";
}

TEST_F(FocusSliderTest, TheBoundsStayFrozenWhileADragLasts) {
  const DistanceBounds before = slider->bounds();
  const QPointF from(100, 70);
  press(slider.get(), from);
  // Ten moves of 12 px take the pointer from 100 to 220, with one 16 ms step of the clock after
  // each.
  for (int i = 1; i <= 10; ++i) {
    moveTo(slider.get(), from + QPointF(12.0 * i, 0));
    clock.advance(std::chrono::milliseconds(16));
  }
  ASSERT_TRUE(slider->isDragging());
  ASSERT_GE(reported.size(), 2u);
  EXPECT_EQ(slider->bounds(), before) << "the page's new values do not move the scale";
  EXPECT_EQ(slider->track().bounds, before);
  // Shows that the scale really was held back. The last report is about 5.3 m, so near becomes
  // about 3.2 m, and fresh bounds would start near 1.75 instead of 1.1.
  EXPECT_NE(focusSliderBounds(slider->inputs().near, slider->inputs().far, 5), before);
  // Each report is the distance under the pointer on the frozen scale.
  EXPECT_NEAR(reported.back(), *sliderDistanceAt(before, 338, 220), 1e-9);
  release(slider.get(), from + QPointF(120, 0));
  EXPECT_FALSE(slider->isDragging());
  EXPECT_NE(slider->bounds(), before) << "fresh bounds once the drag ends";
}

TEST_F(FocusSliderTest, ANarrowCardKeepsTheCurrentFocusAndTextsAloneDoNotRepaint) {
  slider->resize(38, FocusDistanceSlider::kHeight);
  // 38 px minus the margins of 26 and 12 leaves no scale, so there is no distance to compute and
  // the current focus is returned.
  EXPECT_EQ(slider->distanceAt(20), 5);
  auto next = slider->inputs();
  // A copy of the painter from before the text changes, used as the fixed reference for both
  // comparisons below.
  const FocusDistanceTrackPainter old = slider->track();
  next.nearText = QStringLiteral("2.0 m");
  next.focusText = QStringLiteral("5.0 m");
  slider->setInputs(next);
  // Near and focus texts do not take part in the comparison, but the far text does, as the next
  // step shows.
  EXPECT_FALSE(slider->track().shouldRepaint(old));
  next.farText = QStringLiteral("8.0 m");
  slider->setInputs(next);
  EXPECT_TRUE(slider->track().shouldRepaint(old));
  FocusDistanceTrackPainter nan = old;
  nan.focus = std::nan("");
  // Comparing the painter with itself works as a test because NaN is unequal even to itself.
  EXPECT_TRUE(nan.shouldRepaint(nan)) << "a value that is not a number always differs";
}

TEST(FocusSliderPicture, NormalAndOpenFarLimit) {
  ManualAnimationClock clock;
  // The last input, the report callback, is left empty because this test only takes pictures and
  // sends no pointer events.
  FocusDistanceSlider slider({2.4, 4, 9.3, 5.6, QStringLiteral("2.4 m"), QStringLiteral("4 m"), QStringLiteral("9.3 m"), {}});
  slider.resize(360, FocusDistanceSlider::kHeight);
  slider.show();
  snapshot(slider, QStringLiteral("focus_distance_slider"));
  slider.setInputs({2.8, 5.6, kInf, 5.6, QStringLiteral("2.8 m"), QStringLiteral("5.6 m"), QStringLiteral("\u221E"), {}});
  const QImage open = slider.grab().toImage();
  snapshot(slider, QStringLiteral("focus_distance_slider_infinity"));
  EXPECT_FALSE(open.isNull());
}

// A near/far slider 338 px wide following its own reports.
class NearFarSliderTest : public ::testing::Test {
 protected:
  // Each callback writes back only its own limit, so one handle moves while the other keeps its
  // value. The stops stay as first given and do not follow the near limit.
  void make(double near, double far) {
    slider = std::make_unique<NearFarSlider>(NearFarSlider::Inputs{
        near, far, {near * 1.3, near * 1.8, far}, QStringLiteral("near"), QStringLiteral("far"),
        [this](double m) {
          nearReports.push_back(m);
          auto next = slider->inputs();
          next.near = m;
          slider->setInputs(next);
        },
        [this](double m) {
          farReports.push_back(m);
          auto next = slider->inputs();
          next.far = m;
          slider->setInputs(next);
        }});
    slider->resize(338, NearFarSlider::kHeight);
    slider->show();
  }
  // Presses, moves in ten equal steps and releases at the target. The clock advances 16 ms after
  // each move, so the drag is spread over time and does not arrive as a single jump.
  void drag(double fromX, double toX) {
    press(slider.get(), QPointF(fromX, 60));
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
      moveTo(slider.get(), QPointF(fromX + (toX - fromX) * i / steps, 60));
      clock.advance(std::chrono::milliseconds(16));
    }
    release(slider.get(), QPointF(toX, 60));
  }

  ManualAnimationClock clock;
  std::unique_ptr<NearFarSlider> slider;
  std::vector<double> nearReports;
  std::vector<double> farReports;
};

TEST_F(NearFarSliderTest, HalfwayTakesTheNearHandleAndEachHandleStopsAtTheOther) {
  make(1, 10);
  const DistanceBounds b = slider->bounds();
  const double xn = sliderXOf(b, 338, 1);
  const double xf = sliderXOf(b, 338, 10);
  // A drag that starts exactly halfway (after the slop, the start is where the drag was recognised).
  drag((xn + xf) / 2 - 30, xf + 40);
  // With a scale from 0.6 to 13 the handles stand near x 76 and 300, and halfway is about 188. The
  // press at 158 and the first move to 176 are both left of that. The choice then holds for the
  // whole drag, even after the pointer has passed the far handle.
  EXPECT_TRUE(slider->nearGrabbed());
  ASSERT_FALSE(nearReports.empty());
  EXPECT_TRUE(farReports.empty());
  // The pointer ends beyond the scale, where the distance is infinite, yet a finite far limit of
  // 10 caps the near handle at 9.
  EXPECT_DOUBLE_EQ(nearReports.back(), 9) << "held at 0.9 × far";

  nearReports.clear();
  // xf comes from the scale before the first drag. With near now at 9 the handles have moved to
  // about 137 and 159, but the press near 305 is right of both, so the far handle is still the
  // closer one.
  drag(xf + 5, 20);
  EXPECT_FALSE(slider->nearGrabbed());
  ASSERT_FALSE(farReports.empty());
  EXPECT_DOUBLE_EQ(farReports.back(), 1.05 * 9) << "held at 1.05 × near";
  EXPECT_TRUE(nearReports.empty());
}

TEST_F(NearFarSliderTest, AnOpenFarLimitSitsAtTheEndAndShowsInfinity) {
  make(0.3, kInf);
  EXPECT_NEAR(slider->bounds().lo, 0.18, 1e-12);
  // An open far limit counts as 8 × near: 1.3 × 8 × 0.3 = 3.12.
  EXPECT_NEAR(slider->bounds().hi, 3.12, 1e-12);
  snapshot(*slider, QStringLiteral("near_far_slider_open"));
  drag(300, 120);
  EXPECT_FALSE(slider->nearGrabbed()) << "the open far handle at W − 12 is nearer";
  ASSERT_FALSE(farReports.empty());
  // x 120 is about 0.44 m on this scale, which is above the lowest value allowed for far, 1.05 ×
  // 0.3, so it is reported unchanged.
  EXPECT_TRUE(std::isfinite(farReports.back()));
  // The scale follows the new far limit once the drag is over; grab its handle where it is now.
  const double xf = sliderXOf(slider->bounds(), 338, slider->inputs().far);
  // The released handle was at x 120, but the new scale runs only from 0.18 to 0.72 and puts the
  // same distance near x 219. Pressing at 120 again would take the near handle, which is now at
  // about 137.
  drag(xf, 336);
  EXPECT_FALSE(slider->nearGrabbed());
  EXPECT_EQ(farReports.back(), kInf) << "the end of the scale opens the far limit again";
  // Counts both lists together, so a report from either handle would show.
  const std::size_t before = nearReports.size() + farReports.size();
  QTest::mouseClick(slider.get(), Qt::LeftButton, {}, QPoint(100, 60));
  EXPECT_EQ(nearReports.size() + farReports.size(), before) << "no tap";
}

TEST_F(NearFarSliderTest, TheStackBandsAndTheRepaintRule) {
  make(1.5, 20);
  slider->setInputs({1.5, kInf, {2, 3, kInf}, QStringLiteral("1.5 m"), QStringLiteral("\u221E"), {}, {}});
  snapshot(*slider, QStringLiteral("near_far_slider_stack"));
  // Taken after setInputs, so the reference has three stops; replacing them with three others
  // keeps the count, and the fourth one changes it.
  const NearFarTrackPainter old = slider->track();
  NearFarTrackPainter same = old;
  same.nearText = QStringLiteral("other");
  same.stops = {5, 6, 7};
  EXPECT_FALSE(same.shouldRepaint(old)) << "same count of stops, only the near text differs";
  same.stops.push_back(8);
  EXPECT_TRUE(same.shouldRepaint(old));
}

}  // namespace
}  // namespace orvane::planning
