/*
 * Connects the home page to the rest of the application and lets go of it again. start() fills the
 * request slots, adds the listeners and key filter, and starts the timers; from then on the work
 * is done by callbacks, two of which begin longer chains: the notification launch check and the
 * poll that waits for a map camera before the last session is applied. Code that resumes after a
 * wait holds a guarded pointer to the page and tests it before touching the page again. The
 * autosave of the session stays off until the restore has ended. dispose() takes the wiring down,
 * but leaves process-wide hooks alone when another page has become the current one.
 */
#include "home/page/home_page_lifecycle.h"

#include <QTimer>

#include <QApplication>
#include <QKeyEvent>

#include "base/json_parse.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/viewfinder_open_requests.h"
#include "common/format/length_formatters.h"
#include "common/l10n/view_message.h"
#include "common/net/online_flag.h"
#include "common/widgets/messages/snack_messages.h"
#include "community/feedback/feedback_push_service.h"
#include "geodata/imagery/home_map_provider.h"
#include "home/banners/home_banner_center.h"
#include "home/banners/session_expired_banner.h"
#include "home/notifications/core/plan_notice_link.h"
#include "home/notifications/notification_links.h"
#include "home/notifications/plan_notice_opener.h"
#include "home/page/home_back_order.h"
#include "home/page/home_page.h"
#include "home/page/home_push_handlers.h"
#include "home/page/home_workspace_view.h"
#include "home/page/saved_height_prompt.h"
#include "home/rail/home_control_rail.h"
#include "home/rail/rail_collapsed.h"
#include "home/shell/home_page_hooks.h"
#include "home/shell/home_page_requests.h"
#include "home/shell/home_page_slot.h"
#include "home/shell/home_workspace_state.h"
#include "home/shell/session_restore.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/services/device_location.h"
#include "platform/services/local_notifications.h"
#include "platform/ui/navigator.h"
#include "user_data/account/account_service.h"
#include "user_data/plans/plan_opening.h"

namespace orvane::home {
namespace {

// Holds the payload of a plan notice from the moment openPlanNotice() begins until the plan is
// open, so a notice whose opening fails or is cut short is found again by loadHomePreferences() at
// the next start.
constexpr const char* kPendingPlanNoticeKey = "viviz_plan_notice_pending_tap_v1";
constexpr const char* kRegionNamesKey = "regions_v2";
constexpr const char* kLastNotificationIdKey = "lastNotificationId";
constexpr const char* kRemindersKey = "reminders";
constexpr const char* kAutoGroundKey = "g3d_auto_ground";
constexpr const char* kPrivacyAcceptedKey = "privacy_accepted";
constexpr const char* kGeoBlockedHostsKey = "geo_blocked_hosts";
constexpr const char* kSyncFailedBannerId = "sync_failed";
constexpr std::chrono::milliseconds kSceneHeightNoticeDuration{2000};

// The functions in this port may be unset, so callers test one before calling it; an unset
// function simply leaves that step out.
const HomePageServicesPort& services() { return homePageServicesPort.get(); }

// Handles the two shortcuts for the page while it lives: a key press is
// looked at once, when it reaches the focus of the page's window (or the
// window itself when nothing has the focus).
class ShortcutFilter : public QObject {
 public:
  explicit ShortcutFilter(HomePage& page) : page_(page) {}

 protected:
  // The filter sits on the application object and so sees the events of every widget. Qt offers an
  // ignored key press to the parent widgets in turn: with the focus in a text field, the field
  // equals the target and is looked at, while the later offers to its parents are passed over.
  // Without that test one press could act several times.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : page_.window();
    if (watched != target || target->window() != page_.window()) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Escape is tried only when the press was not taken as undo or redo. Answering true ends the
    // event here, so the focused widget does not receive a key that was handled.
    return handleUndoRedoKey(page_, key) || handleEscapeKey(page_, key);
  }

 private:
  HomePage& page_;
};

// Reminders may be stored in two shapes: a string list, which wins, or one text holding a JSON
// list. With neither, the result is empty. An exception from reading the text is left to the catch
// in loadHomePreferences().
std::vector<std::string> storedReminders(const platform::Preferences& preferences) {
  if (auto list = preferences.getStringList(kRemindersKey)) return *list;
  const std::optional<std::string> text = preferences.getString(kRemindersKey);
  if (!text) return {};
  return base::parseJson(*text).get<std::vector<std::string>>();
}

// The once-per-process wiring of other subsystems and the stored blocked hosts.
void runProcessWiringOnce() {
  // The flag is set before the work, so a second page in the same process skips the wiring even
  // when the first run ended early.
  static bool done = false;
  if (done) return;
  done = true;
  if (const auto& wiring = services().installProcessWiring) wiring();
  const HomePageServicesPort& port = services();
  if (!port.addBlockedHost) return;
  try {
    const std::string stored = platform::Preferences::instance().getString(kGeoBlockedHostsKey).value_or("");
    const std::int64_t now = base::DateTime::now().millisecondsSinceEpoch();
    const std::set<std::string> known = port.blockedHosts ? port.blockedHosts() : std::set<std::string>{};
    for (const auto& [host, at] : freshGeoBlockedHosts(stored, now, known)) port.addBlockedHost(host, at);
  } catch (const std::exception& error) {
    // A damaged table only costs the geocoders a probe.
    platform::logLine(std::string("[home] stored blocked hosts ignored: ") + error.what());
  }
}

// Brings the map into view: closes the viewfinder when it hides the map,
// waits for the frame that shows the map, then answers the map pane (none
// when the page went meanwhile). A plain function: its frame owns `page`.
QCoro::Task<QWidget*> showMapOf(QPointer<HomePage> page) {
  // The page is tested on entry and again after the wait, because the caller may hold this task
  // while the page is destroyed.
  if (!page) co_return nullptr;
  const HomeWorkspaceView* workspace = page->workspaceView();
  // The map can be visible with the viewfinder on: a workspace that has a map pane needs no
  // switch. Only a viewfinder without such a pane is closed.
  const bool mapShown =
      !page->state().viewfinderMode || (workspace != nullptr && workspace->pane(WorkspacePane::map) != nullptr);
  if (!mapShown) {
    page->setViewfinderMode(false);
    co_await platform::delay(platform::FrameScheduler::kFrameInterval);
    if (!page) co_return nullptr;
  }
  // Asked for only now, since switching the viewfinder may have rebuilt the content and replaced
  // the view that was there before the wait.
  co_return page->homeMapContext();
}

// Closes every route above the root navigator's first (the home page's).
void popAboveHome(QWidget* page) {
  platform::ui::Navigator* root = platform::ui::Navigator::rootOf(page);
  if (root == nullptr) return;
  // Routes are compared by address with the first one, so popping stops exactly at the home route
  // whatever was opened above it.
  root->popUntil([root](const platform::ui::Route& route) { return root->routes().front() == &route; });
}

// Asks on the map whether to use the saved pin height; none without a page.
QCoro::Task<std::optional<bool>> promptSavedHeight(QPointer<HomePage> page, SavedHeightOffer offer) {
  if (!page) co_return std::nullopt;
  QCoro::Task<std::optional<bool>> asking = askSavedHeight(page->homeMapContext(), offer.savedHeight, offer.currentHeight);
  const std::optional<bool> answer = co_await asking;
  // An answer that arrives after the page has gone is dropped; the caller then gets the same empty
  // result as when there was no page to ask on.
  if (!page) co_return std::nullopt;
  co_return answer;
}

}  // namespace

// Only prepares the timers; nothing runs before start(). The restore poll repeats until
// restorePollStep() stops it, while the update check and the session save fire once for each start
// of their timer.
HomePageLifecycle::HomePageLifecycle(HomePage& page) : page_(page), alive_(&page) {
  restorePoll_.setInterval(kCameraPollInterval);
  connect(&restorePoll_, &QTimer::timeout, this, [this] { restorePollStep(); });
  updateCheck_.setSingleShot(true);
  updateCheck_.setInterval(kUpdateCheckDelay);
  connect(&updateCheck_, &QTimer::timeout, this, [this] { runStartUpdateChecks(); });
  sessionSave_.setSingleShot(true);
  sessionSave_.setInterval(kSessionSaveDelay);
  connect(&sessionSave_, &QTimer::timeout, this, [this] {
    if (disposed_) return;
    if (const auto& save = services().saveSessionToActivePlan) platform::runDetached(save());
  });
}

// dispose() does nothing on a second call, so it may also be called earlier than this.
HomePageLifecycle::~HomePageLifecycle() { dispose(); }

// Runs once in the object's life: started_ is not reset by dispose(), so a disposed lifecycle
// cannot be started again.
void HomePageLifecycle::start() {
  if (started_) return;
  started_ = true;
  setCurrentHomePage(&page_);
  // Assigning a whole new value also drops hooks left by an earlier page. The viewfinder hook
  // holds a guarded pointer, so a call after the page has gone does nothing.
  homePageHooks() = {.clearHomeSelection = [] { clearHomeSelections(); },
                     .setViewfinderMode = [page = alive_](bool on) {
                       if (page) page->setViewfinderMode(on);
                     }};

  // Dialogs and sheets go to the focused pane while two panes show.
  resolverToken_ = focusedPaneContextResolver().fill([page = alive_](const QWidget* context) -> QWidget* {
    // A pane is named only while both panes show and the asking widget belongs to this page or to
    // a popup route. The page itself is compared separately because isAncestorOf() is false for a
    // widget and itself.
    if (!page || !page->state().workspaceShowsBoth || context == nullptr) return nullptr;
    const bool onPage = page == context || page->isAncestorOf(context);
    if (!onPage && !isOnPopupRoute(context)) return nullptr;
    return page->focusedPaneContext();
  });

  // Connectivity: the state now, then every change.
  online_ = common::onlineFlag().value();
  // online_ already holds the present state when the first change comes, which
  // onConnectivityChanged() needs to tell a reconnection from a repeated report.
  connectivity_ = common::onlineFlag().addListener([this] { onConnectivityChanged(common::onlineFlag().value()); });

  page_.startNowTicker();
  // Must come before readNotificationLaunch(): a pending notice from the preferences is set first,
  // and a plan notice that launched the application then replaces it.
  loadHomePreferences();
  restoreHomeWorkspace();
  runProcessWiringOnce();
  platform::runDetached(readNotificationLaunch());

  if (const auto& tracking = services().applyLocationTracking) tracking();
  if (platform::Preferences::instance().getBool(kPrivacyAcceptedKey).value_or(false)) {
    if (const auto& consent = services().setSensorPrivacyConsent) consent(true);
  }
  lifecycleObserver_ = platform::services::AppLifecycle::instance().addObserver(
      [this](platform::services::AppLifecycleState lifecycle) { handleHomeLifecycle(lifecycle); });

  // The filter is owned here, and Qt drops an event filter when its object is destroyed, so the
  // reset in dispose() is enough to end the shortcuts.
  keyHandlers_ = std::make_unique<ShortcutFilter>(page_);
  QApplication::instance()->installEventFilter(keyHandlers_.get());

  listeners_.push_back(featureRouteRequest().addListener([this] { onFeatureRouteRequest(); }));
  listeners_.push_back(coachMarkRequest().addListener([this] { onCoachMarkRequest(); }));
  listeners_.push_back(common::viewfinderOpenRequests().addListener([this] { onViewfinderRequest(); }));
  listeners_.push_back(viewfinderCloseRequests().addListener([this] { onViewfinderCloseRequest(); }));
  listeners_.push_back(user_data::accountService().listeners().addListener([this] { onAccountChanged(); }));
  // The working session is saved as it changes, not only when the
  // application leaves the foreground: a run that ends without that (a
  // crash, a killed process) keeps its planning time.
  common::PlanningContext& planning = common::PlanningContext::instance();
  // Changes made before the restore has ended are ignored. Later ones restart the single-shot
  // timer, so dragging the time slider leads to one save after it comes to rest instead of one for
  // each step.
  listeners_.push_back(platform::listenToAll({&planning.clock(), &planning.place()}, [this] {
    if (sessionAutosaveArmed_) sessionSave_.start();
  }));
  // The page's views follow the time slider and the offline downloads
  // themselves: the page needs no rebuild for them.
  listeners_.push_back(geodata::homeMapProviderNotifier().addListener([this] { updateOfflineImageryMode(); }));
  if (const auto& listen = services().listenMapChoices) {
    listeners_.push_back(listen([this] { updateOfflineImageryMode(); }));
  }
  // Sets the mode for the state at start; afterwards the listeners above and
  // onConnectivityChanged() keep it up to date.
  updateOfflineImageryMode();

  publishSlots();
  // Push messages are shown and opened by this page while it lives.
  auto& push = community::feedbackPushService();
  push.tapHandler = [page = alive_](community::FeedbackPushMessage message) {
    return handlePushTap(page.data(), std::move(message));
  };
  push.noticeHandler = [page = alive_](community::FeedbackPushMessage message) {
    showPushForeground(page.data(), message);
  };
  startSessionRestore();
  updateCheck_.start();
  // The page owns this object, so a live page means that `this` is still valid; disposed_ covers a
  // page that is still there but has already been taken down.
  platform::FrameScheduler::instance().addPostFrameCallback([page = alive_, this] {
    if (page && !disposed_) afterFirstFrame();
  });
  // The callback waits for a frame, so one is requested in case nothing else needs drawing.
  platform::FrameScheduler::instance().scheduleFrame();
}

// disposed_ is set before anything is taken down, so that callbacks and coroutines still on their
// way see it and stop.
void HomePageLifecycle::dispose() {
  if (!started_ || disposed_) return;
  disposed_ = true;
  blurryImagery_.stop();
  focusedPaneContextResolver().clearIfHeld(resolverToken_);
  keyHandlers_.reset();
  listeners_.clear();
  if (const auto& offline = services().setOfflineImageryMode) offline(false);
  clearSlots();
  connectivity_.remove();
  page_.nowTicker_.stop();
  restorePoll_.stop();
  updateCheck_.stop();
  sessionSave_.stop();
  lifecycleObserver_.remove();
  if (const auto& consent = services().setSensorPrivacyConsent) consent(false);
  // The hooks and push handlers are shared by the process and belong to the page that started
  // last. If page B starts while page A lives, B is current, and disposing A must leave B's
  // handlers in place. With no current page they are cleared as well.
  if (currentHomePage() == &page_ || currentHomePage() == nullptr) {
    setCurrentHomePage(nullptr);
    homePageHooks() = {};
    auto& push = community::feedbackPushService();
    push.tapHandler = nullptr;
    push.noticeHandler = nullptr;
  }
}

void HomePageLifecycle::afterFirstFrame() {
  // The rail's anchor is looked up at each call rather than kept, since a rebuild of the content
  // can replace the widget.
  blurryImagery_.start(&page_, [page = alive_]() -> QWidget* {
    return page ? page->findChild<QWidget*>(QString::fromLatin1(kRailLayersAnchor)) : nullptr;
  });
  postSessionExpiredBanner();
  platform::runDetached(community::feedbackPushService().processPendingTap());
  if (platform::Preferences::instance().getBool(kPrivacyAcceptedKey).value_or(false)) {
    platform::runDetached(locateUnlessRestoring());
  }
}

QCoro::Task<> HomePageLifecycle::locateUnlessRestoring() {
  const QPointer<HomePage> page = alive_;
  // A failed question counts as no stored session, so the map may still start at the device's
  // place.
  bool restoring = false;
  try {
    QCoro::Task<bool> asking = hasSessionToRestore();
    restoring = co_await asking;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[home] could not tell whether a session is stored: ") + error.what());
  }
  // A restored session brings its own place; otherwise the map starts at the device.
  if (!page || disposed_ || restoring) co_return;
  // A denied permission (or a desktop without positioning) is not asked again
  // at every start: the locate button asks when the user wants it.
  QCoro::Task<platform::services::LocationPermission> checking =
      platform::services::deviceLocation().permissionStatus();
  const platform::services::LocationPermission permission = co_await checking;
  if (!page || disposed_ || permission == platform::services::LocationPermission::denied) co_return;
  try {
    QCoro::Task<> locating = common::locateDevice(common::LocationService::instance(), page.data());
    co_await locating;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[home] locating the device at start failed: ") + error.what());
  }
}

// Each filled slot gives a token, which clearSlots() uses to release it. The callbacks hold a
// guarded pointer to the page and answer nothing once it has gone.
void HomePageLifecycle::publishSlots() {
  const QPointer<HomePage> page = alive_;
  sceneHeightToken_ = sceneHeightFromMarkerNotice().fill([page](double height, std::string title) {
    if (!page) return;
    const QString text =
        common::viewMessage(page, "hmsel_scene_height_from_marker",
                            {{"height", common::formatHeightPrecise(height)}, {"marker", std::move(title)}});
    common::showSnackMessage(page, text, std::nullopt, kSceneHeightNoticeDuration);
  });
  mapContextToken_ = homeMapContextGetter().fill([page]() -> QWidget* { return page ? page->homeMapContext() : nullptr; });
  showMapToken_ = showHomeMapContext().fill([page] { return showMapOf(page); });
  savedHeightToken_ =
      savedHeightPromptHandler().fill([page](SavedHeightOffer offer) { return promptSavedHeight(page, offer); });
  // The automatic 3D ground reads the map pane, and its stored setting.
  groundContextToken_ = autoGroundContextGetter().fill([page]() -> QWidget* { return page ? page->homeMapContext() : nullptr; });
  if (const auto& lookup = services().lookupGroundIn3dTiles) groundLookupToken_ = autoGroundLookup().fill(lookup);
  if (const auto& ground = services().setAutoGround) {
    // A setting that was never stored counts as off, and is passed on too, so the ground mode does
    // not keep a value from before.
    ground(platform::Preferences::instance().getBool(kAutoGroundKey).value_or(false));
  }
  if (const auto& save = services().saveSessionToActivePlan) saveSessionToken_ = saveSessionHook().fill(save);
}

// Also releases the history reset slot, which is filled by startSessionRestore() and not by
// publishSlots(). A slot filled there or in publishSlots() needs its counterpart here.
void HomePageLifecycle::clearSlots() {
  saveSessionHook().clearIfHeld(saveSessionToken_);
  sceneHeightFromMarkerNotice().clearIfHeld(sceneHeightToken_);
  savedHeightPromptHandler().clearIfHeld(savedHeightToken_);
  showHomeMapContext().clearIfHeld(showMapToken_);
  homeMapContextGetter().clearIfHeld(mapContextToken_);
  autoGroundLookup().clearIfHeld(groundLookupToken_);
  autoGroundContextGetter().clearIfHeld(groundContextToken_);
  sceneHistoryReset().clearIfHeld(historyResetToken_);
}

// --- connectivity and lifecycle ---------------------------------------------

void HomePageLifecycle::onConnectivityChanged(bool online) {
  // Only the step from offline to online counts: a report of online while online_ is already true
  // tells nobody.
  const bool reconnected = online && !online_;
  // Stored before updateOfflineImageryMode() is called below, because that method reads online_
  // and not the argument.
  online_ = online;
  if (reconnected) {
    if (const auto& tell = services().reconnected) tell();
  }
  updateOfflineImageryMode();
}

void HomePageLifecycle::handleHomeLifecycle(platform::services::AppLifecycleState state) {
  using State = platform::services::AppLifecycleState;
  switch (state) {
    case State::resumed:
      page_.startNowTicker();
      // Subscribes again only where the pause below stopped the updates.
      common::resumeDeviceUpdates(common::LocationService::instance());
      // The notice may already be opening from another path; openPlanNotice() then returns at once
      // for the same payload. It takes its own copy of the text, which matters because it clears
      // this field when done.
      if (page_.state_.pendingPlanNoticeId) platform::runDetached(openPlanNotice(*page_.state_.pendingPlanNoticeId));
      if (const auto& recheck = services().recheckForcedUpdate) recheck(&page_);
      break;
    case State::inactive:
      // Saves at once instead of through the delayed timer, as the process may not run long enough
      // for the delay to pass.
      if (const auto& save = services().saveSessionToActivePlan) platform::runDetached(save());
      break;
    case State::hidden:
    case State::paused:
    case State::detached:
      // Stopping is harmless when repeated, so passing through several of these states in a row
      // needs no bookkeeping. The resumed case starts both again.
      page_.nowTicker_.stop();
      common::pauseDeviceUpdates(common::LocationService::instance());
      break;
  }
}

// The mode is on only when three things hold together: the device is offline, the provider is
// Google, and a satellite view is chosen by either of the two choices. Offline with a street map,
// for example, gives false. An unset choice function counts as not chosen.
void HomePageLifecycle::updateOfflineImageryMode() {
  const HomePageServicesPort& port = services();
  if (!port.setOfflineImageryMode) return;
  const bool google = geodata::homeMapProviderNotifier().value() == geodata::HomeMapProvider::google;
  const bool satellite = (port.satelliteMapTypeChosen && port.satelliteMapTypeChosen()) ||
                         (port.googleSatelliteSourceChosen && port.googleSatelliteSourceChosen());
  port.setOfflineImageryMode(!online_ && google && satellite);
}

// --- reactions ----------------------------------------------------------------

void HomePageLifecycle::onAccountChanged() {
  if (user_data::accountService().currentUser()) {
    HomeBannerCenter::instance().remove(kSessionExpiredBannerId);
    return;
  }
  // Runs when nobody is signed in. The sync banner goes, and an expiry banner comes only if the
  // expiry count has risen, so an ordinary sign-out posts none.
  HomeBannerCenter::instance().remove(kSyncFailedBannerId);
  postSessionExpiredBanner();
}

void HomePageLifecycle::postSessionExpiredBanner() {
  const user_data::AccountService& account = user_data::accountService();
  const int stamp = account.sessionExpiredCount();
  HomePageState& state = page_.state_;
  // The count works as a stamp, so each expiry is announced at most once although two paths call
  // this method. With a count of 1 and a last stamp of 0 the banner is posted and the stamp
  // becomes 1; the next call finds 1 <= 1 and returns. An expiry seen while a user is signed in is
  // marked as handled without a banner.
  if (stamp == 0 || stamp <= state.lastSessionExpiredStamp) return;
  state.lastSessionExpiredStamp = stamp;
  if (account.currentUser()) return;
  HomeBannerCenter::instance().post(sessionExpiredBanner());
}

void HomePageLifecycle::onFeatureRouteRequest() {
  const std::optional<std::string> request = featureRouteRequest().value();
  if (!request) return;
  featureRouteRequest().setValue(std::nullopt);
  platform::logLine("Feature route requests are disabled: " + *request);
}

void HomePageLifecycle::onCoachMarkRequest() {
  const std::optional<std::string> request = coachMarkRequest().value();
  if (!request) return;
  // The request is used up before it is acted on, so asking for the same topic again later is a
  // new change. The test for an empty request above ends a call caused by this reset.
  coachMarkRequest().setValue(std::nullopt);
  const CoachMarkTopic* topic = findCoachMarkTopic(*request);
  if (topic == nullptr) return;
  railCollapsed().setValue(false);
  // The steps must be set before syncWelcomeGuide(), which shows or removes the guide according to
  // them.
  page_.state_.activeCoachMarks = topic->steps;
  page_.syncWelcomeGuide();
}

// Covers three cases: a viewfinder that is off is switched on; one that is on while the workspace
// shows the map alone is brought into view; otherwise it is already visible and nothing happens.
// The second case changes the workspace directly because setViewfinderMode(true) does nothing when
// the mode is already on.
void HomePageLifecycle::onViewfinderRequest() {
  if (!page_.state_.viewfinderMode) {
    page_.setViewfinderMode(true);
    return;
  }
  HomeWorkspaceState& workspace = *page_.state_.workspaceSettings;
  if (workspace.settings().presentation != WorkspacePresentation::map) return;
  const bool split = canShowMapBesideViewfinder(page_.viewMetrics(), workspace.settings());
  setWorkspacePresentation(workspace, split ? WorkspacePresentation::split : WorkspacePresentation::vr,
                           WorkspacePane::vr);
}

void HomePageLifecycle::onViewfinderCloseRequest() {
  if (page_.state_.viewfinderMode) page_.setViewfinderMode(false);
}

// --- saved preferences, workspace and notification launch ---------------------

void HomePageLifecycle::loadHomePreferences() {
  const HomePageServicesPort& port = services();
  HomePageState& state = page_.state_;
  // The steps share one try, so an exception in an early one skips those after it: unreadable
  // region names also leave the reminders unloaded. The refresh after the catch runs either way.
  try {
    const platform::Preferences& preferences = platform::Preferences::instance();
    const std::optional<std::string> pending = preferences.getString(kPendingPlanNoticeKey);
    // Only a payload that parses as a plan notice is taken, and it does not replace one that is
    // already pending.
    if (pending && parsePlanNoticePayloadSafely(*pending) && !state.pendingPlanNoticeId) {
      state.pendingPlanNoticeId = *pending;
    }
    if (const std::optional<std::string> regions = preferences.getString(kRegionNamesKey)) {
      std::map<RegionNameKey, std::string> table = decodeRegionNames(*regions);
      if (port.replaceRegionNames) port.replaceRegionNames(std::move(table));
    }
    const std::int64_t lastId = preferences.getInt(kLastNotificationIdKey).value_or(0);
    std::vector<std::string> reminders = storedReminders(preferences);
    if (port.loadReminders) port.loadReminders(lastId, std::move(reminders));
  } catch (const std::exception& error) {
    platform::logLine(std::string("Failed to load preferences: ") + error.what());
  }
  if (port.refreshReminders) port.refreshReminders();
}

void HomePageLifecycle::restoreHomeWorkspace() {
  const WorkspacePresentation presentation = page_.state_.workspaceSettings->settings().presentation;
  if (presentation == WorkspacePresentation::map) return;
  // Whether both panes fit is known only once the page is laid out.
  platform::FrameScheduler::instance().addPostFrameCallback([page = alive_, this, presentation] {
    // The viewfinder may have been switched on between the request and this frame; that choice is
    // then left as it is.
    if (!page || disposed_ || page->state().viewfinderMode) return;
    // A stored split that no longer fits leaves the page on the map. A stored viewfinder alone
    // needs no room for a second pane, so it is restored at any size.
    if (presentation == WorkspacePresentation::split &&
        !canShowMapBesideViewfinder(page->viewMetrics(), page->state().workspaceSettings->settings())) {
      return;
    }
    page->setViewfinderMode(true);
  });
  platform::FrameScheduler::instance().scheduleFrame();
}

QCoro::Task<> HomePageLifecycle::readNotificationLaunch() {
  const QPointer<HomePage> page = alive_;
  platform::services::LocalNotifications& notifications = platform::services::localNotifications();
  try {
    // Tasks are named before they are awaited: GCC 12 may destroy a
    // temporary of a co_await expression twice.
    std::function<void(std::string)> onTap = [page](std::string payload) {
      // The platform service may keep this callback longer than the page lives, so it goes through
      // the guarded pointer and not through `this`.
      if (page) platform::runDetached(page->lifecycle().openPlanNotice(std::move(payload)));
    };
    QCoro::Task<> initialising = notifications.initialise(std::move(onTap));
    co_await initialising;
    QCoro::Task<std::optional<std::string>> asking = notifications.launchPayload();
    const std::optional<std::string> launch = co_await asking;
    if (!page || disposed_) co_return;
    if (launch && parsePlanNoticePayloadSafely(*launch)) page_.state_.pendingPlanNoticeId = *launch;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[home] notification launch check failed: ") + error.what());
    // With the page still there the method goes on after a failure, so that a pending notice from
    // the preferences is opened all the same.
    if (!page || disposed_) co_return;
  }
  launchReady_ = true;
  if (!page_.state_.pendingPlanNoticeId) co_return;
  platform::FrameScheduler::instance().addPostFrameCallback([page, this] {
    // Tested again because a resume may have opened the notice, and cleared it, before this frame
    // came.
    if (!page || disposed_ || !page_.state_.pendingPlanNoticeId) return;
    platform::runDetached(openPlanNotice(*page_.state_.pendingPlanNoticeId));
  });
  platform::FrameScheduler::instance().scheduleFrame();
}

// Answers false only when opening the plan throws. The payload is taken by value since callers
// pass the pending field of the page's state, which is reset below while the text is still needed.
QCoro::Task<bool> HomePageLifecycle::openPlanNotice(std::string payload) {
  const QPointer<HomePage> page = alive_;
  const HomePageServicesPort& port = services();
  if (!parsePlanNoticePayloadSafely(payload)) {
    if (aircraftTransitLinkRequest(payload)) {
      openAircraftTransitFromNotification(&page_);
    } else if (port.openRemindersSheet) {
      port.openRemindersSheet(&page_);
    }
    co_return true;
  }
  HomePageState& state = page_.state_;
  // A launch and a resume can both ask for the same notice; the second call ends here, so the plan
  // is not opened twice.
  if (state.planNoticeInFlight == payload) co_return true;
  state.planNoticeInFlight = payload;
  state.pendingPlanNoticeId = payload;
  platform::Preferences& preferences = platform::Preferences::instance();
  // Stored before the opening starts, so the notice outlives a process that ends in the middle of
  // it.
  preferences.setString(kPendingPlanNoticeKey, payload);
  const auto beforeOpen = [page] {
    if (!page) return;
    popAboveHome(page);
    if (const auto& close = services().closeHomeOverlays) close();
    page->setViewfinderMode(false);
  };
  try {
    QCoro::Task<> opening = home::openPlanNotice(&page_, payload, beforeOpen);
    co_await opening;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[plan-notice] opening failed: ") + error.what());
    // `state` lives inside the page, so it must not be touched after the wait until the page has
    // been tested.
    if (!page) co_return false;
    common::showSnackMessage(page, common::viewMessage(page, "pnotice_load_failed"));
    // Only the in-flight mark is cleared. The pending payload stays in the state and the
    // preferences, so the next resume or start tries again.
    if (state.planNoticeInFlight == payload) state.planNoticeInFlight.reset();
    co_return false;
  }
  // The plan is open: the notice is no longer pending, page or not.
  if (!page) {
    preferences.remove(kPendingPlanNoticeKey);
    co_return true;
  }
  // Another notice may have arrived during the wait. If B was requested while A was opening, the
  // pending field now holds B; A's end finds a different payload and leaves B's state and stored
  // key alone.
  if (state.pendingPlanNoticeId == payload) {
    state.pendingPlanNoticeId.reset();
    preferences.remove(kPendingPlanNoticeKey);
  }
  if (state.planNoticeInFlight == payload) state.planNoticeInFlight.reset();
  co_return true;
}

// --- last session and update checks ---------------------------------------------

void HomePageLifecycle::startSessionRestore() {
  HomePageState& state = page_.state_;
  if (state.restoreStarted) return;
  state.restoreStarted = true;
  // The history's reset slot is filled before the poll starts, so that it is in place by the time
  // a session is applied.
  if (const auto& reset = services().resetSceneHistory) historyResetToken_ = sceneHistoryReset().fill(reset);
  pollAttempts_ = 0;
  restorePoll_.start();
}

bool HomePageLifecycle::restorePollStep() {
  const bool goesOn = pollOnce();
  if (!goesOn) restorePoll_.stop();
  return goesOn;
}

// Answers whether to poll again. While the page is in use, polling ends by arming the autosave or
// by handing over to finishSessionRestore(), which arms it after the plan has been applied. A new
// way out must do the same, or later changes are no longer saved by the timer.
bool HomePageLifecycle::pollOnce() {
  if (!alive_ || disposed_) return false;
  if (pollAttempts_ >= kCameraPollLimit) {
    armSessionAutosave();
    return false;
  }
  ++pollAttempts_;
  if (sessionRestoreBegun()) {
    // Another page's restore is under way: only the history is attached.
    if (const auto& attach = services().attachSceneHistory) attach();
    armSessionAutosave();
    return false;
  }
  // Either a zoom or a target is enough to show that a camera exists. The attempt is already
  // counted here, so the poll that reaches the limit without a camera ends the waiting itself.
  if (!map::homeMapCamera().currentCameraZoom() && !map::homeMapCamera().currentCameraTarget()) {
    if (pollAttempts_ < kCameraPollLimit) return true;
    // No camera came: nothing will be restored over a later save.
    armSessionAutosave();
    return false;
  }
  // The poll stops as soon as the restore begins, so it cannot be started a second time from here.
  platform::runDetached(finishSessionRestore());
  return false;
}

QCoro::Task<> HomePageLifecycle::finishSessionRestore() {
  const QPointer<HomePage> page = alive_;
  QCoro::Task<bool> applying = applyLastSessionPlan(user_data::usualPlanningTimeSetter());
  const bool applied = co_await applying;
  if (applied) platform::logLine("[plan] restored last plan and map camera");
  // The autosave is armed whether or not a plan was applied: with nothing to restore, the new
  // session must be saved too.
  if (!page || disposed_) co_return;
  armSessionAutosave();
  // A timer owned by the page rather than an awaited delay: a page that goes
  // away meanwhile (the application quitting) leaves nothing waiting.
  QTimer::singleShot(kHistoryAttachDelay, page.data(), [this] {
    // The page as the timer's context cancels the call when it is destroyed; this test covers a
    // lifecycle disposed before its page.
    if (disposed_) return;
    if (const auto& attach = services().attachSceneHistory) attach();
  });
}

// Until this is called, changes of the planning time and place do not start the save timer, so
// values from before the restore do not overwrite the stored session that way.
void HomePageLifecycle::armSessionAutosave() { sessionAutosaveArmed_ = true; }

void HomePageLifecycle::runStartUpdateChecks() {
  if (!alive_ || disposed_) return;
  platform::runDetached(checkUpdates());
}

QCoro::Task<> HomePageLifecycle::checkUpdates() {
  const QPointer<HomePage> page = alive_;
  const auto& check = services().checkUpdatesOnStart;
  if (!check) co_return;
  // Nothing touches the page after this wait, so unlike the other coroutines this one needs no
  // second test of the pointer.
  QCoro::Task<> checking = check(page.data());
  co_await checking;
}

}  // namespace orvane::home
