// The firefall card on the user's path: the front page's tool-card route
// opens it by its id, and it loads Horsetail Fall's forecast from the
// forecast service (a local server here); looked at with a forecast and with
// a failed load.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <chrono>

#include "common/widgets/cards/card_elements.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/routes.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "weather/firefall/firefall_answer_fixture.h"
#include "weather/firefall/ui/firefall_body.h"
#include "weather/firefall/ui/firefall_body_parts.h"
#include "weather/firefall/ui/firefall_card.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::root {
namespace {

template <typename T>
T* shownView(QWidget* root, const char* name) {
  for (QWidget* widget : root->findChildren<QWidget*>(QString::fromLatin1(name))) {
    if (auto* view = dynamic_cast<T*>(widget); view && view->isVisible()) return view;
  }
  return nullptr;
}

class FirefallCardPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 900}; }
  void SetUp() override {
    AppStartTest::SetUp();
    server.route("GET", "/v1/forecast", [this](const orvane::testing::RecordedRequest&) { return answer; });
    platform::Preferences::instance().setString(weather::kForecastBaseUrlKey, server.baseUrl());
  }
  // Opens the card by the tool-card route and waits until its load has ended.
  weather::FirefallCard* openCard() {
    EXPECT_TRUE(home::isCatalogueCard("firefall")) << "among the front page's cards";
    settle();
    platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "firefall"}}));
    weather::FirefallCard* card = nullptr;
    EXPECT_TRUE(orvane::testing::runLoopUntil(
        [&] {
          // The refresh spinner runs until the answer is in.
          clock.advance(platform::ui::ManualAnimationClock::kFrameStep);
          platform::drainMicrotasks();
          QWidget* page = currentPage();
          card = page ? shownView<weather::FirefallCard>(page, "firefallCard") : nullptr;
          return card != nullptr && !card->state()->busy && !server.requests().empty() && !clock.hasTickers();
        },
        std::chrono::seconds(60)))
        << "start-up installs the card and its forecast";
    settle();
    EXPECT_EQ(currentPage()->objectName(), QStringLiteral("toolCardPage.firefall"));
    return card;
  }

  orvane::testing::LocalHttpServer server;
  orvane::testing::LocalHttpServer::Response answer{
      .status = 200,
      .headers = {{"Content-Type", "application/json"}},
      .body = weather::testing::firefallAnswer(base::DateTime::now(), 16, 10).dump()};
};

TEST_F(FirefallCardPathTest, TheToolCardRouteOpensTheCardWithTheFallsForecast) {
  weather::FirefallCard* card = openCard();
  ASSERT_NE(card, nullptr);
  auto* title = shownView<QLabel>(card, "firefallTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Firefall Forecast");
  ASSERT_NE(card->state()->forecast, nullptr);
  EXPECT_NE(shownView<weather::FirefallBody>(card, "firefallBody"), nullptr);
  auto* best = shownView<QLabel>(card, "firefallBestLine");
  ASSERT_NE(best, nullptr);
  EXPECT_TRUE(best->text().startsWith("Best solar chance: 02/")) << best->text().toStdString();
  EXPECT_EQ(shownView<QLabel>(card, "firefallStatus"), nullptr);
  auto* refresh = shownView<common::RefreshButton>(card, "firefallRefresh");
  ASSERT_NE(refresh, nullptr);
  ASSERT_NE(refresh->button(), nullptr);
  EXPECT_TRUE(refresh->button()->isEnabled());
  snapshot("firefall_card");

  // The toggle's Moon segment shows the best moonlit night instead, when the
  // coming 120 days hold one (they nearly always do).
  auto* toggle = shownView<weather::FirefallKindToggle>(card, "firefallKindToggle");
  ASSERT_NE(toggle, nullptr);
  if (!toggle->isSegmentEnabled(weather::FirefallKind::moon)) return;
  const QPoint moon = toggle->segmentRect(weather::FirefallKind::moon).center().toPoint();
  QTest::mouseClick(toggle, Qt::LeftButton, {}, moon);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    auto* line = shownView<QLabel>(card, "firefallBestLine");
    return line && line->text().startsWith("Best moonlit chance: ");
  }));
  EXPECT_EQ(card->state()->selectedKind, weather::FirefallKind::moon);
  settle();
  snapshot("firefall_card_moon");
}

TEST_F(FirefallCardPathTest, AFailedLoadShowsItsReasonInPlaceOfTheForecast) {
  answer = {.status = 503, .body = "{}"};
  weather::FirefallCard* card = openCard();
  ASSERT_NE(card, nullptr);
  auto* status = shownView<QLabel>(card, "firefallStatus");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), "Server error, try again later");
  EXPECT_EQ(shownView<weather::FirefallBody>(card, "firefallBody"), nullptr);
  snapshot("firefall_card_error");
}

}  // namespace
}  // namespace orvane::root
