/*
 * Checks how sheets, dialogs and pages opened from a widget choose their navigator, layer,
 * barrier, width and background, and how they close with a result. Most tests open something from
 * the fixture's home page, call settle() so that pending work is done, inspect the widget tree,
 * the navigator's routes or the open-sheet registry, then pop and read the result from the task.
 * The registry is the shared state that decides which layer is on top and takes input. Routes are
 * counted with the home page, so one open sheet makes two.
 */
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include "common/settings/glass_chrome_settings.h"
#include "common/widgets/sheets/sheet_glass_surface.h"
#include "platform/ui/route_surface.h"
#include "platform/ui/theme.h"
#include "common/widgets/view_test_support.h"

#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/ports.h"
#include "common/widgets/sheets/open_sheet_handle_scope.h"
#include "common/widgets/sheets/open_sheet_registry.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/side_panel_route.h"
#include "support/task_runner.h"
#include "common/widgets/view_test_fixture.h"

namespace orvane::common {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using platform::ui::Navigator;
using platform::ui::provideScope;
using testing::SizedPage;
using testing::ViewTest;

// The nearest ancestor of `widget` of type T, or null.
template <typename T>
T* findAncestor(QWidget* widget) {
  // The walk begins at the parent, so a widget that is itself a T is not returned for itself.
  for (QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* found = dynamic_cast<T*>(w)) return found;
  }
  return nullptr;
}

TEST(WideLayoutTest, WindowSizeAndLayoutOverrideDecide) {
  struct Case {
    QSize window;
    bool overrideWide;
    bool wide;
  };
  // Each edge is tested on both sides: 840x480 is wide, while one pixel less in height (840x479)
  // or in width (839x900) is not. An override of false leaves the decision to the size, as the
  // second case shows; true wins even at 400x300.
  const std::vector<Case> cases = {
      {{840, 479}, false, false}, {{840, 480}, false, true}, {{839, 900}, false, false}, {{400, 300}, true, true}};
  for (const Case& c : cases) {
    QWidget window;
    window.resize(c.window);
    auto* child = new QWidget(&window);
    LayoutOverride layout{.wide = c.overrideWide};
    provideScope(&window, &layout);
    EXPECT_EQ(useWideLayout(child), c.wide) << c.window.width() << "x" << c.window.height();
  }
}

TEST_F(ViewTest, AppNavigatorIsTheRootOneOnlyOutsideNestedPanes) {
  auto* pane = new SizedPage;
  auto* nested = new Navigator(pane);
  // The pane lies on the root navigator and holds a navigator of its own, so `inside` has two
  // navigators above it and the lookup has a real choice to make.
  navigator->push(std::make_unique<platform::ui::PageRoute>(pane));
  settle();
  auto* inside = new SizedPage;
  nested->push(std::make_unique<platform::ui::PageRoute>(inside));
  settle();

  EXPECT_EQ(appNavigatorOf(inside, true), navigator);  // a plain nested navigator: root when asked
  EXPECT_EQ(appNavigatorOf(inside, false), nested);
  // The marker turns the pane into a boundary: the same call that gave the root navigator two
  // lines earlier now stops at the nested one. Home lies outside the pane and still gets the root.
  provideScope(pane, std::make_shared<NestedNavigatorScope>());
  EXPECT_TRUE(isInsideNestedNavigator(inside));
  EXPECT_EQ(appNavigatorOf(inside, true), nested);
  EXPECT_EQ(appNavigatorOf(home, true), navigator);
}

class OpenSheetRegistryTest : public ::testing::Test {
 protected:
  // Member order matters here: the registry is looked up on `owner`, and the listener writes to
  // `notifications`, so both must exist before `listening` is made. Members are destroyed in
  // reverse, so the listener handle goes first.
  QObject owner;
  OpenSheetRegistry& registry = OpenSheetRegistry::on(&owner);
  int notifications = 0;
  platform::ListenerHandle listening = registry.addListener([this] { ++notifications; });
};

TEST_F(OpenSheetRegistryTest, TopIsTheNewestOverlayElseTheNewestPage) {
  // The `true` registers a page layer, and without it the handle is an overlay. An overlay
  // outranks a page, so `page` becomes top only once both overlays are released.
  auto page = registerOpenSheet(registry, true);
  auto first = registerOpenSheet(registry);
  auto second = registerOpenSheet(registry);
  EXPECT_EQ(notifications, 3);
  EXPECT_TRUE(isTopOpenSheet(second));
  EXPECT_FALSE(isTopOpenSheet(page));

  // Releasing one below the top keeps the top and still notifies once.
  releaseOpenSheetHandle(first);
  EXPECT_EQ(notifications, 4);
  EXPECT_TRUE(isTopOpenSheet(second));
  // Releasing a handle twice is allowed and silent: the count stays at 4 because the registry did
  // not change.
  releaseOpenSheetHandle(first);
  EXPECT_EQ(notifications, 4);

  releaseOpenSheetHandle(second);
  EXPECT_FALSE(isTopOpenSheet(second));
  EXPECT_TRUE(isTopOpenSheet(page));
  EXPECT_EQ(&OpenSheetRegistry::on(&owner), &registry);

  // A page handle asked to go first lands under the existing ones.
  auto under = registerOpenSheet(registry, true, true);
  EXPECT_EQ(registry.pageHandles().front(), under);
  EXPECT_TRUE(isTopOpenSheet(page));
}

TEST_F(OpenSheetRegistryTest, CloseTopCallsTheTopCallbackOnly) {
  // The result tells whether a callback was called, not whether a layer exists: it is false for an
  // empty registry and also for a top handle whose `close` is unset.
  EXPECT_FALSE(closeTopOpenSheet(registry));
  auto page = registerOpenSheet(registry, true);
  EXPECT_FALSE(closeTopOpenSheet(registry));  // no callback yet
  int closed = 0;
  page->close = [&] {
    ++closed;
    // The callback gives the handle back itself; that release is what leaves top() null at the
    // end.
    releaseOpenSheetHandle(page);
  };
  EXPECT_TRUE(closeTopOpenSheet(registry));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(registry.top(), nullptr);
}

TEST_F(OpenSheetRegistryTest, ReleasesDuringAFrameNotifyOnceAfterIt) {
  auto a = registerOpenSheet(registry, true);
  auto b = registerOpenSheet(registry);
  auto c = registerOpenSheet(registry);
  notifications = 0;
  auto& frames = platform::FrameScheduler::instance();
  // Starting at -1 tells "the callback did not run" apart from the expected 0 notifications seen
  // inside the frame.
  int seenInFrame = -1;
  {
    // The inner block ends the life of the callback's handle before the second pumpFrame, so that
    // frame only has to deliver the notification held back. Three releases inside one frame thus
    // end as a single notification, where releases outside a frame notify one by one.
    auto during = frames.addPersistentFrameCallback([&] {
      releaseOpenSheetHandle(b);
      releaseOpenSheetHandle(c);
      releaseOpenSheetHandle(a);
      seenInFrame = notifications;
    });
    frames.pumpFrame();
  }
  EXPECT_EQ(seenInFrame, 0);
  EXPECT_TRUE(registry.notifyPending());
  frames.pumpFrame();
  EXPECT_EQ(notifications, 1);
  EXPECT_FALSE(registry.notifyPending());
}

// A page that opens what the test asks from inside itself.
class SheetsTest : public ViewTest {
 protected:
  QCoro::Task<json> openSheet(const QWidget* from, QWidget* content, AppModalSheetOptions options = {}) {
    // The builder hands over a widget the test made beforehand, which gives the test a pointer for
    // walking up to the surfaces around it. Such a builder suits one sheet only, since a second
    // call would return the same widget.
    return showAppModalSheet([content] { return content; }, from, std::move(options));
  }
  OpenSheetRegistry& homeRegistry() { return OpenSheetRegistry::on(home); }
};

TEST_F(SheetsTest, StackedSheetsCloseNewestFirstAndOnlyTheTopTakesInput) {
  auto* lower = new SizedPage({400, 200});
  auto lowerTask = openSheet(home, lower);
  settle();
  auto* upper = new SizedPage({400, 120});
  auto upperTask = openSheet(lower, upper);
  settle();

  // Both sheets registered with the registry of the page they rose over.
  ASSERT_EQ(homeRegistry().pageHandles().size(), 2u);
  // The handle scope is the direct parent of the content, which is how the test gets from its own
  // widget to the layer's active state.
  auto* lowerScope = dynamic_cast<OpenSheetHandleScope*>(lower->parentWidget());
  auto* upperScope = dynamic_cast<OpenSheetHandleScope*>(upper->parentWidget());
  ASSERT_NE(lowerScope, nullptr);
  ASSERT_NE(upperScope, nullptr);
  EXPECT_FALSE(lowerScope->isActive());
  EXPECT_TRUE(upperScope->isActive());

  // The back action closes the newest sheet, then the one below.
  EXPECT_TRUE(runTask(navigator->maybePop("upper done")));
  settle();
  EXPECT_EQ(runTask(std::move(upperTask)), "upper done");
  EXPECT_TRUE(lowerScope->isActive());
  EXPECT_EQ(homeRegistry().pageHandles().size(), 1u);
  EXPECT_TRUE(runTask(navigator->maybePop(7)));
  settle();
  EXPECT_EQ(runTask(std::move(lowerTask)), 7);
  EXPECT_EQ(homeRegistry().top(), nullptr);
}

TEST_F(SheetsTest, AScopeWithoutAHandleRegistersItsOwnLayerAndGivesItBack) {
  // With a null handle the scope must find or make its layer itself. Nothing above home marks a
  // layer, so it registers one and owns it; the later `inner` scope sits within a marked layer and
  // therefore keeps a null handle.
  auto* scope = new OpenSheetHandleScope(nullptr, new SizedPage({200, 100}), home);
  ASSERT_NE(scope->handle(), nullptr);
  EXPECT_TRUE(scope->ownsHandle());
  ASSERT_EQ(homeRegistry().pageHandles().size(), 1u) << "a modal scope registers a page layer";
  EXPECT_EQ(homeRegistry().top(), scope->handle());
  EXPECT_TRUE(scope->isActive());

  // A scope inside it finds the layer it marks and registers none.
  auto* inner = new OpenSheetHandleScope(nullptr, new SizedPage, scope->child());
  EXPECT_EQ(inner->handle(), nullptr);
  EXPECT_EQ(homeRegistry().pageHandles().size(), 1u);

  // A newer layer makes it inert; when that one goes it takes input again.
  auto above = registerOpenSheet(homeRegistry());
  // The registry already has its new top at this point, but the scope follows through a
  // notification, so the test settles before it reads isActive().
  settle();
  EXPECT_FALSE(scope->isActive());
  releaseOpenSheetHandle(above);
  settle();
  EXPECT_TRUE(scope->isActive());

  // A non-modal scope registers an overlay layer.
  auto* popup = new OpenSheetHandleScope(nullptr, new SizedPage, home, false);
  EXPECT_EQ(homeRegistry().overlayHandles().size(), 1u);
  EXPECT_FALSE(scope->isActive());
  delete popup;
  EXPECT_TRUE(homeRegistry().overlayHandles().empty());

  // A caller's handle is left to the caller.
  auto given = registerOpenSheet(homeRegistry(), true);
  auto* borrowing = new OpenSheetHandleScope(given, new SizedPage, home);
  EXPECT_FALSE(borrowing->ownsHandle());
  delete borrowing;
  EXPECT_FALSE(given->released);
  releaseOpenSheetHandle(given);

  delete scope;
  settle();
  EXPECT_TRUE(homeRegistry().pageHandles().empty()) << "its own layer leaves the registry with it";
}

TEST_F(SheetsTest, BackActionClosesAPopupAboveTheSheetFirst) {
  auto* content = new SizedPage({400, 200});
  auto task = openSheet(home, content);
  settle();
  // An overlay popup opened from the sheet registers in the same registry.
  OpenSheetRegistry* registry = openSheetRegistry(content);
  ASSERT_EQ(registry, &homeRegistry());
  // The popup's handle is an overlay and the sheet's is a page, so the popup is the top layer and
  // is the first to receive the back action.
  auto popup = registerOpenSheet(*registry);
  bool popupClosed = false;
  popup->close = [&] {
    popupClosed = true;
    releaseOpenSheetHandle(popup);
  };

  // False means that no route was popped: the popup used up the action through its `close`
  // callback. With its handle released, the next maybePop reaches the sheet.
  EXPECT_FALSE(runTask(navigator->maybePop()));
  EXPECT_TRUE(popupClosed);
  EXPECT_EQ(navigator->routes().size(), 2u);  // the sheet stays
  EXPECT_TRUE(runTask(navigator->maybePop("closed")));
  EXPECT_EQ(runTask(std::move(task)), "closed");
}

TEST_F(SheetsTest, ABarrierlessSheetOpensBarrierlessSheetsAndCloseSignalRemovesIt) {
  AppModalSheetOptions options;
  options.barrierColor = Qt::transparent;
  auto* first = new SizedPage;
  auto firstTask = openSheet(home, first, std::move(options));
  settle();
  // Transparent by choice is not "without barrier": a second sheet gets the standard one.
  auto* second = new SizedPage;
  auto secondTask = openSheet(first, second);
  settle();
  EXPECT_EQ(navigator->currentRoute()->barrierColor(), platform::ui::defaultBarrierColor());
  navigator->pop();
  settle();

  platform::Completer<void> signal;
  // The completer is a by-value parameter, so the coroutine frame keeps its own copy while it
  // waits. The lambda captures nothing and need not outlive the call.
  auto signalTask = [](platform::Completer<void> s) -> QCoro::Task<> { co_await s; };
  // Showing the marker registers home's route as a pane route, so the third sheet counts as nested
  // and gets a transparent barrier without asking for one. As a local with home for a parent, it
  // is destroyed before the fixture's window and detaches itself, as Qt children do.
  PaneRouteScope marker(nullptr, home);
  marker.show();
  AppModalSheetOptions closing;
  closing.closeSignal = signalTask(signal);
  auto* third = new SizedPage;
  auto thirdTask = openSheet(home, third, std::move(closing));
  settle();
  EXPECT_EQ(navigator->currentRoute()->barrierColor(), QColor(Qt::transparent));
  // Completing the signal closes the third sheet as if it had no answer, so its task gives null.
  // The first sheet was opened without a signal and stays registered.
  signal.complete();
  settle();
  EXPECT_EQ(runTask(std::move(thirdTask)), nullptr);
  EXPECT_EQ(homeRegistry().pageHandles().size(), 1u);  // only the first sheet is left
}

TEST_F(SheetsTest, ADismissSignalAfterTheUserClosedTheSheetDoesNothing) {
  platform::Completer<void> signal;
  auto signalTask = [](platform::Completer<void> s) -> QCoro::Task<> { co_await s; };
  AppModalSheetOptions closing;
  closing.closeSignal = signalTask(signal);
  auto closedTask = openSheet(home, new SizedPage, std::move(closing));
  settle();
  // The user's close comes first and settles the result as "kept" while the signal is still
  // pending.
  navigator->pop("kept");
  settle();
  EXPECT_EQ(runTask(std::move(closedTask)), "kept");
  // A later sheet stays when the first one's signal comes at last.
  auto laterTask = openSheet(home, new SizedPage);
  settle();
  const platform::ui::Route* later = navigator->currentRoute();
  // The late signal must not pop whatever is now on top. Comparing the route pointer as well as
  // the count shows that it is the same sheet, not another one in its place.
  signal.complete();
  settle();
  EXPECT_EQ(navigator->currentRoute(), later);
  EXPECT_EQ(navigator->routes().size(), 2u);
  navigator->pop();
  settle();
}

TEST_F(SheetsTest, OnlySheetsOpenedFromAPaneRouteOrANestedSheetAreNested) {
  EXPECT_FALSE(isNestedSheetContext(home)) << "the map screen's route is no pane";
  auto plainTask = openSheet(home, new SizedPage);
  settle();
  EXPECT_EQ(navigator->currentRoute()->barrierColor(), platform::ui::defaultBarrierColor());
  navigator->pop();
  settle();

  // The pane scope is what makes the difference from the plain sheet above: while it is shown,
  // contexts on its route are nested, and the barrier turns from the default colour to
  // transparent.
  auto* paneContent = new QWidget;
  auto* pane = new PaneRouteScope(paneContent, home);
  pane->show();
  EXPECT_TRUE(isNestedSheetContext(paneContent));
  auto* sheet = new SizedPage;
  auto paneTask = openSheet(paneContent, sheet);
  settle();
  EXPECT_EQ(navigator->currentRoute()->barrierColor(), QColor(Qt::transparent));
  EXPECT_TRUE(isNestedSheetContext(sheet)) << "its content carries the nested marker";
  // Deleting the scope takes the pane mark off home's route while the sheet stays open. The nested
  // state of that sheet must therefore come from its own content, which the inner sheet then
  // proves.
  delete pane;
  EXPECT_FALSE(isNestedSheetContext(home));
  // From the nested sheet's content, sheets stay nested with no pane route left.
  auto innerTask = openSheet(sheet, new SizedPage);
  settle();
  EXPECT_EQ(navigator->currentRoute()->barrierColor(), QColor(Qt::transparent));
  // Two sheets are open here, the inner one and the one from the pane, so two pops are needed to
  // get back to home.
  navigator->pop();
  navigator->pop();
  settle();

  auto* outside = new QWidget;
  EXPECT_FALSE(isNestedSheetContext(outside)) << "a view on no route";
  delete outside;
}

TEST_F(SheetsTest, APaneRouteScopeMovedToAnotherRouteRegistersOnlyTheNewOne) {
  const platform::ui::Route* homeRoute = platform::ui::Route::of(home);
  ASSERT_NE(homeRoute, nullptr);
  // A second page gives the scope a different route to move to. Both pages stay on the navigator
  // during the move, so neither route pointer goes stale while it is compared.
  auto* other = new QWidget;
  auto otherTask = navigator->push(std::make_unique<platform::ui::PageRoute>(other));
  settle();
  const platform::ui::Route* otherRoute = platform::ui::Route::of(other);
  ASSERT_NE(otherRoute, nullptr);
  {
    auto* scope = new PaneRouteScope(new QWidget, home);
    scope->show();
    EXPECT_EQ(scope->registeredRoute(), homeRoute);
    EXPECT_TRUE(isNestedSheetContext(home));
    // Reparenting alone must update the registration: registeredRoute() is read straight away,
    // with no show() or settle() in between. Were the old entry kept, sheets opened from home
    // would wrongly count as nested.
    scope->setParent(other);
    EXPECT_EQ(scope->registeredRoute(), otherRoute);
    EXPECT_FALSE(paneRoutes().contains(homeRoute)) << "the old route is dropped";
    EXPECT_TRUE(isNestedSheetContext(other));
    EXPECT_FALSE(isNestedSheetContext(home));
    delete scope;
  }
  EXPECT_FALSE(isNestedSheetContext(other)) << "a scope that goes takes its route with it";
  navigator->pop();
  settle();
}

TEST_F(SheetsTest, SheetWidthLeavesAMarginAndStopsAt640) {
  // Below 480 the sheet fills the window, and from 480 on it loses 24 in total, so 480 gives 456,
  // less than the 479 that a window one pixel narrower gives. The upper limit of 640 applies after
  // that.
  EXPECT_EQ(modalSheetAvailableWidth(479), 479);
  EXPECT_EQ(modalSheetAvailableWidth(480), 456);
  EXPECT_EQ(modalSheetAvailableWidth(2000), 640);
  auto* content = new SizedPage({1000, 100});
  auto task = openSheet(home, content);
  settle();
  EXPECT_EQ(content->window(), window.get());
  // The content asks for 1000, so the limit must come from the sheet. The sheet surface is the
  // content's grandparent, one step above the handle scope.
  EXPECT_EQ(content->parentWidget()->parentWidget()->width(), 640);
  navigator->pop();
}

TEST_F(SheetsTest, SheetWidthFollowsTheWindowAsItIsResized) {
  struct Case {
    int openedAt;
    std::optional<int> maxWidth;
    int resizedTo;
    int width;
  };
  // A sheet is measured again from the new window size, not from the size it opened at. A window
  // of 500 gives 500 - 24 = 476, and 470 stays whole because it is under 480. A maxWidth of 520
  // holds at 1200 but cannot widen the sheet beyond the 476 that a window of 500 allows.
  const std::vector<Case> cases = {
      {900, std::nullopt, 500, 476},  {500, std::nullopt, 900, 640}, {900, std::nullopt, 470, 470},
      {500, 520, 1200, 520},          {1200, 520, 500, 476},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.openedAt << " -> " << c.resizedTo);
    window->resize(c.openedAt, 700);
    // The navigator is given the window's size by hand, both before the sheet opens and after the
    // resize, so the sheet sees the new width.
    navigator->resize(window->size());
    auto* content = new SizedPage({1000, 100});
    AppModalSheetOptions options;
    options.maxWidth = c.maxWidth;
    auto task = openSheet(home, content, std::move(options));
    settle();
    window->resize(c.resizedTo, 700);
    navigator->resize(window->size());
    settle();
    QWidget* sheet = content->parentWidget()->parentWidget();
    EXPECT_EQ(sheet->width(), c.width);
    // The sheet stays centred: at 500 wide with a sheet of 476, x is (500 - 476) / 2 = 12.
    EXPECT_EQ(sheet->x(), (c.resizedTo - c.width) / 2);
    navigator->pop();
    settle();
  }
}

// The glass settings as start-up leaves them: loaded, with the look on or off.
class GlassSheetsTest : public SheetsTest {
 protected:
  void SetUp() override {
    // The settings are one instance shared by the whole process. They are reset after the base
    // set-up and again after the base tear-down, so a test neither inherits a loaded state nor
    // leaves one behind.
    SheetsTest::SetUp();
    GlassChromeSettings::instance().resetForTesting();
  }
  void TearDown() override {
    SheetsTest::TearDown();
    GlassChromeSettings::instance().resetForTesting();
  }
};

TEST_F(GlassSheetsTest, OnceTheGlassSettingsAreLoadedTheSheetStandsOnAGlassPanel) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(home).colors();
  struct Case {
    const char* name;
    bool loaded;
    QColor background;
    bool handle;
    bool onGlass;
    QColor panelColour;  // on glass: the panel's colour
  };
  // The background picks the surface once the settings are loaded. An unset colour falls back to
  // the theme's background and a given one is kept. Transparent means bare content, unless a drag
  // handle is asked for: the handle needs a panel, so the theme's background is used again.
  const std::vector<Case> cases = {
      {"before loading the route draws it", false, QColor(Qt::darkCyan), true, false, {}},
      {"no colour given: the background colour", true, {}, false, true, colors.background},
      {"a colour given", true, QColor(Qt::darkCyan), true, true, QColor(Qt::darkCyan)},
      {"transparent with a handle", true, QColor(Qt::transparent), true, true, colors.background},
      {"transparent without a handle: bare content", true, QColor(Qt::transparent), false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting in each round matters because load() would otherwise carry over from the round
    // before; the first case depends on settings that are not loaded.
    GlassChromeSettings::instance().resetForTesting();
    if (c.loaded) GlassChromeSettings::instance().load();
    auto* content = new SizedPage({400, 200});
    AppModalSheetOptions options;
    options.background = c.background;
    options.showDragHandle = c.handle;
    options.shape = platform::ui::CornerRadii::all(12);
    auto task = openSheet(home, content, std::move(options));
    settle();
    auto* route = findAncestor<platform::ui::RouteSurface>(content);
    auto* glass = findAncestor<SheetGlassSurface>(content);
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(glass != nullptr, c.onGlass);
    if (!c.loaded) {
      EXPECT_EQ(route->style().background, c.background);
      EXPECT_TRUE(route->style().dragHandle);
    } else {
      // The route paints nothing of its own: no fill, no outline, no handle.
      EXPECT_EQ(route->style().background.alpha(), 0);
      EXPECT_EQ(route->style().border.alpha(), 0);
      EXPECT_FALSE(route->style().dragHandle);
    }
    // Shape and handle move to the glass together with the colour, so the handle is drawn by one
    // surface and not by both.
    if (glass != nullptr) {
      EXPECT_EQ(glass->decoration().color, c.panelColour);
      EXPECT_EQ(glass->cornerRadii(), platform::ui::CornerRadii::all(12));
      EXPECT_EQ(glass->dragHandle() != nullptr, c.handle);
    }
    navigator->pop();
    settle();
  }
}

TEST_F(GlassSheetsTest, TheSheetsGlassFollowsTheSettingsWhileItIsOpen) {
  auto& settings = GlassChromeSettings::instance();
  settings.load();
  auto* content = new SizedPage({400, 200});
  auto task = showAppBottomSheet(home, [content] { return content; });
  settle();
  auto* glass = findAncestor<SheetGlassSurface>(content);
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(glass->cornerRadii(), platform::ui::CornerRadii::top(20));
  EXPECT_FALSE(glass->blursBackdrop()) << "the look is off: a plain panel";
  // The settings notify once their changes are done.
  settings.setEnabled(true);
  settle();
  EXPECT_TRUE(glass->blursBackdrop());
  settings.setHighContrast(true);
  settle();
  EXPECT_FALSE(glass->blursBackdrop());
  settings.setHighContrast(false);
  // High contrast is lifted in the same step, so the missing blur at the end is due to the
  // disabled look alone.
  settings.setEnabled(false);
  settle();
  EXPECT_FALSE(glass->blursBackdrop());
  navigator->pop();
}

TEST_F(GlassSheetsTest, MouseDragsScrollTheSheetsContent) {
  GlassChromeSettings::instance().load();
  // A list in the sheet from the start, and one the sheet adds once it is open.
  auto makeList = [](QWidget* parent) {
    auto* area = new QScrollArea(parent);
    auto* tall = new SizedPage({300, 1200});
    // The content is far taller than the 150 high area, which leaves room to scroll by the full
    // 100 pixels of the drag.
    tall->setMinimumHeight(1200);
    area->setWidget(tall);
    area->setFixedHeight(150);
    return area;
  };
  auto* content = new SizedPage({400, 340});
  auto* column = new QVBoxLayout(content);
  QScrollArea* early = makeList(content);
  column->addWidget(early);
  auto task = openSheet(home, content);
  settle();
  // A list added after opening tells whether drag scrolling also reaches widgets that did not
  // exist when the sheet was set up.
  QScrollArea* late = makeList(content);
  column->addWidget(late);
  late->show();
  settle();
  // Through the window, as the mouse does it: the sheet's own drag-to-close
  // watches the same presses.
  QWindow* handle = window->windowHandle();
  for (QScrollArea* area : {early, late}) {
    // The press is at y 120 of a 150 high viewport and the drag goes up by 100, so the pointer
    // ends at y 20, still inside the list. Content follows the pointer one to one, hence a scroll
    // value of exactly 100.
    const QPoint from = area->viewport()->mapTo(window.get(), QPoint(100, 120));
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    QTest::mouseMove(handle, from - QPoint(0, 30));
    QTest::mouseMove(handle, from - QPoint(0, 100));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, from - QPoint(0, 100));
    settle();
    EXPECT_EQ(area->verticalScrollBar()->value(), 100) << (area == early ? "early" : "late");
  }
  EXPECT_EQ(navigator->routes().size(), 2u) << "scrolling leaves the sheet open";
  navigator->pop();
}

TEST_F(ViewTest, AppDialogIsASidePanelOnlyWithRoomBesideIt) {
  struct Case {
    int windowWidth;
    bool paneAwareWide;
    bool sidePanel;
  };
  // At 780 there is room for a side panel and at 779 there is not. The last case has ample width,
  // but the wide layout override turns the pane-aware dialog into a page instead.
  const std::vector<Case> cases = {{779, false, false}, {780, false, true}, {1200, true, false}};
  for (const Case& c : cases) {
    window->resize(c.windowWidth, 700);
    LayoutOverride layout{.wide = true};
    if (c.paneAwareWide) provideScope(window.get(), &layout);
    auto task = showAppDialog(home, [] { return new SizedPage; }, {.routeName = "settings", .paneAware = true});
    settle();
    auto* shown = navigator->currentRoute();
    EXPECT_EQ(shown->name(), "settings");
    EXPECT_EQ(dynamic_cast<platform::ui::SidePanelRoute*>(shown) != nullptr, c.sidePanel) << c.windowWidth;
    EXPECT_EQ(dynamic_cast<platform::ui::PageRoute*>(shown) != nullptr, !c.sidePanel) << c.windowWidth;
    navigator->pop("ok");
    EXPECT_EQ(runTask(std::move(task)), "ok");
    settle();
    // The scope holds a plain pointer to `layout`, which ends with this round while the window
    // lives on. Without the withdrawal the next round could read a dead object.
    platform::ui::withdrawScope<LayoutOverride>(window.get());
  }
}

TEST_F(ViewTest, CloseSheetOrPopPrefersThePopupCloser) {
  auto* page = new SizedPage;
  auto task = navigator->push(std::make_unique<platform::ui::PageRoute>(page));
  settle();
  auto* inner = new QWidget(page);
  json closedWith;
  // The closer is attached to `inner` only. A close from there ends in the callback and leaves
  // both routes alone, whereas a close from `page`, which lies above the closer, pops the route.
  provideScope(inner, std::make_shared<SheetCloserScope>(SheetCloserScope{[&](json r) { closedWith = r; }}));
  closeSheetOrPop(inner, "popup");
  EXPECT_EQ(closedWith, "popup");
  EXPECT_EQ(navigator->routes().size(), 2u);
  closeSheetOrPop(page, "page");
  settle();
  EXPECT_EQ(runTask(std::move(task)), "page");
  closeSheetOrPop(home);  // the first route never pops
  EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(ViewTest, PushPageGoesThroughTheInterceptorWhenItTakesTheRoute) {
  int taken = 0;
  // The interceptor gets the route by reference to its owner, so it can decline by returning
  // nullopt with the route untouched, or take it over and return the task that pushPage hands
  // back.
  dialogsHomePort.fill({.pageInterceptor = [&](const QWidget*, std::unique_ptr<platform::ui::Route>& route)
                                              -> std::optional<QCoro::Task<json>> {
    if (route->name() != "pane") return std::nullopt;
    ++taken;
    route.reset();
    return [] () -> QCoro::Task<json> { co_return "in pane"; }();
  }});
  EXPECT_EQ(runTask(pushPage(home, std::make_unique<platform::ui::PageRoute>(
                                        new SizedPage, platform::ui::RouteSettings{.name = "pane"}))),
            "in pane");
  // This route has no name, so the interceptor declines it and it lands on the navigator as usual;
  // `taken` stays at 1.
  auto task = pushPage(home, std::make_unique<platform::ui::PageRoute>(new SizedPage));
  settle();
  EXPECT_EQ(navigator->routes().size(), 2u);
  navigator->pop(1);
  EXPECT_EQ(runTask(std::move(task)), 1);
  EXPECT_EQ(taken, 1);
  // The interceptor refers to the local `taken`, so it must leave the port before the test
  // returns.
  dialogsHomePort.clear();
}

}  // namespace
}  // namespace orvane::common
