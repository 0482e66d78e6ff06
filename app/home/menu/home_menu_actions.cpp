/*
 * Carries out the home menu's actions. Most pages, sheets and key checks are reached through
 * functions of homeMenuPort, which may be empty: an action that cannot open its page or sheet for
 * that reason logs it and shows the user a short message. The calendar and AR actions are
 * coroutines that end after their page closes, while the settings and credentials pages are pushed
 * detached. The tool group actions differ mainly in how they pick the cards of a ToolGroupRequest.
 * Refresh callbacks and paste mode live in function-local statics shared by the whole program.
 */
#include "home/menu/home_menu_actions.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "aerospace/aircraft/live_aircraft_feed.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/l10n/view_message.h"
#include "common/markers/ports.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/panes/open_page.h"
#include "home/front_page/tool_visibility.h"
#include "home/menu/core/planning_tabs.h"
#include "home/menu/plan_calendar_marks.h"
#include "home/menu/tool_group_entries.h"
#include "home/shell/home_page_hooks.h"
#include "planning/ephemeris/home_panel_request.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

using namespace std::chrono_literals;

// The route names of the pages these actions open.
constexpr const char* kAstronomyCalendarRoute = "AstronomyCalendarPage";
constexpr const char* kArViewRoute = "ArViewPage";
constexpr const char* kProviderCredentialsRoute = "ProviderCredentialsPage";
// The plan marker of the astronomy calendar's legend, logical pixels.
constexpr double kPlanMarkerSize = 20;

// The name in `what` goes to the log alone; the user sees the same message whichever feature is
// absent.
void sayUnavailable(const QWidget* context, const std::string& what) {
  platform::logLine("[home menu] " + what + " is not available");
  common::showSnackMessage(context, common::viewMessage(context, "front_page_card_unavailable"));
}

// One duration serves both directions: 200ms gives a 200 ms enter and a 200 ms exit.
platform::ui::PageRouteOptions transitionOf(std::chrono::milliseconds duration) {
  platform::ui::PageRouteOptions options;
  options.enter.duration = duration;
  options.exit.duration = duration;
  return options;
}

using RefreshCallback = std::shared_ptr<const std::function<void()>>;

// Holds the lasting strong references to the callbacks. The list has no lock, so registering,
// removing and running belong on one thread.
std::vector<RefreshCallback>& homeRefreshCallbacks() {
  static std::vector<RefreshCallback> callbacks;
  return callbacks;
}

// The selection the map's tap handling keeps: the selected pin and the place
// of the active pin. The map's services are filled at start-up; before that
// there is no selection to clear.
const common::MapTapServices* mapTapServices() {
  // Callers test the function they want as well as this pointer, because a filled port may still
  // hold empty functions.
  return common::mapTapServicesPort.filled() ? &common::mapTapServicesPort.get() : nullptr;
}

}  // namespace

// The factors leave two digits each for month and day, so keys sort by date: 7 March 2025 gives
// 20250000 + 300 + 7 = 20250307.
int astroCalendarDayKey(const base::DateTime& day) { return day.year() * 10000 + day.month() * 100 + day.day(); }

// The request is taken by value so that it lives in the coroutine's frame across the waits;
// `context` is a bare pointer and needs a guard wherever it is used after one.
QCoro::Task<> openSkyEventCalendar(const QWidget* context, AstroCalendarRequest request, bool onRoot) {
  const auto& page = homeMenuPort.get().astronomyCalendarPage;
  if (!page) {
    sayUnavailable(context, "the astronomy calendar");
    co_return;
  }
  // The calendar marks the days with plans by the plan marker.
  if (request.planDays.empty()) {
    // Gathering the marks may suspend, and the view can be destroyed meanwhile. The QPointer then
    // turns null and the calendar is not opened, since the message lookup and the push below still
    // need the view.
    const QPointer<const QWidget> alive(context);
    QCoro::Task<> marks = addPlanCalendarMarks(request);
    co_await std::move(marks);
    if (alive == nullptr) co_return;
  }
  request.legend = {{.label = common::viewMessage(context, "acs_shot"),
                     .colour = platform::ui::Theme::application().colors().accent,
                     .size = kPlanMarkerSize}};
  // A handler that came with the request stays in place; the planning time is changed only by this
  // default.
  if (!request.onDayChosen) {
    request.onDayChosen = [](base::DateTime day) {
      common::setPlanningTime(platform::toSelectedTimeZoneWallClock(day));
    };
  }
  auto route = std::make_unique<platform::ui::PageRoute>(page(std::move(request)),
                                                         platform::ui::RouteSettings{.name = kAstronomyCalendarRoute});
  if (onRoot) {
    platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
    // Thrown inside a coroutine, this reaches the caller when the task is awaited, not at the call
    // itself.
    if (navigator == nullptr) throw std::logic_error("openSkyEventCalendar: no navigator above the view");
    QCoro::Task<nlohmann::json> closed = navigator->push(std::move(route));
    co_await closed;
    co_return;
  }
  QCoro::Task<nlohmann::json> closed = common::pushPage(context, std::move(route));
  co_await closed;
}

QCoro::Task<> openArView(const QWidget* context) {
  const HomeMenuPort& port = homeMenuPort.get();
  if (!port.arPage) {
    sayUnavailable(context, "the augmented-reality view");
    co_return;
  }
  common::LocationService& location = common::LocationService::instance();
  // The page that asked may close while the device is being located, so it is followed by a
  // QPointer and tested before the message or the push uses it.
  const QPointer<const QWidget> view(context);
  try {
    QCoro::Task<> located = common::locateDevice(location, context);
    co_await located;
  } catch (const std::exception& error) {
    // A failed locate leaves no position, which the check below reports.
    platform::logLine(std::string("[home menu] locating for the AR view failed: ") + error.what());
  }
  if (view == nullptr) co_return;  // the page that asked has gone
  if (!location.hasDevicePosition) {
    common::showSnackMessage(context, common::viewMessage(context, "hmsel_location_permission_required"));
    co_return;
  }
  auto route = std::make_unique<platform::ui::PageRoute>(port.arPage(), platform::ui::RouteSettings{.name = kArViewRoute},
                                                         platform::ui::slideInFromRight(200ms));
  QCoro::Task<nlohmann::json> closed = common::pushPage(context, std::move(route), true);
  co_await closed;

  // From here on the view is not touched, as it may have gone while the AR page was open; the
  // steps use only program-wide services.
  const HomeMenuPort& after = homeMenuPort.get();
  if (after.resetArView) after.resetArView();
  // With the flag cleared, the next opening passes the check above only after something has set it
  // again.
  location.hasDevicePosition = false;
  const common::MapTapServices* map = mapTapServices();
  // Without map services, their function or a place from it, the planning location stays as it
  // was.
  if (map != nullptr && map->activePinLocation) {
    if (const std::optional<common::GeoPoint> place = map->activePinLocation()) common::setPlanningLocation(*place);
  }
}

viewfinder::ProviderKeyState providerKeyState(const std::string& providerId) {
  const HomeMenuPort& port = homeMenuPort.get();
  // A function the port lacks counts as false, so without a credentials store a provider reads as
  // having no key.
  const bool active = port.isProviderKeyActive && port.isProviderKeyActive(providerId);
  const bool stored = port.hasProviderKey && port.hasProviderKey(providerId);
  return viewfinder::providerKeyStateFrom(active, stored);
}

void openViewfinderWithSource(const QWidget* context, viewfinder::ViewfinderBackground background) {
  // The states of all three providers are read for any background; which of them count is decided
  // by viewfinderBackgroundKeyState.
  const viewfinder::ProviderKeyState state = viewfinder::viewfinderBackgroundKeyState(
      background, providerKeyState(std::string(viewfinder::kStreetViewProvider)),
      providerKeyState(std::string(viewfinder::kGoogle3dTilesProvider)),
      providerKeyState(std::string(viewfinder::kCesiumIonProvider)));
  if (viewfinder::needsProviderCredentials(state)) {
    // A background without a provider has no credentials page to focus and goes on to the
    // viewfinder.
    if (const auto provider = viewfinder::viewfinderBackgroundProvider(background)) {
      openProviderCredentials(context, std::string(*provider));
      return;
    }
  }
  const auto& open = homeMenuPort.get().openViewfinderMode;
  if (!open) return sayUnavailable(context, "the viewfinder");
  open(context, background);
}

std::unique_ptr<platform::ui::Route> providerCredentialsRoute(QWidget* page) {
  return std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = kProviderCredentialsRoute},
                                                   transitionOf(200ms));
}

void openProviderCredentials(const QWidget* context, std::optional<std::string> providerId,
                             std::optional<std::string> section) {
  const auto& page = homeMenuPort.get().providerCredentialsPage;
  if (!page) return sayUnavailable(context, "the provider credentials page");
  // The push runs detached: this function returns without waiting for the page to close, and the
  // caller is not told when it does.
  platform::runDetached(common::pushPage(context, providerCredentialsRoute(page(providerId, section))));
}

void openAppearanceSettings(const QWidget* context) {
  const auto& page = homeMenuPort.get().appearanceSettingsPage;
  if (!page) return sayUnavailable(context, "the appearance settings");
  platform::runDetached(common::openPage(context, page));
}

// The list owns the callback and the handle's action keeps only a weak pointer, so it does nothing
// once the entry has gone. The callback must not be empty: runHomeRefreshCallbacks calls it
// without a check, and an empty std::function throws.
platform::ListenerHandle registerHomeRefreshCallback(std::function<void()> callback) {
  auto entry = std::make_shared<const std::function<void()>>(std::move(callback));
  homeRefreshCallbacks().push_back(entry);
  return platform::ListenerHandle([weak = std::weak_ptr(entry)] {
    // Erasing compares pointers, not functions: the same function registered twice has two
    // entries, and each handle removes its own.
    if (const RefreshCallback held = weak.lock()) std::erase(homeRefreshCallbacks(), held);
  });
}

void runHomeRefreshCallbacks() {
  // The copy also shares ownership, so a callback that removes itself is not destroyed while it
  // runs. One removed during the run still gets its call in this round; one added waits for the
  // next.
  const std::vector<RefreshCallback> callbacks = homeRefreshCallbacks();
  for (const RefreshCallback& callback : callbacks) (*callback)();
}

platform::ValueNotifier<bool>& pasteModeNotifier() {
  static platform::ValueNotifier<bool> pasteMode{false};
  return pasteMode;
}

// The selections are cleared before paste mode goes on, so listeners of the notifier run after
// those steps. A clearing function that is not filled is passed over.
void enterPasteMode(const QWidget* /*context*/) {
  runHomeRefreshCallbacks();
  if (const common::MapTapServices* map = mapTapServices(); map != nullptr && map->clearSelectedPin) {
    map->clearSelectedPin();
  }
  if (const auto& clear = homePageHooks().clearHomeSelection) clear();
  aerospace::LiveAircraftFeed::instance().selectedAircraft().setValue(std::nullopt);
  pasteModeNotifier().setValue(true);
}

// The slider is reset before the request is published, so whoever answers it finds the slider
// already back. The index is not checked here and must be that of an existing tab.
void openPlanningTool(int index) {
  if (const auto& reset = homeMenuPort.get().resetDateTimeSlider) reset();
  planning::HomePanelRequests::instance().publish({.featurePath = "", .tabIndex = index});
}

bool openPlanningFeature(const std::string& featureId) {
  const std::optional<int> index = planningTabIndexFor(featureId);
  // Tests whether a tab was found, not its number, so index 0 counts as found.
  if (!index) {
    platform::logLine("[home menu] no planning tab for " + featureId);
    return false;
  }
  openPlanningTool(*index);
  return true;
}

namespace {

// Opens a group's sheet with the cards that can be offered now.
void openAvailableTools(const QWidget* context, std::optional<std::string> initialCard, std::string_view groupId,
                        std::vector<std::string> cards, const char* titleKey, const std::string& what) {
  const HomeMenuPort& port = homeMenuPort.get();
  if (!port.showToolGroupSheet) return sayUnavailable(context, what);
  // The cards arrive already chosen by the caller, and an empty list still opens the sheet.
  ToolGroupRequest request{.cardIds = std::move(cards),
                           .groupId = std::string(groupId),
                           .initialCard = std::move(initialCard),
                           .title = common::viewMessage(context, titleKey).toStdString()};
  port.showToolGroupSheet(context, std::move(request));
}

}  // namespace

void openPhotoTools(const QWidget* context, std::optional<std::string> initialCard) {
  openAvailableTools(context, std::move(initialCard), kPhotoToolsGroupId, availableToolEntries(kPhotoToolCards), "persona_photo_tools", "the photo tools");
}

void openExposureTools(const QWidget* context, std::optional<std::string> initialCard) {
  openAvailableTools(context, std::move(initialCard), kExposureToolsGroupId, exposureToolEntries(), "persona_exposure_tools", "the exposure tools");
}

void openStarTools(const QWidget* context, std::optional<std::string> initialCard) {
  openAvailableTools(context, std::move(initialCard), kStarToolsGroupId, starToolEntries(), "persona_star_tools", "the star tools");
}

void openSunMoonTools(const QWidget* context, std::optional<std::string> initialCard) {
  openAvailableTools(context, std::move(initialCard), kSunMoonToolsGroupId, sunMoonToolEntries(), "text_sun_moon", "the sun and moon tools");
}

void openWeatherTools(const QWidget* context, std::optional<std::string> initialCard) {
  const HomeMenuPort& port = homeMenuPort.get();
  if (!port.showToolGroupSheet) return sayUnavailable(context, "the weather tools");
  ToolGroupRequest request{.cardIds = {},
                           .groupId = std::string(kWeatherToolsGroupId),
                           .initialCard = std::move(initialCard),
                           .title = common::viewMessage(context, "persona_weather_tools").toStdString()};
  // Built anew at each opening, so a sign-in or sign-out shows at the next one.
  for (const std::string_view card : kWeatherToolCards) {
    // A card must pass both this test and isToolVisible. Without the availability function no card
    // passes, and the sheet is shown with an empty list.
    if (!port.isToolCardAvailable || !port.isToolCardAvailable(std::string(card))) continue;
    if (isToolVisible(card)) request.cardIds.emplace_back(card);
  }
  port.showToolGroupSheet(context, std::move(request));
}

void openAuroraTools(const QWidget* context, std::optional<std::string> initialCard) {
  const HomeMenuPort& port = homeMenuPort.get();
  if (!port.showToolGroupSheet) return sayUnavailable(context, "the aurora tools");
  ToolGroupRequest request{.cardIds = {},
                           .groupId = std::string(kAuroraToolsGroupId),
                           .initialCard = std::move(initialCard),
                           .title = common::viewMessage(context, "persona_aurora_tools").toStdString()};
  // This group is passed on unfiltered: neither availability nor visibility is asked.
  for (const std::string_view card : kAuroraToolCards) request.cardIds.emplace_back(card);
  port.showToolGroupSheet(context, std::move(request));
}

void showMeasureToolsSheet(const QWidget* context, std::optional<std::string> initialCard) {
  const HomeMenuPort& port = homeMenuPort.get();
  if (!port.showToolGroupSheet) return sayUnavailable(context, "the measure tools");
  ToolGroupRequest request{.cardIds = {},
                           .groupId = std::string(kMeasureToolsGroupId),
                           .initialCard = std::move(initialCard),
                           .title = common::viewMessage(context, "persona_measure_tools").toStdString()};
  for (const std::string_view card : kMeasureToolCards) {
    // The VR horizon fit is not offered on the desktop.
    if (card == "vr_fit_height") continue;
    // Unlike the weather tools, only availability counts here; isToolVisible is not asked.
    if (port.isToolCardAvailable && port.isToolCardAvailable(std::string(card))) request.cardIds.emplace_back(card);
  }
  port.showToolGroupSheet(context, std::move(request));
}

const QWidget* homeNavigationContext(const QWidget* homePage, const QWidget* paneHost) {
  // QWidget::isVisible is also false when an ancestor is hidden, so a host inside a hidden pane
  // leaves the home page as the context.
  if (paneHost != nullptr && paneHost->isVisible()) return paneHost;
  return homePage;
}

}  // namespace orvane::home
