/*
 * Runs the 27-day Kp card against a local server: a test sets the route, shows the card, waits for
 * its state to finish loading, and then reads the widgets, the logged issues and the inputs handed
 * to the chart's painter. The card takes its time from the fixture's `now`, so a test moves the
 * clock by assigning that field before a load or refresh. A route has to be set before the card is
 * shown to answer its first load; a later change is picked up by refresh.
 */
#include "weather/space_weather/ui/kp_outlook_card_view.h"

#include <QTest>

#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "kp_card_test_support.h"
#include "weather/space_weather/geomagnetic_forecast_source.h"
#include "weather/space_weather/ui/kp_forecast_chart.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using common::CardSeverity;
using Response = orvane::testing::LocalHttpServer::Response;
using testing::outlookText;

const DateTime kFirstDay = DateTime::utc(2024, 1, 15, 12);
// 2 days and 21 hours after the first day, well inside the nine days after which the card warns.
const DateTime kNow = DateTime::utc(2024, 1, 18, 9);

class KpOutlookCardTest : public testing::KpCardTest {
 protected:
  void serve(const std::string& body) { server->route(kKpOutlook27DayPath, Response{.body = body}); }
  void showCard() {
    // The lambda reads the field at every call instead of copying it, so a later change of `now`
    // reaches the card that is already shown.
    card = new KpOutlookCardView([this] { return now; });
    homeLayout->addWidget(card);
    settle();
  }
  void waitLoaded() {
    waitUntil([&] { return !card->state()->loading(); });
  }
  void refresh() {
    // The refresh is started without waiting for it; the next line keeps the loop going until the
    // state reports that it has ended.
    platform::runDetached(card->state()->refresh());
    waitUntil([&] { return !card->state()->refreshing(); });
  }
  // Looked up anew at each call, as the card shows no chart without days; null if there is none.
  KpForecastChart* chart() const { return dynamic_cast<KpForecastChart*>(card->findChild<QWidget*>("kpForecastChart")); }
  std::vector<std::pair<CardSeverity, std::string>> issues() const {
    std::vector<std::pair<CardSeverity, std::string>> out;
    for (const auto& entry : card->state()->issues().issueLogEntries()) out.emplace_back(entry.level, entry.message);
    return out;
  }
  bool hasBadge() const {
    // Searches by type, so the badge is found wherever it sits in the card.
    for (QWidget* child : card->findChildren<QWidget*>()) {
      if (dynamic_cast<common::SavedDataBadge*>(child)) return true;
    }
    return false;
  }

  DateTime now = kNow;
  KpOutlookCardView* card = nullptr;
};

TEST_F(KpOutlookCardTest, ASpinnerShowsUntilTheOutlookArrivesThenOneBarPerDay) {
  // The answer is held back for 800 ms, which leaves time to see the spinner and save its picture
  // before the data arrives.
  server->route(kKpOutlook27DayPath,
                Response{.body = outlookText(kFirstDay, 27), .delay = std::chrono::milliseconds(800)});
  showCard();
  EXPECT_NE(card->findChild<QWidget*>("kpOutlookLoading"), nullptr);
  EXPECT_EQ(labelText(card, "kpCardTitle"), "Long-Term Kp (27 Days)");
  snapshot(card, "kp_outlook_loading");
  waitLoaded();
  EXPECT_EQ(card->findChild<QWidget*>("kpOutlookLoading"), nullptr);
  ASSERT_NE(chart(), nullptr);
  const KpForecastChartPainter& inputs = chart()->chartPainter();
  ASSERT_EQ(inputs.points.size(), 27u);
  EXPECT_EQ(inputs.points.front().time, kFirstDay);
  EXPECT_EQ(inputs.points.back().time, kFirstDay.add(Duration::days(26)));
  EXPECT_EQ(inputs.points[1].kp, 1.0 + 6.0);
  EXPECT_EQ(inputs.now, kNow);
  EXPECT_TRUE(inputs.everyNthLabels);
  EXPECT_FALSE(inputs.leftLabel);
  EXPECT_FALSE(inputs.rightLabel);
  EXPECT_FALSE(inputs.latitude) << "no day and night band";
  EXPECT_FALSE(inputs.longitude);
  EXPECT_FALSE(card->state()->warning());
  EXPECT_TRUE(issues().empty());
  EXPECT_FALSE(hasBadge());
  snapshot(card, "kp_outlook_data");
}

TEST_F(KpOutlookCardTest, TheStaleWarningFollowsTheAgeOfTheFirstDayOnly) {
  const struct {
    const char* name;
    DateTime now;
    bool stale;
  } cases[] = {
      {"first day 3 days old", kNow, false},
      {"first day 9 days old exactly", kFirstDay.add(Duration::days(9)), false},
      {"first day 10 days old, later days ahead", kFirstDay.add(Duration::days(10)), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new server replaces the one of the case before and starts without its routes, so the
    // outlook has to be served again.
    server.emplace();
    serve(outlookText(kFirstDay, 27));
    now = c.now;
    showCard();
    waitLoaded();
    if (c.stale) {
      const std::string warning =
          "NOAA hasn't updated this feed in 10d — likely a source outage, not an app issue.";
      EXPECT_EQ(card->state()->warning(), std::optional<std::string>(warning));
      EXPECT_EQ(issues(), (std::vector<std::pair<CardSeverity, std::string>>{{CardSeverity::warning, warning}}));
      EXPECT_NE(card->findChild<QWidget*>("kpOutlookWarning"), nullptr);
    } else {
      EXPECT_FALSE(card->state()->warning());
      EXPECT_TRUE(issues().empty());
    }
    // Removed before the next case adds its own card, so lookups and the layout deal with one card
    // at a time.
    delete card;
    settle();
  }
}

TEST_F(KpOutlookCardTest, WithTheServiceGoneTheLastOutlookShowsWithItsAge) {
  serve(outlookText(kFirstDay, 27));
  showCard();
  waitLoaded();
  // Taken once the load is over, so the time at which the answer was saved can be at most this.
  const DateTime firstFetch = DateTime::now();
  server.reset();
  // At 20 days a fresh answer would bring the stale warning, so its absence below belongs to the
  // stored answer.
  now = kFirstDay.add(Duration::days(20));
  refresh();
  ASSERT_TRUE(card->state()->savedAt());
  EXPECT_LE(card->state()->savedAt()->millisecondsSinceEpoch(), firstFetch.millisecondsSinceEpoch());
  EXPECT_FALSE(card->state()->warning()) << "no stale warning for a stored answer";
  ASSERT_EQ(issues().size(), 1u);
  EXPECT_EQ(issues()[0].first, CardSeverity::warning);
  EXPECT_TRUE(hasBadge());
  ASSERT_NE(chart(), nullptr);
  EXPECT_EQ(chart()->chartPainter().points.size(), 27u);
  snapshot(card, "kp_outlook_saved_data");
}

TEST_F(KpOutlookCardTest, AFailedLoadKeepsTheDaysButClearsTheSavedTimeAndTheWarning) {
  serve(outlookText(kFirstDay, 27));
  now = kFirstDay.add(Duration::days(12));
  showCard();
  waitLoaded();
  ASSERT_TRUE(card->state()->warning());
  // The server still answers, but with an error status. Unlike the lost connection in the test
  // above, this does not fall back to a saved answer: the issue is an error and there is no saved
  // time.
  server->route(kKpOutlook27DayPath, Response{.status = 404, .body = "gone"});
  refresh();
  EXPECT_FALSE(card->state()->warning());
  EXPECT_FALSE(card->state()->savedAt());
  ASSERT_EQ(issues().size(), 1u) << "the refresh cleared the stale warning";
  EXPECT_EQ(issues()[0].first, CardSeverity::error);
  EXPECT_EQ(card->state()->days().size(), 27u);
  EXPECT_EQ(card->findChild<QWidget*>("kpOutlookWarning"), nullptr);
}

TEST_F(KpOutlookCardTest, AnOutlookWithoutDaysShowsTheUnavailableCaption) {
  // The request itself succeeds with a text that lists no days, and the card treats that as an
  // error.
  serve(outlookText(kFirstDay, 0));
  showCard();
  waitLoaded();
  EXPECT_EQ(chart(), nullptr);
  EXPECT_EQ(labelText(card, "kpOutlookUnavailable"), "Solar wind data unavailable.");
  ASSERT_EQ(issues().size(), 1u);
  EXPECT_EQ(issues()[0].first, CardSeverity::error);
  EXPECT_FALSE(card->state()->warning()) << "this card has no empty warning";
  snapshot(card, "kp_outlook_empty");
}

TEST_F(KpOutlookCardTest, ATapSetsThePlannerToNoonUtcOfThatDayAndTheChartMarksIt) {
  serve(outlookText(kFirstDay, 27));
  showCard();
  waitLoaded();
  KpForecastChart* bars = chart();
  ASSERT_NE(bars, nullptr);
  const double plot = bars->width() - 28.0;
  // The plot starts at x 22 and its margins take 28 px. With 27 slots, 10.5/27 of the plot is the
  // middle of slot 10, which is 15 + 10 = 25 January.
  QTest::mouseClick(bars, Qt::LeftButton, {}, QPoint(int(22 + plot * 10.5 / 27), 75));
  settle();
  const common::PlanningClock& clock = common::PlanningContext::instance().clock();
  ASSERT_TRUE(clock.isPinned());
  EXPECT_TRUE(clock.pinnedTime()->isAtSameMomentAs(DateTime::utc(2024, 1, 25, 12)));
  // The planner holds the same moment as a local time, so the line above compares moments and not
  // clock fields.
  EXPECT_FALSE(clock.pinnedTime()->isUtc());
  EXPECT_EQ(bars->chartPainter().planningTime, clock.pinnedTime());
  EXPECT_EQ(bars->chartPainter().now, kNow) << "now stays drawn beside the planning time";
}

}  // namespace
}  // namespace orvane::weather
