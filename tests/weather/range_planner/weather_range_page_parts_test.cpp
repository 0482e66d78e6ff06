/*
 * Checks the smaller pieces of the weather range page one by one: the summary tiles, the model
 * conclusions, the event time texts, the legend, the view toggle, the event dot colours and the
 * compare button. Pure functions are called directly with tables of cases, while widgets are built
 * under a window that carries the English messages. Expected texts mostly come from the same
 * message and format functions the widgets use, so the tests pin the choice, order and layout
 * rather than the wording. Controls are clicked and judged by what their callbacks receive.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <tuple>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/device/device_panels.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"
#include "common/sky/core/event_type_labels.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/range_planner/ui/range_event_sheet.h"
#include "weather/range_planner/ui/range_hour_table_legend.h"
#include "weather/range_planner/ui/weather_range_view_toggle.h"
#include "weather/range_planner/ui/weather_model_conclusions.h"
#include "weather/range_planner/ui/weather_range_compare_button.h"
#include "weather/range_planner/ui/weather_range_page.h"
#include "weather/range_planner/ui/weather_range_summary_grid.h"

namespace orvane::weather {
namespace {

using base::DateTime;

// Gives the widget tests a parent window with English messages. The widgets are created with plain
// new, and the window owns them.
class WeatherRangePartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::reopenForTesting();
    const auto locale = common::parseLocaleName("en");
    cards = root::lookupCardMessages(locale);
    window = std::make_unique<QWidget>();
    window->resize(500, 900);
    common::LocalizationScope::provide(window.get(), cards, root::lookupAppLocalizations(locale));
  }
  // The window goes first because its widgets can queue more work as they are destroyed. Running
  // that work here keeps it out of the next test.
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QString text(const char* key) const { return QString::fromStdString(cards->message(key)); }
  // Returns the texts in the order in which findChildren meets the labels, and the tests take that
  // for the order on the page. A widget that creates its labels in another order would fail here
  // even if it looked the same.
  std::vector<QString> labelTexts(QWidget* root, const char* name) const {
    std::vector<QString> out;
    for (QLabel* label : root->findChildren<QLabel*>(name)) out.push_back(label->text());
    return out;
  }

  std::shared_ptr<const common::AppLocalizations> cards;
  std::unique_ptr<QWidget> window;
};

TEST(SummaryItemWidthTest, SingleTilesPairUpFrom360AndRowsAlwaysFillTheLine) {
  struct Case {
    double width;
    bool isRow;
    double expected;
  };
  // Two tiles share a line with a gap of 8 pixels: (360 - 8) / 2 = 176 and (500 - 8) / 2 = 246.
  // One pixel below 360, a tile takes the whole line. A row does so at any of these widths.
  for (const Case& c : {Case{359, false, 359}, Case{360, false, 176}, Case{359, true, 359}, Case{360, true, 360},
                        Case{500, false, 246}}) {
    EXPECT_DOUBLE_EQ(summaryItemWidth(c.width, c.isRow), c.expected) << c.width << (c.isRow ? " row" : " tile");
  }
}

TEST_F(WeatherRangePartsTest, TheSummaryTilesShowThePlanAndPairOnAWidePage) {
  WeatherRangePlan plan;
  // The numbers force rounding in each place: 44.6 becomes 45, 91.5 becomes 92 and 12.5 becomes
  // 13. Rounding halves to the even number would give 12 for the last.
  plan.meanCloudCover = 44.6;
  plan.maxCloudCover = 91.5;
  plan.meanLowCloud = 12.5;
  auto* grid = new WeatherRangeSummaryGrid(plan, window.get());
  const std::vector<QString> labels = labelTexts(grid, "rangeTileLabel");
  const std::vector<QString> values = labelTexts(grid, "rangeTileValue");
  // Ten tiles sit in six items. Tile 0 is the cover, 1 to 3 the layer row, 4 rain, 5 wind, 6 to 8
  // the haze row and 9 dew. So a tile's index differs from its item's index used further down.
  ASSERT_EQ(values.size(), 10u);
  EXPECT_EQ(labels[0], text("weather_row_cloud_cover"));
  EXPECT_EQ(values[0], "45% / 92%");
  EXPECT_EQ(values[1], "13%") << "halves away from zero";
  // Without visibility, aerosol or fine dust data those three read "--".
  EXPECT_EQ(labels[6], text("weather_row_visibility"));
  EXPECT_EQ((std::vector<QString>{values[6], values[7], values[8]}), (std::vector<QString>{"--", "--", "--"}));
  EXPECT_EQ(values[9], text("weather_lens_dew_clear"));

  // Items: cover tile, layer row, rain tile, wind tile, haze row, dew tile.
  const auto& items = grid->items();
  ASSERT_EQ(items.size(), 6u);
  window->show();
  // The geometry is set by hand to reach the exact limit. At 360 the rain tile takes 0 to 176 and
  // the wind tile starts at 184, after the gap.
  grid->setGeometry(0, 0, 360, grid->heightForWidth(360));
  EXPECT_EQ(items[2].widget->y(), items[3].widget->y()) << "rain and wind share a line at 360";
  EXPECT_EQ(items[2].widget->width(), 176);
  EXPECT_EQ(items[3].widget->x(), 184);
  EXPECT_EQ(items[1].widget->width(), 360);
  // The cover tile fills only half a line, but the layer row after it needs a full one and so
  // moves down.
  EXPECT_GT(items[1].widget->y(), items[0].widget->y());
  grid->setGeometry(0, 0, 359, grid->heightForWidth(359));
  EXPECT_GT(items[3].widget->y(), items[2].widget->y()) << "one tile a line at 359";
  EXPECT_EQ(items[2].widget->width(), 359);
  // A narrower grid puts fewer tiles on a line and so must ask for more height.
  EXPECT_GT(grid->heightForWidth(359), grid->heightForWidth(360));
}

TEST_F(WeatherRangePartsTest, TheConclusionDetailLineShowsLowCloudAndTheTotalInTheDisplayUnit) {
  struct Case {
    std::optional<double> millimetres;
    bool usUnits;
    const char* expected;
  };
  // Amounts below 10 mm keep one decimal and those from 10 up have none: 9.94 gives 9.9, while
  // 10.0 gives 10. In US units 5 mm is 5 / 25.4, about 0.197, shown as 0.2 in. Without a total the
  // separator goes too, so no loose dot is left at the end.
  for (const Case& c : {Case{0.26, false, "Low cloud 12% · 0.3 mm"}, Case{12.4, false, "Low cloud 12% · 12 mm"},
                        Case{9.94, false, "Low cloud 12% · 9.9 mm"}, Case{10.0, false, "Low cloud 12% · 10 mm"},
                        Case{5, true, "Low cloud 12% · 0.2 in"}, Case{std::nullopt, false, "Low cloud 12%"}}) {
    const ModelConclusion row{.model = "gfs_seamless", .meanLow = 12, .precipitationTotal = c.millimetres};
    EXPECT_EQ(conclusionDetailLine(row, *cards, c.usUnits), c.expected);
  }
}

TEST_F(WeatherRangePartsTest, TheConclusionsKeepThePlansOrderAndSayWhenNoModelCovers) {
  WeatherRangePlan plan;
  // The mean total and mean low cloud differ in each model, so the percentages below prove that
  // the total is shown. 40.5 becomes 41, with halves rounded up as in the tiles.
  plan.modelConclusions = {{.model = "ecmwf_ifs025", .meanTotal = 10, .meanLow = 2, .verdict = Verdict::good},
                    {.model = "gfs_seamless", .meanTotal = 40.5, .meanLow = 20, .verdict = Verdict::fair},
                    {.model = "icon_seamless", .meanTotal = 80, .meanLow = 60, .verdict = Verdict::poor}};
  QWidget* list = buildWeatherModelConclusions(plan, window.get());
  EXPECT_EQ(labelTexts(list, "modelConclusionsHeader"), std::vector<QString>{text("weather_range_model_conclusions")});
  const std::vector<QString> names = labelTexts(list, "modelConclusionName");
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], QString::fromStdString(forecastModelShortLabel("ecmwf_ifs025")));
  EXPECT_EQ(names[2], QString::fromStdString(forecastModelShortLabel("icon_seamless")));
  EXPECT_EQ(labelTexts(list, "modelConclusionVerdict"),
            (std::vector<QString>{"GO · 10%", "MAYBE · 41%", "SKIP · 80%"}));

  // The second list hangs under the same window as the first. The searches below start at the list
  // itself, so the names of the first list do not count.
  QWidget* none = buildWeatherModelConclusions(WeatherRangePlan{}, window.get());
  EXPECT_TRUE(labelTexts(none, "modelConclusionName").empty());
  EXPECT_EQ(labelTexts(none, "modelConclusionsNone"), std::vector<QString>{text("weather_range_model_none")});
}

TEST_F(WeatherRangePartsTest, AWindowEndShowsItsEventAndTheDateOnlyOnAnotherDay) {
  const common::FormatContext format = common::formatContextOf(window.get());
  const base::MessageLookup lookup = [this](std::string_view key) { return cards->message(key); };
  const DateTime start = DateTime::local(2026, 6, 15, 21, 30);
  const DateTime end = DateTime::local(2026, 6, 16, 5, 10);
  // The expected clock text comes from the formatter, so the test holds for a 12-hour and a
  // 24-hour clock alike.
  const std::string clock = common::formatClockTime(format, start);
  EXPECT_EQ(eventTimeText(format, lookup, start, std::nullopt, false), clock);
  EXPECT_EQ(eventTimeText(format, lookup, start, EventType::Sunset, false),
            common::eventTypeLabel(EventType::Sunset, lookup) + " " + clock);
  // The last argument puts the date in front of the time. The caller decides this, and
  // sameCalendarDay below gives the answer it needs.
  EXPECT_EQ(eventTimeText(format, lookup, end, std::nullopt, true),
            common::formatLongDate(format, end) + " " + common::formatClockTime(format, end));
  // The same day: year, month and day all equal.
  EXPECT_FALSE(sameCalendarDay(start, end));
  EXPECT_TRUE(sameCalendarDay(start, DateTime::local(2026, 6, 15, 23, 59)));
  // This date and the next have the same day number as the start, so a comparison of the day alone
  // would wrongly accept them.
  EXPECT_FALSE(sameCalendarDay(start, DateTime::local(2027, 6, 15, 21, 30)));
  EXPECT_FALSE(sameCalendarDay(start, DateTime::local(2026, 7, 15, 21, 30)));
}

TEST_F(WeatherRangePartsTest, TheLegendListsItsEntriesInOrderForEachView) {
  using Entry = std::tuple<std::string, std::string, QColor, bool>;
  const auto entries = [&](bool overhead) {
    std::vector<Entry> out;
    for (const RangeLegendEntry& e : rangeHourTableLegend(window.get(), overhead)) {
      // The colour is compared only for entries without an icon. For the others it is replaced by
      // an invalid colour on both sides, so it cannot fail the test.
      out.emplace_back(e.label, e.icon, e.icon.empty() ? e.colour : QColor(), e.thin);
    }
    return out;
  };
  QColor humid(0xE8, 0xEC, 0xF2);
  // QColor compares alpha as well, so the expected colour needs the same 0.8 to be equal.
  humid.setAlphaF(0.8f);
  const Entry temperature{"Temperature / Dew Point", "thermostat_rounded", QColor(), false};
  const Entry wind{"Wind / Wind Gusts", "air_rounded", QColor(), false};
  EXPECT_EQ(entries(false),
            (std::vector<Entry>{temperature, wind, {"Precipitation Probability", "umbrella_rounded", QColor(), false}}));
  // The freezing level is the one thin entry. The first two entries are the same in both views,
  // while the precipitation probability gives way to the entries of the overhead picture.
  EXPECT_EQ(entries(true), (std::vector<Entry>{temperature,
                                               wind,
                                               {"Humid Air (Likely Cloud)", "", humid, false},
                                               {"Rain", "", QColor(0x4F, 0x9D, 0xFF), false},
                                               {"Showers", "", QColor(0xC7, 0x7D, 0xFF), false},
                                               {"Snow", "", QColor(0xA9, 0xE4, 0xFF), false},
                                               {"Freezing Level Height", "", QColor(0xFF, 0xC8, 0x3D), true},
                                               {"Cloud Base", "vertical_align_bottom_rounded", QColor(), false}}));
}

TEST_F(WeatherRangePartsTest, TheViewToggleSplitsItsWidthEvenlyAndATapAlwaysSelects) {
  std::vector<RangeCloudView> chosen;
  auto* toggle = new WeatherRangeViewToggle(RangeCloudView::cover, [&](RangeCloudView v) { chosen.push_back(v); },
                                            window.get());
  window->show();
  toggle->setGeometry(0, 0, 300, toggle->sizeHint().height());
  // The segments get their final places when the pending layout events run, so the widths are read
  // only after this.
  QApplication::processEvents();
  QPushButton* cover = toggle->segment(RangeCloudView::cover);
  QPushButton* overhead = toggle->segment(RangeCloudView::overhead);
  EXPECT_EQ(cover->text(), text("weather_range_view_cover"));
  EXPECT_EQ(overhead->text(), text("weather_range_view_overhead"));
  EXPECT_EQ(cover->width(), overhead->width()) << "each segment takes half, whatever its label";
  EXPECT_EQ(cover->x(), 2) << "padded 2 on all sides";
  cover->click();  // the selected one again
  overhead->click();
  // Two reports are expected, the first for the segment that was already selected. A toggle that
  // reported only real changes would leave one.
  EXPECT_EQ(chosen, (std::vector<RangeCloudView>{RangeCloudView::cover, RangeCloudView::overhead}));
}

TEST(RangeEventDotColourTest, SunAndMoonEventsHaveTheirColoursAndEveryOtherIsPale) {
  // The last three stand for the events that fall through to the pale colour. A twilight, a golden
  // hour and noon are sampled, not each event type there is.
  const std::vector<std::pair<EventType, QColor>> cases = {
      {EventType::Sunrise, QColor(0xFF, 0xB7, 0x1D)},  {EventType::Sunset, QColor(0xE6, 0x79, 0x03)},
      {EventType::Moonrise, QColor(0x7E, 0xBC, 0xFC)}, {EventType::Moonset, QColor(0x00, 0x71, 0xFC)},
      {EventType::CivilSet, QColor(0xEE, 0xEE, 0xEE)}, {EventType::GoldenRise, QColor(0xEE, 0xEE, 0xEE)},
      {EventType::Noon, QColor(0xEE, 0xEE, 0xEE)}};
  for (const auto& [type, colour] : cases) {
    EXPECT_EQ(rangeEventDotColour(type), colour) << static_cast<int>(type);
    EXPECT_EQ(rangeEventDotColour(type).alpha(), 255);
  }
}

TEST_F(WeatherRangePartsTest, TheCompareRowAndItsSwitchBothAskForTheOtherValue) {
  std::vector<bool> asked;
  auto* off = new WeatherRangeCompareButton(false, [&](bool on) { asked.push_back(on); }, window.get());
  auto* on = new WeatherRangeCompareButton(true, [&](bool v) { asked.push_back(v); }, window.get());
  off->resize(300, 40);
  on->resize(300, 40);
  window->show();
  // Both buttons lie at the same place in the window, but QTest sends the click to the widget it
  // is given, so neither hides the other. The point at x = 20 hits the row and not its switch.
  QTest::mouseClick(off, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseClick(off->toggle(), Qt::LeftButton);
  QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(20, 20));
  // Three clicks must give exactly three requests, so a click on the switch may not count again
  // for the row. The second request from the button built with false is true again: it reports a
  // wish and keeps the value it was built with.
  EXPECT_EQ(asked, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(off->findChild<QLabel*>("weatherRangeCompareLabel")->text(), text("weather_range_compare"));
}

}  // namespace
}  // namespace orvane::weather
