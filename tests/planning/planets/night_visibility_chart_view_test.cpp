#include "planning/planets/ui/night_visibility_chart_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QVBoxLayout>

#include "base/zoned_date_time.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/deep_sky/ui/night_timeline_chart.h"
#include "root/locales/message_classes.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kHourMs = 3'600'000;

class NightVisibilityChartViewTest : public common::testing::ViewTest {
 protected:
  NightVisibilityChartView* showChart(NightVisibilityChart chart, double moonLit) {
    auto* holder = new QWidget;
    common::LocalizationScope::provide(holder, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 16, 16, 16);
    auto* view = new NightVisibilityChartView(std::move(chart), 51.48, 0, start + 9 * kHourMs, moonLit,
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
  const auto& night = std::get<NightLanePainter>(dynamic_cast<TimelineLaneBox*>(view->rows()[0]->lane())->painter());
  expectClock(night.darkStartText, "18:30", "6:30 PM");
  expectClock(night.darkEndText, "05:30", "5:30 AM");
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

}  // namespace
}  // namespace orvane::planning
