/*
 * Opens modals through showAppModal() and checks the kind of route, the pages left on the
 * navigator's stack and the result each task gives. The order is the same throughout: open,
 * settle, look at the stack, pop, settle, then run the task, which finishes once its route has
 * been popped.
 */
#include <QPointer>
#include <optional>
#include <vector>

#include "common/widgets/dialogs/app_modal.h"
#include "common/widgets/dialogs/ports.h"
#include "support/task_runner.h"
#include "common/widgets/view_test_fixture.h"

namespace orvane::common {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using testing::SizedPage;
using testing::ViewTest;

class AppModalTest : public ViewTest {
 protected:
  void TearDown() override {
    // The host hook refers to locals of a test body, so it is removed before the base class takes
    // the window down.
    dialogsHomePort.clear();
    ViewTest::TearDown();
  }
  // Pushes a plain page so that the stack holds more than its first route.
  void pushExtraPage() {
    extra = navigator->push(std::make_unique<platform::ui::PageRoute>(new SizedPage, platform::ui::RouteSettings{.name = "extra"}));
    settle();
  }
  // Holds the extra page's task, so a test can read the value with which that route was closed.
  std::optional<QCoro::Task<json>> extra;
};

TEST_F(AppModalTest, PicksTheRouteKindAndReturnsTheResult) {
  struct Case {
    AppModalOptions options;
    const char* kind;
  };
  const std::vector<Case> cases = {
      {{.overlayPage = true}, "overlay"}, {{.panelPage = true}, "panel"}, {{}, "page"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto task = showAppModal(home, new SizedPage, "modal", c.options);
    settle();
    platform::ui::Route* route = navigator->currentRoute();
    EXPECT_EQ(route->name(), "modal");
    // A route that is neither of the two workspace kinds counts as a plain page. That is also the
    // only opaque kind of the three.
    const std::string kind = dynamic_cast<WorkspaceOverlayRoute*>(route)  ? "overlay"
                             : dynamic_cast<WorkspacePanelRoute*>(route) ? "panel"
                                                                         : "page";
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(route->isOpaque(), kind == "page");
    // Leaves the navigator as it was before, ready for the next case.
    navigator->pop(json("done"));
    settle();
    EXPECT_EQ(runTask(std::move(task)), json("done"));
  }
}

TEST_F(AppModalTest, AWidePanelPageFirstPopsBackToTheFirstRoute) {
  pushExtraPage();  // the window is 900 × 700: wide
  auto task = showAppModal(home, new SizedPage, "panel", {.panelPage = true});
  settle();
  // The extra page was popped, leaving home and the panel; had it stayed, there would be three.
  // Its task ends with a null result.
  ASSERT_EQ(navigator->routes().size(), 2u);
  EXPECT_EQ(navigator->routes().front()->name(), "home");
  EXPECT_EQ(runTask(std::move(*extra)), json());
  navigator->pop();
  settle();
  runTask(std::move(task));
}

TEST_F(AppModalTest, ANarrowPanelPageStacksAndReplaceCompletesTheOldRouteWithTrue) {
  window->resize(600, 700);
  // Both are brought to the narrow width before anything is pushed.
  navigator->resize(window->size());
  pushExtraPage();
  auto task = showAppModal(home, new SizedPage, "panel", {.panelPage = true, .replace = true});
  settle();
  // Here the panel took the extra page's place, and that page's task ends with true instead of
  // null.
  ASSERT_EQ(navigator->routes().size(), 2u);
  EXPECT_EQ(navigator->currentRoute()->name(), "panel");
  EXPECT_EQ(runTask(std::move(*extra)), json(true));
  navigator->pop();
  settle();
  runTask(std::move(task));
}

TEST_F(AppModalTest, TheAdaptiveHostWrapsThePage) {
  QPointer<QWidget> wrapped;
  // Starts as true, so the later check for false also proves that the hook was called.
  bool sawOverlay = true;
  dialogsHomePort.fill({.adaptivePageHost = [&](QWidget* page, bool overlayPage, bool) -> QWidget* {
    auto* host = new SizedPage;
    // The host becomes the page's parent and thereby owns it.
    page->setParent(host);
    wrapped = page;
    sawOverlay = overlayPage;
    return host;
  }});
  auto* page = new SizedPage;
  auto task = showAppModal(home, page, "hosted");
  settle();
  EXPECT_EQ(wrapped.data(), page);
  EXPECT_FALSE(sawOverlay);
  navigator->pop();
  settle();
  runTask(std::move(task));
}

}  // namespace
}  // namespace orvane::common
