/*
 * Builds the cloud-sea card, its forecast panel and its summit picker as real widgets under one
 * host and checks them by object name, text, position and pixels. The card tests go the whole way
 * from a local HTTP answer through the state to the labels, while the panel and picker tests pass
 * their data in directly. Widgets are replaced on later turns of the event loop, so the tests wait
 * with runLoopUntil and look widgets up again after a change. The host supplies theme and texts,
 * which is why SetUp provides both before a card exists.
 */
#include "planning/summits/ui/cloud_sea_card.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>
#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_settings.h"
#include "common/l10n/message_lookup.h"
#include "common/net/back_online_signal.h"
#include "common/net/fetch_outcome.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/summits/cloud_sea_forecast_fetch.h"
#include "planning/summits/ports.h"
#include "planning/summits/ui/cloud_sea_forecast_panel.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;
using orvane::testing::runLoopUntil;

nlohmann::json summitObject(const char* id, const char* name, const char* country, double latitude) {
  return {{"mountainId", id}, {"nameEn", name},  {"countryEn", country},  {"regionEn", "Region"},
          {"lat", latitude},  {"lng", 118.16},   {"viewElevationM", 1800}};
}

// Seven days of hours at 05:00 and 07:00; day 4 scores best in its morning.
std::string weekAnswer() {
  // Three arrays filled in step, one entry for each of the three hours of a day, 21 in all. The
  // parser pairs them by index, so they have to stay equally long.
  nlohmann::json times = nlohmann::json::array();
  nlohmann::json low = nlohmann::json::array();
  nlohmann::json humidity = nlohmann::json::array();
  for (int day = 0; day < 7; ++day) {
    for (const char* hour : {"05:00", "07:00", "18:00"}) {
      char text[32];
      std::snprintf(text, sizeof text, "2025-06-%02dT%s", 21 + day, hour);
      times.push_back(text);
      // Days count from 0, so index 3 is 24 June: low cloud 70 and humidity 98. The others have
      // humidity 60 and low cloud of ten times their index, from 0 on the 21st to 60 on the 27th.
      low.push_back(day == 3 ? 70 : 10 * day);
      humidity.push_back(day == 3 ? 98 : 60);
    }
  }
  // The temperature array is sent empty on purpose of the data: the hours must still parse when a
  // series has no values.
  return nlohmann::json{{"elevation", 200},
                        {"hourly",
                         {{"time", times},
                          {"temperature_2m", nlohmann::json::array()},
                          {"relative_humidity_2m", humidity},
                          {"cloud_cover_low", low}}}}
      .dump();
}

// The shown widget of that name: a rebuild hides the old widgets at once and
// deletes them on a later turn.
template <typename T>
T* find(QWidget& root, const char* name) {
  // isVisibleTo looks only at the widgets between this one and root, so the search also works
  // while root itself is not shown.
  for (T* widget : root.findChildren<T*>(name)) {
    if (widget->isVisibleTo(&root)) return widget;
  }
  return nullptr;
}

// Keeps the order of findChildren, which the tests use as the order on screen: cells[3] is the
// fourth day.
template <typename T>
QList<T*> findAll(QWidget& root, const char* name) {
  QList<T*> shown;
  for (T* widget : root.findChildren<T*>(name)) {
    if (widget->isVisibleTo(&root)) shown.push_back(widget);
  }
  return shown;
}

class CloudSeaCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A path of its own for each test keeps answers stored for another test's address out of this
    // one.
    prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.url(prefix));
    prefs.setString(kCloudSeaForecastBaseUrlKey, server.url(prefix));
    prefs.remove(kCloudSeaSummitIdKey);
    server.route("GET", prefix + "/classes/CloudSeaMountain", [this](const RecordedRequest&) {
      ++listRequests;
      return LocalHttpServer::Response{.body = listBody};
    });
    server.route("GET", prefix + "/v1/forecast", [this](const RecordedRequest&) {
      return LocalHttpServer::Response{.status = forecastStatus,
                                       .body = forecastStatus == 200 ? weekAnswer() : std::string()};
    });
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    // The texts are fixed to English, since the tests compare whole labels such as "Tomorrow".
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    host.resize(420, 640);
  }
  void TearDown() override {
    auto& prefs = platform::Preferences::instance();
    prefs.remove(common::kBackendEndpointKey);
    prefs.remove(kCloudSeaForecastBaseUrlKey);
    prefs.remove(kCloudSeaSummitIdKey);
  }
  // The card belongs to host as its Qt parent, so a test need not delete it.
  CloudSeaCard* showCard() {
    auto* card = new CloudSeaCard(&host);
    card->resize(420, 640);
    host.show();
    return card;
  }
  // Checks only that the picture could be written; its content is not compared with anything.
  void snapshot(const char* name) {
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/cloud_sea_card_" + name + ".png"));
  }

  LocalHttpServer server;
  std::string prefix;
  // The order matters: with no saved id the card takes the first entry, Mount Huang.
  std::string listBody = nlohmann::json{{"results",
                                         {summitObject("huangshan", "Mount Huang", "China", 30.13),
                                          summitObject("brocken", "Brocken", "Germany", 51.8),
                                          summitObject("emei", "Mount Emei", "China", 29.52)}}}
                             .dump();
  int forecastStatus = 200;
  int listRequests = 0;
  // As the last member it is destroyed first, so the card in it goes while the server and the
  // strings its handlers read still exist.
  QWidget host;
};

TEST_F(CloudSeaCardTest, ShowsTheFirstSummitsWeekAndADayOnTap) {
  CloudSeaCard* card = showCard();
  ASSERT_TRUE(runLoopUntil([&] { return find<CloudSeaForecastPanel>(*card, "cloudSeaForecastPanel") != nullptr; }));
  EXPECT_EQ(find<QLabel>(*card, "cloudSeaSummitName")->text(), "Mount Huang");
  auto* panel = find<CloudSeaForecastPanel>(*card, "cloudSeaForecastPanel");
  const QList<QWidget*> cells = findAll<QWidget>(*panel, "cloudSeaDayCell");
  ASSERT_EQ(cells.size(), 7);
  // The heading is the first label in a cell. 21 June 2025 reads "Today" because headings count
  // from the first day of the forecast and not from the clock of the machine.
  EXPECT_EQ(cells[0]->findChildren<QLabel*>()[0]->text(), "Today");
  EXPECT_EQ(cells[1]->findChildren<QLabel*>()[0]->text(), "Tomorrow");
  EXPECT_EQ(cells[2]->findChildren<QLabel*>()[0]->text(), "Mon") << "23 June 2025";
  EXPECT_TRUE(find<QLabel>(*panel, "cloudSeaBestTime")->text().startsWith("Best chance: 06/21 "));
  // The first day's best hour tells the cloud-top line.
  const CloudSeaHour best = buildCloudSeaDays(*card->state()->forecast)[0].bestHour;
  // Rounded before the sign is looked at, so the text never shows a minus: -12.6 becomes -13 and
  // reads "top above viewpoint 13", while -0.4 becomes 0 and reads "viewpoint above top 0".
  const long margin = std::lround(best.marginM);
  EXPECT_EQ(find<QLabel>(*panel, "cloudSeaCloudBase")->text().toStdString(),
            "low-cloud top ~" + std::to_string(std::lround(best.cloudTopM)) + " m · " +
                (margin >= 0 ? "viewpoint above top " + std::to_string(margin)
                             : "top above viewpoint " + std::to_string(-margin)) +
                " m");
  EXPECT_EQ(findAll<QWidget>(*panel, "cloudSeaFactorMeter").size(), 3);
  // How the four reasons split into good and bad depends on the hour, so only their sum is fixed.
  EXPECT_EQ(findAll<QWidget>(*panel, "cloudSeaReasonGood").size() + findAll<QWidget>(*panel, "cloudSeaReasonBad").size(),
            4);
  snapshot("normal");

  QTest::mouseClick(cells[3], Qt::LeftButton);
  ASSERT_EQ(panel->selectedDate(), (base::CalendarDate{2025, 6, 24}));
  // The selected date changes with the click, the labels only on a later turn, hence the wait for
  // the new text.
  ASSERT_TRUE(runLoopUntil([&] {
    auto* best = find<QLabel>(*panel, "cloudSeaBestTime");
    return best && best->text().startsWith("Best chance: 06/24 ");
  }));
  // Neither light has a horizon detail here, so sunrise and sunset both appear as the plain kind
  // of chip.
  EXPECT_EQ(findAll<QWidget>(*panel, "cloudSeaLightChip").size(), 2);

  // The card built anew (as after a reload) keeps the chosen day.
  card->rebuild();
  ASSERT_TRUE(runLoopUntil([&] {
    auto* shown = find<CloudSeaForecastPanel>(*card, "cloudSeaForecastPanel");
    // The old panel is only compared by address and not used any more, as it may be deleted by
    // now.
    return shown && shown != panel;
  }));
  EXPECT_EQ(find<CloudSeaForecastPanel>(*card, "cloudSeaForecastPanel")->selectedDate(),
            (base::CalendarDate{2025, 6, 24}));
}

TEST_F(CloudSeaCardTest, TheShownDayIsTheSelectedOneElseTheFirstElseTheBest) {
  CloudSeaSummit summit{.id = "s", .latitude = 30, .longitude = 118, .viewElevationM = 1800};
  const CloudSeaForecast forecast =
      parseCloudSeaForecast(summit, nlohmann::json::parse(weekAnswer()), "UTC", nullptr);
  const std::vector<CloudSeaDay> days = buildCloudSeaDays(forecast);
  ASSERT_EQ(days.size(), 7u);
  const base::CalendarDate first{2025, 6, 21};
  // The rule step by step: 24 June is listed and wins; 30 July is not, so the first date stands
  // in; if that is missing too, as with 1 May, the best day is taken. An empty list gives null.
  EXPECT_EQ(cloudSeaShownDay(days, first, base::CalendarDate{2025, 6, 24})->date, (base::CalendarDate{2025, 6, 24}));
  EXPECT_EQ(cloudSeaShownDay(days, first, base::CalendarDate{2025, 7, 30})->date, first) << "a date no longer listed";
  EXPECT_EQ(cloudSeaShownDay(days, first, std::nullopt)->date, first);
  EXPECT_EQ(cloudSeaShownDay(days, base::CalendarDate{2025, 5, 1}, std::nullopt)->date,
            bestCloudSeaDay(days)->date) << "no day on the first date: the best day";
  EXPECT_FALSE(cloudSeaShownDay({}, first, std::nullopt));

  // Lives on the stack although host is its parent. It is destroyed at the end of the test, before
  // host, and takes itself out of the children, so it is not deleted twice.
  CloudSeaForecastPanel panel(forecast, base::CalendarDate{2025, 7, 30}, {}, &host);
  host.show();
  ASSERT_TRUE(runLoopUntil([&] { return find<QLabel>(panel, "cloudSeaBestTime") != nullptr; }));
  // The panel follows the same rule: its chosen 30 July is not in the week, so it shows 21 June.
  EXPECT_TRUE(find<QLabel>(panel, "cloudSeaBestTime")->text().startsWith("Best chance: 06/21 "));
}

TEST_F(CloudSeaCardTest, NoSummitShowsTheNotFoundTextTwice) {
  listBody = R"({"results":[]})";
  CloudSeaCard* card = showCard();
  ASSERT_TRUE(runLoopUntil([&] { return find<QLabel>(*card, "cloudSeaSummitStatus") != nullptr; }));
  // Read before the first answer is in: until then both places carry the loading text.
  EXPECT_EQ(find<QLabel>(*card, "cloudSeaSummitStatus")->text(), "Loading cloud-sea forecast…");
  EXPECT_EQ(find<QLabel>(*card, "cloudSeaForecastStatus")->text(), "Loading cloud-sea forecast…");
  // The state settles before the labels are built anew, so the text needs a second wait of its
  // own.
  ASSERT_TRUE(runLoopUntil([&] { return card->state()->outcome.has_value() && !card->state()->loading; }));
  ASSERT_TRUE(runLoopUntil([&] {
    auto* status = find<QLabel>(*card, "cloudSeaSummitStatus");
    return status && status->text() != "Loading cloud-sea forecast…";
  }));
  const QString notFound = find<QLabel>(*card, "cloudSeaSummitStatus")->text();
  EXPECT_EQ(find<QLabel>(*card, "cloudSeaForecastStatus")->text(), notFound);
  snapshot("empty");
}

TEST_F(CloudSeaCardTest, AFailedForecastShowsWhyBelowTheSummit) {
  forecastStatus = 404;
  CloudSeaCard* card = showCard();
  ASSERT_TRUE(runLoopUntil([&] { return card->state()->outcome.has_value(); }));
  // Waits for the name as well as the text: the summit list did load, so only the forecast part
  // may show the failure.
  ASSERT_TRUE(runLoopUntil([&] {
    auto* status = find<QLabel>(*card, "cloudSeaForecastStatus");
    return find<QLabel>(*card, "cloudSeaSummitName") && status && status->text() != "Loading cloud-sea forecast…";
  }));
  // The expected text comes from the card's own messages, so the test fixes the kind of outcome
  // and not its wording.
  EXPECT_EQ(find<QLabel>(*card, "cloudSeaForecastStatus")->text().toStdString(),
            common::describeFetchOutcome(card->state()->messages, common::FetchOutcome::badData))
      << "a 404 of the forecast service";
  snapshot("error");
}

TEST_F(CloudSeaCardTest, TheAppWideRefreshReloadsListAndForecastWhileTheCardLives) {
  CloudSeaCard* card = showCard();
  ASSERT_TRUE(runLoopUntil([&] { return card->state()->forecast && !card->state()->loading; }));
  ASSERT_EQ(listRequests, 1);
  // Stands in for an older problem, to show below that the refresh also reaches the forecast load
  // and not just the list.
  card->state()->issueLog.addIssueError("old");
  auto& signal = common::backOnlineSignal();
  // The signal carries a counter: raising its value is the event, the number itself has no meaning
  // here.
  signal.setValue(signal.value() + 1);
  ASSERT_TRUE(runLoopUntil([&] { return listRequests == 2 && !card->state()->loading; }));
  EXPECT_TRUE(card->state()->issueLog.issueLogEntries().empty()) << "the forced forecast load clears the log";

  // Deleting by hand is allowed with a Qt parent: the card leaves the children of host, which then
  // does not delete it again.
  delete card;
  signal.setValue(signal.value() + 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(listRequests, 2) << "a closed card no longer listens";
}

// What the horizon rating saw, as the panel hands it to the sheet.
struct SeenClouds : CloudSeaHorizonDetail {};

TEST_F(CloudSeaCardTest, OnlyALightWithAHorizonDetailOpensItsSheet) {
  struct Opened {
    CloudSeaHorizonDetailHandle detail;
    QString hint;
    QString title;
  };
  std::vector<Opened> opened;
  // Only the sheet callback is filled in. No rater is needed, since the scores are written
  // straight into the forecast below.
  const auto saved = cloudSeaHorizonLightPort.exchange(CloudSeaHorizonLightPort{
      .showHorizonDetailSheet = [&opened](const QWidget*, CloudSeaHorizonDetailHandle detail, QString hint,
                                          QString title) { opened.push_back({detail, hint, title}); }});
  CloudSeaSummit summit{.id = "s", .latitude = 30, .longitude = 118, .viewElevationM = 1800};
  CloudSeaForecast forecast = parseCloudSeaForecast(summit, nlohmann::json::parse(weekAnswer()), "UTC", nullptr);
  const auto seen = std::make_shared<SeenClouds>();
  // Scores and details are separate maps keyed by date. On 21 June the sunrise gets both and the
  // sunset a score alone, so one day shows both kinds of chip.
  forecast.sunriseScores[{2025, 6, 21}] = 1.0;
  forecast.sunriseDetails[{2025, 6, 21}] = seen;
  forecast.sunsetScores[{2025, 6, 21}] = 0.15;
  auto* panel = new CloudSeaForecastPanel(forecast, std::nullopt, {}, &host);
  panel->resize(420, 600);
  host.show();
  ASSERT_TRUE(runLoopUntil([&] { return find<QWidget>(*panel, "cloudSeaLightChipWithDetail") != nullptr; }));
  const QList<QWidget*> plain = findAll<QWidget>(*panel, "cloudSeaLightChip");
  ASSERT_EQ(plain.size(), 1) << "the sunset was rated without a profile";
  const QList<QLabel*> verdicts = panel->findChildren<QLabel*>("cloudSeaLightVerdict");
  // The sunset's 0.15 has to end up as this verdict, looked up by key so that the wording may
  // change.
  const QString poor = QString::fromStdString(common::appLocalizationsOf(panel)->message("text_obstructed"));
  EXPECT_TRUE(std::any_of(verdicts.begin(), verdicts.end(), [&](QLabel* l) { return l->text() == poor; }))
      << "the sunset rated poor";
  EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/cloud_sea_card_rated_light.png"));
  // The detail column's order: best time, cloud top, lights, meters, hourly chart, reasons.
  const auto top = [&](const char* name) {
    // The widgets sit under different parents, so their tops are mapped to the panel before they
    // are compared. A missing widget gives -1: in first place it fails the check above 0, in any
    // later place it breaks the ascending order.
    QWidget* widget = find<QWidget>(*panel, name);
    return widget ? widget->mapTo(panel, QPoint()).y() : -1;
  };
  const std::vector<int> order{top("cloudSeaBestTime"),   top("cloudSeaCloudBase"),   top("cloudSeaLightChip"),
                               top("cloudSeaFactorMeter"), top("cloudSeaHourlyChart"), top("cloudSeaReasonGood")};
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()) && order.front() > 0)
      << order[0] << " " << order[1] << " " << order[2] << " " << order[3] << " " << order[4] << " " << order[5];

  // The plain chip is clicked first, while opened is still empty, so a sheet opened by mistake
  // cannot be confused with the real one.
  QTest::mouseClick(plain[0], Qt::LeftButton);
  EXPECT_TRUE(opened.empty()) << "no detail, no sheet";
  QTest::mouseClick(find<QWidget>(*panel, "cloudSeaLightChipWithDetail"), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  // Compares the handles, so the sheet has to receive the very object from the forecast and not a
  // copy.
  EXPECT_EQ(opened[0].detail, seen);
  EXPECT_EQ(opened[0].title.toStdString(), common::appLocalizationsOf(panel)->message("weather_section_title"));
  EXPECT_EQ(opened[0].hint.toStdString(), common::appLocalizationsOf(panel)->message("weather_section_horizon_hint"));
  cloudSeaHorizonLightPort.exchange(saved);
}

TEST_F(CloudSeaCardTest, ACellsBoxMovesToItsNewLookOver160Milliseconds) {
  // Made before the panel, so that animations started later run on it and time moves only through
  // advance.
  platform::ui::ManualAnimationClock clock;
  CloudSeaSummit summit{.id = "s", .latitude = 30, .longitude = 118, .viewElevationM = 1800};
  const CloudSeaForecast forecast =
      parseCloudSeaForecast(summit, nlohmann::json::parse(weekAnswer()), "UTC", nullptr);
  auto* panel = new CloudSeaForecastPanel(forecast, std::nullopt, {}, &host);
  panel->resize(420, 600);
  host.show();
  ASSERT_TRUE(runLoopUntil([&] { return findAll<QWidget>(*panel, "cloudSeaDayCell").size() == 7; }));
  EXPECT_FALSE(clock.hasTickers()) << "the first build has nothing to move from";
  // The fill beside the left frame, where no text is drawn.
  const auto fillOf = [&](int index) {
    // Looked up on each call, because the click replaces the cells and an older pointer would show
    // a hidden widget.
    QWidget* cell = findAll<QWidget>(*panel, "cloudSeaDayCell")[index];
    return cell->grab().toImage().pixelColor(3, cell->height() / 2);
  };
  // Cell 4 stands for the look of cell 3 before the click, which works because unselected cells
  // share one fill.
  const QColor unselected = fillOf(4);
  QTest::mouseClick(findAll<QWidget>(*panel, "cloudSeaDayCell")[3], Qt::LeftButton);
  ASSERT_EQ(panel->selectedDate(), (base::CalendarDate{2025, 6, 24}));
  // Waits until the new build again shows seven cells. The clock has not moved, so the animation
  // is still at its start.
  ASSERT_TRUE(runLoopUntil([&] { return findAll<QWidget>(*panel, "cloudSeaDayCell").size() == 7; }));
  EXPECT_EQ(fillOf(3), unselected) << "it starts from the old look";
  // Two steps of 80 ms make up the 160: after the first the colour has left the old look, after
  // the second it differs from both and no ticker is left.
  clock.advance(std::chrono::milliseconds(80));
  const QColor halfway = fillOf(3);
  EXPECT_NE(halfway, unselected);
  clock.advance(std::chrono::milliseconds(80));
  EXPECT_FALSE(clock.hasTickers()) << "done after 160 ms";
  const QColor selected = fillOf(3);
  EXPECT_NE(selected, halfway);
  EXPECT_NE(selected, unselected);
}

TEST_F(CloudSeaCardTest, ThePickerFiltersByCountryAndChipsSwitchIt) {
  const std::vector<CloudSeaSummit> summits{{.id = "huangshan", .nameEn = "Mount Huang", .countryEn = "China"},
                                            {.id = "brocken", .nameEn = "Brocken", .countryEn = "Germany"},
                                            {.id = "emei", .nameEn = "Mount Emei", .countryEn = "China"}};
  // The selected summit, Mount Emei, sets the first filter: its country is China, which leaves two
  // of the three rows.
  auto* picker = new CloudSeaSummitPicker(summits, summits[2], &host);
  picker->resize(420, 500);
  host.show();
  EXPECT_EQ(picker->countryFilter(), "China");
  ASSERT_TRUE(runLoopUntil([&] { return !findAll<QPushButton>(*picker, "cloudSeaCountryChip").empty(); }));
  EXPECT_EQ(findAll<QWidget>(*picker, "cloudSeaSummitRow").size(), 2);
  const QList<QPushButton*> chips = findAll<QPushButton>(*picker, "cloudSeaCountryChip");
  ASSERT_EQ(chips.size(), 2);
  EXPECT_EQ(chips[0]->text(), "China") << "by name: no summit of the home country (United States)";
  EXPECT_TRUE(picker->grab().save(common::testing::snapshotDir() + "/cloud_sea_summit_picker.png"));
  // The filter changes with the click, while the rows follow on a later turn, so only the row
  // count is waited for.
  QTest::mouseClick(chips[1], Qt::LeftButton);
  EXPECT_EQ(picker->countryFilter(), "Germany");
  EXPECT_TRUE(runLoopUntil([&] { return findAll<QWidget>(*picker, "cloudSeaSummitRow").size() == 1; }));
}

TEST_F(CloudSeaCardTest, ThePickerOpensOnlyWithASelectedSummitAndAList) {
  // The host has no navigator: a sheet that tried to open would throw.
  auto state = std::make_shared<CloudSeaCardState>();
  // Neither a selection nor a list yet. The next steps add one at a time, and the throw at the end
  // proves that the quiet returns before it came from the missing parts.
  EXPECT_NO_THROW(orvane::testing::runTask(showSummitPicker(state, &host)));
  state->selectedSummit = CloudSeaSummit{.id = "a"};
  EXPECT_NO_THROW(orvane::testing::runTask(showSummitPicker(state, &host))) << "a selection but no list";
  state->summits = {*state->selectedSummit};
  EXPECT_THROW(orvane::testing::runTask(showSummitPicker(state, &host)), std::logic_error) << "it would open now";
}

}  // namespace
}  // namespace orvane::planning
