#pragma once

#include <QWidget>
#include <memory>

#include "common/widgets/dialogs/page_builder.h"
#include "common/widgets/panes/pane_route_tracker.h"
#include "platform/ui/navigator.h"

namespace orvane::common::inline widgets {

// The route name of a pane's own page.
inline constexpr const char* kPaneContentRouteName = "pane-content";

// Gives a workspace pane's content its own navigation stack: the content
// stands on the pane's page (route "pane-content") in a nested navigator,
// so that dialogs and sheets opened from inside the pane cover the pane only
// (NestedNavigatorScope) and sheets opened there are nested (its route is a
// pane route, see PaneRouteScope). Sheets in the pane are at most as wide as
// the window allows (modalSheetAvailableWidth) and the pane. When the pane
// turns inactive, after the frame (if it is still inactive) its pop-up menus
// and every dialog and sheet in its navigator are closed; its page stays as
// it was.
class PaneNavigatorHost : public QWidget {
 public:
  PaneNavigatorHost(PageBuilder content, bool active, QWidget* parent = nullptr);
  ~PaneNavigatorHost() override;

  bool isActive() const { return active_; }
  void setActive(bool active);

  platform::ui::Navigator* navigator() const { return navigator_; }
  const PaneRouteTracker& routeTracker() const { return *tracker_; }
  // The content the builder made.
  QWidget* content() const { return content_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Closes the pane's open pop-up menus and the pop-up routes (dialogs,
  // sheets, side panels) still in the navigator, from a copy of the
  // tracker's list.
  void closePanePopups();
  bool ownsPopup(const QWidget* popup) const;

  platform::ui::Navigator* navigator_;
  std::unique_ptr<PaneRouteTracker> tracker_;
  QWidget* content_ = nullptr;
  bool active_;
};

}  // namespace orvane::common::widgets
