#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "common/state/core/port_registry.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/focal_length_popup.h"
#include "platform/ui/route.h"

class QWidget;

namespace orvane::common::inline widgets {

// How the home workspace presents pages, dialogs and popups. Without it pages
// open as full pages on the navigator, unwrapped, and popups take no place
// beside the workspace contents.
struct DialogsHomePort {
  // Makes the route of a page opened from anywhere.
  std::function<std::unique_ptr<platform::ui::Route>(const QWidget* context, QWidget* page)> dialogRoute{};
  // Wraps a page opened with showAppModal in the workspace's adaptive host
  // (which gives non-overlay pages their own navigator for sub-pages).
  std::function<QWidget*(QWidget* page, bool overlayPage, bool panelPage)> adaptivePageHost{};
  // The see-through route of an overlay page's host, named `routeName`;
  // without it the overlay page fades in on a plain workspace overlay route.
  std::function<std::unique_ptr<platform::ui::Route>(QWidget* host, std::string routeName)> transparentModalRoute{};
  // Takes a route before it is pushed (to show it in a workspace pane
  // instead): answers the route's result task when it took it, or none and
  // gives the route back untouched through `route`.
  std::function<std::optional<QCoro::Task<nlohmann::json>>(const QWidget* context,
                                                            std::unique_ptr<platform::ui::Route>& route)>
      pageInterceptor{};
  // The workspace layout's placement of a floating panel: the insets (left 0,
  // top, right, bottom) at which a panel of `width` sits beside the contents
  // inside `bounds`, `gap` pixels from them, or none.
  std::function<std::optional<QMargins>(const LayoutOverride& layout, QRect bounds, QSize screen, int width, int gap)>
      floatingPanelInsets{};
};
inline Port<DialogsHomePort> dialogsHomePort{"common/widgets/dialogs/DialogsHomePort", PortNeed::optional};

// The viewfinder's focal-length entry panel.
struct DialogsViewfinderPort {
  std::function<QWidget*(const FocalLengthPanelArgs& args)> focalLengthPanel{};
};
inline Port<DialogsViewfinderPort> dialogsViewfinderPort{"common/widgets/dialogs/DialogsViewfinderPort",
                                                         PortNeed::required};

// The camera-remote screen.
struct DialogsCameraPort {
  // Builds the camera-remote page with its two options.
  std::function<QWidget*(bool firstOption, bool secondOption)> cameraRemotePage{};
};
inline Port<DialogsCameraPort> dialogsCameraPort{"common/widgets/dialogs/DialogsCameraPort", PortNeed::required};

}  // namespace orvane::common::widgets
