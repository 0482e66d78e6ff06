/*
 * Drives a real SheetActionBar with synthetic mouse events and checks its button sizes, its edit
 * mode and the layouts that edit mode stores. The bars come from makeBar; the tests find the spots
 * to press with slotRect and badgeRect and read the outcome from the visible and hidden keys and
 * from SheetActionLayoutStore. A bar with a layout id can be edited after a long press, one
 * without an id cannot. The store is shared by the whole process and backed by a preference, so
 * the fixture clears both around every test.
 */
#include "map/selection/ui/sheet_action_bar.h"

#include <QPainter>

#include "map/selection/sheet_action_layout_store.h"
#include "platform/core/preferences.h"
#include "selection_ui_fixture.h"
#include "support/log_capture.h"

namespace orvane::map {
namespace {

using Keys = std::vector<std::string>;

class SheetActionBarTest : public testing::SelectionUiTest {
 protected:
  void SetUp() override {
    SelectionUiTest::SetUp();
    // Both steps are needed. With the preference alone removed, the store could still hold layouts
    // from an earlier test; with the store alone reset, the next load would read the old text
    // again.
    platform::Preferences::instance().remove(SheetActionLayoutStore::kPreferenceKey);
    SheetActionLayoutStore::instance().resetForTesting();
  }
  void TearDown() override {
    platform::Preferences::instance().remove(SheetActionLayoutStore::kPreferenceKey);
    SheetActionLayoutStore::instance().resetForTesting();
  }

  // `id` serves as both the key and the label. The action keeps the `taps` pointer, so the counter
  // must live as long as the bar can be tapped; with a null pointer the action has no onTap.
  SheetAction action(const char* id, const char* icon, int* taps = nullptr) {
    SheetAction made{.icon = icon, .label = QString::fromLatin1(id), .id = std::string(id)};
    if (taps != nullptr) made.onTap = [taps] { ++*taps; };
    return made;
  }

  // The window is the parent and deletes the bar, so a test may make several and drop the
  // pointers. The window itself stays hidden in these tests, which does no harm to the mouse
  // helpers, as they send events straight to the bar.
  SheetActionBar* makeBar(std::vector<SheetAction> actions, std::optional<std::string> layoutId, int width = 430) {
    auto* bar = new SheetActionBar(std::move(actions), std::move(layoutId), &window);
    bar->resize(width, bar->sizeHint().height());
    bar->show();
    return bar;
  }

  // Ends the hold by hand instead of waiting for it. The button is still down afterwards, so the
  // caller has to send the release. A failed ASSERT_TRUE leaves this helper but not the test that
  // called it.
  void longPress(SheetActionBar* bar, QPointF at) {
    mouse(bar, QEvent::MouseButtonPress, at);
    ASSERT_TRUE(bar->holdPending());
    bar->elapseHoldForTesting();
  }
};

TEST_F(SheetActionBarTest, KeysFallBackToAnchorAndIconAndRepeatsAreNumbered) {
  SheetAction anchored{.icon = "share", .label = "Share", .anchorId = std::string("home.selection.share")};
  SheetAction bare{.icon = "star", .label = "Star"};
  SheetActionBar* bar = makeBar({action("open", "open_in_new"), action("open", "open_in_new"), anchored, bare}, {});
  ASSERT_EQ(bar->defaultKeys().size(), 4u);
  EXPECT_EQ(bar->defaultKeys()[0], "open");
  EXPECT_EQ(bar->defaultKeys()[1], "open#1");
  EXPECT_EQ(bar->defaultKeys()[2], "home.selection.share");
  // rfind with position 0 can match at the very start alone, so a result of 0 means the key begins
  // with "icon:".
  EXPECT_EQ(bar->defaultKeys()[3].rfind("icon:", 0), 0u);
  EXPECT_NE(bar->defaultKeys()[3], "icon:0") << "the star has a code point";
}

TEST_F(SheetActionBarTest, FourShareTheWidthAndFiveScroll) {
  SheetActionBar* four =
      makeBar({action("a", "add"), action("b", "add"), action("c", "add"), action("d", "add")}, {}, 430);
  // The last button ends exactly at the right edge: 330 + 100 = 430. The four buttons take 400 of
  // the width, which leaves 30 between them.
  EXPECT_DOUBLE_EQ(four->buttonWidth(), 100);
  EXPECT_DOUBLE_EQ(four->slotRect("d")->left(), 330);
  SheetActionBar* five = makeBar(
      {action("a", "add"), action("b", "add"), action("c", "add"), action("d", "add"), action("e", "add")}, {}, 465);
  // Five buttons of 100 need 500 before any gaps, more than the 465 there are, so the bar keeps
  // the button width and lets the row run past its edge.
  EXPECT_DOUBLE_EQ(five->buttonWidth(), 100);
  grabTo(four, "action_bar_four");
}

TEST_F(SheetActionBarTest, TapRunsTheActionAndWithoutLayoutIdNoEditMode) {
  int taps = 0;
  SheetActionBar* bar = makeBar({action("open", "open_in_new", &taps), action("share", "share")}, {});
  click(bar, bar->slotRect("open")->center());
  EXPECT_EQ(taps, 1);
  // Press and release are sent apart here, because holdPending has to be read while the button is
  // down.
  mouse(bar, QEvent::MouseButtonPress, bar->slotRect("share")->center());
  EXPECT_FALSE(bar->holdPending()) << "a bar without a layout id cannot be edited";
  mouse(bar, QEvent::MouseButtonRelease, bar->slotRect("share")->center());
  EXPECT_FALSE(bar->editing());
}

TEST_F(SheetActionBarTest, OwnLongPressWinsOverEditMode) {
  int longPresses = 0;
  SheetAction held = action("open", "open_in_new");
  held.onLongPress = [&longPresses] { ++longPresses; };
  SheetActionBar* bar = makeBar({held, action("share", "share")}, std::string("marker"));
  // The bar has a layout id, so this hold would start edit mode if the action had no onLongPress
  // of its own.
  longPress(bar, bar->slotRect("open")->center());
  mouse(bar, QEvent::MouseButtonRelease, bar->slotRect("open")->center());
  EXPECT_EQ(longPresses, 1);
  EXPECT_FALSE(bar->editing());
}

TEST_F(SheetActionBarTest, EditModeRemovesAddsBackResetsAndStores) {
  int taps = 0;
  SheetActionBar* bar =
      makeBar({action("open", "open_in_new", &taps), action("share", "share"), action("delete", "delete")},
              std::string("marker"));
  longPress(bar, QPointF(bar->width() - 2, 5));  // beside the buttons: edit mode without a drag
  mouse(bar, QEvent::MouseButtonRelease, QPointF(bar->width() - 2, 5));
  ASSERT_TRUE(bar->editing());
  EXPECT_FALSE(bar->draggedKey());
  grabTo(bar, "action_bar_editing");

  click(bar, bar->badgeRect("share")->center());
  EXPECT_EQ(bar->visibleKeys(), (Keys{"open", "delete"}));
  EXPECT_EQ(bar->hiddenKeys(), (Keys{"share"}));
  // Removing a button stores the layout at once, without waiting for "edit:done". The assertion
  // also guards the dereference in the next check.
  ASSERT_TRUE(SheetActionLayoutStore::instance().layoutFor("marker"));
  EXPECT_EQ(SheetActionLayoutStore::instance().layoutFor("marker")->hidden, (std::set<std::string>{"share"}));
  grabTo(bar, "action_bar_editing_removed");

  // The removed one waits at the end and comes back with its "+".
  click(bar, bar->slotRect("removed:share")->center());
  // The button returns at the end, not to its old place between open and delete.
  EXPECT_EQ(bar->visibleKeys(), (Keys{"open", "delete", "share"}));

  click(bar, bar->slotRect("edit:reset")->center());
  EXPECT_EQ(bar->visibleKeys(), (Keys{"open", "share", "delete"}));
  // A reset drops the stored entry instead of storing the default order, so the bar is back on the
  // order its actions were given in.
  EXPECT_FALSE(SheetActionLayoutStore::instance().layoutFor("marker"));

  click(bar, bar->slotRect("edit:done")->center());
  EXPECT_FALSE(bar->editing());
  EXPECT_EQ(taps, 0) << "edit mode never runs an action";
}

// Goes from two visible buttons to one, then clicks the badge of the one that is left: the click
// changes nothing.
TEST_F(SheetActionBarTest, TheLastVisibleButtonCannotBeRemoved) {
  SheetActionBar* bar = makeBar({action("open", "open_in_new"), action("share", "share")}, std::string("point"));
  longPress(bar, QPointF(bar->width() - 2, 5));
  mouse(bar, QEvent::MouseButtonRelease, QPointF(bar->width() - 2, 5));
  click(bar, bar->badgeRect("share")->center());
  EXPECT_EQ(bar->visibleKeys(), (Keys{"open"}));
  click(bar, bar->badgeRect("open")->center());
  EXPECT_EQ(bar->visibleKeys(), (Keys{"open"}));
}

TEST_F(SheetActionBarTest, DraggingMovesAButtonAndStoresTheOrder) {
  SheetActionBar* bar = makeBar({action("a", "add"), action("b", "add"), action("c", "add")}, std::string("track"));
  // The long press on a button enters edit mode with that button dragged.
  const QPointF start = bar->slotRect("a")->center();
  longPress(bar, start);
  ASSERT_TRUE(bar->editing());
  ASSERT_EQ(bar->draggedKey(), "a");
  // Takes the x of c and keeps the y of the press, so the drag is purely sideways. Dropping a on
  // the last slot moves b and c one place forward.
  const QPointF end(bar->slotRect("c")->center().x(), start.y());
  mouse(bar, QEvent::MouseMove, end);
  grabTo(bar, "action_bar_dragging");
  mouse(bar, QEvent::MouseButtonRelease, end);
  EXPECT_FALSE(bar->draggedKey());
  EXPECT_EQ(bar->visibleKeys(), (Keys{"b", "c", "a"}));
  EXPECT_EQ(SheetActionLayoutStore::instance().layoutFor("track")->order, (Keys{"b", "c", "a"}));

  // Another bar of the same layout id shows the stored order.
  SheetActionBar* second = makeBar({action("a", "add"), action("b", "add"), action("c", "add")}, std::string("track"));
  EXPECT_EQ(second->visibleKeys(), (Keys{"b", "c", "a"}));
  // Losing the layout id leaves edit mode.
  bar->setActions({action("a", "add")}, std::nullopt);
  EXPECT_FALSE(bar->editing());
}

TEST_F(SheetActionBarTest, StoreLoadsAndSurvivesBadText) {
  platform::Preferences::instance().setString(
      SheetActionLayoutStore::kPreferenceKey,
      R"({"planShot": {"order": ["share", "open"], "hidden": ["delete"]}, "camera": 3})");
  SheetActionLayoutStore& store = SheetActionLayoutStore::instance();
  store.ensureLoaded();
  EXPECT_EQ(store.layoutFor("planShot")->order, (Keys{"share", "open"}));
  // The value 3 is not a layout, so this entry is left out while "planShot" beside it still loads.
  EXPECT_FALSE(store.layoutFor("camera"));

  // Puts the store back to its unloaded state, so that the next ensureLoaded reads the new text.
  store.resetForTesting();
  platform::Preferences::instance().setString(SheetActionLayoutStore::kPreferenceKey, "not json");
  // Must exist before the load, or the message would be written before anything captures it.
  orvane::testing::LogCapture log;
  store.ensureLoaded();
  EXPECT_FALSE(store.layoutFor("planShot"));
  EXPECT_TRUE(log.contains("SheetActionLayoutStore load failed: "));

  // A save writes the whole map as JSON.
  store.setLayout("scene", {{"b", "a"}, {"c"}});
  // Parsed before it is compared, so spacing and the order of the members do not matter. The
  // failed load left no layouts behind, which is why "scene" is the single entry and the bad text
  // is gone.
  const nlohmann::json saved =
      nlohmann::json::parse(*platform::Preferences::instance().getString(SheetActionLayoutStore::kPreferenceKey));
  EXPECT_EQ(saved, nlohmann::json::parse(R"({"scene": {"order": ["b", "a"], "hidden": ["c"]}})"));
}

TEST_F(SheetActionBarTest, IconBuilderPaintsInTheBarsColour) {
  QColor given;
  SheetAction readout = action("readout", "straighten");
  readout.iconBuilder = [&given](QPainter&, const QRectF&, const QColor& colour) { given = colour; };
  SheetActionBar* bar = makeBar({readout}, {});
  // grab paints the bar before it returns and so runs the icon builder. `given` starts as an
  // invalid colour, so a valid one proves that the builder was called with a real colour.
  bar->grab();
  EXPECT_TRUE(given.isValid());
}

}  // namespace
}  // namespace orvane::map
