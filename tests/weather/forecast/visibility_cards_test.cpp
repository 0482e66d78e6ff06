/*
 * Exercises three forecast cards, and helpers that format and draw their parts, against a
 * hand-driven animation clock and fetches that stay unanswered until a test resumes them. The
 * fixture builds a window with a navigator and a home page; a test puts a card on that page and
 * finds its parts by object name. A card first waits on its fetch, failLoad() ends that wait with
 * an error, and applyLoadedForecast() then writes ready-made data straight into the card's state.
 * Free functions build this data around 29 and 30 June 2026. After a state change or a click,
 * settle() must run before the widgets are examined.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <coroutine>
#include <deque>
#include <memory>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/ui/afterglow_card.h"
#include "weather/forecast/ui/cross_section_sheet.h"
#include "weather/forecast/ui/horizon_bodies_card.h"
#include "weather/forecast/ui/sun_moon_visibility_card.h"
#include "weather/forecast/ui/visibility_hour_strip.h"
#include "weather/forecast/weather_model_choice.h"
#include "pending_fetch.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using platform::ui::Theme;

using testing::awaitAnswer;
using testing::PendingFetch;

// Near full Moon, so that no crescent check hides the Moon.
DateTime at(int day, int hour, int minute = 0) { return DateTime::local(2026, 6, day, hour, minute); }
// 05:30 lies before the 05:40 sunrise in the sample data, so events on the 29th read as "Today"
// and those on the 30th as "Tomorrow". Moving it to another day changes the expected texts of the
// card tests.
const DateTime kNow = at(29, 5, 30);

// The same column stands at each of the four distances, so the list of columns and the list of
// distances must keep the same length. The horizon mode goes with the hint "Side view along the
// bearing to the disk." that the sheet tests look for.
CloudCrossSection horizonSection() {
  CloudCrossSection s;
  s.distances = {0, 20000, 55000, 100000};
  const CloudProfile column{{120, 800, 1500, 3000}, {0, 60, 90, 0}};
  s.columns = {column, column, column, column};
  s.mode = SectionMode::horizon;
  s.rayStartAngle = 4;
  s.clearAngle = 6;
  return s;
}

// The cloud value is written twice, to the hour's total and to the sample's own cloud, so the two
// cannot disagree in a test. Without a spread or the section flag, those optional fields stay
// empty.
VisibilitySample sample(SkyBody body, const DateTime& time, Verdict verdict, double cloud, double altitude,
                        std::optional<double> spread = std::nullopt, bool section = false) {
  VisibilitySample s;
  s.body = body;
  s.hour.localTime = time;
  s.hour.cloudSpread = spread;
  s.hour.cloudTotal = cloud;
  s.altitude = altitude;
  s.verdict = verdict;
  s.cloud = cloud;
  if (section) s.section = horizonSection();
  return s;
}

// The run length is derived from the run's two ends, so it cannot contradict them: 11:00 to 17:00
// gives 360 minutes, which the card shows as "6h". Without a run the ends and the minutes keep
// their defaults, and the row reads "0h".
ModelVisibility model(std::string id, Verdict verdict, double mean, std::optional<double> difference,
                      std::optional<std::pair<DateTime, DateTime>> run) {
  ModelVisibility m;
  m.modelId = std::move(id);
  m.verdict = verdict;
  m.meanValue = mean;
  m.meanDifference = difference;
  if (run) {
    m.runStart = run->first;
    m.runEnd = run->second;
    m.bestRunMinutes = static_cast<int>(run->second.difference(run->first).inMinutes());
  }
  return m;
}

// The Sun up 05:40-21:20 with a cloudy morning and a clear afternoon.
BodyVisibility sunDay() {
  std::vector<VisibilitySample> samples;
  // One entry for each hour from 05:00 to 20:00. The poor hours at 05:00, 06:00 and 10:00 break up
  // the day; from 11:00 on there is no poor hour, so that stretch becomes the best window.
  // Changing an entry moves the window texts expected below.
  const Verdict verdicts[] = {Verdict::poor, Verdict::poor, Verdict::fair, Verdict::good, Verdict::good,
                              Verdict::poor, Verdict::good, Verdict::good, Verdict::good, Verdict::good,
                              Verdict::good, Verdict::good, Verdict::fair, Verdict::good, Verdict::good, Verdict::fair};
  for (int i = 0; i < 16; ++i) {
    const Verdict v = verdicts[i];
    // Good hours get slightly different cloud, so minimum and average differ: 08:00 (i = 3) gives
    // 11 and 19:00 (i = 14) gives 22.
    const double cloud = v == Verdict::poor ? 85 : v == Verdict::fair ? 45 : 8 + i;
    // The altitude climbs and falls symmetrically, from 5 at 05:00 to 33 at 12:00 and 13:00 and
    // back to 5 at 20:00. Every third hour, starting with 05:00, carries a cross-section.
    samples.push_back(sample(SkyBody::sun, at(29, 5 + i), v, cloud, 5 + 4 * std::min(i, 15 - i), 12.0 + i, i % 3 == 0));
  }
  BodyVisibility v = summariseBodyVisibility(SkyBody::sun, samples, at(29, 5, 40), at(29, 21, 20), {});
  // Set by hand after the summary, so the models play no part in the windows computed from the
  // samples. The first model's run ends at 17:00 while the day's own window ends at 21:20, which
  // lets a test tell which of the two a text came from.
  v.modelSummaries = {model("gfs_seamless", Verdict::good, 22, 3, std::pair{at(29, 11), at(29, 17)}),
                      model("icon_seamless", Verdict::fair, 48, 14, std::nullopt),
                      model("ecmwf_ifs025", Verdict::poor, 77, 30, std::nullopt)};
  return v;
}

// The Moon up from 21:50 past midnight to 04:10, clear most of the night.
BodyVisibility moonNight() {
  std::vector<VisibilitySample> samples;
  // Hours beyond 23 roll over into the next day: i = 3 asks for hour 25 of the 29th, which is
  // 01:00 on the 30th. That is the one poor hour, so the first clear run is 22:00 to 01:00, longer
  // than the two hours left after it.
  for (int i = 0; i < 6; ++i) {
    samples.push_back(sample(SkyBody::moon, at(29, 22 + i), i == 3 ? Verdict::poor : Verdict::good, i == 3 ? 80 : 12,
                             4 + 3 * i, std::nullopt, true));
  }
  return summariseBodyVisibility(SkyBody::moon, samples, at(29, 21, 50), at(30, 4, 10), {});
}

// A clock time as the English views write it.
std::string clk(const QWidget* view, const DateTime& t) {
  // Takes the format from the view itself, so the expected strings follow the same clock style as
  // the card under test.
  return common::formatClockTime(common::formatContextOf(view), t);
}

// A missing widget gives a null string, so an expectation of some text fails with a mismatch
// instead of crashing. An expectation of empty text could not tell a missing widget from a blank
// one. The root itself must not be null.
QString textOf(const QWidget* root, const char* name) {
  const auto* text = root->findChild<common::ThemedText*>(name);
  return text ? text->text() : QString();
}

// Each test gets a fresh window, page and list of fetches. The model choice and the forecast
// request log live outside the fixture and have to be reset explicitly, or one test would
// influence the next.
class VisibilityCardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetForecastRequestsForTesting();
    weatherModelChoice().setValue(std::nullopt);
    window = std::make_unique<QWidget>();
    window->resize(440, 1400);
    // The texts must be in place on the window before a card is built under it, because the tests
    // compare against the English wording.
    common::LocalizationScope::provide(window.get(), cards, root::lookupAppLocalizations(common::parseLocaleName("en")));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    home = new QWidget;
    homeLayout = new QVBoxLayout(home);
    homeLayout->setContentsMargins(10, 10, 10, 10);
    QPalette palette = home->palette();
    palette.setColor(QPalette::Window, Theme::of(home).colors().background);
    // Together with the automatic fill below, this gives the snapshots the theme's background
    // behind the card.
    home->setPalette(palette);
    home->setAutoFillBackground(true);
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }
  void TearDown() override {
    // Coroutines still waiting on a fetch are ended with an error while the cards they belong to
    // still exist. Fetches that failLoad() has already answered have an empty waiter and are
    // skipped.
    for (const auto& pending : fetches) {
      if (!pending->waiter) continue;
      pending->error = std::make_exception_ptr(std::runtime_error("test over"));
      // The handle is taken out before it is resumed, so the same coroutine cannot be resumed a
      // second time through this entry.
      std::exchange(pending->waiter, {}).resume();
    }
    // Deleting the window takes the widget tree with it. The queues are drained afterwards, so
    // that work and deferred deletions left behind by that tree do not run during the next test.
    window.reset();
    weatherModelChoice().setValue(std::nullopt);
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void settle() {
    // One round is not enough, since a microtask can change a card, which posts events, which can
    // queue further work. Four rounds move the animation clock on by 200 ms in total.
    for (int i = 0; i < 4; ++i) {
      // The loading spinner turns for ever: time moves on, it never settles.
      clock.advance(std::chrono::milliseconds(50));
      platform::drainMicrotasks();
      // Outside a running event loop, processEvents() leaves objects marked by deleteLater()
      // alive. Without this line a replaced spinner could still be found by name and break the
      // checks that it is gone.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  // Both clocks are pinned to kNow, so day names and ranges do not depend on when the tests run.
  // The callbacks capture the fixture, which therefore has to outlive the card.
  ForecastCardServices services() {
    ForecastCardServices s;
    s.currentPlace = [this] { return place; };
    s.planningTimeInDisplayZone = [] { return kNow; };
    s.nowInDisplayZone = [] { return kNow; };
    // Ignores the coordinates and the flag, and records a new pending answer before returning the
    // awaitable. The list and the coroutine share the entry, so the test can write an error into
    // it and then wake the waiter.
    s.fetchLive = [this](double, double, bool) {
      auto pending = std::make_shared<PendingFetch>();
      fetches.push_back(pending);
      return awaitAnswer(pending);
    };
    s.messages = [this] { return cards; };
    return s;
  }

  // The stretch below the card takes up the spare height of the page, so the card is not pulled to
  // the bottom of the window. The card's load is waiting on its fetch by the time this returns.
  template <class Card>
  Card* show(Card* card) {
    homeLayout->addWidget(card);
    homeLayout->addStretch(1);
    settle();
    return card;
  }

  // The card alone, as tall as it wants, in the ui_snapshots folder.
  void snapshot(QWidget* card, const QString& name) {
    settle();
    // A widget whose height does not depend on its width reports -1 here, and the size hint is
    // used instead. The width of 420 is the 440 of the page less its two margins of 10.
    card->resize(420, card->heightForWidth(420) > 0 ? card->heightForWidth(420) : card->sizeHint().height());
    settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(dir);
    // The grabbed area ends just below the card, so the empty rest of the page stays out of the
    // picture. A picture that cannot be written fails the test.
    EXPECT_TRUE(home->grab(QRect(QPoint(0, 0), QSize(440, card->geometry().bottom() + 12))).save(dir + "/" + name + ".png"));
  }

  // Answers the newest fetch with an error. Call it after show(), because the coroutine must
  // already be suspended on the fetch: resuming an empty handle is undefined. The assertion leaves
  // this helper but does not stop the calling test.
  void failLoad() {
    ASSERT_FALSE(fetches.empty());
    auto pending = fetches.back();
    // The error has to be stored before the resume, since the coroutine reads its answer as soon
    // as it wakes.
    pending->error = std::make_exception_ptr(std::runtime_error("no route to host"));
    std::exchange(pending->waiter, {}).resume();
    settle();
  }

  std::shared_ptr<const common::AppLocalizations> cards = root::lookupCardMessages(common::parseLocaleName("en"));
  std::optional<common::GeoPoint> place = common::GeoPoint{47.4, 8.5};
  // In the order in which they were started; failLoad() relies on the newest being last.
  std::deque<std::shared_ptr<PendingFetch>> fetches;
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  // This and the two pointers below do not own anything. They dangle once TearDown() has deleted
  // the window.
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  QVBoxLayout* homeLayout = nullptr;
};

TEST_F(VisibilityCardsTest, BadgeLabelsAndColoursOfEveryLevel) {
  const platform::ui::ThemeColors& c = Theme::of(home).colors();
  struct Row {
    VisibleBadgeLevel level;
    const char* label;
    QColor colour;
  };
  // Label and colour do not map one to one: both visible levels share the good colour, and "Fully
  // blocked" stands for two levels, told apart by red for a blocked body and dim text for one
  // without a level.
  for (const Row& r : {Row{VisibleBadgeLevel::fullyVisible, "Fully visible", c.statusGood},
                       Row{VisibleBadgeLevel::partlyVisible, "Partly visible", c.statusGood},
                       Row{VisibleBadgeLevel::partlyBlocked, "Partly blocked", c.statusCaution},
                       Row{VisibleBadgeLevel::fullyBlocked, "Fully blocked", c.statusBad},
                       Row{VisibleBadgeLevel::none, "Fully blocked", c.dimText}}) {
    EXPECT_EQ(visibleBadgeLabel(*cards, r.level), r.label);
    EXPECT_EQ(visibleBadgeColour(c, r.level), r.colour);
  }
  struct Chance {
    Verdict chance;
    const char* label;
  };
  for (const Chance& r : {Chance{Verdict::good, "high"}, Chance{Verdict::fair, "fair"}, Chance{Verdict::poor, "low"}}) {
    EXPECT_EQ(afterglowChanceLabel(*cards, r.chance), r.label);
  }
}

TEST_F(VisibilityCardsTest, HoursAndSpansRoundAsTheCardShowsThem) {
  EXPECT_EQ(ceilToHour(at(29, 21, 40)), at(29, 22));
  EXPECT_EQ(ceilToHour(at(29, 22)), at(29, 22));
  // A single microsecond past the hour is enough to round up, here across midnight into the 30th.
  // A time exactly on the hour, as in the line above, stays put.
  EXPECT_EQ(ceilToHour(at(29, 23, 0) + base::Duration::microseconds(1)), at(30, 0));
  // Seconds are cut off, not rounded: 59 seconds past 2h 15m does not become 2h 16m.
  EXPECT_EQ(formatWindowDuration(base::Duration::seconds(2 * 3600 + 15 * 60 + 59), "en"), "2h 15m");
  const common::FormatContext format{"en_GB", true};
  EXPECT_EQ(formatSpanEnd(*cards, format, at(29, 6), at(29, 21, 40), kNow), "21:40");
  // The end gets a day name because it falls on another day than the start; in the line above both
  // lie on the 29th, so the clock time is enough.
  EXPECT_EQ(formatSpanEnd(*cards, format, at(29, 22), at(30, 4, 10), kNow), "Tomorrow 04:10");
}

TEST_F(VisibilityCardsTest, StripBarsAreClippedAndNeverNarrowerThanThree) {
  const VisibilitySample early = sample(SkyBody::sun, at(29, 5), Verdict::good, 0, 10);
  // The strip starts at 05:40: the 05:00 hour keeps only its last third.
  // 200 minutes on 20 px: its 20 minutes are 2 px, less 2, widened to 3.
  const auto clipped = hourStripBar(early, at(29, 5, 40), at(29, 9), 20);
  ASSERT_TRUE(clipped);
  EXPECT_NEAR(clipped->left(), 1, 1e-9);
  EXPECT_NEAR(clipped->width(), 3, 1e-9);
  // The same 200 minutes on 200 px: the 20 minutes left of the hour are 20 px, less a gap of 1 px
  // on each side, which leaves 18. The minimum width does not come into play.
  const auto wide = hourStripBar(early, at(29, 5, 40), at(29, 9), 200);
  ASSERT_TRUE(wide);
  EXPECT_NEAR(wide->width(), 18, 1e-9);
  EXPECT_NEAR(clipped->height(), 22, 1e-9);  // clear
  // 240 minutes on 240 px put 06:00 at 60 px, and the gap moves the bar to 61 with a width of 58.
  // Full cloud shrinks the height from 22 to 7, and the top of 15 shows that bars stand on a
  // common base line, as 15 + 7 = 22.
  const auto overcast = hourStripBar(sample(SkyBody::sun, at(29, 6), Verdict::poor, 100, 10), at(29, 5), at(29, 9), 240);
  ASSERT_TRUE(overcast);
  EXPECT_NEAR(overcast->height(), 7, 1e-9);
  EXPECT_NEAR(overcast->top(), 15, 1e-9);
  EXPECT_NEAR(overcast->left(), 61, 1e-9);
  EXPECT_NEAR(overcast->width(), 58, 1e-9);
  EXPECT_FALSE(hourStripBar(early, at(29, 7), at(29, 9), 200)) << "an hour before the strip has no bar";
  EXPECT_FALSE(hourStripBar(early, at(29, 9), at(29, 9), 200)) << "an empty strip has no bars";
}

TEST_F(VisibilityCardsTest, VisibilityCardStatesLoadingFailedNoDataAndLoaded) {
  auto* card = show(new SunMoonVisibilityCard(services()));
  EXPECT_NE(card->findChild<QWidget*>("cardLoading"), nullptr);
  EXPECT_EQ(textOf(card, "windowTitleText"), "Sun & Moon Visibility");
  snapshot(card, "visibility_card_loading");

  failLoad();
  EXPECT_FALSE(card->state().loading);
  EXPECT_NE(card->findChild<QWidget*>("cardUnavailable"), nullptr);
  EXPECT_EQ(textOf(card, "unavailableText"), "Couldn't load data") << "the failure, not the place";
  EXPECT_FALSE(card->state().issueLog.issueLogEntries().empty());
  snapshot(card, "visibility_card_failed");

  // A forecast whose bodies never rise: nothing to show.
  applyLoadedForecast(card->state(), PointForecast{.hours = {ForecastHour{}}},
                      std::vector<BodyVisibility>{BodyVisibility{SkyBody::sun}, BodyVisibility{SkyBody::moon}});
  // The forecast still holds one hour, so it is the lack of a span for either body that makes the
  // card unavailable. The same forecast with filled bodies shows both rows further down.
  settle();
  EXPECT_NE(card->findChild<QWidget*>("cardUnavailable"), nullptr);
  snapshot(card, "visibility_card_no_data");

  applyLoadedForecast(card->state(), PointForecast{.hours = {ForecastHour{}}},
                      std::vector<BodyVisibility>{sunDay(), moonNight()});
  settle();
  QWidget* sun = card->findChild<QWidget*>("sunVisibility");
  QWidget* moon = card->findChild<QWidget*>("moonVisibility");
  ASSERT_NE(sun, nullptr);
  ASSERT_NE(moon, nullptr);
  EXPECT_EQ(textOf(sun, "visibleBadgeText"), "Partly visible");
  EXPECT_EQ(textOf(sun, "spanLine").toStdString(),
            "Above horizon Today " + clk(home, at(29, 5, 40)) + "–" + clk(home, at(29, 21, 20)));
  // Fair hours keep a window open; the last one runs to the span's end.
  EXPECT_EQ(textOf(sun, "windowLine").toStdString(),
            "Best visible window Today " + clk(home, at(29, 11)) + "–" + clk(home, at(29, 21, 20)) + " · 10h 20m");
  EXPECT_TRUE(textOf(sun, "detailLine").startsWith("Average hourly line-of-sight cloud "));
  EXPECT_TRUE(textOf(sun, "detailLine").contains(" · min ")) << textOf(sun, "detailLine").toStdString();
  EXPECT_EQ(sun->findChildren<common::ThemedText*>("otherWindow").size(), 2);
  EXPECT_NE(sun->findChild<QWidget*>("confidenceChip"), nullptr);
  EXPECT_NE(sun->findChild<QWidget*>("modelComparison"), nullptr);
  // The verdict text joins mean cloud, run and run length. The model without a run, checked next,
  // drops the clock times and ends in "0h".
  EXPECT_EQ(textOf(sun->findChild<QWidget*>("modelRow_gfs_seamless"), "modelVerdict").toStdString(),
            "Visible · 22% · " + clk(home, at(29, 11)) + "-" + clk(home, at(29, 17)) + " · 6h");
  EXPECT_EQ(textOf(sun->findChild<QWidget*>("modelRow_icon_seamless"), "modelVerdict"), "May be blocked · 48% · 0h");
  EXPECT_EQ(textOf(sun, "modelLegend"), "* = Best match (auto)");
  // Past midnight: the window's end is only a clock time, the span's end has its day.
  EXPECT_EQ(textOf(moon, "spanLine").toStdString(),
            "Above horizon Today " + clk(home, at(29, 21, 50)) + "–Tomorrow " + clk(home, at(30, 4, 10)));
  // The rise at 21:50 comes before the first sample, so the window starts at 22:00.
  EXPECT_EQ(textOf(moon, "windowLine").toStdString(),
            "Best visible window Today " + clk(home, at(29, 22)) + "–" + clk(home, at(30, 1)) + " · 3h");
  // The strip runs to the full hour after the span's end.
  auto* strip = dynamic_cast<VisibilityHourStrip*>(sun->findChild<QWidget*>("visibilityHourStrip"));
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->height(), 62);
  snapshot(card, "visibility_card_loaded");

  // A bar with a section opens the cross-section sheet with the horizon hint.
  auto* moonStrip = dynamic_cast<VisibilityHourStrip*>(moon->findChild<QWidget*>("visibilityHourStrip"));
  ASSERT_NE(moonStrip, nullptr);
  const auto bars = moonStrip->bars();
  ASSERT_FALSE(bars.empty());
  // Each of the Moon's samples carries a section, so the first bar is enough to open the sheet. In
  // the Sun's row a click on a bar without a section would not do.
  QTest::mouseClick(moonStrip, Qt::LeftButton, {}, bars.front().first.center().toPoint());
  settle();
  auto* sheet = window->findChild<QWidget*>("crossSectionSheet");
  ASSERT_NE(sheet, nullptr);
  auto* hint = sheet->findChild<QLabel*>("crossSectionHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->text().contains("Side view along the bearing to the disk."));
}

TEST_F(VisibilityCardsTest, BlockedNoSamplesPinnedModelAndHiddenCrescent) {
  BodyVisibility blocked = sunDay();
  // The samples alone are changed. The best window computed by sunDay() and the first model's run
  // are still in the object, so the row has to judge the samples before it offers either of them.
  for (auto& s : blocked.samples) s.verdict = Verdict::poor;
  auto* row = buildBodyVisibilityRow(home, blocked, *place, kNow);
  EXPECT_EQ(textOf(row, "visibleBadgeText"), "Fully blocked");
  EXPECT_EQ(textOf(row, "windowLine"), "No clear visible window in the forecast profile.")
      << "a model's window is not offered when every hour is blocked";
  EXPECT_EQ(row->findChild<QWidget*>("visibilityHourStrip"), nullptr);
  auto* badge = row->findChild<common::ThemedText*>("visibleBadgeText");
  EXPECT_EQ(badge->color(), Theme::of(home).colors().statusBad);

  // No samples and no span: the label is the same as for a blocked body, so the dim colour and the
  // span line are what set the two cases apart.
  auto* empty = buildBodyVisibilityRow(home, BodyVisibility{SkyBody::sun}, *place, kNow);
  EXPECT_EQ(textOf(empty, "visibleBadgeText"), "Fully blocked");
  EXPECT_EQ(empty->findChild<common::ThemedText*>("visibleBadgeText")->color(), Theme::of(home).colors().dimText);
  EXPECT_EQ(textOf(empty, "spanLine"), "Not above the horizon in the forecast window.");

  // No window of its own: the best model's run stands in, in automatic mode only.
  BodyVisibility fallback = sunDay();
  // The samples keep their clear hours; just the windows derived from them are removed. The text
  // therefore has to come from the first model's run, 11:00 to 17:00.
  fallback.bestWindow.reset();
  fallback.windows.clear();
  EXPECT_EQ(textOf(buildBodyVisibilityRow(home, fallback, *place, kNow), "windowLine").toStdString(),
            "Best visible window Today " + clk(home, at(29, 11)) + "–" + clk(home, at(29, 17)) + " · 6h");
  // The choice is set before the row is built, and a row built now offers neither another model's
  // run nor the comparison. It is put back to automatic before the crescent case.
  weatherModelChoice().setValue(std::string("icon_seamless"));
  auto* pinned = buildBodyVisibilityRow(home, fallback, *place, kNow);
  EXPECT_EQ(textOf(pinned, "windowLine"), "No clear visible window in the forecast profile.");
  EXPECT_EQ(pinned->findChild<QWidget*>("modelComparison"), nullptr);
  weatherModelChoice().setValue(std::nullopt);

  // A young Moon below naked-eye visibility: the red badge and nothing else.
  std::optional<DateTime> hiddenDay;
  for (int d = 0; d < 60 && !hiddenDay; ++d) {
    // Day numbers past 30 roll over into July, for example 41 June is 11 July. Sixty days span two
    // lunar months of about 29.5 days, so the search passes a young Moon whatever the phase on 1
    // June.
    const DateTime day = DateTime::local(2026, 6, 1 + d, 21);
    const auto zone = crescentCategoryFor(day, place->latitude, place->longitude);
    if (zone == astro::sky::YallopZone::e || zone == astro::sky::YallopZone::f) hiddenDay = day;
  }
  ASSERT_TRUE(hiddenDay) << "no hidden crescent in two months";
  BodyVisibility young;
  young.body = SkyBody::moon;
  young.start = hiddenDay;
  young.end = *hiddenDay + base::Duration::hours(1);
  // Good verdict and no cloud, so nothing but the crescent check can hide this Moon.
  young.samples = {sample(SkyBody::moon, *hiddenDay, Verdict::good, 0, 3)};
  auto* crescent = buildBodyVisibilityRow(home, young, *place, kNow);
  EXPECT_EQ(textOf(crescent, "visibleBadgeText"), "Below naked-eye visibility");
  EXPECT_EQ(textOf(crescent, "crescentNote"), "Below naked-eye visibility");
  EXPECT_EQ(crescent->findChild<QWidget*>("spanLine"), nullptr);
  EXPECT_EQ(crescent->findChild<QWidget*>("visibilityHourStrip"), nullptr);
}

// Builds one row whose ingredient flags follow from the chance, so that chance and ingredients
// agree.
AfterglowRow afterglowRow(const DateTime& time, RiseSet direction, Verdict chance, std::optional<double> spread,
                          bool overcast) {
  AfterglowRow row;
  row.event.direction = direction;
  row.event.localTime = time;
  row.event.nearestHour.cloudSpread = spread;
  row.event.nearestHour.cloudHigh = 60;
  // The values are positional and depend on the order of the struct's fields. A fair, overcast row
  // gets fair, true, true, true, true, false, which the card test sees as cloud too thick, high
  // enough, sunlit, and hazy air.
  row.assessment = {chance, true, overcast, true, chance != Verdict::poor, chance == Verdict::good};
  // Has to come last, because the section is worked out from the hour and the assessment filled in
  // above.
  row.section = afterglowSectionFromHour(row.event.nearestHour, row.assessment);
  return row;
}

TEST_F(VisibilityCardsTest, AfterglowCardStatesAndRows) {
  auto* card = show(new AfterglowCard(services()));
  EXPECT_NE(card->findChild<QWidget*>("cardLoading"), nullptr);
  EXPECT_EQ(textOf(card, "windowTitleText"), "Afterglow Chance");
  snapshot(card, "afterglow_card_loading");
  failLoad();
  EXPECT_NE(card->findChild<QWidget*>("cardUnavailable"), nullptr);
  snapshot(card, "afterglow_card_failed");

  // No sunrise or sunset ahead: no rows, the range starts now.
  applyLoadedForecast(card->state(), PointForecast{.hours = {ForecastHour{}}}, std::vector<AfterglowRow>{});
  settle();
  EXPECT_NE(card->findChild<QWidget*>("cardUnavailable"), nullptr);
  EXPECT_TRUE(textOf(card, "windowRangeText").contains(QString::fromStdString(clk(home, kNow))))
      << textOf(card, "windowRangeText").toStdString();
  snapshot(card, "afterglow_card_no_data");

  // The sunrise is the one row without a spread, so it is the one used to check that the
  // confidence chip is left out and the four ingredient chips remain.
  applyLoadedForecast(card->state(), PointForecast{.hours = {ForecastHour{}}},
                      std::vector<AfterglowRow>{afterglowRow(at(29, 21, 24), RiseSet::set, Verdict::good, 9, false),
                                                afterglowRow(at(30, 5, 31), RiseSet::rise, Verdict::fair, std::nullopt,
                                                             true),
                                                afterglowRow(at(30, 21, 24), RiseSet::set, Verdict::poor, 41, false)});
  settle();
  const auto highlighted = card->findChildren<QWidget*>("afterglowRowHighlighted");
  const auto plain = card->findChildren<QWidget*>("afterglowRow");
  ASSERT_EQ(highlighted.size(), 1);
  EXPECT_EQ(plain.size(), 2) << "only the first row is tinted";
  EXPECT_EQ(textOf(highlighted[0], "afterglowDay"), "Today Sunset");
  EXPECT_NE(highlighted[0]->findChild<QWidget*>("confidenceChip"), nullptr);
  const QWidget* sunrise = plain[0];
  EXPECT_EQ(textOf(sunrise, "afterglowDay"), "Tomorrow Sunrise");
  EXPECT_EQ(sunrise->findChild<QWidget*>("confidenceChip"), nullptr) << "no spread: the four ingredients only";
  QStringList chips;
  for (const auto* text : sunrise->findChildren<common::ThemedText*>("ingredientText")) chips << text->text();
  EXPECT_EQ(chips, (QStringList{"upper cloud too thick", "cloud high enough to catch light",
                                "sunlight reaches the cloud", "hazy air"}));
  snapshot(card, "afterglow_card_loaded");

  // The chance badge opens the cross-section with the burn hint.
  QWidget* badge = highlighted[0]->findChild<QWidget*>("afterglowChance");
  ASSERT_NE(badge, nullptr);
  QTest::mouseClick(badge, Qt::LeftButton, {}, QPoint(4, 4));
  settle();
  auto* sheet = window->findChild<QWidget*>("crossSectionSheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->findChild<QLabel*>("crossSectionHint")->text().contains("Side view along the Sun's direction."));
}

HorizonEventOutlook horizonRow(const DateTime& time, SkyBody body, RiseSet direction, Verdict verdict, double cover,
                               double clearAngle, std::optional<double> spread, bool section) {
  HorizonEventOutlook row;
  row.event.body = body;
  row.event.direction = direction;
  row.event.localTime = time;
  // Shown as "123° SE": rounded to a whole degree, and within the eighth of the compass centred on
  // 135°.
  row.event.azimuth = 122.6;
  row.event.nearestHour.cloudSpread = spread;
  row.verdict = verdict;
  row.cover = cover;
  row.clearAngle = clearAngle;
  if (section) row.section = horizonSection();
  return row;
}

TEST_F(VisibilityCardsTest, HorizonCardStatesAndRows) {
  auto* card = show(new HorizonBodiesCard(services()));
  EXPECT_NE(card->findChild<QWidget*>("cardLoading"), nullptr);
  EXPECT_EQ(textOf(card, "windowTitleText"), "Horizon Sun & Moon");
  snapshot(card, "horizon_card_loading");
  failLoad();
  EXPECT_NE(card->findChild<QWidget*>("cardUnavailable"), nullptr);
  EXPECT_EQ(card->findChild<QWidget*>("cardLoading"), nullptr);
  snapshot(card, "horizon_card_failed");

  applyLoadedForecast(card->state(), PointForecast{.hours = {ForecastHour{}}}, std::vector<HorizonEventOutlook>{});
  settle();
  EXPECT_NE(card->findChild<QWidget*>("cardUnavailable"), nullptr) << "a forecast without rows";

  applyLoadedForecast(
      card->state(), PointForecast{.hours = {ForecastHour{}}},
      std::vector<HorizonEventOutlook>{
          horizonRow(at(29, 5, 40), SkyBody::sun, RiseSet::rise, Verdict::good, 4, 0, 9, true),
          horizonRow(at(29, 21, 24), SkyBody::sun, RiseSet::set, Verdict::fair, 38.4, 1.26, 40, true),
          horizonRow(at(30, 4, 10), SkyBody::moon, RiseSet::set, Verdict::poor, 72, 0, std::nullopt, false)});
  settle();
  const auto rows = card->findChildren<QWidget*>("horizonRow");
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(textOf(rows[0], "horizonRowTitle"), "Today Sunrise");
  EXPECT_EQ(textOf(rows[0], "horizonRowTime"), QString::fromStdString(clk(home, at(29, 5, 40))));
  EXPECT_EQ(textOf(rows[0], "horizonVerdictText"), "Visible");
  EXPECT_EQ(textOf(rows[1], "horizonVerdictText"), "May be blocked");
  // 38.4 loses its decimals for the cloud share, while the clearance in the next line keeps one,
  // turning 1.26 into 1.3.
  EXPECT_EQ(textOf(rows[1], "horizonRowBearing"), "123° SE   sight-line cloud 38%");
  EXPECT_EQ(textOf(rows[1], "horizonClearanceText"), "Min elevation 1.3° to clear cloud");
  EXPECT_NE(rows[1]->findChild<QWidget*>("confidenceChip"), nullptr);
  EXPECT_TRUE(textOf(card, "windowRangeText").contains(QString::fromStdString(clk(home, at(30, 4, 10)))));

  // Without profiles: the low cloud, the disk clear at the horizon, no model
  // spread, and a verdict chip without a chevron that opens nothing.
  const QWidget* moon = rows[2];
  EXPECT_EQ(textOf(moon, "horizonRowTitle"), "Tomorrow Moonset");
  EXPECT_EQ(textOf(moon, "horizonVerdictText"), "Blocked");
  EXPECT_EQ(textOf(moon, "horizonRowBearing"), "123° SE   sight-line cloud 72%");
  EXPECT_EQ(textOf(moon, "horizonClearanceText"), "Disk clears right at the horizon");
  EXPECT_EQ(moon->findChild<QWidget*>("confidenceChip"), nullptr);
  QWidget* plainChip = moon->findChild<QWidget*>("horizonVerdict");
  ASSERT_NE(plainChip, nullptr);
  // This click has to come before the one on a chip with a section. Once a sheet is open, the
  // check that none exists would fail for the wrong reason.
  QTest::mouseClick(plainChip, Qt::LeftButton, {}, QPoint(4, 4));
  settle();
  EXPECT_EQ(window->findChild<QWidget*>("crossSectionSheet"), nullptr);
  snapshot(card, "horizon_card_loaded");

  QWidget* chip = rows[1]->findChild<QWidget*>("horizonVerdictWithSection");
  ASSERT_NE(chip, nullptr);
  QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(4, 4));
  settle();
  auto* sheet = window->findChild<QWidget*>("crossSectionSheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->findChild<QLabel*>("crossSectionHint")->text().contains("Side view along the bearing to the disk."));
}

TEST_F(VisibilityCardsTest, TheClearanceChipByTheElevationToClimb) {
  const platform::ui::ThemeColors& colours = Theme::of(home).colors();
  struct Case {
    double clearAngle;
    const char* name;
    const char* text;
    QColor colour;
  };
  // The name and text follow the angle rounded to one decimal, the colour follows the raw angle.
  // So 0.04 rounds to 0.0 and counts as clear, while 0.05 becomes 0.1; 0.49 and 0.5 both read
  // "0.5°" but change from good to caution, as 1.99 and 2 both read "2.0°" but change from caution
  // to bad.
  const std::vector<Case> cases{
      {0, "horizonClearanceClear", "Disk clears right at the horizon", colours.statusGood},
      {0.04, "horizonClearanceClear", "Disk clears right at the horizon", colours.statusGood},
      {0.05, "horizonClearanceClimb", "Min elevation 0.1° to clear cloud", colours.statusGood},
      {0.49, "horizonClearanceClimb", "Min elevation 0.5° to clear cloud", colours.statusGood},
      {0.5, "horizonClearanceClimb", "Min elevation 0.5° to clear cloud", colours.statusCaution},
      {1.26, "horizonClearanceClimb", "Min elevation 1.3° to clear cloud", colours.statusCaution},
      {1.99, "horizonClearanceClimb", "Min elevation 2.0° to clear cloud", colours.statusCaution},
      {2, "horizonClearanceClimb", "Min elevation 2.0° to clear cloud", colours.statusBad},
      {5, "horizonClearanceClimb", "Min elevation 5.0° to clear cloud", colours.statusBad},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clearanceColour(colours, c.clearAngle), c.colour) << c.clearAngle;
    // The chip is deleted at the end of each pass. Deleting a child widget removes it from its
    // parent, so the page does not delete it again.
    std::unique_ptr<QWidget> chip(buildClearanceChip(
        home, horizonRow(kNow, SkyBody::sun, RiseSet::set, Verdict::good, 0, c.clearAngle, std::nullopt, false)));
    EXPECT_EQ(chip->objectName(), c.name) << c.clearAngle;
    EXPECT_EQ(textOf(chip.get(), "horizonClearanceText"), c.text) << c.clearAngle;
  }
}

}  // namespace
}  // namespace orvane::weather
