/*
 * Drives the marine-model tide card from a planning location to what it shows: a test server
 * answers the marine request, the card loads, and the tests read its chart, captions, issue log
 * and the map group that the panel publishes. The planning location is set first, because without
 * one a card asks nothing and stays loading. Later moves of that location probe how far a card may
 * drift before it fetches again. The planning context, the map group and the station lists are
 * process-wide, so the fixture and the tests put back what they change. Two tests skip the server
 * and feed data in directly.
 */
#include "weather/tides/ui/tide_model_card.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <cmath>

#include "../tide_test_server.h"
#include "card_snapshot.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "home/front_page/tool_card_catalogue.h"
#include "map/state/tide_map_group.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "root/startup/user_data_to_weather.h"
#include "root/startup/weather_to_planning.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "weather/tides/tide_station_lists.h"
#include "weather/tides/ui/tide_chart_view.h"
#include "weather/weather_module.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using testing::jsonAnswer;

// The place asked for. The answer below reports 36.625, -121.958 instead, so a test can tell the
// model's own sea point from the planning place.
constexpr double kLat = 36.60;
constexpr double kLng = -121.90;
// Length of a degree of latitude on a sphere of radius 6371 km: pi * 6371 / 180. The moves below
// change latitude alone, because a degree of longitude shrinks away from the equator.
constexpr double kKmPerDegree = 111.19492664455873;

// The minutes are a literal 00 and no zone is written, so callers pass whole hours; the UTC text
// agrees with the offset of 0 in the answer.
std::string isoHour(const DateTime& time) {
  const DateTime utc = time.toUtc();
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:00", static_cast<long long>(utc.year()), utc.month(),
                utc.day(), utc.hour());
  return text;
}

// The marine API's answer: hourly from a day ago for 17 days (UTC, offset
// 0), a semidiurnal sea level, waves, swell from 292 degrees (west on the 8-point compass) at 11.4 s;
// `seaLevel` false gives nulls (an inland place).
std::string marineAnswer(bool seaLevel = true) {
  // Integer division drops the part hour: at 10:45 UTC it leaves 10:00, and the subtraction makes
  // that 10:00 yesterday. The series therefore has samples on both sides of now.
  const DateTime first = DateTime::fromMillisecondsSinceEpoch(
      DateTime::now().millisecondsSinceEpoch() / 3'600'000 * 3'600'000 - 86'400'000, true);
  std::string times, sea, waves, swell, direction, period;
  for (int h = 0; h < 24 * 17; ++h) {
    const char* comma = h ? "," : "";
    times += comma + ("\"" + isoHour(first.add(Duration::hours(h))) + "\"");
    // The cosine gives +0.8 m at h = 0, -0.8 m near h = 6.21 and +0.8 m again near 12.42. Only
    // this series turns null for an inland place; waves and swell keep their numbers.
    sea += comma + (seaLevel ? std::to_string(0.8 * std::cos(2 * M_PI * h / 12.42)) : std::string("null"));
    waves += comma + std::to_string(1.2 + 0.1 * (h % 5));
    swell += comma + std::to_string(0.9);
    direction += comma + std::to_string(292.0);
    period += comma + std::to_string(11.4);
  }
  return R"({"latitude": 36.625, "longitude": -121.958, "utc_offset_seconds": 0,
      "hourly_units": {"sea_level_height_msl": "m"},
      "hourly": {"time": [)" + times + R"(], "sea_level_height_msl": [)" + sea + R"(], "wave_height": [)" + waves +
         R"(], "swell_wave_height": [)" + swell + R"(], "swell_wave_direction": [)" + direction +
         R"(], "swell_wave_period": [)" + period + "]}}";
}

// Each test makes its card, shows it in the shared window and deletes it itself. If an ASSERT
// leaves a test early, the window still owns a card that was shown, as its parent, and deletes it.
class TideModelCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    window.resize(420, 520);
    common::markHomeScreenStateCreated();
    common::PlanningContext::instance().clearPlanningTime();
    // Both members are read when a request arrives, not here, so a test can change them after
    // SetUp as long as it does so before its card asks.
    server.route("/v1/marine", [this](const orvane::testing::RecordedRequest&) {
      return jsonAnswer(answer, status);
    });
    weather::registerWeatherModule();
    root::connectWeatherToPlanning();
    root::connectUserDataToWeather();
  }
  void TearDown() override {
    // These values outlive the fixture; left as they are, the next test would start with this
    // one's stations and place.
    resetTideStationListsForTesting();
    common::PlanningContext::instance().place().setValue(std::nullopt);
  }

  // Qt hides a widget when its parent changes, so the card needs its own show() after setParent().
  void show(QWidget* card) {
    card->setParent(&window);
    card->resize(window.size());
    window.show();
    card->show();
  }
  // Finds the card by its catalogue id, so the entry itself is tested too. It returns null when
  // the entry is absent or makes another type; the caller owns the card.
  TideModelCard* frontPageCard() {
    const home::ToolCardEntry* entry = home::findToolCard("tides");
    EXPECT_NE(entry, nullptr);
    return entry ? dynamic_cast<TideModelCard*>(entry->page()) : nullptr;
  }
  TideModelCard* panelCard() {
    return dynamic_cast<TideModelCard*>(
        planning::ephemerisToolView(planning::EmbedKind::tideModel)({}, &window));
  }
  // Waits for both flags, since a first load and a later refresh are tracked apart; a test that
  // checked only one could read the card half updated.
  bool loaded(TideModelCard& card) {
    return orvane::testing::runLoopUntil([&] { return !card.loading && !card.refreshing; });
  }
  void saveSnapshot(QWidget& widget, const char* name) { testing::saveCardSnapshot(widget, name); }


  QWidget window;
  testing::TideTestServer server;
  std::string answer = marineAnswer();
  int status = 200;
};

TEST_F(TideModelCardTest, TheFrontPageEntryShowsTheModelTideWavesAndSwell) {
  common::setPlanningLocation({kLat, kLng});
  TideModelCard* card = frontPageCard();
  ASSERT_NE(card, nullptr);
  show(card);
  ASSERT_TRUE(loaded(*card));
  ASSERT_NE(card->chart(), nullptr);
  const TideChartView::Shown& shown = card->chart()->shown();
  // The series is anchored to the current hour, so the time of the run decides which of the two it
  // is.
  EXPECT_TRUE(shown.status == "Rising" || shown.status == "Falling");
  ASSERT_TRUE(shown.wavesLine);
  EXPECT_NE(shown.wavesLine->indexOf("Swell W 0.9 m · 11s"), -1) << shown.wavesLine->toStdString();
  // Swell directions say where the swell comes from, while the arrow points where it goes: 292 -
  // 180 = 112.
  EXPECT_EQ(shown.swellArrowDegrees, 112.0);
  EXPECT_EQ(card->pointLine().left(15), "Coastal point: ");
  EXPECT_NE(card->pointLine().indexOf(" away"), -1);
  // The front-page card puts nothing on the map.
  EXPECT_NE(map::tideMapGroupOwner(), card);
  saveSnapshot(*card, "tide_model_card");
  delete card;
}

TEST_F(TideModelCardTest, ThePanelPublishesItsSeaPointAndKeepsItsDataWithin1Km) {
  common::setPlanningLocation({kLat, kLng});
  TideModelCard* card = panelCard();
  ASSERT_NE(card, nullptr);
  show(card);
  ASSERT_TRUE(loaded(*card));
  ASSERT_NE(map::tideMapGroup().value(), nullptr);
  EXPECT_EQ(map::tideMapGroup().value()->kind, map::TideMapKind::model);
  EXPECT_EQ(map::tideMapGroup().value()->focus.key, "model");
  EXPECT_EQ(map::tideMapGroup().value()->focus.label, "Coastal point");
  // The latitude of the answer, not the 36.60 that was asked for.
  EXPECT_EQ(map::tideMapGroup().value()->focus.latitude, 36.625);
  saveSnapshot(*card, "tide_model_panel");

  const std::size_t asked = server.requestCount("/v1/marine");
  // 0.9 km is inside the panel's limit. Events are processed before the count is compared, so that
  // a wrongly started request has a chance to show.
  common::setPlanningLocation({kLat + 0.9 / kKmPerDegree, kLng});
  QCoreApplication::processEvents();
  EXPECT_EQ(server.requestCount("/v1/marine"), asked);
  // Measured from the place of the last load.
  common::setPlanningLocation({kLat + 1.000001 / kKmPerDegree, kLng});
  // This place is only about 0.1 km from the previous one. A request proves that the distance runs
  // from the place of the load, otherwise many small moves would never refresh the data.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return server.requestCount("/v1/marine") > asked; }));
  ASSERT_TRUE(loaded(*card));
  delete card;
  EXPECT_EQ(map::tideMapGroup().value(), nullptr);
}

TEST_F(TideModelCardTest, TheFrontPageKeepsItsDataForA3KmMove) {
  common::setPlanningLocation({kLat, kLng});
  TideModelCard* card = frontPageCard();
  show(card);
  ASSERT_TRUE(loaded(*card));
  const std::size_t asked = server.requestCount("/v1/marine");
  common::setPlanningLocation({kLat + 3 / kKmPerDegree, kLng});
  QCoreApplication::processEvents();
  EXPECT_EQ(server.requestCount("/v1/marine"), asked);
  // The front page tolerates more than the panel: 3 km keeps the data, and a hair over 5 km from
  // the loaded place asks again.
  common::setPlanningLocation({kLat + 5.000001 / kKmPerDegree, kLng});
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return server.requestCount("/v1/marine") > asked; }));
  ASSERT_TRUE(loaded(*card));
  delete card;
}

TEST_F(TideModelCardTest, AnInlandPlaceAndAFailureSayDifferentThings) {
  common::setPlanningLocation({kLat, kLng});
  answer = marineAnswer(false);
  TideModelCard* inland = frontPageCard();
  show(inland);
  ASSERT_TRUE(loaded(*inland));
  EXPECT_EQ(inland->chart(), nullptr);
  EXPECT_EQ(inland->bodyCaption(),
            "No tide data here — this isn't a coastal location. Move closer to the sea to see tides.");
  saveSnapshot(*inland, "tide_model_card_empty");
  delete inland;

  // Elsewhere, so that the card cache holds no answer to stand in.
  common::setPlanningLocation({kLat - 0.5, kLng});
  // Set before the card exists, because its first load must already fail.
  status = 500;
  TideModelCard* failed = frontPageCard();
  show(failed);
  ASSERT_TRUE(loaded(*failed));
  EXPECT_EQ(failed->bodyCaption(), "Tide data couldn't be loaded.");
  EXPECT_EQ(failed->issues.issueLogWorstLevel(), common::CardSeverity::error);
  saveSnapshot(*failed, "tide_model_card_error");

  // A refresh starts from a clean log; the failure is logged again.
  orvane::testing::runTask(failed->refreshTideModel());
  // One entry, not two: without the clearing, each failed refresh would add another copy of the
  // same issue.
  EXPECT_EQ(failed->issues.issueLogEntries().size(), 1u);
  delete failed;
}

TEST_F(TideModelCardTest, WithoutAPlaceTheProgressStaysAndNothingIsAsked) {
  common::PlanningContext::instance().place().setValue(std::nullopt);
  TideModelCard* card = frontPageCard();
  show(card);
  // loaded() could never come true here, so the test only lets pending events run and then looks.
  QCoreApplication::processEvents();
  EXPECT_TRUE(card->loading);
  EXPECT_EQ(server.requestCount("/v1/marine"), 0u);
  delete card;
}

TEST_F(TideModelCardTest, TheRegimeIsWorkedOutOncePerLocalDay) {
  common::setPlanningLocation({kLat, kLng});
  int asked = 0;
  // Replaces the network and the moon source. The counter shows how often the illumination is
  // asked for, and a constant 50 percent must give a neap tide.
  TideModelServices services{
      .fetch = [this](double, double) -> QCoro::Task<common::SourceResult<common::Fetched<MarineModelForecast>>> {
        co_return common::Fetched<MarineModelForecast>{
            .value = readMarineModelForecast(nlohmann::json::parse(answer)), .fetchedAt = DateTime::now()};
      },
      .moonIlluminationPercent = [&asked](DateTime) -> QCoro::Task<std::optional<double>> {
        ++asked;
        co_return 50.0;
      }};
  auto* card = new TideModelCard(false, services);
  show(card);
  ASSERT_TRUE(loaded(*card));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return card->regime.has_value(); }));
  EXPECT_EQ(card->regime, TideRegime::neap);
  EXPECT_EQ(asked, 1);
  const DateTime noon = base::DateTime::local(2030, 6, 10, 12);
  orvane::testing::runTask(card->updateTideRegime(noon));
  // 23:00 is still June 10, so the stored regime serves and the count stays at 2; twelve hours
  // after noon is midnight of June 11, which asks a third time.
  orvane::testing::runTask(card->updateTideRegime(noon.add(Duration::hours(11))));
  EXPECT_EQ(asked, 2);
  orvane::testing::runTask(card->updateTideRegime(noon.add(Duration::hours(12))));
  EXPECT_EQ(asked, 3);
  delete card;
}

TEST(TideModelChart, BeyondTheForecastThereIsNoValueNoWavesAndNoChart) {
  QWidget window;
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  common::markHomeScreenStateCreated();
  MarineModelForecast data;
  const DateTime now = DateTime::now();
  for (int h = -2; h <= 2; ++h) {
    data.seaLevel.push_back({now.add(Duration::hours(h)), 0.1 * h});
    data.waveHeight.push_back({now.add(Duration::hours(h)), 1.0});
  }
  // Swell directions either side of a time, equally far: the earlier one.
  data.swellWaveHeight = {{now.subtract(Duration::hours(1)), 0.8}, {now.add(Duration::hours(1)), 0.8}};
  // The earlier 350 gives an arrow of 350 - 180 = 170; the later 10 would give 190.
  data.swellWaveDirection = {{now.subtract(Duration::hours(1)), 350}, {now.add(Duration::hours(1)), 10}};
  common::PlanningContext::instance().applyPlanningTime(now);
  TideChartView view(data, std::nullopt, Duration::days(1), &window);
  EXPECT_EQ(view.shown().swellArrowDegrees, 170.0);
  ASSERT_TRUE(view.shown().wavesLine);
  EXPECT_EQ(view.shown().wavesLine->left(11), "Waves 1.0 m");

  // The samples end two hours after now, so a planning time three days on has nothing near it to
  // show.
  common::PlanningContext::instance().applyPlanningTime(now.add(Duration::days(3)));
  TideChartView beyond(data, std::nullopt, Duration::days(1), &window);
  EXPECT_EQ(beyond.shown().value, "—");
  EXPECT_EQ(beyond.shown().beyondLine,
            QString("Beyond the 16-day marine forecast — no height, waves or swell for this date."));
  EXPECT_FALSE(beyond.shown().wavesLine);
  EXPECT_EQ(beyond.shown().chart, nullptr);
  // The pinned time lives in a process-wide context and would otherwise reach later tests.
  common::PlanningContext::instance().clearPlanningTime();
}

}  // namespace
}  // namespace orvane::weather
