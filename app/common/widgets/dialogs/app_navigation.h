#pragma once

#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/ui/navigator.h"
#include "platform/ui/route.h"

class QWidget;

namespace orvane::common::inline widgets {

// Provided (as a scope) by a workspace pane that keeps its own page stack:
// dialogs and pages opened from inside it go to the pane's navigator.
struct NestedNavigatorScope {};

// How the home workspace lays itself out, provided as a scope by the home map
// view. Only the fields the shared presenters read are here.
struct LayoutOverride {
  QSize workspaceSize{};            // logical pixels
  bool floatingPanels = false;      // floating panels may sit beside the contents
  std::vector<QRect> occupied{};    // workspace rectangles taken by panes and rails
  bool wide = false;                // laid out wide whatever the window size
};

// Provided by every overlay popup to its content: closes the popup with an
// optional result.
struct SheetCloserScope {
  std::function<void(nlohmann::json result)> close;
};

// The window size from which the layout is wide, logical pixels.
inline constexpr int kWideLayoutMinWidth = 840;
inline constexpr int kWideLayoutMinHeight = 480;

// Whether a NestedNavigatorScope encloses `context`.
bool isInsideNestedNavigator(const QWidget* context);

// The navigator to use from `context`: the window's root navigator when
// `root` is asked and the context is not inside a nested navigator, else the
// nearest one; nullptr when there is none.
platform::ui::Navigator* appNavigatorOf(const QWidget* context, bool root = false);

// The LayoutOverride of the nearest LayoutOverrideScope provider, or nullptr.
const LayoutOverride* layoutOverrideOf(const QWidget* context);

// The one wide-layout test: the layout override's wide flag; else a window of
// at least 840 x 480 logical pixels. (Desktop screens report no hinge or fold.)
bool useWideLayout(const QWidget* context);

// Pushes `route` through the home workspace's page interceptor
// (DialogsHomePort) when it takes it, else on
// appNavigatorOf(context, root); completes with the route's result. Throws
// std::logic_error when `context` has no navigator.
QCoro::Task<nlohmann::json> pushPage(const QWidget* context, std::unique_ptr<platform::ui::Route> route,
                                     bool root = false);

// Closes what `context` stands in: inside an overlay popup, the popup (with
// `result`); else the nearest navigator's current route, when it can pop and
// its pop guard agrees. Does nothing for a null context.
void closeSheetOrPop(const QWidget* context, nlohmann::json result = nullptr);

}  // namespace orvane::common::widgets
