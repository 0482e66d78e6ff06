/*
 * Tests the Shoot Tonight and Sky Clarity cards alone in a plain window, with the load under the
 * test's control. services() hands a card a settable place and planning time, a fixed current time
 * and a fetch that only queues a PendingFetch; the card stays loading until answer() or fail()
 * resumes the waiting coroutine. Cloud profiles go to a local server that answers with status 500,
 * so the rows depend on the made-up hours alone. After each change settle() has to run before
 * widgets are looked up, since it delivers events and removes replaced widgets. The last tests
 * check the layer colours, night labels and time ranges without a card.
 */
#include <gtest/gtest.h>

#include "common/net/connectivity.h"

#include <QCoreApplication>
#include <QPalette>
#include <QVBoxLayout>
#include <cmath>
#include <coroutine>
#include <deque>
#include <memory>

#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/net/fetch_outcome.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_messages.h"
#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "weather/forecast/cloud_profile_service.h"
#include "weather/forecast/forecast_service_settings.h"
#include "pending_fetch.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/ui/shoot_tonight_card.h"
#include "weather/forecast/ui/sky_clarity_card.h"
#include "weather/forecast/ui/sky_clarity_rows.h"
#include "weather/forecast/ui/window_title.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

using testing::awaitAnswer;
using testing::PendingFetch;

// A fixed Monday evening, eight hours after the first hour of nightForecast(), so ranges and
// weekday labels do not depend on the day the test runs.
const DateTime kNow = DateTime::local(2026, 6, 15, 20);

// The first widget of the C++ type under `root` (types without a meta-object
// of their own).
template <class T>
T* findTyped(const QWidget& root) {
  // findChildren() goes through the whole tree below the root but leaves out the root itself. A
  // widget waiting for its deferred delete is still found, which is why the tests settle() first.
  for (QWidget* child : root.findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) return typed;
  }
  return nullptr;
}

// Two days of hours from noon of 15 June: the Sun lowest at 01:00
// (−40°), a 30 %-lit Moon up from 23:00 to 03:00, the air cooling towards a
// dew point it reaches at 02:00. A clear night has thin cloud, little haze and
// a light wind; a poor one low cloud, haze and wind.
PointForecast nightForecast(bool clear, int hours = 48) {
  PointForecast forecast;
  for (int i = 0; i < hours; ++i) {
    ForecastHour hour;
    // Hour 0 is noon on 15 June and hour 13 is 01:00 on 16 June. With the default 48 hours the
    // last one is 11:00 on 17 June.
    hour.localTime = DateTime::local(2026, 6, 15, 12) + Duration::hours(i);
    hour.time = hour.localTime;
    const int h = hour.localTime.hour();
    // A cosine with its top at 13:00: 60° there, 10° at 19:00, about −3° at 20:00, −15° at 21:00
    // and −40° at 01:00. Sunset therefore falls between 19:00 and 20:00.
    hour.sunAltitude = 50 * std::cos((h - 13) * M_PI / 12) + 10;
    hour.moonAltitude = (h >= 23 || h <= 3) ? 20 : -15;
    hour.moonIllumination = 0.3;
    // These hours have the Sun at −15° or lower by the formula above, so the night values of cloud
    // and temperature cover the dark part.
    const bool night = h >= 21 || h <= 5;
    hour.cloudLow = clear ? 4 : 75;
    hour.cloudMid = clear ? 8 : 55;
    hour.cloudHigh = clear ? (night ? 12 : 40) : 35;
    hour.cloudTotal = clear ? (night ? 14 : 45) : 92;
    hour.temperature = night ? 7.0 : 16.0;
    // From 02:00 to 05:00 the night air at 7.0 is 1.5 above the dew point, against 4.0 in the
    // night hours before. The dew line checked in the good-night test rests on this step.
    hour.dewPoint = h >= 2 && h <= 5 ? 5.5 : 3.0;
    hour.windSpeed = clear ? 9 : 31;
    hour.aerosolOpticalDepth = clear ? 0.11 : 0.52;
    hour.visibilityKm = clear ? 35 : 8;
    // Set by hand, so it has to match the model totals below. On a clear night they are 16, 18 and
    // 12, a spread of 6; on a poor one 86, 100 and 76, a spread of 24. Change an offset and this
    // number has to follow.
    const double spread = clear ? 6 : 24;
    hour.modelClouds["gfs_seamless"] = {.total = hour.cloudTotal + (clear ? 2 : -6)};
    hour.modelClouds["icon_seamless"] = {.total = std::min(100.0, hour.cloudTotal + (clear ? 4 : 8))};
    hour.modelClouds["ecmwf_ifs025"] = {.total = std::max(0.0, hour.cloudTotal - (clear ? 2 : 16))};
    hour.cloudSpread = spread;
    forecast.hours.push_back(hour);
  }
  // The forecast counts as just fetched; the cache test moves this time back to show an older one.
  forecast.fetchedAt = kNow;
  return forecast;
}

// Holds one window for the cards and the queue of their unanswered fetches. A test builds a card
// with show(), then ends its load with answer() or fail().
class ForecastCardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Request log, profile cache and model choice are shared by the process, so they are cleared
    // before a card can read them.
    resetForecastRequestsForTesting();
    resetProfileRequestCacheForTesting();
    weatherModelChoice().setValue(std::nullopt);
    // The sight lines' cloud profiles fail: the rows are rated from their hours.
    profileServer.route("GET", "/v1/forecast", [](const orvane::testing::RecordedRequest&) {
      return orvane::testing::LocalHttpServer::Response{.status = 500, .body = "{}"};
    });
    ForecastServiceSettings settings;
    const std::string base = profileServer.baseUrl();
    settings.hosts = {base, base, base, base, base, base, base, base};
    forecastServiceSettings() = settings;
    const auto locale = common::parseLocaleName("en");
    // The messages are attached to the window before any card exists, so a card built as its child
    // finds them.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    // Without a filled background in the theme's colour the snapshots would show the platform's
    // default behind the cards.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&window).colors().background);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(8, 8, 8, 8);
    layout_ = layout;
  }
  void TearDown() override {
    // First, as a new model reloads the cards, whose fetches end below.
    weatherModelChoice().setValue(std::nullopt);
    // Ends the coroutines that still wait, while the window and its cards exist. Left suspended,
    // they would never finish and their frames would leak.
    for (const auto& pending : fetches) {
      if (pending->waiter) {
        pending->error = std::make_exception_ptr(std::runtime_error("test over"));
        // The handle is emptied before the resume, so the same fetch cannot be resumed twice;
        // resuming a finished coroutine is undefined.
        std::exchange(pending->waiter, {}).resume();
      }
    }
    weatherModelChoice().setValue(std::nullopt);
    forecastServiceSettings() = ForecastServiceSettings{};
    resetProfileRequestCacheForTesting();
  }

  ForecastCardServices services() {
    ForecastCardServices s;
    // Place and planning time are read from the fixture at each call, not copied here, so a test
    // can change them after the card is built.
    s.currentPlace = [this] { return place; };
    s.planningTimeInDisplayZone = [this] { return planningTime; };
    s.nowInDisplayZone = [] { return kNow; };
    // Stands in for the network: it ignores the coordinates, notes whether the load was forced and
    // returns a task that waits. The shared pointer lets the test and the waiting task hold the
    // same record.
    s.fetchLive = [this](double, double, bool force) {
      auto pending = std::make_shared<PendingFetch>();
      pending->force = force;
      fetches.push_back(pending);
      return awaitAnswer(pending);
    };
    // These messages stay English whatever language the window has. The German test changes only
    // the messages attached to the window.
    const auto messages = root::lookupCardMessages(common::parseLocaleName("en"));
    s.messages = [messages] { return messages; };
    return s;
  }

  template <class Card>
  Card* show() {
    // The window is the parent and deletes the card, unless a test deletes it earlier.
    auto* card = new Card(services(), &window);
    // Keeps the raw card pointer, so a test that deletes a card has to clear this list before the
    // next answer().
    loadingCards.push_back([card] { return card->state().loading; });
    layout_->addWidget(card);
    window.resize(windowWidth, 300);
    window.show();
    settle();
    return card;
  }
  // The window as tall as its content needs at its width: wrapped texts take
  // their lines, which the one-line size hint knows nothing of.
  void settle() {
    QCoreApplication::processEvents();
    // Widgets replaced in a rebuild go away here; otherwise findChild() could still return the old
    // ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.adjustSize();
    const int wrapped = window.heightForWidth(windowWidth);
    // heightForWidth() gives −1 when nothing in the layout depends on the width; the size hint
    // then decides the height.
    window.resize(windowWidth, wrapped > 0 ? wrapped : window.sizeHint().height());
    QCoreApplication::processEvents();
  }
  void answer(PointForecast forecast) {
    ASSERT_FALSE(fetches.empty());
    // The newest fetch gets the answer; older ones stay in the queue, and TearDown ends those
    // still waiting.
    const auto pending = fetches.back();
    pending->result = std::move(forecast);
    // The card must have reached its wait, as resuming an empty handle is undefined. A failed
    // ASSERT here leaves only answer(), and the test itself goes on.
    ASSERT_TRUE(pending->waiter);
    std::exchange(pending->waiter, {}).resume();
    // The rows along the sight lines come after the profile request.
    EXPECT_TRUE(orvane::testing::runLoopUntil([this] {
      return std::none_of(loadingCards.begin(), loadingCards.end(), [](const auto& loading) { return loading(); });
    }));
    settle();
  }
  void fail(common::FetchOutcome outcome) {
    // Needs at least one queued fetch, as back() on an empty deque is undefined.
    const auto pending = fetches.back();
    // The outcome travels as an exception, the way a failed load reaches the card. There is no
    // wait for loading afterwards: the tests expect the load to be over as soon as fail() returns.
    pending->error = std::make_exception_ptr(FetchOutcomeError(outcome, "failed"));
    ASSERT_TRUE(pending->waiter);
    std::exchange(pending->waiter, {}).resume();
    settle();
  }
  void snapshot(const QString& name) {
    EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/" + name + ".png")) << name.toStdString();
  }
  QString shownText(const char* name) const {
    const auto* text = dynamic_cast<const common::ThemedText*>(window.findChild<QWidget*>(QString::fromLatin1(name)));
    return text ? text->text() : QStringLiteral("<none>");
  }
  // Searched anew on each call, since a rebuild may replace the title widget.
  const WindowTitle* title() const { return findTyped<WindowTitle>(window); }

  // Declared before the window and so destroyed after it: the server outlives the cards that send
  // it requests.
  orvane::testing::LocalHttpServer profileServer;
  std::vector<std::function<bool()>> loadingCards;
  QWidget window;
  int windowWidth = 430;
  QVBoxLayout* layout_ = nullptr;
  std::optional<common::GeoPoint> place = common::GeoPoint{47.4, 8.5};
  DateTime planningTime = kNow;
  std::deque<std::shared_ptr<PendingFetch>> fetches;
};

TEST_F(ForecastCardsTest, ShootTonightShowsTheSpinnerThenAGoodNight) {
  auto* card = show<ShootTonightCard>();
  // Building and showing a card starts exactly one load.
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_NE(window.findChild<QWidget*>("cardLoading"), nullptr);
  snapshot("shoot_tonight_loading");

  answer(nightForecast(true));
  EXPECT_FALSE(card->state().loading);
  EXPECT_EQ(window.findChild<QWidget*>("cardLoading"), nullptr);
  // The first 13 characters are the fixed part, including the last space; what follows is left
  // unchecked.
  EXPECT_EQ(shownText("clearWindowHeadline").left(13), QStringLiteral("Clear & dark "));
  // Every model within five points of the best match: their rows stand in for the chart.
  EXPECT_NE(window.findChild<QWidget*>("model_gfs_seamless"), nullptr);
  EXPECT_EQ(window.findChild<QWidget*>("clearWindowCharts"), nullptr);
  EXPECT_NE(window.findChild<QWidget*>("clearWindowLegend"), nullptr);
  ASSERT_NE(title(), nullptr);
  EXPECT_EQ(title()->title(), QStringLiteral("Shoot Tonight"));
  EXPECT_TRUE(title()->rangeText().contains(QStringLiteral("–")));
  // A fresh forecast has no saved-data badge.
  EXPECT_EQ(findTyped<common::SavedDataBadge>(window), nullptr);
  snapshot("shoot_tonight_good_night");
}

TEST_F(ForecastCardsTest, ShootTonightOnAPoorNightAndFromTheCache) {
  auto* card = show<ShootTonightCard>();
  PointForecast poor = nightForecast(false);
  // Cached data that is three hours old counts as a warning, not as an error, because there is
  // still a forecast to show.
  poor.fromCache = true;
  poor.fetchedAt = kNow - Duration::hours(3);
  answer(poor);
  EXPECT_EQ(shownText("clearWindowHeadline"), QStringLiteral("No clear dark window"));
  // ECMWF 16 points off the best match: the chart is back beside the model rows.
  EXPECT_NE(window.findChild<QWidget*>("clearWindowCharts"), nullptr);
  EXPECT_NE(window.findChild<QWidget*>("model_ecmwf_ifs025"), nullptr);
  // A cached forecast shows the saved-data badge above the status line.
  EXPECT_NE(findTyped<common::SavedDataBadge>(window), nullptr);
  ASSERT_TRUE(card->state().cachedAt);
  EXPECT_EQ(card->state().issueLog.issueLogWorstLevel(), common::CardSeverity::warning);
  snapshot("shoot_tonight_poor_night");
}

TEST_F(ForecastCardsTest, AFailedFirstLoadSaysWhyInPlaceOfTheForecastAndKeepsTheIssue) {
  // One failed load: its outcome, whether the device is offline, the window width, the text
  // expected on the card and a snapshot name, null for no picture.
  struct Case {
    common::FetchOutcome outcome;
    bool offline;
    int width;
    const char* shown;
    const char* snapshot;
  };
  const char* const offlineText =
      "No internet connection. The forecast comes from the network and loads again once it is back.";
  // The place is never blamed for a failed load; the network only when the device has none.
  for (const Case& c :
       {Case{common::FetchOutcome::unreachable, false, 430, "Can't reach server — try another network", nullptr},
        Case{common::FetchOutcome::timeout, false, 430, "Request timed out", nullptr},
        Case{common::FetchOutcome::unreachable, true, 430, offlineText, "shoot_tonight_offline"},
        Case{common::FetchOutcome::unreachable, true, 300, offlineText, "shoot_tonight_offline_narrow"}}) {
    SCOPED_TRACE(c.width);
    // Set before show(), which sizes the window from it.
    windowWidth = c.width;
    // The flag is copied into the hook, so the hook does not refer to the loop's case.
    const auto previous = common::setDeviceOfflineTest([offline = c.offline] { return offline; });
    auto* card = show<ShootTonightCard>();
    fail(c.outcome);
    EXPECT_FALSE(card->state().loading);
    EXPECT_FALSE(card->state().forecast);
    EXPECT_EQ(shownText("unavailableText").toStdString(), c.shown);
    // The whole reason shows, wrapped: every word on a drawn line, and the
    // text as tall as those lines at its width.
    const auto* text = dynamic_cast<const common::ThemedText*>(window.findChild<QWidget*>("unavailableText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->shownLines().join(QLatin1Char(' ')), text->text());
    const QFontMetrics metrics(platform::ui::Theme::of(text).font(0.85));
    // Measures the text in a box of the same width and 10,000 pixels high, so the height cannot
    // limit the wrapping. The check below allows one pixel for rounding.
    const QRect needed = metrics.boundingRect(QRect(0, 0, text->width(), 10'000), Qt::TextWordWrap, text->text());
    EXPECT_GE(text->height() + 1, needed.height()) << text->shownLines().size() << " lines";
    if (c.width < 430) EXPECT_GE(text->shownLines().size(), 2);
    const auto* status = findTyped<common::DataStatusFooter>(window);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->issueCount(), 1);
    if (c.snapshot) snapshot(QString::fromLatin1(c.snapshot));
    common::setDeviceOfflineTest(previous);
    // The list still holds a pointer to this card, so it is cleared along with it. The next case
    // then starts with an empty window, and the lookups by name find its own card.
    delete card;
    loadingCards.clear();
    settle();
  }
}

TEST_F(ForecastCardsTest, AShortForecastHasNoWindowAndTheHeaderShowsTheReferenceTime) {
  show<ShootTonightCard>();
  // Three hours cover noon to 14:00, with the Sun near 60°, so there is no dark hour to build a
  // window from.
  answer(nightForecast(true, 3));
  EXPECT_EQ(shownText("unavailableText"), QStringLiteral("Forecast unavailable for this location."));
  ASSERT_NE(title(), nullptr);
  // Without a window the header falls back to the planning time alone, formatted with no end.
  EXPECT_EQ(title()->rangeText().toStdString(),
            formatDateTimeRange(common::formatContextOf(&window), kNow, std::nullopt));
}

TEST_F(ForecastCardsTest, WithoutAPlaceTheCardSaysSoWithoutAnIssue) {
  // Cleared before show(), so the card finds no place on its first load and does not call the
  // fetch.
  place.reset();
  auto* card = show<SkyClarityCard>();
  EXPECT_TRUE(fetches.empty());
  EXPECT_FALSE(card->state().loading);
  EXPECT_EQ(shownText("unavailableText"), QStringLiteral("Forecast unavailable for this location."));
  EXPECT_TRUE(card->state().issueLog.issueLogEntries().empty());
  snapshot("sky_clarity_no_forecast");
}

TEST_F(ForecastCardsTest, SkyClarityShowsTheRowsOfAGoodNight) {
  auto* card = show<SkyClarityCard>();
  snapshot("sky_clarity_loading");
  answer(nightForecast(true));
  EXPECT_EQ(card->state().rows.size(), 2u);  // this evening's sunset and the next sunrise
  // The transparency row depends on the optical depth that nightForecast() fills in; the forecast
  // answer without it in the path tests gives four rows.
  EXPECT_EQ(window.findChildren<QWidget*>("metricBarRow").size(), 5);  // three layers, transparency, Moon
  EXPECT_NE(window.findChild<QWidget*>("dewRiskRow"), nullptr);
  EXPECT_NE(window.findChild<QWidget*>("windRow"), nullptr);
  EXPECT_NE(window.findChild<QWidget*>("sunsetSightRows"), nullptr);
  EXPECT_EQ(shownText("labelledValue").left(18), QStringLiteral("Lens may dew from "));
  // Two nights ahead: the list of the best nights, each with its chip.
  EXPECT_NE(window.findChild<QWidget*>("bestNightList"), nullptr);
  // 48 hours from noon hold the nights of 15 to 16 and 16 to 17 June.
  EXPECT_EQ(window.findChildren<QWidget*>("nightRow").size(), 2);
  EXPECT_EQ(window.findChildren<QWidget*>("confidenceChip").size(), 2);
  snapshot("sky_clarity_good_night");
}

TEST_F(ForecastCardsTest, SkyClarityInGermanKeepsItsLongLabelsInTheirColumns) {
  const auto locale = common::parseLocaleName("de");
  // Replaces the English messages from SetUp and has to come before show(), as the card is built
  // with what it finds.
  common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  show<SkyClarityCard>();
  answer(nightForecast(true));
  EXPECT_EQ(shownText("windowTitleText"), QStringLiteral("Himmelsklarheit & Tau"));
  // 414 is the window width of 430 less the two margins of 8, so a wider row would stick out of
  // the window.
  for (QWidget* row : window.findChildren<QWidget*>("metricBarRow")) EXPECT_LE(row->width(), 414);
  snapshot("sky_clarity_good_night_de");
}

TEST_F(ForecastCardsTest, SkyClarityOnAPoorNightWithAPinnedModel) {
  // Chosen before the card exists, so the first load already uses it and no reload follows.
  weatherModelChoice().setValue("icon_seamless");
  show<SkyClarityCard>();
  answer(nightForecast(false));
  EXPECT_NE(window.findChild<QWidget*>("windRow"), nullptr);
  // With a pinned model the nights go without the confidence chips.
  EXPECT_EQ(window.findChildren<QWidget*>("confidenceChip").size(), 0);
  snapshot("sky_clarity_poor_night");
}

TEST_F(ForecastCardsTest, ACardReloadsForcedOnANewModelAndOnlyRebuildsOnAClockTick) {
  show<SkyClarityCard>();
  answer(nightForecast(true));
  ASSERT_EQ(fetches.size(), 1u);
  // Adding one makes the value differ from the last, so listeners are told of a change.
  common::liveClockTick().setValue(common::liveClockTick().value() + 1);
  settle();
  EXPECT_EQ(fetches.size(), 1u) << "a tick rebuilds the sky clarity card without a load";
  weatherModelChoice().setValue("gfs_seamless");
  settle();
  ASSERT_EQ(fetches.size(), 2u);
  // The forecast on show belongs to the former model choice, so the new load is forced.
  EXPECT_TRUE(fetches[1]->force);
  answer(nightForecast(true));
}

TEST_F(ForecastCardsTest, AFailedRefreshKeepsTheRowsAndShowsTheIssue) {
  auto* card = show<SkyClarityCard>();
  answer(nightForecast(true));
  auto* refresh = findTyped<common::RefreshButton>(window);
  ASSERT_NE(refresh, nullptr);
  ASSERT_NE(refresh->button(), nullptr);
  refresh->button()->click();
  settle();
  // The refresh button turns into a spinner until the forced load ends.
  refresh = findTyped<common::RefreshButton>(window);
  ASSERT_NE(refresh, nullptr);
  EXPECT_TRUE(refresh->isBusy());
  ASSERT_EQ(fetches.size(), 2u);
  EXPECT_TRUE(fetches[1]->force);
  fail(common::FetchOutcome::timeout);
  // Looked up again because the rebuild may have replaced the button, which would leave the old
  // pointer dangling.
  refresh = findTyped<common::RefreshButton>(window);
  EXPECT_FALSE(refresh->isBusy());
  EXPECT_FALSE(card->state().refreshing);
  // The rows of the first answer stay after a failed refresh, unlike a failed first load, which
  // shows the reason in their place.
  EXPECT_NE(window.findChild<QWidget*>("weatherWindowDetail"), nullptr);
  EXPECT_EQ(findTyped<common::DataStatusFooter>(window)->issueCount(), 1);
  snapshot("sky_clarity_failed_refresh");
}

TEST_F(ForecastCardsTest, ANewPlanningTimeRebuildsShootTonightWithoutALoad) {
  show<ShootTonightCard>();
  answer(nightForecast(true));
  const QString tonight = title()->rangeText();
  // The next evening: the window of the night after.
  planningTime = kNow + Duration::hours(24);
  // The card reads the time through its service, from the fixture's member; this call tells it
  // that the shared planning time has changed. Both are needed.
  common::setPlanningTime(planningTime, false);
  // settle() does not drain microtasks, so they are run here first.
  platform::drainMicrotasks();
  settle();
  ASSERT_NE(title(), nullptr);
  EXPECT_NE(title()->rangeText(), tonight);
  // The expected start is 19:00 on 16 June, the last hour that evening with the Sun above the
  // horizon. Formatting it without an end gives just the beginning of the range, so the end stays
  // unchecked.
  EXPECT_TRUE(title()->rangeText().startsWith(QString::fromStdString(
      formatDateTimeRange(common::formatContextOf(&window), DateTime::local(2026, 6, 16, 19), std::nullopt))));
  EXPECT_EQ(fetches.size(), 1u);
  // The planning time is shared by the process, so it is cleared for the tests that follow.
  common::setPlanningTime(std::nullopt, false);
  platform::drainMicrotasks();
}

TEST_F(ForecastCardsTest, OneNightAheadShowsNoBestNightList) {
  show<SkyClarityCard>();
  // 24 hours from noon hold a single night, which leaves nothing to rank.
  answer(nightForecast(true, 24));
  EXPECT_NE(window.findChild<QWidget*>("weatherWindowDetail"), nullptr);
  EXPECT_EQ(window.findChild<QWidget*>("bestNightList"), nullptr);
}

TEST_F(ForecastCardsTest, TheLegendAndBarColoursOfTheCloudLayers) {
  // fromRgb() ignores the alpha byte, so these six-digit values compare as opaque colours.
  EXPECT_EQ(kLowCloudColor, QColor::fromRgb(0xDDE6EA));
  EXPECT_EQ(kMidCloudColor, QColor::fromRgb(0xA8D7BE));
  EXPECT_EQ(kHighCloudColor, QColor::fromRgb(0x8FAAC2));
}

TEST_F(ForecastCardsTest, TheTonightLabelIsTranslatedAndTheWeekdayStaysEnglish) {
  const auto german = root::lookupCardMessages(common::parseLocaleName("de"));
  const l10n::cards::Messages messages(*german);
  EXPECT_EQ(nightDayLabel(messages, DateTime::local(2026, 6, 15, 22), kNow), messages.weatherTonightShort());
  // Makes sure the German text differs from the English one; otherwise the check above could pass
  // without a translation.
  EXPECT_NE(messages.weatherTonightShort(), "Tonight");
  // 01:00 is only five hours after kNow and in the same night, yet it gets a weekday: the label
  // goes by the calendar date.
  EXPECT_EQ(nightDayLabel(messages, DateTime::local(2026, 6, 16, 1), kNow), "Tue");
  EXPECT_EQ(nightDayLabel(messages, DateTime::local(2026, 6, 21, 22), kNow), "Sun");
}

TEST_F(ForecastCardsTest, TheRangeTextJoinsTimesOnOneDateAndDatesAcrossMidnight) {
  const common::FormatContext format{.localeName = "en_US", .alwaysUse24HourFormat = true};
  // The start alone serves as the expected prefix, so the checks need not spell out the date
  // format.
  const std::string start = formatDateTimeRange(format, DateTime::local(2026, 6, 15, 18), std::nullopt);
  // On one date the end is just a time, joined by a dash without spaces; across midnight the dash
  // has spaces around it.
  EXPECT_EQ(formatDateTimeRange(format, DateTime::local(2026, 6, 15, 18), DateTime::local(2026, 6, 15, 23)),
            start + "–23:00");
  const std::string across =
      formatDateTimeRange(format, DateTime::local(2026, 6, 15, 18), DateTime::local(2026, 6, 16, 6));
  // size() and substr() both count bytes, so the dash, three bytes in UTF-8, does not shift the
  // comparison.
  EXPECT_EQ(across.substr(0, start.size() + std::string(" – ").size()), start + " – ");
  EXPECT_NE(across.find("06:00"), std::string::npos);
}

}  // namespace
}  // namespace orvane::weather
