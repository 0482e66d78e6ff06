/*
 * Shows a HomeWorkspaceView in an overlay window and checks how the settings reach its panes,
 * divider, menu and viewfinder notifier. The tests change a HomeWorkspaceState through free
 * functions and drain the microtasks, after which the view has its new layout; the notifier and
 * the stored last layout follow with pumped frames. The menu works in the other direction, from a
 * click to the state or to the viewfinder callbacks. The pane builders count their calls and keep
 * the last context, which tells a rebuilt pane from one that was merely hidden.
 */
#include "home/page/home_workspace_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/view_test_support.h"
#include "home/shell/home_workspace_scope.h"
#include "home/shell/home_workspace_state.h"
#include "home/shell/ui/workspace_menu.h"
#include "home/shell/ui/workspace_menu_row.h"
#include "home/shell/ui/workspace_split_divider.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/scope.h"
#include "support/solid_widget.h"
#include "support/test_isolation.h"

namespace orvane::home {
namespace {

// A workspace in an English window with an overlay for its menu; the panes
// are coloured stand-ins that count how often they were built.
class HomeWorkspaceViewTest : public ::testing::Test {
 protected:
  // Ends the window while the state and the notifier its view points to still exist, then runs the
  // pending deleteLater deletions, which would otherwise wait for an event loop.
  void TearDown() override {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Sets the viewfinder notifier and callbacks itself and keeps the caller's other options, such
  // as splitPossible. The view takes the state as it is now, so tests set the presentation first,
  // and frames are left for them to pump.
  HomeWorkspaceView* open(QSize size, HomeWorkspaceView::Options options = {}) {
    window = std::make_unique<platform::ui::OverlayHost>();
    window->resize(size);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    options.viewfinderShown = &viewfinderShown;
    options.viewfinder = {.openViewfinder = [this] { ++opened; }, .closeViewfinder = [this] { ++closed; }};
    auto pane = [this](QColor color, const char* name) {
      // The view calls this builder again whenever it rebuilds its panes, long after open() has
      // returned, so colour and name are captured by value.
      return [this, color, name](const HomeWorkspaceView::PaneContext& context, QWidget* parent) -> QWidget* {
        ++builds;
        lastContext = context;
        auto* view = new orvane::testing::SolidWidget(color, parent);
        view->setObjectName(name);
        auto* label = new QLabel(QString::fromLatin1(name), view);
        label->setStyleSheet("color: white; font-size: 20px;");
        label->move(60, 24);
        // Lets the pane take keyboard focus, which the focus test needs for its setFocus call.
        view->setFocusPolicy(Qt::StrongFocus);
        return view;
      };
    };
    auto* view = new HomeWorkspaceView(state, pane(QColor(0x5b, 0x7a, 0x5e), "map"),
                                       pane(QColor(0x24, 0x33, 0x52), "vr"), std::move(options));
    window->setContent(view);
    window->show();
    return view;
  }

  // Rounds outward to whole pixels, as the view's widgets need: edges at 796.5 and 803.5 become
  // 796 and 804, a width of 8.
  static QRect rectOf(const map::SurfaceRect& r) {
    return QRectF(r.left, r.top, r.width(), r.height()).toAlignedRect();
  }

  platform::Preferences preferences{testing::testHome() / "workspace_view.json"};
  HomeWorkspaceState state{preferences};
  platform::ValueNotifier<bool> viewfinderShown{false};
  std::unique_ptr<platform::ui::OverlayHost> window;
  int builds = 0;
  int opened = 0;
  int closed = 0;
  HomeWorkspaceView::PaneContext lastContext;
};

TEST_F(HomeWorkspaceViewTest, PlacesBothPanesAndTheDividerSideBySideOrStacked) {
  setWorkspacePresentation(state, WorkspacePresentation::split);
  platform::drainMicrotasks();
  HomeWorkspaceView* view = open({1600, 900});
  ASSERT_EQ(view->layout().axis, WorkspaceAxis::horizontal);
  ASSERT_NE(view->pane(WorkspacePane::map), nullptr);
  ASSERT_NE(view->pane(WorkspacePane::vr), nullptr);
  // Compares the hosts, because they are what the view places; a pane's own widget has coordinates
  // relative to its host.
  EXPECT_LT(view->paneHost(WorkspacePane::map)->geometry().left(), view->paneHost(WorkspacePane::vr)->geometry().left());
  ASSERT_NE(view->divider(), nullptr);
  EXPECT_EQ(view->divider()->geometry(), rectOf(*view->layout().dividerRect));
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/home_workspace_side_by_side.png"));

  setWorkspaceArrangement(state, WorkspaceArrangement::stacked);
  platform::drainMicrotasks();
  swapWorkspacePaneOrder(state);
  platform::drainMicrotasks();
  ASSERT_EQ(view->layout().axis, WorkspaceAxis::vertical);
  EXPECT_LT(view->paneHost(WorkspacePane::vr)->geometry().top(), view->paneHost(WorkspacePane::map)->geometry().top())
      << "the viewfinder comes first";
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/home_workspace_stacked.png"));
}

TEST_F(HomeWorkspaceViewTest, AHiddenPaneKeepsItsLastRectangleAndItsContent) {
  HomeWorkspaceView* view = open({1600, 900});
  // paneView finds the pane's widget even while it is hidden, where pane() answers null, as the
  // maximised viewfinder shows further down.
  QWidget* vr = view->paneView(WorkspacePane::vr);
  ASSERT_NE(vr, nullptr);
  EXPECT_FALSE(vr->isVisible()) << "the map alone";
  EXPECT_EQ(view->paneHost(WorkspacePane::vr)->geometry(), QRect(0, 0, 1600, 900)) << "never shown: the whole area";

  setWorkspacePresentation(state, WorkspacePresentation::split);
  platform::drainMicrotasks();
  QWidget* shownVr = view->paneView(WorkspacePane::vr);
  // Both rectangles are taken while the split is shown: the map's has to stay in place while it is
  // hidden, and the viewfinder's has to come back after the restore.
  const QRect splitRect = view->paneHost(WorkspacePane::vr)->geometry();
  const QRect mapSplitRect = view->paneHost(WorkspacePane::map)->geometry();
  EXPECT_TRUE(shownVr->isVisible());
  const int buildsBefore = builds;
  // Maximising the viewfinder hides the map pane but keeps both built.
  maximizeWorkspaceViewfinder(state);
  platform::drainMicrotasks();
  EXPECT_EQ(view->pane(WorkspacePane::map), nullptr);
  QWidget* hiddenMap = view->paneView(WorkspacePane::map);
  ASSERT_NE(hiddenMap, nullptr);
  EXPECT_FALSE(hiddenMap->isVisible());
  EXPECT_EQ(view->paneHost(WorkspacePane::map)->geometry(), mapSplitRect) << "where it was in the split";
  EXPECT_GT(builds, buildsBefore) << "the map went away: the panes are built for it";
  restoreWorkspacePanes(state);
  platform::drainMicrotasks();
  EXPECT_EQ(view->paneHost(WorkspacePane::vr)->geometry(), splitRect);
}

TEST_F(HomeWorkspaceViewTest, EachPaneKeepsItsSheetsAndClosesThemWhenItIsSwitchedAway) {
  setWorkspacePresentation(state, WorkspacePresentation::split);
  platform::drainMicrotasks();
  HomeWorkspaceView* view = open({1600, 900});
  // The same host pointer is used through hiding and showing again, so the test also relies on the
  // view keeping its hosts.
  common::PaneNavigatorHost* vrHost = view->paneHost(WorkspacePane::vr);
  ASSERT_NE(vrHost, nullptr);
  EXPECT_TRUE(vrHost->isAncestorOf(view->paneView(WorkspacePane::vr)));
  EXPECT_TRUE(vrHost->isActive());

  // The sheet is opened from a widget inside the viewfinder pane, so it goes onto that pane's
  // navigator, on top of its page, and the map's navigator keeps its single route.
  auto sheet = common::showAppModalSheet([] { return new QWidget; }, view->pane(WorkspacePane::vr));
  platform::drainMicrotasks();
  ASSERT_EQ(vrHost->navigator()->routes().size(), 2u) << "the sheet opens in the pane";
  EXPECT_EQ(vrHost->navigator()->currentRoute()->barrierColor(), QColor(Qt::transparent)) << "nested";
  EXPECT_EQ(view->paneHost(WorkspacePane::map)->navigator()->routes().size(), 1u);

  const int buildsBefore = builds;
  setWorkspacePresentation(state, WorkspacePresentation::map);
  platform::drainMicrotasks();
  // The hidden pane's sheet is looked at after a frame and after the pending deletions, not
  // straight after the switch.
  platform::FrameScheduler::instance().pumpFrame();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Asserted because the last check, that the page is as it was, means something only if no
  // builder has made new panes in between.
  ASSERT_EQ(builds, buildsBefore) << "the same panes, one hidden";
  EXPECT_FALSE(vrHost->isActive());
  EXPECT_EQ(vrHost->navigator()->routes().size(), 1u) << "the hidden pane's sheet is closed";

  setWorkspacePresentation(state, WorkspacePresentation::split);
  platform::drainMicrotasks();
  EXPECT_TRUE(vrHost->isActive());
  EXPECT_TRUE(view->paneView(WorkspacePane::vr)->isVisible()) << "its page as it was";
}

TEST_F(HomeWorkspaceViewTest, TellsTheStateAndTheViewfinderNotifierOneFrameLater) {
  setWorkspacePresentation(state, WorkspacePresentation::split);
  platform::drainMicrotasks();
  HomeWorkspaceView* view = open({1600, 900});
  // Still false although the viewfinder is already laid out: the view does not write the notifier
  // while it is being opened, but from a later frame.
  EXPECT_FALSE(viewfinderShown.value());
  platform::FrameScheduler::instance().pumpFrame();
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_TRUE(viewfinderShown.value());
  ASSERT_TRUE(state.settings().lastLayout);
  EXPECT_EQ(*state.settings().lastLayout, view->layout());

  setWorkspacePresentation(state, WorkspacePresentation::map);
  platform::drainMicrotasks();
  platform::FrameScheduler::instance().pumpFrame();
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_FALSE(viewfinderShown.value());
}

TEST_F(HomeWorkspaceViewTest, TheDateTimePanelMovesToTheShownPaneAndRebuildsThePanes) {
  setWorkspacePresentation(state, WorkspacePresentation::split);
  platform::drainMicrotasks();
  setDateTimePane(state, WorkspacePane::vr);
  platform::drainMicrotasks();
  HomeWorkspaceView* view = open({1600, 900});
  EXPECT_EQ(view->dateTimePane(), WorkspacePane::vr);
  EXPECT_EQ(lastContext.dateTimePane, WorkspacePane::vr);
  // The setting asks for the viewfinder, but dateTimePane() gives the pane really used, and with
  // the map alone that is the map. The changed lastContext shows that the builders ran again with
  // the new pane and were not left with the old one.
  setWorkspacePresentation(state, WorkspacePresentation::map);
  platform::drainMicrotasks();
  EXPECT_EQ(view->dateTimePane(), WorkspacePane::map) << "the viewfinder pane is hidden";
  EXPECT_EQ(lastContext.dateTimePane, WorkspacePane::map);
}

TEST_F(HomeWorkspaceViewTest, FocusInAPaneFocusesItInTheSettings) {
  setWorkspacePresentation(state, WorkspacePresentation::split);
  platform::drainMicrotasks();
  HomeWorkspaceView* view = open({1600, 900});
  window->activateWindow();
  view->pane(WorkspacePane::vr)->setFocus();
  QCoreApplication::processEvents();
  // Some platforms without a real screen give no widget the focus; the test is then skipped, since
  // the view had no focus change to react to.
  if (QApplication::focusWidget() != view->pane(WorkspacePane::vr)) GTEST_SKIP() << "no focus offscreen";
  EXPECT_EQ(state.settings().focusedPane, WorkspacePane::vr);
  EXPECT_EQ(preferences.getString(kWorkspaceFocusedPaneKey), "vr");
}

TEST_F(HomeWorkspaceViewTest, TheMenuAppliesTheChosenActionAndIsOfferedThroughTheScope) {
  setWorkspacePresentation(state, WorkspacePresentation::split);
  platform::drainMicrotasks();
  HomeWorkspaceView* view = open({1600, 900});
  const HomeWorkspaceScope* scope = platform::ui::findScope<HomeWorkspaceScope>(view->pane(WorkspacePane::vr));
  ASSERT_NE(scope, nullptr);
  EXPECT_TRUE(scope->splitPossible);
  QWidget* button = scope->buildWorkspaceMenuButton(view->pane(WorkspacePane::vr));
  EXPECT_EQ(button->size(), QSize(42, 42));
  EXPECT_EQ(button->toolTip(), "Workspace Layout");
  button->move(1500, 20);
  button->show();
  // The builder returns a plain QWidget, and the cast holds here because a split is possible;
  // without one the scope returns an empty widget instead.
  static_cast<QAbstractButton*>(button)->click();
  // Searched from the window and not from the view, as the menu is shown in the window's overlay.
  QWidget* menu = window->findChild<QWidget*>("workspaceMenu");
  ASSERT_NE(menu, nullptr);
  auto* stacked = menu->findChild<QAbstractButton*>("workspace_stacked");
  ASSERT_NE(stacked, nullptr);
  EXPECT_EQ(stacked->text(), "Stacked");
  EXPECT_TRUE(menu->findChild<QAbstractButton*>("workspace_swap")->isEnabled());
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/home_workspace_menu.png"));
  stacked->click();
  platform::drainMicrotasks();
  EXPECT_EQ(state.settings().arrangement, WorkspaceArrangement::stacked);
  // A widget closed with deleteLater can still be found as a child, so the deletion has to be
  // carried out before the menu is looked for again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->findChild<QWidget*>("workspaceMenu"), nullptr) << "a choice closes the menu";

  // Opens the menu directly, with the button passed as its context, to try a second choice after
  // the first one closed it.
  scope->openWorkspaceMenu(button);
  window->findChild<QAbstractButton*>("text_map")->click();
  platform::drainMicrotasks();
  EXPECT_EQ(closed, 1) << "the map alone closes the viewfinder";
}

TEST_F(HomeWorkspaceViewTest, AWindowThatCannotSplitShowsTheViewfinderAloneWithoutAMenuButton) {
  setWorkspacePresentation(state, WorkspacePresentation::split);
  platform::drainMicrotasks();
  // The settings still ask for a split; the option overrules them for this window, and of the two
  // panes the viewfinder is the one that remains.
  HomeWorkspaceView* view = open({700, 500}, {.splitPossible = false});
  EXPECT_EQ(view->pane(WorkspacePane::map), nullptr);
  ASSERT_NE(view->pane(WorkspacePane::vr), nullptr);
  const HomeWorkspaceScope* scope = platform::ui::findScope<HomeWorkspaceScope>(view->paneView(WorkspacePane::vr));
  ASSERT_NE(scope, nullptr);
  EXPECT_FALSE(scope->splitPossible);
  // Where no split is possible the scope still returns a widget, but an empty one of size 0 by 0,
  // so a pane can place the result without testing for null.
  EXPECT_EQ(scope->buildWorkspaceMenuButton(view)->size(), QSize(0, 0));
}

}  // namespace
}  // namespace orvane::home
