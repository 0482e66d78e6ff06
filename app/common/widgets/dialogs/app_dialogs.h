#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "common/widgets/dialogs/page_builder.h"
#include "platform/ui/route.h"

namespace orvane::common::inline widgets {

// The choices of showAppDialog.
struct AppDialogOptions {
  std::string routeName{};
  bool paneAware = false;  // a wide workspace opens it as a page of the pane's stack
  int width = 420;         // of the side panel, logical pixels
  bool replace = false;    // in place of the current route (which completes with true)
};

// The side panel's opening and closing, its barrier (black at 0.18).
inline constexpr int kSidePanelEnterMs = 260;
inline constexpr int kSidePanelExitMs = 200;
// Room the window must leave beside a side panel, logical pixels.
inline constexpr int kSidePanelMinRoom = 360;

// The route showAppDialog pushes: a full page when `paneAware` and the layout
// override says wide, or when the window is narrower than 360 + width; else a
// side panel of `width` sliding in from the left edge.
std::unique_ptr<platform::ui::Route> buildAppDialogRoute(const QWidget* context, QWidget* page,
                                                         const AppDialogOptions& options);

// Opens `builder`'s page as a side panel or a full page (see
// buildAppDialogRoute) on the pane's or the root navigator; completes with its
// result. Throws std::logic_error when `context` has no navigator.
QCoro::Task<nlohmann::json> showAppDialog(const QWidget* context, PageBuilder builder,
                                          AppDialogOptions options = {});

// A dialog: inside a workspace pane on the pane's own navigator (barrier as
// given, else black at 138/255), elsewhere on the root navigator; completes
// with its result. Throws std::logic_error when `context` has no navigator.
QCoro::Task<nlohmann::json> showAdaptiveDialog(PageBuilder builder, const QWidget* context,
                                               bool barrierDismissible = true, QColor barrierColor = {});

// The route for a page opened from anywhere: the home workspace's
// (DialogsHomePort), else a full page route.
std::unique_ptr<platform::ui::Route> buildDialogRoute(const QWidget* context, PageBuilder builder);

// Pushes the camera-remote page in the route of buildDialogRoute on the root
// navigator (a pane's inside a pane). Throws std::logic_error without the
// camera-remote screen (DialogsCameraPort) or when `context` has no navigator.
QCoro::Task<nlohmann::json> openCameraRemotePage(const QWidget* context, bool firstOption = false,
                                                 bool secondOption = false);

}  // namespace orvane::common::widgets
