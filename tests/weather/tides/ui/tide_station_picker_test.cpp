/*
 * Checks the tide station picker and its rows on a controller filled by hand, with no server. A
 * test puts station lists and failures into the controller's maps by provider, builds the picker
 * on it, then clicks rows, changes provider or runs a retry, and reads back what is shown. Retries
 * go to fake services that time out unless the test has prepared an answer for DFO.
 */
#include "weather/tides/ui/tide_station_picker.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>

#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "weather/tides/pinned_tide_station.h"
#include "weather/tides/source_answers.h"
#include "weather/tides/tide_data_controller.h"
#include "weather/tides/tide_station_lists.h"
#include "weather/tides/ui/tide_station_picker_rows.h"

namespace orvane::weather {
namespace {

using tidetest::answerOf;
using tidetest::failureOf;

// Stations due north of the point, 0.01 degree or about 1.1 km apart, whose id is also their rank
// by distance. With a count of 60, index 0 holds id 60 and index 58 holds id 2.
TideStationList stationsNorthOf(double lat, double lng, int count, TideProvider provider) {
  TideStationList list;
  // Listed farthest first, so that the sheet's sorting shows.
  for (int i = count; i >= 1; --i) {
    list.push_back({std::to_string(i), "Station " + std::to_string(i), lat + i * 0.01, lng, "", provider});
  }
  return list;
}

class TideStationPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    resetPinnedTideStationForTesting();
    // The fakes capture the fixture and read retryAnswer when they are called, so a test may set
    // it after SetUp.
    controller = std::make_unique<TideDataController>(&window, false, services());
    // The same point the tests' lists start from, so station 1 is the nearest.
    controller->latitude = 47.6;
    controller->longitude = -122.3;
  }
  void TearDown() override {
    resetTideStationListsForTesting();
    resetPinnedTideStationForTesting();
  }

  TideDataServices services() {
    // Counts a call whatever its outcome. DFO alone can succeed, and only with a prepared answer.
    return {.loadStations = [this](TideProvider provider) -> TideStationFetch {
              ++retries;
              if (retryAnswer && provider == TideProvider::dfo) co_return TideStationsResult(*retryAnswer);
              co_return failureOf(FetchOutcome::timeout);
            },
            .fetchTides = [](TideStation, std::optional<base::DateTime>, int) -> TideDataFetch {
              // No tide is ever found, so a reload after a successful retry ends without tide
              // data.
              co_return failureOf(FetchOutcome::notFound);
            },
            .moonIlluminationPercent = [](base::DateTime) -> QCoro::Task<std::optional<double>> {
              co_return std::nullopt;
            }};
  }

  void saveSnapshot(QWidget& widget, const char* name) {
    // Zero or less means that the widget has no height for a given width, and its size hint serves
    // instead.
    const int forWidth = widget.heightForWidth(380);
    widget.resize(380, forWidth > 0 ? forWidth : widget.sizeHint().height());
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&widget).colors().surface);
    widget.setPalette(palette);
    // Lets pending layout and style events run before the picture is taken.
    QCoreApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + "/" + name + ".png"));
  }

  // Declared before the controller, which is given its address, so it is destroyed after the
  // controller.
  QWidget window;
  std::unique_ptr<TideDataController> controller;
  int retries = 0;
  // While this is empty, each retry times out.
  std::optional<TideStationsResult> retryAnswer;
};

TEST_F(TideStationPickerTest, SixtyStationsArePagedBy25NearestFirst) {
  controller->stationsByProvider.insert_or_assign(TideProvider::noaa,
                                                  stationsNorthOf(47.6, -122.3, 60, TideProvider::noaa));
  controller->station = controller->stationsByProvider.get(TideProvider::noaa)->at(58);  // id "2"
  // On the stack although it has a parent: it is destroyed when the test returns and leaves the
  // window's children then, so the window never deletes it.
  TideStationPicker picker(*controller, &window);
  ASSERT_EQ(picker.stationRows().size(), 25u);
  EXPECT_EQ(picker.stationRows()[0]->row().station.id, "1");
  EXPECT_FALSE(picker.stationRows()[0]->hasCheck());
  EXPECT_TRUE(picker.stationRows()[1]->hasCheck());
  ASSERT_NE(picker.moreRow(), nullptr);
  // The row offers a page or whatever is left: of 60 stations, 25 are shown, then 25 more are
  // offered, then 10.
  EXPECT_EQ(picker.moreRow()->labelText(), "Show 25 more");
  // One provider only: no chips.
  EXPECT_TRUE(picker.chipProviders().size() < 2);
  saveSnapshot(picker, "tide_station_picker");

  picker.moreRow()->click();
  ASSERT_EQ(picker.stationRows().size(), 50u);
  EXPECT_EQ(picker.moreRow()->labelText(), "Show 10 more");
  picker.moreRow()->click();
  EXPECT_EQ(picker.stationRows().size(), 60u);
  // Once all are shown the row is gone, not left offering 0 more.
  EXPECT_EQ(picker.moreRow(), nullptr);
  EXPECT_EQ(picker.stationRows()[59]->row().station.id, "60");
}

TEST_F(TideStationPickerTest, AnotherChipStartsItsListAtTheFirstPage) {
  controller->stationsByProvider.insert_or_assign(TideProvider::noaa,
                                                  stationsNorthOf(47.6, -122.3, 60, TideProvider::noaa));
  controller->stationsByProvider.insert_or_assign(TideProvider::dfo,
                                                  stationsNorthOf(47.6, -122.3, 30, TideProvider::dfo));
  // This list has loaded but is empty, and such a provider gets no chip.
  controller->stationsByProvider.insert_or_assign(TideProvider::linz, {});
  TideStationPicker picker(*controller, &window);
  EXPECT_EQ(picker.chipProviders(), (std::vector<TideProvider>{TideProvider::noaa, TideProvider::dfo}));
  picker.moreRow()->click();
  EXPECT_EQ(picker.stationRows().size(), 50u);
  picker.selectProvider(TideProvider::dfo);
  // Had the 50 rows reached on the other chip carried over, all 30 stations would show; a new
  // first page shows 25 and leaves 5.
  EXPECT_EQ(picker.stationRows().size(), 25u);
  EXPECT_EQ(picker.stationRows()[0]->row().station.provider, TideProvider::dfo);
  EXPECT_EQ(picker.moreRow()->labelText(), "Show 5 more");
  // A provider without stations shows only the title and chips.
  picker.selectProvider(TideProvider::hko);
  EXPECT_TRUE(picker.stationRows().empty());
  EXPECT_EQ(picker.moreRow(), nullptr);
}

TEST_F(TideStationPickerTest, TheFailureLineRetriesAndStaysWhenTheRetryFailsAgain) {
  controller->stationsByProvider.insert_or_assign(TideProvider::noaa,
                                                  stationsNorthOf(47.6, -122.3, 3, TideProvider::noaa));
  // The two reasons differ: the line names both countries but gives a single reason, here DFO's
  // server error and not the timeout.
  controller->failuresByProvider[TideProvider::dfo] = FetchOutcome::server;
  controller->failuresByProvider[TideProvider::jma] = FetchOutcome::timeout;
  TideStationPicker picker(*controller, &window);
  ASSERT_NE(picker.failureLine(), nullptr);
  EXPECT_EQ(picker.failureLine()->messageText(),
            "Couldn't load tide stations for Canada, Japan — Server error, try again later");
  ASSERT_NE(picker.failureLine()->retryButton(), nullptr);
  saveSnapshot(picker, "tide_station_picker_failure");

  orvane::testing::runTask(picker.retry());
  // One call for each failed provider; NOAA, whose list is already in, is not asked again.
  EXPECT_EQ(retries, 2);
  ASSERT_NE(picker.failureLine(), nullptr);
  // It was a server error before, so the retry has recorded its own outcome.
  EXPECT_EQ(controller->failuresByProvider.at(TideProvider::dfo), FetchOutcome::timeout);
  EXPECT_FALSE(picker.retrying());
  // The button is back once the retry has ended, so the user can try again.
  EXPECT_NE(picker.failureLine()->retryButton(), nullptr);
}

TEST_F(TideStationPickerTest, ASucceedingRetryDropsTheFailureLine) {
  controller->failuresByProvider[TideProvider::dfo] = FetchOutcome::server;
  controller->stationsByProvider.insert_or_assign(TideProvider::noaa,
                                                  stationsNorthOf(47.6, -122.3, 3, TideProvider::noaa));
  // Answers DFO alone, so any other provider asked during the retry or the reload still times out.
  retryAnswer = answerOf(stationsNorthOf(47.6, -122.3, 2, TideProvider::dfo));
  TideStationPicker picker(*controller, &window);
  orvane::testing::runTask(picker.retry());
  // Canada's list is in; the reload that follows asks the other services again.
  EXPECT_FALSE(controller->failuresByProvider.contains(TideProvider::dfo));
  ASSERT_GE(picker.chipProviders().size(), 2u);
  EXPECT_EQ(picker.chipProviders()[1], TideProvider::dfo);
}

TEST_F(TideStationPickerTest, RowsShowTheNameTheRegionAndTheDistanceInTheUnitsChosen) {
  TideStationRowView plain({.station = {"1", "Tacoma", 47.2, -122.4, "", TideProvider::noaa}, .distanceKm = 3.2},
                           &window);
  // An empty region leaves the name alone; with WA the row below reads name, comma, region.
  EXPECT_EQ(plain.nameText(), "Tacoma");
  EXPECT_EQ(plain.distanceText(), "3.2 km away");
  EXPECT_FALSE(plain.hasCheck());
  TideStationRowView regional(
      {.station = {"2", "Seattle", 47.6, -122.3, "WA", TideProvider::noaa}, .selected = true, .distanceKm = 20},
      &window);
  EXPECT_EQ(regional.nameText(), "Seattle, WA");
  EXPECT_TRUE(regional.hasCheck());

  common::settings::DisplaySettings& settings = common::settings::DisplaySettings::instance();
  // The unit setting is shared by the whole process and is put back below. A failed EXPECT doesn't
  // leave the function, so that line is still reached.
  const common::settings::UnitSystem before = settings.unitSystem();
  settings.setUnitSystem(common::settings::UnitSystem::us);
  // 3.2 km times 0.6214 is 1.99, shown as 2.0. The row was built before the units changed, so its
  // text follows the setting and is not fixed at construction.
  EXPECT_EQ(plain.distanceText(), "2.0 mi away");
  settings.setUnitSystem(before);

  // While a retry runs the line has no button, so a second one can't be started from it.
  TideProviderFailureLineView busy({.countries = "Canada", .reason = "Request timed out", .retrying = true}, &window);
  EXPECT_EQ(busy.retryButton(), nullptr);
}

}  // namespace
}  // namespace orvane::weather
