#include "planning/planets/ui/night_visibility_chart_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QVBoxLayout>
#include <cmath>

#include "base/zoned_date_time.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/deep_sky/ui/night_timeline_chart.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kHourMs = 3'600'000;

class NightVisibilityChartViewTest : public common::testing::ViewTest {
 protected:
  NightVisibilityChartView* showChart(NightVisibilityChart chart, double moonLit, double latitude = 51.48,
                                      double longitude = 0) {
    const std::int64_t planningMs = chart.windowStartMs + 9 * kHourMs;
    auto* holder = new QWidget;
    common::LocalizationScope::provide(holder, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 16, 16, 16);
    auto* view = new NightVisibilityChartView(std::move(chart), latitude, longitude, planningMs, moonLit,
                                              *root::lookupCardMessages(common::parseLocaleName("en")), holder);
    column->addWidget(view);
    column->addStretch(1);
    navigator->push(std::make_unique<platform::ui::PageRoute>(holder, platform::ui::RouteSettings{.name = "chart"}));
    settle();
    QCoreApplication::processEvents();
    return view;
  }

  // A night of 15 hours from 16:30 UTC: the Moon up in its first half, Mars
  // setting at 0.3 and rising again at 0.8, the other planets never up.
  NightVisibilityChart chart() const {
    NightVisibilityChart night{.windowStartMs = start,
                               .windowEndMs = start + 15 * kHourMs,
                               .astroDuskMs = start + 2 * kHourMs,
                               .astroDawnMs = start + 13 * kHourMs};
    for (const NightSkyBody& body : nightSkyBodies()) night.rows.push_back({.body = body});
    night.rows[0].intervals = {{0.0, 0.25}, {0.25, 0.5}};
    night.rows[0].segmentOpacities = std::vector<double>{1.0, 0.32};
    night.rows[0].setTimeMs = start + std::llround(0.5 * 15 * kHourMs);
    night.rows[3].intervals = {{0.0, 0.3}, {0.8, 1.0}};
    night.rows[3].setTimeMs = start + std::llround(0.3 * 15 * kHourMs);
    night.rows[3].riseTimeMs = start + 12 * kHourMs;
    return night;
  }

  // The colour at a fraction along a lane's middle line.
  QColor laneColourAt(const QImage& image, const NightVisibilityChartView* view, const TimelineLaneRow* row,
                      double fraction) {
    const QWidget* lane = row->lane();
    const QPoint origin = lane->mapTo(view, QPoint(0, 0));
    const int x = origin.x() + static_cast<int>(fraction * (lane->width() - 1));
    const int y = origin.y() + lane->height() / 2;
    return image.pixelColor(x, y);
  }

  // The colour behind the lanes at a fraction of the window, in the free
  // pixels above a row's strip, and the view's own colour beside it in the
  // label column.
  struct PlotSample {
    QColor plot;
    QColor beside;
  };
  static PlotSample plotSampleAt(const QImage& image, const NightVisibilityChartView* view, std::size_t row,
                                 double fraction) {
    const QRect plot = view->plotRect();
    const int y = view->rows()[row]->geometry().top() + 1;
    const int x = plot.left() + static_cast<int>(std::lround(fraction * (plot.width() - 1)));
    return {image.pixelColor(x, y), image.pixelColor(plot.left() - 3, y)};
  }

  orvane::testing::ScopedTimeZone zone{"Europe/London"};
  std::int64_t start = base::ZonedDateTime::utc(2025, 1, 15, 16, 30).millisecondsSinceEpoch();
};

// A clock text in either clock format: "04:30" or "4:30 AM".
void expectClock(const QString& shown, const char* twentyFour, const char* twelve) {
  const QString twelveHour = QString::fromUtf8(twelve);
  EXPECT_TRUE(shown == twentyFour || QString(shown).replace(QChar(0x202F), ' ') == twelveHour) << shown.toStdString();
}

double distance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// `under` with `over` laid on it at `opacity`, channel by channel.
QColor blended(const QColor& under, const QColor& over, double opacity) {
  const auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * opacity)); };
  return {mix(under.red(), over.red()), mix(under.green(), over.green()), mix(under.blue(), over.blue())};
}

// The Sun's true altitude (degrees) by the Astronomical Almanac's
// low-precision formulas (about 0.01° in 1950-2050), an independent check.
double lowPrecisionSunAltitude(std::int64_t ms, double latitude, double longitude) {
  constexpr double kDegree = 3.14159265358979323846 / 180;
  const double n = static_cast<double>(ms) / 86'400'000.0 + 2440587.5 - 2451545.0;
  const double meanLongitude = 280.460 + 0.9856474 * n;
  const double anomaly = (357.528 + 0.9856003 * n) * kDegree;
  const double lambda = (meanLongitude + 1.915 * std::sin(anomaly) + 0.020 * std::sin(2 * anomaly)) * kDegree;
  const double obliquity = (23.439 - 0.0000004 * n) * kDegree;
  const double rightAscension = std::atan2(std::cos(obliquity) * std::sin(lambda), std::cos(lambda));
  const double declination = std::asin(std::sin(obliquity) * std::sin(lambda));
  const double siderealDegrees = std::fmod(280.46061837 + 360.98564736629 * n, 360.0);
  const double hourAngle = (siderealDegrees + longitude) * kDegree - rightAscension;
  const double phi = latitude * kDegree;
  return std::asin(std::sin(phi) * std::sin(declination) +
                   std::cos(phi) * std::cos(declination) * std::cos(hourAngle)) /
         kDegree;
}

TEST_F(NightVisibilityChartViewTest, DrawsEachBodysSpansInItsColourWithItsClockMarks) {
  NightVisibilityChartView* view = showChart(chart(), 0.42);
  ASSERT_EQ(view->rows().size(), 9u);
  EXPECT_EQ(view->rows()[1]->label(), "Moon Phase 42%");
  EXPECT_EQ(view->rows()[4]->label(), "Mars");
  EXPECT_EQ(view->rows()[4]->colour(), QColor(224, 73, 46));

  const auto& mars = std::get<SpanLanePainter>(dynamic_cast<TimelineLaneBox*>(view->rows()[4]->lane())->painter());
  ASSERT_TRUE(mars.startMark && mars.endMark);
  EXPECT_DOUBLE_EQ(mars.startMark->fraction, 0.8);
  expectClock(mars.startMark->text, "04:30", "4:30 AM");
  EXPECT_DOUBLE_EQ(mars.endMark->fraction, 0.3);
  expectClock(mars.endMark->text, "21:00", "9:00 PM");
  const auto& night =
      std::get<NightChartHeaderPainter>(dynamic_cast<TimelineLaneBox*>(view->rows()[0]->lane())->painter());
  ASSERT_TRUE(night.dusk && night.dawn);
  expectClock(night.dusk->text, "18:30", "6:30 PM");
  EXPECT_DOUBLE_EQ(night.dusk->fraction, 2.0 / 15);
  expectClock(night.dawn->text, "05:30", "5:30 AM");
  EXPECT_DOUBLE_EQ(night.dawn->fraction, 13.0 / 15);
  ASSERT_TRUE(night.nowFraction.has_value());
  EXPECT_DOUBLE_EQ(*night.nowFraction, 0.6);

  const QImage image = view->grab().toImage();
  image.save(common::testing::snapshotDir() + "/night_visibility_chart.png");
  const QColor marsColour(224, 73, 46);
  EXPECT_LT(distance(laneColourAt(image, view, view->rows()[4], 0.15), marsColour), 60);
  EXPECT_LT(distance(laneColourAt(image, view, view->rows()[4], 0.9), marsColour), 60);
  EXPECT_GT(distance(laneColourAt(image, view, view->rows()[4], 0.5), marsColour), 150);
  // Jupiter never rises: no Jupiter colour anywhere on its lane.
  for (const double fraction : {0.1, 0.5, 0.9})
    EXPECT_GT(distance(laneColourAt(image, view, view->rows()[5], fraction), QColor(158, 107, 63)), 60) << fraction;
  // The Moon's lit half is brighter than its crescent half.
  const QColor full = laneColourAt(image, view, view->rows()[1], 0.1);
  const QColor thin = laneColourAt(image, view, view->rows()[1], 0.4);
  EXPECT_GT(full.lightness(), thin.lightness() + 20);
}

TEST_F(NightVisibilityChartViewTest, BehindAllLanesTheAstronomicallyDarkSpanIsTintedAndEdged) {
  const QColor text = platform::ui::Theme::application().colors().text;
  struct Case {
    const char* name;
    std::optional<double> duskHours;  // after the window start; beyond 15 h the time lies outside the window
    std::optional<double> dawnHours;
    std::vector<std::pair<double, bool>> samples;  // fraction, tinted
  };
  const double dusk = 2.0 / 15;
  const double dawn = 13.0 / 15;
  const double px = 3.0 / 700;  // a few pixels at the plot's width
  const std::vector<Case> cases = {
      {"a dark night",
       2,
       13,
       {{0.02, false},
        {dusk - px, false},
        {dusk + px, true},
        {0.5, true},
        {dawn - px, true},
        {dawn + px, false},
        {0.98, false}}},
      {"astronomical twilight all night", std::nullopt, std::nullopt, {{0.02, false}, {0.5, false}, {0.98, false}}},
      {"dawn after the window", 6, 16, {{0.38, false}, {0.42, true}, {0.98, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NightVisibilityChart night = chart();
    night.astroDuskMs = c.duskHours ? std::optional(start + std::llround(*c.duskHours * kHourMs)) : std::nullopt;
    night.astroDawnMs = c.dawnHours ? std::optional(start + std::llround(*c.dawnHours * kHourMs)) : std::nullopt;
    NightVisibilityChartView* view = showChart(night, 0.42);
    ASSERT_GT(view->plotRect().width(), 600);
    const QImage image = view->grab().toImage();
    image.save(common::testing::snapshotDir() + "/night_visibility_background_" + QString::number(&c - cases.data()) +
               ".png");
    const auto& header =
        std::get<NightChartHeaderPainter>(dynamic_cast<TimelineLaneBox*>(view->rows()[0]->lane())->painter());
    EXPECT_EQ(header.dusk.has_value(), c.duskHours && *c.duskHours <= 15);
    EXPECT_EQ(header.dawn.has_value(), c.dawnHours && *c.dawnHours <= 15);
    // Jupiter's and Neptune's lanes are empty; the night row and the bottom
    // row show the layer over the whole height.
    for (const std::size_t row : {std::size_t{0}, std::size_t{5}, std::size_t{8}}) {
      for (const auto& [fraction, tinted] : c.samples) {
        const PlotSample sample = plotSampleAt(image, view, row, fraction);
        const QColor expected = tinted ? blended(sample.beside, text, kNightChartDarkTintOpacity) : sample.beside;
        EXPECT_LE(distance(sample.plot, expected), 6)
            << "row " << row << " at " << fraction << ": " << sample.plot.name().toStdString() << " for "
            << expected.name().toStdString();
      }
    }
    // A dashed edge at each of dusk and dawn inside the window, from the top
    // row to the bottom one.
    for (const std::optional<double> edge : {view->background().duskFraction, view->background().dawnFraction}) {
      if (!edge) continue;
      const QRect plot = view->plotRect();
      const int x = plot.left() + static_cast<int>(std::lround(*edge * plot.width()));
      for (const std::size_t row : {std::size_t{0}, std::size_t{8}}) {
        const int top = view->rows()[row]->geometry().top();
        float brightest = 0;
        for (int dx = -1; dx <= 1; ++dx)
          for (int y = top; y < top + 3; ++y) brightest = std::max(brightest, image.pixelColor(x + dx, y).lightnessF());
        EXPECT_GT(brightest, plotSampleAt(image, view, row, 0.5).plot.lightnessF() + 0.2f) << "row " << row;
      }
    }
    navigator->pop();
    settle();
  }
}

TEST_F(NightVisibilityChartViewTest, InThePolarNightTheTintFollowsTheSunBelowMinus18Degrees) {
  const QColor text = platform::ui::Theme::application().colors().text;
  struct Case {
    const char* name;
    double latitude;
    double longitude;
    std::int64_t noonMs;
    bool darkSpan;
  };
  const std::vector<Case> cases = {
      {"Tromsø at the winter solstice", 69.65, 18.96,
       base::ZonedDateTime::utc(2024, 12, 21, 10, 44).millisecondsSinceEpoch(), true},
      {"near the pole, dark all day", 88.0, 0.0, base::ZonedDateTime::utc(2024, 12, 21, 12).millisecondsSinceEpoch(),
       false},
      {"a white night at 55° north", 55.0, 0.0, base::ZonedDateTime::utc(2025, 6, 21, 12).millisecondsSinceEpoch(),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto night = computeNightVisibility(c.noonMs, c.latitude, c.longitude);
    ASSERT_TRUE(night.has_value());
    NightVisibilityChartView* view = showChart(*night, 0.5, c.latitude, c.longitude);
    EXPECT_EQ(view->background().duskFraction.has_value(), c.darkSpan);
    EXPECT_EQ(view->background().dawnFraction.has_value(), c.darkSpan);
    const QImage image = view->grab().toImage();
    image.save(common::testing::snapshotDir() + "/night_visibility_polar_" + QString::number(&c - cases.data()) +
               ".png");
    const double length = static_cast<double>(night->windowEndMs - night->windowStartMs);
    int tintedSamples = 0;
    // Half steps keep the samples off the planning time's line at 9 / 24.
    for (int i = 0; i < 40; ++i) {
      const double fraction = (i + 0.5) / 40.0;
      const double altitude =
          lowPrecisionSunAltitude(night->windowStartMs + std::llround(length * fraction), c.latitude, c.longitude);
      if (std::fabs(altitude + 18) < 0.5) continue;  // too near dusk or dawn to tell by a pixel
      const bool dark = altitude < -18 && c.darkSpan;
      tintedSamples += dark;
      const PlotSample sample = plotSampleAt(image, view, 5, fraction);
      const QColor expected = dark ? blended(sample.beside, text, kNightChartDarkTintOpacity) : sample.beside;
      EXPECT_LE(distance(sample.plot, expected), 6) << fraction << " with the Sun at " << altitude;
    }
    EXPECT_EQ(tintedSamples > 0, c.darkSpan);
    navigator->pop();
    settle();
  }
}

}  // namespace
}  // namespace orvane::planning
