/*
 * Pushes a small page with pushAppRoute over the map view fixture's home screen, checks where it
 * lands and that the screen below stays visible, then closes the route and checks that the waiting
 * coroutine gets the closing value. A second test pushes from a widget that has no navigator.
 */
#include "map/overlays/controller/ui/app_route.h"

#include <QLabel>

#include "map/regions/map_view_fixture.h"
#include "platform/core/async.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

class AppRouteTest : public testing::MapViewTest {};

TEST_F(AppRouteTest, TheFloatingPageStandsAtTheTopCentreOverTheScreenBelowAndAnswersItsResult) {
  std::optional<nlohmann::json> result;
  auto* page = new QLabel("Account");
  page->setAlignment(Qt::AlignCenter);
  // The pointers are parameters, not captures: the lambda is a temporary, and a coroutine that
  // resumes after it is gone could not read its captures, while parameters are kept in the
  // coroutine frame.
  platform::runDetached([](const QWidget* context, QWidget* shown, std::optional<nlohmann::json>* out) -> QCoro::Task<> {
    *out = co_await pushAppRoute(context, shown);
  }(home, page, &result));
  settle();
  auto* route = platform::ui::Route::of(page);
  ASSERT_NE(route, nullptr);
  EXPECT_FALSE(route->isOpaque()) << "the screen below stays visible";
  const QRect shown(page->mapTo(window.get(), QPoint(0, 0)), page->size());
  EXPECT_LE(shown.width(), AppRoute::kMaxWidth);
  EXPECT_NEAR(shown.center().x(), window->width() / 2, 2);
  EXPECT_LE(shown.top(), 2) << "at the top once the transition ended";
  EXPECT_TRUE(home->isVisible());
  EXPECT_TRUE(window->grab().save(snapshotPath("app_route")));

  // Closing resumes the detached coroutine, which writes the result during settle().
  route->close(nlohmann::json{{"signedIn", true}});
  settle();
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (nlohmann::json{{"signedIn", true}}));
}

TEST_F(AppRouteTest, WithoutANavigatorThePushFails) {
  QWidget lone;
  EXPECT_THROW(orvane::testing::runTask(pushAppRoute(&lone, new QLabel("x"))), std::logic_error);
}

}  // namespace
}  // namespace orvane::map
