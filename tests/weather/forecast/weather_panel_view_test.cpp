/*
 * Exercises the weather panel as a live widget: which rows, headers and messages it shows, and how
 * dragging, flinging, refreshing and the sounding toggle change it. The fixture hands the panel
 * services that read and count in the fixture's own members, so a test steers the panel by
 * changing those members and then opening it or announcing a new planning time. Forecast loads are
 * coroutines that answer at once, fail, or stay suspended until TearDown. Rebuilt widgets appear
 * after microtasks and posted events have run, which is what settle is for. Animations run on a
 * manual clock that the tests advance themselves.
 */
#include "weather/forecast/ui/weather_panel_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <coroutine>
#include <array>
#include <deque>

#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "root/locales/root_localization.h"
#include "support/async_test_helpers.h"
#include "weather/forecast/ui/forecast_hour_summary.h"
#include "common/widgets/cards/card_controls.h"
#include "weather/forecast/ui/weather_display_controls.h"
#include "weather/forecast/ui/weather_panel_controls.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// Takes the forecast by value, so each load gets its own copy. A test that edits the fixture's
// forecast affects the next load, not one already answered.
QCoro::Task<PointForecast> ready(PointForecast forecast) { co_return forecast; }

// The co_return after the throw is what makes this function a coroutine. The exception is
// therefore stored in the task and comes out where the task is awaited; without that line it would
// be thrown straight out of the fetchLive call.
QCoro::Task<PointForecast> quotaRefusal() {
  throw ForecastServiceError(ForecastServiceError::Kind::quota, "daily limit exceeded");
  co_return {};
}

// A fetch that the test never answers until the end.
struct HeldFetch {
  // Handle of the suspended coroutine, empty until the fetch is awaited.
  std::coroutine_handle<> waiter;
  // Returning false makes the awaiting coroutine suspend, so await_suspend gets the chance to
  // store its handle.
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) noexcept { waiter = handle; }
  void await_resume() const noexcept {}
};

// The shared pointer is a parameter, so the coroutine frame keeps the HeldFetch alive while it is
// suspended, alongside the fixture's deque. Once resumed it throws instead of returning a
// forecast, so the wait ends as a failed load.
QCoro::Task<PointForecast> held(std::shared_ptr<HeldFetch> fetch) {
  co_await *fetch;
  throw std::runtime_error("test over");
}

// Two days of hours from 2024-06-15 00:00 with changing weather, and three days.
PointForecast sampleForecast() {
  PointForecast forecast;
  // Hour numbers run on past 23: i = 24 is 00:00 on the 16th, and the last one, i = 47, is 23:00
  // on the 16th, the time from which the no-forecast test counts.
  for (int i = 0; i < 48; ++i) {
    ForecastHour h;
    h.localTime = DateTime::local(2024, 6, 15, i);
    h.time = h.localTime.toUtc();
    // The codes repeat every six hours: i = 12 gives index 0 and code 0, i = 17 gives index 5 and
    // code 95.
    h.weatherCode = std::array{0, 1, 2, 3, 61, 95}[static_cast<std::size_t>(i % 6)];
    h.cloudTotal = (i * 13) % 100;
    h.cloudLow = (i * 7) % 100;
    h.cloudMid = (i * 11) % 100;
    h.cloudHigh = (i * 17) % 100;
    h.temperature = 12 + (i % 12);
    h.apparentTemperature = 10 + (i % 12);
    h.dewPoint = 6 + (i % 5);
    h.wetBulbTemperature = 9 + (i % 6);
    h.windSpeed = 5 + i;
    h.windGusts = 12 + 2 * i;
    h.windDirection = i * 15;
    h.precipitationProbability = (i * 9) % 100;
    h.precipitation = (i % 5) * 0.4;
    h.rain = (i % 5) * 0.3;
    h.showers = (i % 3) * 0.2;
    h.snowfall = 0;
    // Hours 7 to 18 take i % 12 times 0.8, so 11:00 gives 8.8 while 12:00 wraps round to 0. The
    // other hours are 0.
    h.uvIndex = (i % 24) > 6 && (i % 24) < 19 ? (i % 12) * 0.8 : 0.0;
    h.cape = i * 40;
    h.liftedIndex = 2 - i * 0.2;
    h.vapourPressureDeficit = 0.3 + (i % 10) * 0.2;
    h.boundaryLayerHeight = 200 + i * 90;
    h.visibilityKm = 4 + (i % 20);
    h.aerosolOpticalDepth = 0.05 + (i % 8) * 0.05;
    h.pm2_5 = 5 + i % 30;
    h.pm10 = 10 + i % 40;
    h.dust = i % 20;
    h.usAqi = 20 + i * 3;
    // 30° from 06:00 to 20:00 and -10° in the other hours, so each date has hours with the Sun up
    // and hours with it down.
    h.sunAltitude = (i % 24) > 5 && (i % 24) < 21 ? 30 : -10;
    h.seeing = 1 + i % 8;
    h.transparency = 1 + (i + 3) % 8;
    // The answer's values by key, as the numbers view reads them.
    h.variables.add("temperature_2m", *h.temperature);
    // The field holds kilometres while the keyed value is in metres, so the 16 km at noon become
    // 16000.
    h.variables.add("visibility", *h.visibilityKm * 1000);
    h.variables.add("cape", *h.cape);
    h.variables.add("aq_pm10", *h.pm10);
    h.variables.add("aq_pm2_5", *h.pm2_5);
    h.variables.add("aq_dust", *h.dust);
    h.variables.add("aq_aerosol_optical_depth", *h.aerosolOpticalDepth);
    h.variables.add("aq_us_aqi", static_cast<double>(*h.usAqi));
    forecast.hours.push_back(std::move(h));
  }
  // The days are the 15th to the 17th, one more than the hours cover, so the daily timeline ends a
  // day later than the hourly one.
  for (int d = 0; d < 3; ++d) {
    ForecastDayWind day;
    day.date = DateTime::local(2024, 6, 15 + d);
    day.weatherCode = std::array{1, 61, 3}[static_cast<std::size_t>(d)];
    day.values.add("temperature_2m_max", 24 + d);
    day.values.add("temperature_2m_min", 11 + d);
    day.values.add("cloud_cover_max", 80 - d * 10);
    day.values.add("cloud_cover_min", 10 + d);
    day.values.add("cloud_cover_mean", 45);
    day.values.add("visibility_max", 24000);
    day.values.add("uv_index_max", 6.5 + d);
    day.values.add("precipitation_sum", 1.5 * d);
    day.values.add("wind_speed_10m_max", 20 + d);
    day.values.add("wind_direction_10m_dominant", 90 * d);
    day.sunAltitudeAtNoon = 60;
    forecast.days.push_back(std::move(day));
  }
  return forecast;
}

class WeatherPanelViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    // The tests compare translated texts, so the localization is installed before open builds a
    // panel under this window.
    root::provideRootLocalization(window.get());
    window->resize(420, 1200);
    // The model choice lives outside the fixture, so it is cleared here to keep one test's choice
    // from carrying over into the next.
    weatherModelChoice().setValue(std::nullopt);
  }
  // The order matters. The pointer is cleared first so that the setPlanningTime service has
  // nothing to call, then the window destroys the panel as its child, and after that the held
  // loads are resumed, with no panel left to show their failure. The drain and the deferred
  // deletes finish what this queued before the fixture itself goes away.
  void TearDown() override {
    panel = nullptr;
    window.reset();
    for (const auto& fetch : heldFetches) {
      // The exchange empties the stored handle before resuming, so the same suspension cannot be
      // resumed twice.
      if (fetch->waiter) std::exchange(fetch->waiter, {}).resume();
    }
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The callbacks that capture the fixture read its members when called, so changes to place,
  // planningTime or the fetch flags also reach a panel that is already open.
  WeatherPanelServices services() {
    WeatherPanelServices s;
    s.currentPlace = [this] { return place; };
    s.planningTimeInDisplayZone = [this] { return planningTime; };
    s.nowInDisplayZone = [] { return DateTime::local(2024, 6, 15, 12); };
    // The call is counted and its force flag recorded before the outcome is chosen, so refused and
    // held loads count too. A refusal goes ahead of a hold when both flags are set.
    s.fetchLive = [this](double, double, bool force) {
      ++liveFetches;
      lastForce = force;
      if (refuseFetches) return quotaRefusal();
      if (holdFetches) {
        heldFetches.push_back(std::make_shared<HeldFetch>());
        return held(heldFetches.back());
      }
      return ready(forecast);
    };
    // Archive loads ignore the flags and stay suspended until TearDown, so a panel that asks for
    // the archive gets no answer during the test.
    s.fetchArchive = [this](DateTime, DateTime, double, double) {
      heldFetches.push_back(std::make_shared<HeldFetch>());
      return held(heldFetches.back());
    };
    s.currentPlanningTime = [this] { return std::optional<DateTime>(planningTime); };
    // Closes the loop for dragging and flinging: the panel asks for a new time, the fixture stores
    // it, and the panel is told to read it again. The pointer is still null while the first panel
    // is being constructed, hence the check.
    s.setPlanningTime = [this](DateTime time) {
      planningTime = time;
      ++timeSets;
      if (panel) panel->state().onPlanningTimeChanged();
    };
    return s;
  }

  SoundingViewServices soundingServices() {
    SoundingViewServices s;
    s.currentPlace = [this] { return place; };
    s.nowInDisplayZone = [] { return DateTime::local(2024, 6, 15, 12); };
    // The lambda is not a coroutine itself; it records the call and passes on the task of a static
    // one. The coroutine frame thus holds no reference to the closure or the fixture.
    s.fetch = [this](DateTime, bool force, double, double) -> QCoro::Task<PressureLevelSounding> {
      ++soundingFetches;
      soundingForce = force;
      return answerSounding();
    };
    return s;
  }
  static QCoro::Task<PressureLevelSounding> answerSounding() {
    PressureLevelSounding sounding;
    sounding.times.push_back(DateTime::local(2024, 6, 15, 12));
    std::vector<map::SoundingLevel> levels;
    const double pressures[] = {1000, 925, 850, 700, 600, 500, 400, 300, 250, 200};
    const double heights[] = {110, 780, 1490, 3100, 4300, 5700, 7400, 9500, 10800, 12200};
    // Temperature falls by 6.8° per 1000 m, from about 23.3° at 110 m to about -59° at 12200 m.
    // The gap to the dew point widens from 3° at the first level to 16.5° at the last, and the 700
    // level alone has a cloud cover of 60.
    for (int i = 0; i < 10; ++i) {
      const double t = 24 - heights[i] * 0.0068;
      levels.push_back({.pressure = pressures[i], .height = heights[i], .temperature = t,
                        .dewPoint = t - 3 - i * 1.5, .cloudCover = i == 3 ? 60.0 : 5.0});
    }
    sounding.levels.push_back(std::move(levels));
    co_return sounding;
  }

  // Builds a panel under the window and lets its first load finish. The window owns the panel, and
  // a second call just moves the pointer: an earlier panel lives on beside the new one unless the
  // test deletes it first.
  WeatherPanelView* open(WeatherPanelConfig config = {}) {
    panel = new WeatherPanelView(std::move(config), services(), soundingServices(), window.get());
    panel->resize(420, 1150);
    window->show();
    panel->show();
    settle();
    return panel;
  }
  // One kind of work can queue another: a microtask may post an event, and handling that may
  // schedule a deletion or more microtasks, so the sequence runs three times. The deferred deletes
  // are sent by hand because processEvents leaves them for a running event loop.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Saves the panel at its natural height as a PNG. The second settle lets the layout catch up
  // with the resize before the grab. The picture is not compared with anything; the check fails
  // when the file cannot be written.
  void snapshot(const char* name) {
    settle();
    const QString dir = QDir::currentPath() + "/screens";
    QDir().mkpath(dir);
    panel->adjustSize();
    panel->resize(420, panel->sizeHint().height());
    settle();
    EXPECT_TRUE(panel->grab().save(dir + "/" + name + ".png"));
  }
  std::vector<QString> labelTexts() const {
    std::vector<QString> texts;
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
      // isVisibleTo asks whether the label would show if the panel did, so a label hidden inside
      // the panel is left out whether or not the window is on screen.
      if (label->isVisibleTo(panel)) texts.push_back(label->text());
    }
    return texts;
  }
  // The "Sounding Forecast" button of the sounding card's toggle row.
  QAbstractButton* soundingToggle() const {
    return panel->soundingCard()->findChild<QAbstractButton*>("weather-sounding-toggle");
  }
  // Matches the whole text of a label, not a part of it.
  bool showsLabel(const char* text) const {
    const auto texts = labelTexts();
    return std::find(texts.begin(), texts.end(), QString::fromUtf8(text)) != texts.end();
  }

  // Declared ahead of the window, so it is constructed before any panel exists and destroyed after
  // the window.
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  WeatherPanelView* panel = nullptr;
  std::optional<common::GeoPoint> place = common::GeoPoint{47.376, 8.541};
  DateTime planningTime = DateTime::local(2024, 6, 15, 12, 20);
  PointForecast forecast = sampleForecast();
  bool holdFetches = false;
  bool refuseFetches = false;
  std::deque<std::shared_ptr<HeldFetch>> heldFetches;
  int liveFetches = 0;
  bool lastForce = false;
  int timeSets = 0;
  int soundingFetches = 0;
  bool soundingForce = false;
};

TEST_F(WeatherPanelViewTest, LoadedHourlyTableShowsAllCategoriesEightRowsHigh) {
  open({.timelineMode = WeatherTimelineGranularity::hourly});
  ASSERT_NE(panel->table(), nullptr);
  // The table holds the 28 rows of the All category, though its height leaves room for eight.
  EXPECT_EQ(panel->table()->inputs().rowSpecs.size(), 28u);
  EXPECT_EQ(panel->visibleRowCount(), 8);
  EXPECT_EQ(panel->table()->height(), 8 * kForecastRowHeight);
  EXPECT_EQ(panel->table()->inputs().step, Duration::hours(1));
  EXPECT_TRUE(panel->table()->inputs().scrolling);
  EXPECT_EQ(panel->messagePill(), nullptr) << "the shown time has a forecast hour";
  EXPECT_NE(panel->findChild<QWidget*>("weatherPanelHeader"), nullptr);
  EXPECT_NE(panel->findChild<QWidget*>("weatherModeToggle"), nullptr);
  EXPECT_NE(panel->findChild<QWidget*>("weatherPanelStatusLine"), nullptr);
  ASSERT_NE(panel->categoryBar(), nullptr);
  ASSERT_NE(panel->categoryBar()->picker(), nullptr);
  EXPECT_EQ(panel->categoryBar()->picker()->pill()->params().label.toStdString(), "All");
  EXPECT_EQ(panel->categoryBar()->chips().size(), 1u) << "the sounding toggle";
  const auto* summary = dynamic_cast<ForecastHourSummary*>(panel->findChild<QWidget*>("forecastHourSummary"));
  ASSERT_NE(summary, nullptr);
  // 12:20 belongs to the 12:00 hour, i = 12 in the sample, whose AQI is 20 + 12 × 3 = 56.
  EXPECT_TRUE(summary->text().contains("AQI 56")) << summary->text().toStdString();
  snapshot("weather_panel_hourly_all");
  // The rows scroll inside the eight-row window.
  panel->table()->setScrollPosition(1e6);
  EXPECT_DOUBLE_EQ(panel->tableScroll, (28 - 8) * kForecastRowHeight);
}

TEST_F(WeatherPanelViewTest, TheNightSectionFollowsTheGridOnTheHourlyPageOnly) {
  // The Sun 40° up at noon and 40° down at midnight.
  for (ForecastHour& hour : forecast.hours) {
    // At 12:00 the angle is π and the cosine -1, giving 40; at 00:00 the angle is 0, giving -40;
    // at 06:00 and 18:00 the altitude is 0.
    hour.sunAltitude = -40 * std::cos((hour.localTime.hour() - 12) * std::numbers::pi / 12 + std::numbers::pi);
  }
  open({.timelineMode = WeatherTimelineGranularity::hourly});
  const QWidget* night = panel->findChild<QWidget*>("weatherNightSection");
  ASSERT_NE(night, nullptr);
  EXPECT_NE(night->findChild<QWidget*>("clearWindowPanel"), nullptr);
  EXPECT_NE(night->findChild<QWidget*>("darkHourConditions"), nullptr);

  struct Case {
    WeatherPanelConfig config;
    const char* what;
  } cases[] = {
      {{.timelineMode = WeatherTimelineGranularity::hourly, .embedded = true}, "embedded"},
      {{.timelineMode = WeatherTimelineGranularity::daily}, "daily"},
  };
  // The hours are as dark as before, so it is the embedding or the daily timeline that removes the
  // section.
  for (const Case& c : cases) {
    open(c.config);
    EXPECT_EQ(panel->findChild<QWidget*>("weatherNightSection"), nullptr) << c.what;
  }
  // Without dark hours there is no night to show.
  for (ForecastHour& hour : forecast.hours) hour.sunAltitude = 10;
  open({.timelineMode = WeatherTimelineGranularity::hourly});
  EXPECT_EQ(panel->findChild<QWidget*>("weatherNightSection"), nullptr);
}

TEST_F(WeatherPanelViewTest, TwelveRowSpecsShowEightOnTheCardAndTwelveEmbedded) {
  open({.initialCategory = WeatherForecastCategory::photography});
  EXPECT_EQ(panel->rowSpecs().size(), 12u);
  EXPECT_EQ(panel->visibleRowCount(), 8);
  EXPECT_EQ(panel->table()->height(), 8 * kForecastRowHeight);
  // On the card the parent is 34 + 8 pixels taller than the visible rows; embedded, as checked
  // below, it is exactly as tall as the rows.
  EXPECT_EQ(panel->table()->parentWidget()->height(), 34 + 8 + 8 * kForecastRowHeight);
  // Deleting the panel also detaches it from the window, so the embedded panel is opened alone.
  delete panel;
  open({.initialCategory = WeatherForecastCategory::photography, .embedded = true});
  EXPECT_EQ(panel->visibleRowCount(), 12);
  EXPECT_EQ(panel->table()->height(), 12 * kForecastRowHeight);
  EXPECT_EQ(panel->table()->parentWidget()->height(), 12 * kForecastRowHeight);
  EXPECT_FALSE(panel->table()->inputs().scrolling);
  EXPECT_EQ(panel->findChild<QWidget*>("weatherPanelHeader"), nullptr);
  EXPECT_EQ(panel->findChild<QWidget*>("weatherModeToggle"), nullptr);
  EXPECT_NE(panel->findChild<QWidget*>("modelChipAndModeRow"), nullptr);
  EXPECT_EQ(panel->findChild<QWidget*>("forecastHourSummary"), nullptr);
  EXPECT_EQ(panel->findChild<QWidget*>("weatherPanelStatusLine"), nullptr);
  snapshot("weather_panel_embedded_photography");
}

TEST_F(WeatherPanelViewTest, AfterTheLastHourThePillSaysThereIsNoForecast) {
  planningTime = DateTime::local(2024, 6, 16, 23, 30);  // 30 min after the last hour
  open();
  EXPECT_EQ(panel->messagePill(), nullptr);
  planningTime = DateTime::local(2024, 6, 17, 0, 0);  // 60 min after it
  // Assigning planningTime does not reach an open panel by itself. This call makes it read the
  // time again, and settle lets the pill appear.
  panel->state().onPlanningTimeChanged();
  settle();
  ASSERT_NE(panel->messagePill(), nullptr);
  EXPECT_EQ(panel->messagePill()->text(), "No forecast available at this time.");
  snapshot("weather_panel_no_forecast_at_time");
}

TEST_F(WeatherPanelViewTest, DailyTimelineReachesTheLastDayPlus23Hours59Minutes) {
  // The last minute of the last day still belongs to that day's row, index 2. One minute later, at
  // 00:00 on the 18th, the time is out of range and the pill appears.
  planningTime = DateTime::local(2024, 6, 17, 23, 59);
  open({.timelineMode = WeatherTimelineGranularity::daily});
  EXPECT_EQ(panel->step(), Duration::days(1));
  EXPECT_EQ(panel->tableRows().size(), 3u);
  EXPECT_EQ(nearestRowIndex(panel->state(), panel->tableRows(), panel->step()), 2u);
  EXPECT_EQ(panel->messagePill(), nullptr);
  EXPECT_EQ(panel->rowSpecs().size(), 19u);
  planningTime = DateTime::local(2024, 6, 16, 9, 0);
  panel->state().onPlanningTimeChanged();
  snapshot("weather_panel_daily");
  planningTime = DateTime::local(2024, 6, 18, 0, 0);
  panel->state().onPlanningTimeChanged();
  settle();
  ASSERT_NE(panel->messagePill(), nullptr);
}

// There are no daily photography rows, so choosing that category in the daily timeline turns it
// into All. Air Quality has three daily rows and is kept, and the hourly timeline keeps
// Photography.
TEST_F(WeatherPanelViewTest, PhotographyInTheDailyTimelineShowsAll) {
  open({.timelineMode = WeatherTimelineGranularity::daily});
  panel->onCategoryChosen(WeatherForecastCategory::photography);
  EXPECT_EQ(panel->state().category, WeatherForecastCategory::all);
  panel->onCategoryChosen(WeatherForecastCategory::airQuality);
  EXPECT_EQ(panel->state().category, WeatherForecastCategory::airQuality);
  EXPECT_EQ(panel->rowSpecs().size(), 3u);
  delete panel;
  open({.timelineMode = WeatherTimelineGranularity::hourly});
  panel->onCategoryChosen(WeatherForecastCategory::photography);
  EXPECT_EQ(panel->state().category, WeatherForecastCategory::photography);
}

TEST_F(WeatherPanelViewTest, TheCategoryAndTheModeToggleChooseTheRows) {
  open();
  ASSERT_NE(panel->categoryBar(), nullptr);
  panel->onCategoryChosen(WeatherForecastCategory::airQuality);
  settle();
  EXPECT_EQ(panel->categoryBar()->picker()->pill()->params().label.toStdString(), "Air Quality");
  EXPECT_EQ(panel->state().category, WeatherForecastCategory::airQuality);
  EXPECT_EQ(panel->table()->inputs().rowSpecs.size(), 4u);
  auto* toggle = dynamic_cast<WeatherModeToggle*>(panel->findChild<QWidget*>("weatherModeToggle"));
  ASSERT_NE(toggle, nullptr);
  // Changing the mode may replace the table, so the checks ask the panel for it again after settle
  // instead of holding a pointer across the click.
  QTest::mouseClick(toggle->segment(WeatherForecastMode::numbers), Qt::LeftButton);
  settle();
  EXPECT_EQ(panel->table()->inputs().mode, WeatherForecastMode::numbers);
  EXPECT_EQ(panel->table()->inputs().rowSpecs.size(), rawHourlyRows(WeatherForecastCategory::airQuality).size());
  snapshot("weather_panel_numbers_air_quality");
}

TEST_F(WeatherPanelViewTest, RefreshRaisesTheCountAndReloadsWithForce) {
  open();
  const int before = liveFetches;
  // The first load has been answered. Holding the next one keeps the refresh in progress, so
  // refreshing can still be seen as true.
  holdFetches = true;
  panel->onRefresh();
  EXPECT_EQ(panel->refreshCount, 1);
  EXPECT_TRUE(panel->state().refreshing);
  EXPECT_EQ(liveFetches, before + 1);
  EXPECT_TRUE(lastForce);
}

TEST_F(WeatherPanelViewTest, OneCellWidthDraggedLeftMovesOneStepForward) {
  open();
  const DateTime start = planningTime;
  ForecastTable* table = panel->table();
  const double cell = table->columns().cellWidth;
  const auto& drag = table->dragActions();
  drag.onStart(cell);
  // Two half-cell updates add up to one hour, so movement smaller than a step must not be dropped.
  // The minutes past the hour are kept as well: 12:20 goes to 13:20 and back.
  drag.onUpdate(-cell / 2, cell);
  drag.onUpdate(-cell / 2, cell);
  EXPECT_EQ(planningTime, start + Duration::hours(1));
  drag.onUpdate(cell, cell);
  EXPECT_EQ(planningTime, start);
  drag.onEnd(0, cell);
  EXPECT_FALSE(panel->isFlinging());

  // The same through the pointer.
  const QPoint from(table->width() / 2, 60);
  QTest::mousePress(table, Qt::LeftButton, {}, from);
  // Ten moves 100 ms apart cover one cell width in a second of clock time. The positions are
  // rounded to whole pixels, hence the tolerance of two minutes below.
  for (int i = 1; i <= 10; ++i) {
    QTest::mouseMove(table, from - QPoint(static_cast<int>(std::lround(cell * i / 10.0)), 0));
    clock.advance(std::chrono::milliseconds(100));
  }
  QTest::mouseRelease(table, Qt::LeftButton, {}, from - QPoint(static_cast<int>(std::lround(cell)), 0));
  settle();
  EXPECT_NEAR(static_cast<double>(planningTime.difference(start).inMinutes()), 60.0, 2.0);
}

TEST_F(WeatherPanelViewTest, AReleaseFasterThan120PixelsPerSecondFlingsFor900Milliseconds) {
  open();
  const auto& drag = panel->table()->dragActions();
  const double cell = panel->table()->columns().cellWidth;
  drag.onStart(cell);
  // Exactly 120 does not fling; the limit has to be passed. A negative speed is a release to the
  // left, which moves the time forward.
  drag.onEnd(-120, cell);
  EXPECT_FALSE(panel->isFlinging());
  const DateTime before = planningTime;
  drag.onStart(cell);
  drag.onEnd(-121, cell);
  EXPECT_TRUE(panel->isFlinging());
  clock.advance(std::chrono::milliseconds(450));
  EXPECT_TRUE(panel->isFlinging());
  // 450 + 460 = 910 ms, just past the end of the fling.
  clock.advance(std::chrono::milliseconds(460));
  EXPECT_FALSE(panel->isFlinging());
  // 0.3 × 121 px over the cell width, in hours, forward.
  const double expectedMinutes = 0.3 * 121 / cell * 60;
  EXPECT_NEAR(static_cast<double>(planningTime.difference(before).inMilliseconds()) / 60000, expectedMinutes, 4.0);
  // A new drag stops a running fling.
  drag.onStart(cell);
  drag.onEnd(-500, cell);
  clock.advance(std::chrono::milliseconds(100));
  drag.onStart(cell);
  EXPECT_FALSE(panel->isFlinging());
  drag.onEnd(0, cell);
}

// Opening the sounding replaces the table and removes the panel's category bar, so the toggle is
// then looked up inside the sounding card, where a click closes it again.
TEST_F(WeatherPanelViewTest, TheSoundingHidesTheChipsAndItsToggleClosesIt) {
  open();
  panel->onSoundingToggle();
  settle();
  EXPECT_TRUE(panel->showSounding);
  EXPECT_EQ(panel->categoryBar(), nullptr) << "the panel's category bar is hidden";
  ASSERT_NE(panel->soundingCard(), nullptr);
  EXPECT_EQ(panel->table(), nullptr);
  // While shown, the toggle row is the button alone, at the head of the chart's controls.
  ASSERT_NE(soundingToggle(), nullptr);
  EXPECT_TRUE(panel->soundingCard()->findChildren<QWidget*>("weatherCategoryBar").empty());
  EXPECT_NE(panel->soundingCard()->findChild<QWidget*>("sounding-controls")->findChild<QAbstractButton*>(
                "weather-sounding-toggle"),
            nullptr);
  EXPECT_EQ(soundingFetches, 1);
  EXPECT_NE(panel->findChild<QWidget*>("sounding-plot"), nullptr);
  snapshot("weather_panel_sounding");
  // A rebuild on a new planning time of the same day loads nothing again.
  planningTime = planningTime + Duration::hours(1);
  panel->state().onPlanningTimeChanged();
  settle();
  EXPECT_EQ(soundingFetches, 1);
  QTest::mouseClick(soundingToggle(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(panel->showSounding);
  EXPECT_NE(panel->categoryBar(), nullptr);
  // Choosing a category closes the sounding too.
  panel->onSoundingToggle();
  panel->onCategoryChosen(WeatherForecastCategory::basic);
  EXPECT_FALSE(panel->showSounding);
}

// Reach is measured from the fixture's fixed present, 12:00 on the 15th. The 9th gives the message
// without a fetch, the 10th a fetch without force.
TEST_F(WeatherPanelViewTest, TheSoundingLoadsWithinItsDaysAndARefreshBypassesTheCache) {
  planningTime = DateTime::local(2024, 6, 9, 12);  // six days before today: out of reach
  open();
  panel->onSoundingToggle();
  settle();
  EXPECT_EQ(soundingFetches, 0);
  EXPECT_TRUE(showsLabel("No forecast available at this time."));
  planningTime = DateTime::local(2024, 6, 10, 12);  // five days before: asked
  panel->state().onPlanningTimeChanged();
  settle();
  EXPECT_EQ(soundingFetches, 1);
  EXPECT_FALSE(soundingForce);
  // This holds the forecast load but not the sounding's, so the forced sounding fetch must not
  // wait for the panel's own refresh to finish.
  holdFetches = true;
  panel->onRefresh();
  settle();
  EXPECT_EQ(soundingFetches, 2);
  EXPECT_TRUE(soundingForce);
}

TEST_F(WeatherPanelViewTest, LoadingNoDataAndHiddenStates) {
  holdFetches = true;
  open();
  EXPECT_TRUE(panel->state().loading);
  EXPECT_NE(panel->findChild<QWidget*>("weatherPanelLoading"), nullptr);
  EXPECT_EQ(panel->table(), nullptr);
  snapshot("weather_panel_loading");
  // The load of this first panel stays suspended after the panel is deleted and is ended in
  // TearDown.
  delete panel;
  holdFetches = false;
  // With no place there is nothing to load for, so the panel has to leave the loading state and
  // say so.
  place.reset();
  open();
  EXPECT_FALSE(panel->state().loading);
  EXPECT_TRUE(showsLabel("Forecast unavailable for this location."));
  snapshot("weather_panel_no_data");
  delete panel;
  // A refused load: no table, the error counted in the status line.
  place = common::GeoPoint{47.376, 8.541};
  refuseFetches = true;
  open();
  EXPECT_EQ(panel->table(), nullptr);
  EXPECT_FALSE(panel->state().issues.issueLogEntries().empty());
  snapshot("weather_panel_error");
  delete panel;
  // Switched off again so that the hidden timeline's message is not checked on top of a failed
  // load.
  refuseFetches = false;
  open({.timelineMode = WeatherTimelineGranularity::hidden});
  EXPECT_TRUE(showsLabel("Weather timeline shows in Hour or Day view"));
}

}  // namespace
}  // namespace orvane::weather
