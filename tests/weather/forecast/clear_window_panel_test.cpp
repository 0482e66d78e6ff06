/*
 * Builds the clear-window panel, its condition chip, legend and dark-hour bars as real widgets
 * from a made-up night, and checks the texts, verdicts and parts they show. Widgets are found by
 * object name and read through small helpers that cast to the text or pill type. Two inputs steer
 * most results: the WeatherWindow passed in and the shared model choice, where an empty value
 * means the automatic model. The fixture clears that choice around each test, and tests that need
 * several panels put each into its own box.
 */
#include "weather/forecast/ui/clear_window_panel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "weather/forecast/core/forecast_hour_fixtures.h"
#include "weather/forecast/core/visibility_windows.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/ui/sun_moon_visibility_card.h"
#include "weather/forecast/ui/verdict_color.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::Duration;
using testing::at;
using testing::hourAt;

// A night from 20:00 to 04:00 with astronomical darkness from 23:00 to 02:00,
// clear from 22:00 to 01:00, the Moon down.
WeatherWindow nightWindow() {
  WeatherWindow window;
  // Entry i belongs to hour 20 + i. Only entries 3 to 6 (23:00 to 02:00) lie below the −18° of
  // astronomical darkness, and entry 5 (01:00) is the lowest at −30°.
  const double sun[] = {-2, -9, -15, -22, -28, -30, -24, -16, -8};
  for (int i = 0; i < 9; ++i) {
    ForecastHour hour = hourAt(20 + i, sun[i], i >= 2 && i <= 5 ? 10 : 70);
    // Low cloud rises by ten per hour, so its value tells which hour a widget picked: 40 % means
    // 00:00, 50 % means 01:00.
    hour.cloudLow = i * 10.0;
    hour.cloudMid = 35;
    hour.cloudHigh = 80;
    window.hours.push_back(hour);
  }
  // Hours past 24 run on into the next day, so at(28) is 04:00.
  window.start = at(20);
  window.end = at(28);
  window.darkStart = at(23);
  window.darkEnd = at(26);
  // Reaches half an hour beyond the first and last clear hours, 22:00 and 01:00.
  window.clearWindow = ClearWindowSpan{at(21, 30), at(25, 30)};
  window.verdict = Verdict::good;
  window.confidence = Confidence::high;
  return window;
}

// The first themed text inside a widget (ThemedText has no meta-object of its own).
QString themedTextIn(const QWidget* widget) {
  // findChildren also looks into nested widgets, and the cast skips those that are no text.
  for (const QWidget* child : widget->findChildren<QWidget*>()) {
    if (const auto* text = dynamic_cast<const common::ThemedText*>(child)) return text->text();
  }
  // A visible placeholder in place of an empty string, so a failed comparison shows that no text
  // was found.
  return QStringLiteral("<none>");
}

// Only the difference varies between models; an empty one stands for a model without a comparison
// value.
ModelWindowSummary model(std::string id, std::optional<double> difference) {
  return {.modelId = std::move(id), .verdict = Verdict::good, .meanValue = 12, .bestRunMinutes = 120,
          .meanDifference = difference};
}

// The host carries the locale and the palette, so panels are built as its children. The model
// choice outlives a test and is cleared on both sides, or a chosen model would change the captions
// of the next test.
class ClearWindowPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    weatherModelChoice().setValue(std::nullopt);
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&host, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&host).colors().background);
    // The theme's background goes into the palette and is filled in, so that the snapshots show
    // the widgets on it.
    host.setPalette(palette);
    host.setAutoFillBackground(true);
  }
  void TearDown() override { weatherModelChoice().setValue(std::nullopt); }

  // Call it once per test: it gives the host a layout, and a widget can hold only one. The width
  // is set before the height is asked for, and again after adjustSize, which may change it, so the
  // final height fits a width of 420.
  QWidget* show(QWidget* content) {
    auto* column = new QVBoxLayout(&host);
    column->addWidget(content);
    host.resize(420, 10);
    host.adjustSize();
    host.resize(420, host.sizeHint().height());
    host.show();
    return content;
  }
  // A missing widget and one of another type both give the placeholder, since dynamic_cast passes
  // a null pointer through.
  QString text(const char* name) const {
    const auto* shown = dynamic_cast<const common::ThemedText*>(host.findChild<QWidget*>(QString::fromLatin1(name)));
    return shown ? shown->text() : QStringLiteral("<none>");
  }
  QString pillText() const {
    const auto* pill = dynamic_cast<const VerdictPill*>(host.findChild<QWidget*>("verdictPill"));
    return pill ? pill->text() : QStringLiteral("<none>");
  }
  bool has(const char* name) const { return host.findChild<QWidget*>(QString::fromLatin1(name)) != nullptr; }
  // Checks only that the picture could be written; it is not compared with an earlier one.
  void snapshot(const QString& name) {
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/" + name + ".png")) << name.toStdString();
  }

  std::shared_ptr<const common::AppLocalizations> cards = root::lookupCardMessages(common::parseLocaleName("en"));
  // Built from the object that cards points to, so it has to be declared after cards.
  l10n::cards::Messages texts{*cards};
  QWidget host;
};

TEST_F(ClearWindowPanelTest, VerdictWordsColoursAndVisibilityWording) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(&host).colors();
  struct Row {
    Verdict verdict;
    const char* label;
    QColor color;
    const char* visibility;
  } rows[] = {
      {Verdict::good, "GO", colors.statusGood, "Visible"},
      {Verdict::fair, "MAYBE", colors.statusCaution, "May be blocked"},
      {Verdict::poor, "SKIP", colors.statusBad, "Blocked"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(verdictLabel(texts, row.verdict), row.label);
    EXPECT_EQ(verdictColor(colors, row.verdict), row.color);
    EXPECT_EQ(visibilityVerdictLabel(texts, row.verdict), row.visibility);
  }
}

// Seconds are dropped, never rounded up: 89 min 59 s gives 1h 29m, and 59 s reads the same as
// zero.
TEST_F(ClearWindowPanelTest, WindowDurationsAreCutToWholeMinutes) {
  EXPECT_EQ(formatWindowDuration(Duration::minutes(89) + Duration::seconds(59), "en"), "1h 29m");
  EXPECT_EQ(formatWindowDuration(Duration::minutes(90), "en"), "1h 30m");
  EXPECT_EQ(formatWindowDuration(Duration::minutes(59) + Duration::seconds(59), "en"), "59m");
  EXPECT_EQ(formatWindowDuration(Duration::seconds(59), "en"), formatWindowDuration(Duration::seconds(0), "en"));
}

TEST_F(ClearWindowPanelTest, LargestSightLineCloudOfAVisibleWindow) {
  VisibilityWindow window;
  EXPECT_EQ(maxSightLineCloud(window), 0);
  // The largest value stands in the middle, so taking the first or the last sample would fail.
  for (const double cloud : {12.0, 48.5, 30.0}) window.samples.push_back({.cloud = cloud});
  EXPECT_EQ(maxSightLineCloud(window), 48.5);
}

TEST_F(ClearWindowPanelTest, ConditionChipShowsWhetherTheConditionIsMet) {
  show(buildConditionChip(&host, true, "Dark sky"));
  EXPECT_TRUE(has("conditionMet"));
  EXPECT_FALSE(has("conditionUnmet"));
  auto* unmet = buildConditionChip(&host, false, "New Moon");
  // Searches inside the second chip, because the host now holds both.
  EXPECT_NE(unmet->findChild<QLabel*>("conditionUnmet"), nullptr);
  EXPECT_EQ(themedTextIn(unmet), QStringLiteral("New Moon"));
}

TEST_F(ClearWindowPanelTest, GoodNightWithAChosenModelShowsTheChartsWithoutModelTexts) {
  // The choice is one of the models below, yet the comparison rows stay away: any chosen model
  // turns them off.
  weatherModelChoice().setValue("icon_seamless");
  WeatherWindow window = nightWindow();
  window.modelWindows = {model("gfs_seamless", 1), model("icon_seamless", 2), model("ecmwf_ifs025", 3)};
  show(buildClearWindowPanel(&host, window, at(22)));
  EXPECT_EQ(pillText(), QStringLiteral("GO"));
  EXPECT_TRUE(text("clearWindowHeadline").startsWith(QStringLiteral("Clear & dark ")));
  // A user-chosen model: no agreement text, no comparison, the charts always.
  EXPECT_EQ(text("clearWindowCaption"), QStringLiteral("Moonless"));
  EXPECT_FALSE(has("model_gfs_seamless"));
  EXPECT_TRUE(has("windowTimeline"));
  EXPECT_EQ(host.findChild<QWidget*>("windowTimeline")->height(), 132);
  EXPECT_EQ(host.findChild<QWidget*>("windowSunStrip")->height(), 8);
  EXPECT_EQ(host.findChild<QWidget*>("windowTimeAxis")->height(), 16);
  EXPECT_TRUE(has("clearWindowLegend"));
  snapshot("clear_window_panel_good");
}

// The limit is a mean difference of 5, itself included: 4.9 and 5 agree, 5.01 does not, and a
// missing difference counts as no agreement. The comparison replaces the charts only if no model
// breaks this.
TEST_F(ClearWindowPanelTest, AutomaticModelComparisonStandsInForTheChartsOnlyWhenEveryModelAgrees) {
  WeatherWindow window = nightWindow();
  window.modelWindows = {model("gfs_seamless", 1), model("icon_seamless", 5), model("ecmwf_ifs025", 4.9)};
  show(buildClearWindowPanel(&host, window, at(22)));
  EXPECT_EQ(text("clearWindowCaption"), QStringLiteral("Moonless · Cloud models mostly agree"));
  EXPECT_TRUE(has("model_ecmwf_ifs025"));
  EXPECT_FALSE(has("clearWindowCharts"));

  struct Case {
    std::optional<double> ecmwfDifference;
    bool charts;
  } cases[] = {{5.01, true}, {std::nullopt, true}, {5, false}};
  for (const Case& c : cases) {
    // The other two stay at 1 and 5, both within the limit, so this one alone decides.
    window.modelWindows[2].meanDifference = c.ecmwfDifference;
    // The box is a child of the host, which carries the locale, and dies with its panel at the end
    // of each round, so a lookup cannot find charts from an earlier case.
    QWidget box(&host);
    buildClearWindowPanel(&box, window, at(22));
    EXPECT_EQ(box.findChild<QWidget*>("clearWindowCharts") != nullptr, c.charts);
  }
  // Without summaries the charts show under the automatic model too.
  window.modelWindows.clear();
  QWidget box(&host);
  buildClearWindowPanel(&box, window, at(22));
  EXPECT_NE(box.findChild<QWidget*>("clearWindowCharts"), nullptr);
}

TEST_F(ClearWindowPanelTest, NightWithoutAClearWindowKeepsItsVerdictPill) {
  WeatherWindow window = nightWindow();
  window.clearWindow.reset();
  window.verdict = Verdict::poor;
  // The agreement text follows the confidence, not the model list, which is empty here: high gives
  // "mostly agree" in the test above, low gives "disagree".
  window.confidence = Confidence::low;
  show(buildClearWindowPanel(&host, window, at(22)));
  EXPECT_EQ(pillText(), QStringLiteral("SKIP"));
  EXPECT_EQ(text("clearWindowHeadline"), QStringLiteral("No clear dark window"));
  EXPECT_EQ(text("clearWindowCaption"), QStringLiteral("Moonless · Cloud models disagree"));
  snapshot("clear_window_panel_no_window");
}

// The note needs both conditions: at least 45 % lit and the Moon up. At 44 % it is missing though
// the Moon is up, and at 90 % it is missing because the Moon is down.
TEST_F(ClearWindowPanelTest, MoonNoteFromFortyFivePercentWhileUp) {
  struct Case {
    double phase;
    bool up;
    QString caption;
  } cases[] = {
      {0.44, true, QStringLiteral("Moonless")},
      {0.45, true, QStringLiteral("Moon up · 45% lit")},
      {0.9, false, QStringLiteral("Moonless")},
  };
  // A chosen model removes the agreement text, which leaves the Moon note as the whole caption.
  weatherModelChoice().setValue("gfs_seamless");
  for (const Case& c : cases) {
    WeatherWindow window = nightWindow();
    window.moonIllumination = c.phase;
    window.moonUp = c.up;
    QWidget box(&host);
    buildClearWindowPanel(&box, window, at(22));
    EXPECT_EQ(static_cast<common::ThemedText*>(box.findChild<QWidget*>("clearWindowCaption"))->text(), c.caption);
  }
}

// What one bar shows: its text, its verdict and the filled share from 0 to 1.
struct Bar {
  QString value;
  Verdict verdict;
  double fill;
};

// Reads the verdict and the fill from dynamic properties on each row. Tests use the positions:
// low, mid and high cloud, then transparency if there is a value, and the Moon last.
std::vector<Bar> barsOf(const QWidget* conditions) {
  std::vector<Bar> bars;
  for (const QWidget* row : conditions->findChildren<QWidget*>("metricBarRow")) {
    bars.push_back({static_cast<common::ThemedText*>(row->findChild<QWidget*>("metricValue"))->text(),
                    static_cast<Verdict>(row->property("verdict").toInt()), row->property("fill").toDouble()});
  }
  return bars;
}

TEST_F(ClearWindowPanelTest, DarkHourBarsDescribeTheDarkestAstronomicalHour) {
  WeatherWindow window = nightWindow();
  // Set on the darkest hour alone, so a transparency bar appears only if the bars describe that
  // hour.
  window.hours[5].aerosolOpticalDepth = 0.15;  // 01:00, the Sun at −30°
  window.moonUp = true;
  window.moonIllumination = 0.44;
  auto* conditions = show(buildDarkHourConditions(&host, window));
  const std::vector<Bar> bars = barsOf(conditions);
  ASSERT_EQ(bars.size(), 5u);
  // Low cloud 50 % (fair), mid 35 % (fair), high 80 % (poor).
  EXPECT_EQ(bars[0].value, QStringLiteral("50%"));
  EXPECT_EQ(bars[0].verdict, Verdict::fair);
  EXPECT_DOUBLE_EQ(bars[0].fill, 0.5);
  EXPECT_EQ(bars[2].verdict, Verdict::poor);
  EXPECT_EQ(bars[3].value, QStringLiteral("Clean air"));
  // The fill is the depth divided by 0.6: 0.15 / 0.6 = 0.25.
  EXPECT_DOUBLE_EQ(bars[3].fill, 0.25);
  EXPECT_EQ(bars[3].verdict, Verdict::good);
  EXPECT_EQ(bars[4].value, QStringLiteral("44%"));
  // The Moon bar turns poor at 45 %, so 44 % is the upper end of fair.
  EXPECT_EQ(bars[4].verdict, Verdict::fair);
  EXPECT_DOUBLE_EQ(bars[4].fill, 0.44);
  snapshot("dark_hour_conditions");
}

// Low cloud is good up to 25, fair up to 60 and poor above. The transparency fill for a depth of
// 0.36 is 0.36 / 0.6 = 0.6, and it stops at 1.0 from 0.6 on, so 0.9 fills the bar no further. The
// Moon's verdict follows its phase even when it is down: 0.3 is fair and 0.2 good, though both
// read "Moonless".
TEST_F(ClearWindowPanelTest, DarkHourBarLimitsOnBothSides) {
  struct Case {
    double low;
    std::optional<double> depth;
    bool moonUp;
    double phase;
    Verdict lowVerdict;
    std::optional<Verdict> transparency;
    double transparencyFill;
    QString moonValue;
    Verdict moonVerdict;
  } cases[] = {
      {25, 0.36, true, 0.45, Verdict::good, Verdict::fair, 0.6, QStringLiteral("45%"), Verdict::poor},
      {25.5, 0.6, false, 0.3, Verdict::fair, Verdict::poor, 1.0, QStringLiteral("Moonless"), Verdict::fair},
      {60, 0.9, false, 0.2, Verdict::fair, Verdict::poor, 1.0, QStringLiteral("Moonless"), Verdict::good},
      {60.4, std::nullopt, true, 0.24, Verdict::poor, std::nullopt, 0, QStringLiteral("24%"), Verdict::good},
  };
  for (const Case& c : cases) {
    WeatherWindow window = nightWindow();
    // Entry 5 is the darkest hour and the one the bars describe; changes to another entry would
    // not show.
    window.hours[5].cloudLow = c.low;
    window.hours[5].aerosolOpticalDepth = c.depth;
    window.moonUp = c.moonUp;
    window.moonIllumination = c.phase;
    QWidget box(&host);
    const std::vector<Bar> bars = barsOf(buildDarkHourConditions(&box, window));
    SCOPED_TRACE(c.low);
    // Without a depth the transparency bar is left out and not shown empty. The Moon bar then
    // moves up one place, which is why it is read from the back.
    ASSERT_EQ(bars.size(), c.transparency ? 5u : 4u);
    EXPECT_EQ(bars[0].verdict, c.lowVerdict);
    if (c.transparency) {
      EXPECT_EQ(bars[3].verdict, *c.transparency);
      EXPECT_DOUBLE_EQ(bars[3].fill, c.transparencyFill);
    }
    EXPECT_EQ(bars.back().value, c.moonValue);
    EXPECT_EQ(bars.back().verdict, c.moonVerdict);
    // A Moon below the horizon leaves the bar empty whatever its phase.
    EXPECT_DOUBLE_EQ(bars.back().fill, c.moonUp ? c.phase : 0);
  }
}

TEST_F(ClearWindowPanelTest, NightWithoutAstronomicalDarknessUsesItsMiddleHour) {
  WeatherWindow window = nightWindow();
  // Lifts the dark hours to −17°, just above the limit of −18°, and leaves the brighter ones as
  // they are. The window's darkStart and darkEnd stay set, so the result shows that the choice
  // goes by the Sun's altitudes.
  for (ForecastHour& hour : window.hours) hour.sunAltitude = std::max(hour.sunAltitude, -17.0);
  QWidget box(&host);
  const std::vector<Bar> bars = barsOf(buildDarkHourConditions(&box, window));
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(bars[0].value, QStringLiteral("40%"));  // index 9 / 2 = 4: 00:00
  // No hours: no bars.
  QWidget empty(&host);
  // A default window has no hours, and so no middle hour to fall back on.
  EXPECT_TRUE(barsOf(buildDarkHourConditions(&empty, WeatherWindow{})).empty());
}

TEST_F(ClearWindowPanelTest, LegendListsTheLayersAndTheBestWindow) {
  show(buildClearWindowLegend(&host));
  QStringList labels;
  for (const auto* entry : host.findChildren<QWidget*>("legendEntry")) {
    labels << themedTextIn(entry);
  }
  // Comparing the whole list fixes the order as well and rules out extra entries.
  EXPECT_EQ(labels, (QStringList{"Low cloud", "Mid cloud", "High cloud", "Best window"}));
}

}  // namespace
}  // namespace orvane::weather
