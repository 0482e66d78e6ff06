// The station height chart over an ephemeris: its opening window, the texts
// of the selected vector and range, inspecting with the mouse and a touch,
// and the reset button.
#include "aerospace/satellites/ui/station_oem_height_chart.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLayout>
#include <QTest>
#include <cstdlib>
#include <ctime>

#include "aerospace/satellites/ui/station_height_header.h"
#include "common/format/format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

// A 3-day ISS ephemeris of 4-minute vectors from 2024-05-01T12:00Z, the
// radius swinging ±10 km around 6791 km over each 92-minute orbit.
OemEphemeris issEphemeris() {
  auto vectors = std::make_shared<std::vector<OemStateVector>>();
  const auto start = base::DateTime::utc(2024, 5, 1, 12);
  // Three days at 15 vectors an hour are 1080 steps, and the end counts too, so there are 1081
  // vectors and the last is at 12:00Z on 4 May.
  for (int i = 0; i <= 3 * 24 * 15; ++i) {
    // The position lies wholly on the x axis, so its length is r itself. The extremes of 6781 and
    // 6801 km become the 410.0 and 430.0 km of the range text, which fits an Earth radius of 6371
    // km.
    const double r = 6791 + 10 * std::sin(i * 4.0 / 92 * 2 * 3.141592653589793);
    vectors->push_back({start.add(base::Duration::minutes(4 * i)), r, 0, 0, 0, 7.66, 0});
  }
  OemEphemeris e;
  e.station = SpaceStation::iss;
  e.startTime = start;
  // Read before the move on the next line, which leaves the local pointer empty.
  e.stopTime = vectors->back().epoch;
  e.vectors = std::move(vectors);
  return e;
}

class StationOemHeightChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected texts are in local time, so the zone is fixed before any chart is made; tzset
    // makes the C library take up the new value. The setting applies to the whole process.
    setenv("TZ", "UTC", 1);
    tzset();
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    host.resize(420, 520);
    // Pages stand on the theme's background; so does the snapshot.
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&host).colors().background);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    // The host owns this layout, and open() adds the chart to it.
    new QVBoxLayout(&host);
  }
  // Builds the chart with a fixed clock and has the layout done at once, so sizes and positions
  // can be read as soon as it returns. A header is passed only by the landscape test.
  StationOemHeightChart* open(QWidget* header = nullptr) {
    auto* chart = new StationOemHeightChart(issEphemeris(), header, [this] { return now; }, &host);
    host.layout()->addWidget(chart);
    host.show();
    host.layout()->activate();
    QCoreApplication::processEvents();
    return chart;
  }
  void save(const char* name) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // The chart's clock function reads this member. It is declared before host, so host and the
  // chart inside it are destroyed first.
  base::DateTime now = base::DateTime::utc(2024, 5, 2, 12, 1);
  QWidget host;
};

TEST_F(StationOemHeightChartTest, OpensOnTwelveHoursAroundNowWithItsTexts) {
  StationOemHeightChart* chart = open();
  const auto& w = chart->window();
  // The window's ends are in milliseconds: 43,200,000 is 12 hours.
  EXPECT_DOUBLE_EQ(w.windowEnd() - w.windowStart(), 43'200'000);
  // 12:01 lies between the 12:00 and 12:04 vectors: 12:00 is nearer.
  EXPECT_EQ(w.selected().epoch, base::DateTime::utc(2024, 5, 2, 12));
  // The escape is a narrow no-break space, which stands between the time and AM or PM in these
  // texts.
  EXPECT_EQ(chart->selectedTimeText().toStdString(), "May 2, 2024 12:00:00\u202FPM");
  // The dates and heights cover the whole ephemeris from 1 to 4 May, not just the 12 hours in the
  // window.
  EXPECT_EQ(chart->rangeText().toStdString(),
            "410.0–430.0 km • May 1, 2024–May 4, 2024  •  4-minute OEM vectors • NASA/JSC");
  EXPECT_EQ(chart->hint()->text().toStdString(),
            "Drag to inspect • Pinch horizontally to zoom • Use two fingers to pan");
  EXPECT_EQ(chart->chartArea()->objectName(), "station_oem_chart_gesture");
  EXPECT_EQ(chart->chartArea()->accessibleName().toStdString(), "Geocentric Height (km). May 2, 2024 12:00:00\u202FPM");
  // Calling an empty function object would throw, so the test stops here if the label function is
  // not set.
  ASSERT_TRUE(chart->chartArea()->painterInputs().tickLabel);
  EXPECT_EQ(chart->chartArea()->painterInputs().tickLabel(base::DateTime::utc(2024, 5, 2, 6)), "5/2\n6:00\u202FAM");
  // The present moment's line is status-good, the selected vector's accent.
  EXPECT_EQ(chart->chartArea()->painterInputs().nowLine, QColor::fromRgba(common::currentPalette().statusGood.value));
  EXPECT_EQ(chart->chartArea()->painterInputs().accent, platform::ui::Theme::of(&host).colors().accent);
  save("station_oem_height_chart_normal");
}

TEST_F(StationOemHeightChartTest, MouseAndTouchInspectAndResetRestores) {
  StationOemHeightChart* chart = open();
  StationHeightChartArea* area = chart->chartArea();
  // Kept so that the reset at the end can be compared with the vector chosen on opening.
  const std::size_t opened = chart->window().selectedIndex();
  const int repaints = area->repaintRequests();
  // The left margin selects the vector nearest the window's start.
  QTest::mousePress(area, Qt::LeftButton, {}, QPoint(5, area->height() / 2));
  QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(5, area->height() / 2));
  // The window begins about six hours before 12:01, so the nearest vector is the one at 06:00.
  EXPECT_EQ(chart->window().selected().epoch, base::DateTime::utc(2024, 5, 2, 6));
  EXPECT_GT(area->repaintRequests(), repaints);
  EXPECT_EQ(chart->selectedTimeText().toStdString(), "May 2, 2024 6:00:00\u202FAM");

  // Two fingers spreading to twice their distance halve the window.
  // Qt keeps registered input devices for the life of the process; one will do.
  static QPointingDevice* device = QTest::createTouchDevice();
  const int y = area->height() / 2;
  // Each touchEvent statement sends its event when the temporary sequence is destroyed, so press,
  // move and release arrive one after another.
  QTest::touchEvent(area, device).press(0, QPoint(200, y)).press(1, QPoint(260, y));
  // The fingers go from 60 to 120 pixels apart around the same middle, x = 230, so the 12-hour
  // window shrinks to 6 hours, or 21,600,000 ms.
  QTest::touchEvent(area, device).move(0, QPoint(170, y)).move(1, QPoint(290, y));
  EXPECT_NEAR(chart->window().windowEnd() - chart->window().windowStart(), 21'600'000, 1);
  QTest::touchEvent(area, device).release(0, QPoint(170, y)).release(1, QPoint(290, y));
  // Lifting both fingers must end the gesture, or the chart would still count as zooming when the
  // reset is clicked.
  EXPECT_FALSE(chart->window().zooming());

  ASSERT_NE(chart->readout()->resetButton(), nullptr);
  chart->readout()->resetButton()->click();
  QCoreApplication::processEvents();
  // The reset has to undo both changes: the zoom of the pinch and the selection made with the
  // mouse.
  EXPECT_DOUBLE_EQ(chart->window().windowEnd() - chart->window().windowStart(), 43'200'000);
  EXPECT_EQ(chart->window().selectedIndex(), opened);
}

TEST_F(StationOemHeightChartTest, LandscapePutsTheHeaderInASideColumn) {
  // Wider than tall, and set before the chart is made, so the chart is laid out in landscape from
  // the start.
  host.resize(820, 380);
  // Starts as a child of the host; the parent check below shows that the chart has moved it into
  // its side column.
  auto* header = new StationHeightHeader("ISS OEM Orbit Height", {SpaceStation::iss, SpaceStation::css},
                                         SpaceStation::iss, [](SpaceStation) {}, [] {}, &host);
  StationOemHeightChart* chart = open(header);
  auto* side = chart->findChild<QWidget*>("station_oem_chart_landscape_controls");
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(header->parentWidget(), side);
  // The column takes 28 percent of the chart within fixed limits: a chart 800 wide gives 224, one
  // of 600 gives 200 and one of 1000 gives 240.
  EXPECT_EQ(side->width(), std::clamp(static_cast<int>(0.28 * chart->width()), 200, 240));
  EXPECT_LT(side->geometry().right(), chart->chartArea()->geometry().left());
  save("station_oem_height_chart_landscape");
}

TEST(StationOemChartTimeLabel, MoreThanTwoDaysShowDatesOnly) {
  const common::FormatContext context{"en_US", true};
  // A local instant, so the expected 14:30 holds in whatever time zone the test runs.
  const base::DateTime instant = base::DateTime::local(2024, 5, 2, 14, 30);
  // Two days are 2 × 86,400 = 172,800 seconds. One second more drops the clock time, while the
  // exact value below keeps it.
  const std::string dateOnly = chartTimeLabel(context, instant, 172'801);
  EXPECT_EQ(dateOnly.find('\n'), std::string::npos) << dateOnly;
  const std::string withClock = chartTimeLabel(context, instant, 172'800);
  EXPECT_EQ(withClock, dateOnly + "\n14:30") << "exactly 2 days keeps the clock time";
}

}  // namespace
}  // namespace orvane::aerospace
