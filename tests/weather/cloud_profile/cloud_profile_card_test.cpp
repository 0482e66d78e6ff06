/*
 * Mounts the card on a navigator's home page, answers its requests from a local HTTP server and
 * checks what the widgets show. The fixture's route handler tells profile requests from point
 * forecasts, so a test can fail the forecast alone. Tests that need another place, planning time
 * or answer set it before showCard(), which creates the card and its first load. waitLoaded() then
 * turns the loop until the state's loading flag drops, and settle() lets animations, microtasks
 * and deferred deletions catch up. The forecast clock is fixed and the animation clock moves only
 * when a helper or a test advances it.
 */
#include "weather/cloud_profile/ui/cloud_profile_card.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "profile_test_server.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "weather/cloud_profile/ui/cloud_profile_chart.h"
#include "weather/cloud_profile/ui/cloud_profile_controls.h"
#include "weather/cloud_profile/ui/cloud_profile_fullscreen_page.h"
#include "weather/forecast/cloud_profile_service.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/point_forecast_service.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using orvane::testing::runLoopUntil;
using platform::ui::Theme;
using Response = testing::LocalHttpServer::Response;

Response json(std::string body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)};
}

class CloudProfileCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These caches and logs are reached through free functions and so outlive a fixture. Without
    // the resets, an answer kept from an earlier test could stand in for a request this one
    // expects to make.
    resetProfileRequestCacheForTesting();
    resetPointForecastServiceForTesting();
    resetForecastRequestsForTesting();
    weatherModelChoice().setValue(std::nullopt);
    const std::string base = server.baseUrl();
    // All eight host entries name the test server, so whichever one a request picks, it arrives at
    // the single route below.
    forecastServiceSettings() = ForecastServiceSettings{.hosts = {base, base, base, base, base, base, base, base}};
    setForecastClockForTesting([] { return DateTime::utc(2027, 3, 20, 12, 10); });
    app.messages = cards;
    // The handler reads `forecast` when a request arrives, not when the route is set, so a test
    // may replace the answer after SetUp.
    server.routeHandler("GET", "/v1/forecast", [this](const testing::RecordedRequest& request) {
      if (!testing::isProfileRequest(request)) return forecast;
      return json(testing::profileAnswer(testing::pointCount(request), 48));
    });
    window = std::make_unique<QWidget>();
    window->resize(440, 1000);
    common::LocalizationScope::provide(window.get(), cards, root::lookupAppLocalizations(common::parseLocaleName("en")));
    // The window gets no layout here, so the navigator's size is set by hand, and again when the
    // full-screen test widens the window.
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    home = new QWidget;
    homeLayout = new QVBoxLayout(home);
    homeLayout->setContentsMargins(10, 10, 10, 10);
    // A plain child widget does not fill its area from its palette until autoFillBackground is on,
    // so the colour and the flag are both needed for the theme's background to show.
    QPalette palette = home->palette();
    palette.setColor(QPalette::Window, Theme::of(home).colors().background);
    home->setPalette(palette);
    home->setAutoFillBackground(true);
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }
  void TearDown() override {
    // The widgets go first, while the server, the app and the clock they may still use are alive.
    // The drain and the deferred deletions then finish what their destruction queued, before the
    // shared settings are put back.
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setForecastClockForTesting(nullptr);
    forecastServiceSettings() = ForecastServiceSettings{};
    resetProfileRequestCacheForTesting();
    resetPointForecastServiceForTesting();
    resetForecastRequestsForTesting();
  }
  // Runs four rounds, 200 ms of animation time in all, because one stage can queue work for
  // another: a finished animation may post a deletion, a microtask may post an event. Deferred
  // deletions are sent explicitly since processEvents() alone does not reliably deliver them
  // outside a running event loop.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.advance(std::chrono::milliseconds(50));
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  CloudProfileCard* showCard() {
    card = new CloudProfileCard(app.services(), ForecastCardChangeSources{});
    // The layout reparents the card to `home`, which then owns it; `card` is only a way to reach
    // it.
    homeLayout->addWidget(card);
    homeLayout->addStretch(1);
    settle();
    return card;
  }
  // Needs a card from showCard(). If nothing is loading, it ends on the first turn, so a test
  // calls it after the step that starts a load.
  void waitLoaded() {
    ASSERT_TRUE(runLoopUntil([&] {
      // The animation clock does not run by itself, so each turn of the loop moves it one frame of
      // 16 ms.
      clock.advance(std::chrono::milliseconds(16));
      platform::drainMicrotasks();
      return !card->state().loading;
    }));
    settle();
  }
  // Leaves a picture beside the test binary for a person to look at. No reference image is
  // compared: the check fails only if the file can't be saved.
  void snapshot(QWidget* widget, const QString& name) {
    settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(widget->grab().save(dir + "/" + name + ".png"));
  }
  // Gives an empty string for a missing label as well as a hidden one. isVisible() also needs
  // every ancestor shown, which is why SetUp shows the window.
  QString messageText() const {
    auto* label = card->findChild<QLabel*>("cloudProfileMessage");
    return label && label->isVisible() ? label->text() : QString();
  }

  std::shared_ptr<const common::AppLocalizations> cards = root::lookupCardMessages(common::parseLocaleName("en"));
  // Members are destroyed in reverse order, so the server, declared before the app, the clock and
  // the window, outlives them.
  testing::LocalHttpServer server;
  Response forecast = json(testing::forecastAnswer());
  testing::ProfileTestApp app;
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  // Plain pointers into the window's widget tree, which owns the objects. They dangle once
  // TearDown has reset the window.
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  QVBoxLayout* homeLayout = nullptr;
  CloudProfileCard* card = nullptr;
};

TEST_F(CloudProfileCardTest, LoadedSunsetShowsTheCompactChartHintAndScores) {
  showCard();
  waitLoaded();
  ASSERT_NE(card->chart(), nullptr);
  EXPECT_TRUE(card->chart()->isVisible());
  // The height follows from the width: 270 / 1.35 = 200.
  EXPECT_EQ(card->chart()->heightForWidth(270), 200) << "1.35 to 1";
  EXPECT_EQ(messageText(), QString());
  EXPECT_NE(card->findChild<QWidget*>("cloudProfileHint"), nullptr);
  EXPECT_NE(card->findChild<QWidget*>("cloudProfileIndices"), nullptr) << "sunset has its hour's scores";
  EXPECT_EQ(card->timeSection(), nullptr) << "no slider for sunset";
  auto* subject = card->findChild<common::DropdownPill*>("cloudProfileSubject");
  ASSERT_NE(subject, nullptr);
  // Only the start is compared, because the event's time follows the separator.
  EXPECT_TRUE(subject->params().label.startsWith("Target: Sunset · "));
  snapshot(card, "cloud_profile_card");
}

TEST_F(CloudProfileCardTest, TimeSubjectShowsTheSliderAndItsHourlyCaption) {
  showCard();
  waitLoaded();
  // Changing the subject starts another load, so the test waits a second time before it looks for
  // the time subject's widgets.
  card->state().onProfileSubjectChanged(CloudProfileSubject::moon);
  waitLoaded();
  ASSERT_NE(card->timeSection(), nullptr);
  // The slider counts minutes from midnight. With no planning time set, it starts at the fixed
  // clock's 12:10, which is 12 * 60 + 10 = 730.
  EXPECT_EQ(card->timeSection()->slider()->value(), 12 * 60 + 10);
  auto* caption = card->findChild<QLabel*>("cloudProfileHourlyFrame");
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(caption->text().startsWith("Clouds: ")) << caption->text().toStdString();
  EXPECT_TRUE(caption->text().endsWith("° (hourly)"));
  EXPECT_EQ(card->findChild<QWidget*>("cloudProfileIndices"), nullptr);
  auto* subject = card->findChild<common::DropdownPill*>("cloudProfileSubject");
  ASSERT_NE(subject, nullptr);
  EXPECT_EQ(subject->params().label.toStdString(), "Target: Moon") << "a time subject's pill shows no event time";
  snapshot(card, "cloud_profile_card_moon");
}

TEST_F(CloudProfileCardTest, DraggingTheSliderKeepsItUnderTheFingerUntilReleased) {
  showCard();
  waitLoaded();
  card->state().onProfileSubjectChanged(CloudProfileSubject::sun);
  waitLoaded();
  CloudProfileTimeSection* section = card->timeSection();
  ASSERT_NE(section, nullptr);
  QSlider* slider = section->slider();
  const int revision = card->state().revision.value();
  // The press has to come before the move: QSlider emits sliderMoved only while it is down.
  // Position 14 * 60 + 30 = 870 then reads as 14:30.
  slider->setSliderDown(true);
  slider->setSliderPosition(14 * 60 + 30);
  settle();
  EXPECT_EQ(card->state().dragTime, DateTime::local(2027, 3, 20, 14, 30));
  EXPECT_GT(card->state().revision.value(), revision);
  EXPECT_EQ(card->timeSection(), section) << "the slider under the finger stays";
  auto* header = section->findChildren<QLabel*>().front();
  EXPECT_TRUE(header->text().startsWith("Sun · ")) << header->text().toStdString();
  // Letting go turns the drag time into the card's own time, so `dragTime` empties and `localTime`
  // takes 14:30.
  slider->setSliderDown(false);
  settle();
  EXPECT_FALSE(card->state().dragTime);
  EXPECT_EQ(card->state().localTime, DateTime::local(2027, 3, 20, 14, 30)) << "released without a planning context";
  waitLoaded();
  // 14:30 lies in another hour than the loaded 12:10, so the release loads again, and the refresh
  // time is 14:30 cut down to its hour.
  EXPECT_EQ(card->state().lastRefreshTime, DateTime::local(2027, 3, 20, 14));
}

TEST_F(CloudProfileCardTest, WithoutAPlaceTheCardSaysTheForecastIsUnavailable) {
  // The place has to go before the card is created, as the card's first load already looks for it.
  app.place.reset();
  showCard();
  waitLoaded();
  EXPECT_EQ(messageText(), "Forecast unavailable for this location.");
  EXPECT_EQ(card->chart(), nullptr);
  snapshot(card, "cloud_profile_card_empty");
}

TEST_F(CloudProfileCardTest, FailedForecastShowsTheMessageAndTheIssue) {
  // The 503 answers point forecast requests only; the route would still serve a profile. The
  // message is the same one a missing place gives, so the issue log is checked as well.
  forecast = json("{}", 503);
  showCard();
  waitLoaded();
  EXPECT_EQ(messageText(), "Forecast unavailable for this location.");
  ASSERT_FALSE(card->state().issueLog.issueLogEntries().empty());
  snapshot(card, "cloud_profile_card_error");
}

TEST_F(CloudProfileCardTest, FullScreenPageOpensZoomsAndCloses) {
  showCard();
  waitLoaded();
  QTest::mouseClick(card->findChild<QWidget*>("cloudProfileHint"), Qt::LeftButton);
  settle();
  // The cast gives null while the home page is still the current one, so this also proves that the
  // click pushed a route.
  auto* page = dynamic_cast<CloudProfileFullscreenPage*>(navigator->currentRoute()->page());
  ASSERT_NE(page, nullptr) << "the hint opens the full-screen page";
  navigator->resize(900, 640);
  window->resize(900, 640);
  settle();
  CloudProfileChart* chart = page->chart();
  ASSERT_NE(chart, nullptr);
  EXPECT_DOUBLE_EQ(chart->chartLayout().maxDistanceKm, 1500);
  QTest::mouseClick(chart->zoomButton(), Qt::LeftButton);
  EXPECT_TRUE(chart->chartState().zoomed);
  // Zooming halves the far end of the axis, from 1500 to 750 km, and leaves 250 km behind the
  // observer.
  EXPECT_DOUBLE_EQ(chart->chartLayout().minDistanceKm, -250);
  EXPECT_DOUBLE_EQ(chart->chartLayout().maxDistanceKm, 750);
  EXPECT_EQ(chart->zoomButton()->iconName(), "zoom_out");

  // A base line placed on the chart stays through a rebuild of the page.
  EXPECT_FALSE(chart->closeButton()->isVisible());
  // The point must be open sky. A press in the band at the bottom would move the marker, and one
  // on a cloud cell would show its cover instead of placing a line.
  QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(450, 60));
  settle();
  ASSERT_TRUE(chart->chartState().baseLineY);
  EXPECT_TRUE(chart->closeButton()->isVisible());
  // A new revision makes the page rebuild. The base line lives in the chart's state, so it
  // survives only if the same chart object is kept, as the pointer check below confirms.
  card->state().revision.setValue(card->state().revision.value() + 1);
  settle();
  EXPECT_EQ(page->chart(), chart);
  EXPECT_TRUE(chart->chartState().baseLineY);
  snapshot(page, "cloud_profile_fullscreen");
  QTest::mouseClick(chart->closeButton(), Qt::LeftButton);
  EXPECT_FALSE(chart->chartState().baseLineY);

  QTest::mouseClick(page->backButton(), Qt::LeftButton);
  settle();
  // The page leaves through an animated transition, so the clock has to be advanced until the home
  // page is current again.
  ASSERT_TRUE(runLoopUntil([&] {
    clock.advance(std::chrono::milliseconds(16));
    return navigator->currentRoute()->page() == home;
  }));
}

TEST_F(CloudProfileCardTest, AClosedFullScreenPageFollowsNothing) {
  // With a planning context the page also follows the planning clock and place.
  app.planningTime = DateTime::utc(2027, 3, 20, 18);
  common::PlanningContext& context = common::PlanningContext::instance();
  // The planning context is a single shared instance, so its place is remembered here and put back
  // at the end for the tests that follow.
  const std::optional<common::GeoPoint> placeBefore = context.place().value();
  showCard();
  waitLoaded();
  QTest::mouseClick(card->findChild<QWidget*>("cloudProfileHint"), Qt::LeftButton);
  settle();
  // A QPointer turns null when its object is destroyed, which lets the loop below see the page's
  // deletion without touching freed memory.
  const QPointer<CloudProfileFullscreenPage> page =
      dynamic_cast<CloudProfileFullscreenPage*>(navigator->currentRoute()->page());
  ASSERT_FALSE(page.isNull());
  QTest::mouseClick(page->backButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] {
    clock.advance(std::chrono::milliseconds(16));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return page.isNull();
  })) << "the page goes with its route";
  // Every source it followed changes: nothing reaches the freed page (the
  // sanitizers watch it), and the card carries on.
  card->state().revision.setValue(card->state().revision.value() + 1);
  card->state().notifyChanged();
  // The hour and the place both really change, 18:00 to 19:00 and half a degree north, so a
  // listener left connected would be called.
  context.applyPlanningTime(DateTime::utc(2027, 3, 20, 19));
  context.place().setValue(common::GeoPoint{testing::kLatitude + 0.5, testing::kLongitude});
  settle();
  EXPECT_EQ(navigator->currentRoute()->page(), home);
  context.clearPlanningTime();
  context.place().setValue(placeBefore);
}

TEST_F(CloudProfileCardTest, AFullScreenPageWhoseCardGoesLeavesTheNavigator) {
  app.planningTime = DateTime::utc(2027, 3, 20, 18);
  common::PlanningContext& context = common::PlanningContext::instance();
  showCard();
  waitLoaded();
  QTest::mouseClick(card->findChild<QWidget*>("cloudProfileHint"), Qt::LeftButton);
  settle();
  const QPointer<CloudProfileFullscreenPage> page =
      dynamic_cast<CloudProfileFullscreenPage*>(navigator->currentRoute()->page());
  ASSERT_FALSE(page.isNull());
  // Deleting a child widget also takes it out of its parent and layout, so `home` won't delete it
  // again. The pointer is cleared because the fixture's helpers read through it.
  delete card;
  card = nullptr;
  // The page reads nothing of the gone card: not on a change, not when painted.
  context.applyPlanningTime(DateTime::utc(2027, 3, 20, 19));
  // grab() paints at once, while the page is still open and before the loop below can remove it.
  page->grab();
  // Nobody presses the back button here: the page has to leave by itself once its card is gone.
  ASSERT_TRUE(runLoopUntil([&] {
    clock.advance(std::chrono::milliseconds(16));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return navigator->currentRoute()->page() == home;
  }));
  context.clearPlanningTime();
}

TEST_F(CloudProfileCardTest, EverySubjectHasItsLabel) {
  // The labels are looked up through the card, so it must exist, but they don't depend on loaded
  // data and the test doesn't wait for any.
  showCard();
  const std::vector<std::pair<CloudProfileSubject, QString>> labels{{CloudProfileSubject::sunrise, "Sunrise"},
                                                                    {CloudProfileSubject::sunset, "Sunset"},
                                                                    {CloudProfileSubject::sun, "Sun"},
                                                                    {CloudProfileSubject::moon, "Moon"},
                                                                    {CloudProfileSubject::milkyWayCenter, "Milky Way Core"}};
  for (const auto& [subject, label] : labels) EXPECT_EQ(cloudProfileSubjectLabel(card, subject), label);
}

TEST_F(CloudProfileCardTest, ScoreColoursFollowTheVibrancyLevels) {
  showCard();
  const platform::ui::ThemeColors& c = Theme::of(home).colors();
  struct Case {
    std::optional<int> score;
    QColor colour;
  };
  // The cases sit on both sides of each limit: 34 is bad and 35 caution, 59 caution and 60 good,
  // so 35 and 60 belong to the better level. A missing score gets the dim text colour, not the bad
  // one.
  for (const Case& k : {Case{std::nullopt, c.dimText}, Case{34, c.statusBad}, Case{35, c.statusCaution},
                        Case{59, c.statusCaution}, Case{60, c.statusGood}})
    EXPECT_EQ(profileScoreColour(c, k.score), k.colour) << k.score.value_or(-1);
}

}  // namespace
}  // namespace orvane::weather
