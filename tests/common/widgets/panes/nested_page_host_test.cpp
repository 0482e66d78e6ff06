#include "common/widgets/panes/nested_page_host.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <memory>
#include <string>
#include <vector>

#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/dialogs/hover_tooltip.h"
#include "common/widgets/panes/open_page.h"
#include "common/widgets/panes/layout_nested_pages.h"
#include "common/widgets/view_test_fixture.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/scope.h"

namespace orvane::common {
namespace {

// The end of an awaited page: whether its future has completed.
struct Watched {
  std::shared_ptr<bool> done = std::make_shared<bool>(false);
  QCoro::Task<> task;
};

QCoro::Task<> markDone(QCoro::Task<void> closed, std::shared_ptr<bool> done) {
  co_await closed;
  *done = true;
}

// A tool page titled `name`, its object named after it.
PageBuilder namedPage(const char* name) {
  return [name] {
    auto* page = new ToolPageScaffold({.title = QString::fromUtf8(name), .body = new QLabel(name)});
    page->setObjectName(name);
    return page;
  };
}

class NestedPageHostTest : public testing::ViewTest {
 protected:
  void SetUp() override {}

  // A window of `size` whose navigator shows a host over the route "home"
  // with the root page "root", laid out by the split layout.
  void openHost(QSize size) {
    openWindow(size);
    host = new NestedPageHost(namedPage("root"), layoutNestedPages);
    routeTask = navigator->push(std::make_unique<platform::ui::PageRoute>(host));
    settle();
  }

  // Opens `name` from the page at `index` and watches its future.
  Watched& openFrom(int index, const char* name) {
    watched.push_back(std::make_unique<Watched>());
    Watched& w = *watched.back();
    w.task = markDone(host->pushNestedPage(index, namedPage(name)), w.done);
    settle();
    return w;
  }

  // The names of the pages in the stack, root first.
  std::vector<std::string> stack() const {
    std::vector<std::string> names;
    for (int i = 0; i < host->pageCount(); ++i) names.push_back(host->page(i)->objectName().toStdString());
    return names;
  }

  bool shown(const char* name) const {
    auto* page = window->findChild<QWidget*>(name);
    return page != nullptr && page->isVisibleTo(window.get());
  }

  NestedPageHost* host = nullptr;
  QCoro::Task<nlohmann::json> routeTask;
  std::vector<std::unique_ptr<Watched>> watched;
};

TEST_F(NestedPageHostTest, OpeningFromAPaneClosesThePagesAfterIt) {
  openHost({1200, 800});
  EXPECT_EQ(stack(), (std::vector<std::string>{"root"}));
  Watched& a = openFrom(0, "A");
  Watched& b = openFrom(1, "B");
  EXPECT_EQ(stack(), (std::vector<std::string>{"root", "A", "B"}));
  EXPECT_FALSE(*a.done);
  EXPECT_FALSE(*b.done);

  // C from A: B goes and its opener hears it; root, A and C stay.
  Watched& c = openFrom(1, "C");
  EXPECT_EQ(stack(), (std::vector<std::string>{"root", "A", "C"}));
  EXPECT_TRUE(*b.done);
  EXPECT_FALSE(*a.done);
  EXPECT_EQ(window->findChild<QWidget*>("B"), nullptr) << "a closed page is deleted";

  // From the root: A (and C after it) close first, then D stands beside the root.
  openFrom(0, "D");
  EXPECT_EQ(stack(), (std::vector<std::string>{"root", "D"}));
  EXPECT_TRUE(*a.done);
  EXPECT_TRUE(*c.done);
}

TEST_F(NestedPageHostTest, CloseTakesThePageAndThoseAfterItButNeverTheRoot) {
  openHost({1200, 800});
  Watched& a = openFrom(0, "A");
  Watched& b = openFrom(1, "B");
  for (int index : {0, 3, 7, -1}) {
    host->popNestedPagesTo(index);
    settle();
    EXPECT_EQ(host->pageCount(), 3) << index;
  }
  host->popNestedPagesTo(1);
  settle();
  EXPECT_EQ(stack(), (std::vector<std::string>{"root"}));
  EXPECT_TRUE(*a.done);
  EXPECT_TRUE(*b.done);
}

TEST_F(NestedPageHostTest, EachPageKnowsItsDepthAndItsChevronClosesIt) {
  openHost({1200, 800});
  openFrom(0, "A");
  Watched& b = openFrom(1, "B");
  auto* pageB = static_cast<ToolPageScaffold*>(host->page(2));
  ASSERT_EQ(nestedPageOf(pageB)->index, 2);
  EXPECT_EQ(nestedPageOf(host->page(0))->index, 0);
  ASSERT_NE(static_cast<ToolPageScaffold*>(host->page(0))->backButton(), nullptr);
  EXPECT_NE(static_cast<ToolPageScaffold*>(host->page(0))->backButton()->size(), QSize(42, 42))
      << "the root page shows the route's own back button";
  ASSERT_NE(pageB->backButton(), nullptr);
  click(pageB->backButton());
  settle();
  EXPECT_EQ(stack(), (std::vector<std::string>{"root", "A"}));
  EXPECT_TRUE(*b.done);
}

TEST_F(NestedPageHostTest, ACoveredPageKeepsItsViewUntilItShowsAgain) {
  openHost({700, 800});  // narrow: the newest page alone
  openFrom(0, "A");
  QWidget* pageA = host->page(1);
  auto* field = new QLabel("typed", pageA);
  openFrom(1, "B");
  EXPECT_FALSE(shown("A"));
  EXPECT_TRUE(shown("B"));
  host->popNestedPagesTo(2);
  settle();
  EXPECT_EQ(host->page(1), pageA);
  EXPECT_EQ(field->parentWidget(), pageA);
  EXPECT_TRUE(shown("A"));
}

TEST_F(NestedPageHostTest, NarrowWindowsShowTheNewestPaneAloneAndWideOnesTheRootBesideIt) {
  openHost({700, 800});
  EXPECT_TRUE(shown("root"));
  EXPECT_EQ(host->layoutView(), nullptr);
  openFrom(0, "A");
  EXPECT_TRUE(shown("A"));
  EXPECT_FALSE(shown("root"));

  window->resize(1000, 600);
  navigator->resize(window->size());
  settle();
  ASSERT_NE(host->layoutView(), nullptr);
  EXPECT_TRUE(shown("root"));
  EXPECT_TRUE(shown("A"));
  EXPECT_EQ(host->page(0)->parentWidget()->width(), kRootPaneWidth);

  window->resize(1000, 470);  // wide but too low
  navigator->resize(window->size());
  settle();
  EXPECT_EQ(host->layoutView(), nullptr);
  EXPECT_FALSE(shown("root"));
  EXPECT_TRUE(shown("A"));
}

TEST_F(NestedPageHostTest, TheSplitScrollsToTheNewestPaneAfterAnOpen) {
  openHost({860, 600});  // wide, but narrower than both panes together
  openFrom(0, "A");
  platform::FrameScheduler::instance().pumpFrame();
  QScrollArea* area = host->scrollArea();
  ASSERT_NE(area, nullptr);
  QScrollBar* bar = area->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  clock.advance(NestedPageHost::kRevealDuration / 2);
  EXPECT_GT(bar->value(), 0);
  EXPECT_LT(bar->value(), bar->maximum());
  clock.settle();
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(NestedPageHostTest, TheBackGestureClosesPanesFirstThenTheRoute) {
  openHost({1200, 800});
  Watched& a = openFrom(0, "A");
  Watched& b = openFrom(1, "B");
  ASSERT_TRUE(navigator->canPop());
  auto first = navigator->maybePop();
  settle();
  EXPECT_EQ(stack(), (std::vector<std::string>{"root", "A"}));
  EXPECT_TRUE(*b.done) << "the top page's opener hears it";
  EXPECT_FALSE(*a.done);
  auto second = navigator->maybePop();
  settle();
  EXPECT_EQ(stack(), (std::vector<std::string>{"root"}));
  EXPECT_TRUE(*a.done);
  EXPECT_TRUE(navigator->canPop()) << "the route stayed";
  auto third = navigator->maybePop();
  settle();
  EXPECT_FALSE(navigator->canPop()) << "with the root alone the route closes";
}

TEST_F(NestedPageHostTest, OpenPageUsesThePaneAndElsewhereARoute) {
  openHost({1200, 800});
  auto viaPane = openPage(host->page(0), namedPage("A"));
  settle();
  EXPECT_EQ(stack(), (std::vector<std::string>{"root", "A"}));
  auto fromA = openPage(host->page(1), namedPage("B"));
  settle();
  EXPECT_EQ(stack(), (std::vector<std::string>{"root", "A", "B"}));

  // Outside any pane the page is pushed on the navigator with the usual back button.
  const auto routesBefore = navigator->routes().size();
  auto viaRoute = openPage(home, namedPage("E"));
  settle();
  ASSERT_EQ(navigator->routes().size(), routesBefore + 1);
  auto* pageE = window->findChild<ToolPageScaffold*>("E");
  ASSERT_NE(pageE, nullptr);
  EXPECT_EQ(nestedPageOf(pageE), nullptr);
  ASSERT_NE(pageE->backButton(), nullptr);
  EXPECT_NE(pageE->backButton()->size(), QSize(42, 42));
}

TEST_F(NestedPageHostTest, OpenersHearOfPagesStillOpenWhenTheHostGoes) {
  openHost({1200, 800});
  Watched& a = openFrom(0, "A");
  Watched& b = openFrom(1, "B");
  Watched& c = openFrom(2, "C");
  // C closed before: its result is complete and disposal passes it by.
  host->popNestedPagesTo(3);
  settle();
  ASSERT_TRUE(*c.done);
  ASSERT_FALSE(*a.done);
  navigator->pop();
  settle();
  settle();  // the host is deleted at the end of the first
  EXPECT_TRUE(*a.done);
  EXPECT_TRUE(*b.done);
}

TEST_F(NestedPageHostTest, AHostWithTheRootAloneGoesQuietly) {
  openHost({1200, 800});
  QPointer<NestedPageHost> gone(host);
  navigator->pop();
  settle();
  settle();
  EXPECT_EQ(gone, nullptr);
  EXPECT_FALSE(navigator->canPop());
}

}  // namespace
}  // namespace orvane::common

namespace orvane::common {
namespace {

TEST(NestedPageHostTooltips, PagesInThePanesLieUnderATooltipHost) {
  NestedPageHost host([] { return new QLabel("root"); }, layoutNestedPages);
  auto* inside = new QWidget(&host);
  EXPECT_TRUE(hasTooltipHost(inside));
  QWidget outside;
  EXPECT_FALSE(hasTooltipHost(&outside));
}

}  // namespace
}  // namespace orvane::common
