// The cloud profile on the user's path: the front page's tool-card route
// opens the card by its id, and its chart opens the full-screen page. The
// forecast and the profiles come from a local server, looked at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <string>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/routes.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "weather/cloud_profile/ui/cloud_profile_card.h"
#include "weather/cloud_profile/ui/cloud_profile_chart.h"
#include "weather/cloud_profile/ui/cloud_profile_controls.h"
#include "weather/cloud_profile/ui/cloud_profile_fullscreen_page.h"
#include "weather/forecast/cloud_profile_service.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/point_forecast_service.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;
using orvane::testing::runLoopUntil;

// Length of each hourly list in the answers. The time stamps and the values both use it, so the
// arrays stay equally long; the date test also needs it to end well before the eighth day ahead.
constexpr int kHours = 48;

// The hours of the answers: from the start of this UTC hour, at a place on UTC.
std::string hourList() {
  // Whole-number division drops the part of the hour that has passed: 7300000 ms gives 2, and
  // times 3600000 that is 7200000, the start of the hour.
  const std::int64_t start = base::DateTime::now().millisecondsSinceEpoch() / 3600000 * 3600000;
  std::string list;
  for (int h = 0; h < kHours; ++h) {
    const base::DateTime t = base::DateTime::fromMillisecondsSinceEpoch(start + h * 3600000LL, true);
    char stamp[32];
    // The quotes are part of each stamp, so the joined list fits straight between JSON brackets. A
    // stamp with a four-digit year takes 18 characters, which leaves room in the buffer.
    std::snprintf(stamp, sizeof stamp, "\"%04d-%02d-%02dT%02d:00\"", static_cast<int>(t.year()), t.month(), t.day(),
                  t.hour());
    list += (h ? "," : "") + std::string(stamp);
  }
  return list;
}

// One value per hour, rising by one and starting over every seven hours: series(20) gives 20, 21
// and so on up to 26, then 20 again. Thus series(0) is not flat but runs from 0 to 6.
std::string series(int value) {
  std::string list;
  for (int h = 0; h < kHours; ++h) list += (h ? "," : "") + std::to_string(value + h % 7);
  return list;
}

// The offset of zero seconds goes with the stamps of hourList, which are UTC and carry no zone
// themselves.
std::string forecastAnswer() {
  return R"({"utc_offset_seconds":0,"hourly":{"time":[)" + hourList() + R"(],"cloud_cover":[)" + series(20) +
         R"(],"cloud_cover_low":[)" + series(10) + R"(],"temperature_2m":[)" + series(8) + "]}}";
}

// One object per requested point: a mid-level deck farther out.
std::string profileAnswer(const RecordedRequest& request) {
  // The query must carry a latitude parameter. Its name and equals sign take 9 characters, so for
  // latitude=1,2,3&x the text cut out is 1,2,3. If no other parameter follows, the length is far
  // too large and substr stops at the end of the query.
  const std::size_t at = request.query.find("latitude=");
  const std::string latitudes = request.query.substr(at + 9, request.query.find('&', at) - at - 9);
  std::size_t points = 1;
  // Each comma adds one to the starting 1, so 1,2,3 counts as three points and a single latitude
  // as one.
  for (const char c : latitudes) points += c == ',';
  std::string body = "[";
  // The answer must have as many objects as points were asked for. The lower layer is nearly
  // clear, 0 to 6 percent, for points 0 to 6 and 70 to 76 percent from point 7 on; the upper one
  // has 40 to 46 percent at every fourth point, starting with point 0.
  for (std::size_t p = 0; p < points; ++p) {
    body += std::string(p ? "," : "") + R"({"elevation":300,"hourly":{"time":[)" + hourList() +
            R"(],"cloud_cover_700hPa":[)" + series(p > 6 ? 70 : 0) + R"(],"geopotential_height_700hPa":[)" +
            series(3000) + R"(],"cloud_cover_400hPa":[)" + series(p % 4 == 0 ? 40 : 0) +
            R"(],"geopotential_height_400hPa":[)" + series(7200) + "]}}";
  }
  return body + "]";
}

// Starts the app with its forecast requests pointed at one local server that tells profile
// requests from point forecasts by their query. The loads run in real time while the animation
// clock is moved by hand, so tests wait with waitFor or frames and use settle only where the views
// come to rest.
class CloudProfilePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }
  void SetUp() override {
    // These stores outlive a single test. Without the resets an answer kept from an earlier test
    // could be used in place of a request, and the failing case would not see its failure.
    weather::resetProfileRequestCacheForTesting();
    weather::resetPointForecastServiceForTesting();
    weather::resetForecastRequestsForTesting();
    server.routeHandler("GET", "/v1/forecast", [this](const RecordedRequest& request) {
      // Both kinds of request come to the same path. Only a query that names pressure levels and
      // asks for no daily values gets the list of columns; the others get the single forecast
      // object.
      const bool profile = request.query.find("hPa") != std::string::npos &&
                           request.query.find("daily=") == std::string::npos;
      // Read anew for each request, so a test can switch it after the app has started. It applies
      // to both kinds of request.
      if (failing) return LocalHttpServer::Response{.status = 503, .body = "{}"};
      return LocalHttpServer::Response{.status = 200,
                                       .headers = {{"Content-Type", "application/json"}},
                                       .body = profile ? profileAnswer(request) : forecastAnswer()};
    });
    const std::string base = server.baseUrl();
    // Each of the eight hosts is set to the local server, so whichever of them a request picks, it
    // is answered here.
    weather::forecastServiceSettings() =
        weather::ForecastServiceSettings{.hosts = {base, base, base, base, base, base, base, base}};
    platform::Preferences::instance().setString(weather::kForecastBaseUrlKey, base);
    // Past the privacy gate the home screen and its planning place exist.
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    // The app starts here, and from then on it may ask for forecasts, so the handler, the hosts
    // and the emptied stores have to be in place before.
    AppStartTest::SetUp();
  }
  void TearDown() override {
    // The app goes first, while the settings still name the local server; only then are the
    // defaults put back and the stores emptied.
    AppStartTest::TearDown();
    platform::Preferences::instance().remove(weather::kForecastBaseUrlKey);
    weather::forecastServiceSettings() = weather::ForecastServiceSettings{};
    weather::resetProfileRequestCacheForTesting();
    weather::resetPointForecastServiceForTesting();
    weather::resetForecastRequestsForTesting();
  }
  // The loads are answered over the loopback in real time; the clock moves
  // on meanwhile so that the spinners and routes animate.
  bool waitFor(const std::function<bool()>& condition) {
    // Each look at the condition moves the clock by one frame and runs the pending microtasks
    // first, so waiting is also what drives the animations. The result is false after 60 seconds,
    // and the caller has to assert on it.
    return runLoopUntil([&] {
      clock.advance(platform::ui::ManualAnimationClock::kFrameStep);
      platform::drainMicrotasks();
      return condition();
    }, std::chrono::seconds(60));
  }
  // The tool card's route to the card, waited until its first load ends.
  weather::CloudProfileCard* openCard() {
    platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "cloud_profile"}}));
    weather::CloudProfileCard* card = nullptr;
    // The card is looked up again on each pass, so no pointer from an earlier page is kept. Only
    // the end of loading counts, not its success: a card whose load failed is returned too, and
    // null means the time ran out.
    const bool opened = waitFor([&] {
      QWidget* page = currentPage();
      card = page ? page->findChild<weather::CloudProfileCard*>("cloudProfileCard") : nullptr;
      return card != nullptr && card->isVisible() && !card->state().loading;
    });
    return opened ? card : nullptr;
  }
  // The first visible widget of type T, or null. Without a name the null string matches widgets of
  // any name. Hidden ones are passed over, so a closed dialog that is not deleted yet does not
  // count as shown.
  template <typename T>
  T* shown(const char* name = nullptr) {
    const QString wanted = name ? QString::fromLatin1(name) : QString();
    for (QWidget* widget : view->findChildren<QWidget*>(wanted)) {
      if (auto* typed = dynamic_cast<T*>(widget); typed && typed->isVisible()) return typed;
    }
    return nullptr;
  }
  // A bounded run of animation frames: the card's own reloads and the app's
  // clock may keep something moving, so the views are not waited to rest.
  void frames(int count = 40) {
    // The clock moves first, then the microtasks run, then the events, so that what a frame sets
    // off is handled within the same round.
    for (int i = 0; i < count; ++i) {
      clock.advance(platform::ui::ManualAnimationClock::kFrameStep);
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
  void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
  LocalHttpServer server;
  // Switches the handler in SetUp from forecasts to status 503.
  bool failing = false;
};

TEST_F(CloudProfilePathTest, TheToolCardOpensTheProfileAndItsChartOpensFullScreen) {
  EXPECT_TRUE(home::isCatalogueCard("cloud_profile")) << "among the front page's cards";
  ASSERT_TRUE(waitFor([] { return common::isHomeScreenStateCreated(); })) << "the home screen has a planning place";
  settle();
  // The steps of openCard are spelled out here, so that a card that never shows and a load that
  // never ends fail at different asserts.
  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "cloud_profile"}}));
  weather::CloudProfileCard* card = nullptr;
  ASSERT_TRUE(waitFor([&] {
    QWidget* page = currentPage();
    card = page ? page->findChild<weather::CloudProfileCard*>("cloudProfileCard") : nullptr;
    return card != nullptr && card->isVisible();
  })) << "start-up installs the card";
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("toolCardPage.cloud_profile"));
  // The result is kept instead of asserted at once, because the lines below first report the
  // card's issues and the requests the server saw, and an ASSERT would leave the test before that.
  const bool loaded = waitFor([&] { return !card->state().loading && card->chart() != nullptr; });
  if (!loaded) {
    for (const auto& entry : card->state().issueLog.issueLogEntries()) ADD_FAILURE() << entry.message;
    for (const auto& request : server.requests()) ADD_FAILURE() << request.path << "?" << request.query.substr(0, 80);
  }
  ASSERT_TRUE(loaded) << "the sunset's profile from the local server: loading " << card->state().loading << ", event "
                      << card->state().event.has_value() << ", profile " << card->state().profile.has_value()
                      << ", place " << card->state().place().has_value();
  settle();
  snapshot("cloud_profile_card");

  QTest::mouseClick(card->chart(), Qt::LeftButton);
  weather::CloudProfileFullscreenPage* page = nullptr;
  // Until the new page is on top the cast gives null, and its chart may follow later, so both are
  // awaited before the snapshot.
  ASSERT_TRUE(waitFor([&] {
    page = dynamic_cast<weather::CloudProfileFullscreenPage*>(currentPage());
    return page != nullptr && page->chart() != nullptr;
  })) << "the compact chart opens the full-screen page";
  settle();
  snapshot("cloud_profile_fullscreen");

  QTest::mouseClick(page->backButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return currentPage()->objectName() == QStringLiteral("toolCardPage.cloud_profile"); }));
}

TEST_F(CloudProfilePathTest, ThePillsOpenTheirPickersAndTheSliderSetsThePlanningTime) {
  ASSERT_TRUE(waitFor([] { return common::isHomeScreenStateCreated(); }));
  frames();
  weather::CloudProfileCard* card = openCard();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(waitFor([&] { return card->chart() != nullptr; }));

  // The date pill opens the date picker from yesterday to eight days ahead.
  auto* datePill = card->findChild<common::DropdownPill*>("cloudProfileDate");
  ASSERT_NE(datePill, nullptr);
  EXPECT_TRUE(datePill->params().label.startsWith("Date: "));
  tap(datePill);
  common::DatePickerPanel* picker = nullptr;
  ASSERT_TRUE(waitFor([&] { return (picker = shown<common::DatePickerPanel>()) != nullptr; }));
  // Today is taken from the picker's own selection and not from the system clock, so the limits
  // are checked against the day the card uses.
  const QDate today = picker->calendar()->selectedDate();
  EXPECT_EQ(picker->calendar()->minimumDate(), today.addDays(-1));
  EXPECT_EQ(picker->calendar()->maximumDate(), today.addDays(8));
  frames();
  snapshot("cloud_profile_date_picker");
  // A day the two-day forecast does not reach has no profile.
  picker->calendar()->setSelectedDate(today.addDays(8));
  // The click needs the button's interface, which the cast provides; it gives null if the widget
  // is no button.
  auto* done = dynamic_cast<QAbstractButton*>(picker->doneButton());
  ASSERT_NE(done, nullptr);
  done->click();
  // Three things must hold together: the picker is gone, the load has ended and no chart is left.
  // The 48 hours of the forecast end long before the eighth day, so an empty result is the right
  // one here.
  ASSERT_TRUE(waitFor([&] {
    return shown<common::DatePickerPanel>() == nullptr && !card->state().loading && card->chart() == nullptr;
  })) << "picker " << (shown<common::DatePickerPanel>() != nullptr) << " loading " << card->state().loading
      << " chosen " << card->state().chosenDate.has_value() << " event " << card->state().event.has_value();
  ASSERT_TRUE(card->state().chosenDate);
  // The card rebuilds its body after the state's change reaches it.
  QLabel* message = nullptr;
  ASSERT_TRUE(waitFor([&] { return (message = shown<QLabel>("cloudProfileMessage")) != nullptr; }));
  EXPECT_EQ(message->text().toStdString(), "No cloud profile for this date — the forecast doesn't reach that far.");
  frames();
  snapshot("cloud_profile_card_empty");

  // The subject pill opens the five subjects; the Moon follows a time.
  auto* subjectPill = card->findChild<common::DropdownPill*>("cloudProfileSubject");
  ASSERT_NE(subjectPill, nullptr);
  // Choosing a date has left the subject as it was.
  EXPECT_TRUE(subjectPill->params().label.startsWith("Target: Sunset"));
  tap(subjectPill);
  common::ChoiceListView* list = nullptr;
  ASSERT_TRUE(waitFor([&] {
    list = dynamic_cast<common::ChoiceListView*>(shown<QWidget>("choices"));
    return list != nullptr;
  }));
  ASSERT_EQ(list->rowCount(), 5);
  frames();
  snapshot("cloud_profile_subject_sheet");
  // The row is hit by position, in coordinates of the viewport. Row 3 is the Moon, and the scroll
  // offset is taken off because rowTop counts from the top of the content: a top of 150, a height
  // of 50 and an offset of 20 give y = 155.
  const QPoint moon(list->viewport()->width() / 2, list->rowTop(3) + list->rowHeight(3) / 2 - list->scrollOffset());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, moon);
  ASSERT_TRUE(waitFor([&] {
    return card->state().subject == weather::CloudProfileSubject::moon && !card->state().loading &&
           card->timeSection() != nullptr;
  })) << "the Moon's profile follows the planning time";
  frames();
  snapshot("cloud_profile_card_moon");

  // Dragging the time slider moves the app's planning time.
  weather::CloudProfileTimeSlider* slider = card->timeSection()->slider();
  // The slider counts minutes of the day. Before 20:00 the target lies 150 minutes later,
  // otherwise 150 earlier, so it stays within the day and always differs from the start: 1199
  // becomes 1349, and 1200 becomes 1050.
  const int target = slider->value() < 20 * 60 ? slider->value() + 150 : slider->value() - 150;
  // The slider has to be held down first, because Qt reports a new position as a drag only while
  // it is down. Letting go is what ends the drag.
  slider->setSliderDown(true);
  slider->setSliderPosition(target);
  EXPECT_TRUE(card->state().dragTime) << "the dragged time is the card's while held";
  slider->setSliderDown(false);
  // The reload after the drag may build the time section anew, so the old slider pointer is not
  // used past this point and the last check fetches it again.
  ASSERT_TRUE(waitFor([&] { return !card->state().loading && card->timeSection() != nullptr; }));
  EXPECT_FALSE(card->state().dragTime);
  EXPECT_FALSE(card->state().localTime) << "with a home page the time goes to the planning clock";
  const base::DateTime shownTime = card->state().selectedProfileTime();
  EXPECT_EQ(shownTime.hour() * 60 + shownTime.minute(), target);
  EXPECT_EQ(card->timeSection()->slider()->value(), target);
}

TEST_F(CloudProfilePathTest, AFailedForecastShowsItsMessageAndIssue) {
  // Set before the card is opened, so its own request is refused. The home screen has to come up
  // all the same.
  failing = true;
  ASSERT_TRUE(waitFor([] { return common::isHomeScreenStateCreated(); }));
  frames();
  weather::CloudProfileCard* card = openCard();
  ASSERT_NE(card, nullptr);
  // openCard also returns a card whose load failed, so the log can be read at once; only the
  // message label may need more turns to appear.
  ASSERT_FALSE(card->state().issueLog.issueLogEntries().empty());
  QLabel* message = nullptr;
  ASSERT_TRUE(waitFor([&] { return (message = shown<QLabel>("cloudProfileMessage")) != nullptr; }));
  EXPECT_EQ(message->text().toStdString(), "Forecast unavailable for this location.");
  frames();
  snapshot("cloud_profile_card_error");
}

}  // namespace
}  // namespace orvane::root
