/*
 * Tests how the age of a weather model's latest run is fetched, cached and shown, both in a line
 * of its own and in the model picker. A local HTTP server stands in for the metadata host, and the
 * clock is a member the tests move by hand, so ages and cache expiry are exact without waiting.
 * Requests pass through the real loader, whose results are kept between calls; counting the
 * requests at the server shows whether an answer came from that cache. The clock, the hosts and
 * the cache live outside the fixture, which sets them before each test and puts them back
 * afterwards.
 */
#include "weather/forecast/ui/model_freshness_line.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/model_run_loader.h"
#include "weather/forecast/ui/forecast_model_picker.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using testing::LocalHttpServer;
using Response = LocalHttpServer::Response;

// 2024-06-01 06:00 UTC, every 6 hours.
const std::string kGfsMeta =
    R"({"last_run_initialisation_time":1717221600,"last_run_availability_time":1717236000,)"
    R"("update_interval_seconds":21600})";

Response json(std::string body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)};
}

// The metadata documents served from a local server, on a clock of the test's own.
class ModelFreshnessTest : public ::testing::Test {
 protected:
  // The cache is cleared first so that no earlier answer can stand in for a request this test
  // counts. Hosts and localisations must be in place before a test creates a widget on the window,
  // since the widgets load and build their text from them.
  void SetUp() override {
    resetModelRunsForTesting();
    // The lambda reads `now` at each call, so changing the member moves the loader's clock at
    // once. It holds a pointer to the fixture and must be removed before the fixture is destroyed.
    setForecastClockForTesting([this] { return now; });
    forecastServiceSettings() = ForecastServiceSettings{.hosts = forecastHostsAt(server.baseUrl())};
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&window).colors().background);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    server.route("GET", "/data/ncep_gfs013/static/meta.json", json(kGfsMeta));
  }
  void TearDown() override {
    setForecastClockForTesting(nullptr);
    forecastServiceSettings() = ForecastServiceSettings{};
    resetModelRunsForTesting();
  }

  // Dereferences the parsed result directly, so it relies on kGfsMeta being a valid document.
  ModelRunInfo gfsRun() const { return *parseModelRunMeta(kGfsMeta); }
  QString textAt(const DateTime& at) { return modelFreshnessText(&window, gfsRun(), at); }

  // Writes a PNG into a folder beside the test program. Only the saving is checked; the picture is
  // not compared with anything.
  void snapshot(QWidget* view, const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/weather_forecast_snapshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(view->grab().save(dir + "/" + name + ".png"));
  }

  // Members are destroyed in reverse order: the window and its child widgets go first, then the
  // server, and the time zone is restored last.
  testing::ScopedTimeZone zone{"UTC"};
  DateTime now = DateTime::utc(2024, 6, 1, 9, 30);
  LocalHttpServer server;
  QWidget window;
};

TEST_F(ModelFreshnessTest, TheTwoLinesBeforeAndAfterTheNextRunIsDue) {
  const QStringList early = textAt(DateTime::utc(2024, 6, 1, 9, 30)).split('\n');
  ASSERT_EQ(early.size(), 2);
  // The age counts from the run's initialisation at 06:00, not from its availability four hours
  // later: 09:30 less 06:00 is 3h 30m. Adding the interval of 21600 seconds to 06:00 makes the
  // next run due at 12:00, 2h 30m ahead.
  EXPECT_EQ(early[0], "Forecast updated 3h 30m ago (ref 06Z)");
  // Only the start and the end of the line are compared; the expected time in between is left
  // open.
  EXPECT_TRUE(early[1].startsWith("Next update expected ")) << early[1].toStdString();
  EXPECT_TRUE(early[1].endsWith(", in 2h 30m")) << early[1].toStdString();

  // The next run was due at 12:00 UTC: an hour overdue at 13:00.
  const QStringList late = textAt(DateTime::utc(2024, 6, 1, 13)).split('\n');
  ASSERT_EQ(late.size(), 2);
  EXPECT_EQ(late[0], "Forecast updated 7h ago (ref 06Z)");
  EXPECT_TRUE(late[1].endsWith(", 1h overdue")) << late[1].toStdString();

  // Under a minute after the run the age has no text.
  EXPECT_EQ(textAt(DateTime::utc(2024, 6, 1, 6, 0, 40)).split('\n')[0], "Forecast just updated (ref 06Z)");
  // Exactly sixty seconds is already enough for an age, where 40 seconds still reads "just
  // updated".
  EXPECT_EQ(textAt(DateTime::utc(2024, 6, 1, 6, 1)).split('\n')[0], "Forecast updated 1m ago (ref 06Z)");
}

TEST_F(ModelFreshnessTest, TwoLinesForOneModelShareOneRequestAndTheCacheAnswersFiveMinutes) {
  const ModelMetadataSource gfs{"ncep_gfs013", OmMetaHost::forecast};
  auto* column = new QVBoxLayout(&window);
  auto* first = new ModelFreshnessLine(gfs, common::captionTextStyle(&window), &window);
  auto* second = new ModelFreshnessLine(gfs, common::captionTextStyle(&window), &window);
  column->addWidget(first);
  column->addWidget(second);
  EXPECT_EQ(first->sizeHint(), QSize(0, 0)) << "nothing is shown before the answer";
  window.resize(380, 120);
  window.show();
  // Waits for both lines, as either could be filled first; the request count that follows then
  // covers the two of them.
  ASSERT_TRUE(testing::runLoopUntil([&] { return !first->text().isEmpty() && !second->text().isEmpty(); }));
  EXPECT_EQ(server.requestCount("/data/ncep_gfs013/static/meta.json"), 1u);
  EXPECT_EQ(first->text(), second->text());
  EXPECT_GT(first->sizeHint().height(), 0);
  snapshot(&window, "model_freshness_lines");

  // The answer was stored at 09:30 on the test clock. Four minutes later it is still used; one
  // more minute makes it exactly five, and the limit itself already counts as expired.
  now = now.add(base::Duration::minutes(4));
  EXPECT_EQ(testing::runTask(loadModelRun(gfs)), gfsRun());
  EXPECT_EQ(server.requestCount("/data/ncep_gfs013/static/meta.json"), 1u) << "younger than five minutes";
  now = now.add(base::Duration::minutes(1));
  EXPECT_FALSE(cachedModelRunInfo(gfs)) << "five minutes old is too old";
  // Loading after expiry asks the server again, which brings the count to two.
  EXPECT_EQ(testing::runTask(loadModelRun(gfs)), gfsRun());
  EXPECT_EQ(server.requestCount("/data/ncep_gfs013/static/meta.json"), 2u);
}

TEST_F(ModelFreshnessTest, FailuresShowNothingAndAreKeptAsWell) {
  // Each route fails in its own way: JSON without the run time and with text for the interval, a
  // body that is not JSON, and a valid document sent with status 503, where the status alone must
  // cause the failure. "not_served" has no route at all.
  server.route("GET", "/data/dwd_icon/static/meta.json", json(R"({"update_interval_seconds":"soon"})"));
  server.route("GET", "/data/jma_gsm/static/meta.json", json("<html>oops</html>"));
  server.route("GET", "/data/cmc_gem_gdps/static/meta.json", json(kGfsMeta, 503));
  for (const char* id : {"dwd_icon", "jma_gsm", "cmc_gem_gdps", "not_served"}) {
    const ModelMetadataSource source{id, OmMetaHost::forecast};
    EXPECT_EQ(testing::runTask(loadModelRun(source)), std::nullopt) << id;
    // The second load must be answered from the cache. Without keeping failures, each line for
    // such a model would send its request again.
    EXPECT_EQ(testing::runTask(loadModelRun(source)), std::nullopt) << id;
    EXPECT_EQ(server.requestCount("/data/" + std::string(id) + "/static/meta.json"), 1u) << id;
  }
  // A closed port fails the same way.
  forecastServiceSettings().hosts = forecastHostsAt("http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  // This needs an id not used above: the others have a stored failure and would return it without
  // trying the closed port.
  EXPECT_EQ(testing::runTask(loadModelRun({"ukmo_uk_deterministic_2km", OmMetaHost::forecast})), std::nullopt);

  ModelFreshnessLine line({"dwd_icon", OmMetaHost::forecast}, common::captionTextStyle(&window), &window);
  window.show();
  // Nothing happens that could be waited for, so the loop runs for a fixed time to give a wrong
  // text the chance to appear.
  testing::runLoopFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(line.text().isEmpty());
  EXPECT_EQ(line.sizeHint(), QSize(0, 0));
}

TEST_F(ModelFreshnessTest, ThePickerShowsTheFreshnessUnderEachModelWithADocument) {
  // The choice is kept outside the fixture and TearDown does not reset it, so the last line of
  // this test clears it.
  weatherModelChoice().setValue("gfs_seamless");
  ForecastModelPicker picker("gfs_seamless", {}, &window);
  window.resize(420, 800);
  picker.resize(420, 800);
  const auto& table = forecastModelTable();
  // The position in the model table serves directly as the row number, which holds only as long as
  // the picker lists its models in table order.
  const auto gfsRow = static_cast<int>(
      std::find_if(table.begin(), table.end(), [](const auto& row) { return row.id == "gfs_seamless"; }) -
      table.begin());
  // Taken before the event loop runs, while the row has no subtitle yet, to compare with the
  // height once the two lines are in.
  const int before = picker.list()->rowHeight(gfsRow);
  window.show();
  ASSERT_TRUE(testing::runLoopUntil([&] { return !picker.list()->row(gfsRow).subtitle.isEmpty(); }));
  EXPECT_EQ(picker.list()->row(gfsRow).subtitle, textAt(now));
  EXPECT_GT(picker.list()->rowHeight(gfsRow), before) << "the row makes room for both lines";
  EXPECT_EQ(server.requestCount("/data/ncep_gfs013/static/meta.json"), 1u);
  // The best-match row keeps its own line; unanswered models keep none.
  EXPECT_FALSE(picker.list()->row(0).subtitle.isEmpty());
  // An empty subtitle proves little before the models have been asked, so this waits until at
  // least 14 requests have arrived. Only the GFS document has a route; the other requests bring no
  // run to show.
  ASSERT_TRUE(testing::runLoopUntil([&] { return server.requests().size() >= 14; }));
  const auto iconRow = static_cast<int>(
      std::find_if(table.begin(), table.end(), [](const auto& row) { return row.id == "icon_seamless"; }) -
      table.begin());
  EXPECT_TRUE(picker.list()->row(iconRow).subtitle.isEmpty());
  EXPECT_NE(picker.findChild<QWidget*>("modelPickerIcon"), nullptr);
  snapshot(&window, "forecast_model_picker_freshness");
  weatherModelChoice().setValue(std::nullopt);
}

}  // namespace
}  // namespace orvane::weather
