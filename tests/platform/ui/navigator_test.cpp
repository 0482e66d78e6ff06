#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/side_panel_route.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::platform::ui {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::failureOf;
using testing::runTask;

// A page that asks for a fixed size, so that dialogs and sheets have known
// geometry.
class SizedPage : public QWidget {
 public:
  explicit SizedPage(QSize size = {300, 200}) : size_(size) {}
  QSize sizeHint() const override { return size_; }
  // A page whose content changed asks for another size.
  void setSize(QSize size) {
    size_ = size;
    updateGeometry();
  }

 private:
  QSize size_;
};

template <typename R, typename... Options>
std::unique_ptr<Route> route(QWidget* page, std::string name, Options... options) {
  return std::make_unique<R>(page, RouteSettings{.name = std::move(name)}, options...);
}

// An 800 x 600 window holding a root navigator with a home page.
class NavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(800, 600);
    navigator = new Navigator(window.get());
    navigator->resize(window->size());
    window->show();
    home = new SizedPage;
    navigator->push(route<PageRoute>(home, "home"));
  }

  // Pushes that never completed (the home page's) hear null once the
  // navigator is gone.
  void TearDown() override {
    window.reset();
    drainMicrotasks();
  }

  // Runs every transition to its end and deletes what went away.
  void settle() {
    clock.settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (Route* r : navigator->routes()) out.push_back(r->name());
    return out;
  }

  // Through the window, so that Qt finds the widget under the point.
  void click(QPoint at) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at); }

  ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  Navigator* navigator = nullptr;
  SizedPage* home = nullptr;
};

TEST_F(NavigatorTest, PushCompletesWithThePopResult) {
  struct Case {
    const char* name;
    std::function<void(Navigator&)> close;
    json expected;
  };
  const std::vector<Case> cases = {
      {"pop with a result", [](Navigator& n) { n.pop({{"picked", 3}}); }, {{"picked", 3}}},
      {"pop without one", [](Navigator& n) { n.pop(); }, nullptr},
      {"closed by the route itself", [](Navigator& n) { n.currentRoute()->close("done"); }, "done"},
  };
  for (const auto& c : cases) {
    auto task = navigator->push(route<PageRoute>(new SizedPage, "details"));
    settle();
    c.close(*navigator);
    EXPECT_EQ(runTask(std::move(task)), c.expected) << c.name;
    settle();
    EXPECT_EQ(names(), std::vector<std::string>{"home"}) << c.name;
  }
  EXPECT_FALSE(navigator->canPop());
  EXPECT_THROW(navigator->pop(), std::logic_error);
}

TEST_F(NavigatorTest, PopGuardsCanRefuseAllowOrDecideLater) {
  auto task = navigator->push(route<PageRoute>(new SizedPage, "form"));
  Route* form = navigator->currentRoute();
  bool allow = false;
  form->setPopGuard([&] { return allow; });
  EXPECT_FALSE(runTask(navigator->maybePop("discard")));
  EXPECT_EQ(navigator->currentRoute(), form);

  // A guard that asks the user answers later; meanwhile nothing happens.
  Completer<bool> answer;
  form->setPopGuard([answer]() -> QCoro::Task<bool> { co_return co_await answer; });
  auto asking = navigator->maybePop("saved");
  EXPECT_EQ(navigator->currentRoute(), form);
  answer.complete(true);
  EXPECT_TRUE(runTask(std::move(asking)));
  EXPECT_EQ(runTask(std::move(task)), "saved");

  // Nothing to pop: the first route stays whatever its guard says.
  EXPECT_FALSE(runTask(navigator->maybePop()));
  // pop() itself does not ask the guard.
  auto second = navigator->push(route<PageRoute>(new SizedPage, "locked"));
  navigator->currentRoute()->setPopGuard([] { return false; });
  navigator->pop(1);
  EXPECT_EQ(runTask(std::move(second)), 1);
}

TEST_F(NavigatorTest, PopUntilCompletesEveryPoppedRouteAndAnimatesOnlyTheTop) {
  auto a = navigator->push(route<PageRoute>(new SizedPage, "a"));
  auto b = navigator->push(route<PageRoute>(new SizedPage, "b"));
  auto c = navigator->push(route<DialogRoute>(new SizedPage, "c"));
  settle();
  QPointer<QWidget> bPage = navigator->routes()[2]->page();
  navigator->popUntil([](const Route& r) { return r.name() == "a"; });
  EXPECT_EQ(names(), (std::vector<std::string>{"home", "a"}));
  EXPECT_TRUE(clock.hasTickers());  // the dialog fades out
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(bPage.isNull());  // covered page removed at once
  EXPECT_EQ(runTask(std::move(b)), nullptr);
  EXPECT_EQ(runTask(std::move(c)), nullptr);
  // The predicate is never asked to pop the first route.
  navigator->popUntil([](const Route&) { return false; });
  EXPECT_EQ(names(), std::vector<std::string>{"home"});
  EXPECT_EQ(runTask(std::move(a)), nullptr);
}

TEST_F(NavigatorTest, ReplacementCompletesTheReplacedRouteAndRemovesItAfterTheEntry) {
  auto first = navigator->push(route<PageRoute>(new SizedPage, "login"));
  settle();
  QPointer<QWidget> loginPage = navigator->currentRoute()->page();
  auto second = navigator->pushReplacement(route<PageRoute>(new SizedPage, "dashboard"), "signed in");
  EXPECT_EQ(runTask(std::move(first)), "signed in");
  EXPECT_EQ(names(), (std::vector<std::string>{"home", "dashboard"}));
  clock.advance(100ms);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(loginPage.isNull());  // still under the entering page
  settle();
  EXPECT_TRUE(loginPage.isNull());
  navigator->pop("bye");
  EXPECT_EQ(runTask(std::move(second)), "bye");
}

TEST_F(NavigatorTest, NamedRoutesComeFromTheNearestRegistryThatKnowsThem) {
  navigator->routeRegistry().add("details", [](const json& args) {
    auto* page = new SizedPage;
    page->setObjectName(QString::fromStdString(args.value("id", std::string{})));
    return std::make_unique<PageRoute>(page);
  });
  auto task = navigator->pushNamed("details", {{"id", "m42"}});
  Route* pushed = navigator->currentRoute();
  EXPECT_EQ(pushed->name(), "details");
  EXPECT_EQ(pushed->arguments(), (json{{"id", "m42"}}));
  EXPECT_EQ(pushed->page()->objectName(), "m42");

  const auto error = failureOf<UnknownRouteError>(navigator->pushNamed("nowhere"));
  ASSERT_TRUE(error.has_value());
  EXPECT_STREQ(error->what(), "no route named 'nowhere'");

  // A nested navigator without its own entry falls back to the enclosing one.
  auto* pane = new SizedPage;
  auto* nested = new Navigator(pane);
  navigator->push(route<PageRoute>(pane, "pane"));
  settle();
  auto nestedTask = nested->pushNamed("details", {{"id", "n1"}});
  ASSERT_NE(nested->currentRoute(), nullptr);
  EXPECT_EQ(nested->currentRoute()->page()->objectName(), "n1");
}

TEST_F(NavigatorTest, AnUnknownNameOpensTheFallbackOfTheNearestRegistryThatHasOne) {
  auto* pane = new SizedPage;
  auto* nested = new Navigator(pane);
  navigator->push(route<PageRoute>(pane, "pane"));
  settle();
  EXPECT_TRUE(failureOf<UnknownRouteError>(nested->pushNamed("nowhere"))) << "no fallback anywhere: the push fails";

  navigator->routeRegistry().setUnknownNameFallback("/", [](const json&) {
    auto* page = new SizedPage;
    page->setObjectName("fallback");
    return std::make_unique<PageRoute>(page);
  });
  orvane::testing::LogCapture log;
  auto task = nested->pushNamed("nowhere", {{"id", "x"}});
  ASSERT_NE(nested->currentRoute(), nullptr);
  EXPECT_EQ(nested->currentRoute()->name(), "/");
  EXPECT_EQ(nested->currentRoute()->page()->objectName(), "fallback");
  EXPECT_TRUE(log.contains("[navigator] no page named 'nowhere'"));
  EXPECT_THROW(navigator->routeRegistry().create("nowhere", nullptr), UnknownRouteError)
      << "the registry itself still refuses the name";
}

TEST_F(NavigatorTest, CoveredPagesStayAliveAndHidden) {
  home->setProperty("draft", "kept");
  navigator->push(route<PageRoute>(new SizedPage, "page"));
  settle();
  EXPECT_FALSE(home->isVisible());
  EXPECT_EQ(home->property("draft").toString(), "kept");
  // A dialog is not opaque: the page under it keeps painting.
  navigator->push(route<DialogRoute>(new SizedPage, "dialog"));
  settle();
  EXPECT_TRUE(navigator->routes()[1]->page()->isVisible());
  navigator->pop();
  navigator->pop();
  EXPECT_TRUE(home->isVisible());  // shown as soon as the exit starts
  settle();
  EXPECT_EQ(home->property("draft").toString(), "kept");
}

TEST_F(NavigatorTest, DismissibleBarrierTapClosesTheDialog) {
  struct Case {
    const char* name;
    bool dismissible;
    QPoint tap;
    bool closes;
  };
  const Case cases[] = {
      {"tap on the barrier", true, {20, 20}, true},
      {"tap inside the dialog", true, {400, 300}, false},
      {"not dismissible", false, {20, 20}, false},
  };
  for (const auto& c : cases) {
    auto task = navigator->push(
        route<DialogRoute>(new SizedPage, "dialog", DialogRoute::Options{.dismissible = c.dismissible}));
    settle();
    click(c.tap);
    settle();
    EXPECT_EQ(names().back() == "dialog", !c.closes) << c.name;
    if (!c.closes) navigator->pop();
    settle();
  }
}

TEST_F(NavigatorTest, SheetsStackAndCloseNewestFirst) {
  auto lower = navigator->push(route<BottomSheetRoute>(new SizedPage({800, 300}), "lower"));
  auto upper = navigator->push(route<BottomSheetRoute>(new SizedPage({800, 150}), "upper"));
  settle();
  // The upper sheet sits on the lower one's barrier: a tap above both closes the newest.
  click({400, 100});
  settle();
  EXPECT_EQ(names(), (std::vector<std::string>{"home", "lower"}));
  EXPECT_EQ(runTask(std::move(upper)), nullptr);
  click({400, 100});
  settle();
  EXPECT_EQ(names(), std::vector<std::string>{"home"});
  EXPECT_EQ(runTask(std::move(lower)), nullptr);
}

TEST_F(NavigatorTest, ASheetFollowsItsContentWhenItGrowsOrShrinks) {
  auto* page = new SizedPage({800, 200});
  auto task = navigator->push(route<BottomSheetRoute>(page, "sheet"));
  settle();
  EXPECT_EQ(page->height(), 200);
  page->setSize({800, 260});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_EQ(page->height(), 260);
  EXPECT_EQ(page->mapTo(window.get(), QPoint(0, page->height())).y(), 600) << "still standing on the bottom edge";
  page->setSize({800, 120});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_EQ(page->height(), 120);
  navigator->pop();
  settle();
}

// The sheet is 300 px high at the bottom of the 600 px window: its top is at
// y = 300. Drags start inside it and move down in steps, one per frame.
TEST_F(NavigatorTest, DraggingASheetClosesItPastTheDistanceOrByFlingElseItSpringsBack) {
  struct Case {
    const char* name;
    std::optional<double> closeDistance;
    int distance;
    int pixelsPerFrame;
    bool closes;
  };
  const Case cases[] = {
      {"slow, up to the distance", 56.0, 56, 4, false},
      {"slow, a pixel past it", 56.0, 57, 4, true},
      {"short fling", 56.0, 30, 15, true},  // ~940 px/s > 700
      {"short and slow", 56.0, 30, 5, false},
      {"default distance: half the sheet", std::nullopt, 140, 4, false},
      {"default distance passed", std::nullopt, 160, 4, true},
  };
  for (const auto& c : cases) {
    BottomSheetRoute::Options options;
    options.dragCloseDistance = c.closeDistance;
    auto task = navigator->push(route<BottomSheetRoute>(new SizedPage({800, 300}), "sheet", options));
    settle();
    Route* sheet = navigator->currentRoute();
    const int x = 400;
    int y = 350;
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, {x, y});
    int moved = 0;
    while (moved < c.distance) {
      const int step = std::min(c.pixelsPerFrame, c.distance - moved);
      moved += step;
      QTest::mouseMove(window->windowHandle(), {x, y + moved});
      clock.advance(16ms);
    }
    EXPECT_NEAR(sheet->animation().value(), 1.0 - c.distance / 300.0, 1e-9) << c.name;
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, {x, y + moved});
    settle();
    EXPECT_EQ(names().back() != "sheet", c.closes) << c.name;
    if (!c.closes) {
      EXPECT_EQ(sheet->animation().value(), 1.0) << c.name;
      navigator->pop();
      settle();
    }
  }
}

TEST_F(NavigatorTest, ADragOnACoveredSheetOrAGuardedSheetLeavesItOpen) {
  auto task = navigator->push(route<BottomSheetRoute>(new SizedPage({800, 300}), "sheet"));
  settle();
  Route* sheet = navigator->currentRoute();
  sheet->setPopGuard([] { return false; });
  QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, {400, 350});
  for (int y = 360; y <= 560; y += 20) {
    QTest::mouseMove(window->windowHandle(), {400, y});
    clock.advance(16ms);
  }
  QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, {400, 560});
  settle();
  EXPECT_TRUE(sheet->isCurrent());
  EXPECT_EQ(sheet->animation().value(), 1.0);
}

TEST_F(NavigatorTest, SidePanelSlidesInFromItsEdgeOverABarrier) {
  struct Case {
    Qt::Edge edge;
    int restingX;
    QPoint barrierTap;
  };
  const Case cases[] = {{Qt::RightEdge, 800 - 420, {100, 300}}, {Qt::LeftEdge, 0, {700, 300}}};
  for (const auto& c : cases) {
    auto* page = new SizedPage;
    auto task = navigator->push(route<SidePanelRoute>(page, "panel", SidePanelRoute::Options{.edge = c.edge}));
    clock.advance(130ms);  // half-way through the 260 ms entry
    const int halfX = page->mapTo(window.get(), QPoint(0, 0)).x();
    EXPECT_GT(std::abs(halfX - c.restingX), 0);
    settle();
    EXPECT_EQ(page->mapTo(window.get(), QPoint(0, 0)), QPoint(c.restingX, 0));
    EXPECT_EQ(page->size(), QSize(420, 600));
    click(c.barrierTap);
    settle();
    EXPECT_EQ(runTask(std::move(task)), nullptr);
    EXPECT_EQ(names(), std::vector<std::string>{"home"});
  }
}

TEST_F(NavigatorTest, ObserversHearEveryChange) {
  std::vector<std::string> heard;
  auto observer = navigator->addObserver([&](const NavigationEvent& e) {
    static const char* kinds[] = {"push", "pop", "replace", "remove"};
    heard.push_back(std::string(kinds[static_cast<int>(e.kind)]) + " " + e.route->name() + " over " +
                    (e.previous ? e.previous->name() : "-"));
  });
  navigator->push(route<PageRoute>(new SizedPage, "a"));
  navigator->push(route<PageRoute>(new SizedPage, "b"));
  navigator->pushReplacement(route<PageRoute>(new SizedPage, "c"));
  navigator->removeRoute(*navigator->routes()[1]);
  navigator->pop();
  EXPECT_EQ(heard, (std::vector<std::string>{"push a over home", "push b over a", "replace c over b",
                                             "remove a over home", "pop c over home"}));
}

TEST_F(NavigatorTest, DestroyingTheNavigatorCompletesWaitingPushesWithNull) {
  auto task = navigator->push(route<DialogRoute>(new SizedPage, "dialog"));
  delete navigator;
  drainMicrotasks();
  EXPECT_EQ(runTask(std::move(task)), nullptr);
}

// window > root navigator > home page > pane > nested navigator > pane page.
TEST_F(NavigatorTest, NestedNavigatorsAreFoundFromTheirPagesAndCoverOnlyTheirPane) {
  struct Marker {
    int id;
  };
  Marker windowMarker{1};
  provideScope(window.get(), &windowMarker);
  auto* pane = new QWidget(home);
  pane->setGeometry(400, 0, 400, 600);
  auto* nested = new Navigator(pane);
  nested->resize(pane->size());
  pane->show();
  auto* panePage = new SizedPage;
  auto* button = new QWidget(panePage);
  nested->push(route<PageRoute>(panePage, "pane home"));
  EXPECT_EQ(Navigator::of(button), nested);
  EXPECT_EQ(Navigator::rootOf(button), navigator);
  EXPECT_EQ(Navigator::of(home), navigator);
  EXPECT_EQ(findScope<Marker>(button), &windowMarker);
  EXPECT_EQ(Route::of(button)->name(), "pane home");

  auto* dialogPage = new SizedPage({100, 100});
  nested->push(route<DialogRoute>(dialogPage, "pane dialog"));
  settle();
  EXPECT_EQ(Navigator::of(dialogPage), nested);
  // Centred in the pane, not the window.
  EXPECT_EQ(dialogPage->mapTo(window.get(), QPoint(50, 50)), QPoint(600, 300));
  EXPECT_EQ(navigator->routes().size(), 1u);
}

}  // namespace
}  // namespace orvane::platform::ui
