/*
 * Tests a page made of titled sections and the strip of tabs that jumps between them and reorders
 * them. The strip reports taps and drags as indices through callbacks, and the page turns a valid
 * move into a new section order for its owner. Mouse events are sent to real widgets, so the drag
 * tests depend on the strip being sized and shown first. Pages are pushed on a navigator that
 * already holds a home page, which lets a close request pop them. Scrolling, the hold delay and
 * closing are awaited on the event loop.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"
#include "user_data/views/ports.h"
#include "user_data/views/ui/section_page.h"
#include "user_data/views/ui/section_tab_strip.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runLoopUntil;

class SectionViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator.resize(520, 760);
    push(new QWidget);
    navigator.show();
  }
  // The callbacks placed in this port refer to locals of a test, so they must not stay behind
  // after it.
  void TearDown() override { sectionPageTimeSliderPort.fill({}); }
  void push(QWidget* page) {
    // Detached, since the test body is no coroutine and must go on while the page is open.
    platform::runDetached([](platform::ui::Navigator* n, QWidget* p) -> QCoro::Task<> {
      co_await n->push(std::make_unique<platform::ui::PageRoute>(p));
    }(&navigator, page));
  }
  // A section of `height` pixels titled `title`.
  static PageSection section(QWidget* body, const QString& title, int height) {
    // The body becomes the label's parent and owner, and the returned section merely points to it.
    // The body needs its layout before this is called.
    auto* view = new QLabel(title, body);
    view->setFixedHeight(height);
    view->setStyleSheet(QStringLiteral("border:1px solid #556;"));
    body->layout()->addWidget(view);
    return {.view = view, .title = title, .item = title.toStdString()};
  }

  platform::ui::Navigator navigator;
};

QPoint centreOf(const QWidget* widget) { return widget->rect().center(); }

TEST_F(SectionViewsTest, TabsTapTheirSectionAndAStripWithoutSectionsTakesNoSpace) {
  std::vector<int> tapped;
  // The empty last callback means no reordering, and therefore the tabs cannot be dragged.
  SectionTabStrip strip({"Sun", "Moon", "Weather"}, [&](int i) { tapped.push_back(i); }, {}, &navigator);
  strip.resize(400, 60);
  strip.show();
  ASSERT_EQ(strip.tabs().size(), 3u);
  QTest::mouseClick(strip.tabs()[1], Qt::LeftButton, {}, centreOf(strip.tabs()[1]));
  EXPECT_EQ(tapped, std::vector<int>{1});
  EXPECT_FALSE(strip.tabs()[1]->isDraggable());
  EXPECT_EQ(strip.tabs()[1]->toolTip(), "Moon");

  SectionTabStrip empty({}, {}, {}, &navigator);
  EXPECT_TRUE(empty.tabs().empty());
  // A strip with no tabs gives up its height, so a layout leaves no gap for it.
  EXPECT_EQ(empty.maximumHeight(), 0);

  SectionTabStrip longTitle({"A rather long section title that cannot fit on two short lines at all"}, {}, {},
                            &navigator);
  const QString shown = longTitle.tabs()[0]->shownTitle();
  // One line break means two lines. What does not fit is cut off with an ellipsis instead of
  // adding a third line or widening the tab.
  EXPECT_EQ(shown.count('\n'), 1);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
  EXPECT_LE(longTitle.tabs()[0]->sizeHint().width(), SectionTab::kMaxWidth + 10);
  EXPECT_GE(SectionTabStrip({"x"}, {}, {}, &navigator).tabs()[0]->sizeHint().height(), SectionTab::kMinHeight);
}

TEST_F(SectionViewsTest, DraggingATabOntoAnotherReordersAndOntoItselfDoesNothing) {
  std::vector<std::pair<int, int>> moves;
  std::vector<int> tapped;
  SectionTabStrip strip({"Sun", "Moon", "Weather"}, [&](int i) { tapped.push_back(i); },
                        [&](int from, int to) { moves.emplace_back(from, to); }, &navigator);
  strip.resize(400, 60);
  strip.show();
  SectionTab* sun = strip.tabs()[0];
  SectionTab* weather = strip.tabs()[2];
  ASSERT_TRUE(sun->isDraggable());
  // The payload is the index of the dragged tab, so a tab refuses itself as a drop target.
  EXPECT_FALSE(sun->acceptsPayload(0));
  EXPECT_TRUE(sun->acceptsPayload(2));

  // A quick move beyond the slop starts the drag at once.
  const QPoint start = centreOf(sun);
  QTest::mousePress(sun, Qt::LeftButton, {}, start);
  QTest::mouseMove(sun, start + QPoint(30, 0));
  ASSERT_EQ(strip.draggedIndex(), 0);
  ASSERT_NE(strip.dragImage(), nullptr);
  // The pressed tab keeps receiving the mouse until release, so the target's centre has to be
  // given in the coordinates of "Sun".
  const QPoint overWeather = sun->mapFromGlobal(weather->mapToGlobal(centreOf(weather)));
  QTest::mouseMove(sun, overWeather);
  EXPECT_TRUE(weather->isDropHovered());
  strip.grab().save("section_tab_strip_dragging.png");
  QTest::mouseRelease(sun, Qt::LeftButton, {}, overWeather);
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 2}}));
  EXPECT_FALSE(weather->isDropHovered());
  // A press that became a drag must not also count as a tap on release.
  EXPECT_TRUE(tapped.empty());

  // Held still for the delay, it drags too; dropped on itself, nothing.
  SectionTab* moon = strip.tabs()[1];
  QTest::mousePress(moon, Qt::LeftButton, {}, centreOf(moon));
  // The pointer has not moved, so only the passing of the delay can start this drag.
  EXPECT_TRUE(runLoopUntil([&] { return strip.draggedIndex().has_value(); }));
  QTest::mouseMove(moon, centreOf(moon) + QPoint(1, 0));
  EXPECT_FALSE(moon->isDropHovered());
  QTest::mouseRelease(moon, Qt::LeftButton, {}, centreOf(moon));
  // Still the one move from the first drag.
  EXPECT_EQ(moves.size(), 1u);
  EXPECT_FALSE(strip.draggedIndex().has_value());
}

TEST_F(SectionViewsTest, APageShowsTabsFromTwoSectionsAndScrollsToTheChosenOne) {
  auto* body = new QWidget;
  body->setLayout(new QVBoxLayout);
  // Together 1500 pixels high in a window of 760, so the page has something to scroll.
  std::vector<PageSection> sections{section(body, "Sun", 500), section(body, "Moon", 500), section(body, "Weather", 500)};
  std::vector<std::vector<std::string>> orders;
  auto* page = new SectionPage({.title = "Cards",
                                .body = body,
                                .sections = sections,
                                .onReorder =
                                    [&](std::vector<PageSection> order) {
                                      std::vector<std::string> items;
                                      for (const auto& s : order) items.push_back(s.item);
                                      orders.push_back(items);
                                    }});
  push(page);
  ASSERT_TRUE(runLoopUntil([page] { return page->isVisible(); }));
  ASSERT_NE(page->tabStrip(), nullptr);
  EXPECT_TRUE(page->titleCentred());
  page->grab().save("section_page.png");

  page->scrollToSection(2);
  QScrollBar* bar = page->scrollArea()->verticalScrollBar();
  // A section near the end cannot reach the top if less than a viewport lies below its start, so
  // the bar's maximum caps the target. The position is awaited, as scrolling may take time.
  EXPECT_TRUE(runLoopUntil([&] { return bar->value() == std::min(bar->maximum(), sections[2].view->y()); }));

  // A move onto itself, a target past the last index 2 and a negative source are all ignored
  // without calling onReorder.
  page->moveSection(1, 1);
  page->moveSection(0, 3);
  page->moveSection(-1, 0);
  EXPECT_TRUE(orders.empty());
  page->moveSection(0, 2);
  // The target is the index after removal: taking "Sun" out leaves Moon and Weather, and index 2
  // is then the end.
  EXPECT_EQ(orders, (std::vector<std::vector<std::string>>{{"Moon", "Weather", "Sun"}}));
  EXPECT_EQ(page->sections().back().item, "Sun");

  auto* single = new QWidget;
  single->setLayout(new QVBoxLayout);
  auto* one = new SectionPage({.title = "One", .body = single, .sections = {section(single, "Only", 100)},
                               .actions = {new QLabel("x")}});
  // With a single section there is nothing to switch between, so no strip is built.
  EXPECT_EQ(one->tabStrip(), nullptr);
  EXPECT_FALSE(one->titleCentred());
  // This page was never pushed and has no parent, so the test deletes it itself.
  delete one;
}

TEST_F(SectionViewsTest, ACloseRequestClosesThePageOnceAndResetsTheTimeSlider) {
  std::vector<double> steps;
  sectionPageTimeSliderPort.fill({.setTimeScaleStep = [&](double step) { steps.push_back(step); }});
  platform::ValueNotifier<bool> closeRequest(false);
  int closes = 0;
  auto* body = new QWidget;
  body->setLayout(new QVBoxLayout);
  // Guarded, because closing may destroy the page while the test still holds the pointer.
  QPointer<SectionPage> page = new SectionPage(
      {.title = "Cards", .body = body, .closeRequest = &closeRequest, .onClose = [&] { ++closes; }, .sections = {}});
  push(page);
  ASSERT_TRUE(runLoopUntil([&] { return page && page->isVisible(); }));
  closeRequest.setValue(true);
  // Just the home page is left, so the navigator has nothing more to pop.
  EXPECT_TRUE(runLoopUntil([&] { return closes == 1 && !navigator.canPop(); }));
  // Going back to false makes the second true a change of value again, so a page still listening
  // would be told.
  closeRequest.setValue(false);
  closeRequest.setValue(true);
  // Runs any close still queued, so that the count below cannot pass merely because it was read
  // too early.
  platform::drainMicrotasks();
  EXPECT_EQ(closes, 1);
  // The time scale step is set to 0 once for the whole closing, not again for the repeated
  // request.
  EXPECT_EQ(steps, std::vector<double>{0});
}

}  // namespace
}  // namespace orvane::user_data
