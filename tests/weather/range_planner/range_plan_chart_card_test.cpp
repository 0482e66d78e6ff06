/*
 * Builds the range plan chart card in a real window and checks what a user would see: table rows,
 * legend, note, row messages and scrolling. The tests reach the inner widgets through their object
 * names. Each call of the fixture's show destroys the previous card and builds a new one from a
 * config and a shared state, so a change of view or loading flag is tested by editing the config
 * and calling show again. Pictures are put into the state by hand where a test needs them. Some
 * tests also save a snapshot image, which is not compared with anything.
 */
#include "weather/range_planner/ui/range_plan_chart_card.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/core/microtask_queue.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "weather/range_planner/ui/range_hour_table.h"
#include "weather/range_planner/ui/range_hour_table_legend.h"

namespace orvane::weather {
namespace {

// Six evening hours: the Sun goes down, low cloud comes in with rain.
std::shared_ptr<const std::vector<ForecastHour>> planHours() {
  // The values run in opposite directions so that the picture shows change in each row. Over j = 0
  // to 5 the Sun falls from 10 to -15 degrees and low cloud grows from 0 to 100 % (10 × 25 / 2.5).
  // Rain starts at j = 3 with 0.8 and reaches 2.4. The total is the largest of the three layers,
  // so it cannot contradict them.
  auto hours = std::make_shared<std::vector<ForecastHour>>();
  for (int j = 0; j < 6; ++j) {
    ForecastHour h;
    h.localTime = base::DateTime::local(2026, 7, 4, 18 + j);
    h.sunAltitude = 10 - 5.0 * j;
    h.cloudLow = 10.0 * j * j / 2.5;
    h.temperature = 17 - 1.5 * j;
    h.dewPoint = 9 + 0.5 * j;
    h.cloudMid = 30;
    h.cloudHigh = 60 - 10.0 * j;
    h.cloudTotal = std::max({h.cloudLow, h.cloudMid, h.cloudHigh});
    h.precipitationProbability = 12.0 * j;
    h.windSpeed = 8 + 3.0 * j;
    h.windDirection = 200 + 20.0 * j;
    h.rain = j >= 3 ? 0.8 * (j - 2) : 0;
    h.freezingLevelHeight = 3100 - 100.0 * j;
    hours->push_back(h);
  }
  return hours;
}

// Copies the hours into optional slots, so a test can empty one slot to stand for an hour the
// model lacks, without touching the plan's own list.
ModelHourSeries seriesOf(const std::vector<ForecastHour>& hours, std::optional<std::string> model = std::nullopt) {
  ModelHourSeries s;
  s.model = std::move(model);
  for (const auto& h : hours) s.hours.emplace_back(h);
  return s;
}

// A humidity picture: humid air from 1.5 to 3 km, thickening to the right.
std::shared_ptr<const QImage> humidImage() {
  // The height equals the 168 pixels of the overhead row. The band starts at 168 × 0.47, about 79,
  // and is about 32 pixels high. Its alpha runs from 60 to 60 + 3 × 59 = 237, so it stays below
  // the limit of 255.
  QImage image(60, 168, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  for (int x = 0; x < 60; ++x) {
    p.fillRect(QRectF(x, 168 * (1 - 0.53), 1, 168 * (0.53 - 0.34)), QColor(232, 236, 242, 60 + 3 * x));
  }
  return std::make_shared<const QImage>(image);
}

class RangePlanChartCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    cards = root::lookupCardMessages(locale);
    window = std::make_unique<QWidget>();
    window->resize(420, 900);
    common::LocalizationScope::provide(window.get(), cards, root::lookupAppLocalizations(locale));
  }
  // The order matters: deleting the window takes the card with it, and work or deferred deletions
  // queued by that must run here, not in the middle of the next test.
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Replaces the current card and lays the new one out in two passes. The first, at 880 pixels
  // high, lets the tables come into being; only then does the layout know how tall they are at a
  // width of 400. The second gives the card the largest of the three heights, so a snapshot cuts
  // nothing off. Pointers into the earlier card are dead after this call.
  RangePlanChartCard* show(RangePlanChartCardConfig config, std::shared_ptr<const RangePlanChartCardState> state) {
    delete card;
    card = new RangePlanChartCard(std::move(config), std::move(state), window.get());
    card->setGeometry(10, 10, 400, 880);
    card->show();
    window->show();
    QApplication::processEvents();
    // processEvents leaves deferred deletions in the queue. Without this line, widgets already
    // given up with deleteLater could still be found by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The whole card, however tall its tables are.
    const int height = std::max({880, card->layout()->minimumSize().height(), card->layout()->totalHeightForWidth(400)});
    window->resize(420, height + 20);
    card->setGeometry(10, 10, 400, height);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return card;
  }
  void snapshot(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(dir);
    QPixmap pixmap(window->size());
    pixmap.fill(QColor(0x12, 0x16, 0x26));
    // Leaving out the window's own background keeps the dark fill behind the card. The test fails
    // only if the image cannot be saved.
    window->render(&pixmap, {}, {}, QWidget::DrawChildren);
    EXPECT_TRUE(pixmap.save(dir + "/" + name + ".png"));
  }
  QString text(const char* key) const { return QString::fromStdString(cards->message(key)); }
  // Searches on each call, because show and a new width can both replace the table. Don't keep the
  // result across either.
  RangeHourTable* lower() const { return card->findChild<RangeHourTable*>("rangeHourTableLower"); }

  std::shared_ptr<const common::AppLocalizations> cards;
  std::unique_ptr<QWidget> window;
  // The window is the parent and deletes the card in TearDown. A test that deletes the card itself
  // must set this to null, or the next show would delete it twice.
  RangePlanChartCard* card = nullptr;
};

TEST(RangeHourRowEntriesTest, LabelsFollowTheOverheadFetch) {
  RangePlanChartCardState state;
  // An empty QImage is enough, since the test asks only whether the entry has a picture pointer.
  // One image for three series leaves entries 1 and 2 without one.
  state.images = {std::make_shared<const QImage>()};
  auto set = std::make_shared<PressureProfileSet>();
  set->elevation = 640;
  state.builtSets = {set, nullptr, nullptr};
  const auto loading = rangeHourRowEntries(state, 3, true, false, "none");
  ASSERT_EQ(loading.size(), 3u);
  EXPECT_DOUBLE_EQ(loading[0].groundElevation, 640);
  EXPECT_FALSE(loading[0].label);
  EXPECT_TRUE(loading[0].image);
  EXPECT_FALSE(loading[1].image);  // images still being built
  EXPECT_EQ(loading[1].label, "…");
  EXPECT_DOUBLE_EQ(loading[1].groundElevation, 0);
  // A series without a set shows the failure text only when the fetch has failed and none is
  // running. The other three combinations of the two flags give the ellipsis.
  EXPECT_EQ(rangeHourRowEntries(state, 3, false, true, "none")[2].label, "none");
  EXPECT_EQ(rangeHourRowEntries(state, 3, true, true, "none")[2].label, "…");  // failed, but fetching again
  EXPECT_EQ(rangeHourRowEntries(state, 3, false, false, "none")[2].label, "…");
}

TEST_F(RangePlanChartCardTest, SwitchingTheViewSwapsRowsLegendAndNote) {
  const auto hours = planHours();
  auto state = std::make_shared<RangePlanChartCardState>();
  std::optional<RangeCloudView> chosen;
  RangePlanChartCardConfig config{.hours = hours,
                                  .series = {seriesOf(*hours)},
                                  .cloudView = RangeCloudView::cover,
                                  .onCloudViewChange = [&](RangeCloudView v) { chosen = v; }};
  show(config, state);
  ASSERT_NE(lower(), nullptr);
  EXPECT_EQ(lower()->rows().size(), 5u);  // total, high, mid, low, precipitation
  EXPECT_EQ(card->findChild<common::ThemedText*>("rangeNote")->text(), text("weather_range_total_note"));
  EXPECT_EQ(card->findChildren<QWidget*>("legendItem").size(), 3);
  // This must be a copy, as the next show deletes the card that owns the entries. The end of the
  // test compares them to prove that switching the view leaves the entries alone.
  const auto coverEntries = card->rowEntries();
  // The click is checked through the callback alone. The test then puts the new view into the
  // config itself and builds another card.
  card->findChild<QPushButton*>("rangeViewOverhead")->click();
  EXPECT_EQ(chosen, RangeCloudView::overhead);
  snapshot("range_plan_card_cover");

  config.cloudView = RangeCloudView::overhead;
  show(config, state);
  ASSERT_NE(lower(), nullptr);
  // A single series has no model header, so two rows remain; in the comparison each model takes
  // three.
  ASSERT_EQ(lower()->rows().size(), 2u);
  EXPECT_EQ(lower()->rows()[0].name, "overhead");
  EXPECT_EQ(lower()->rows()[1].name, "cloud_base");
  EXPECT_DOUBLE_EQ(lower()->rows()[0].height, 168);
  EXPECT_EQ(card->findChild<common::ThemedText*>("rangeNote")->text(), text("weather_range_overhead_note"));
  EXPECT_EQ(card->findChildren<QWidget*>("legendItem").size(), 8);
  ASSERT_EQ(card->rowEntries().size(), coverEntries.size());
  EXPECT_EQ(card->rowEntries()[0].label, coverEntries[0].label);
}

TEST_F(RangePlanChartCardTest, ComparisonModelsInTheOverheadView) {
  const auto hours = planHours();
  auto state = std::make_shared<RangePlanChartCardState>();
  // The state has a picture and a set for the first model only. The other two must therefore
  // explain their empty profile row with a message.
  state->images = {humidImage()};
  auto set = std::make_shared<PressureProfileSet>();
  set->elevation = 450;
  state->builtSets = {set};
  std::vector<ForecastHour> gaps = *hours;
  auto icon = seriesOf(gaps, "icon_seamless");
  icon.hours[2].reset();  // that model lacks one hour
  RangePlanChartCardConfig config{.hours = hours,
                                  .series = {seriesOf(*hours, "gfs_seamless"), icon, seriesOf(*hours, "ecmwf_ifs025")},
                                  .cloudView = RangeCloudView::overhead,
                                  .overheadFailed = true};
  show(config, state);
  ASSERT_NE(lower(), nullptr);
  ASSERT_EQ(lower()->rows().size(), 9u);  // a header, a profile row and a cloud base row per model
  // With three rows per model, rows 0, 3 and 6 are headers and rows 1, 4 and 7 are profiles. Row 4
  // therefore belongs to the second model and row 7 to the third.
  EXPECT_TRUE(lower()->rows()[1].message.isEmpty());
  EXPECT_EQ(lower()->rows()[4].message, text("weather_range_no_data"));
  snapshot("range_plan_card_overhead_compare");

  config.overheadFailed = false;
  config.overheadLoading = true;
  show(config, state);
  EXPECT_EQ(lower()->rows()[7].message, "…");
  snapshot("range_plan_card_overhead_loading");
}

TEST_F(RangePlanChartCardTest, TheTwoTablesScrollTogether) {
  // Two days of hours do not fit: the tables scroll, and in step.
  auto hours = std::make_shared<std::vector<ForecastHour>>();
  for (int j = 0; j < 48; ++j) {
    ForecastHour h;
    h.localTime = base::DateTime::local(2026, 7, 4) + base::Duration::hours(j);
    hours->push_back(h);
  }
  show({.hours = hours, .series = {seriesOf(*hours)}}, std::make_shared<RangePlanChartCardState>());
  auto* upper = card->findChild<RangeHourTable*>("rangeHourTableUpper");
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower(), nullptr);
  QScrollBar* top = upper->hourScroll()->horizontalScrollBar();
  QScrollBar* bottom = lower()->hourScroll()->horizontalScrollBar();
  ASSERT_GT(top->maximum(), 0);
  // Moving first the upper and then the lower bar proves that the link works in both directions.
  top->setValue(top->maximum() / 2);
  EXPECT_EQ(bottom->value(), top->maximum() / 2);
  bottom->setValue(10);
  EXPECT_EQ(top->value(), 10);

  // Laid out for a new width, the grids keep their offset, still in step.
  bottom->setValue(150);
  card->setGeometry(10, 10, 360, card->height());
  // The narrower width can replace the tables some time later, so the bars and the upper table
  // taken above are not used any more. Each round of the wait deletes what was given up, finds the
  // lower table again, and accepts it only once it is visible and back at 150.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* lowerNow = lower();
    return lowerNow && lowerNow->isVisible() && lowerNow->hourScroll()->horizontalScrollBar()->value() == 150;
  }));
  auto* upperNow = card->findChild<RangeHourTable*>("rangeHourTableUpper");
  ASSERT_NE(upperNow, nullptr);
  EXPECT_EQ(upperNow->hourScroll()->horizontalScrollBar()->value(), 150);
}

TEST_F(RangePlanChartCardTest, ClosingTheCardWhileItsPicturesAreBuiltLeavesThemUnused) {
  const auto hours = planHours();
  auto set = std::make_shared<PressureProfileSet>();
  set->columns.emplace_back();
  for (const ForecastHour& h : *hours) {
    set->times.push_back(h.localTime);
    set->columns.front().push_back(CloudProfile{{0, 12000}, {95, 95}});
  }
  ModelHourSeries series = seriesOf(*hours);
  series.overheadProfile = set;
  auto state = std::make_shared<RangePlanChartCardState>();
  int ready = 0;
  state->onImagesReady = [&ready] { ++ready; };
  // The card receives its own share of the state. After the test resets its share below, deleting
  // the card must destroy the state while a build is still due.
  show({.hours = hours, .series = {series}, .cloudView = RangeCloudView::overhead}, state);
  state->update(hours, {series});
  ASSERT_TRUE(state->images.empty()) << "the pictures are built after the current frame";
  const std::weak_ptr<RangePlanChartCardState> watched = state;
  state.reset();
  delete card;
  card = nullptr;
  EXPECT_TRUE(watched.expired()) << "the card held the last share of its state";
  // Gives the build time to land. The counter would rise if it still reached the callback.
  orvane::testing::runLoopFor(std::chrono::milliseconds(30));
  EXPECT_EQ(ready, 0);
}

TEST_F(RangePlanChartCardTest, AShortWindowFillsTheWidth) {
  const auto all = planHours();
  auto hours = std::make_shared<std::vector<ForecastHour>>(all->begin(), all->begin() + 3);
  show({.hours = hours, .series = {seriesOf(*hours)}}, std::make_shared<RangePlanChartCardState>());
  auto* upper = card->findChild<RangeHourTable*>("rangeHourTableUpper");
  ASSERT_NE(upper, nullptr);
  // The labels keep their width and the hours share the rest. If the labels took 100 pixels, each
  // of the three columns would be 100 wide.
  EXPECT_DOUBLE_EQ(upper->columnWidth(), (400 - upper->labelWidth()) / 3);
  // An empty plan still builds its tables.
  show({}, std::make_shared<RangePlanChartCardState>());
  EXPECT_NE(card->findChild<RangeHourTable*>("rangeHourTableUpper"), nullptr);
}

}  // namespace
}  // namespace orvane::weather
