/*
 * Opens the user's plan, marker and track lists from the home menu as pages or side sheets. Each
 * open function takes its page maker from homeMenuPort, or tells the user it is unavailable, and
 * otherwise goes through openList, which starts openListPage detached. That coroutine lets
 * listPageRoute choose the presentation and then pushes or replaces the route. The width of the
 * window and whether it is split in two drive both the presentation and the navigator. The name
 * helper at the end stands apart from this path.
 */
#include "home/menu/list_pages.h"

#include <QWidget>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/menu/core/page_beside_map_layout.h"
#include "home/menu/ports.h"
#include "home/shell/workspace_pane_geometry.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/page_route.h"
#include "platform/ui/side_panel_route.h"

namespace orvane::home {
namespace {

using platform::ui::RouteSettings;

// Whether the window is split in two: duo window regions (the desktop
// reports no display features).
bool separatedWindowOf(const QWidget* context) {
  const map::WindowRegions* regions = windowRegionsOf(context);
  return isSeparatedWindow(regions ? std::optional(*regions) : std::nullopt, {});
}

// The planning place the list pages are given: the one of record, else the
// device position when there is one.
std::optional<common::GeoPoint> planningPlace() {
  // The planning place wins even when a device position is known. With neither, the result is
  // empty and the list page has to cope without a place.
  if (const auto& place = common::PlanningContext::instance().place().value()) return place;
  const common::LocationService& location = common::LocationService::instance();
  if (location.hasDevicePosition) return common::GeoPoint{location.deviceLatitude, location.deviceLongitude};
  return std::nullopt;
}

void sayUnavailable(const QWidget* context, const char* what) {
  platform::logLine(std::string("[home menu] ") + what + " is not available");
  common::showSnackMessage(context, common::viewMessage(context, "front_page_card_unavailable"));
}

void openList(const QWidget* context, const char* routeName, common::PageBuilder builder, bool preferFullPage,
              int sheetWidth) {
  // The lambda captures nothing: coroutine parameters live in the coroutine frame, whereas
  // captures would vanish with the temporary lambda at the first suspension. Awaiting here also
  // keeps `name` alive, which openListPage takes only by reference. The page's result is dropped.
  platform::runDetached(
      [](std::string name, common::PageBuilder page, const QWidget* from, bool full, int width) -> QCoro::Task<> {
        QCoro::Task<nlohmann::json> opened = openListPage(name, std::move(page), from, full, width);
        co_await opened;
      }(routeName, std::move(builder), context, preferFullPage, sheetWidth));
}

// Text of nothing but blanks gives an empty string, which savedPlanName relies on to fall through.
// For "  Moon " the first kept index is 2 and the last 5, so 5 - 2 + 1 = 4 characters are copied.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::unique_ptr<platform::ui::Route> listPageRoute(const QWidget* context, common::PageBuilder builder,
                                                   const std::string& routeName, int sheetWidth,
                                                   bool preferFullPage) {
  // Without a view the width counts as 0. The window's width is used, not the view's own, because
  // the sheet has to fit beside the map in the whole window.
  const double viewWidth = context != nullptr ? context->window()->width() : 0;
  const RouteSettings settings{.name = routeName};
  if (listPagePresentation(viewWidth, sheetWidth, preferFullPage, separatedWindowOf(context)) ==
      ListPagePresentation::page) {
    // The builder runs in the chosen branch only, so exactly one page widget is made for a route,
    // and it exists before any navigation starts.
    return std::make_unique<platform::ui::PageRoute>(builder(), settings);
  }
  platform::ui::SidePanelRouteOptions options;
  options.width = sheetWidth;
  options.edge = Qt::LeftEdge;
  options.barrierColor = QColor(0, 0, 0, 46);
  options.dismissible = true;
  options.enter = {std::chrono::milliseconds(200), platform::ui::curves::easeOutCubic};
  options.exit = {std::chrono::milliseconds(260), platform::ui::curves::easeInCubic};
  return std::make_unique<platform::ui::SidePanelRoute>(builder(), settings, options);
}

QCoro::Task<nlohmann::json> openListPage(const std::string& routeName, common::PageBuilder builder,
                                         const QWidget* context, bool preferFullPage, int sheetWidth,
                                         bool replace) {
  // Needs both conditions: a preferred full page on an undivided window still goes to the nearer
  // navigator.
  const bool root = preferFullPage && separatedWindowOf(context);
  std::unique_ptr<platform::ui::Route> route =
      listPageRoute(context, std::move(builder), routeName, sheetWidth, preferFullPage);
  if (replace) {
    platform::ui::Navigator* navigator = common::appNavigatorOf(context, root);
    // Thrown inside the coroutine, so it reaches the caller through the awaited task. The route is
    // already built by then and is destroyed with its unique_ptr.
    if (navigator == nullptr) throw std::logic_error("openListPage: no navigator above the view");
    QCoro::Task<nlohmann::json> replaced = navigator->pushReplacement(std::move(route));
    co_return co_await replaced;
  }
  QCoro::Task<nlohmann::json> pushed = common::pushPage(context, std::move(route), root);
  co_return co_await pushed;
}

void openUserPlanList(const QWidget* context) {
  const auto& page = homeMenuPort.get().userPlanListPage;
  if (!page) return sayUnavailable(context, "the plan list");
  // The lambda holds its own copy of the page maker, and the place is read now, when the entry is
  // chosen, not when the page is built.
  openList(context, kUserPlanListRoute, [page, place = planningPlace()] { return page(place); }, true,
           kPlanListSheetWidth);
}

void openUserMarkerList(const QWidget* context) {
  const auto& page = homeMenuPort.get().userMarkerListPage;
  if (!page) return sayUnavailable(context, "the marker list");
  openList(context, kUserMarkerListRoute, [page, place = planningPlace()] { return page(place); }, false,
           kListSheetWidth);
}

void openUserTrackList(const QWidget* context) {
  const auto& page = homeMenuPort.get().userTrackListPage;
  if (!page) return sayUnavailable(context, "the track list");
  openList(context, kUserTrackListRoute, page, false, kListSheetWidth);
}

// Blank names count as missing: a plan name of "  " with the title " Dunes " gives "Dunes".
// `untitled` is returned as it is, without trimming.
std::string savedPlanName(const std::string& planName, const std::string& shotTitle, const std::string& untitled) {
  if (std::string name = trimmed(planName); !name.empty()) return name;
  if (std::string title = trimmed(shotTitle); !title.empty()) return title;
  return untitled;
}

}  // namespace orvane::home
