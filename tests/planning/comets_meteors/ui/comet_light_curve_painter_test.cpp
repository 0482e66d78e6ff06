/*
 * Paints a comet's light curve into a transparent image and reads the pixels back to see what was
 * drawn. The painting tests start from inputs(), add the data under test, render at a fixed size
 * and sample columns or rows whose place follows from the plot frame and magnitudeY. Many sample
 * points are set between the tick lines, so that paint found there comes from the feature in
 * question. The last test renders nothing and compares two painters through shouldRepaint.
 */
#include "planning/comets_meteors/ui/comet_light_curve_painter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/widgets/view_test_fixture.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

// The painter's frame at 400 × 232: the plot runs x 34..370, y 10..210.
constexpr int kWidth = 400;
constexpr int kHeight = 232;
// The plot's vertical bounds in pixels, which magnitudeY uses to turn a magnitude into a row; they
// must match the painter's margins.
constexpr double kTop = 10;
constexpr double kBottom = 210;

// Midnight UTC of Julian day 2460400.5, exactly in milliseconds.
const DateTime kStart = DateTime::fromMillisecondsSinceEpoch(19813LL * 86'400'000, true);

CometEntry cometWithoutElements() {
  CometEntry comet;
  comet.shortName = "C/2024 X1";
  return comet;
}

// A comet that passes perihelion at `perihelionJulianDay`, near the Sun in the sky.
CometEntry cometWithElements(double perihelionJulianDay) {
  CometEntry comet = cometWithoutElements();
  CometOrbitalElements elements;
  elements.orbit = {perihelionJulianDay, 0.4, 0.95, 120, 80, 35};
  elements.fullName = comet.shortName;
  comet.elements = elements;
  comet.absoluteMagnitude = 6;
  comet.slope = 10;
  return comet;
}

class CometLightCurvePainterTest : public common::testing::ViewTest {
 protected:
  // The cursor starts a day before the window, so no cursor line disturbs the pixel checks unless
  // a test moves it inside.
  CometLightCurveInputs inputs(CometEntry comet, Duration span) {
    return {.comet = std::move(comet), .start = kStart, .end = kStart + span, .cursor = kStart - Duration::days(1)};
  }
  QImage render(const CometLightCurveInputs& in) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // On a transparent ground, alpha above zero means that the painter touched the pixel.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CometLightCurvePainter(in).paint(painter, QSizeF(kWidth, kHeight), window.get());
    return image;
  }
  // The rows of column x with paint on them.
  static std::vector<int> paintedRows(const QImage& image, int x, int from = 12, int to = 208) {
    std::vector<int> rows;
    // The default range 12..208 leaves out the plot's edges at 10 and 210.
    for (int y = from; y <= to; ++y) {
      if (image.pixelColor(x, y).alpha() > 0) rows.push_back(y);
    }
    return rows;
  }
  // Whether every painted row lies within a pixel of one of `lines` and each line has paint.
  static void expectRowsAt(const std::vector<int>& rows, const std::vector<double>& lines) {
    for (const int row : rows) {
      bool near = false;
      // row + 0.5 is the pixel's centre; 1.5 allows for the width and smoothing of a line that
      // falls between two rows.
      for (const double y : lines) near = near || std::abs(row + 0.5 - y) <= 1.5;
      EXPECT_TRUE(near) << "paint at row " << row;
    }
    for (const double y : lines) {
      bool painted = false;
      for (const int row : rows) painted = painted || std::abs(row + 0.5 - y) <= 1.5;
      EXPECT_TRUE(painted) << "no line at " << y;
    }
  }
  // The picture over the theme's background, for a look.
  void saveShot(const QImage& image, const char* name) {
    QImage shot(image.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(platform::ui::Theme::of(window.get()).colors().background);
    QPainter(&shot).drawImage(0, 0, image);
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/planning_view_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/" + name + ".png"));
  }
  // Brighter, smaller magnitudes lie nearer the top. With m = 10 on 9.4..10.6 the result is 10 +
  // 0.6 / 1.2 × 200 = 110.
  static double magnitudeY(double m, double lo, double hi) { return kTop + (m - lo) / (hi - lo) * (kBottom - kTop); }
};

TEST_F(CometLightCurvePainterTest, WithoutAnyMagnitudeTheAxisRunsFrom4_4To15_6) {
  const QImage image = render(inputs(cometWithoutElements(), Duration::days(60)));
  saveShot(image, "comet_light_curve_no_data");
  // Ticks every 2 at 6, 8, 10, 12 and 14; no curve without elements.
  std::vector<double> lines;
  // On 4.4..15.6 magnitude 6 falls at y ≈ 38.6 and 14 at y ≈ 181.4.
  for (const double m : {6.0, 8.0, 10.0, 12.0, 14.0}) lines.push_back(magnitudeY(m, 4.4, 15.6));
  expectRowsAt(paintedRows(image, 200), lines);
}

TEST_F(CometLightCurvePainterTest, ObservationsAtTheWindowsEdgesCountAndOnesJustOutsideDoNot) {
  CometLightCurveInputs in = inputs(cometWithoutElements(), Duration::days(60));
  // Two points sit exactly on the edges and two lie one microsecond beyond. If the outer ones, at
  // magnitudes 20 and 0, counted, the axis would stretch far past 9.4..10.6.
  in.observations = {{in.start, 10},
                     {in.end, 10},
                     {in.start - Duration::microseconds(1), 20},
                     {in.end + Duration::microseconds(1), 0}};
  const QImage image = render(in);
  // 9.4..10.6: one tick at 10, in the middle.
  expectRowsAt(paintedRows(image, 200), {magnitudeY(10, 9.4, 10.6)});
  // The window's start is at x = 34 and its end at 370, so 369 is the last column inside the plot.
  for (const int x : {34, 369}) {
    const QColor dot = image.pixelColor(x, 111);
    EXPECT_GT(dot.blue(), dot.red() + 60) << x;  // #5AC8FA
  }
}

TEST_F(CometLightCurvePainterTest, DayAndNightBehindWindowsUpToThreeWeeksAtAPlace) {
  // Exactly 21 days still get the colouring, one second more does not.
  for (const auto& [span, shaded] : {std::pair{Duration::days(21), true},
                                     std::pair{Duration::days(21) + Duration::seconds(1), false}}) {
    CometLightCurveInputs in = inputs(cometWithoutElements(), span);
    in.latitude = 46.5;
    in.longitude = 8.0;
    const QImage image = render(in);
    if (shaded) saveShot(image, "comet_light_curve_three_weeks_at_a_place");
    // Row 90 lies between the ticks at 8 (y ≈ 74) and 10 (y = 110), so paint there is the day and
    // night colouring.
    EXPECT_EQ(image.pixelColor(100, 90).alpha() > 0, shaded) << span.inSeconds();
  }
  // Without a longitude there is no colouring.
  CometLightCurveInputs in = inputs(cometWithoutElements(), Duration::days(2));
  in.latitude = 46.5;
  EXPECT_EQ(render(in).pixelColor(100, 90).alpha(), 0);
}

TEST_F(CometLightCurvePainterTest, AltitudeCurvesNeedBothSeries) {
  CometLightCurveInputs in = inputs(cometWithoutElements(), Duration::days(2));
  const auto level = [&](double altitude) {
    CometAltitudeSeries series;
    // Multiplying before the integer division spreads the samples over hours 0, 4, 9 and so on up
    // to 48, so the last one reaches the window's end. The altitude is constant, so the uneven
    // steps do not matter.
    for (int i = 0; i <= 10; ++i) series.emplace_back(altitude, in.start + Duration::hours(i * 48 / 10));
    return series;
  };
  in.moonAltitudes = level(20);   // y = 210 − 20 / 90 × 200 ≈ 165.6
  in.cometAltitudes = level(80);  // y ≈ 32.2
  const QImage both = render(in);
  EXPECT_GT(both.pixelColor(200, 165).alpha(), 0);
  const QColor comet = both.pixelColor(200, 32);
  EXPECT_GT(comet.alpha(), 0);
  EXPECT_GT(comet.red(), comet.green() + 60);  // #BF5AF2
  in.cometAltitudes.reset();
  const QImage moonOnly = render(in);
  // An absent comet series also suppresses the Moon's curve, unlike the empty one below.
  EXPECT_EQ(moonOnly.pixelColor(200, 165).alpha(), 0);
  EXPECT_EQ(moonOnly.pixelColor(200, 32).alpha(), 0);
  // An empty comet series draws nothing of its own, the Moon still shows.
  in.cometAltitudes = CometAltitudeSeries{};
  const QImage emptyComet = render(in);
  EXPECT_GT(emptyComet.pixelColor(200, 165).alpha(), 0);
  EXPECT_EQ(emptyComet.pixelColor(200, 32).alpha(), 0);
}

TEST_F(CometLightCurvePainterTest, TheCursorShowsOnlyInsideTheWindow) {
  CometLightCurveInputs in = inputs(cometWithoutElements(), Duration::days(2));
  in.cursor = in.start + Duration::days(1);  // x = 34 + 168 = 202
  // Row 60 is free of tick lines, the nearest being at y ≈ 39 and 74.
  EXPECT_GT(render(in).pixelColor(202, 60).alpha(), 0);
  in.cursor = in.end + Duration::seconds(1);
  EXPECT_TRUE(paintedRows(render(in), 202, 50, 70).empty());
  in.cursor = in.end;
  // The end of the window still counts as inside.
  EXPECT_GT(render(in).pixelColor(369, 60).alpha(), 0);
}

TEST_F(CometLightCurvePainterTest, TheModelElongationAndPerihelionOfACometWithElements) {
  const double perihelion = 2460400.5;  // the window's start
  CometLightCurveInputs in = inputs(cometWithElements(perihelion), Duration::days(60));
  const QImage image = render(in);
  saveShot(image, "comet_light_curve_painter");
  const QColor accent = platform::ui::Theme::of(window.get()).colors().accent;
  int accentPixels = 0;
  int orangePixels = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const QColor c = image.pixelColor(x, y);
      // Skips faint pixels, as smoothed edges have no reliable colour after premultiplying.
      if (c.alpha() < 200) continue;
      if (std::abs(c.red() - accent.red()) + std::abs(c.green() - accent.green()) + std::abs(c.blue() - accent.blue()) <
          30) {
        ++accentPixels;
      }
      if (c.red() > 200 && c.green() > 120 && c.green() < 180 && c.blue() < 60) ++orangePixels;  // #FF9F0A
    }
  }
  EXPECT_GT(accentPixels, 100);
  EXPECT_GT(orangePixels, 100);
  // The perihelion line at the window's start runs over the plot's height.
  int purpleRows = 0;
  for (int y = 12; y < 208; ++y) {
    const QColor c = image.pixelColor(34, y);
    // Purple here means that red and blue both exceed green by more than 30.
    if (c.alpha() > 0 && c.red() > c.green() + 30 && c.blue() > c.green() + 30) ++purpleRows;
  }
  // 196 rows are tested; the bound of 150 leaves room for gaps or other paint over the line.
  EXPECT_GT(purpleRows, 150);
  // Moved a day past the end, the line is gone.
  in.comet = cometWithElements(perihelion - 1);
  // Perihelion is now at 2460399.5, a day before the window's start, so column 34 should lose the
  // line.
  const QImage without = render(in);
  int stillPurple = 0;
  for (int y = 12; y < 208; ++y) {
    const QColor c = without.pixelColor(34, y);
    if (c.alpha() > 0 && c.red() > c.green() + 30 && c.blue() > c.green() + 30) ++stillPurple;
  }
  EXPECT_LT(stillPurple, 20);
}

TEST_F(CometLightCurvePainterTest, RepaintsOnlyForTheInputsThatChangeThePicture) {
  const CometLightCurveInputs base = inputs(cometWithElements(2460400.5), Duration::days(20));
  struct Case {
    const char* what;
    std::function<void(CometLightCurveInputs&)> change;
    bool repaint;
  };
  // Times compare as instants, so turning the cursor to local time is no change. An empty altitude
  // series differs from an absent one.
  const std::vector<Case> cases = {
      {"nothing", [](CometLightCurveInputs&) {}, false},
      {"font size", [](CometLightCurveInputs& in) { in.baseFontSize = 16; }, true},
      {"cursor", [](CometLightCurveInputs& in) { in.cursor = in.cursor + Duration::seconds(1); }, true},
      {"cursor in local time, same instant", [](CometLightCurveInputs& in) { in.cursor = in.cursor.toLocal(); }, false},
      {"one more observation", [](CometLightCurveInputs& in) { in.observations.push_back({in.start, 9}); }, true},
      {"model", [](CometLightCurveInputs& in) { in.model = CometLightCurveModel{6, 10, 5, 0.2}; }, true},
      {"comet", [](CometLightCurveInputs& in) { in.comet.absoluteMagnitude = 7; }, true},
      {"start", [](CometLightCurveInputs& in) { in.start = in.start - Duration::hours(1); }, true},
      {"end", [](CometLightCurveInputs& in) { in.end = in.end + Duration::hours(1); }, true},
      {"comet altitudes", [](CometLightCurveInputs& in) { in.cometAltitudes = CometAltitudeSeries{}; }, true},
      {"Moon altitudes", [](CometLightCurveInputs& in) { in.moonAltitudes = CometAltitudeSeries{}; }, true},
      {"place only",
       [](CometLightCurveInputs& in) {
         in.latitude = 10;
         in.longitude = 20;
       },
       false},
  };
  for (const Case& c : cases) {
    // Each case alters a fresh copy of the base, so changes do not add up.
    CometLightCurveInputs changed = base;
    c.change(changed);
    // The painter with the changed inputs is asked against the old one.
    EXPECT_EQ(CometLightCurvePainter(changed).shouldRepaint(CometLightCurvePainter(base)), c.repaint) << c.what;
  }
}

}  // namespace
}  // namespace orvane::planning
