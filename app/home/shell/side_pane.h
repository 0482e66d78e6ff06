#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "home/shell/core/home_workspace_request.h"
#include "platform/core/completer.h"
#include "platform/core/value_notifier.h"

class QWidget;

namespace orvane::platform::ui {
class Navigator;
class Route;
}  // namespace orvane::platform::ui

namespace orvane::home {

// The preference that keeps the map's share of the side-pane split.
inline constexpr const char* kSplitMapFractionKey = "home_split_map_fraction";

// A page waiting to become the side pane's first page when the pane opens,
// with the result its opener waits for.
struct PendingSidePaneRoute {
  std::unique_ptr<platform::ui::Route> route;
  platform::Completer<nlohmann::json> result;
};

// The application's side pane beside the home map, created on first use.
// UI thread only.
struct SidePane {
  static SidePane& instance();

  // True while the side pane is shown.
  platform::ValueNotifier<bool> sidePaneOpen{false};
  std::optional<PendingSidePaneRoute> pendingSidePaneRoute{};
  // The pane's own page stack while it is built.
  QPointer<platform::ui::Navigator> pageStack{};
  // The split view of the route that shows it (the home page's route), and
  // the display features of its window.
  QPointer<QWidget> splitHost{};
  std::vector<DisplayFeature> displayFeatures{};
};

// Pops every page of the side pane's page stack, drops the waiting page
// (its opener gets null) and closes the pane.
void closeSidePane();

// Opens `route` in the side pane when the split's route is the current one,
// `context` lies on it (or on a popup above it) and the window is split
// (isSplitLayout): pushed on the open pane's stack, or kept as its first page
// and the pane opened. Answers the page's result; none (giving `route` back)
// when the caller should open the page as usual.
std::optional<QCoro::Task<nlohmann::json>> openInSidePane(std::unique_ptr<platform::ui::Route>& route,
                                                          const QWidget* context);

// openInSidePane for page routes only (dialogs, sheets and see-through pages
// open as usual): how the application's page pushes reach the side pane.
std::optional<QCoro::Task<nlohmann::json>> interceptPageForSidePane(const QWidget* context,
                                                                    std::unique_ptr<platform::ui::Route>& route);

// The stored share of the split, none when none is stored (a store that
// cannot be read counts as none).
std::optional<double> loadSplitFraction();
// Stores the share, or removes it for none.
void saveSplitFraction(std::optional<double> share);

}  // namespace orvane::home
