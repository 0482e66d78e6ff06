/*
 * Checks the solar wind card from the outside: a real window holds a navigator with one page, the
 * card is put on that page, and a local HTTP server answers its feeds. The usual order is serve(),
 * showCard(), waitLoaded(), then a look at the card's state and at the named widgets below it.
 * Reloads are set off by hand, by a click, a new time window or a raised counter that the card was
 * given. The time window, planning time and wind unit are process-wide, so they are put back after
 * use. The last two tests need no card: they check the probe row and the speed unit's factors.
 */
#include "weather/space_weather/ui/solar_wind_card_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "../space_weather_test_server.h"
#include "common/context/planning_context.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/net/card_cache_keys.h"
#include "common/settings/display_settings.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/tool_card_catalogue.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "weather/space_weather/active_probe.h"
#include "weather/space_weather/core/solar_wind_window.h"
#include "weather/space_weather/solar_wind_window_state.h"
#include "weather/space_weather/ui/inline_label_value_row.h"
#include "weather/space_weather/ui/mag_direction_plot.h"
#include "weather/space_weather/ui/solar_wind_card_details.h"
#include "weather/space_weather/ui/solar_wind_mode_toggle.h"
#include "weather/space_weather/ui/time_series_chart.h"
#include "weather/weather_module.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using orvane::testing::runLoopUntil;
using platform::ui::Theme;
using Response = orvane::testing::LocalHttpServer::Response;

// SetUp() selects this window and serve() routes the product paths built from it, so the two must
// agree for the first load to find its data.
const Duration kDay = Duration::days(1);

// The last three hours in minute samples, as NOAA's products and real-time
// feeds write them, so that the charts' window (which ends now) holds them.
struct RecentFeeds {
  // The product feeds are arrays of arrays with the column names as first row. The strings start
  // out unclosed; recentFeeds() appends rows, each with a leading comma, and then the closing
  // bracket.
  std::string magProduct = "[[\"time_tag\",\"bx_gsm\",\"by_gsm\",\"bz_gsm\",\"lon_gsm\",\"lat_gsm\",\"bt\"]";
  std::string plasmaProduct = "[[\"time_tag\",\"density\",\"speed\",\"temperature\"]";
  // The real-time feeds are arrays of objects without a header row, so their first object must go
  // in without a comma.
  std::string magRealtime = "[";
  std::string plasmaRealtime = "[";
  std::string propagated =
      "[[\"time_tag\",\"speed\",\"density\",\"temperature\",\"bx\",\"by\",\"bz\",\"bt\",\"vx\",\"vy\",\"vz\","
      "\"propagated_time_tag\"]";
};

// Fills the five bodies in one pass, so a given minute has the same values in the product and the
// real-time feed. Rows run from oldest to newest: m = 180 is 182 minutes ago, m = 0 is two minutes
// ago, 181 rows in all.
RecentFeeds recentFeeds() {
  RecentFeeds feeds;
  const DateTime end = DateTime::now().toUtc().subtract(Duration::minutes(2));
  for (int m = 180; m >= 0; --m) {
    const std::string time = "\"" + end.subtract(Duration::minutes(m)).toIso8601String() + "\"";
    // Runs from 9.0 at the oldest sample down to 0 at the newest. Bz, for one, swings between -7
    // and 1, so its curve crosses zero.
    const double phase = m / 20.0;
    const std::string bz = std::to_string(-3 + 4 * std::sin(phase));
    const std::string bt = std::to_string(6 + std::cos(phase));
    const std::string lon = std::to_string(180 + 60 * std::sin(phase / 2));
    const std::string lat = std::to_string(-20 + 25 * std::cos(phase / 3));
    const std::string speed = std::to_string(420 + 40 * std::sin(phase / 4));
    const std::string density = std::to_string(5 + 2 * std::cos(phase / 2));
    const std::string temperature = std::to_string(90000 + 20000 * std::sin(phase / 5));
    feeds.magProduct += ",[" + time + ",\"1\",\"2\",\"" + bz + "\",\"" + lon + "\",\"" + lat + "\",\"" + bt + "\"]";
    feeds.plasmaProduct += ",[" + time + ",\"" + density + "\",\"" + speed + "\",\"" + temperature + "\"]";
    // The time tag is written again as the propagated time, so these samples arrive with no shift.
    feeds.propagated += ",[" + time + ",\"" + speed + "\",\"" + density + "\",\"" + temperature + "\",\"1\",\"2\",\"" +
                        std::to_string(-1 + 3 * std::cos(phase)) + "\",\"" + bt + "\",\"0\",\"0\",\"0\"," + time + "]";
    // The real-time feeds hold just the last half hour, m = 30 to 0, which makes 31 objects whose
    // times also occur in the product rows.
    if (m > 30) continue;
    const char* comma = m == 30 ? "" : ",";
    feeds.magRealtime += std::string(comma) + "{\"time_tag\":" + time + ",\"active\":true,\"source\":\"DSCOVR\",\"bt\":" +
                         bt + ",\"bz_gsm\":" + bz + ",\"phi_gsm\":" + lon + ",\"theta_gsm\":" + lat + "}";
    feeds.plasmaRealtime += std::string(comma) + "{\"time_tag\":" + time +
                            ",\"active\":true,\"source\":\"DSCOVR\",\"proton_speed\":" + speed +
                            ",\"proton_density\":" + density + ",\"proton_temperature\":" + temperature + "}";
  }
  feeds.magProduct += "]";
  feeds.plasmaProduct += "]";
  feeds.propagated += "]";
  feeds.magRealtime += "]";
  feeds.plasmaRealtime += "]";
  return feeds;
}

// Finds the first descendant of type T, with the given object name if there is one. The
// dynamic_cast also works for classes without a meta-object of their own. Hidden widgets match
// too; use shown() where visibility matters.
template <typename T>
T* findView(const QWidget* root, const char* name = nullptr) {
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* view = dynamic_cast<T*>(child); view && (!name || child->objectName() == name)) return view;
  }
  return nullptr;
}

// The card on a page of a navigator in a window, over a local SWPC stand-in;
// the card's clock and counters are the test's.
class SolarWindCardViewTest : public ::testing::Test {
 protected:
  // Process-wide state comes first, since an earlier test may have left its own probe or time
  // window behind. The messages are provided on the window before any card is built below it, so
  // the card finds its English texts.
  void SetUp() override {
    forgetActiveProbeForTesting();
    common::storeCardCache(kActiveProbeCacheKey, "", "space_weather");
    setSolarWindWindow(kDay);
    server.emplace();
    window = std::make_unique<QWidget>();
    window->resize(420, 1600);
    const common::LocaleParts locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    home = new QWidget;
    homeLayout = new QVBoxLayout(home);
    homeLayout->setContentsMargins(10, 10, 10, 10);
    QPalette palette = home->palette();
    palette.setColor(QPalette::Window, Theme::of(home).colors().background);
    home->setPalette(palette);
    // A plain child QWidget paints its palette's Window colour only with this set.
    home->setAutoFillBackground(true);
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }
  // Destroys the widgets while the server, clock and counters they use are still alive, then
  // flushes what their destruction queued. The process-wide settings are put back last, when no
  // card is left to react to them.
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setSolarWindWindow(kDay);
    common::DisplaySettings::instance().setWindSpeedUnit(common::WindSpeedUnit::kmh);
  }
  // Lets queued work run out. A microtask may post events or deletions, and these may queue
  // further microtasks, hence several rounds; the number is fixed, so this does not wait for the
  // network. DeferredDelete is sent explicitly because processEvents() can leave deleteLater()
  // objects waiting.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  // Routes the five feeds for the one-day window. Default arguments are evaluated at each call, so
  // the samples end two minutes before that call. A test that passes its own bodies still gets the
  // recent propagated feed, and one that changes the window must add the product routes for it.
  void serve(const std::string& magRealtime = recentFeeds().magRealtime,
             const std::string& plasmaRealtime = recentFeeds().plasmaRealtime,
             const std::string& magProduct = recentFeeds().magProduct,
             const std::string& plasmaProduct = recentFeeds().plasmaProduct) {
    server->route(magProductPath(kDay), Response{.body = magProduct});
    server->route(kRealtimeMagPath, Response{.body = magRealtime});
    server->route(plasmaProductPath(kDay), Response{.body = plasmaProduct});
    server->route(kRealtimePlasmaPath, Response{.body = plasmaRealtime});
    server->route(kPropagatedSolarWindPath, Response{.body = recentFeeds().propagated});
  }
  // Call this after the routes are set, as a card on the page starts to load. The card gets the
  // addresses of the fixture's counters and reads `now` through the lambda, so a test steers it by
  // changing those members. The page owns the card once the layout has it.
  void showCard() {
    card = new SolarWindCardView(SpaceWeatherCardTriggers{.connectivityRestored = &connectivity,
                                                          .minuteRefresh = &minute},
                                 [this] { return now; });
    homeLayout->addWidget(card);
  }
  // Pumps microtasks and events until the condition holds, then settles so that the widgets match
  // the state. A timeout fails the test, but ASSERT_TRUE leaves this helper alone, and the calling
  // test runs on.
  void waitUntil(const std::function<bool()>& condition) {
    ASSERT_TRUE(runLoopUntil([&] {
      platform::drainMicrotasks();
      return condition();
    }));
    settle();
  }
  // Returns once `loading` is false, so it waits for a load that the state already shows as begun.
  // A press of the refresh button is tracked by `refreshing` instead.
  void waitLoaded() {
    waitUntil([&] { return !card->state()->loading; });
  }
  // Writes a picture for people to look at, next to the test binary. The one thing checked is that
  // it could be saved; it is not compared with a reference.
  void snapshot(const QString& name) {
    settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(card->grab().save(dir + "/solar_wind_" + name + ".png"));
  }
  // A missing widget counts as not shown, so EXPECT_FALSE passes both for one never built and for
  // one that is hidden.
  bool shown(const char* name) const {
    auto* view = card->findChild<QWidget*>(name);
    return view && view->isVisibleTo(card);
  }
  // Takes a point in the view's own coordinates but sends the click to the native window, so Qt's
  // hit testing picks the receiver. A view covered by another would not get it.
  void click(QWidget* view, QPoint at) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, view->mapTo(window.get(), at));
    settle();
  }

  // Holds the spinner and the toggle's tint still.
  platform::ui::ManualAnimationClock clock;
  // Optional, so that a test can stop the server with reset() and start one without routes with
  // emplace().
  std::optional<testing::SpaceWeatherTestServer> server;
  // The card listens to these two; a change of value is the signal, which is why tests add one and
  // do not care about the number.
  platform::ValueNotifier<int> connectivity{0};
  platform::ValueNotifier<std::int64_t> minute{0};
  // Stands still during a test, however long the loading takes.
  DateTime now = DateTime::now();
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  QVBoxLayout* homeLayout = nullptr;
  // Not owned here: the page deletes the card with its other children. A test that deletes it
  // earlier sets this to null.
  SolarWindCardView* card = nullptr;
};

// Goes through the catalogue as the front page would: find the entry by id, read its texts, build
// its page. The page is not put into a layout, so the unique_ptr has to delete it.
TEST_F(SolarWindCardViewTest, TheCatalogueEntryOpensTheCard) {
  weather::registerWeatherModule();
  const home::ToolCardEntry* entry = home::findToolCard("solar_wind");
  ASSERT_NE(entry, nullptr);
  const auto english = root::lookupCardMessages(common::parseLocaleName("en"));
  EXPECT_EQ(entry->title(*english), "Solar Wind");
  ASSERT_TRUE(entry->subtitle);
  EXPECT_EQ(entry->subtitle(*english), "Bz, speed, and density from NOAA spacecraft.");
  std::unique_ptr<QWidget> page(entry->page());
  EXPECT_NE(dynamic_cast<SolarWindCardView*>(page.get()), nullptr);
}

TEST_F(SolarWindCardViewTest, ASpinnerThenTheChartsWithTheProbeAndTheDetailsOnRequest) {
  serve();
  // A slow feed holds the first load while the spinner is looked at.
  server->route(kRealtimeMagPath, Response{.body = recentFeeds().magRealtime, .delay = std::chrono::milliseconds(800)});
  showCard();
  settle();
  // settle() takes far less than the 800 ms the magnetometer feed is held back, so the first load
  // is still out here.
  EXPECT_TRUE(card->state()->loading);
  EXPECT_TRUE(shown("solarWindLoading"));
  snapshot("loading");
  waitLoaded();
  EXPECT_FALSE(shown("solarWindLoading"));
  for (const char* chart : {"solarWindBzChart", "solarWindSpeedChart", "solarWindDensityChart"}) {
    EXPECT_TRUE(shown(chart)) << chart;
  }
  // Temperature and direction belong to the details, which start closed.
  EXPECT_FALSE(shown("solarWindTemperatureChart"));
  EXPECT_FALSE(shown("solarWindDirectionPlot"));
  auto* probe = findView<InlineLabelValueRow>(card);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label(), "Active probe");
  // Follows from the real-time samples, which all name DSCOVR as their source.
  EXPECT_EQ(probe->value(), "DSCOVR");
  EXPECT_EQ(findView<common::SavedDataBadge>(card), nullptr);
  snapshot("data");

  auto* details = card->findChild<QWidget*>("solarWindDetailsButton");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->toolTip(), "Details");
  click(details, details->rect().center());
  EXPECT_TRUE(card->state()->expanded);
  EXPECT_TRUE(shown("solarWindTemperatureChart"));
  EXPECT_TRUE(shown("solarWindDirectionPlot"));
  // Looked up again instead of using `details`, since the card may have built a new button when it
  // opened.
  EXPECT_EQ(card->findChild<QWidget*>("solarWindDetailsButton")->toolTip(), "Hide details");
  snapshot("details");
}

TEST_F(SolarWindCardViewTest, ATapOnAChartPinsTheTimeWhichTheDirectionPlotMarksWhileTheChartsStay) {
  // A pin left by an earlier test would put the cursor at a time this test did not choose. It is
  // cleared at the end for the same reason.
  common::setPlanningTime(std::nullopt, false);
  serve();
  showCard();
  waitLoaded();
  // Opened through the state, as the click on the button has its own test. Without the details
  // there is no direction plot to find.
  toggleSolarWindDetails(card->state());
  settle();
  // A QPointer turns null when its widget is destroyed, so the check after the tap shows whether
  // the chart survived the update or was replaced.
  const QPointer<QWidget> bz = card->findChild<QWidget*>("solarWindBzChart");
  ASSERT_TRUE(bz);
  auto* plot = findView<MagDirectionPlot>(card, "solarWindDirectionPlot");
  ASSERT_NE(plot, nullptr);
  // Copied, because the plot or its inputs may be gone after the tap. Dereferencing also relies on
  // the plot having a cursor while no time is pinned.
  const DirectionPoint before = *plot->painterInputs().cursor;

  QWidget* bzPlot = bz->findChild<QWidget*>("timeSeriesPlot");
  ASSERT_NE(bzPlot, nullptr);
  // The window is a day wide and ends now, so three hours of samples fill just the right eighth of
  // the plot. The tap aims there, close to the right edge.
  click(bzPlot, QPoint(bzPlot->width() - 20, bzPlot->height() / 2));
  ASSERT_TRUE(common::PlanningContext::instance().clock().isPinned());
  EXPECT_TRUE(bz) << "the chart under the finger stays";
  plot = findView<MagDirectionPlot>(card, "solarWindDirectionPlot");
  ASSERT_NE(plot, nullptr);
  ASSERT_TRUE(plot->painterInputs().cursor);
  EXPECT_NE(*plot->painterInputs().cursor, before)
      << "the direction plot moves its cursor to the pinned time";
  common::setPlanningTime(std::nullopt, false);
}

TEST_F(SolarWindCardViewTest, TheToggleSwitchesToPropagatedWhichHasNoProbeRow) {
  serve();
  showCard();
  waitLoaded();
  auto* toggle = findView<SolarWindModeToggle>(card);
  ASSERT_NE(toggle, nullptr);
  // A click on the segment that is already chosen must start no load. The request count further
  // down covers this as well.
  click(toggle, toggle->segmentRect(SolarWindMode::observed).center());
  EXPECT_EQ(card->state()->mode, SolarWindMode::observed);
  EXPECT_FALSE(card->state()->loading) << "the current segment does nothing";
  click(toggle, toggle->segmentRect(SolarWindMode::propagated).center());
  EXPECT_EQ(card->state()->mode, SolarWindMode::propagated);
  waitLoaded();
  EXPECT_EQ(findView<SolarWindModeToggle>(card)->mode(), SolarWindMode::propagated);
  EXPECT_EQ(findView<InlineLabelValueRow>(card), nullptr);
  // One request: neither the first, observed load nor the click on the current segment asked for
  // the propagated feed.
  EXPECT_EQ(server->requestCount(kPropagatedSolarWindPath), 1u);
  clock.advance(std::chrono::milliseconds(140));  // the tint's slide to the new segment
  snapshot("propagated");
}

TEST_F(SolarWindCardViewTest, AStoppedServerLeavesTheChartsWithTheSavedDataBadge) {
  serve();
  showCard();
  waitLoaded();
  // From here on nothing answers, so the refresh has to fall back on what the first load saved.
  server.reset();
  auto* refresh = findView<common::RefreshButton>(card, "solarWindRefresh");
  ASSERT_NE(refresh, nullptr);
  refresh->button()->click();
  // Waits on `refreshing`, not `loading`: the charts are already there, and this is the flag a
  // press of the button raises.
  waitUntil([&] { return !card->state()->refreshing; });
  EXPECT_TRUE(shown("solarWindBzChart"));
  EXPECT_TRUE(card->state()->cachedAt);
  EXPECT_NE(findView<common::SavedDataBadge>(card), nullptr);
  snapshot("saved_data");
}

TEST_F(SolarWindCardViewTest, NothingLoadedShowsTheUnavailableTextWithTheEmptyWarning) {
  // Header rows without samples, and empty arrays for the real-time feeds. These are readable
  // answers with nothing in them, which earns the warning about an empty feed; a failed request
  // does not.
  const std::string emptyMag = R"([["time_tag", "bx_gsm", "by_gsm", "bz_gsm", "lon_gsm", "lat_gsm", "bt"]])";
  const std::string emptyPlasma = R"([["time_tag", "density", "speed", "temperature"]])";
  serve("[]", "[]", emptyMag, emptyPlasma);
  showCard();
  waitLoaded();
  EXPECT_TRUE(shown("solarWindUnavailable"));
  EXPECT_EQ(card->findChild<QLabel*>("solarWindUnavailable")->text(), "Solar wind data unavailable.");
  EXPECT_NE(findView<common::WarningWithFeedbackLink>(card), nullptr);
  snapshot("empty");

  // A failure with nothing shown: the text alone, the error in the footer.
  server.reset();
  // The new server has no routes, so the reload set off by the minute counter finds none of the
  // feeds.
  server.emplace();
  minute.setValue(minute.value() + 1);
  waitLoaded();
  EXPECT_TRUE(shown("solarWindUnavailable"));
  EXPECT_EQ(findView<common::WarningWithFeedbackLink>(card), nullptr);
  EXPECT_FALSE(card->state()->issues.issueLogEntries().empty());
}

// Counts loads by the real-time magnetometer path, which is the same for every window: one for the
// first load, two after the minute tick, three after the change to six hours. The product paths
// carry the window in them and could not be counted together.
TEST_F(SolarWindCardViewTest, TheMinuteCounterReloadsUntilTheCardGoes) {
  serve();
  showCard();
  waitLoaded();
  EXPECT_EQ(server->requestCount(kRealtimeMagPath), 1u);
  minute.setValue(minute.value() + 1);
  waitLoaded();
  EXPECT_EQ(server->requestCount(kRealtimeMagPath), 2u);
  // The window pill follows the window; the new window reloads once.
  setSolarWindWindow(Duration::hours(6));
  // The six-hour products have paths of their own, which serve() does not route.
  server->route(magProductPath(Duration::hours(6)), Response{.body = recentFeeds().magProduct});
  server->route(plasmaProductPath(Duration::hours(6)), Response{.body = recentFeeds().plasmaProduct});
  waitLoaded();
  EXPECT_EQ(server->requestCount(kRealtimeMagPath), 3u);
  EXPECT_EQ(findView<common::DropdownPill>(card, "solarWindWindowPill")->params().label, "6h");

  // The counters and the window outlive the card, so its destructor has to stop listening. All
  // three are changed afterwards, and the count must stay at three.
  delete card;
  card = nullptr;
  minute.setValue(minute.value() + 1);
  connectivity.setValue(connectivity.value() + 1);
  setSolarWindWindow(kDay);
  settle();
  EXPECT_EQ(server->requestCount(kRealtimeMagPath), 3u) << "a removed card follows nothing";
}

// Builds the row alone, without a card. `shown` is compared for one-line cases alone, so the long
// case leaves it empty and checks the ellipsis at the end of the second line instead.
TEST_F(SolarWindCardViewTest, TheProbeRowTrimsItsValueAndStopsAtTwoLines) {
  const struct {
    const char* name;
    std::optional<std::string> value;
    QString shown;
    qsizetype lines;
  } cases[] = {
      {"none", std::nullopt, "", 1},
      {"padded", "  DSCOVR ", "DSCOVR", 1},
      {"long", std::string(12, ' ') + "DSCOVR ACE SOHO WIND STEREO-A STEREO-B PARKER SOLAR ORBITER IMAP SWFO-L1 "
                                        "AND SEVERAL MORE SPACECRAFT",
       "", 2},
  };
  for (const auto& c : cases) {
    auto* row = new InlineLabelValueRow(QStringLiteral("Active probe"), c.value, home);
    homeLayout->addWidget(row);
    settle();
    if (c.lines == 1) EXPECT_EQ(row->value(), c.shown) << c.name;
    const QStringList lines = row->shownLines(200);
    ASSERT_EQ(lines.size(), c.lines) << c.name;
    // Holds for the case without a value too: the label, colon and space are still there.
    EXPECT_TRUE(lines.front().startsWith("Active probe: ")) << c.name;
    if (c.lines == 2) EXPECT_TRUE(lines.back().endsWith(QString::fromUtf8("…"))) << lines.back().toStdString();
    // Takes the row off the page so that the next case has the layout to itself.
    delete row;
  }
}

// Speeds come in kilometres per second, and the factor turns them into the display unit: 420 km/s
// is 420 * 3600 = 1,512,000 km/h. Beaufort is a scale of steps with no such factor, so it gets the
// km/h entry.
TEST(SolarWindSpeedUnit, FollowsTheDisplayWindUnitWithBeaufortAsKilometresPerHour) {
  const struct {
    common::WindSpeedUnit unit;
    double factor;
    const char* symbol;
  } cases[] = {
      {common::WindSpeedUnit::kmh, 3600, "km/h"},     {common::WindSpeedUnit::ms, 1000, "m/s"},
      {common::WindSpeedUnit::mph, 2236.9356, "mph"}, {common::WindSpeedUnit::knots, 1943.8452, "kn"},
      {common::WindSpeedUnit::beaufort, 3600, "km/h"},
  };
  for (const auto& c : cases) {
    const SolarWindSpeedUnit unit = solarWindSpeedUnit(c.unit);
    EXPECT_NEAR(unit.perKmPerSecond, c.factor, 1e-3) << c.symbol;
    EXPECT_EQ(unit.symbol, c.symbol);
  }
}

}  // namespace
}  // namespace orvane::weather
