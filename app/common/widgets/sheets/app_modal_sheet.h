#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "common/widgets/sheets/open_sheet_registry.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/corner_radii.h"

namespace orvane::common::inline widgets {

// Provided on the content of a nested sheet (one opened from inside another
// sheet or from a workspace pane): sheets opened from inside it are nested
// too.
struct NestedSheetMarker {};

// The routes registered as workspace panes (each entry a scope that
// registered it), process-wide; empty at start.
const std::multiset<const platform::ui::Route*>& paneRoutes();

// A view around a workspace pane's content that registers the route it
// stands in as a pane route. It registers its route when it is made, shown or
// moved to another parent (dropping the route it registered before), and
// unregisters it when it goes.
class PaneRouteScope : public QWidget {
 public:
  explicit PaneRouteScope(QWidget* child = nullptr, QWidget* parent = nullptr);
  ~PaneRouteScope() override;

  // The route it registered, or null.
  const platform::ui::Route* registeredRoute() const { return registered_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void updateRoute();
  const platform::ui::Route* registered_ = nullptr;
};

// Whether a sheet opened from `context` is nested: `context` lies inside
// nested sheet content, or the route it belongs to is a pane route; false
// outside any route.
bool isNestedSheetContext(const QWidget* context);

// Builds the view a sheet shows; called once, when the sheet opens.
using SheetBuilder = std::function<QWidget*()>;

// The choices of showAppModalSheet.
struct AppModalSheetOptions {
  std::string routeName{};
  bool root = false;                     // open on the root navigator (unless in a pane)
  int minWidth = 0;                      // logical pixels
  std::optional<int> maxWidth{};         // further cap on the width
  int minHeight = 0;
  std::optional<int> maxHeight{};
  std::optional<platform::ui::CornerRadii> shape{};  // none: top corners of 20
  bool enableDrag = true;                // drag down to close
  bool dismissible = true;               // a barrier tap closes it
  bool showDragHandle = false;
  // Invalid: the theme's surface colour, or on glass its background colour.
  QColor background{};
  bool scrollControlled = false;         // may use the full height, else at most 9/16
  // Scrolling the content down past its top drags the sheet and can close it
  // (SheetScrollDismiss), while the sheet is the top one.
  bool scrollDismiss = false;
  // Invalid: transparent for a nested sheet (isNestedSheetContext), else the
  // standard barrier.
  QColor barrierColor{};
  // The opener's dismiss signal: once it completes, the sheet is removed
  // (with no result) when it is still in its navigator.
  std::optional<QCoro::Task<>> closeSignal{};
};

// The sheet route every bottom sheet of the application uses. It keeps the
// close handle registered for it: its content takes input only while the
// handle is on top; a back action or barrier tap while another sheet or popup
// lies above it closes that one instead. showAppModalSheet releases the
// handle when the sheet leaves the stack; the route releases it at the latest
// when it goes. Its width follows the window (see modalSheetAvailableWidth)
// within the caller's minimum and maximum.
class AppSheetRoute : public platform::ui::BottomSheetRoute {
 public:
  AppSheetRoute(QWidget* page, OpenSheetHandlePtr handle, platform::ui::RouteSettings settings, Options options,
                int minWidth = 0, std::optional<int> maxWidth = std::nullopt);
  ~AppSheetRoute() override;

  const OpenSheetHandlePtr& handle() const { return handle_; }
  QCoro::Task<bool> willPop() override;
  // Expires with the route.
  std::weak_ptr<int> lifetime() const { return token(); }

 protected:
  int sheetWidth(const QRect& area) const override;

 private:
  OpenSheetHandlePtr handle_;
  int minWidth_;
  std::optional<int> maxWidth_;
};

// The sheet's width before the caller's caps: the area's width, less 24 from
// 480 up, at most 640 (logical pixels).
int modalSheetAvailableWidth(int areaWidth);

// Shows the modal bottom sheet built by `builder` from `context` (see
// AppModalSheetOptions) and completes with the result it is popped with.
// Mouse drags scroll the content. Once the glass settings are loaded the
// content stands on a SheetGlassSurface (unless its background is transparent
// and it has no drag handle) and the route paints nothing of its own.
// Throws std::logic_error when `context` has no navigator.
QCoro::Task<nlohmann::json> showAppModalSheet(SheetBuilder builder, const QWidget* context,
                                              AppModalSheetOptions options = {});

// showAppModalSheet with top corners of 20, scroll control, scroll-to-dismiss,
// the drag handle and the background given (invalid: the theme's background colour).
QCoro::Task<nlohmann::json> presentBottomSheet(SheetBuilder builder, const QWidget* context,
                                               QColor background = {}, bool showDragHandle = true,
                                               QColor barrierColor = {});

// showAppModalSheet with top corners of 20, drag handle, scroll control,
// scroll-to-dismiss and the theme's background colour.
QCoro::Task<nlohmann::json> showAppBottomSheet(const QWidget* context, SheetBuilder builder);

}  // namespace orvane::common::widgets
