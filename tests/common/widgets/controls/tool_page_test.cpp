/*
 * Tests the building blocks of tool pages: the scaffold with its title and back button, result
 * tiles, pickers, toggles and value rows. Most cases construct a control from an options struct,
 * resize it and read back a font, size or colour, or click it and look at what its callback
 * recorded. The back-button cases need more: a window with messages, a navigator and a manual
 * clock, supplied by a fixture. There each push or pop has to be settled before the result is
 * read.
 */
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/widgets/controls/text_scale.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/controls/tool_page_title.h"
#include "common/widgets/panes/nested_page_scope.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using platform::ui::ManualAnimationClock;
using platform::ui::Navigator;
using namespace testing;

QWidget* iconButton() {
  auto* b = new QWidget;
  b->setFixedSize(40, 40);
  return b;
}

TEST(ToolPageScaffold, CentresTheTitleWithAtMostOneRealAction) {
  struct Case {
    const char* name;
    std::vector<QWidget*> actions;
    // Left unset, the scaffold decides from the actions; a value overrides that in either
    // direction.
    std::optional<bool> centre;
    bool centred;
  };
  std::vector<Case> cases;
  cases.push_back({"no actions", {}, std::nullopt, true});
  cases.push_back({"two icon buttons", {iconButton(), iconButton()}, std::nullopt, false});
  // Spacers are not counted as actions, so this list holds one real button and the title stays
  // centred.
  cases.push_back({"one button and a spacer", {iconButton(), ToolPageScaffold::spacerBox(8)}, std::nullopt, true});
  cases.push_back({"two spacers and a button", {ToolPageScaffold::spacerBox(4), ToolPageScaffold::spacerBox(4), iconButton()},
                   std::nullopt, true});
  cases.push_back({"asked to centre", {iconButton(), iconButton()}, true, true});
  cases.push_back({"asked not to", {}, false, false});
  for (auto& c : cases) {
    ToolPageScaffold page({.title = QStringLiteral("Hyperfocal"), .actions = c.actions, .centreTitle = c.centre});
    EXPECT_EQ(page.titleCentred(), c.centred) << c.name;
  }
}

// A window holding a navigator with a first page, for the back-button cases.
class ScaffoldBackTest : public ::testing::Test {
 protected:
  // The messages are provided before any page is pushed, and the navigator is sized by hand
  // because no layout does it.
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(400, 500);
    provideTestMessages(window.get());
    navigator = new Navigator(window.get());
    navigator->resize(window->size());
    window->show();
  }
  // The pending push tasks are dropped first, then the window takes the navigator and its pages
  // with it. Draining afterwards runs what that destruction queued while the clock is still alive.
  void TearDown() override {
    tasks.clear();
    window.reset();
    platform::drainMicrotasks();
  }
  void push(QWidget* page) {
    // The task finishes when its page is popped, so it is stored instead of awaited; waiting for
    // it here would block the test.
    tasks.push_back(navigator->push(std::make_unique<platform::ui::PageRoute>(page)));
    clock.settle();
  }

  // Declared first, so it is destroyed after the window and the tasks.
  ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  // Owned by the window through its parent, so the pointer is dangling once the window is reset.
  Navigator* navigator = nullptr;
  std::vector<QCoro::Task<nlohmann::json>> tasks;
};

TEST_F(ScaffoldBackTest, TheBackButtonFollowsThePaneOrTheRoute) {
  auto* first = new ToolPageScaffold({.title = QStringLiteral("First")});
  push(first);
  EXPECT_EQ(first->backButton(), nullptr) << "the first route cannot be popped";

  auto* second = new ToolPageScaffold({.title = QStringLiteral("Second")});
  push(second);
  ASSERT_NE(second->backButton(), nullptr);
  click(second->backButton(), QPointF(20, 20));
  // The pop continues in a microtask and then animates, so both have to run before canPop() tells
  // the outcome.
  platform::drainMicrotasks();
  clock.settle();
  EXPECT_FALSE(navigator->canPop());

  // In a workspace pane at depth 2 the round button closes the pane from there.
  std::vector<int> closedFrom;
  auto* holder = new QWidget;
  NestedPageScope pane{.index = 2, .pushNestedPage = {}, .popNestedPagesTo = [&](int index) { closedFrom.push_back(index); }};
  // The scope is given a pointer to the local pane, which is why changing its index further down
  // is seen by the page.
  platform::ui::provideScope(holder, &pane);
  auto* inPane = new ToolPageScaffold({.title = QStringLiteral("In pane")}, holder);
  (new QVBoxLayout(holder))->addWidget(inPane);
  push(holder);
  ASSERT_NE(inPane->backButton(), nullptr);
  EXPECT_EQ(inPane->backButton()->size(), QSize(42, 42)) << "the round icon button";
  EXPECT_EQ(inPane->backButton()->x(), 8);
  click(inPane->backButton(), QPointF(20, 20));
  // The pane's own index, 2, is passed on, meaning it closes from that depth.
  EXPECT_EQ(closedFrom, std::vector<int>{2});
  EXPECT_TRUE(navigator->canPop()) << "the pane, not the navigator, went back";

  // At depth 0 (the root page of a pane host) the route decides: it can be popped here.
  pane.index = 0;
  // Hiding and showing the page makes it look at the scope again and choose its back button anew.
  // The button is fetched afresh afterwards, since the earlier one may have been replaced.
  inPane->hide();
  inPane->show();
  ASSERT_NE(inPane->backButton(), nullptr);
  EXPECT_NE(inPane->backButton()->size(), QSize(42, 42)) << "the ordinary back button";
  click(inPane->backButton(), QPointF(20, 20));
  platform::drainMicrotasks();
  clock.settle();
  EXPECT_FALSE(navigator->canPop());
  // Still the one entry from the earlier click, so this time the pane's callback was left alone.
  EXPECT_EQ(closedFrom.size(), 1u);
}

TEST(ToolPageScaffold, AGivenTitleSizeShrinksALongTitleToFit) {
  ToolPageScaffold page({.title = QStringLiteral("Depth of field and hyperfocal distance"), .titleSize = 20});
  page.resize(220, 300);
  EXPECT_LT(page.titleFont().pixelSize(), 20);
  // Growing the page brings the size back to 20, so fitting starts from the given size rather than
  // from the last shrunken one.
  page.resize(1200, 300);
  EXPECT_EQ(page.titleFont().pixelSize(), 20);
}

TEST(ToolPageScaffold, ANewTitleIsTheOneShown) {
  ToolPageScaffold page({.title = QStringLiteral("Depth"), .titleSize = 20});
  page.resize(220, 300);
  // The short title fits at full size in 220 px, which pins the later shrinking on the new text
  // and not on the width.
  EXPECT_EQ(page.titleFont().pixelSize(), 20);
  page.setTitle(QStringLiteral("Depth of field and hyperfocal distance"));
  EXPECT_LT(page.titleFont().pixelSize(), 20) << "the new, longer title is fitted";
  auto* shown = dynamic_cast<ToolPageTitle*>(page.findChild<QWidget*>(QStringLiteral("toolPageTitle")));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->title(), QStringLiteral("Depth of field and hyperfocal distance"));
}

TEST(ResultTile, AValueWiderThanTheTileIsDrawnSmaller) {
  ResultTile tile({.title = QStringLiteral("Exposure"), .value = QStringLiteral("1/8000 s at f/22"), .unit = QStringLiteral("EV")});
  tile.resize(600, 80);
  const int roomy = tile.valueFont().pixelSize();
  tile.resize(120, 80);
  EXPECT_LT(tile.valueFont().pixelSize(), roomy);
  // With enough room the value uses the theme's text size for 1.85, rounded to whole pixels; that
  // is the upper end the narrow tile shrinks from.
  EXPECT_EQ(roomy, static_cast<int>(std::lround(platform::ui::Theme::application().textSize(1.85))));
}

TEST(SegmentedPicker, HighlightsTheSelectedItemAndReportsEveryTap) {
  std::vector<int> picked;
  SegmentedPicker<int> picker(20, {10, 20, 30}, [](const int& v) { return QString::number(v); },
                              [&](const int& v) { picked.push_back(v); });
  picker.resize(300, 33);
  EXPECT_EQ(picker.selectedIndex(), 1);
  click(&picker, picker.segmentRect(1).center());
  click(&picker, picker.segmentRect(2).center());
  // 20 was already selected, yet tapping it is reported like any other segment.
  EXPECT_EQ(picked, (std::vector<int>{20, 30}));
  // A value that is not among the items highlights nothing, shown as index -1.
  SegmentedPicker<int> none(99, {10, 20}, [](const int& v) { return QString::number(v); }, [](const int&) {});
  EXPECT_EQ(none.selectedIndex(), -1);
}

TEST(CheckToggle, SizeFollowsTheTextScaleWithinItsBoundsAndDisabledIgnoresTaps) {
  QWidget root;
  TextScale scale{2.0};
  platform::ui::provideScope(&root, &scale);
  auto* toggle = new CheckToggle({.value = true, .size = 24}, &root);
  // The scale's effect stops at 1.6: 24 × 1.6 = 38.4, not 48 for a factor of 2. Below 1 it has no
  // effect, so 0.8 leaves 24 instead of giving 19.2.
  EXPECT_DOUBLE_EQ(toggle->iconSize(), 38.4);
  // The toggle reads the scope through the pointer, so the new factor counts without rebuilding
  // it.
  scale.factor = 0.8;
  EXPECT_DOUBLE_EQ(toggle->iconSize(), 24);

  int taps = 0;
  CheckToggle disabled({.value = true, .onChanged = [&](bool) { ++taps; }, .enabled = false});
  disabled.resize(36, 36);
  // The callback is set on purpose, so the missing tap comes from the disabled state.
  click(&disabled, QPointF(18, 18));
  EXPECT_EQ(taps, 0);
  EXPECT_NE(disabled.iconColour().rgb(), platform::ui::Theme::application().colors().accent.rgb());
  EXPECT_LT(disabled.iconColour().alphaF(), 0.5);

  std::vector<bool> changes;
  CheckToggle enabled({.value = true, .onChanged = [&](bool v) { changes.push_back(v); }});
  enabled.resize(36, 36);
  click(&enabled, QPointF(18, 18));
  // The callback receives the value wanted next, the opposite of the current one.
  EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST(CheckboxTile, TapsAnywhereToggleOnlyWithACallback) {
  std::vector<bool> changes;
  CheckboxTile tile({.value = false, .onChanged = [&](bool v) { changes.push_back(v); }, .title = QStringLiteral("Auto")});
  tile.resize(300, 56);
  // This point is near the tile's upper left, and the inert tile is tapped near its right end.
  click(&tile, QPointF(20, 20));
  EXPECT_EQ(changes, std::vector<bool>{true});
  // Without a callback the tile can't be toggled, and its icon fades as a disabled one does.
  CheckboxTile inert({.value = true, .title = QStringLiteral("Locked")});
  inert.resize(300, 56);
  click(&inert, QPointF(280, 28));
  EXPECT_FALSE(inert.toggle()->tappable());
  EXPECT_LT(inert.toggle()->iconColour().alphaF(), 0.5);
}

TEST(LinkStatusButton, HiddenTakesNoSpaceAndTheTooltipFollowsTheLink) {
  LinkStatusButton hidden({.linked = true, .hidden = true});
  // The size hint keeps a layout from reserving room, and the zero maximum keeps it from
  // stretching the button.
  EXPECT_EQ(hidden.sizeHint(), QSize(0, 0));
  EXPECT_EQ(hidden.maximumSize(), QSize(0, 0));
  LinkStatusButton linked({.linked = true, .tooltipWhenUnlinked = "Connect", .tooltipWhenLinked = "Disconnect"});
  EXPECT_EQ(linked.toolTip(), QStringLiteral("Disconnect"));
  EXPECT_FALSE(linked.isEnabled()) << "no action: disabled";
}

TEST(LabeledValueRow, OnlyATappableValueIsAButton) {
  int taps = 0;
  LabeledValueRow plain({.label = QStringLiteral("Distance"), .value = QStringLiteral("12 m"), .hint = QStringLiteral("x")});
  // Without onTap there is no separate value view, even though a hint was given.
  EXPECT_EQ(plain.valueView(), nullptr);
  LabeledValueRow tappable({.label = QStringLiteral("Distance"), .value = QStringLiteral("12 m"),
                            .onTap = [&] { ++taps; }, .hint = QStringLiteral("Copy")});
  tappable.resize(300, 30);
  ASSERT_NE(tappable.valueView(), nullptr);
  // The hint becomes the tooltip of the tappable value.
  EXPECT_EQ(tappable.valueView()->toolTip(), QStringLiteral("Copy"));
  click(tappable.valueView(), QPointF(3, 3));
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace orvane::common
