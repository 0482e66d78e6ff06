/*
 * Drives the started app's astronomy calendar through its moon and night modes and checks the data
 * and the cards on screen. The fixture opens the page through the home menu's port, waits for the
 * month's events, clicks the mode's tab and waits for that mode's data. The tests then read the
 * entry for 16 December 2026 from the page's state and look for the matching card's widgets. Real
 * waits run the event loop, while animations move on with the fixture's clock.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <chrono>

#include "home/menu/ports.h"
#include "planning/sky_events/calendar/calendar_day_providers.h"
#include "planning/sky_events/calendar/ui/astro_calendar_page_view.h"
#include "planning/sky_events/calendar/ui/calendar_tab_bar.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/page_route.h"
#include "weather/calendar_sources/sky_day_calendar_sources.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "weather/cards/core/day_card_data.h"
#include "weather/cards/ui/card_info_row.h"
#include "weather/cards/ui/moon_day_card.h"
#include "weather/cards/ui/night_day_card.h"

namespace orvane::root {
namespace {

// Filters the descendants with dynamic_cast, so T needs no meta-object of its own. The pointers
// are borrowed from the widget tree; collect them again after the loop has run.
template <typename T>
std::vector<T*> allOf(QWidget* parent) {
  std::vector<T*> found;
  for (auto* child : parent->findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
  }
  return found;
}

// The astronomy calendar of the started app in its moon and night modes.
class SkyDayCalendarTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 900}; }

  // Uses EXPECT throughout because gtest's ASSERT macros need a function that returns void.
  planning::AstroCalendarPageView* openCalendar(planning::CalendarKind kind) {
    const auto& open = home::homeMenuPort.get().astronomyCalendarPage;
    EXPECT_TRUE(open);
    home::AstroCalendarRequest request;
    // The tests look this day up as 20261216, its year, month and day run together.
    request.planningTime = base::DateTime::local(2026, 12, 16, 21);
    request.planningPlace = common::GeoPoint{46.5, 7.25};
    request.startInDayView = false;
    auto* page = dynamic_cast<planning::AstroCalendarPageView*>(open(std::move(request)));
    EXPECT_NE(page, nullptr);
    platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(page)));
    // The tab is clicked only after the events have loaded, so that load does not overlap the
    // change of mode.
    EXPECT_TRUE(orvane::testing::runLoopUntil([page] { return !page->state().eventsLoading(); },
                                              std::chrono::seconds(90)));
    clock.advance(std::chrono::seconds(1));
    pump();
    planning::CalendarTabChip* segment = nullptr;
    // The bar holds other buttons too, such as its info button; the cast drops those before the
    // kind is compared.
    for (auto* button : page->kindBar()->findChildren<QAbstractButton*>()) {
      auto* candidate = dynamic_cast<planning::CalendarTabChip*>(button);
      if (candidate != nullptr && candidate->kind() == kind) segment = candidate;
    }
    EXPECT_NE(segment, nullptr) << "the kind bar offers the mode";
    if (segment != nullptr) QTest::mouseClick(segment, Qt::LeftButton);
    pump();
    EXPECT_EQ(page->state().kind(), kind);
    // Both conditions are needed: a load that ends without data must not pass as an answer.
    EXPECT_TRUE(orvane::testing::runLoopUntil(
        [&] { return !page->state().pageDataLoading() && page->state().pageData().has_value(); },
        std::chrono::seconds(90)));
    pump();
    return page;
  }

  // Three rounds, because a microtask can post events and an event can queue microtasks. The
  // animation clock stands still here.
  void pump() {
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
};

TEST_F(SkyDayCalendarTest, StartUpRegistersBothModes) {
  auto& providers = planning::CalendarDayProviders::instance();
  ASSERT_NE(providers.providerOf(planning::CalendarKind::moon), nullptr);
  ASSERT_NE(providers.providerOf(planning::CalendarKind::night), nullptr);
}

TEST_F(SkyDayCalendarTest, TheMoonModeShowsEachDaysMoonAndTheSelectedDaysCard) {
  auto* page = openCalendar(planning::CalendarKind::moon);
  const auto& data = *page->state().pageData();
  ASSERT_TRUE(data.contains(20261216));
  // Both modes wrap their values in the same day type; the type of the inner data tells moon from
  // night.
  const auto* day = dynamic_cast<const weather::SkyDayCalendarDay*>(data.at(20261216).get());
  ASSERT_NE(day, nullptr);
  EXPECT_NE(dynamic_cast<const weather::MoonDayData*>(day->data.get()), nullptr);
  std::vector<weather::MoonPicture*> pictures;
  // The result is not checked here: after a timeout the list is still empty and the assertion
  // below reports it.
  orvane::testing::runLoopUntil(
      [&] {
        pump();
        pictures = allOf<weather::MoonPicture>(page);
        return !pictures.empty();
      },
      std::chrono::seconds(30));
  ASSERT_FALSE(pictures.empty()) << "the selected day's moon card";
  bool phaseRow = false;
  for (auto* row : allOf<weather::CardInfoRow>(page)) phaseRow |= row->label() == "Phase";
  EXPECT_TRUE(phaseRow);
  snapshot("calendar_moon_card");
}

TEST_F(SkyDayCalendarTest, TheNightModeShowsEachNightAndTheSelectedNightsCard) {
  auto* page = openCalendar(planning::CalendarKind::night);
  const auto& data = *page->state().pageData();
  ASSERT_TRUE(data.contains(20261216));
  const auto* day = dynamic_cast<const weather::SkyDayCalendarDay*>(data.at(20261216).get());
  ASSERT_NE(day, nullptr);
  const auto* night = dynamic_cast<const weather::NightDarknessData*>(day->data.get());
  ASSERT_NE(night, nullptr);
  // At 46.5 degrees north the December sun sinks to about 46.5 - 23.3 - 90 = -66.8 degrees, far
  // below the -18 that ends astronomical twilight.
  EXPECT_TRUE(night->darkStart.has_value()) << "a December night in the Alps is dark";
  std::vector<weather::NightAltitudeChart*> charts;
  orvane::testing::runLoopUntil(
      [&] {
        pump();
        charts = allOf<weather::NightAltitudeChart>(page);
        return !charts.empty();
      },
      std::chrono::seconds(30));
  ASSERT_FALSE(charts.empty()) << "the selected night's card";
  snapshot("calendar_night_card");
}

}  // namespace
}  // namespace orvane::root
