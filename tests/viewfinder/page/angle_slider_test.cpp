/*
 * Checks the tape slider for angles by tapping and dragging it. A tap steps by its distance from
 * the centre, and a drag moves the tape along with the finger, so going right lowers the value.
 * Both divide pixels by the scale's pixels per degree and hold the result within its limits.
 */
#include "viewfinder/page/ui/angle_slider.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTest>
#include <cmath>
#include <vector>

#include "l10n/generated/viviz_locales.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

struct Reports {
  std::vector<double> changes;
  std::vector<double> ends;
};

// The scale reads as minimum, maximum and pixels per degree: 0° to 90° at 5 px each. The callbacks
// refer to reports, which must outlive the slider.
AngleSlider::Params pitchSlider(Reports& reports, double value) {
  return {.label = QStringLiteral("Gimbal pitch"),
          .value = value,
          .scale = {0, 90, 5},
          .majorTickDeg = 30,
          .labelTickDeg = 15,
          .onChanged = [&reports](double v) { reports.changes.push_back(v); },
          .onChangeEnd = [&reports](double v) { reports.ends.push_back(v); }};
}

TEST(AngleSliderTest, TapsBesideTheCentreStepTheAngleAndTapsNearItDoNothing) {
  Reports reports;
  AngleSlider slider(pitchSlider(reports, 40));
  slider.resize(320, 84);
  slider.show();
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(160 + 30, 50));  // 30 px: inside the dead zone
  EXPECT_TRUE(reports.changes.empty());
  // 50 px right of the centre at 5 px per degree adds 10° to 40°. A tap reports both a change and
  // an end.
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(160 + 50, 50));
  EXPECT_EQ(reports.changes, std::vector<double>{50});
  EXPECT_EQ(reports.ends, std::vector<double>{50});
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(319, 50));  // 159 px: 81.8°
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(319, 50));  // beyond the maximum
  // The second tap would add another 31.8° to 81.8°, which is 113.6°, so the value stops at the
  // maximum.
  EXPECT_EQ(reports.ends.back(), 90);
  EXPECT_EQ(slider.value(), 90);
}

TEST(AngleSliderTest, ATapExactly36PxFromTheCentreCountsAnd35DoesNot) {
  // Both sides of the centre are tried, since the limit has to be the same to the left and to the
  // right.
  for (const int side : {1, -1}) {
    Reports reports;
    AngleSlider slider(pitchSlider(reports, 40));
    slider.resize(320, slider.sizeHint().height());
    slider.show();
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(160 + side * 35, 50));
    EXPECT_TRUE(reports.changes.empty()) << side;
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(160 + side * 36, 50));
    ASSERT_EQ(reports.changes.size(), 1u) << side;
    // 36 px / 5 is 7.2°, giving 47.2° on the right and 32.8° on the left.
    EXPECT_NEAR(reports.changes[0], 40 + side * 7.2, 1e-9);
    EXPECT_EQ(reports.ends, reports.changes);
  }
}

TEST(AngleSliderTest, TheCaptionStandsTwoPixelsAboveASixtySixPixelTape) {
  Reports reports;
  AngleSlider slider(pitchSlider(reports, 44.5));
  const double caption = QFontMetricsF(platform::ui::Theme::of(&slider).font(0.85, 600)).height();
  EXPECT_DOUBLE_EQ(slider.tapeTop(), caption + 2);
  // The caption's height can be fractional, so the widget's height is rounded up to keep the whole
  // tape inside it.
  EXPECT_EQ(slider.sizeHint().height(), int(std::ceil(caption + 2 + 66)));
  slider.resize(320, slider.sizeHint().height());
  slider.grab().save("angle_slider_pitch_44_5.png");
}

TEST(AngleSliderTest, TheScaleFollowsTheFingerAndTheEndReportsOnce) {
  Reports reports;
  AngleSlider slider(pitchSlider(reports, 40));
  slider.resize(320, 84);
  slider.show();
  QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(100, 50));
  QTest::mouseMove(&slider, QPoint(125, 50));  // 25 px right: 5° lower
  ASSERT_FALSE(reports.changes.empty());
  EXPECT_EQ(reports.changes.back(), 35);
  slider.grab().save("angle_slider_pitch_35.png");
  // 500 px right of the press is 100°, which would give -60°, so the value stops at 0.
  QTest::mouseMove(&slider, QPoint(600, 50));
  EXPECT_EQ(reports.changes.back(), 0);
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(600, 50));
  EXPECT_EQ(reports.ends, std::vector<double>{0});
}

TEST(AngleSliderTest, TheRollSliderShowsItsLabelAndRange) {
  Reports reports;
  const auto english = l10n::viviz::makeLocaleMessages("en");
  AngleSlider::Params params{.label = QString::fromStdString(l10n::viviz::Messages(*english).vrAerialRoll()),
                             .value = 90,
                             .scale = {-40, 400, 3},
                             .majorTickDeg = 90,
                             .labelTickDeg = 45,
                             .onChanged = [&reports](double v) { reports.changes.push_back(v); }};
  AngleSlider slider(params);
  slider.resize(360, 84);
  slider.show();
  // Outside a drag a value set from code is taken over at once, unlike the call made during the
  // drag below.
  slider.setValue(180);
  EXPECT_EQ(slider.value(), 180);
  slider.grab().save("angle_slider_roll_180.png");
  QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(100, 50));
  // 2100 px left at 3 px per degree is 700° more than 180°, well past the maximum of 400°.
  QTest::mouseMove(&slider, QPoint(-2000, 50));
  EXPECT_EQ(reports.changes.back(), 400);
  // Taking it would pull the tape away from under the finger.
  slider.setValue(10);  // ignored while dragging
  EXPECT_EQ(slider.value(), 400);
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(-2000, 50));
}

}  // namespace
}  // namespace orvane::viewfinder
