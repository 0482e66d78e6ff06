/*
 * Takes a home page through its start, its running and its end, and checks the traces it leaves:
 * slots, listeners and timers, the session restore, banners, notices, saves, and the answers to
 * back and Escape. The fixture fills the page's services port with recorders. A test changes a
 * process-wide notifier or singleton, lets the page settle, and reads the recorded calls or the
 * page's state. That shared state outlives a page, so the window has to end before the state is
 * reset, and whatever the start should find must be set before the page is built.
 */
#include "home/page/home_page_lifecycle.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/viewfinder_open_requests.h"
#include "common/l10n/message_lookup.h"
#include "common/net/online_flag.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_support.h"
#include "geodata/imagery/home_map_provider.h"
#include "home/banners/home_banner_center.h"
#include "home/banners/session_expired_banner.h"
#include "home/notifications/plan_notice_plans_page.h"
#include "home/page/home_back_order.h"
#include "home/page/home_page.h"
#include "home/page/home_page_fixture.h"
#include "home/page/home_workspace_view.h"
#include "home/page/ports.h"
#include "home/rail/home_control_rail.h"
#include "home/welcome_guide/ui/welcome_guide.h"
#include "home/welcome_guide/ui/welcome_guide_card.h"
#include "home/page/saved_height_prompt.h"
#include "home/rail/rail_collapsed.h"
#include "home/shell/home_app_slots.h"
#include "home/shell/home_page_requests.h"
#include "home/shell/home_page_slot.h"
#include "home/shell/home_workspace_state.h"
#include "home/shell/session_restore.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/services/device_location.h"
#include "platform/services/local_notifications.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/tracks/recording/recording_panel_flags.h"

namespace orvane::home {
namespace {

using orvane::testing::runTask;

// What the page's services were asked, recorded by a filled port.
struct ServiceCalls {
  // One entry per call, oldest first, so a test can compare the whole list or look at the last
  // entry alone.
  std::vector<bool> offlineImagery;
  std::vector<bool> sensorConsent;
  std::vector<bool> undoRedo;  // true: undo
  // The names follow the key order of the map handed over; the keys themselves are not recorded.
  std::vector<std::string> regionNames;
  std::vector<std::string> reminders;
  int refreshes = 0;
  int attaches = 0;
  int updateChecks = 0;
  // An input, unlike the fields above: the port answers with it when the page asks for the map
  // type. Assigning `calls = {}` puts it back to true.
  bool satellite = true;
};

// The home page's window with the page's services recording their calls.
class HomePageLifecycleTest : public HomePageFixture {
 protected:
  // Runs after `services` has filled the port and before a test builds its page, so the page
  // starts online, on Google, with no restore begun.
  void SetUp() override {
    resetSessionRestoreForTesting();
    map::HomeMapController::instance().resetForTesting();
    common::onlineFlag().setValue(true);
    geodata::homeMapProviderNotifier().setValue(geodata::HomeMapProvider::google);
  }
  void TearDown() override {
    // The page has to end here and not in the base destructor. By then `services` and `calls` are
    // already destroyed, and the page still calls its services while it ends.
    window.reset();
    platform::drainMicrotasks();
    // Objects given to deleteLater wait for an event loop. No loop runs here, so their deletion is
    // delivered by hand before the shared state below changes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setWorkspacePresentation(HomeWorkspaceState::instance(), WorkspacePresentation::map, WorkspacePane::map);
    map::homeMapCameraState().selectedPinKind.setValue(std::nullopt);
    resetSessionRestoreForTesting();
  }

  // Sends the key to the widget with the focus, or to the window if none has it. A focused text
  // field therefore meets the key before the page does, which the Escape and undo tests rely on.
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    settle();
  }

  // The closures keep a reference to `calls`, so it must live as long as the port can be called.
  // The coroutines among them never suspend, and a QCoro task starts at once, so a call is
  // recorded by the time the port function returns.
  static void recordServices(HomePageServicesPort& port, ServiceCalls& calls) {
    port.setOfflineImageryMode = [&calls](bool on) { calls.offlineImagery.push_back(on); };
    port.setSensorPrivacyConsent = [&calls](bool on) { calls.sensorConsent.push_back(on); };
    port.satelliteMapTypeChosen = [&calls] { return calls.satellite; };
    port.applyUndoRedo = [&calls](QWidget*, bool undo) -> QCoro::Task<> {
      calls.undoRedo.push_back(undo);
      co_return;
    };
    port.replaceRegionNames = [&calls](std::map<RegionNameKey, std::string> table) {
      for (const auto& [key, name] : table) calls.regionNames.push_back(name);
    };
    port.loadReminders = [&calls](std::int64_t, std::vector<std::string> entries) { calls.reminders = entries; };
    port.refreshReminders = [&calls] { ++calls.refreshes; };
    port.attachSceneHistory = [&calls] { ++calls.attaches; };
    // Saves are not counted here; the tests that need the number fill this entry again with their
    // own counter.
    port.saveSessionToActivePlan = []() -> QCoro::Task<> { co_return; };
    port.checkUpdatesOnStart = [&calls](QWidget*) -> QCoro::Task<> {
      ++calls.updateChecks;
      co_return;
    };
  }

  // The recorders refer to this very object, so a test may clear it by assignment and the
  // recording goes on.
  ServiceCalls calls;
  // Declared after `calls` so that it is destroyed first, while the object its closures refer to
  // still exists.
  orvane::testing::ScopedPortFill<HomePageServicesPort> services{
      homePageServicesPort, [this](HomePageServicesPort& port) { recordServices(port, calls); }};
};

// Whether each app-wide registration of the page is in place.
struct Registrations {
  // registrations(), kNone and kAll fill these fields by position. A new field needs its entry at
  // the same place in all three; an entry missing at the end of a list would silently count as
  // false.
  bool resolver, mapContext, showMap, sceneHeight, savedHeight, saveSession, groundContext;
  bool featureRoute, coachMarks, openRequests, closeRequests, online, provider;
  bool currentPage;
  friend bool operator==(const Registrations&, const Registrations&) = default;
};
// A slot counts as registered when it is filled, a notifier when it has a listener. A notifier
// cannot tell whose listener it holds, so the result speaks for the page only if nothing else
// listens, which the first test asserts before it builds one.
Registrations registrations() {
  return {!focusedPaneContextResolver().empty(),    !homeMapContextGetter().empty(),
          !showHomeMapContext().empty(),            !sceneHeightFromMarkerNotice().empty(),
          !savedHeightPromptHandler().empty(),
          !saveSessionHook().empty(),               !autoGroundContextGetter().empty(),
          featureRouteRequest().hasListeners(),     coachMarkRequest().hasListeners(),
          common::viewfinderOpenRequests().hasListeners(), viewfinderCloseRequests().hasListeners(),
          common::onlineFlag().hasListeners(),      geodata::homeMapProviderNotifier().hasListeners(),
          currentHomePage() != nullptr};
}
constexpr Registrations kNone{false, false, false, false, false, false, false,
                              false, false, false, false, false, false, false};
constexpr Registrations kAll{true, true, true, true, true, true, true, true, true, true, true, true, true, true};

TEST_F(HomePageLifecycleTest, TheEndRemovesExactlyWhatTheStartAdded) {
  ASSERT_EQ(registrations(), kNone);
  // Disposed before its first frame: nothing stays behind either.
  auto early = std::make_unique<HomePage>();
  // No event has run yet, so everything counted here was registered by the constructor itself.
  EXPECT_EQ(registrations(), kAll);
  EXPECT_TRUE(early->nowTicker().isActive());
  EXPECT_TRUE(early->lifecycle().restorePollTimer().isActive());
  // Four polls a second; together with kCameraPollLimit this bounds how long a page waits for a
  // camera.
  EXPECT_EQ(early->lifecycle().restorePollTimer().interval(), 250);
  EXPECT_TRUE(early->lifecycle().updateCheckTimer().isActive());
  EXPECT_EQ(early->lifecycle().updateCheckTimer().interval(), 1000);
  // Drops whatever the start recorded, so that the comparisons below see the calls made by the
  // page's end and no others.
  calls.offlineImagery.clear();
  calls.sensorConsent.clear();
  early.reset();
  EXPECT_EQ(registrations(), kNone);
  EXPECT_EQ(calls.offlineImagery, std::vector<bool>{false}) << "the offline imagery is switched off";
  EXPECT_EQ(calls.sensorConsent, std::vector<bool>{false}) << "the sensor consent is withdrawn";
}

TEST_F(HomePageLifecycleTest, AnOlderPagesEndLeavesTheNewerPagesSlots) {
  auto older = std::make_unique<HomePage>();
  auto newer = std::make_unique<HomePage>();
  // The newer page has already put its own functions into the slots. The older one must notice
  // that they are no longer its own: clearing them regardless would leave the living page without
  // a map context or a save hook.
  older.reset();
  EXPECT_EQ(registrations().mapContext, true);
  EXPECT_EQ((*homeMapContextGetter().current())(), newer.get());
  EXPECT_EQ((*autoGroundContextGetter().current())(), newer.get());
  EXPECT_FALSE(saveSessionHook().empty());
  EXPECT_EQ(currentHomePage(), newer.get());
  newer.reset();
  EXPECT_EQ(registrations(), kNone);
}

TEST_F(HomePageLifecycleTest, DialogsGoToTheFocusedPaneOnlyWhileBothPanesShow) {
  // Calls the function held in the slot, as code that opens a dialog would. A null result means
  // that no pane takes over and the caller's own context stands.
  const auto resolve = [](const QWidget* context) { return (*focusedPaneContextResolver().current())(context); };
  open();
  EXPECT_EQ(resolve(page), nullptr) << "one pane: dialogs use their own context";
  EXPECT_EQ(page->homeMapContext(), page->content());
  // Ends the first page completely, deferred deletes included, before a second one registers
  // itself in the same slots.
  window.reset();
  settle();

  open({1200, 800});
  page->setViewfinderMode(true);
  settle();
  // The checks below mean something only if 1200 pixels are enough for both panes, so the test
  // stops here if they are not.
  ASSERT_TRUE(page->state().workspaceShowsBoth);
  HomeWorkspaceView* workspace = page->workspaceView();
  ASSERT_NE(workspace, nullptr);
  EXPECT_EQ(resolve(page), workspace->pane(WorkspacePane::vr));
  // Both panes stay and the focus moves to the map, which shows that the resolver follows the
  // focus and is not tied to the viewfinder.
  setWorkspacePresentation(HomeWorkspaceState::instance(), WorkspacePresentation::split, WorkspacePane::map);
  settle();
  EXPECT_EQ(resolve(page), workspace->pane(WorkspacePane::map));
  EXPECT_EQ(page->homeMapContext(), workspace->pane(WorkspacePane::map));
  // A page pushed over home keeps its own context.
  auto* settings = new QWidget;
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(settings)));
  settle();
  EXPECT_EQ(resolve(settings), nullptr);
}

// The texts of the messages shown in the window.
std::vector<QString> shownMessages(const QWidget& window) {
  // findChildren walks the whole tree below the window, so a card is found however deep the page
  // or the navigator has placed it.
  std::vector<QString> texts;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (const auto* card = dynamic_cast<const common::ToastCard*>(widget)) texts.push_back(card->text());
  }
  return texts;
}

TEST_F(HomePageLifecycleTest, TheSlotsShowTheMapAndTellOfASceneHeightFromAMarker) {
  open();
  page->setViewfinderMode(true);
  settle();
  // The viewfinder covers the narrow page: asking for the map closes it.
  QWidget* map = runTask((*showHomeMapContext().current())());
  EXPECT_FALSE(page->state().viewfinderMode);
  EXPECT_EQ(map, page->homeMapContext());

  (*sceneHeightFromMarkerNotice().current())(12.5, "Old tower");
  settle();
  const std::vector<QString> texts = shownMessages(*window);
  // The height is written with two decimals, so 12.5 reads 12.50, and the label handed over with
  // it ends the sentence.
  EXPECT_NE(std::find(texts.begin(), texts.end(), QString("Scene height set to 12.50 m from Old tower")), texts.end());
}

TEST_F(HomePageLifecycleTest, TheRestoreWaitsAtMost240PollsForACamera) {
  // The steps are called by hand on a page without a window. No event loop runs meanwhile, so the
  // poll timer cannot add attempts of its own and the count is exact.
  HomePage page;
  HomePageLifecycle& lifecycle = page.lifecycle();
  // Counts the steps that ask for another poll. The step that reaches the limit returns false and
  // so is not counted: with a limit of N the loop counts N - 1 while the page has made N attempts.
  int polls = 0;
  while (lifecycle.restorePollStep()) ++polls;
  EXPECT_EQ(polls, HomePageLifecycle::kCameraPollLimit - 1);
  EXPECT_EQ(lifecycle.restorePollAttempts(), HomePageLifecycle::kCameraPollLimit);
  // A camera reported after the last poll restores nothing.
  map::homeMapCamera().setCameraZoom(12);
  // A step after the limit must neither restore nor count, or a late camera would replace what the
  // user has been working on since.
  EXPECT_FALSE(lifecycle.restorePollStep());
  EXPECT_EQ(lifecycle.restorePollAttempts(), HomePageLifecycle::kCameraPollLimit);
  EXPECT_FALSE(sessionRestoreBegun());
  EXPECT_EQ(calls.attaches, 0) << "no history is attached without a restore";
}

TEST_F(HomePageLifecycleTest, ACameraStartsTheRestoreAndThenAttachesTheHistory) {
  HomePage page;
  // True means that no camera has been reported and the polling goes on.
  EXPECT_TRUE(page.lifecycle().restorePollStep());
  map::homeMapCamera().setCameraTarget(common::GeoPoint{46.5, 7.9});
  // False has two meanings, the limit reached or the restore started. The stopped timer and
  // sessionRestoreBegun() below show that it is the second.
  EXPECT_FALSE(page.lifecycle().restorePollStep());
  EXPECT_FALSE(page.lifecycle().restorePollTimer().isActive());
  EXPECT_TRUE(sessionRestoreBegun());
  // The history is attached when the asynchronous restore is over, so the loop has to run; ten
  // seconds is the limit and not the usual wait.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return calls.attaches == 1; }, std::chrono::seconds(10)));
  // A second page finds the restore begun: it only attaches the history.
  HomePage second;
  // No event loop runs between this step and the next check, so the history is attached within the
  // step itself. The camera set above is still there, but the begun restore keeps the session from
  // being loaded a second time.
  EXPECT_FALSE(second.lifecycle().restorePollStep());
  EXPECT_EQ(calls.attaches, 2);
}

TEST_F(HomePageLifecycleTest, TheSessionExpiredBannerComesOncePerExpiry) {
  // Replaces the secure store for the length of this test, so the session token used here stays in
  // memory.
  orvane::testing::ScopedInMemorySecureStore keyring;
  user_data::AccountService& account = user_data::accountService();
  HomeBannerCenter& center = HomeBannerCenter::instance();
  // Signs the same user in and tells the account's listeners by hand; draining the microtasks then
  // runs what they have queued, so the banners are up to date when this returns.
  const auto signIn = [&] {
    runTask(account.adoptCloudUser({.objectId = "id-ada", .username = "ada", .sessionToken = "r:ada"}));
    account.listeners().notifyChanged();
    platform::drainMicrotasks();
  };
  signIn();
  open();
  // Posted here directly, because the test is about its removal: the expiry has to take down this
  // banner as well as put up its own.
  HomeBanner syncFailed;
  syncFailed.id = "sync_failed";
  syncFailed.priority = 2;
  center.post(syncFailed);
  // Signs out and marks it as an expiry. The logout further down also leaves nobody signed in but
  // is no new expiry, so a page that looked only at the signed-in state would fail there.
  runTask(account.clearStoredSession(/*raiseExpiredCount=*/true));
  account.listeners().notifyChanged();
  platform::drainMicrotasks();
  EXPECT_TRUE(center.has(kSessionExpiredBannerId));
  EXPECT_FALSE(center.has("sync_failed")) << "signed out: the sync failure is no longer news";

  // Signing in again removes the banner without any action on the banner itself.
  signIn();
  EXPECT_FALSE(center.has(kSessionExpiredBannerId));
  runTask(account.logout());
  account.listeners().notifyChanged();
  platform::drainMicrotasks();
  EXPECT_FALSE(center.has(kSessionExpiredBannerId)) << "the same expiry is not announced twice";
}

TEST_F(HomePageLifecycleTest, CoachMarkAndFeatureRouteRequestsAreTakenAndCleared) {
  open();
  const struct {
    const char* topic;
    // The number of marks the topic puts on the page; empty for a topic that has none.
    std::optional<std::size_t> steps;
  } cases[] = {{"pins", 1}, {"date_time", 3}, {"calendar", std::nullopt}};
  for (const auto& c : cases) {
    // Takes away the marks of the case before. Without this "calendar", which sets none, would
    // still find the three of "date_time". The page hands out its state as const, hence the cast.
    const_cast<HomePageState&>(page->state()).activeCoachMarks.reset();
    railCollapsed().setValue(true);
    // The listener runs inside setValue, so the request is already cleared on the next line. If it
    // stayed, asking for the same topic again would be no change and would notify nobody.
    coachMarkRequest().setValue(c.topic);
    EXPECT_EQ(coachMarkRequest().value(), std::nullopt) << c.topic;
    const auto& marks = page->state().activeCoachMarks;
    EXPECT_EQ(marks ? std::optional(marks->size()) : std::nullopt, c.steps) << c.topic;
    // Marks point at controls in the rail, so a topic with steps opens it: "pins" turns the flag
    // from true to false. "calendar" has none and leaves the rail collapsed.
    EXPECT_EQ(railCollapsed().value(), !c.steps.has_value()) << c.topic;
  }
  featureRouteRequest().setValue("cards.photo");
  EXPECT_EQ(featureRouteRequest().value(), std::nullopt);
}

TEST_F(HomePageLifecycleTest, ACoachMarkTopicShowsTheWelcomeGuideOverThePageUntilItIsClosed) {
  open({1200, 800});
  EXPECT_EQ(page->welcomeGuide(), nullptr);
  coachMarkRequest().setValue("pins");
  settle();
  WelcomeGuide* guide = page->welcomeGuide();
  ASSERT_NE(guide, nullptr);
  // The guide spans the whole page, so that its barrier can catch the pointer everywhere beside
  // the card.
  EXPECT_EQ(guide->geometry(), page->rect());
  EXPECT_EQ(guide->currentStep(), CoachMarkStep::pins);
  // The pin buttons of the rail are its target.
  auto* camera = page->findChild<QWidget*>(kRailCameraPinAnchor);
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(guide->target());
  // The button and the target lie in different coordinate systems. Going through global
  // coordinates brings the button's rectangle into the guide's own, where the target is given. The
  // target may be larger, so it has to contain the button and not equal it.
  EXPECT_TRUE(guide->target()->contains(QRectF(guide->mapFromGlobal(camera->mapToGlobal(QPoint(0, 0))),
                                               QSizeF(camera->size()))));
  // The card stands above the guide's dimming, not under it.
  EXPECT_EQ(page->children().last(), guide->card());
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/home_welcome_guide_pins.png"));
  // A new presentation keeps the guide on top.
  page->rebuildContent();
  settle();
  const QObjectList order = page->children();
  EXPECT_GT(order.indexOf(guide), order.indexOf(page->content()));
  EXPECT_EQ(order.last(), guide->card());
  // The pointer meets the guide's button and barrier, not the map under them.
  const QWidget* close = guide->closeButton();
  // childAt returns the topmost visible widget at a point, which is the one a real click would
  // meet.
  EXPECT_EQ(page->childAt(close->geometry().center()), close);
  EXPECT_EQ(page->childAt(QPoint(600, 700)), guide->barrier());

  // The page gives the guide up after this click, so the pointers `guide` and `close` must not be
  // used any more.
  QTest::mouseClick(static_cast<QAbstractButton*>(guide->closeButton()), Qt::LeftButton);
  settle();
  EXPECT_EQ(page->welcomeGuide(), nullptr);
  EXPECT_EQ(page->state().activeCoachMarks, std::nullopt);
}

TEST_F(HomePageLifecycleTest, ViewfinderRequestsOpenFocusAndCloseIt) {
  open({1200, 800});
  HomeWorkspaceState& workspace = HomeWorkspaceState::instance();
  auto& opens = common::viewfinderOpenRequests();
  // The request is a counter and not a flag: each increase is a change and notifies, even when the
  // viewfinder is already open.
  opens.setValue(opens.value() + 1);
  settle();
  EXPECT_TRUE(page->state().viewfinderMode);
  // Open already, with the workspace back on the map alone: the request
  // brings the viewfinder pane in beside the map and focuses it.
  setWorkspacePresentation(workspace, WorkspacePresentation::map, WorkspacePane::map);
  opens.setValue(opens.value() + 1);
  settle();
  // Split and not the viewfinder alone, because at 1200 pixels the map can stay beside it.
  EXPECT_EQ(workspace.settings().presentation, WorkspacePresentation::split);
  EXPECT_EQ(workspace.settings().focusedPane, WorkspacePane::vr);

  viewfinderCloseRequests().setValue(viewfinderCloseRequests().value() + 1);
  settle();
  EXPECT_FALSE(page->state().viewfinderMode);
}

TEST_F(HomePageLifecycleTest, AViewfinderRequestInANarrowWindowShowsTheViewfinderAlone) {
  open();
  HomeWorkspaceState& workspace = HomeWorkspaceState::instance();
  auto& opens = common::viewfinderOpenRequests();
  opens.setValue(opens.value() + 1);
  settle();
  ASSERT_TRUE(page->state().viewfinderMode);
  // Back to the map alone while the viewfinder mode stays on, so that the second request has
  // something to bring back. This is the case of the test above in a window of 480 pixels.
  setWorkspacePresentation(workspace, WorkspacePresentation::map, WorkspacePane::map);
  opens.setValue(opens.value() + 1);
  settle();
  EXPECT_EQ(workspace.settings().presentation, WorkspacePresentation::vr) << "both panes do not fit";
  EXPECT_EQ(workspace.settings().focusedPane, WorkspacePane::vr);
}

TEST_F(HomePageLifecycleTest, OfflineImageryIsOnOnlyOfflineOnGoogleSatellite) {
  open();
  const struct {
    // The three inputs of the rule and its result. Starting from the one case that gives true, the
    // others change a single input each: online, another map type, another provider.
    bool online;
    geodata::HomeMapProvider provider;
    bool satellite;
    bool on;
  } cases[] = {
      {true, geodata::HomeMapProvider::google, true, false},
      {false, geodata::HomeMapProvider::google, true, true},
      {false, geodata::HomeMapProvider::google, false, false},
      {false, geodata::HomeMapProvider::amap, true, false},
  };
  for (const auto& c : cases) {
    // The map type has no notifier here; the page asks for it through the port when the connection
    // or the provider changes.
    calls.satellite = c.satellite;
    // Through a provider change first so that every case notifies.
    geodata::homeMapProviderNotifier().setValue(geodata::HomeMapProvider::raster);
    common::onlineFlag().setValue(c.online);
    geodata::homeMapProviderNotifier().setValue(c.provider);
    // back() on an empty vector is undefined, so the test stops here if nothing was recorded.
    ASSERT_FALSE(calls.offlineImagery.empty());
    EXPECT_EQ(calls.offlineImagery.back(), c.on) << c.online << c.satellite;
  }
}

TEST_F(HomePageLifecycleTest, OnlyATransitionToOnlineCountsAsAReconnect) {
  int reconnects = 0;
  // Fills one more entry over the fixture's recorders. The page is declared after it and ends
  // first, so the page's last calls still find the port and the counter in place.
  orvane::testing::ScopedPortFill counting(homePageServicesPort, [&](HomePageServicesPort& port) {
    port.reconnected = [&] { ++reconnects; };
  });
  // Offline before the page exists: the page takes the present value as its starting point, so the
  // first switch to online counts as a reconnect.
  common::onlineFlag().setValue(false);
  HomePage page;
  EXPECT_FALSE(page.lifecycle().online());
  // Notifies without a change. The page has to compare with the state it remembers; counting
  // notifications would give a reconnect here.
  common::onlineFlag().notifyListeners();
  EXPECT_EQ(reconnects, 0) << "staying offline";
  common::onlineFlag().setValue(true);
  EXPECT_EQ(reconnects, 1);
  common::onlineFlag().notifyListeners();
  EXPECT_EQ(reconnects, 1) << "staying online";
  common::onlineFlag().setValue(false);
  // Leaves and comes back without settling in between; the listeners run at once, so both changes
  // are seen and the count goes from 1 to 2.
  common::onlineFlag().setValue(true);
  EXPECT_EQ(reconnects, 2);
}

TEST_F(HomePageLifecycleTest, TheUpdateChecksRunFromTheirTimer) {
  HomePage page;
  EXPECT_EQ(calls.updateChecks, 0);
  // The timer waits one second, as the first test checks; the thirty seconds are only the limit
  // for a slow machine.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return calls.updateChecks == 1; }, std::chrono::seconds(30)));
  // The timer does not start again, so a page makes its checks once.
  EXPECT_FALSE(page.lifecycle().updateCheckTimer().isActive());
}

TEST_F(HomePageLifecycleTest, SavedPreferencesFeedTheirServices) {
  platform::Preferences& preferences = platform::Preferences::instance();
  // One range with one name, so exactly one region name is expected. Both preferences are set
  // before the page is built, because it reads them in its constructor.
  preferences.setString("regions_v2", R"([{"first": 1, "last": 2, "region": "Alps"}])");
  preferences.setString("reminders", R"(["a", "b"])");
  {
    // The block ends this page before the second one is built, so the calls counted later come
    // from the second alone.
    HomePage page;
    EXPECT_EQ(calls.regionNames, std::vector<std::string>{"Alps"});
    EXPECT_EQ(calls.reminders, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(calls.refreshes, 1);
  }
  // A damaged table stops the load but the reminders are still refreshed.
  calls = {};
  // Not valid JSON. The reminders in the preferences are still the good list from above, yet they
  // are not loaded, because the regions are read before them and their failure ends the load.
  preferences.setString("regions_v2", "{broken");
  HomePage page;
  EXPECT_TRUE(calls.regionNames.empty());
  EXPECT_TRUE(calls.reminders.empty());
  EXPECT_EQ(calls.refreshes, 1);
}

TEST_F(HomePageLifecycleTest, AStoredViewfinderPresentationOpensTheViewfinderAfterTheFirstFrame) {
  // Stored before the page exists, as a previous run would leave it. The page opens the viewfinder
  // while open() settles, without any request.
  setWorkspacePresentation(HomeWorkspaceState::instance(), WorkspacePresentation::vr, WorkspacePane::vr);
  open();
  EXPECT_TRUE(page->state().viewfinderMode);
}

TEST_F(HomePageLifecycleTest, AStoredSplitOpensTheViewfinderOnlyWhereBothPanesFit) {
  const struct {
    QSize window;
    bool viewfinder;
    const char* snapshot;
  } cases[] = {{{1200, 800}, true, "home_page_restored_split"}, {{480, 800}, false, "home_page_restored_narrow"}};
  for (const auto& c : cases) {
    // Stored again for each window, since the page of the previous case may have changed the
    // shared workspace.
    setWorkspacePresentation(HomeWorkspaceState::instance(), WorkspacePresentation::split, WorkspacePane::vr);
    open(c.window);
    EXPECT_EQ(page->state().viewfinderMode, c.viewfinder) << c.snapshot;
    snapshot(c.snapshot);
    // Ends this page before the next round stores a presentation, so that no living page reacts to
    // it.
    window.reset();
    settle();
  }
}

TEST_F(HomePageLifecycleTest, TheSavedHeightSheetAnswersUseKeepOrNothing) {
  open();
  const struct {
    const char* button;  // none: dismissed
    std::optional<bool> answer;
  } cases[] = {{"use", true}, {"keep", false}, {nullptr, std::nullopt}};
  for (const auto& c : cases) {
    // Two levels of "empty": the outer one means that no answer has come yet, the inner one that
    // the sheet was dismissed. A plain optional could not tell an open sheet from a dismissed one.
    std::optional<std::optional<bool>> answer;
    // The coroutine reaches its captures through this closure, so `ask` has to stay alive until
    // the task is over and must not be a temporary.
    auto ask = [&]() -> QCoro::Task<> {
      const auto handler = savedHeightPromptHandler().current();
      QCoro::Task<std::optional<bool>> asking = (*handler)({.savedHeight = 1.8, .currentHeight = 1.5});
      answer = co_await asking;
    };
    // The task runs at once up to the point where it waits for the answer, so after settling the
    // sheet is on screen.
    QCoro::Task<> asking = ask();
    settle();
    auto* prompt = dynamic_cast<SavedHeightPrompt*>(window->findChild<QWidget*>("savedHeightPrompt"));
    ASSERT_NE(prompt, nullptr);
    // The labels are the same in all three cases, so the first one checks them: 1.8 reads 1.80 and
    // 1.5 reads 1.50.
    if (c.answer == true) {
      EXPECT_EQ(prompt->useButton()->text(), "Use 1.80 m");
      EXPECT_EQ(prompt->keepButton()->text(), "Keep 1.50 m");
      snapshot("home_saved_height_sheet");
    }
    if (c.button != nullptr) {
      QTest::mouseClick(prompt->findChild<QPushButton*>(c.button), Qt::LeftButton);
    } else {
      // Taking the route away without pressing a button is the dismissal, which has to arrive as
      // an empty answer and not as "keep".
      navigator->pop();
    }
    settle();
    // Waits until the coroutine has finished, so that it does not write to `answer` after this
    // round of the loop has ended.
    runTask(std::move(asking));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.answer) << (c.button ? c.button : "dismissed");
  }
}

TEST_F(HomePageLifecycleTest, BlurryDomesticImageryIsAnnouncedOncePerSourceFromItsZoom) {
  std::string style = "amapSatellite";
  orvane::testing::ScopedPortFill choices(homePageServicesPort, [&](HomePageServicesPort& port) {
    // Returns the variable as it is at the time of the call, so changing `style` later switches
    // the imagery without filling the port again.
    port.rasterStyleChoice = [&] { return style; };
  });
  geodata::homeMapProviderNotifier().setValue(geodata::HomeMapProvider::amap);
  open();
  const BlurryImageryNotice& notice = page->lifecycle().blurryImageryNotice();
  // Moves the zoom and settles, so that a notice caused by it has been recorded when the next
  // check runs.
  const auto zoomTo = [&](double zoom) {
    map::homeMapCamera().setCameraZoom(zoom);
    settle();
  };
  // Just below the first step: this imagery is announced at 19, and 18.5 must not be rounded up to
  // it.
  zoomTo(18.5);
  EXPECT_TRUE(notice.announced().empty());
  zoomTo(19);
  EXPECT_EQ(notice.announced(), std::set<DomesticImagery>{DomesticImagery::amap});
  // Leaves the blurry range and enters it again, which adds no second source to the record.
  zoomTo(12);
  zoomTo(19);
  EXPECT_EQ(notice.announced().size(), 1u);
  style = "baiduSatellite";
  // High enough for the source before but not for this one, so each source needs a limit of its
  // own. The first source stays in the set, hence the check for one member and not for the whole
  // set.
  zoomTo(19.5);
  EXPECT_FALSE(notice.announced().contains(DomesticImagery::baidu)) << "Baidu blurs only from zoom 20";
  zoomTo(20);
  EXPECT_TRUE(notice.announced().contains(DomesticImagery::baidu));
  snapshot("home_blurry_imagery_notice");
}

// A device whose position is asked for, counting the asks.
class CountingDeviceLocation : public platform::services::DeviceLocation {
 public:
  int reads = 0;
  QCoro::Task<platform::services::LocationPermission> requestPermission() override {
    // Granted without asking, so that the position read is not held up by a permission.
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<platform::services::LocationPermission> permissionStatus() override {
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<platform::services::DevicePosition> readPosition() override {
    // Counted as soon as the read is asked for, before the position is returned.
    ++reads;
    platform::services::DevicePosition position;
    position.latitude = 47.0;
    position.longitude = 8.0;
    co_return position;
  }
  // Nothing is put into this stream, so the one position the page can get comes from
  // readPosition().
  platform::Stream<platform::services::DevicePosition> positionUpdates() override { return updates; }
  platform::Stream<platform::services::DevicePosition> updates;
};

TEST_F(HomePageLifecycleTest, WithNothingToRestoreTheFirstFrameLocatesTheDevice) {
  auto device = std::make_shared<CountingDeviceLocation>();
  const auto previous = platform::services::setDeviceLocation(device);
  // Set before the page opens, because locating the device happens during its first frame.
  platform::Preferences::instance().setBool("privacy_accepted", true);
  open();
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return device->reads > 0; }, std::chrono::seconds(10)));
  // Waits until the locating is over, so that no read is still under way when the previous device
  // is put back.
  EXPECT_TRUE(orvane::testing::runLoopUntil([] { return !common::LocationService::instance().locating; },
                                            std::chrono::seconds(10)));
  platform::services::setDeviceLocation(previous);
}

// --- plan notices -------------------------------------------------------------

constexpr const char* kTomorrowNotice =
    "orvaneearth://plan-notice?kind=tomorrowPlans&from=1700000000000&until=1700086400000&owner=local";
// The tests read and write this preference directly, so it has to be the key under which the page
// keeps a tap that it has not opened yet.
constexpr const char* kPendingKey = "viviz_plan_notice_pending_tap_v1";

// A notification service whose launch was a tap on `launch`.
class LaunchedBy : public platform::services::LocalNotifications {
 public:
  explicit LaunchedBy(std::optional<std::string> launch) : launch_(std::move(launch)) {}
  // Keeps the callback and finishes at once, so a page waiting for the service goes straight on to
  // the launch payload.
  QCoro::Task<> initialise(std::function<void(std::string)> onTap) override {
    onTap_ = std::move(onTap);
    co_return;
  }
  // Empty would stand for a start that no notification caused.
  QCoro::Task<std::optional<std::string>> launchPayload() override { co_return launch_; }
  bool available() const override { return true; }
  QCoro::Task<> zonedSchedule(platform::services::PendingLocalNotification) override { co_return; }
  QCoro::Task<> cancel(std::int64_t) override { co_return; }
  std::function<void(std::string)> onTap_;

 private:
  std::optional<std::string> launch_;
};

// Needs at least one route. open() has pushed the home page's, so this holds after it; the home
// page lies at the bottom.
const platform::ui::Route* topRoute(const platform::ui::Navigator& navigator) { return navigator.routes().back(); }

TEST_F(HomePageLifecycleTest, ANoticeThatLaunchedTheAppOpensItsPlansOnceTheLaunchIsRead) {
  // Installed before the page opens, because the page asks for the launch payload during its
  // start.
  platform::services::installLocalNotifications(std::make_unique<LaunchedBy>(kTomorrowNotice));
  open();
  EXPECT_TRUE(page->lifecycle().launchReady());
  // The home page and the plan chooser. A third route would mean that the notice was opened twice.
  ASSERT_EQ(navigator->routes().size(), 2u);
  EXPECT_EQ(topRoute(*navigator)->name(), kPlanChooserRoute);
  EXPECT_EQ(page->state().pendingPlanNoticeId, std::nullopt);
  EXPECT_FALSE(platform::Preferences::instance().containsKey(kPendingKey)) << "opened: no longer pending";
  platform::services::installLocalNotifications(nullptr);
}

TEST_F(HomePageLifecycleTest, ANoticeTappedButNotOpenedLastRunOpensAtStart) {
  // Written directly, as a run that ended between the tap and the opening would leave it. No
  // notification service is needed: the stored payload alone must lead to the plans.
  platform::Preferences::instance().setString(kPendingKey, kTomorrowNotice);
  open();
  ASSERT_EQ(navigator->routes().size(), 2u);
  EXPECT_EQ(topRoute(*navigator)->name(), kPlanChooserRoute);
  EXPECT_FALSE(platform::Preferences::instance().containsKey(kPendingKey));
}

TEST_F(HomePageLifecycleTest, AnotherTapWhileTheSameNoticeOpensIsIgnored) {
  open();
  // Naming a plan makes the opening wait for the plan store, which gives the test a moment between
  // the start and the end of the first tap.
  const std::string onePlan = std::string(kTomorrowNotice) + "&sid=plan-1";
  std::optional<bool> first;
  auto tap = [&]() -> QCoro::Task<> {
    QCoro::Task<bool> opening = page->lifecycle().openPlanNotice(onePlan);
    first = co_await opening;
  };
  // Runs at once until the first tap has to wait, and is kept here unfinished while the second tap
  // is made.
  QCoro::Task<> tapping = tap();
  // The first tap waits for the plan store: the notice is being opened.
  ASSERT_FALSE(first.has_value());
  EXPECT_EQ(page->state().planNoticeInFlight, onePlan);
  // The same payload is already being opened, so this call reports it as handled without opening
  // it again. It must not clear the mark either, which belongs to the first call.
  EXPECT_TRUE(runTask(page->lifecycle().openPlanNotice(onePlan)));
  EXPECT_EQ(page->state().planNoticeInFlight, onePlan) << "the second tap leaves the first one's opening";
  // Lets the first tap finish; the in-flight mark and the pending notice have to be gone only now.
  runTask(std::move(tapping));
  EXPECT_EQ(first, true);
  EXPECT_EQ(page->state().planNoticeInFlight, std::nullopt);
  EXPECT_EQ(page->state().pendingPlanNoticeId, std::nullopt);
}

TEST_F(HomePageLifecycleTest, APayloadThatIsNoPlanNoticeOpensTheReminders) {
  int remindersOpened = 0;
  orvane::testing::ScopedPortFill reminders(homePageServicesPort, [&](HomePageServicesPort& port) {
    port.openRemindersSheet = [&](QWidget*) { ++remindersOpened; };
  });
  open();
  // The text is not a plan notice address, so it falls through to the reminders. It still counts
  // as handled, and nothing is stored for a later start.
  EXPECT_TRUE(runTask(page->lifecycle().openPlanNotice("reminder:42")));
  EXPECT_EQ(remindersOpened, 1);
  EXPECT_FALSE(platform::Preferences::instance().containsKey(kPendingKey));
}

TEST_F(HomePageLifecycleTest, TheAppLifecycleStopsAndRestartsTheTickAndSavesTheSession) {
  int saves = 0;
  orvane::testing::ScopedPortFill saving(homePageServicesPort, [&](HomePageServicesPort& port) {
    port.saveSessionToActivePlan = [&]() -> QCoro::Task<> {
      ++saves;
      co_return;
    };
  });
  open();
  using State = platform::services::AppLifecycleState;
  auto& lifecycle = platform::services::AppLifecycle::instance();
  lifecycle.report(State::inactive);
  settle();
  // Already at inactive, the first step away from the front, and not only when the app is hidden.
  EXPECT_EQ(saves, 1) << "leaving the foreground saves the working session";
  // A position subscription stands in for the device's updates.
  common::LocationService& location = common::LocationService::instance();
  bool unsubscribed = false;
  // Removing the handle runs this closure, which shows whether the page gave up the subscription.
  location.positionSubscription = platform::ListenerHandle([&] { unsubscribed = true; });
  lifecycle.report(State::hidden);
  EXPECT_FALSE(page->nowTicker().isActive());
  EXPECT_TRUE(unsubscribed) << "position updates pause in the background";
  EXPECT_TRUE(location.updatesPaused);
  // Back in front: the tick runs again and a notice tapped meanwhile opens.
  const_cast<HomePageState&>(page->state()).pendingPlanNoticeId = kTomorrowNotice;
  // Also leaves the process-wide lifecycle in the foreground for the tests that follow.
  lifecycle.report(State::resumed);
  settle();
  EXPECT_TRUE(page->nowTicker().isActive());
  EXPECT_FALSE(location.updatesPaused) << "and come back in front";
  // The location service outlives the page, so the subscription in it is removed by hand.
  location.positionSubscription.remove();
  EXPECT_EQ(topRoute(*navigator)->name(), kPlanChooserRoute);
}

TEST_F(HomePageLifecycleTest, TheSessionIsSavedWhenThePlanningTimeRestsButNotBeforeTheRestoreIsOver) {
  int saves = 0;
  orvane::testing::ScopedPortFill saving(homePageServicesPort, [&](HomePageServicesPort& port) {
    port.saveSessionToActivePlan = [&]() -> QCoro::Task<> {
      ++saves;
      co_return;
    };
  });
  open();
  common::PlanningContext& planning = common::PlanningContext::instance();
  const QTimer& timer = page->lifecycle().sessionSaveTimer();
  // A change like this starts the save timer once the restore is over; here no camera has been
  // reported, so the restore is still to come.
  planning.applyPlanningTime(base::DateTime::utc(2027, 8, 2, 9));
  settle();
  EXPECT_FALSE(timer.isActive()) << "a save now would overwrite the session still to be restored";

  map::homeMapCamera().setCameraTarget(common::GeoPoint{46.5, 7.9});
  // Takes the poll by hand instead of waiting for the timer. The attached history on the next line
  // is the sign that the restore is over and saves are allowed.
  page->lifecycle().restorePollStep();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return calls.attaches == 1; }, std::chrono::seconds(10)));
  // Two changes in a row make one save, once the time has rested.
  planning.applyPlanningTime(base::DateTime::utc(2027, 8, 2, 10));
  // A second kind of change within the same wait, to show that time and place share one timer.
  planning.setPlanningLocation(common::GeoPoint{46.4, 11.8});
  settle();
  EXPECT_TRUE(timer.isActive());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return saves == 1; }, std::chrono::seconds(10)));
  // The timer stops after its save, so resting without a further change does not save again.
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(saves, 1);
  // An empty time means the present. It has to count as a change, or the plan would keep the time
  // that was given up.
  planning.applyPlanningTime(std::nullopt);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return saves == 2; }, std::chrono::seconds(10)))
      << "back to now is a change too";
}

// --- back order and shortcuts -----------------------------------------------

TEST_F(HomePageLifecycleTest, BackCollapsesAnOpenRecordingPanelFirst) {
  open();
  // A selection and an open panel at the same time, so that the first back has to choose between
  // them.
  map::homeMapCameraState().selectedPinKind.setValue(common::HomeMapPinKind::camera);
  user_data::recordingPanelMinimised().setValue(false);
  user_data::recordingPanelOpen().setValue(true);
  // The panel is minimised and not closed: the open flag falls and the minimised flag rises, so
  // the recording can be reached again.
  EXPECT_TRUE(handleHomeBack(*page));
  EXPECT_FALSE(user_data::recordingPanelOpen().value());
  EXPECT_TRUE(user_data::recordingPanelMinimised().value());
  EXPECT_EQ(map::homeMapCameraState().selectedPinKind.value(), common::HomeMapPinKind::camera)
      << "the selection waits for the next back";
  EXPECT_TRUE(handleHomeBack(*page));
  EXPECT_EQ(map::homeMapCameraState().selectedPinKind.value(), std::nullopt);
  // TearDown clears the selection but not the recording flags, which would otherwise reach the
  // next test.
  user_data::recordingPanelMinimised().setValue(false);
}

TEST_F(HomePageLifecycleTest, BackClearsTheSelectionThenClosesTheViewfinderThenGivesUp) {
  open();
  map::homeMapCameraState().selectedPinKind.setValue(common::HomeMapPinKind::camera);
  EXPECT_TRUE(handleHomeBack(*page));
  EXPECT_EQ(map::homeMapCameraState().selectedPinKind.value(), std::nullopt);
  // False tells the caller that nothing was closed here and that the back may go on to leave the
  // application.
  EXPECT_FALSE(handleHomeBack(*page)) << "nothing open: the application may leave";

  page->setViewfinderMode(true);
  settle();
  EXPECT_TRUE(handleHomeBack(*page));
  EXPECT_FALSE(page->state().viewfinderMode);
  EXPECT_FALSE(handleHomeBack(*page));
}

TEST_F(HomePageLifecycleTest, BackClosesTheTopmostLayerFirst) {
  std::vector<std::string> closed;
  bool menuOpen = true;
  bool sidePane = true;
  orvane::testing::ScopedPortFill layers(homeBackLayersPort, [&](HomeBackLayersPort& port) {
    // exchange returns the old value and leaves false, so a layer is recorded and reported as
    // closed once. The first back gives "menu". The second finds false there and moves on to the
    // side pane, and the third passes both and clears the selection.
    port.closeHomeMenu = [&] { return std::exchange(menuOpen, false) && (closed.push_back("menu"), true); };
    port.popSidePane = [&] { return std::exchange(sidePane, false) && (closed.push_back("side"), true); };
    // Stays true, so the selection would take the first back if it were asked before the other
    // two.
    port.hasHomeSelection = [] { return true; };
    port.clearHomeSelections = [&] { closed.push_back("selection"); };
  });
  open();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(handleHomeBack(*page));
  EXPECT_EQ(closed, (std::vector<std::string>{"menu", "side", "selection"}));
}

TEST_F(HomePageLifecycleTest, EscapePopsAPageOverHomeThenRunsTheBackOrder) {
  open();
  page->setViewfinderMode(true);
  auto* settings = new QWidget;
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(settings)));
  settle();
  // With a page on top, Escape must stop after popping it; the viewfinder check below shows that
  // the back order has not run in the same press.
  press(Qt::Key_Escape);
  EXPECT_EQ(navigator->routes().size(), 1u) << "the settings page is popped";
  EXPECT_TRUE(page->state().viewfinderMode);
  press(Qt::Key_Escape);
  EXPECT_FALSE(page->state().viewfinderMode);
}

TEST_F(HomePageLifecycleTest, EscapeIsLeftToTextFieldsAndDialogs) {
  open();
  page->setViewfinderMode(true);
  settle();
  auto* field = new QLineEdit(page);
  field->show();
  // A widget gets the focus only in the active window. Without this the key could go to the window
  // instead of the field, and the test would check something else.
  QApplication::setActiveWindow(window.get());
  field->setFocus();
  press(Qt::Key_Escape);
  EXPECT_TRUE(page->state().viewfinderMode) << "typing: Escape is the field's";
  // Removes the field, so that what follows depends on the dialog alone.
  delete field;

  auto* dialogBody = new QWidget;
  platform::runDetached(navigator->push(std::make_unique<platform::ui::DialogRoute>(dialogBody)));
  settle();
  // Called directly to see its result: false means that the key is not consumed here and is left
  // to the dialog. The two routes below are the home page and the dialog, still open.
  EXPECT_FALSE(handleEscapeKey(*page, QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier)));
  EXPECT_EQ(navigator->routes().size(), 2u);
  EXPECT_TRUE(page->state().viewfinderMode);
}

TEST_F(HomePageLifecycleTest, CommandZUndoesShiftRedoesAndZAloneDoesNothing) {
  open();
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    // What the port should be asked: true for an undo, false for a redo, and an empty list when
    // the key is not a shortcut. Control and Meta both count as the command key, and Control with
    // Y is not a second way to redo.
    std::vector<bool> expected;
  } cases[] = {
      {Qt::Key_Z, Qt::ControlModifier, {true}},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {false}},
      {Qt::Key_Z, Qt::MetaModifier, {true}},
      {Qt::Key_Z, Qt::NoModifier, {}},
      {Qt::Key_Y, Qt::ControlModifier, {}},
  };
  for (const auto& c : cases) {
    // Each case is compared with the whole list, so the calls of the case before must go first.
    calls.undoRedo.clear();
    press(c.key, c.modifiers);
    EXPECT_EQ(calls.undoRedo, c.expected) << c.key << " " << c.modifiers.toInt();
  }
  auto* field = new QLineEdit(page);
  field->show();
  // As in the Escape test, the field can take the focus only in an active window; the same Control
  // and Z that undid above must now stay with the field.
  QApplication::setActiveWindow(window.get());
  field->setFocus();
  calls.undoRedo.clear();
  press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(calls.undoRedo.empty()) << "the field undoes its own typing";
}

}  // namespace
}  // namespace orvane::home
