/*
 * Builds the badge widgets of a calendar day and its weather detail from hand-made day records,
 * then checks their sizes, colours and texts. The fixture gives each test a window that carries
 * the background colour and the messages of a locale. The badge factories take only a record,
 * while the detail, the status row and the message lookup find their texts through that window.
 * Badges come back without a parent, so a test either holds them in a unique_ptr or hands them to
 * a layout of the window. The picture tests only check that a file could be saved.
 */
#include "weather/calendar_badges/ui/calendar_day_badges.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/theme.h"
#include "support/scoped_port_fill.h"
#include "weather/calendar_badges/ui/weather_day_detail.h"
#include "weather/cards/ports.h"
#include "weather/cards/ui/calendar_day_views.h"

namespace orvane::weather {
namespace {

using weather::CalendarDayKp;
using weather::CalendarDayWeather;
using weather::CalendarMoonPhase;
using weather::CalendarNightDarkness;

// An absent code or cover stands for an unknown value, not for zero. Precipitation and
// temperatures keep their defaults, so a test that needs them sets them afterwards.
CalendarDayWeather weatherDay(std::optional<int> code, std::optional<double> cover, bool forecast = false) {
  CalendarDayWeather day;
  day.weatherCode = code;
  day.cloudCover = cover;
  day.forecast = forecast;
  return day;
}

// The first child of that type; the badge views have no meta-object of their
// own, so findChild cannot tell them apart.
template <typename T>
T* childOf(QWidget* parent) {
  // findChildren searches all levels below the parent but never returns the parent itself. A badge
  // that is itself the wanted type, like the cloud dot, has to be cast directly instead.
  for (auto* child : parent->findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) return typed;
  }
  return nullptr;
}

// A dark window that provides the cards messages of a locale.
class CalendarDayBadgesTest : public ::testing::Test {
 protected:
  void SetUp() override { useLocale("en"); }
  void TearDown() override {
    // The window goes first and takes its child widgets with it, so they are gone before the
    // shared display settings change back.
    window.reset();
    common::DisplaySettings::instance().resetForTesting();
    // Objects given to deleteLater wait for an event loop, and none runs between tests. Sending
    // these events by hand keeps them from outliving the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Replaces the window, which deletes the earlier one and its children. Widgets or layouts
  // fetched before a second call must not be used after it.
  void useLocale(const char* locale) {
    window = std::make_unique<QWidget>();
    // Without this the window would not paint its palette's background itself.
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::application().colors().background);
    window->setPalette(palette);
    // The messages hang on this window, so a lookup has to start from it or from a widget below
    // it.
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
  }

  // Takes the name without folder or extension. Sizing, showing and one round of events come
  // before the grab, so that layout and paint requests are handled by then.
  void snapshot(QWidget* view, const char* name) {
    view->adjustSize();
    view->show();
    QCoreApplication::processEvents();
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }

  // Takes ownership and deletes the widget on return, so pass only a fresh badge without a parent.
  // The height is read before the owner goes out of scope.
  static int heightOf(QWidget* view) {
    std::unique_ptr<QWidget> owner(view);
    return view->height();
  }

  std::unique_ptr<QWidget> window;
};

TEST_F(CalendarDayBadgesTest, RecordsOfAnotherKindOrNoneGiveTheLayersSpacers) {
  const CalendarDayKp kp;
  const CalendarDayWeather noValues = weatherDay(std::nullopt, std::nullopt);
  EXPECT_EQ(heightOf(weatherBadge(nullptr, false)), 14);
  EXPECT_EQ(heightOf(weatherBadge(&kp, false)), 14);
  EXPECT_EQ(heightOf(weatherBadge(&noValues, false)), 14) << "neither code nor cloud cover";
  EXPECT_EQ(heightOf(kpBadge(&noValues)), 20);
  // A list that has entries but no values must count as no data, just like a record of another
  // kind.
  CalendarDayKp absentSamples;
  absentSamples.kpSamples = {std::nullopt, std::nullopt};
  EXPECT_EQ(heightOf(kpBadge(&absentSamples)), 20);
  EXPECT_EQ(heightOf(darkSkyBadge(&kp)), 12);
  // The moon badge takes no room at all when it has nothing to show, so both width and height are
  // checked here.
  std::unique_ptr<QWidget> moon(moonPhaseBadge(&kp));
  EXPECT_EQ(moon->size(), QSize(0, 0));
}

TEST_F(CalendarDayBadgesTest, ADayWithoutCodeShowsItsCloudLevelAsADot) {
  // A cover of 30 lies from 20 up to 45, which is level 2, and the dot takes that level's colour.
  const CalendarDayWeather observed = weatherDay(std::nullopt, 30);
  std::unique_ptr<QWidget> badge(weatherBadge(&observed, false));
  auto* dot = dynamic_cast<CalendarCloudDot*>(badge.get());
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->colour(), QColor(0x7F, 0xB3, 0xE0));
  EXPECT_TRUE(dot->filled());

  // A cover of 80 would be level 0 with its grey, but selection wins over the level's colour.
  const CalendarDayWeather forecast = weatherDay(std::nullopt, 80, true);
  std::unique_ptr<QWidget> selected(weatherBadge(&forecast, true));
  dot = dynamic_cast<CalendarCloudDot*>(selected.get());
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->colour(), QColor::fromRgba(common::currentPalette().selectionRed.value));
  EXPECT_FALSE(dot->filled()) << "forecast data leave the dot empty";
}

TEST_F(CalendarDayBadgesTest, ADayWithACodeShowsItsIconWithFogFromTheCloudCover) {
  // Fog code 45 with a cover of 30 is shown as code 2, by the rule that shownWeatherCode keeps.
  const CalendarDayWeather fog = weatherDay(45, 30, true);
  std::unique_ptr<QWidget> badge(weatherBadge(&fog, false));
  auto* icon = childOf<weather::WeatherIconView>(badge.get());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->weatherCode(), 2);
  EXPECT_EQ(icon->size(), QSize(26, 26));
}

TEST_F(CalendarDayBadgesTest, BadgesAndWeatherDetailSnapshot) {
  auto* grid = new QGridLayout(window.get());
  const CalendarDayWeather clear = weatherDay(0, 5);
  const CalendarDayWeather fog = weatherDay(48, 70, true);
  const CalendarDayWeather dotObserved = weatherDay(std::nullopt, 50);
  const CalendarDayWeather dotForecast = weatherDay(std::nullopt, 10, true);
  CalendarDayKp storm;
  // The gap in the list must not end the search for the strongest sample, which is 7.3 further on.
  storm.kpSamples = {2.0, 3.3, std::nullopt, 5.0, 6.7, 7.3, 4.0, 3.0};
  CalendarDayKp forecastKp = storm;
  forecastKp.forecast = true;
  CalendarNightDarkness night;
  // By the thresholds of litIndicators, 120 dark minutes light two of three marks and 19 Milky Way
  // minutes light none. The darkest night lights all three dark marks.
  night.darkMinutes = 120;
  night.milkyWayMinutes = 19;
  CalendarNightDarkness darkest;
  darkest.darkMinutes = 300;
  darkest.milkyWayMinutes = 200;
  CalendarMoonPhase quarter;
  quarter.phaseAngle = 90;
  quarter.brightLimbAngle = 270;
  int column = 0;
  for (QWidget* badge : {weatherBadge(&clear, false), weatherBadge(&fog, false), weatherBadge(&dotObserved, false),
                         weatherBadge(&dotForecast, false), kpBadge(&storm), kpBadge(&forecastKp),
                         darkSkyBadge(&night), darkSkyBadge(&darkest), moonPhaseBadge(&quarter)}) {
    // The badges have no parent until the grid, already installed on the window, gives them one.
    // From then on the window deletes them.
    grid->addWidget(badge, 0, column++, Qt::AlignTop | Qt::AlignHCenter);
  }
  grid->setHorizontalSpacing(12);
  snapshot(window.get(), "calendar_day_badges");

  // The detail of an observed day with every value, and of a day without data.
  CalendarDayWeather full = weatherDay(61, 52.4);
  full.precipitation = 3.25;
  full.temperatureHigh = 21.6;
  full.temperatureLow = 9.4;
  // A widget that has a layout refuses a second one, so the detail needs a fresh window. This also
  // deletes the grid and all badges above.
  useLocale("en");
  // Only a starting size, since snapshot calls adjustSize.
  window->resize(360, 10);
  auto* layout = new QVBoxLayout(window.get());
  QWidget* detail = buildWeatherDayDetail(window.get(), base::DateTime::local(2026, 5, 3), &full,
                                          base::DateTime::local(2026, 5, 1), 46.5, 7.5);
  layout->addWidget(detail);
  layout->addWidget(buildWeatherDayDetail(window.get(), base::DateTime::local(2026, 5, 3), nullptr,
                                          base::DateTime::local(2026, 5, 1), 46.5, 7.5));
  snapshot(window.get(), "calendar_weather_detail");

  QStringList texts;
  for (auto* label : detail->findChildren<QLabel*>()) texts << label->text();
  // A cover of 52.4 lies from 45 up to 75, hence "Cloudy". The record's forecast flag is off,
  // hence "Observed".
  EXPECT_TRUE(texts.contains("Cloudy")) << texts.join("|").toStdString();
  EXPECT_TRUE(texts.contains("Observed")) << texts.join("|").toStdString();
}

TEST_F(CalendarDayBadgesTest, TheWeatherDetailListsTheKnownValuesInTheUsersUnits) {
  // Collects texts from both widget classes, so the checks do not depend on which of them shows a
  // given line.
  const auto linesOf = [](QWidget* detail) {
    QStringList texts;
    for (auto* child : detail->findChildren<QWidget*>()) {
      if (auto* text = dynamic_cast<common::ThemedText*>(child)) texts << text->text();
      if (auto* label = dynamic_cast<QLabel*>(child)) texts << label->text();
    }
    return texts;
  };
  // The level comes from the unrounded cover: 19.6 is below 20 and so clear, although the text
  // shows it rounded as 20%.
  CalendarDayWeather day = weatherDay(std::nullopt, 19.6, true);
  // 12.7 mm divided by 25.4 gives the 0.50 in expected below.
  day.precipitation = 12.7;
  day.temperatureHigh = 70.5;
  // Set before the detail is built, because its texts are read right after. TearDown undoes it for
  // the next test.
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::us);
  QWidget* detail = buildWeatherDayDetail(window.get(), base::DateTime::local(2026, 5, 3), &day,
                                          base::DateTime::local(2026, 5, 1), 0, 0);
  const QStringList texts = linesOf(detail);
  EXPECT_TRUE(texts.contains("Clear")) << "19.6 % is still clear";
  EXPECT_TRUE(texts.contains("Forecast"));
  EXPECT_TRUE(texts.contains("20%")) << texts.join("|").toStdString();
  EXPECT_TRUE(texts.contains("0.50 in")) << texts.join("|").toStdString();
  EXPECT_FALSE(texts.contains("High / Low")) << "only one temperature is known";
  EXPECT_EQ(childOf<weather::WeatherIconView>(detail), nullptr) << "no weather code";

  // A weather code alone is not enough: without a cloud cover the detail holds the single line "No
  // data". Comparing the whole list also catches any extra line.
  const CalendarDayWeather noCover = weatherDay(3, std::nullopt);
  const QStringList none = linesOf(buildWeatherDayDetail(window.get(), base::DateTime::local(2026, 5, 3), &noCover,
                                                         base::DateTime::local(2026, 5, 1), 0, 0));
  EXPECT_EQ(none, QStringList{"No data"});
}

TEST_F(CalendarDayBadgesTest, TheHourlyViewComesFromTheForecastServiceWhenThereIsOne) {
  // A date that no call passes in, so the comparison at the end fails if the port is never asked.
  // It is declared before the fill because the filled function writes to it by reference.
  base::DateTime askedDay = base::DateTime::local(2000);
  orvane::testing::ScopedPortFill<weather::CalendarHourlyWeatherPort> hourly(
      weather::calendarHourlyWeatherPort, [&](weather::CalendarHourlyWeatherPort& port) {
        port.buildHourlyWeatherView = [&](const base::DateTime& day, const base::DateTime&, double, double) {
          askedDay = day;
          // Created without a parent. The builder has to place it below the detail, which the
          // search by object name confirms.
          auto* view = new QWidget;
          view->setObjectName("hourly");
          return view;
        };
      });
  const CalendarDayWeather day = weatherDay(2, 40);
  QWidget* detail = buildWeatherDayDetail(window.get(), base::DateTime::local(2026, 5, 3), &day,
                                          base::DateTime::local(2026, 5, 1), 1, 2);
  EXPECT_NE(detail->findChild<QWidget*>("hourly"), nullptr);
  // The port is asked for the day on show, not for the other date handed to the builder.
  EXPECT_EQ(askedDay, base::DateTime::local(2026, 5, 3));
}

TEST_F(CalendarDayBadgesTest, TheStatusAndLevelTextsFollowTheLocale) {
  useLocale("de");
  // Fetched after useLocale, since the messages belong to the new German window.
  const auto cards = common::appLocalizationsOf(window.get());
  EXPECT_EQ(cloudCategoryLabel(*cards, 2), "Teilweise bewölkt");
  std::unique_ptr<QWidget> row(forecastStatusRow(window.get(), true));
  // The text is found by its object name, so renaming it in the widget breaks this test.
  auto* text = row->findChild<QLabel*>("calendarForecastStatusText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Vorhersage");
  EXPECT_EQ(text->font().weight(), QFont::DemiBold);
}

}  // namespace
}  // namespace orvane::weather
